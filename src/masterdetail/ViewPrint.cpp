/*
 * Lays out and shows a print preview of one master-detail record. The caption is centred in the
 * heading section, and the master's fields become "caption : value" labels, three to a row.
 * GridPrintSource places the detail columns. Print takes the orientation from PrintData and the
 * width from the printer's area.
 */
#include "masterdetail/ViewPrint.h"

#include <algorithm>

#include "browse/PrintData.h"
#include "browse/drMultiTable.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/report/Printer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportText.h"

namespace rd {

namespace {
constexpr int kDetailHeight = 260;
constexpr int kLinesPerRow = 3;
constexpr int kRowStep = 450;
constexpr int kBelowLines = 200;
}  // namespace

void ViewPrint::LayOut(Report& report, const Source& source, int orientation, int width) {
  report.SetReportWidth(width);
  const int w = report.ReportWidth();
  report.SetDataSource(source.rows);
  report.SetCaption(ReplaceParams(GetLangString(LangKey::PrintPreviewCaption), {source.caption}));
  report.SetIcon(source.icon);

  ReportSection* heading = report.Sections("Section4");
  ReportSection* heads = report.Sections("Section2");
  ReportSection* detail = report.Sections("Section1");
  // Without these sections or a first heading control, only width, source, caption and icon are
  // set.
  if (!heading || !heads || !detail || !heading->Controls(1)) return;

  // A copy, so every label's top is measured from the first control's original top even after the
  // loop moves it.
  const ReportControl first = *heading->Controls(1);
  if (ReportControl* title = heading->Controls("lblCaption")) {
    title->Caption = source.caption;
    ReportText::Centre(*title, w);
  }
  detail->SetHeight(kDetailHeight);
  if (ReportControl* line = heads->Controls("Line1")) {
    line->Left = 0;
    line->Width = w;
  }

  // Master fields beyond drMultiTable::kFields are not printed.
  const int lines = std::min<int>(int(source.masterFields.size()), drMultiTable::kFields);
  for (int k = 1; k <= lines; ++k) {
    ReportControl* label = heading->Controls(k);
    const auto& [caption, value] = source.masterFields[k - 1];
    label->Width = qRound(w / 3.0);
    // Label k = 5 has index 4: column 4 % 3 = 1 gives left w/3, and row 4 / 3 = 1 gives top
    // first.Top + 450.
    label->Left = qRound(w / 3.0 * ((k - 1) % kLinesPerRow));
    label->Top = first.Top + (k - 1) / kLinesPerRow * kRowStep;
    label->Caption = caption + " : " + value;
    label->Visible = true;
    // The heading grows with each label, so the last label fixes its height.
    heading->SetHeight(label->Top + label->Height + kBelowLines);
  }

  GridPrintSource::PlaceColumns(*detail, *heads, source.columns, source.gridWidth, w,
                                drMultiTable::kFields);
  report.SetOrientation(orientation);
}

void ViewPrint::Print(const Source& source, QWidget* opener) {
  drMultiTable report;
  const int orientation = PrintData::Orientation();
  LayOut(report, source, orientation, Printer::PrintArea(orientation, report.Margin()).width());
  report.Show(false, opener);
}

}  // namespace rd
