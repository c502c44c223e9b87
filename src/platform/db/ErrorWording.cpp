/*
 * Builds the texts a connection gives for its failures. Interrupted fills the owner's wording with
 * a bound given in whole seconds, the static ones return fixed English, and errorText returns a
 * QSqlError's database text, or Qt's own text where that is empty.
 */
#include "platform/db/ErrorWording.h"

#include <QSqlError>

namespace rd {

QString ErrorWording::Interrupted(int boundMilliseconds) const {
  // Rounds up: 1500 ms gives (1500 + 999) / 1000 = 2, 1 ms gives 1, and 0 gives 0. Each "@1" is
  // replaced in a copy, so the field keeps the wording the owner set.
  return QString(interrupted).replace("@1", QString::number((boundMilliseconds + 999) / 1000));
}

QString ErrorWording::Closed() { return QStringLiteral("The connection is closed."); }

QString ErrorWording::MissingFile(const QString& path) {
  return QStringLiteral("The database file does not exist: %1").arg(path);
}

QString ErrorWording::CannotOpen(const QString& path) {
  return QStringLiteral("The database cannot be opened: %1").arg(path);
}

QString ErrorWording::OnlyQueries() {
  return QStringLiteral("Only queries can be read into a recordset.");
}

QString ErrorWording::EmptyStatement() { return QStringLiteral("The statement is empty."); }

QString ErrorWording::MultipleStatements() {
  return QStringLiteral("Unable to execute multiple statements at a time.");
}

// As Qt's drivers say it, so that both paths fail alike.
QString ErrorWording::ParameterCountMismatch() { return QStringLiteral("Parameter count mismatch"); }

QString ErrorWording::ColumnsChanged() {
  return QStringLiteral("The query no longer has the columns it had.");
}

QString ErrorWording::TransactionUntold() {
  return QStringLiteral("The server did not tell whether a transaction is open.");
}

QString errorText(const QSqlError& e) {
  QString t = e.databaseText().trimmed();
  if (t.isEmpty()) t = e.text().trimmed();
  return t;
}

}  // namespace rd
