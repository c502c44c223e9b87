// Transactions that write, with their savepoints, and read transactions.
#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace rd {

void Connection::BeginRead() {
  if (readDepth_++ > 0) return;
  // A deferred transaction: the first read takes the state every later
  // read of it sees.
  readBegun_ = sqlite_ && handle_ && sqlite3_get_autocommit(handle_) &&
               sqlite3_exec(handle_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Connection::EndRead() {
  return readDepth_ == 0 || --readDepth_ > 0 || EndReadNow();
}

bool Connection::EndReadNow() {
  if (!std::exchange(readBegun_, false) || sqlite3_get_autocommit(handle_)) return true;
  // Nothing was written: a commit only lets go of the read lock.
  if (sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  // Its reason is kept before the rollback clears it.
  SetSqliteError(QString::fromUtf8(sqlite3_errmsg(handle_)));
  sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool Connection::Begin() {
  if (sqlite_) {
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
  if (db_.transaction()) return true;
  SetError(errorText(db_.lastError()));
  return false;
}

bool Connection::Commit() {
  if (sqlite_) {
    if (sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    SetWriteError(QString::fromUtf8(sqlite3_errmsg(handle_)));
    return false;
  }
  if (db_.commit()) return true;
  SetError(errorText(db_.lastError()));
  return false;
}

void Connection::Rollback() {
  if (sqlite_) {
    // Fails harmlessly when SQLite already rolled the transaction back.
    sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    return;
  }
  db_.rollback();
}

bool Connection::BeginTrans() {
  if (RefuseWhenDamaged()) {
    if (depth_ > 0) failed_ = true;
    return false;
  }
  if (depth_ == 0) {
    failed_ = false;
    // A read is never held into a write.
    EndReadNow();
    if (!Begin()) return false;
  }
  ++depth_;
  return true;
}

bool Connection::CommitTrans() {
  if (depth_ == 0) return false;
  if (--depth_ > 0) return !failed_;
  ReleaseKept();
  if (failed_) {
    Rollback();
    failed_ = false;
    return false;
  }
  if (!Commit()) {
    Rollback();
    return false;
  }
  return true;
}

void Connection::RollbackTrans() {
  if (depth_ == 0) return;
  failed_ = true;
  if (--depth_ == 0) {
    ReleaseKept();
    Rollback();
    failed_ = false;
  }
}

bool Connection::Savepoint(const QString& name) {
  if (depth_ == 0) return false;
  const QString sql = (sqlite_ ? QStringLiteral("SAVEPOINT ") : QStringLiteral("SAVE TRANSACTION ")) + name;
  return RunTransactionStatement(sql);
}

bool Connection::RollbackToSavepoint(const QString& name) {
  if (depth_ == 0) return false;
  const QString sql =
      (sqlite_ ? QStringLiteral("ROLLBACK TO ") : QStringLiteral("ROLLBACK TRANSACTION ")) + name;
  if (!RunTransactionStatement(sql)) return false;
  // What failed since the savepoint is undone: the transaction may commit.
  failed_ = false;
  return true;
}

bool Connection::ReleaseSavepoint(const QString& name) {
  if (depth_ == 0) return false;
  // The server keeps its savepoints until the transaction ends.
  return !sqlite_ || RunTransactionStatement(QStringLiteral("RELEASE ") + name);
}

bool Connection::InDatabaseTransaction() {
  if (sqlite_) return handle_ && !sqlite3_get_autocommit(handle_);
  QSqlQuery q(db_);
  return q.exec(QStringLiteral("SELECT @@TRANCOUNT")) && q.next() && q.value(0).toInt() > 0;
}

bool Connection::RunTransactionStatement(const QString& sql) {
  // Prepared once a transaction: a savepoint is taken for every record.
  if (sqlite_) return RepeatSqlite(sql, {}, nullptr);
  QSqlQuery q(db_);
  if (q.exec(sql)) return true;
  SetError(errorText(q.lastError()));
  return false;
}

}  // namespace rd
