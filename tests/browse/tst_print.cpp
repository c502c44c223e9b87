/*
 * Qt Test cases for printing the single-table browse grid: how rd::PrintData::LayOut places grid
 * columns, headings, title, lines and status panels in a drSingleTable report, and how the report
 * fits the printable area of a page. Each test opens a browsefixture::Database first. Layout tests
 * build a GridPrintSource with Columns and read the result back by section name through Printed.
 * Other tests cover the stored page orientation and the frmPrint dialog. Preview tests install a
 * ReportPreview handler that captures each report instead of showing it, and reset the handler
 * afterwards.
 */
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "BrowseFixture.h"
#include "browse/GridPrintSource.h"
#include "browse/PrintData.h"
#include "browse/ReportFonts.h"
#include "browse/drSingleTable.h"
#include "browse/frmPrint.h"
#include "browse/frmSingleTable.h"
#include "core/modCommon.h"
#include "platform/ini/Ini.h"
#include "platform/report/Printer.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportText.h"
#include "platform/widgets/StatusBar.h"
#include "support/PrintedRows.h"

using browsefixture::Database;
using rd::ReportControl;

namespace {

// Visible columns by width; a negative width is a hidden column of that size.
rd::GridPrintSource Columns(const QList<int>& widths) {
  rd::GridPrintSource source;
  source.caption = "Customers";
  // Fields and headings are numbered from 1, so {-3000, 1000} gives a hidden F1 of width 3000 and
  // a visible F2 of width 1000 headed "Head 2".
  for (int i = 0; i < widths.size(); ++i)
    source.columns.push_back({std::abs(widths[i]), widths[i] < 0, QString("F%1").arg(i + 1),
                              QString("Head %1").arg(i + 1)});
  return source;
}

// Parallel lists with one entry per visible detail box, in control order; fields also collects
// fault texts from Printed, so a bad layout shows up in the fields comparison.
struct Laid {
  QList<int> lefts, widths;
  QStringList fields;
};

// Pairs control j of Section1 with control j of Section2 for every j up to kFields. A visible box
// needs a visible heading with the same Left and Width; a hidden box must stay bound to "ID" with
// its heading hidden.
Laid Printed(rd::Report& report) {
  Laid laid;
  rd::ReportSection* detail = report.Sections("Section1");
  rd::ReportSection* heads = report.Sections("Section2");
  for (int j = 1; j <= rd::drSingleTable::kFields; ++j) {
    const ReportControl* box = detail->Controls(j);
    const ReportControl* head = heads->Controls(j);
    if (!box->Visible) {
      if (box->DataField != "ID" || head->Visible) laid.fields << "unused box shown or unbound";
      continue;
    }
    if (!head->Visible || head->Left != box->Left || head->Width != box->Width)
      laid.fields << "head off its column";
    laid.lefts << box->Left;
    laid.widths << box->Width;
    laid.fields << box->DataField;
  }
  return laid;
}

std::unique_ptr<rd::frmSingleTable> OpenCustomers() {
  auto w = std::make_unique<rd::frmSingleTable>();
  // With delete-on-close left on, closing the window would let Qt delete it while the unique_ptr
  // still owns it.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->SetModuleName("Customers");
  w->SetRsName("Customer");
  w->setWindowTitle("Customers");
  w->InitControl();
  w->RefreshData();
  return w;
}

}  // namespace

// Each name_data slot supplies the rows that the slot of the same name reads with QFETCH and
// QTEST.
class TestPrint : public QObject {
  Q_OBJECT
 private slots:
  void columns_data();
  void columns();
  void insidePrintArea_data();
  void insidePrintArea();
  void atMostFiftyColumns();
  void headingLinesAndRowHeight_data();
  void headingLinesAndRowHeight();
  void statusTexts_data();
  void statusTexts();
  void orientationSetting_data();
  void orientationSetting();
  void dialogShowsAndStoresOrientation_data();
  void dialogShowsAndStoresOrientation();
  void printButtonPreviewsTheGrid();
  void sortedGridPrintsItsRows_data();
  void sortedGridPrintsItsRows();
};

