#pragma once
#include "platform/db/Connection.h"

namespace rd {

// A SQLite file: SQLite runs BEGIN, COMMIT and ROLLBACK itself, never
// through QSqlDatabase, so that both never disagree about an open
// transaction; savepoints are SQLite's own.
class SqliteConnection : public Connection {
 public:
  SqliteConnection() = default;
  ~SqliteConnection() override;
  std::optional<bool> InDatabaseTransaction() override;

 protected:
  bool Begin() override;
  bool Commit() override;
  void Rollback() override;
  bool RunMark(Mark mark, const QString& name) override;
};

}  // namespace rd
