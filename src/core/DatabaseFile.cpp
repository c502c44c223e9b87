#include "core/DatabaseFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/db/SqliteBackup.h"

namespace rd::DatabaseFile {

bool IsSameFile(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool IsUsableBackup(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  sqlite3* db = nullptr;
  const QByteArray name = QFile::encodeName(path);
  bool usable = false;
  if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select count(*) from tblUser", -1, &stmt, nullptr) == SQLITE_OK)
      usable = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return usable;
}

namespace {

using Cause = CopyFailure::Cause;

bool Fail(CopyFailure* failure, Cause cause, const QString& path, const QString& detail = {}) {
  if (failure) *failure = {cause, path, detail};
  return false;
}

// The target could not be opened: its folder is missing, or it or its
// folder may not be written.
bool OpenFailed(const QString& to, CopyFailure* failure) {
  const QFileInfo target(to);
  if (!target.absoluteDir().exists()) return Fail(failure, Cause::Missing, target.absolutePath());
  return Fail(failure, Cause::NotPermitted, target.exists() ? to : target.absolutePath());
}

// The system's error of a write or sync to: no room left on the disk, in
// the user's quota or in the largest file the target may hold all mean the
// backup does not fit there.
bool Refused(int error, const QString& to, CopyFailure* failure) {
  if (error == ENOSPC || error == EDQUOT || error == EFBIG)
    return Fail(failure, Cause::DiskFull, QFileInfo(to).absolutePath());
  return Fail(failure, Cause::Other, to, qt_error_string(error));
}

// A disk with too little room takes a part of a write and returns a short
// count; the write of the rest then fails with the reason.
bool WriteAll(int fd, const QByteArray& data, const QString& to, CopyFailure* failure) {
  const char* next = data.constData();
  qint64 left = data.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return Refused(errno, to, failure);
    if (written == 0) return Refused(ENOSPC, to, failure);
    next += written;
    left -= written;
  }
  return true;
}

bool CopyInto(QFile& source, int fd, const QString& to, CopyFailure* failure) {
  QByteArray chunk;
  while (!(chunk = source.read(1 << 20)).isEmpty())
    if (!WriteAll(fd, chunk, to, failure)) return false;
  if (source.error() != QFileDevice::NoError)
    return Fail(failure, Cause::Other, source.fileName(), source.errorString());
  return true;
}

// A device or pipe takes the finished backup's bytes; it is never replaced.
bool WriteIntoDevice(const QString& from, const QString& to, CopyFailure* failure) {
  QFile source(from), target(to);
  if (!source.open(QIODevice::ReadOnly))
    return Fail(failure, Cause::Other, from, source.errorString());
  if (!target.open(QIODevice::WriteOnly)) return OpenFailed(to, failure);
  return CopyInto(source, target.handle(), to, failure);
}

bool SqliteFailed(const SqliteBackup::Failure& why, const QString& to, CopyFailure* failure) {
  if (why.Busy()) return Fail(failure, Cause::Busy, to);
  const int error = why.systemError;
  if ((why.code & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT || error == EFBIG)
    return Refused(ENOSPC, to, failure);
  return Fail(failure, Cause::Other, to, why.detail);
}

bool RenameOver(const QString& from, const QString& to, CopyFailure* failure) {
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ||
         Refused(errno, to, failure);
}

// A finished copy gets the rights of the backup it replaces, else those of
// a file newly written there (a temporary file is the owner's alone).
void GiveRightsOfTarget(const QString& copy, const QString& to) {
  struct stat target {};
  mode_t mode = 0;
  if (::stat(QFile::encodeName(to).constData(), &target) == 0) {
    mode = target.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::chmod(QFile::encodeName(copy).constData(), mode);
}

// The files SQLite may have made beside a temporary copy of ours.
void RemoveWithSidecars(const QString& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + suffix);
}

}  // namespace

bool BackUp(const QString& live, const QString& to, int busyWaitMs, CopyFailure* failure) {
  if (!QFileInfo(live).isFile()) return Fail(failure, Cause::Missing, live);
  QTemporaryFile temporary(to + ".XXXXXX");
  if (!temporary.open()) return OpenFailed(to, failure);
  temporary.close();
  const QString copy = temporary.fileName();
  temporary.setAutoRemove(false);
  const QFileInfo existing(to);
  const bool intoDevice = existing.exists() && !existing.isFile();
  SqliteBackup::Failure why;
  bool done = SqliteBackup::Copy(live, copy, busyWaitMs, &why) || SqliteFailed(why, to, failure);
  if (done && !intoDevice) GiveRightsOfTarget(copy, to);
  if (done) done = intoDevice ? WriteIntoDevice(copy, to, failure) : RenameOver(copy, to, failure);
  if (!done || intoDevice) RemoveWithSidecars(copy);
  return done;
}

}  // namespace rd::DatabaseFile