void TestPrint::columns_data() {
  QTest::addColumn<QList<int>>("gridWidths");
  QTest::addColumn<int>("orientation");
  QTest::addColumn<QList<int>>("lefts");
  QTest::addColumn<QList<int>>("widths");
  QTest::addColumn<QStringList>("fields");
  // The expected widths sum to 8940 of the 9000 passed in, and each left is the running sum of the
  // widths before it (2230 + 4480 = 6710). Visible widths of 1000, 2000 and 1000 give these
  // numbers whether or not hidden columns come between them.
  const QList<int> lefts{0, 2230, 6710}, widths{2230, 4480, 2230};
  const QStringList fields{"F1", "F2", "F3"};
  QTest::newRow("proportional shares")
      << QList<int>{1000, 2000, 1000} << 0 << lefts << widths << fields;
  // Same expectations as portrait: the width is passed explicitly, so orientation is only stored
  // and does not change the columns.
  QTest::newRow("landscape") << QList<int>{1000, 2000, 1000} << 2 << lefts << widths << fields;
  QTest::newRow("hidden columns left out") << QList<int>{-3000, 1000, -500, 2000, 1000} << 0
                                           << lefts << widths << QStringList{"F2", "F4", "F5"};
  // Three zero widths each get a third of the same 8940 (2980).
  QTest::newRow("zero widths share equally") << QList<int>{0, 0, 0} << 0
                                             << QList<int>{0, 2980, 5960}
                                             << QList<int>{2980, 2980, 2980} << fields;
  QTest::newRow("nothing visible")
      << QList<int>{-1000} << 0 << QList<int>{} << QList<int>{} << QStringList{};
}

// LayOut keeps the width it is given as ReportWidth and stores the orientation unchanged.
void TestPrint::columns() {
  QFETCH(QList<int>, gridWidths);
  QFETCH(int, orientation);
  Database db;
  rd::drSingleTable report;
  rd::PrintData::LayOut(report, Columns(gridWidths), orientation, 9000);
  QCOMPARE(report.ReportWidth(), 9000);
  QCOMPARE(report.Orientation(), orientation);
  const Laid laid = Printed(report);
  QTEST(laid.lefts, "lefts");
  QTEST(laid.widths, "widths");
  QTEST(laid.fields, "fields");
}

