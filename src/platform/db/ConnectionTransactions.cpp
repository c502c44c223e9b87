// Transactions that write, with their savepoints, and read transactions.
#include "platform/db/Connection.h"

#include <sqlite3.h>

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
  return depth_ > 0 && RunMark(Mark::Take, name);
}

bool Connection::RollbackToSavepoint(const QString& name) {
  if (depth_ == 0 || !RunMark(Mark::Undo, name)) return false;
  // What failed since the savepoint is undone: the transaction may commit.
  failed_ = false;
  return true;
}

bool Connection::ReleaseSavepoint(const QString& name) {
  return depth_ > 0 && RunMark(Mark::Release, name);
}

}  // namespace rd
