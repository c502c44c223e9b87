/*
 * Runs a connection's transactions on SQL Server through Qt's ODBC driver. Begin, commit and
 * rollback go through QSqlDatabase, savepoints are sent as SAVE or ROLLBACK TRANSACTION
 * statements, and whether a transaction is open is asked of the server.
 */
#include "platform/db/OdbcConnection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace rd {

OdbcConnection::~OdbcConnection() {
  // A transaction still counted as open is rolled back when the connection goes, but only while
  // the database is open.
  if (TransactionDepth() > 0 && db_.isOpen()) Rollback();
}

// Never BEGIN TRANSACTION: with autocommit off the server would hold it
// inside its own, and one commit would leave one open.
bool OdbcConnection::Begin() {
  if (db_.transaction()) return true;
  SetError(errorText(db_.lastError()));
  return false;
}

bool OdbcConnection::Commit() {
  if (db_.commit()) return true;
  SetError(errorText(db_.lastError()));
  return false;
}

void OdbcConnection::Rollback() { db_.rollback(); }

bool OdbcConnection::RunMark(Mark mark, const QString& name) {
  // Release has nothing to run, since the server keeps its savepoints until the transaction ends.
  if (mark == Mark::Release) return true;
  const QString verb = mark == Mark::Take ? QStringLiteral("SAVE TRANSACTION ")
                                          : QStringLiteral("ROLLBACK TRANSACTION ");
  return RunTransactionStatement(verb + name);
}

bool OdbcConnection::RunTransactionStatement(const QString& sql) {
  QSqlQuery q(db_);
  if (q.exec(sql)) return true;
  SetError(errorText(q.lastError()));
  return false;
}

std::optional<bool> OdbcConnection::InDatabaseTransaction() {
  QueryResult count;
  if (!Query(QStringLiteral("SELECT @@TRANCOUNT"), &count)) return std::nullopt;
  if (count.rowCount() < 1) {
    SetError(ErrorWording::TransactionUntold());
    return std::nullopt;
  }
  return count.Cell(0, 0).toInt() > 0;
}

}  // namespace rd
