/*
 * Blocks user input and close or quit events with an application-wide event filter that lives as
 * long as the object. The first block alive becomes the holder. Later queues callbacks on the
 * holder, which schedules them when it is destroyed; with no holder, they are scheduled at once.
 */
#include "platform/ui/GestureBlock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace rd {

namespace {
bool IsGesture(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::Quit:
      return true;
    default:
      return false;
  }
}

// The holder is the first block still alive; nested blocks filter events but do not take over.
GestureBlock*& held() {
  static GestureBlock* block = nullptr;
  return block;
}
}  // namespace

GestureBlock::GestureBlock() {
  QCoreApplication::instance()->installEventFilter(this);
  if (!held()) held() = this;
}

GestureBlock::~GestureBlock() {
  // Drains pending events while the filter is still installed, so gestures already queued are
  // discarded.
  QCoreApplication::processEvents();
  QCoreApplication::instance()->removeEventFilter(this);
  if (held() != this) return;
  held() = nullptr;
  // A QPointer context that has been destroyed meanwhile drops its callback.
  for (auto& [context, then] : later_)
    if (context) QTimer::singleShot(0, context, std::move(then));
}

void GestureBlock::Later(QObject* context, std::function<void()> then) {
  if (GestureBlock* block = held())
    block->later_.emplace_back(context, std::move(then));
  else
    QTimer::singleShot(0, context, std::move(then));
}

bool GestureBlock::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (!IsGesture(event->type())) return false;
  // A close refused: the window, or the program, stays open.
  event->ignore();
  return true;
}

}  // namespace rd
