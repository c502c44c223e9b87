#pragma once
#include "platform/db/Connection.h"

namespace rd {

// SQL Server through ODBC. A transaction is the driver's: turning
// autocommit off makes the server open one at the next statement that is
// not SAVE TRANSACTION, and a savepoint taken before that fails; the
// server keeps its savepoints until the transaction ends.
class OdbcConnection : public Connection {
 public:
  OdbcConnection() = default;
  ~OdbcConnection() override;
  // Asks the server for @@TRANCOUNT; a failed question is not an answer.
  std::optional<bool> InDatabaseTransaction() override;

 protected:
  bool Begin() override;
  bool Commit() override;
  void Rollback() override;
  bool RunMark(Mark mark, const QString& name) override;
  // Runs SAVE TRANSACTION or ROLLBACK TRANSACTION as it stands.
  virtual bool RunTransactionStatement(const QString& sql);
};

}  // namespace rd
