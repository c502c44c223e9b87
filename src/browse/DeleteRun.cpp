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

// Record i's statements under a savepoint: undone whole where one fails.
bool DeleteUnderSavepoint(Connection& db, int i, const DeleteRun::DeleteOne& deleteOne,
                          QString* error) {
  if (!db.Savepoint(kSavepoint)) {
    *error = db.LastError();
    return false;
  }
  if (deleteOne(i, error)) return db.ReleaseSavepoint(kSavepoint) || (*error = db.LastError(), false);
  if (db.InDatabaseTransaction() && db.RollbackToSavepoint(kSavepoint))
    db.ReleaseSavepoint(kSavepoint);
  return false;
}

// Deletes records [first, last) again after the database undid their
// transaction whole; false when that fails too.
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
  while (i < count) {
    const int batch = i;
    if (!db->BeginTrans()) {
      result.error = db->LastError();
      break;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    while (i < count && elapsed.elapsed() < timing.batchMs &&
           DeleteUnderSavepoint(*db, i, deleteOne, &result.error))
      ++i;
    if (!result.error.isEmpty()) {
      result.busy = Connection::IsBusyCode(db->LastErrorCode());
      // The records before the failing one stay deleted.
      const bool kept = db->InDatabaseTransaction() ? db->CommitTrans()
                                                    : DeleteAgain(*db, batch, i, deleteOne);
      if (!kept) i = batch;
      break;
    }
    if (!db->CommitTrans()) {
      result.error = db->LastError();
      result.busy = Connection::IsBusyCode(db->LastErrorCode());
      i = batch;
      break;
    }
    result.deleted = i;
    progress.Show(i);
    if (i < count) QThread::msleep(timing.pauseMs);
  }
  result.deleted = i;
  return result;
}

}  // namespace rd
