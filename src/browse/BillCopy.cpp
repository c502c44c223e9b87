/*
 * Reads a source bill so it can be copied into an editor, and then writes its header into that
 * editor. Read splits the ';'-separated parameter into queries and takes the header and detail
 * mappings from the third and fourth '|' fields of the button tag. It runs the second query for
 * the header values and the third for the detail rows, after replacing @key with the picked value
 * in each. ApplyHeader writes the stored header values into the matching editor fields. The detail
 * rows stay in the object for the caller's grid.
 */
#include "browse/BillCopy.h"

#include <QDateTime>
#include <algorithm>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "expressions/EditorFields.h"
#include "platform/db/Recordset.h"

namespace rd {

namespace {

// The server's date text is normalised to "yyyy-MM-dd hh:mm:ss". ISO form is tried first, then the
// space-separated form. If neither parses, the server's text is returned unchanged.
QString AuditDate() {
  const QString server = GetServerDate(ServerType);
  QDateTime when = QDateTime::fromString(server, Qt::ISODate);
  if (!when.isValid()) when = QDateTime::fromString(server, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : server;
}

// Checks that every source column of the mapping exists in the recordset. The first missing column
// is named in the error and stops the check; an empty mapping always passes.
bool HasColumns(const Recordset& rs, const BillCopy::Pairs& pairs, QString* error) {
  for (const auto& [target, source] : pairs) {
    if (rs.FieldIndex(source) < 0) {
      *error = ReplaceParams(GetLangString(LangKey::BillQueryColumnMissing), {source});
      return false;
    }
  }
  return true;
}

}  // namespace

// Every "@key" is replaced, case-insensitively; an empty key leaves the statement as it is.
// Example: key "ID" and value O'Neil turn "x='@id'" into "x='O''Neil'".
QString BillCopy::ReplacePlaceholder(const QString& sql, const QString& key, const QString& value) {
  if (key.isEmpty()) return sql;
  // The picked value is data: its quotes are doubled so it cannot end a
  // quoted text of the statement.
  QString quoted = value;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  QString out = sql;
  return out.replace(QLatin1Char('@') + key, quoted, Qt::CaseInsensitive);
}

// Each non-blank piece is cut at its first '=' and both sides are trimmed, so "A = B; C=D=E" gives
// (A, B) and (C, D=E). An empty mapping gives an empty list. A piece with no '=' fails and is
// named in the error.
std::optional<BillCopy::Pairs> BillCopy::ParseMapping(const QString& mapping, QString* error) {
  Pairs pairs;
  for (const QString& piece : mapping.split(QLatin1Char(';'))) {
    if (piece.trimmed().isEmpty()) continue;
    const int eq = piece.indexOf(QLatin1Char('='));
    if (eq < 0) {
      *error = ReplaceParams(GetLangString(LangKey::BillMappingWithoutEquals), {piece});
      return std::nullopt;
    }
    pairs.emplace_back(piece.left(eq).trimmed(), piece.mid(eq + 1).trimmed());
  }
  return pairs;
}

std::optional<BillCopy> BillCopy::Read(const QString& parameter1, const QString& key,
                                       const QString& picked, const QString& buttonTag,
                                       const QStringList& gridKeys, bool hasGrid,
                                       QString* error) {
  // The error starts empty; a failed OpenRecordset returns with it still empty.
  error->clear();
  // Split first: a ";" in the picked value is data, not a query boundary.
  const QStringList queries = parameter1.split(QLatin1Char(';'));
  // Pieces 1 and 2 are the header and detail queries, so at least three pieces are needed; piece 0
  // is not read here.
  if (queries.size() < 3) {
    *error = GetLangString(LangKey::BillQueriesIncomplete);
    return std::nullopt;
  }
  const QStringList tag = buttonTag.split(QLatin1Char('|'));
  // QStringList::value gives an empty string past the end, so a tag with fewer fields yields an
  // empty mapping. For the header, that means no values are copied. For the detail, it means no
  // rows are copied.
  const auto headerPairs = ParseMapping(tag.value(2), error);
  if (!headerPairs) return std::nullopt;
  const auto detailPairs = ParseMapping(tag.value(3), error);
  if (!detailPairs) return std::nullopt;

  BillCopy copy;
  Recordset rs;
  // Only the first row of the header query supplies the values.
  if (!OpenRecordset(ReplacePlaceholder(queries[1], key, picked), rs)) return std::nullopt;
  if (rs.Eof()) {
    *error = GetLangString(LangKey::BillToCopyMissing);
    return std::nullopt;
  }
  if (!HasColumns(rs, *headerPairs, error)) return std::nullopt;
  for (const auto& [target, source] : *headerPairs)
    copy.header_.emplace_back(target, NullToStr(rs.Value(source)));

  copy.copiesDetail_ = !detailPairs->empty();
  Recordset detail;
  // The detail query is always opened, but a failure to open it matters only when details are
  // copied.
  if (!OpenRecordset(ReplacePlaceholder(queries[2], key, picked), detail) && copy.copiesDetail_)
    return std::nullopt;
  if (!copy.copiesDetail_) return copy;
  // Copying detail rows needs a grid to receive them.
  if (!hasGrid) {
    *error = GetLangString(LangKey::BillCopyWithoutDetailList);
    return std::nullopt;
  }
  if (!HasColumns(detail, *detailPairs, error)) return std::nullopt;

  const QString user = UserInfo ? UserInfo->LoginUser : QString();
  // The server date is fetched once, and only when the grid has a CreationDate column.
  const bool needsDate = std::any_of(gridKeys.begin(), gridKeys.end(), [](const QString& k) {
    return k.toLower() == QLatin1String("creationdate");
  });
  const QString now = needsDate ? AuditDate() : QString();
  for (detail.MoveFirst(); !detail.Eof(); detail.MoveNext()) {
    // Each row has one cell per grid key; column 0 is never filled. A column takes the source
    // value of a pair whose target matches its key. CreatedBy and CreationDate columns take the
    // login and the server time; columns matching nothing stay empty.
    QStringList cells(gridKeys.size());
    for (int col = 1; col < gridKeys.size(); ++col) {
      const QString lower = gridKeys[col].toLower();
      for (const auto& [target, source] : *detailPairs) {
        if (gridKeys[col].compare(target, Qt::CaseInsensitive) == 0)
          cells[col] = NullToStr(detail.Value(source));
        else if (lower == QLatin1String("createdby"))
          cells[col] = user;
        else if (lower == QLatin1String("creationdate"))
          cells[col] = now;
      }
    }
    copy.detailRows_.push_back(cells);
  }
  return copy;
}

// Labels start at 1, and fields of kind Other or with no header pair are left untouched. Each
// field's old value is recorded before it is written. On the first refusal, every recorded field,
// the refused one included, is restored in reverse order, and the error names the field and the
// value.
bool BillCopy::ApplyHeader(EditorFields& fields, QString* error) const {
  std::vector<std::pair<FieldDef, QString>> before;  // each field written, its old value
  for (int label = 1; label < fields.LabelCount(); ++label) {
    const FieldDef field = FieldDef::FromTag(label, fields.LabelTag(label));
    if (field.kind == ControlKind::Other) continue;
    const auto pair = std::find_if(header_.begin(), header_.end(), [&](const auto& p) {
      return p.first.compare(field.Field(), Qt::CaseInsensitive) == 0;
    });
    if (pair == header_.end()) continue;
    before.emplace_back(field, fields.Value(field));
    const QString& value = pair->second;
    if (!fields.SetValue(field, value)) {
      for (auto it = before.rbegin(); it != before.rend(); ++it)
        fields.SetValue(it->first, it->second);
      *error = ReplaceParams(GetLangString(LangKey::BillValueRefused), {field.Field(), value});
      return false;
    }
  }
  return true;
}

}  // namespace rd
