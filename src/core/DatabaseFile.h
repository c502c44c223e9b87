#pragma once
#include <QString>

namespace rd {

// File work on the database file of the "ACCESS" type.
namespace DatabaseFile {

// True when both names lead to one existing file.
bool IsSameFile(const QString& a, const QString& b);
// True when the file opens read-only as a database of this program (its
// user table can be read). Leaves the file untouched.
bool IsUsableBackup(const QString& path);
// Why a backup failed, and the file or folder that stood in the way.
struct CopyFailure {
  enum class Cause { None, Missing, NotPermitted, DiskFull, Busy, Other };
  Cause cause = Cause::None;
  QString path;
  QString detail;  // the system's or SQLite's words, for Other
};

// Writes a backup of the database file live to `to` through SQLite, as one
// committed state of it, into a temporary file beside `to` that replaces
// `to` only once whole, so that a failure leaves no part of itself and an
// older file of that name as it was; a device or pipe there is written
// into, never replaced. A disk that takes a part of the file and refuses
// the rest is told as full, whatever room it had at the start; another
// program's lock held past the busy wait as Busy. False with the reason
// in *failure.
bool BackUp(const QString& live, const QString& to, int busyWaitMs,
            CopyFailure* failure = nullptr);

}  // namespace DatabaseFile

}  // namespace rd
