/*
 * Lays out a banded report in twips and paints it onto a QPrinter. Render scales the painter from
 * device pixels to twips, moves it to the print area found by PlaceOn and shrinks it to fit the
 * report width. It then paints the report header, a page header, one detail band per record, the
 * report footer, and a page footer closing each page, breaking pages when a band does not fit.
 * PaintSection draws each visible control of a band, with text from TextOf. PrintToPdf and Show
 * are the entry points.
 */
#include "platform/report/Report.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/report/Printer.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportText.h"
#include "platform/text/AnsiText.h"
#include "platform/ui/Twips.h"

namespace rd {

namespace {
// The pen width of Line controls, in twips because Render scales the painter to twips.
constexpr int kLineWidth = 15;
}  // namespace

Report::Report(int margin) : margin_(std::max(0, margin)) {}

// The reference points into sections_, and a later AddSection may reallocate the vector and move
// it.
ReportSection& Report::AddSection(const QString& name, ReportSection::Band band, int height) {
  sections_.emplace_back(name, band, height);
  return sections_.back();
}

// Matches case-insensitively, and the first section of that name wins.
ReportSection* Report::Sections(const QString& name) {
  for (ReportSection& s : sections_)
    if (s.Name().compare(name, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

void Report::SetReportWidth(int twips) { reportWidth_ = std::max(0, twips); }

int Report::Width() const { return Printer::PrintArea(orientation_, margin_).width(); }

Report::Placement Report::PlaceOn(const QSize& page, const QMargins& unprintable) const {
  Placement p;
  p.area = Printer::PrintArea(page, unprintable, margin_);
  // Scales only down: a 12000-twip report on a 9000-twip area gives 0.75. A width of 0 never
  // scales.
  if (reportWidth_ > p.area.width() && reportWidth_ > 0)
    p.scale = double(p.area.width()) / reportWidth_;
  return p;
}

void Report::SetOrientation(int orientation) {
  orientation_ = orientation == Portrait || orientation == Landscape ? orientation : PrinterDefault;
}

void Report::ApplyOrientation(QPrinter& printer) const {
  if (orientation_ == Portrait)
    printer.setPageOrientation(QPageLayout::Portrait);
  else if (orientation_ == Landscape)
    printer.setPageOrientation(QPageLayout::Landscape);
}

QString Report::TextOf(const ReportControl& c, int record) const {
  if (c.kind != ReportControl::TextBox) return c.Caption;
  // An unknown field (a negative index) or a record below 0 yields empty text.
  const int field = dataSource_.FieldIndex(c.DataField);
  return field >= 0 && record >= 0 ? VariantText(dataSource_.Cell(record, field)) : QString();
}

void Report::PaintSection(QPainter& painter, const ReportSection& section, int top,
                          int record) const {
  for (const ReportControl& c : section.ControlList()) {
    if (!c.Visible) continue;
    // A line is drawn horizontally at the control's Top, across its Width; its height is not used.
    if (c.kind == ReportControl::Line) {
      painter.setPen(QPen(Qt::black, kLineWidth));
      painter.drawLine(c.Left, top + c.Top, c.Left + c.Width, top + c.Top);
      continue;
    }
    // The control's text area is moved down by the band's top on the page.
    const QRect box = ReportText::TextArea(c).translated(0, top);
    if (box.width() <= 0 || box.height() <= 0) continue;
    const QString text = TextOf(c, record);
    if (text.isEmpty()) continue;
    // Saved and restored so that one control's clip and font do not carry over to the next.
    painter.save();
    painter.setClipRect(box);
    const ReportText::Fitted shown = ReportText::Fit(c, text, painter.device());
    painter.setFont(shown.font);
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(0, shown.drop, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown.text);
    painter.restore();
  }
}

bool Report::Render(QPrinter& printer) const {
  // Full page puts the origin at the paper's corner; PlaceOn itself leaves out the unprintable
  // margins.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;

  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Point);
  const QSizeF paper = layout.fullRect().size() * Twips::PerPoint;
  const Placement place = PlaceOn(paper.toSize(), Twips::FromPoints(layout.minimumMargins()));
  // Resolution is in dots per inch and a twip is 1/1440 inch, so this maps twips to device dots.
  const double deviceScale = printer.resolution() / 1440.0;
  painter.scale(deviceScale, deviceScale);
  // Translates before scaling, so the area's corner is placed in unscaled twips while the content
  // is shrunk.
  painter.translate(place.area.topLeft());
  painter.scale(place.scale, place.scale);
  // The page bottom in report units: an area 14000 twips high at scale 0.5 holds 28000.
  const int bottom = int(place.area.height() / place.scale);

  auto bands = [this](ReportSection::Band band) {
    std::vector<const ReportSection*> found;
    for (const ReportSection& s : sections_)
      if (s.Kind() == band) found.push_back(&s);
    return found;
  };
  auto height = [](const std::vector<const ReportSection*>& list) {
    int h = 0;
    for (const ReportSection* s : list) h += s->Height();
    return h;
  };
  const auto reportHeader = bands(ReportSection::ReportHeader);
  const auto pageHeader = bands(ReportSection::PageHeader);
  const auto detail = bands(ReportSection::Detail);
  const auto pageFooter = bands(ReportSection::PageFooter);
  const auto reportFooter = bands(ReportSection::ReportFooter);
  // Page footers always sit at the foot of the page, whatever height the body reached.
  const int footerTop = bottom - height(pageFooter);

  int y = 0;
  int bodyTop = y;
  auto paint = [&](const std::vector<const ReportSection*>& list, int record) {
    for (const ReportSection* s : list) {
      PaintSection(painter, *s, y, record);
      y += s->Height();
    }
  };
  auto startPage = [&] {
    paint(pageHeader, -1);
    bodyTop = y;
  };
  auto endPage = [&] {
    y = footerTop;
    paint(pageFooter, -1);
  };
  // A band taller than a page still prints, alone on its page.
  auto makeRoom = [&](int h) {
    // Stays on the page for a zero-height band, a band that fits above the footer, or an empty
    // body. Otherwise it closes the page and opens a new one with its header, and gives false when
    // the printer refuses a new page.
    if (h == 0 || y + h <= footerTop || y == bodyTop) return true;
    endPage();
    if (!printer.newPage()) return false;
    y = 0;
    startPage();
    return true;
  };

  // The report header comes before the first page header, on the first page only.
  paint(reportHeader, -1);
  startPage();
  const int detailHeight = height(detail);
  for (int r = 0; r < dataSource_.RecordCount(); ++r) {
    if (!makeRoom(detailHeight)) break;
    paint(detail, r);
  }
  // The report footer follows the last detail, and the final page footer closes the last page.
  if (makeRoom(height(reportFooter))) paint(reportFooter, -1);
  endPage();
  return painter.end();
}

bool Report::PrintToPdf(const QString& file) const {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  ApplyOrientation(printer);
  return Render(printer);
}

void Report::Show(bool modal, QWidget* opener) const { ReportPreview::Show(*this, modal, opener); }

}  // namespace rd
