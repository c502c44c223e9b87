#include "core/DatabaseFile.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool WriteFailed(const QFileDevice& target, const QString& to, CopyFailure* failure) {
  if (target.error() == QFileDevice::ResourceError)
    return Fail(failure, Cause::DiskFull, QFileInfo(to).absolutePath());
  return Fail(failure, Cause::Other, to, target.errorString());
}

// Writes all of source into target and flushes it: a write the disk could
// not take fails here, not later unnoticed.
bool CopyInto(QFile& source, QFileDevice& target, const QString& to, CopyFailure* failure) {
  QByteArray chunk;
  while (!(chunk = source.read(1 << 20)).isEmpty())
    if (target.write(chunk) != chunk.size()) return WriteFailed(target, to, failure);
  if (source.error() != QFileDevice::NoError)
    return Fail(failure, Cause::Other, source.fileName(), source.errorString());
  return target.flush() || WriteFailed(target, to, failure);
}

}  // namespace

bool CopyOver(const QString& from, const QString& to, CopyFailure* failure) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly))
    return source.exists() ? Fail(failure, Cause::Other, from, source.errorString())
                           : Fail(failure, Cause::Missing, from);
  const QFileInfo existing(to);
  if (existing.exists() && !existing.isFile()) {
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly)) return OpenFailed(to, failure);
    return CopyInto(source, target, to, failure);
  }
  QSaveFile target(to);
  if (!target.open(QIODevice::WriteOnly)) return OpenFailed(to, failure);
  if (!CopyInto(source, target, to, failure)) {
    target.cancelWriting();
    return false;
  }
  return target.commit() || Fail(failure, Cause::Other, to, target.errorString());
}

void RemoveSidecars(const QString& path) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) QFile::remove(path + suffix);
}

}  // namespace rd::DatabaseFile
