#pragma once
#include <QString>

namespace rd {

// Whether a master-detail module's relation can link its records: two
// column names, the master's a column of the master record source's
// query and the detail's accepted in the condition of the detail query.
// Both queries are only prepared, never read.
class RelationCheck {
 public:
  // True when the relation links the records, or when a record source is
  // missing or its own query fails, which its reader tells. False when it
  // cannot: *problem is then the text to tell, naming the module and the
  // column, or empty when a failed read has shown its message already.
  static bool Links(const QString& module, const QString& relation, const QString& rsName,
                    const QString& rsName2, QString* problem);
};

}  // namespace rd
