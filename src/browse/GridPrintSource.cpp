/*
 * Captures what a grid report needs from a browse window: its caption and icon, the grid's
 * columns, width and rows, and the status bar's panels. It also lays the columns out on a report's
 * detail and heading sections. Columns share the width in proportion to their grid widths. Data
 * and heading controls are matched by the same index from 1, and those left over are hidden.
 */
#include "browse/GridPrintSource.h"

#include <QWidget>
#include <algorithm>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/report/Report.h"
#include "platform/report/ReportSection.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/StatusBar.h"

namespace rd {

// Scales part by its share of total, so 1000 of 4000 over a width of 8000 gives 2000. Without a
// positive total, each of count items gets an equal share, and zero items gives 0.
double GridPrintSource::Share(double part, double total, int count, int width) {
  if (total > 0) return part / total * width;
  return count > 0 ? double(width) / count : 0.0;
}

// Visible columns in grid order, capped at max, as pointers into columns that stay valid only
// while that vector is unchanged.
std::vector<const GridPrintSource::Column*> GridPrintSource::Printed(
    const std::vector<Column>& columns, int max) {
  std::vector<const Column*> printed;
  for (const Column& c : columns)
    if (!c.hidden && int(printed.size()) < max) printed.push_back(&c);
  return printed;
}

void GridPrintSource::PlaceColumn(ReportControl& box, ReportControl& head, const Column& column,
                                  int left, int width, int height) {
  box.DataField = column.key;
  box.Height = height;
  box.Left = left;
  box.Width = std::max(0, width);
  box.Visible = true;
  head.Caption = column.caption;
  head.Left = box.Left;
  head.Width = box.Width;
  head.Visible = true;
}

void GridPrintSource::BindReport(Report& report) const {
  report.SetDataSource(rows);
  report.SetCaption(ReplaceParams(GetLangString(LangKey::PrintPreviewCaption), {caption}));
  report.SetIcon(icon);
}

void GridPrintSource::PlaceColumns(ReportSection& detail, ReportSection& heads,
                                   const std::vector<Column>& columns, int gridWidth, int width,
                                   int max) {
  const std::vector<const Column*> printed = Printed(columns, max);
  double visibleWidth = 0;
  for (const Column* c : printed) visibleWidth += c->width;
  // Dividing by at least the grid's width keeps columns that are narrower together than the grid
  // at their on-screen proportion of the page, instead of stretching them to fill it.
  const double total = std::max<double>(gridWidth, visibleWidth);
  int j = 1;
  int x = 0;
  for (const Column* c : printed) {
    ReportControl* box = detail.Controls(j);
    ReportControl* head = heads.Controls(j);
    if (!box || !head) break;
    PlaceColumn(*box, *head, *c, x, qRound(Share(c->width, total, int(printed.size()), width)),
                detail.Height());
    x += box->Width;
    ++j;
  }
  BindSpares(detail, heads, j, max);
}

void GridPrintSource::BindSpares(ReportSection& detail, ReportSection& heads, int first, int max) {
  for (int j = first; j <= max; ++j) {
    if (ReportControl* box = detail.Controls(j)) {
      box->DataField = "ID";
      box->Visible = false;
    }
    if (ReportControl* head = heads.Controls(j)) head->Visible = false;
  }
}

GridPrintSource GridPrintSource::Read(const QWidget& window, const FlexGrid& grid,
                                      const StatusBar& bar, int printLines) {
  GridPrintSource source;
  source.caption = window.windowTitle();
  source.icon = window.windowIcon();
  source.printLines = printLines;
  // Column 0 is skipped, and each caption comes from header row 0; status panels are read from
  // index 1.
  for (int i = 1; i < grid.Cols(); ++i)
    source.columns.push_back({grid.ColWidth(i), grid.ColHidden(i), grid.ColKey(i),
                              grid.TextMatrix(0, i)});
  source.gridWidth = Twips::FromPx(grid.width());
  for (int p = 1; p <= bar.PanelCount(); ++p)
    source.panels.push_back({bar.Panel(p)->Text(), bar.Panel(p)->Width()});
  source.statusWidth = bar.Width();
  source.rows = grid.DataSource();
  return source;
}

}  // namespace rd