void TestPrint::insidePrintArea_data() {
  QTest::addColumn<QSize>("page");
  QTest::addColumn<QMargins>("unprintable");
  QTest::addColumn<int>("orientation");
  QTest::addColumn<QList<int>>("gridWidths");
  QTest::addColumn<int>("barWidth");
  // Headings of the printed columns ("Head 1" and on when empty) and a
  // record printed in the detail boxes: each must print whole, and where
  // given at least one only at a smaller size.
  QTest::addColumn<QStringList>("headings");
  QTest::addColumn<QStringList>("record");
  // Page sizes are in twips; 11906 by 16838 is A4 at 1440 twips to the inch.
  const QSize a4(11906, 16838);
  const QList<int> bills{1200, 1500, 2400, 1100, 1100, 1300, 1500, 1500};
  const QStringList none;
  // Empty headings and record skip the text checks, and Print then reports nothing shrunk.
  QTest::newRow("portrait") << a4 << QMargins() << 1 << bills << 12000 << none << none;
  QTest::newRow("landscape") << a4 << QMargins() << 2 << bills << 12000 << none << none;
  QTest::newRow("default lies as the paper")
      << QSize(16838, 11906) << QMargins() << 0 << bills << 12000 << none << none;
  QTest::newRow("narrow grid") << a4 << QMargins() << 1 << QList<int>{300, 400} << 2000 << none
                               << none;
  // Forty-five columns of 1500 each, with a bar of 60000.
  QTest::newRow("wide grid") << a4 << QMargins() << 2 << QList<int>(45, 1500) << 60000 << none
                             << none;
  QTest::newRow("printer edges wider than the margin")
      << a4 << QMargins(1000, 900, 1200, 1100) << 2 << bills << 12000 << none << none;
  QTest::newRow("long heading in a narrow column")
      << a4 << QMargins() << 1 << QList<int>{4000, 700, 4000} << 12000
      << QStringList{"Name", "Modified By", "Remark"} << none;
  // The sample's bill list as the grid sizes it, ID hidden.
  QTest::newRow("portrait bills")
      << a4 << QMargins() << 1
      << QList<int>{-615, 1785, 2085, 1290, 2205, 840, 1110, 1425, 2085, 1470, 2085} << 12000
      << QStringList{"Bill No.", "Date", "Customer", "Name", "Total", "Remark", "Created By",
                     "Created On", "Modified By", "Modified On"}
      << QStringList{"SB202403110003", "2024-03-11 11:20:00", "C006", "Fernhill Garden Centre",
                     "190", "", "admin", "2024-03-11 11:26:03", "admin", "2024-03-12 08:45:00"};
  // Narrower columns and a longer total.
  QTest::newRow("portrait bills with long numbers")
      << a4 << QMargins() << 1
      << QList<int>{-600, 1575, 1860, 1170, 1950, 780, 900, 900, 1860, 900, 1860} << 12000
      << none
      << QStringList{"SB202401150001", "2024-01-15 09:30:00", "C001", "Fernhill Garden Centre",
                     "2572.45", "Urgent", "admin", "2024-01-15 09:34:12", "admin",
                     "2024-03-12 08:45:00"};
}

namespace {
// How a section's controls print texts: what is not whole or below the
// smallest size, and whether one prints only smaller than its control's size.
struct Printing {
  QStringList faults;
  bool shrunk = false;
};

// Text j is fitted to control j of the section. Font sizes are compared in twips, so the smallest
// size in points is multiplied by 20.
Printing Print(const rd::ReportSection& section, const QStringList& texts) {
  const int smallest = qRound(rd::ReportText::kSmallestPoints * 20);
  Printing printing;
  for (int j = 1; j <= texts.size(); ++j) {
    const ReportControl& c = *section.Controls(j);
    const rd::ReportText::Fitted fitted = rd::ReportText::Fit(c, texts[j - 1]);
    // A fault is a hidden control, a fitted text that differs from the given one (cut), or a size
    // below the smallest.
    if (!c.Visible || fitted.text != texts[j - 1] || fitted.font.pixelSize() < smallest)
      printing.faults << QString("%1 \"%2\" prints \"%3\" at %4 twips")
                             .arg(c.Name, texts[j - 1], fitted.text)
                             .arg(fitted.font.pixelSize());
    // Set once any text fits only below its control's own font size, converted to twips.
    printing.shrunk = printing.shrunk ||
                      fitted.font.pixelSize() < rd::ReportText::InTwips(c.Font).pixelSize();
  }
  return printing;
}
}  // namespace

