// Queries whose rows are fetched whole, held to the read policy.
#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

#include "platform/db/QueryGuard.h"

namespace rd {
namespace {

// Names as SQLite reports them for the prepared statement; no row is stepped.
QStringList columnNames(sqlite3_stmt* stmt) {
  QStringList names;
  for (int i = 0; i < sqlite3_column_count(stmt); ++i)
    names << QString::fromUtf8(sqlite3_column_name(stmt, i));
  return names;
}

QStringList fieldNames(const QSqlRecord& record) {
  QStringList names;
  for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
  return names;
}

}  // namespace

void Connection::SetReadBound(ReadKind kind, int milliseconds) {
  ReadPolicy::SetBound(kind, milliseconds);
}

int Connection::ReadBound(ReadKind kind) { return ReadPolicy::Bound(kind); }

// A null connection makes the guard do nothing. Otherwise it saves the kind in force and restores
// it on destruction, so nested guards unwind to the outer kind.
Connection::BoundedRead::BoundedRead(Connection* c, ReadKind kind) : c_(c) {
  if (!c_) return;
  kept_ = c_->readPolicy_.KindNow();
  c_->readPolicy_.SetKindNow(kind);
}

Connection::BoundedRead::~BoundedRead() {
  if (c_) c_->readPolicy_.SetKindNow(kept_);
}

bool Connection::Query(const QString& sql, QueryResult* out) {
  // Query starts empty and ends empty on failure. QueryAppend keeps what was there and any rows
  // read before a failure.
  out->Clear();
  if (Read(sql, out)) return true;
  out->Clear();
  return false;
}

bool Connection::QueryAppend(const QString& sql, QueryResult* out) { return Read(sql, out); }

bool Connection::QueryColumns(const QString& sql, QStringList* names) {
  names->clear();
  if (!db_.isOpen()) {  // a stand-in answers through its own Query
    QueryResult r;
    if (!Query(sql, &r)) return false;
    *names = r.columns;
    return true;
  }
  if (!CanRead(sql)) return false;
  // On SQLite the statement is only prepared; through ODBC the query is executed to learn its
  // columns.
  if (sqlite_) {
    SqliteStatement stmt = PrepareQuery(sql);
    if (!stmt) return false;
    *names = columnNames(stmt.get());
    return true;
  }
  QSqlQuery q(db_);
  if (!ExecOdbcQuery(q, sql)) return false;
  *names = fieldNames(q.record());
  q.finish();  // closes the cursor unread
  return true;
}

// Both Read and QueryColumns pass here before any server-specific path.
bool Connection::CanRead(const QString& sql) {
  if (!db_.isOpen()) {
    SetError(ErrorWording::Closed());
    return false;
  }
  if (sql.contains(QChar(0))) {
    SetError(words_.nul);
    return false;
  }
  return true;
}

bool Connection::Read(const QString& sql, QueryResult* out) {
  if (!CanRead(sql)) return false;
  return sqlite_ ? QuerySqlite(sql, out) : QueryOdbc(sql, out);
}

// Only the count is compared, not the names. Appending a result with three differently named
// columns to three columns is accepted; appending one with two columns is refused.
bool Connection::TakeColumns(const QStringList& names, QueryResult* out) {
  if (out->columns.isEmpty()) {
    out->columns = names;
    return true;
  }
  if (out->columns.size() == names.size()) return true;
  SetError(ErrorWording::ColumnsChanged());
  return false;
}

SqliteStatement Connection::PrepareReading(const QString& sql) {
  const ReadPolicy::Reading reading(readPolicy_);
  QString error;
  SqliteStatement stmt = PrepareSqlite(handle_, Dialect(sql), &error);
  if (readPolicy_.PragmaRefused() || !stmt) {
    SetReadError(error);
    return nullptr;
  }
  return stmt;
}

SqliteStatement Connection::PrepareQuery(const QString& sql) {
  // The schema is read for tables named like pragmas only when the query
  // names one: a read runs no statement beside its own, and so meets
  // another user's lock once.
  readPolicy_.ForgetPragmaNamedTables();
  SqliteStatement stmt = PrepareReading(sql);
  if (!stmt && readPolicy_.PragmaTableRefused()) {
    QString error;
    if (!readPolicy_.ReadPragmaNamedTables(handle_, &error)) {
      SetSqliteError(error);
      return nullptr;
    }
    stmt = PrepareReading(sql);
  }
  if (!stmt) return nullptr;
  // A read never writes, whatever text reaches it; attaching a file counts
  // as a write, and so does anything that returns no columns.
  if (!sqlite3_stmt_readonly(stmt.get()) || sqlite3_column_count(stmt.get()) == 0) {
    SetError(ErrorWording::OnlyQueries());
    return nullptr;
  }
  return stmt;
}

bool Connection::QuerySqlite(const QString& sql, QueryResult* out) {
  SqliteStatement stmt = PrepareQuery(sql);
  if (!stmt) return false;
  // n comes from the prepared statement, matching the names TakeColumns checks.
  const int n = sqlite3_column_count(stmt.get());
  if (!TakeColumns(columnNames(stmt.get()), out)) return false;
  std::vector<QueryColumn*> columns;
  // Column pointers are taken once rather than looked up for every cell.
  for (int i = 0; i < n; ++i) columns.push_back(&out->Column(i));
  // A second Reading scope spans the stepping, as the first spanned the prepare.
  const ReadPolicy::Reading reading(readPolicy_);
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    for (int i = 0; i < n; ++i) {
      QueryColumn& column = *columns[size_t(i)];
      // The type is read per cell, so one column may hold integers, reals, text and blobs side by
      // side. SQLITE_NULL falls to the default.
      switch (sqlite3_column_type(stmt.get(), i)) {
        case SQLITE_INTEGER:
          column.AppendInteger(sqlite3_column_int64(stmt.get(), i));
          break;
        case SQLITE_FLOAT:
          column.AppendReal(sqlite3_column_double(stmt.get(), i));
          break;
        case SQLITE_TEXT: {
          const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), i));
          // Lengths come from sqlite3_column_bytes rather than a terminator.
          column.AppendText(utf8, sqlite3_column_bytes(stmt.get(), i));
          break;
        }
        case SQLITE_BLOB: {
          const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt.get(), i));
          column.AppendBlob(data, sqlite3_column_bytes(stmt.get(), i));
          break;
        }
        default:
          column.AppendNull();
      }
    }
    out->EndRow();
  }
  // A step that ends otherwise, such as SQLITE_INTERRUPT at the read bound or SQLITE_BUSY, leaves
  // the rows already appended in out.
  if (rc != SQLITE_DONE) {
    SetReadError(QString::fromUtf8(sqlite3_errmsg(handle_)));
    return false;
  }
  return true;
}

bool Connection::ExecOdbcQuery(QSqlQuery& q, const QString& sql) {
  // Text that is not a single query is refused before it reaches the server.
  if (!IsSingleQuery(sql)) {
    SetError(ErrorWording::OnlyQueries());
    return false;
  }
  q.setForwardOnly(true);
  if (q.exec(Dialect(sql))) return true;
  SetError(errorText(q.lastError()));
  return false;
}

bool Connection::QueryOdbc(const QString& sql, QueryResult* out) {
  QSqlQuery q(db_);
  if (!ExecOdbcQuery(q, sql)) return false;
  const int n = q.record().count();
  if (!TakeColumns(fieldNames(q.record()), out)) return false;
  while (q.next()) {
    for (int i = 0; i < n; ++i) out->Column(i).Append(q.value(i));
    out->EndRow();
  }
  // next() returns false both at the end and on an error; the query's error tells them apart.
  if (q.lastError().isValid()) {
    SetError(errorText(q.lastError()));
    return false;
  }
  return true;
}

}  // namespace rd
