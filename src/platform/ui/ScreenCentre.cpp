/*
 * Moves a window's frame to the centre of the primary screen's available area.
 */
#include "platform/ui/ScreenCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace rd {

void CentreOnScreen(QWidget* window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame geometry includes the title bar.
  QRect r = window->frameGeometry();
  r.moveCenter(screen->availableGeometry().center());
  window->move(r.topLeft());
}

}  // namespace rd
