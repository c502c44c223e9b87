#include "core/frmLogin.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "core/modUser.h"
#include "platform/ui/Twips.h"

namespace rd {
namespace {
constexpr int kWidth = 6000, kHeight = 3660, kBannerHeight = 1260;
}

// The name and password rows start 360 twips below the 1260-twip banner, at 1620 twips.
frmLogin::frmLogin(QWidget* parent) : UserPasswordDialog(kWidth, kHeight, kBannerHeight + 360, parent) {
  Label1 = new QLabel(this);
  lblDesc = new QLabel(this);
  Label1->setGeometry(Twips::ToPx(360, 180, kWidth - 720, 480));
  lblDesc->setGeometry(Twips::ToPx(360, 690, kWidth - 720, 420));
  lblDesc->setWordWrap(true);
  QFont title = Label1->font();
  // The title is bold and 1.6 times the default point size.
  title.setPointSizeF(title.pointSizeF() * 1.6);
  title.setBold(true);
  Label1->setFont(title);
  for (QLabel* l : {Label1, lblDesc}) {
    QPalette p = l->palette();
    // White text is readable on the painted banner. Both labels lie within it, from 180 to 1110
    // twips.
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
  }
}

void frmLogin::OnLoad() {
  Label1->setText(GetLangString(LangKey::ProgramName));
  lblDesc->setText(GetLangString(LangKey::LoginPrompt));
}

void frmLogin::paintEvent(QPaintEvent*) {
  // The fixed background picture: a banner above a light pane.
  QPainter p(this);
  const int banner = Twips::ToPx(kBannerHeight);
  // The banner gradient runs diagonally, from the top-left corner to the banner's bottom-right.
  QLinearGradient g(0, 0, width(), banner);
  g.setColorAt(0, QColor(24, 60, 120));
  g.setColorAt(1, QColor(52, 110, 180));
  p.fillRect(0, 0, width(), banner, g);
  QLinearGradient pane(0, banner, 0, height());
  pane.setColorAt(0, QColor(246, 248, 252));
  pane.setColorAt(1, QColor(226, 232, 242));
  p.fillRect(0, banner, width(), height() - banner, pane);
  p.setPen(QColor(190, 200, 215));
  p.drawLine(0, banner, width(), banner);
}

void frmLogin::cmdOK_Click() {
  QString user, password;
  if (!ReadLogin(&user, &password, txtUserName)) return;
  // A user whose row cannot be read now stays at the login (the failure shown).
  if (!SetLoginUser(user)) return;
  // The name is saved only after ReadLogin and SetLoginUser have both succeeded.
  SaveSetting("System", "LoginUser", user, this);
  accept();
}

void frmLogin::reject() {
  // Cancelling drops any user and closes the connection, so start-up has neither to go on with.
  UserInfo.reset();
  CloseConnection();
  UserPasswordDialog::reject();
}

}  // namespace rd
