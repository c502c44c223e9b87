#include "browse/DeleteRun.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/db/Connection.h"
#include "platform/ui/GestureBlock.h"

namespace rd {

namespace {
const QString kSavepoint = QStringLiteral("rdRecord");

// How far the run is, once it has lasted.
class DeleteProgress {
 public:
  DeleteProgress(QWidget* window, int count) : window_(window), count_(count) { since_.start(); }
  ~DeleteProgress() { delete dialog_; }
  void Show(int done) {
    if (!dialog_ && since_.elapsed() < DeleteRun::DefaultTiming().progressAfterMs) return;
    if (!dialog_) {
      dialog_ = new QProgressDialog(window_);
      dialog_->setCancelButton(nullptr);
      dialog_->setWindowModality(Qt::ApplicationModal);
      dialog_->setWindowTitle(window_ ? window_->windowTitle() : QString());
      dialog_->setRange(0, count_);
      dialog_->setMinimumDuration(0);
      dialog_->setAutoClose(false);
      dialog_->setAutoReset(false);
    }
    dialog_->setLabelText(ReplaceParams(GetLangString(LangKey::DeleteProgress),
                                        {QString::number(done), QString::number(count_)}));
    // A modal dialog paints as its value moves.
    dialog_->setValue(done);
  }

 private:
  QWidget* window_;
  int count_;
  QElapsedTimer since_;
  QPointer<QProgressDialog> dialog_;
};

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

DeleteRun::Result DeleteRun::Run(QWidget* window, int count, const DeleteOne& deleteOne) {
  Result result;
  Connection* db = DbConnection.get();
  if (!db) {
    // Without a database the first record fails with its own message.
    if (count > 0) deleteOne(0, &result.error);
    return result;
  }
  const Timing timing = DefaultTiming();
  // Nothing the user does reaches the program until the run has ended.
  const GestureBlock noGestures;
  DeleteProgress progress(window, count);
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