void TestPrint::insidePrintArea() {
  QFETCH(QSize, page);
  QFETCH(QMargins, unprintable);
  QFETCH(int, orientation);
  QFETCH(QList<int>, gridWidths);
  QFETCH(int, barWidth);
  QFETCH(QStringList, headings);
  QFETCH(QStringList, record);
  // The cases are measured in Arial's widths; a wider font stands in where
  // no font of them is installed, and cuts texts.
  const QString family = QFontInfo(rd::ReportFonts::Text()).family();
  QVERIFY2(rd::ReportFonts::Families().contains(family),
           qPrintable("The report font resolves to " + family + ", not to a font of Arial's " +
                      "widths: install fonts-liberation2 (Liberation Sans)"));
  Database db;
  rd::drSingleTable report;
  rd::GridPrintSource source = Columns(gridWidths);
  // Headings go in order to visible columns only. In "portrait bills" the first column is hidden,
  // so "Bill No." goes to F2 and the hidden F1 keeps "Head 1".
  for (int i = 0, j = 0; i < int(source.columns.size()) && j < headings.size(); ++i)
    if (!source.columns[i].hidden) source.columns[i].caption = headings[j++];
  // Panels far narrower than their texts.
  source.panels = {{"Records: 1234", barWidth - 400},
                   {"Total sales: 657.30", 200},
                   {"Total paid: 1,234,567.89", 200}};
  source.statusWidth = barWidth;
  // The print area comes from the oriented page, the printer's unprintable edges and the report
  // margin. Laying out to its width and then placing the report must give back the same area, so
  // layout and placement agree.
  const QSize oriented = rd::Printer::Oriented(page, orientation);
  const QRect area = rd::Printer::PrintArea(oriented, unprintable, report.Margin());
  QVERIFY(area.left() >= std::max(unprintable.left(), rd::drSingleTable::kMargin));
  rd::PrintData::LayOut(report, source, orientation, area.width());
  const rd::Report::Placement place = report.PlaceOn(oriented, unprintable);
  QCOMPARE(place.area, area);

  for (const rd::ReportSection& section : report.SectionList()) {
    std::vector<const ReportControl*> row;
    for (const ReportControl& c : section.ControlList()) {
      if (!c.Visible) continue;
      // Control positions are scaled by place.scale and offset from the area's left edge.
      const double left = area.left() + place.scale * c.Left;
      const double right = area.left() + place.scale * (c.Left + c.Width);
      // QRect::right() is left + width − 1, so an exclusive right edge may equal right() + 1.
      QVERIFY2(left >= area.left() && right <= area.right() + 1,
               qPrintable(section.Name() + " " + c.Name));
      // Lines are checked only for horizontal fit; they are also never added to row, so they take
      // no part in the overlap check.
      if (c.kind == ReportControl::Line) continue;
      QVERIFY2(c.Top + c.Height <= section.Height(), qPrintable(c.Name));
      // Section5 holds the status panels, which must be at least as wide as their captions even
      // though their source widths are far narrower.
      if (section.Name() == "Section5")
        QVERIFY2(c.Width >= rd::ReportText::CaptionWidth(c), qPrintable(c.Caption));
      // Only earlier visible controls in the same section that share this Top are compared; none
      // of them may overlap this one horizontally.
      for (const ReportControl* other : row)
        if (other->Top == c.Top)
          QVERIFY2(other->Left + other->Width <= c.Left || c.Left + c.Width <= other->Left,
                   qPrintable(other->Name + " over " + c.Name));
      row.push_back(&c);
    }
  }

  // Each heading and value whole, smaller where it must be, never below
  // the smallest size.
  const std::pair<const char*, QStringList> sections[] = {{"Section2", headings},
                                                          {"Section1", record}};
  // Headings are fitted in Section2 and the record in Section1; shrunk must be true exactly when
  // texts were given.
  for (const auto& [name, texts] : sections) {
    const Printing printing = Print(*report.Sections(name), texts);
    QVERIFY2(printing.faults.isEmpty(), qPrintable(printing.faults.join("; ")));
    QCOMPARE(printing.shrunk, !texts.isEmpty());
  }
}

void TestPrint::atMostFiftyColumns() {
  Database db;
  rd::drSingleTable report;
  // Sixty columns of 100 each: only the first 50 are laid out, each 160 wide, so the last left is
  // 49 × 160 = 7840 and the last field is F50.
  rd::PrintData::LayOut(report, Columns(QList<int>(60, 100)), 0, 9000);
  const Laid laid = Printed(report);
  QCOMPARE(laid.widths, QList<int>(50, 160));
  QCOMPARE(laid.lefts.last(), 49 * 160);
  QCOMPARE(laid.fields.last(), QString("F50"));
}

