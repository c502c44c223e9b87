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
// Why a copy failed, and the file or folder that stood in the way.
struct CopyFailure {
  enum class Cause { None, Missing, NotPermitted, DiskFull, Other };
  Cause cause = Cause::None;
  QString path;
  QString detail;  // the system's words, for Other
};

// Copies from over to through a temporary file renamed over to at the end,
// so a failure removes what it wrote and leaves to as it was; a device or
// pipe there is written into, never replaced. A disk that takes a part of
// the file and refuses the rest is told as full, whatever room it had at
// the start. False with the reason in *failure.
bool CopyOver(const QString& from, const QString& to, CopyFailure* failure = nullptr);
// Removes the journal files a database of that name may have left beside it.
void RemoveSidecars(const QString& path);

}  // namespace DatabaseFile

}  // namespace rd
