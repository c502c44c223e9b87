/*
 * Prints a browse window's grid through the single-table report. The orientation comes from the
 * configuration file and the source is read from the window. LayOut then sizes the heading, column
 * and footer controls to the printable width before the preview is shown.
 */
#include "browse/PrintData.h"

#include <algorithm>

#include "browse/GridPrintSource.h"
#include "browse/drSingleTable.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/report/Printer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportText.h"

namespace rd {

namespace {
// Subtracted from each printed column's width as room between columns. The separator lines stop
// kLineShortfall short of the report width, and kFooterRowStep is FitCaptions' row step.
constexpr int kColumnGap = 20;
constexpr int kLineShortfall = 200;
constexpr int kFooterRowStep = 345;

void Place(ReportControl& c, int left, int width) {
  c.Left = left;
  c.Width = std::max(0, width);
  c.Visible = true;
}
}  // namespace

int PrintData::Orientation() {
  bool ok = false;
  // A missing, non-numeric or out-of-range value falls back to the printer default.
  const int n = GetIniString("Print", "Orientation", ConfigFile).toInt(&ok);
  return ok && n >= Report::PrinterDefault && n <= Report::Landscape ? n : Report::PrinterDefault;
}

void PrintData::LayOut(Report& report, const GridPrintSource& source, int orientation,
                       int width) {
  report.SetReportWidth(width);
  // Everything below is sized to the width the report gives back after the set, not to the width
  // asked for.
  const int rw = report.ReportWidth();
  source.BindReport(report);

  ReportSection* heading = report.Sections("Section4");
  ReportSection* heads = report.Sections("Section2");
  ReportSection* detail = report.Sections("Section1");
  ReportSection* footer = report.Sections("Section5");
  // Without all four named sections, only the data, caption and icon are bound.
  if (!heading || !heads || !detail || !footer) return;

  if (ReportControl* title = heading->Controls(1)) {
    title->Caption =
        ReplaceParams(GetLangString(LangKey::ReportHeading), {QString(), source.caption});
    ReportText::Centre(*title, rw);
  }
  detail->SetHeight(std::max(1, source.printLines) * drSingleTable::kDetailLineHeight);
  for (ReportControl* line : {heads->Controls("Line1"), footer->Controls("Line2")})
    if (line) Place(*line, 0, rw - kLineShortfall);

  const std::vector<const GridPrintSource::Column*> printed =
      GridPrintSource::Printed(source.columns, drSingleTable::kFields);
  // Unlike PlaceColumns, shares are of the printed columns' own total, so they fill the whole
  // width. Widths 1000 and 3000 over 8000 give boxes of 1980 and 5980 at left 0 and 1980.
  double total = 0;
  for (const GridPrintSource::Column* c : printed) total += c->width;

  int j = 1;
  int x = 0;
  for (const GridPrintSource::Column* c : printed) {
    ReportControl* box = detail->Controls(j);
    ReportControl* head = heads->Controls(j);
    if (!box || !head) break;
    const double share = GridPrintSource::Share(c->width, total, int(printed.size()), rw);
    GridPrintSource::PlaceColumn(*box, *head, *c, x, qRound(share - kColumnGap), detail->Height());
    x += box->Width;
    ++j;
  }
  GridPrintSource::BindSpares(*detail, *heads, j, drSingleTable::kFields);

  const int panels = std::min<int>(int(source.panels.size()), drSingleTable::kFields);
  // Panels wider together than the bar (not laid out yet) still fit the page.
  double panelsWidth = 0;
  for (int p = 0; p < panels; ++p) panelsWidth += std::max(0, source.panels[p].width);
  const double barWidth = std::max<double>(source.statusWidth, panelsWidth);
  x = 0;
  for (int k = 1; k <= drSingleTable::kFields; ++k) {
    ReportControl* label = footer->Controls(k);
    if (!label) break;
    // Labels past the panels shown, at most kFields, are hidden. The rest split the width as the
    // panel widths split barWidth.
    if (k > panels) {
      label->Visible = false;
      continue;
    }
    const GridPrintSource::Panel& panel = source.panels[k - 1];
    label->Caption = panel.text;
    Place(*label, x, qRound(GridPrintSource::Share(panel.width, barWidth, panels, rw)));
    x += label->Width;
  }
  ReportText::FitCaptions(*footer, rw, kFooterRowStep);
  report.SetOrientation(orientation);
}

bool PrintData::Print(QWidget& window, const FlexGrid& grid, const StatusBar& bar,
                      int printLines) {
  drSingleTable report;
  // One orientation sets both the printable width used for the layout and the report itself.
  const int orientation = Orientation();
  LayOut(report, GridPrintSource::Read(window, grid, bar, printLines), orientation,
         Printer::PrintArea(orientation, report.Margin()).width());
  report.Show(false, &window);
  return true;
}

}  // namespace rd
