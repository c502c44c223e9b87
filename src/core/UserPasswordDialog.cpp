/*
 * Builds the user-name-and-password dialog that frmLogin, frmChangeUser and frmLockScreen derive
 * from, and checks what was typed. The constructor places the controls. Load fills the captions
 * and the two boxes once and then calls OnLoad so a subclass can adjust them. showEvent calls
 * Load, so an opener that skipped it still gets a filled dialog. Each subclass answers OK through
 * ReadLogin, which trims both boxes and asks CheckUser.
 */
#include "core/UserPasswordDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modUser.h"
#include "platform/ui/ScreenCentre.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/PasswordBox.h"
#include "platform/widgets/TabOrder.h"

namespace rd {

UserPasswordDialog::UserPasswordDialog(int width, int height, int rowsTop, QWidget* parent)
    : QDialog(parent) {
  setFixedSize(Twips::ToPx(width), Twips::ToPx(height));
  lblUserName = new QLabel(this);
  lblPassword = new QLabel(this);
  txtUserName = new QLineEdit(this);
  txtPassword = new QLineEdit(this);
  MaskAsPassword(txtPassword);
  cmdOK = new QPushButton(this);
  cmdCancel = new QPushButton(this);

  // Positions are in twips and Twips::ToPx converts them. The boxes end 480 twips short of the
  // right edge, so a width of 5400 gives boxWidth 5400 - 1800 - 480 = 3120.
  const int labelLeft = 480, boxLeft = 1800, boxWidth = width - boxLeft - 480;
  // Each label sits 45 twips lower than its box so the texts line up, and the password row is 480
  // twips below the name row.
  lblUserName->setGeometry(Twips::ToPx(labelLeft, rowsTop + 45, boxLeft - labelLeft - 60, 300));
  txtUserName->setGeometry(Twips::ToPx(boxLeft, rowsTop, boxWidth, 375));
  lblPassword->setGeometry(Twips::ToPx(labelLeft, rowsTop + 525, boxLeft - labelLeft - 60, 300));
  txtPassword->setGeometry(Twips::ToPx(boxLeft, rowsTop + 480, boxWidth, 375));
  // Buttons sit 360 twips above the bottom edge. With width 5400, Cancel starts at 5400 - 480 -
  // 1200 = 3720 and OK at 2340, which leaves a 180-twip gap.
  const int buttonWidth = 1200, buttonTop = height - 420 - 360;
  cmdCancel->setGeometry(Twips::ToPx(width - 480 - buttonWidth, buttonTop, buttonWidth, 420));
  cmdOK->setGeometry(Twips::ToPx(width - 480 - 2 * buttonWidth - 180, buttonTop, buttonWidth, 420));

  // Enter confirms through OK. Cancel is not auto-default, so focusing it does not make it take
  // Enter.
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);
  cmdCancel->setAutoDefault(false);
  // cmdOK_Click is pure virtual, so each subclass's override answers the click.
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void UserPasswordDialog::Load() {
  // The guard lets an opener call Load and then set its own caption: the second call, from
  // showEvent, returns here and leaves that caption alone.
  if (loaded_) return;
  loaded_ = true;
  setWindowTitle(GetLangString(LangKey::LoginCaption));
  lblUserName->setText(GetLangString(LangKey::LoginNameLabel));
  lblPassword->setText(GetLangString(LangKey::LoginPasswordLabel));
  cmdOK->setText(GetLangString(LangKey::OkButton));
  cmdCancel->setText(GetLangString(LangKey::CancelButton));
  // The boxes take UserName and Password as they are at this moment. Setting them after Load does
  // not change the boxes.
  txtUserName->setText(userName_);
  txtPassword->setText(password_);
  // Typing replaces a preset name rather than adding to it.
  if (txtUserName->focusPolicy() != Qt::NoFocus) FocusAndSelect(txtUserName);
  // OnLoad runs last, so a subclass can replace these presets, as the lock screen does with the
  // user name.
  OnLoad();
}

bool UserPasswordDialog::ReadLogin(QString* user, QString* password, QLineEdit* box) {
  *user = TrimAll(txtUserName->text());
  *password = TrimAll(txtPassword->text());
  if (user->isEmpty()) {
    Warn(LangKey::LoginNameMissing);
    box->setFocus();
    return false;
  }
  // Unread returns false without a message of its own here.
  switch (CheckUser(*user, *password)) {
    case UserCheck::Passed:
      return true;
    case UserCheck::Refused:
      Warn(LangKey::WrongUserOrPassword);
      FocusAndSelect(box);
      return false;
    case UserCheck::Unread:
      break;
  }
  return false;
}

void UserPasswordDialog::Warn(LangKey key) {
  MsgBox(GetLangString(key), MsgIcon::Exclamation, MsgButtons::OkOnly, AppTitle, this);
}

// Load runs before the base showEvent, so the captions are in place when the dialog appears.
void UserPasswordDialog::showEvent(QShowEvent* e) {
  Load();
  CentreOnScreen(this);
  QDialog::showEvent(e);
}

}  // namespace rd
