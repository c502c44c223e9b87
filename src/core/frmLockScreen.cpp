/*
 * Locks the program until the logged-in user re-enters their password. The name box shows the
 * current user and can be neither edited nor focused. OK closes the dialog once ReadLogin passes.
 * Cancelling while locked closes the connection and ends the program.
 */
#include "core/frmLockScreen.h"

#include <QLineEdit>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modDatabase.h"

namespace rd {

frmLockScreen::frmLockScreen(QWidget* parent) : UserPasswordDialog(5400, 2400, 300, parent) {
  txtUserName->setReadOnly(true);
  txtUserName->setFocusPolicy(Qt::NoFocus);
  QPalette p = txtUserName->palette();
  // The name box takes the window background colour, so it reads like a label.
  p.setColor(QPalette::Base, palette().color(QPalette::Window));
  txtUserName->setPalette(p);
}

void frmLockScreen::OnLoad() {
  txtUserName->setText(UserInfo ? UserInfo->LoginUser : QString());
  txtPassword->setFocus();
  locked_ = true;
}

void frmLockScreen::cmdOK_Click() {
  QString user, password;
  if (!ReadLogin(&user, &password, txtPassword)) return;
  locked_ = false;
  accept();
}

void frmLockScreen::reject() {
  if (locked_) {
    locked_ = false;
    CloseConnection();
    EndProgram();
  }
  UserPasswordDialog::reject();
}

}  // namespace rd
