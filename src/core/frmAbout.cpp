/*
 * Builds a frameless About box from fixed twips positions. It holds the product title, a read-only
 * version taken from the configuration file, three clickable contact rows, a legal notice, a maker
 * line and an OK button. AddLink makes a blue, underlined label and installs the dialog as its
 * event filter. eventFilter opens the matching web or mail address on a left-button release.
 * Label2, a caption with no link look, is filtered as well and opens a different mail address. The
 * dialog centres itself each time it is shown.
 */
#include "core/frmAbout.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "core/ContactAddresses.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/OpenAddress.h"
#include "core/modCommon.h"
#include "platform/ui/ScreenCentre.h"
#include "platform/ui/Twips.h"

namespace rd {
namespace {
constexpr int kWidth = 6000, kHeight = 4200;
constexpr int kMargin = 240, kValueLeft = 1680, kRowHeight = 285;
}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setFixedSize(Twips::ToPx(kWidth), Twips::ToPx(kHeight));
  auto* border = new QFrame(this);
  border->setFrameShape(QFrame::Box);
  // The window has no frame of its own, so this box, sized to the whole client area, is its only
  // border.
  border->setGeometry(rect());

  lblProduct = AddLabel(kMargin, 240, kWidth - 2 * kMargin, 480);
  QFont title = lblProduct->font();
  title.setBold(true);
  // The title is bold and 1.5 times the default point size.
  title.setPointSizeF(title.pointSizeF() * 1.5);
  lblProduct->setFont(title);

  Label1 = AddLabel(kMargin, 900, kValueLeft - kMargin, kRowHeight);
  txtVersion = new QLineEdit(this);
  txtVersion->setReadOnly(true);
  txtVersion->setGeometry(Twips::ToPx(kValueLeft, 855, 2000, 330));

  Label5 = AddLabel(kMargin, 1320, kValueLeft - kMargin, kRowHeight);
  Label6 = AddLink(QString::fromLatin1(Contact::HomePage), 1320);
  Label7 = AddLabel(kMargin, 1650, kValueLeft - kMargin, kRowHeight);
  Label3 = AddLink(QString::fromLatin1(Contact::SalesMail), 1650);
  Label2 = AddLabel(kMargin, 1980, kValueLeft - kMargin, kRowHeight);
  Label4 = AddLink(QString::fromLatin1(Contact::SupportMail), 1980);
  // The support caption also reacts to clicks, although it gets neither the link colour nor the
  // pointing cursor.
  Label2->installEventFilter(this);

  Frame1 = new QFrame(this);
  Frame1->setFrameShape(QFrame::HLine);
  Frame1->setFrameShadow(QFrame::Sunken);
  Frame1->setGeometry(Twips::ToPx(0, 2460, kWidth, 30));

  lblNotice = AddLabel(kMargin, 2640, kWidth - 2 * kMargin, 600);
  lblNotice->setWordWrap(true);
  // The width stops 120 twips short of the OK button: 6000 - 480 - 1215 - 120 = 4185 twips.
  lblMaker = AddLabel(kMargin, 3360, kWidth - 2 * kMargin - 1215 - 120, kRowHeight);

  cmdOk = new QPushButton(this);
  cmdOk->setGeometry(Twips::ToPx(kWidth - kMargin - 1215, kHeight - 240 - 375, 1215, 375));
  cmdOk->setDefault(true);
  cmdOk->setFocus();
  connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

  cmdOk->setText(GetLangString(LangKey::OkButton));
  lblNotice->setText(QString::fromLatin1(Contact::LegalNotice));
  lblMaker->setText(QString::fromLatin1(Contact::MakerLine));
  lblProduct->setText(AppTitle);
  // The version is read from the System section of ConfigFile once, when the dialog is built.
  txtVersion->setText(GetIniString(QStringLiteral("System"), QStringLiteral("Version"), ConfigFile));
  Label1->setText(GetLangString(LangKey::AboutVersionLabel));
  Label5->setText(GetLangString(LangKey::AboutHomePageLabel));
  Label7->setText(GetLangString(LangKey::AboutSalesLabel));
  Label2->setText(GetLangString(LangKey::AboutSupportLabel));
}

QLabel* frmAbout::AddLabel(int left, int top, int width, int height) {
  auto* label = new QLabel(this);
  label->setGeometry(Twips::ToPx(left, top, width, height));
  return label;
}

QLabel* frmAbout::AddLink(const QString& text, int top) {
  // Link labels run from kValueLeft to the right margin, which is 6000 - 1680 - 240 = 4080 twips
  // wide.
  QLabel* link = AddLabel(kValueLeft, top, kWidth - kValueLeft - kMargin, kRowHeight);
  link->setText(text);
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  link->setPalette(palette);
  link->setCursor(Qt::PointingHandCursor);
  link->installEventFilter(this);
  return link;
}

bool frmAbout::eventFilter(QObject* watched, QEvent* e) {
  // Only a left-button release opens an address. Presses and other buttons pass through untouched.
  if (e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    const QString mailto = QStringLiteral("mailto:");
    if (watched == Label6)
      OpenAddress(QString::fromLatin1(Contact::HomePage), this);
    else if (watched == Label3)
      OpenAddress(mailto + QString::fromLatin1(Contact::SalesMail), this);
    else if (watched == Label4)
      OpenAddress(mailto + QString::fromLatin1(Contact::SupportMail), this);
    else if (watched == Label2)
      OpenAddress(mailto + QString::fromLatin1(Contact::InfoMail), this);
  }
  // The event is always passed on, so opening an address does not consume the click.
  return QDialog::eventFilter(watched, e);
}

void frmAbout::showEvent(QShowEvent* e) {
  CentreOnScreen(this);
  QDialog::showEvent(e);
}

}  // namespace rd
