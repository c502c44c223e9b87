#pragma once
// The controls of a window that Tab stops at, and the order a window with
// a toolbar gives them: its own controls, then the toolbar's buttons.
#include <QList>
#include <QToolBar>
#include <QWidget>

#include "support/TabRing.h"

namespace tabstops {

// A control of the window (not of a popup of it) that Tab stops at.
inline bool TakesTab(const QWidget* w) {
  const QWidget* window = w->window();
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
         w->isVisibleTo(window) && w->isEnabledTo(window) && !w->isWindow() &&
         window->windowType() != Qt::Popup;
}

inline bool OnToolbar(const QWidget* w) { return qobject_cast<const QToolBar*>(w->parentWidget()); }

// Every control of window that takes Tab, in no particular order.
inline QList<QWidget*> All(QWidget* window) {
  QList<QWidget*> stops;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (TakesTab(w)) stops << w;
  return stops;
}

// The toolbar buttons of window that take Tab, left to right.
inline QList<QWidget*> ToolbarButtons(QWidget* window) {
  QList<QWidget*> buttons;
  for (QWidget* w : All(window))
    if (OnToolbar(w)) buttons << w;
  return tabring::ReadingOrder(buttons);
}

// The window's own controls in reading order, then its toolbar buttons.
inline QList<QWidget*> LayoutOrder(QWidget* window) {
  QList<QWidget*> own;
  for (QWidget* w : All(window))
    if (!OnToolbar(w)) own << w;
  return tabring::ReadingOrder(own) + ToolbarButtons(window);
}

}  // namespace tabstops