void TestPrint::headingLinesAndRowHeight_data() {
  QTest::addColumn<int>("printLines");
  QTest::addColumn<int>("rowHeight");
  // Each heading line adds 260 twips to the detail row; 0 lines is treated as 1.
  QTest::newRow("one line") << 1 << 260;
  QTest::newRow("two lines") << 2 << 520;
  QTest::newRow("no lines prints one") << 0 << 260;
}

void TestPrint::headingLinesAndRowHeight() {
  QFETCH(int, printLines);
  QFETCH(int, rowHeight);
  Database db;
  rd::drSingleTable report;
  rd::GridPrintSource source = Columns({1000, 1000});
  source.printLines = printLines;
  rd::PrintData::LayOut(report, source, 0, 9000);

  // The Section4 title carries the source caption.
  const ReportControl* title = report.Sections("Section4")->Controls(1);
  QCOMPARE(title->Caption, QString("Customers"));
  // (9000 − 5070) / 2 = 1965 is the left that centres a 5070-wide title on the 9000-wide report.
  QCOMPARE(title->Left, (9000 - 5070) / 2);
  QCOMPARE(report.Caption(), QString("Customers - Print Preview"));
  // Line1 lies in Section2 and Line2 in Section5. Both start at 0 and are 8800 wide, 200 short of
  // the report width.
  for (const char* line : {"Line1", "Line2"}) {
    const ReportControl* l = report.Sections(line == QString("Line1") ? "Section2" : "Section5")
                                 ->Controls(QString(line));
    QCOMPARE(l->Left, 0);
    QCOMPARE(l->Width, 8800);
  }
  // The detail section and its first box both take the height derived from printLines.
  QCOMPARE(report.Sections("Section1")->Height(), rowHeight);
  QCOMPARE(report.Sections("Section1")->Controls(1)->Height, rowHeight);
}

void TestPrint::statusTexts_data() {
  QTest::addColumn<QList<int>>("panelWidths");
  QTest::addColumn<int>("barWidth");
  QTest::addColumn<QList<int>>("lefts");
  QTest::addColumn<QList<int>>("widths");
  // The expected widths are each panel's share of the 9000 report, taken against the bar width or
  // the panels' total, whichever is larger. On a 9000 bar, 1500 stays 1500; on an 18000 bar it
  // becomes 750; panels of 6000 and 12000 on a 9000 bar become 3000 and 6000. Lefts are running
  // sums.
  QTest::newRow("proportions of the bar") << QList<int>{1500, 3000} << 9000 << QList<int>{0, 1500}
                                          << QList<int>{1500, 3000};
  QTest::newRow("half the bar") << QList<int>{1500, 3000} << 18000 << QList<int>{0, 750}
                                << QList<int>{750, 1500};
  QTest::newRow("panels wider than the bar") << QList<int>{6000, 12000} << 9000
                                             << QList<int>{0, 3000} << QList<int>{3000, 6000};
  // With no widths at all, the two panels split 9000 equally.
  QTest::newRow("bar without width") << QList<int>{0, 0} << 0 << QList<int>{0, 4500}
                                     << QList<int>{4500, 4500};
}

void TestPrint::statusTexts() {
  QFETCH(QList<int>, panelWidths);
  QFETCH(int, barWidth);
  Database db;
  rd::drSingleTable report;
  rd::GridPrintSource source = Columns({1000});
  for (int i = 0; i < panelWidths.size(); ++i)
    source.panels.push_back({QString("Panel %1").arg(i + 1), panelWidths[i]});
  source.statusWidth = barWidth;
  rd::PrintData::LayOut(report, source, 0, 9000);
  rd::ReportSection* footer = report.Sections("Section5");
  QList<int> lefts, widths;
  // Visible footer labels must be controls 1, 2, … in panel order, each captioned with its panel
  // text.
  for (int k = 1; k <= rd::drSingleTable::kFields; ++k) {
    const ReportControl* label = footer->Controls(k);
    if (!label->Visible) continue;
    QCOMPARE(label->Caption, QString("Panel %1").arg(k));
    lefts << label->Left;
    widths << label->Width;
  }
  QTEST(lefts, "lefts");
  QTEST(widths, "widths");
}

