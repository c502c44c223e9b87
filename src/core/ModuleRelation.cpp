/*
 * Splits a relation text "master=detail" into two column names, and builds the message refusing a
 * relation text that does not split that way.
 */
#include "core/ModuleRelation.h"

#include <QRegularExpression>

#include "core/LangKeys.h"
#include "core/modCommon.h"

namespace rd {

namespace {
bool IsColumnName(const QString& name) {
  // A letter or underscore first, then letters, digits or underscores. Spaces, dots and brackets
  // are refused.
  static const QRegularExpression re(QStringLiteral(R"(^[\p{L}_][\p{L}\p{N}_]*$)"));
  return re.match(name).hasMatch();
}
}  // namespace

std::optional<ModuleRelation> ModuleRelation::Parse(const QString& relation) {
  // Splits at the first "=": "ID = BillID" gives "ID" and "BillID", while "a=b=c" fails because
  // "b=c" is no column name.
  const qsizetype eq = relation.indexOf(QLatin1Char('='));
  if (eq < 0) return std::nullopt;
  ModuleRelation r{relation.left(eq).trimmed(), relation.mid(eq + 1).trimmed()};
  if (!IsColumnName(r.masterField) || !IsColumnName(r.detailField)) return std::nullopt;
  return r;
}

QString ModuleRelation::RefusalText(const QString& module, const QString& relation) {
  return ReplaceParams(GetLangString(LangKey::RelationNotTwoColumns), {module, relation});
}

}  // namespace rd
