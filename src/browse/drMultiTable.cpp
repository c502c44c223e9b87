/*
 * Builds the layout of a master-detail report with a 1440 margin: a report header holding the
 * caption and one label line per master field, a page header of column labels over a rule, a
 * detail section of text boxes, and empty page and report footers. Every per-field control is
 * added at the left edge with zero width and the flag false; only the caption and the rule get
 * true.
 */
#include "browse/drMultiTable.h"

#include "browse/LayoutControl.h"
#include "browse/ReportFonts.h"

namespace rd {

drMultiTable::drMultiTable() : Report(1440) {
  // The master-field lines come first: the heading is centred by the first.
  ReportSection& heading = AddSection("Section4", ReportSection::ReportHeader, 915);
  for (int i = 1; i <= kFields; ++i)
    heading.Add(LayoutControl(ReportControl::Label, QString("Label%1").arg(51 + i), 0, 570, 4845,
                              345, false));
  ReportControl& caption =
      heading.Add(LayoutControl(ReportControl::Label, "lblCaption", 90, 0, 4845, 375, true));
  caption.Font = ReportFonts::Heading();

  ReportSection& heads = AddSection("Section2", ReportSection::PageHeader, 345);
  for (int i = 1; i <= kFields; ++i)
    heads.Add(LayoutControl(ReportControl::Label, QString("Label%1").arg(i), 0, 0, 0, 345, false));
  heads.Add(LayoutControl(ReportControl::Line, "Line1", 15, 285, 0, 0, true));

  ReportSection& detail = AddSection("Section1", ReportSection::Detail, 300);
  for (int i = 1; i <= kFields; ++i)
    detail.Add(
        LayoutControl(ReportControl::TextBox, QString("Text%1").arg(i), 0, 0, 0, 240, false));

  AddSection("Section3", ReportSection::PageFooter, 0);
  AddSection("Section5", ReportSection::ReportFooter, 360);
}

}  // namespace rd
