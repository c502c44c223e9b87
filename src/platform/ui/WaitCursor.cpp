/*
 * Shows the wait cursor as an application override or on one widget, undoing it once through Reset
 * or the destructor.
 */
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace rd {

WaitCursor::WaitCursor() : application_(true) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::WaitCursor(QWidget* window) : window_(window) {
  if (window_) window_->setCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() { Reset(); }

void WaitCursor::Reset() {
  if (application_) QGuiApplication::restoreOverrideCursor();
  if (window_) window_->unsetCursor();
  // Cleared so that a later Reset or the destructor does not pop the override stack twice.
  application_ = false;
  window_ = nullptr;
}

}  // namespace rd
