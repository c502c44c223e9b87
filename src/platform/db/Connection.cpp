// Opening a connection, and closing it.
#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include "platform/db/KeptStatements.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteDialect.h"
#include "platform/db/StatementPulse.h"

namespace rd {
namespace {

// Each connection registers with Qt under its own name. The counter's old value is used, so the
// first name ends in 0 and the next in 1, and concurrent opens never share one.
QString newConnectionName() {
  static QAtomicInt counter;
  return QStringLiteral("rd_connection_%1").arg(counter.fetchAndAddRelaxed(1));
}

// Brace-quotes a connection-string value and doubles each closing brace, so "a}b" becomes
// "{a}}b}". A ';' or '}' in a password therefore cannot end the value early.
QString braced(const QString& v) {
  QString t = v;
  t.replace("}", "}}");
  return "{" + t + "}";
}

// Shared by every connection; 5000 ms until SetBusyWait changes it.
int& busyWait() {
  static int milliseconds = 5000;
  return milliseconds;
}

}  // namespace

Connection::Connection() : kept_(std::make_unique<KeptStatements>()) {}

Connection::~Connection() {
  // Kept statements are let go while the handle they were prepared on is still open.
  ReleaseKept();
  // The server's own class has rolled back an open transaction.
  if (!name_.isEmpty()) {
    db_.close();
    // Drops this copy of the connection before removeDatabase, which Qt warns about while a copy
    // is still in use.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
  }
}

void Connection::SetBusyWait(int milliseconds) { busyWait() = milliseconds; }

int Connection::BusyWait() { return busyWait(); }

std::unique_ptr<Connection> Connection::OpenSqlite(const QString& path, QString* error,
                                                   int* code) {
  // Zero unless the probe below fails.
  if (code) *code = 0;
  QFileInfo info(path);
  if (!info.isFile()) {
    if (error) *error = ErrorWording::MissingFile(path);
    return nullptr;
  }
  // Every failure below returns null and destroys c, whose destructor closes and unregisters the
  // name just added.
  std::unique_ptr<Connection> c = std::make_unique<SqliteConnection>();
  c->name_ = newConnectionName();
  c->sqlite_ = true;
  c->filePath_ = info.absoluteFilePath();
  c->db_ = QSqlDatabase::addDatabase("QSQLITE", c->name_);
  c->db_.setDatabaseName(c->filePath_);
  if (!c->db_.open()) {
    if (error) *error = errorText(c->db_.lastError());
    return nullptr;
  }
  QVariant handle = c->db_.driver()->handle();
  // The QSQLITE driver's handle is a QVariant holding the sqlite3 pointer.
  c->handle_ = *static_cast<sqlite3* const*>(handle.data());
  if (!c->handle_) {
    if (error) *error = ErrorWording::CannotOpen(path);
    return nullptr;
  }
  SqliteDialect::RegisterFunctions(c->handle_);
  // A sort of the whole list (a caption sort) may share its work among
  // helper threads; it changes no result.
  sqlite3_exec(c->handle_, "PRAGMA threads = 4", nullptr, nullptr, nullptr);
  c->readPolicy_.Install(c->handle_);
  StatementPulse::WaitForLocks(c->handle_);
  // The probe reads the schema, so a file that is not a database or is held locked fails here,
  // with its code, rather than at the first real query.
  QueryResult probe;
  if (!c->Query("select count(*) from sqlite_master", &probe)) {
    if (error) *error = c->LastError();
    if (code) *code = c->LastErrorCode();
    return nullptr;
  }
  return c;
}

// No probe and no handle: the connection counts as open once the driver opens it, and sqlite_
// stays false.
std::unique_ptr<Connection> Connection::OpenOdbc(const QString& connectionString,
                                                 QString* error) {
  std::unique_ptr<Connection> c = std::make_unique<OdbcConnection>();
  c->name_ = newConnectionName();
  c->db_ = QSqlDatabase::addDatabase("QODBC", c->name_);
  c->db_.setDatabaseName(connectionString);
  if (!c->db_.open()) {
    if (error) *error = errorText(c->db_.lastError());
    return nullptr;
  }
  return c;
}

QString Connection::SqlServerConnectionString(const QString& server, const QString& database,
                                              const QString& user, const QString& password) {
  return QStringLiteral("DRIVER={FreeTDS};SERVER=%1;DATABASE=%2;UID=%3;PWD=%4;"
                        "TDS_Version=7.4;ClientCharset=UTF-8")
      .arg(braced(server), braced(database), braced(user), braced(password));
}

QString Connection::Dialect(const QString& sql) const {
  // The mark is stripped on every server; only SQLite's text is then translated.
  const QString plain = sql.contains(QChar(TextMark)) ? QString(sql).remove(QChar(TextMark)) : sql;
  return sqlite_ ? SqliteDialect::Translate(plain) : plain;
}

}  // namespace rd
