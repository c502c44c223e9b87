#include "platform/db/SqliteConnection.h"

#include <sqlite3.h>

namespace rd {

SqliteConnection::~SqliteConnection() {
  ReleaseKept();
  if (TransactionDepth() > 0 && handle_) Rollback();
}

bool SqliteConnection::Begin() {
  // The write lock first: another program's is waited for once, before
  // anything is written. A file that cannot be written still begins a
  // transaction that reads; its first write fails.
  if (sqlite3_exec(handle_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
    return true;
  if ((sqlite3_errcode(handle_) & 0xff) == SQLITE_READONLY &&
      sqlite3_exec(handle_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
    return true;
  SetWriteError(QString::fromUtf8(sqlite3_errmsg(handle_)));
  return false;
}

bool SqliteConnection::Commit() {
  if (sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  SetWriteError(QString::fromUtf8(sqlite3_errmsg(handle_)));
  return false;
}

void SqliteConnection::Rollback() {
  // Fails harmlessly when SQLite already rolled the transaction back.
  sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteConnection::RunMark(Mark mark, const QString& name) {
  static const QString verbs[] = {QStringLiteral("SAVEPOINT "), QStringLiteral("ROLLBACK TO "),
                                  QStringLiteral("RELEASE ")};
  // Prepared once a transaction: a savepoint is taken for every record.
  return RepeatSqlite(verbs[int(mark)] + name, {}, nullptr);
}

std::optional<bool> SqliteConnection::InDatabaseTransaction() {
  return handle_ && !sqlite3_get_autocommit(handle_);
}

}  // namespace rd
