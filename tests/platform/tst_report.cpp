/*
 * Tests the banded report: page counts and page shape are read back from a rendered A4 PDF, and
 * sections and controls are looked up by name and index. They also check that the preview handler
 * gets a copy, that a closed preview gives its memory back, and that the preview opens maximized
 * at page width. Numbers feeds a recordset into Banded, Banded builds a five-section report, and
 * RenderA4 prints it to a file inside dir_ and scans the bytes. RssMb samples memory before and
 * after a preview.
 */
#include <QMainWindow>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/db/QueryResult.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"

using rd::Report;
using rd::ReportControl;
using rd::ReportSection;

namespace {

// Rows are numbered from 1, with Name "Row 1", "Row 2" and so on; a count of 0 gives only the two
// columns.
rd::Recordset Numbers(int count) {
  auto rows = std::make_shared<rd::QueryResult>();
  rows->columns = {"ID", "Name"};
  for (int i = 1; i <= count; ++i) rows->AppendRow({i, QString("Row %1").arg(i)});
  rd::Recordset rs;
  rs.OpenRows(rows);
  return rs;
}

// An inch of margin on A4 leaves 13958 twips: a 1000 page header and a 500
// report header leave room for 12 details of 1000 on the first page.
Report Banded(int records, int detailHeight, int footerHeight) {
  Report report(1440);
  report.SetReportWidth(9000);
  ReportControl title;
  title.Caption = "Title";
  title.Width = 4000;
  title.Height = 400;
  // The section names matter: lookups and the paging arithmetic rely on Section1 being the detail
  // band.
  report.AddSection("Section4", ReportSection::ReportHeader, 500).Add(title);
  ReportControl head = title;
  head.Caption = "Name";
  report.AddSection("Section2", ReportSection::PageHeader, 1000).Add(head);
  ReportControl box;
  box.kind = ReportControl::TextBox;
  box.DataField = "name";
  box.Width = 4000;
  box.Height = 240;
  report.AddSection("Section1", ReportSection::Detail, detailHeight).Add(box);
  report.AddSection("Section3", ReportSection::PageFooter, 0);
  report.AddSection("Section5", ReportSection::ReportFooter, footerHeight);
  report.SetDataSource(Numbers(records));
  return report;
}

// If rendering fails or the file can't be read, pages stays 0 and firstPage stays empty.
struct Pdf {
  int pages = 0;
  QSizeF firstPage;  // points
};

Pdf RenderA4(const Report& report, const QString& file) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  report.ApplyOrientation(printer);
  Pdf pdf;
  if (!report.Render(printer)) return pdf;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return pdf;
  const QByteArray bytes = f.readAll();
  // A newline or CR right after "/Type /Page" leaves out the "/Type /Pages" tree node, so only
  // single pages are counted.
  pdf.pages = int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"));
  // Only the first MediaBox is matched, so firstPage gives the first page's width and height in
  // points.
  const QRegularExpressionMatch box =
      QRegularExpression(R"(/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])").match(QString::fromLatin1(bytes));
  if (box.hasMatch()) pdf.firstPage = QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
  return pdf;
}

// Resident memory of this process in MB.
double RssMb() {
  // The value is read from the Linux proc file; if that file can't be opened, 0 is returned.
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

}  // namespace

class tst_report : public QObject {
  Q_OBJECT
 private slots:
  void paging_data();
  void paging();
  void orientation_data();
  void orientation();
  void lookups();
  void previewGetsCopy();
  void closedPreviewGivesItsMemoryBack();
  void previewFillsTheWorkArea();

 private:
  // Every PDF is written inside this temporary dir, which is removed along with the test object.
  QTemporaryDir dir_;
};

void tst_report::paging_data() {
  QTest::addColumn<int>("records");
  QTest::addColumn<int>("detailHeight");
  QTest::addColumn<int>("footerHeight");
  QTest::addColumn<int>("pages");
  QTest::newRow("no records") << 0 << 1000 << 0 << 1;
  // A page holds 13958 minus 1000 minus 500, which leaves 12458: 12 details of 1000 fit and a 13th
  // starts page 2. Later pages hold 12 each, so 25 records take 3 pages.
  QTest::newRow("first page full") << 12 << 1000 << 0 << 1;
  QTest::newRow("one more row") << 13 << 1000 << 0 << 2;
  QTest::newRow("third page") << 25 << 1000 << 0 << 3;
  // With 11 details, 1458 is left, enough for the 500 footer. With 12, only 458 is left, so the
  // footer goes to a new page.
  QTest::newRow("footer fits") << 11 << 1000 << 500 << 1;
  QTest::newRow("footer on a page of its own") << 12 << 1000 << 500 << 2;
  QTest::newRow("zero-high details") << 1000 << 0 << 0 << 1;
  // Each 20000-high detail is taller than the 13958 page, so every record takes one page.
  QTest::newRow("detail taller than a page") << 3 << 20000 << 0 << 3;
}

