#pragma once
#include <QString>

class QSqlError;

namespace rd {

// The words a connection gives its failures. Those it tells the user of
// are the owner's, English until the owner sets them; the others are
// fixed, the same on SQLite as through ODBC.
class ErrorWording {
 public:
  // A file found damaged (SQLITE_CORRUPT, SQLITE_NOTADB).
  QString damaged = QStringLiteral("The database file is damaged.");
  // A NUL in a read.
  QString nul = QStringLiteral("A value holds the character NUL.");
  // A write refused because the file or its folder cannot be written.
  QString readOnly = QStringLiteral("The database file cannot be written.");
  QString full = QStringLiteral("The disk is full.");
  // Another program held the database past the busy wait.
  QString busy =
      QStringLiteral("The database is busy (another user is writing). Try again in a moment.");
  // A read stopped at its bound; @1 is the seconds.
  QString interrupted = QStringLiteral("The read took longer than @1 seconds and was stopped.");

  // interrupted for a bound of so many milliseconds, in whole seconds.
  QString Interrupted(int boundMilliseconds) const;

  static QString Closed();
  static QString MissingFile(const QString& path);
  static QString CannotOpen(const QString& path);
  static QString OnlyQueries();
  static QString EmptyStatement();
  static QString MultipleStatements();
  static QString ParameterCountMismatch();
  static QString ColumnsChanged();
  static QString TransactionUntold();
};

// The driver's own words for a failure.
QString errorText(const QSqlError& e);

}  // namespace rd