void TestPrint::orientationSetting_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("orientation");
  QTest::newRow("default") << "0" << 0;
  QTest::newRow("portrait") << "1" << 1;
  // Surrounding spaces are ignored. Anything other than 0, 1 or 2 (empty, out of range, negative,
  // non-numeric) reads as 0.
  QTest::newRow("landscape") << " 2 " << 2;
  QTest::newRow("empty") << "" << 0;
  QTest::newRow("out of range") << "3" << 0;
  QTest::newRow("negative") << "-1" << 0;
  QTest::newRow("not a number") << "wide" << 0;
}

void TestPrint::orientationSetting() {
  QFETCH(QString, stored);
  Database db;
  // Stores the raw text under Print/Orientation in the config file; Orientation() then parses it
  // back.
  QVERIFY(rd::Ini::Write(rd::ConfigFile, "Print", "Orientation", stored));
  QTEST(rd::PrintData::Orientation(), "orientation");
}

void TestPrint::dialogShowsAndStoresOrientation_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("shown");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<QString>("written");
  // shown is the radio button checked on opening, chosen is the one checked before the button
  // click, and written is the stored text afterwards.
  QTest::newRow("portrait, OK on landscape") << "1" << 1 << 2 << true << "2";
  QTest::newRow("landscape, OK on default") << "2" << 2 << 0 << true << "0";
  QTest::newRow("default, OK on portrait") << "0" << 0 << 1 << true << "1";
  // Cancel leaves the stored "1" in place.
  QTest::newRow("cancel writes nothing") << "1" << 1 << 2 << false << "1";
  // An unreadable "9" opens with the default checked, and OK then writes "0".
  QTest::newRow("bad setting shows default") << "9" << 0 << 0 << true << "0";
}

void TestPrint::dialogShowsAndStoresOrientation() {
  QFETCH(QString, stored);
  QFETCH(int, shown);
  QFETCH(int, chosen);
  QFETCH(bool, ok);
  Database db;
  QVERIFY(rd::Ini::Write(rd::ConfigFile, "Print", "Orientation", stored));
  rd::frmPrint dialog;
  dialog.setAttribute(Qt::WA_DeleteOnClose, false);
  QCOMPARE(dialog.windowTitle(), QString("Page Orientation"));
  QCOMPARE(dialog.Frame1->title(), QString("Page Orientation"));
  QCOMPARE(dialog.optPrint[2]->text(), QString("Landscape"));
  // optPrint is indexed by orientation value, so index 2 is the landscape button.
  QVERIFY(dialog.optPrint[shown]->isChecked());
  // The focus starts on the saved choice.
  dialog.show();
  // Focus is reported reliably only once the shown window is active.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  QCOMPARE(dialog.focusWidget(), dialog.optPrint[shown]);
  dialog.optPrint[chosen]->setChecked(true);
  (ok ? dialog.cmdOK : dialog.cmdCancel)->click();
  QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
  QTEST(rd::Ini::Read(rd::ConfigFile, "Print", "Orientation"), "written");
}

