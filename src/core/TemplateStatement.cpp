/*
 * Runs one stored statement for one record, picking among a filled statement, the shared prepared
 * statement and a bound statement of its own.
 */
#include "core/TemplateStatement.h"

#include "core/Globals.h"
#include "platform/db/Connection.h"

namespace rd {

TemplateStatement::TemplateStatement(const QString& statement, const QStringList& names)
    : template_(statement, names), shared_(template_.Shared()) {}

bool TemplateStatement::Run(const QStringList& values, QString* error) {
  // Without a connection, or when it cannot repeat statements, the values are written into the
  // text and run through ExecuteSQL.
  if (!DbConnection || !DbConnection->CanRepeat()) return ExecuteSQL(template_.Fill(values), error);
  QVariantList bound;
  // Only records whose values all bind can reuse the statement prepared once in the constructor.
  if (template_.BindShared(values, &bound)) return shared_.Execute(bound, error);
  const SqlTemplate::Bound own = template_.Bind(values);
  return RepeatedSQL(own.sql).Execute(own.values, error);
}

}  // namespace rd
