#include "browse/DeleteRun.h"

#include <QElapsedTimer>
#include <QThread>

#include "browse/DeleteProgress.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/db/Connection.h"

namespace rd {

namespace {
const QString kSavepoint = QStringLiteral("rdRecord");

// Record i's statements under a savepoint, undone whole where one fails.
// False when it failed; *held then tells whether the transaction holds the
// batch's records before i and nothing else. A savepoint that could not
// be taken, released or gone back to leaves that unknown.
bool DeleteUnderSavepoint(Connection& db, int i, const DeleteRun::DeleteOne& deleteOne,
                          QString* error, bool* held) {
  *held = false;
  if (!db.Savepoint(kSavepoint)) {
    *error = db.LastError();
    return false;
  }
  if (deleteOne(i, error)) {
    if (db.ReleaseSavepoint(kSavepoint)) return true;
    *error = db.LastError();
    return false;
  }
  *held = db.InDatabaseTransaction() == true && db.RollbackToSavepoint(kSavepoint) &&
          db.ReleaseSavepoint(kSavepoint);
  return false;
}

// Deletes records [first, last) again after their transaction was undone
// whole or holds what is not known; false when that fails too.
bool DeleteAgain(Connection& db, int first, int last, const DeleteRun::DeleteOne& deleteOne) {
  db.RollbackTrans();
  if (first == last) return true;
  if (!db.BeginTrans()) return false;
  QString ignored;
  for (int i = first; i < last; ++i)
    if (!deleteOne(i, &ignored)) {
      db.RollbackTrans();
      return false;
    }
  return db.CommitTrans();
}

bool BatchGoesOn(const DeleteRun::Timing& timing, const QElapsedTimer& elapsed, int done) {
  return timing.batchRecords > 0 ? done < timing.batchRecords : elapsed.elapsed() < timing.batchMs;
}
}  // namespace

DeleteRun::Timing& DeleteRun::DefaultTiming() {
  static Timing timing;
  return timing;
}

DeleteRun::Result DeleteRun::Run(DeleteProgress& progress, int count,
                                 const DeleteOne& deleteOne) {
  Result result;
  Connection* db = DbConnection.get();
  if (!db) {
    // Without a database the first record fails with its own message.
    if (count > 0) deleteOne(0, &result.error);
    return result;
  }
  const Timing timing = DefaultTiming();
  progress.SetCount(count);
  int i = 0;
  bool failed = false;
  while (i < count) {
    const int batch = i;
    if (!db->BeginTrans()) {
      result.error = db->LastError();
      failed = true;
      break;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    // The first record without a savepoint: its statement opens the
    // server's transaction, which undoes it alone where it fails.
    bool held = true;
    failed = !deleteOne(i, &result.error);
    if (!failed) ++i;
    while (!failed && i < count && BatchGoesOn(timing, elapsed, i - batch)) {
      failed = !DeleteUnderSavepoint(*db, i, deleteOne, &result.error, &held);
      if (!failed) ++i;
    }
    if (failed) {
      result.busy = Connection::IsBusyCode(db->LastErrorCode());
      // The records before the failing one stay deleted.
      if (i == batch)
        db->RollbackTrans();
      else if (!(held ? db->CommitTrans() : DeleteAgain(*db, batch, i, deleteOne)))
        i = batch;
      break;
    }
    if (!db->CommitTrans()) {
      result.error = db->LastError();
      result.busy = Connection::IsBusyCode(db->LastErrorCode());
      failed = true;
      i = batch;
      break;
    }
    progress.Show(i);
    if (i < count) QThread::msleep(timing.pauseMs);
  }
  if (failed && result.error.isEmpty()) result.error = GetLangString(LangKey::StatementFailed);
  result.deleted = i;
  return result;
}

}  // namespace rd
