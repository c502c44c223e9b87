#include "browse/RelationCheck.h"

#include <QStringList>
#include <optional>

#include "browse/RecordSource.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/ModuleRelation.h"
#include "core/modCommon.h"
#include "platform/db/Connection.h"

namespace rd {

namespace {
enum class Side { Fits, Lacks, Unknown, Unread };

// The source's query, with the condition when one is given, selecting no row.
QString EmptyQuery(const RecordSource& source, const QString& condition = QString()) {
  const QString none = QStringLiteral("1=0");
  return RecordSource::Query(
      source.SelectSQL(),
      RecordSource::ApplyFilter(source.WhereArea(),
                                condition.isEmpty() ? none : condition + " AND " + none),
      source.OrderArea());
}

// Loads rsName; Unknown when it has no rows, Unread when the read failed.
Side Load(const QString& rsName, RecordSource* source) {
  bool missing = false;
  if (source->Load(rsName, &missing)) return Side::Fits;
  return missing ? Side::Unknown : Side::Unread;
}

bool Prepares(const QString& query, QStringList* columns) {
  QStringList ignored;
  return DbConnection->QueryColumns(query, columns ? columns : &ignored);
}

// Whether the master source's query has the column.
Side MasterSide(const QString& rsName, const QString& column) {
  RecordSource source;
  if (const Side loaded = Load(rsName, &source); loaded != Side::Fits) return loaded;
  QStringList columns;
  if (!Prepares(EmptyQuery(source), &columns)) return Side::Unknown;
  return columns.contains(column, Qt::CaseInsensitive) ? Side::Fits : Side::Lacks;
}

// Whether the detail source's query takes the column in its condition.
Side DetailSide(const QString& rsName2, const QString& column) {
  RecordSource source;
  if (const Side loaded = Load(rsName2, &source); loaded != Side::Fits) return loaded;
  if (Prepares(EmptyQuery(source, column + QStringLiteral(" IS NULL")), nullptr))
    return Side::Fits;
  // A query that fails without the column as well is not the relation's fault.
  return Prepares(EmptyQuery(source), nullptr) ? Side::Lacks : Side::Unknown;
}

}  // namespace

bool RelationCheck::Links(const QString& module, const QString& relation, const QString& rsName,
                          const QString& rsName2, QString* problem) {
  problem->clear();
  const std::optional<ModuleRelation> link = ModuleRelation::Parse(relation);
  if (!link) {
    *problem = ModuleRelation::RefusalText(module, relation);
    return false;
  }
  if (!DbConnection) return true;
  Side side = MasterSide(rsName, link->masterField);
  QString column = link->masterField, source = rsName;
  if (side == Side::Fits || side == Side::Unknown) {
    side = DetailSide(rsName2, link->detailField);
    column = link->detailField;
    source = rsName2;
  }
  if (side == Side::Lacks)
    *problem = ReplaceParams(GetLangString(LangKey::RelationColumnMissing),
                             {module, relation, column, source});
  return side != Side::Lacks && side != Side::Unread;
}

}  // namespace rd