void tst_report::paging() {
  QFETCH(int, records);
  QFETCH(int, detailHeight);
  QFETCH(int, footerHeight);
  QFETCH(int, pages);
  const Pdf pdf = RenderA4(Banded(records, detailHeight, footerHeight), dir_.filePath("paging.pdf"));
  QCOMPARE(pdf.pages, pages);
}

void tst_report::orientation_data() {
  QTest::addColumn<int>("orientation");
  QTest::addColumn<bool>("landscape");
  QTest::addColumn<int>("stored");
  QTest::newRow("default") << 0 << false << 0;
  QTest::newRow("portrait") << 1 << false << 1;
  QTest::newRow("landscape") << 2 << true << 2;
  // Value 7 is stored as 0 and printed portrait.
  QTest::newRow("unknown is the default") << 7 << false << 0;
}

void tst_report::orientation() {
  QFETCH(int, orientation);
  QFETCH(bool, landscape);
  QFETCH(int, stored);
  Report report = Banded(3, 1000, 0);
  report.SetOrientation(orientation);
  QCOMPARE(report.Orientation(), stored);
  // Wider than the page: printed scaled down, still on one page.
  report.SetReportWidth(40000);
  const Pdf pdf = RenderA4(report, dir_.filePath("orientation.pdf"));
  QCOMPARE(pdf.pages, 1);
  // Landscape shows as a MediaBox wider than it is high.
  QCOMPARE(pdf.firstPage.width() > pdf.firstPage.height(), landscape);
}

void tst_report::lookups() {
  Report report = Banded(1, 260, 0);
  // Section names are matched without regard to case.
  QVERIFY(report.Sections("section1"));
  QVERIFY(!report.Sections("Section9"));
  ReportSection* detail = report.Sections("Section1");
  // Control indexes start at 1; the detail has one control, so only index 1 is found.
  QVERIFY(detail->Controls(1));
  QVERIFY(!detail->Controls(0));
  QVERIFY(!detail->Controls(2));
  // Negative sizes are clamped to 0.
  detail->SetHeight(-5);
  QCOMPARE(detail->Height(), 0);
  report.SetReportWidth(-1);
  QCOMPARE(report.ReportWidth(), 0);
}

void tst_report::previewGetsCopy() {
  std::vector<Report> shown;
  std::vector<bool> modes;
  // This handler replaces the real preview dialog. It must be cleared before shown and modes go
  // out of scope, because it captures them by reference.
  rd::ReportPreview::SetHandler([&](const Report& r, bool modal) {
    shown.push_back(r);
    modes.push_back(modal);
  });
  Report report = Banded(2, 260, 0);
  report.SetCaption("First");
  report.Show(false);
  report.SetCaption("Second");
  report.Show(true);
  rd::ReportPreview::SetHandler({});
  QCOMPARE(shown.size(), size_t(2));
  // The first Show still reports "First" after the caption was changed, so each Show passed its
  // own copy of the report.
  QCOMPARE(shown[0].Caption(), QString("First"));
  QCOMPARE(modes, (std::vector<bool>{false, true}));
}

// A preview of some thousand pages, closed: the memory of its copy and its
// pages goes back to the system, not only to the allocator.
void tst_report::closedPreviewGivesItsMemoryBack() {
  auto report = std::make_unique<Report>(Banded(200000, 260, 0));
  const double before = RssMb();
  report->Show(false);
  // The report is destroyed before measuring, so whatever memory remains belongs to the preview's
  // own copy and its pages.
  report.reset();
  QPrintPreviewDialog* preview = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(top); dialog && dialog->isVisible())
      preview = dialog;
  QVERIFY(preview);
  const double shown = RssMb();
  QVERIFY2(shown - before > 50, qPrintable(QString::number(shown - before)));
  preview->close();
  // The closed dialog is deleted through a deferred delete; sending those events now frees its
  // memory before the second reading.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QVERIFY2(RssMb() - before < 20, qPrintable(QString::number(RssMb() - before)));
}

// Readable as it opens: as large as the work area of the main window's
// screen, the page as wide as the window.
void tst_report::previewFillsTheWorkArea() {
  QMainWindow main;
  main.resize(400, 300);
  main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main));
  // A modeless preview with main as its parent, shown from a temporary report.
  Banded(30, 260, 0).Show(false, &main);
  QPrintPreviewDialog* preview = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(top); dialog && dialog->isVisible())
      preview = dialog;
  QVERIFY(preview);
  // The scope guard closes the preview even when a failed check returns early.
  const auto closeIt = qScopeGuard([preview] { preview->close(); });
  QVERIFY(QTest::qWaitForWindowExposed(preview));
  const QSize workArea = main.screen()->availableGeometry().size();
  const QSize size = preview->frameGeometry().size();
  QVERIFY2(size.width() >= workArea.width() && size.height() >= workArea.height(),
           qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
  QVERIFY(preview->isMaximized());
  const auto* pages = preview->findChild<QPrintPreviewWidget*>();
  QVERIFY(pages);
  QCOMPARE(pages->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

QTEST_MAIN(tst_report)
#include "tst_report.moc"
