#include "browse/DeleteProgress.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QWidget>

#include "browse/DeleteRun.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"

namespace rd {

namespace {
// How often windows repaint while a statement runs.
constexpr int kBeatMs = 200;
}  // namespace

DeleteProgress::DeleteProgress(QWidget* window)
    : window_(window), pulse_([this] { Beat(); }, kBeatMs) {
  since_.start();
  Beat();
}

DeleteProgress::~DeleteProgress() { delete dialog_; }

void DeleteProgress::SetCount(int count) {
  count_ = count;
  Show(0);
}

void DeleteProgress::Show(int done) {
  done_ = done;
  Beat();
}

void DeleteProgress::Beat() {
  if (!dialog_ && since_.elapsed() >= DeleteRun::DefaultTiming().progressAfterMs) {
    dialog_ = new QProgressDialog(window_);
    dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setWindowTitle(window_ ? window_->windowTitle() : QString());
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
  }
  if (dialog_) {
    // While the records are found, a bar that moves on its own.
    dialog_->setRange(0, std::max(count_, 0));
    if (count_ >= 0)
      dialog_->setLabelText(ReplaceParams(GetLangString(LangKey::DeleteProgress),
                                          {QString::number(done_), QString::number(count_)}));
    dialog_->setValue(count_ >= 0 ? done_ : 0);
    dialog_->show();
  }
  // Paints, the bar's own move and the gestures to discard.
  QCoreApplication::processEvents();
}

}  // namespace rd
