#pragma once
#include <QString>
#include <QStringList>

#include "core/SqlTemplate.h"
#include "core/modDatabase.h"

namespace rd {

// A stored statement run once per record with that record's values, as
// ExecuteSQL would run it filled. Where the connection keeps statements,
// records whose values all bind share one statement prepared once; any
// other record runs a bound statement of its own.
class TemplateStatement {
 public:
  TemplateStatement(const QString& statement, const QStringList& names);
  // values in the order of the names; false with *error as ExecuteSQL.
  bool Run(const QStringList& values, QString* error);

 private:
  SqlTemplate template_;
  RepeatedSQL shared_;
};

}  // namespace rd
