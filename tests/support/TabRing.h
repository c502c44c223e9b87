#pragma once
// Walks a window's Tab order as a user does, with Tab and with Shift+Tab,
// and checks it against the order the window should have.
#include <QApplication>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <algorithm>

namespace tabring {

inline QString NameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}

inline QStringList Names(const QList<QWidget*>& controls) {
  QStringList names;
  for (const QWidget* w : controls) names << NameOf(w);
  return names;
}

// The controls that focus passes through from first on steps presses of
// key, first itself not counted.
inline QList<QWidget*> Press(QWidget* first, Qt::Key key, int steps) {
  first->setFocus(key == Qt::Key_Backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  QList<QWidget*> walk;
  for (int i = 0; i < steps; ++i) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) break;
    QTest::keyClick(focused, key);
    walk << QApplication::focusWidget();
  }
  return walk;
}

// The ring Tab goes round from first, first at its head: shows the window,
// then presses Tab until the focus is back on first. Fails (empty list,
// *fault saying why) when it never comes back, when a second round differs
// from the first or when Shift+Tab does not walk the same ring backwards.
inline QList<QWidget*> Walk(QWidget* first, QString* fault) {
  QWidget* window = first->window();
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) {
    *fault = QStringLiteral("the window never became active");
    return {};
  }
  constexpr int kMostStops = 120;
  const QList<QWidget*> forward = Press(first, Qt::Key_Tab, 2 * kMostStops);
  const qsizetype size = forward.indexOf(first) + 1;
  if (size == 0) {
    *fault = QStringLiteral("Tab never comes back to %1: %2")
                 .arg(NameOf(first), Names(forward.mid(0, kMostStops)).join(QLatin1String(", ")));
    return {};
  }
  QList<QWidget*> ring = {first};
  ring << forward.mid(0, size - 1);
  if (forward.mid(size, size) != forward.mid(0, size)) {
    *fault = QStringLiteral("the second round differs: %1 then %2")
                 .arg(Names(forward.mid(0, size)).join(QLatin1String(", ")),
                      Names(forward.mid(size, size)).join(QLatin1String(", ")));
    return {};
  }
  // Twice round backwards from first ends on first: read in reverse, the
  // ring twice from first.
  QList<QWidget*> backward = Press(first, Qt::Key_Backtab, 2 * int(size));
  std::reverse(backward.begin(), backward.end());
  if (backward != ring + ring) {
    *fault = QStringLiteral("Shift+Tab walks %1, not the ring %2 backwards")
                 .arg(Names(backward).join(QLatin1String(", ")),
                      Names(ring).join(QLatin1String(", ")));
    return {};
  }
  return ring;
}

// The controls in reading order of their place in the window: a row is
// what starts beside the top half of the first control of the row (a tall
// grid and the buttons stacked beside it are one row); left to right
// within it, and top to bottom where controls stand one above the other.
inline QList<QWidget*> ReadingOrder(QList<QWidget*> controls) {
  const auto rect = [](const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  };
  std::stable_sort(controls.begin(), controls.end(),
                   [&](QWidget* a, QWidget* b) { return rect(a).top() < rect(b).top(); });
  QList<QWidget*> ordered;
  for (qsizetype start = 0; start < controls.size();) {
    const int rowMiddle = rect(controls[start]).center().y();
    qsizetype end = start + 1;
    while (end < controls.size() && rect(controls[end]).top() < rowMiddle) ++end;
    QList<QWidget*> row = controls.mid(start, end - start);
    std::stable_sort(row.begin(), row.end(), [&](QWidget* a, QWidget* b) {
      return rect(a).left() != rect(b).left() ? rect(a).left() < rect(b).left()
                                              : rect(a).top() < rect(b).top();
    });
    ordered << row;
    start = end;
  }
  return ordered;
}

}  // namespace tabring

// Within a test function: the closed ring from first, or the test fails.
#define TABRING_WALK(ring, first)                     \
  QList<QWidget*> ring;                               \
  do {                                                \
    QString fault_;                                   \
    ring = tabring::Walk((first), &fault_);           \
    QVERIFY2(!ring.isEmpty(), qPrintable(fault_));    \
  } while (false)
