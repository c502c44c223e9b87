#pragma once
// What a grid report prints and what its grid lists, column by column, so
// that a test compares the two as a reader of the printout would.
#include <QStringList>

#include "platform/report/Report.h"
#include "platform/widgets/FlexGrid.h"

namespace printedrows {

// The texts the detail box bound to field prints, record by record; empty
// when no shown box is bound to it.
inline QStringList Printed(rd::Report& report, const QString& field) {
  QStringList texts;
  const rd::ReportSection* detail = report.Sections("Section1");
  for (const rd::ReportControl& box : detail->ControlList()) {
    if (!box.Visible || box.kind != rd::ReportControl::TextBox || box.DataField != field) continue;
    for (int record = 0; record < report.DataSource().RecordCount(); ++record)
      texts << report.TextOf(box, record);
    break;
  }
  return texts;
}

// The texts of grid column col, row by row, as the grid lists them.
inline QStringList Listed(const rd::FlexGrid& grid, int col) {
  QStringList texts;
  for (int row = 1; row < grid.Rows(); ++row) texts << grid.TextMatrix(row, col);
  return texts;
}

}  // namespace printedrows
