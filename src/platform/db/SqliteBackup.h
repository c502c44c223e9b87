#pragma once
#include <QString>

namespace rd {

// SQLite's online backup: one database file copied over another page for
// page, as one committed state of the source (what another program has
// committed into its write-ahead log included, what it has not committed
// left out), under SQLite's own locks on both files. Each side waits for
// another program's lock at most the busy wait given.
namespace SqliteBackup {

struct Failure {
  int code = 0;         // SQLite's primary result code
  int systemError = 0;  // the system's error of a failed read or write, 0 when none
  QString detail;       // SQLite's words
  // Set when the target keeps a write-ahead log, which takes only pages of
  // its own size, and the source's pages are of another.
  int sourcePageSize = 0, targetPageSize = 0;

  bool Busy() const;
  bool PageSizeRefused() const { return sourcePageSize != targetPageSize; }
};

// Copies the database from over the database to, which is created when
// missing. A failure leaves to as it was. False with the reason in *failure.
bool Copy(const QString& from, const QString& to, int busyWaitMs, Failure* failure);

}  // namespace SqliteBackup

}  // namespace rd
