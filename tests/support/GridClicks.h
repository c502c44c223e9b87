#pragma once
// Chooses grid rows as a user does, so that a paged grid keeps them by record.
#include <QHeaderView>
#include <QtTest>

#include "platform/widgets/FlexGrid.h"

namespace gridclicks {

// A click on grid row `row` (brought into view first), in its first shown column.
inline void ClickRow(rd::FlexGrid& grid, int row, Qt::KeyboardModifiers modifiers = {}) {
  int column = 0;
  while (column < grid.model()->columnCount() - 1 && grid.isColumnHidden(column)) ++column;
  const QModelIndex index = grid.model()->index(row - 1, column);
  grid.scrollTo(index);
  QCoreApplication::processEvents();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualRect(index).center());
  QCoreApplication::processEvents();
}

// Exactly these grid rows selected: a click on the first, Ctrl+clicks on
// the others; none clears the selection.
inline void SelectRows(rd::FlexGrid& grid, const QList<int>& rows) {
  grid.SetRow(0);
  for (int i = 0; i < rows.size(); ++i)
    ClickRow(grid, rows[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

}  // namespace gridclicks
