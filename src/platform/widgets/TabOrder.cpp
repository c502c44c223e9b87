#include "platform/widgets/TabOrder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace rd {

namespace {

bool takesTab(const QWidget& w, const QWidget& window) {
  // A control that hands its focus on (an editable combo's line edit) is
  // reached through the one it names.
  return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy() &&
         w.isVisibleTo(&window) && w.isEnabledTo(&window) && !w.isWindow();
}

// Toolbar buttons come after the window's own controls.
bool onToolbar(const QWidget& w) { return qobject_cast<const QToolBar*>(w.parentWidget()); }

// The widget Qt's chain moves for control: the outermost of its ancestors
// that hands its focus on to it (a tab widget to its tab bar), so that the
// two are never parted.
QWidget* Whole(QWidget* control) {
  QWidget* whole = control;
  for (QWidget* up = whole->parentWidget(); up && !up->isWindow() && up->focusProxy() == whole;
       up = up->parentWidget())
    whole = up;
  return whole;
}

}  // namespace

QWidget* SetVisualTabOrder(QWidget* window) {
  if (!window) return nullptr;
  struct Stop {
    bool onToolbar;
    QPoint place;
    QWidget* widget;
  };
  std::vector<Stop> stops;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (takesTab(*w, *window))
      stops.push_back({onToolbar(*w), w->mapTo(window, QPoint(0, 0)), w});
  std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    if (a.onToolbar != b.onToolbar) return b.onToolbar;
    return a.place.y() != b.place.y() ? a.place.y() < b.place.y() : a.place.x() < b.place.x();
  });
  std::vector<QWidget*> controls;
  for (const Stop& stop : stops) controls.push_back(stop.widget);
  ChainTabOrder(controls);
  return controls.empty() ? nullptr : controls.front();
}

void ChainTabOrder(const std::vector<QWidget*>& controls) {
  struct Part {
    QWidget* widget;
    QWidget* control;
  };
  std::vector<QWidget*> chain;
  std::vector<Part> parts;
  for (QWidget* control : controls) {
    chain.push_back(Whole(control));
    // A part that takes Tab itself (a list's text box), not a scroll
    // area's viewport.
    for (QWidget* part : control->findChildren<QWidget*>())
      if (part->focusProxy() == control && (part->focusPolicy() & Qt::TabFocus)) {
        chain.push_back(part);
        parts.push_back({part, control});
      }
  }
  // Qt's chain breaks in two when a widget is moved after the one it hands
  // its focus to: the parts move without it, then take it back.
  for (const Part& part : parts) part.widget->setFocusProxy(nullptr);
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
  for (const Part& part : parts) part.widget->setFocusProxy(part.control);
}

void FocusAndSelect(QWidget* control) {
  if (!control) return;
  control->setFocus();
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    if (QLineEdit* edit = combo->lineEdit()) edit->selectAll();
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->selectAll();
  }
}

}  // namespace rd
