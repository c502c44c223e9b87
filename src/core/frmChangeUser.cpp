/*
 * Switches the program to another user. It checks the typed login against the current database and
 * opens a fresh connection from the System settings. It then closes the old main window and
 * installs the new connection and user before opening a new main window. Cancelling shows the
 * hidden old main window again.
 */
#include "core/frmChangeUser.h"

#include "core/DatabaseConnector.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/frmMain.h"
#include "core/modCommon.h"
#include "core/modUser.h"
#include "platform/widgets/WindowActivation.h"

namespace rd {

// The dialog has no parent, so closing the old main window, which deletes itself on close, does
// not take this dialog with it.
frmChangeUser::frmChangeUser(QWidget* mainWindow)
    : UserPasswordDialog(5400, 2400, 300, nullptr),
      mainWindow_(mainWindow ? mainWindow : frmMain::Current()) {
  // The dialog deletes itself when closed.
  setAttribute(Qt::WA_DeleteOnClose);
}

void frmChangeUser::cmdOK_Click() {
  QString user, password;
  if (!ReadLogin(&user, &password, txtUserName)) return;
  // Every connection setting comes from the System section of ConfigFile, so the new user reaches
  // the same database settings as before.
  const QString type = GetIniString("System", "ServerType", ConfigFile);
  auto fresh = DatabaseConnector::Connect(type, GetIniString("System", "DataBaseName", ConfigFile),
                                         GetIniString("System", "Password", ConfigFile),
                                         GetIniString("System", "ServerName", ConfigFile),
                                         GetIniString("System", "UserID", ConfigFile));
  if (!fresh) {
    Warn(LangKey::DatabaseNotOpened);
    return;
  }
  // The old window releases the old connection and user as it closes.
  if (mainWindow_ && !mainWindow_->close()) return;
  // The name is saved and the globals are replaced before the new frmMain is built, because its
  // constructor reads UserInfo and DbConnection.
  SaveSetting("System", "LoginUser", user, this);
  ServerType = type;
  DbConnection = std::move(fresh);
  UserInfo = std::make_unique<clsUserInfo>();
  SetLoginUser(user);
  // Marks the switch as done, so a later reject does not show the old window, which is now closed.
  finished_ = true;
  WindowActivation::ShowMaximized(new frmMain);
  accept();
}

void frmChangeUser::reject() {
  if (!finished_) {
    finished_ = true;
    // The guard lets the old window be shown again only once.
    if (mainWindow_) mainWindow_->show();
  }
  UserPasswordDialog::reject();
}

}  // namespace rd