void TestPrint::printButtonPreviewsTheGrid() {
  Database db;
  // Landscape is stored and the page is set to A4, so the report width should be A4's long side
  // less the margin on both sides.
  QVERIFY(rd::Ini::Write(rd::ConfigFile, "Print", "Orientation", "2"));
  rd::Printer::SetPageSize(QSize(11906, 16838));
  std::vector<rd::Report> shown;
  // Captures each preview instead of showing it; every preview from the Print button must be
  // non-modal.
  rd::ReportPreview::SetHandler([&](const rd::Report& r, bool modal) {
    QVERIFY(!modal);
    shown.push_back(r);
  });
  auto w = OpenCustomers();
  browsefixture::Click(*w, "Print");
  // A second click must also produce a preview, giving two reports.
  browsefixture::Click(*w, "Print");
  // Both resets come before the checks below: a failing QCOMPARE returns early, and later tests
  // would otherwise inherit the handler and page size.
  rd::ReportPreview::SetHandler({});
  rd::Printer::SetPageSize(QSize());

  QCOMPARE(shown.size(), size_t(2));
  rd::Report& report = shown.back();
  QCOMPARE(report.ReportWidth(), 16838 - 2 * rd::drSingleTable::kMargin);
  QCOMPARE(report.Orientation(), 2);
  QCOMPARE(report.DataSource().RecordCount(), 10);
  const Laid laid = Printed(report);
  // Only the customer fields print; any hidden box must stay bound to ID, as Printed checks.
  QCOMPARE(laid.fields, (QStringList{"Code", "Name", "City", "Phone", "Email", "CreditLimit",
                                      "Active", "Remark"}));
  QCOMPARE(report.Sections("Section2")->Controls(6)->Caption, QString("Credit Limit"));
  // The second status panel prints as a formatted total in the footer.
  QCOMPARE(report.Sections("Section5")->Controls(2)->Caption,
           QString("Total credit limit: 28,500.00"));
  const QString pdf = db.Folder().File("customers.pdf");
  QVERIFY(report.PrintToPdf(pdf));
  QVERIFY(QFileInfo(pdf).size() > 0);
  // No message boxes were recorded during printing.
  QCOMPARE(db.Ui().boxes.size(), 0);
}

// A list sorted by a column caption, then read again or narrowed with the
// sort kept, prints its rows as the grid lists them.
void TestPrint::sortedGridPrintsItsRows_data() {
  QTest::addColumn<bool>("descending");
  QTest::addColumn<QString>("then");  // "F5", a query's condition, or nothing
  QTest::newRow("caption, ascending") << false << "";
  QTest::newRow("caption, descending") << true << "";
  QTest::newRow("F5 with a sort") << true << "F5";
  QTest::newRow("query with a sort") << false << "CreditLimit >= 2500";
}

void TestPrint::sortedGridPrintsItsRows() {
  QFETCH(bool, descending);
  QFETCH(QString, then);
  Database db;
  std::vector<rd::Report> shown;
  // Previews are captured whether or not they are modal.
  rd::ReportPreview::SetHandler([&](const rd::Report& r, bool) { shown.push_back(r); });
  auto w = OpenCustomers();
  rd::FlexGrid& grid = *w->vsData();
  // City is grid column 4; the header's sort indicator takes it as city − 1.
  const int city = 4;
  grid.horizontalHeader()->setSortIndicator(city - 1,
                                            descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  if (then == "F5")
    browsefixture::Click(*w, "Refresh");
  else if (!then.isEmpty())
    QVERIFY(w->RefreshData(then));
  // The grid's own listing is first checked against an ascending text sort, reversed when
  // descending. A failure there points at the grid rather than at printing.
  const QStringList listed = printedrows::Listed(grid, city);
  QStringList sorted = listed;
  std::sort(sorted.begin(), sorted.end());
  if (descending) std::reverse(sorted.begin(), sorted.end());
  QCOMPARE(listed, sorted);
  // All 10 customers are listed unless the query narrows them to 5.
  QCOMPARE(listed.size(), then.isEmpty() || then == "F5" ? 10 : 5);

  browsefixture::Click(*w, "Print");
  rd::ReportPreview::SetHandler({});
  QCOMPARE(shown.size(), size_t(1));
  // Printed City and Code values must follow the grid's row order, so the print keeps the sort
  // after a refresh or a query.
  QCOMPARE(printedrows::Printed(shown.back(), "City"), listed);
  QCOMPARE(printedrows::Printed(shown.back(), "Code"), printedrows::Listed(grid, 2));
  QCOMPARE(db.Ui().boxes.size(), 0);
}

// QTEST_MAIN creates the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPrint)
#include "tst_print.moc"
