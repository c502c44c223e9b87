#include "platform/db/SqliteBackup.h"

#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>

namespace rd::SqliteBackup {

bool Failure::Busy() const { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

namespace {

class Handle {
 public:
  ~Handle() { sqlite3_close_v2(db); }
  sqlite3* db = nullptr;
};

bool Fail(int code, sqlite3* db, Failure* failure, sqlite3* other = nullptr) {
  failure->code = code & 0xff;
  failure->systemError = db ? sqlite3_system_errno(db) : 0;
  if (!failure->systemError && other) failure->systemError = sqlite3_system_errno(other);
  failure->detail = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
  return false;
}

bool Open(const QString& path, int flags, int busyWaitMs, Handle* h, Failure* failure) {
  const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h->db, flags, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, h->db, failure);
  sqlite3_extended_result_codes(h->db, 1);
  sqlite3_busy_timeout(h->db, busyWaitMs);
  return true;
}

// The first column of the first row of a statement that reads.
bool ReadValue(sqlite3* db, const char* sql, QString* value, Failure* failure) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW)
    *value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return rc == SQLITE_ROW || Fail(rc, db, failure);
}

// The pages of a file that keeps a write-ahead log are all of one size.
bool PageSizesFit(sqlite3* source, sqlite3* target, const QString& targetMode,
                  Failure* failure) {
  QString sourcePage, targetPage;
  if (!ReadValue(source, "PRAGMA page_size", &sourcePage, failure) ||
      !ReadValue(target, "PRAGMA page_size", &targetPage, failure))
    return false;
  if (targetMode != "wal" || sourcePage == targetPage) return true;
  failure->code = SQLITE_READONLY;
  failure->sourcePageSize = sourcePage.toInt();
  failure->targetPageSize = targetPage.toInt();
  return false;
}

// The copy takes the source's journal mode with its first page; a target
// that kept a rollback journal goes on keeping it. Where another program
// has opened the log already the mode stays: the records are the same.
void KeepJournalMode(sqlite3* target, const QString& mode) {
  if (mode == "wal" || mode.isEmpty()) return;
  QString ignored;
  Failure none;
  if (!ReadValue(target, "select count(*) from sqlite_master", &ignored, &none)) return;
  const QByteArray sql = "PRAGMA journal_mode=" + mode.toLatin1();
  if (mode.contains(QRegularExpression("^[a-z]+$")))
    ReadValue(target, sql.constData(), &ignored, &none);
}

}  // namespace

bool Copy(const QString& from, const QString& to, int busyWaitMs, Failure* failure) {
  Failure ignored;
  if (!failure) failure = &ignored;
  Handle source, target;
  if (!Open(from, SQLITE_OPEN_READONLY, busyWaitMs, &source, failure) ||
      !Open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyWaitMs, &target, failure))
    return false;
  QString mode;
  if (!ReadValue(target.db, "PRAGMA journal_mode", &mode, failure) ||
      !PageSizesFit(source.db, target.db, mode, failure))
    return false;
  sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source.db, "main");
  if (!backup) return Fail(sqlite3_errcode(target.db), target.db, failure);
  // All pages in one step: one read of the source, one write of the target.
  const int stepped = sqlite3_backup_step(backup, -1);
  // Finishing tells an error of the step, but not that it met a lock.
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return Fail(stepped, target.db, failure, source.db);
  if (finished != SQLITE_OK) return Fail(finished, target.db, failure, source.db);
  KeepJournalMode(target.db, mode);
  return true;
}

}  // namespace rd::SqliteBackup
