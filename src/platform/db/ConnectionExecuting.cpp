// Statements that write: run once, or kept prepared through a transaction.
#include "platform/db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>

#include "platform/db/KeptStatements.h"
#include "platform/db/QueryGuard.h"

namespace rd {

// Used where the text must be bound. Its failure is Qt's own error text with code 0, not a SQLite
// write error.
bool Connection::Prepare(QSqlQuery& q, const QString& sql) {
  q.setForwardOnly(true);
  if (!q.prepare(Dialect(sql))) {
    SetError(errorText(q.lastError()));
    return false;
  }
  return true;
}

bool Connection::Execute(const QString& sql, int* rowsAffected) {
  return ExecuteBound(sql, {}, rowsAffected);
}

bool Connection::ExecuteBound(const QString& sql, const QVariantList& values,
                              int* rowsAffected) {
  if (!db_.isOpen()) {
    SetError(ErrorWording::Closed());
    return false;
  }
  if (RefuseWhenDamaged()) {
    // A refused write inside a transaction dooms it, as any failed write does, and the outermost
    // CommitTrans then rolls back.
    if (depth_ > 0) failed_ = true;
    return false;
  }
  const bool ok = sqlite_ ? ExecuteSqlite(sql, values, rowsAffected)
                          : ExecuteOdbc(sql, values, rowsAffected);
  // Example: at depth 2 an insert fails, so the inner CommitTrans returns false and the outer one
  // rolls the whole back.
  if (!ok && depth_ > 0) failed_ = true;
  return ok;
}

bool Connection::ExecuteSqlite(const QString& sql, const QVariantList& values,
                               int* rowsAffected) {
  // A write outside a transaction is never made part of a read.
  if (depth_ == 0) EndReadNow();
  QString error;
  // The error text comes from whichever of the prepare or the run failed. SetWriteError then swaps
  // in the owner's words where the code calls for them.
  SqliteStatement stmt = PrepareSqlite(handle_, Dialect(sql), &error);
  if (!stmt || !RunSqlite(handle_, stmt.get(), values, rowsAffected, &error)) {
    SetWriteError(error);
    return false;
  }
  return true;
}

bool Connection::ExecuteOdbc(const QString& sql, const QVariantList& values, int* rowsAffected) {
  const int placeholders = PlaceholderCount(sql);
  if (!CheckPlaceholders(placeholders, values)) return false;
  QSqlQuery q(db_);
  bool ok;
  // Without values the text runs unprepared; with them it is prepared and the values are bound in
  // order.
  if (values.isEmpty()) {
    q.setForwardOnly(true);
    ok = q.exec(Dialect(sql));
  } else {
    ok = Prepare(q, sql);
    if (!ok) return false;
    for (const QVariant& v : values) q.addBindValue(v);
    ok = q.exec();
  }
  return Finish(q, ok, rowsAffected);
}

// A negative count stands for an empty statement. Example: "insert into t values (?, ?)" with one
// value fails as a mismatch.
bool Connection::CheckPlaceholders(int placeholders, const QVariantList& values) {
  // What the SQLite path knows from its prepared statement, checked on the text.
  if (placeholders < 0) {
    SetError(ErrorWording::EmptyStatement());
    return false;
  }
  if (placeholders != values.size()) {
    SetError(ErrorWording::ParameterCountMismatch());
    return false;
  }
  return true;
}

bool Connection::Finish(QSqlQuery& q, bool executed, int* rowsAffected) {
  if (!executed) {
    SetError(errorText(q.lastError()));
    return false;
  }
  // The count is read from the first result, before the loop below moves past it.
  if (rowsAffected) *rowsAffected = q.numRowsAffected();
  // Statements such as BACKUP answer with several result sets through ODBC;
  // all of them must be read before the statement is done.
  while (q.nextResult()) {
  }
  return true;
}

bool Connection::CanRepeat() const { return db_.isOpen(); }

bool Connection::ExecuteRepeated(const QString& sql, const QVariantList& values,
                                 int* rowsAffected) {
  // Outside a transaction, or when closed or damaged, nothing is kept: ExecuteBound runs the
  // statement once and reports any refusal.
  if (depth_ == 0 || !db_.isOpen() || damaged_) return ExecuteBound(sql, values, rowsAffected);
  const bool ok = sqlite_ ? RepeatSqlite(sql, values, rowsAffected)
                          : RepeatOdbc(sql, values, rowsAffected);
  if (!ok) failed_ = true;
  return ok;
}

bool Connection::RepeatSqlite(const QString& sql, const QVariantList& values, int* rowsAffected) {
  QString error;
  // Kept by the text as given, before Dialect. A prepare failure is recorded as a read's would be,
  // a run failure as a write's.
  SqliteStatement* kept = kept_->sqlite.Find(sql);
  if (!kept) {
    SqliteStatement stmt = PrepareSqlite(handle_, Dialect(sql), &error);
    if (!stmt) {
      SetSqliteError(error);
      return false;
    }
    kept = kept_->sqlite.Add(sql, std::move(stmt));
  }
  if (RunSqlite(handle_, kept->get(), values, rowsAffected, &error)) return true;
  SetWriteError(error);
  return false;
}

bool Connection::RepeatOdbc(const QString& sql, const QVariantList& values, int* rowsAffected) {
  KeptStatements::OdbcQuery* kept = kept_->odbc.Find(sql);
  if (!kept) {
    const int placeholders = PlaceholderCount(sql);
    if (!CheckPlaceholders(placeholders, values)) return false;
    KeptStatements::OdbcQuery fresh{QSqlQuery(db_), placeholders};
    if (!Prepare(fresh.query, sql)) return false;
    kept = kept_->odbc.Add(sql, std::move(fresh));
  }
  // Checked again on every run, since a later call with the same text may bring another number of
  // values.
  if (!CheckPlaceholders(kept->placeholders, values)) return false;
  for (int i = 0; i < values.size(); ++i) kept->query.bindValue(i, values[i]);
  return Finish(kept->query, kept->query.exec(), rowsAffected);
}

void Connection::ReleaseKept() {
  // Called when the outermost transaction ends and when the connection is destroyed.
  kept_->Clear();
}

}  // namespace rd
