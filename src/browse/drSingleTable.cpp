/*
 * Builds the layout of a one-table report: a report header with the title, a page header of column
 * labels above a rule, a detail line of text boxes, an empty page footer, and a report footer of
 * labels under a second rule. Hidden places each per-field control at the left edge with zero
 * width and the flag false; only the title and the two rules get true.
 */
#include "browse/drSingleTable.h"

#include "browse/LayoutControl.h"
#include "browse/ReportFonts.h"

namespace rd {

namespace {
ReportControl Hidden(ReportControl::Kind kind, const QString& name, int top, int height) {
  return LayoutControl(kind, name, 0, top, 0, height, false);
}
}  // namespace

drSingleTable::drSingleTable() : Report(kMargin) {
  ReportSection& heading = AddSection("Section4", ReportSection::ReportHeader, 510);
  ReportControl& title =
      heading.Add(LayoutControl(ReportControl::Label, "Label51", 1890, 30, 5070, 375, true));
  title.Font = ReportFonts::Heading();

  ReportSection& heads = AddSection("Section2", ReportSection::PageHeader, 450);
  for (int i = 1; i <= kFields; ++i)
    heads.Add(Hidden(ReportControl::Label, QString("Label%1").arg(i), 15, 345));
  heads.Add(LayoutControl(ReportControl::Line, "Line1", 30, 420, 0, 0, true));

  ReportSection& detail = AddSection("Section1", ReportSection::Detail, kDetailLineHeight);
  for (int i = 1; i <= kFields; ++i)
    detail.Add(Hidden(ReportControl::TextBox, QString("Text%1").arg(i), 0, 240));

  AddSection("Section3", ReportSection::PageFooter, 0);

  ReportSection& footer = AddSection("Section5", ReportSection::ReportFooter, 385);
  for (int i = 1; i <= kFields; ++i)
    footer.Add(Hidden(ReportControl::Label, QString("Label%1").arg(51 + i), 30, 345));
  footer.Add(LayoutControl(ReportControl::Line, "Line2", 0, 30, 0, 0, true));
}

}  // namespace rd
