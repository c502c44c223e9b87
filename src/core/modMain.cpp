/*
 * Starts the program: reads Config.ini in the program folder for the language, the server and the
 * login, opens DbConnection, checks the program's system tables, logs the user in automatically or
 * through the login dialog, and shows the main window. Main reports how far it got as a
 * StartupOutcome, and RunApplication turns that into an exit code, running the event loop only
 * when the main window is up. Each way out of Main before the main window releases the globals
 * itself; on the running way they are released once the event loop ends.
 */
#include "core/modMain.h"

#include <QApplication>

#include "core/DatabaseConnector.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/StartupSteps.h"
#include "core/SystemTables.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "core/modUser.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Ui.h"

namespace rd {
namespace {

// SQLite's result code for a damaged database file.
constexpr int kSqliteCorrupt = 11;

// Why the database did not open, as far as SQLite said; a file that is no
// database at all is not called damaged.
QString OpenFailureText(const QString& dataBaseName) {
  // The code of the connector's last failed open decides the text: a busy database gets the
  // not-opened text followed by the busy text on a new line.
  const int code = DatabaseConnector::LastFailureCode();
  if (Connection::IsBusyCode(code))
    return GetLangString(LangKey::DatabaseNotOpened) + '\n' + GetLangString(LangKey::DatabaseBusy);
  // The damaged file is named by its full path in the program folder, not as written in the
  // settings.
  if (code == kSqliteCorrupt) return DamagedDatabaseText(ProgramFolder::File(dataBaseName));
  return GetLangString(LangKey::DatabaseNotOpened);
}

}  // namespace

StartupOutcome Main(StartupSteps& steps) {
  UserInfo = std::make_unique<clsUserInfo>();
  ConfigFile = ProgramFolder::File("Config.ini");
  QString unreadable;
  // An unreadable language file comes back by name in unreadable. Only when that is empty are the
  // file's missing message keys counted, so at most one warning is shown.
  LanguageFile = GetLanguageFile(GetIniString("System", "Language", ConfigFile), &unreadable);
  // The title is read after the language file is chosen, so it is in that language.
  AppTitle = GetLangString(LangKey::ProgramName);
  if (!unreadable.isEmpty())
    MsgBox(ReplaceParams(GetLangString(LangKey::LanguageFileUnreadable), {unreadable}),
           MsgIcon::Exclamation, MsgButtons::OkOnly, AppTitle);
  else if (const int lacking = MissingMessageKeys(LanguageFile).size(); lacking > 0)
    MsgBox(ReplaceParams(GetLangString(LangKey::LanguageFileIncomplete),
                         {LanguageFile, QString::number(lacking)}),
           MsgIcon::Exclamation, MsgButtons::OkOnly, AppTitle);

  ServerType = GetIniString("System", "ServerType", ConfigFile);
  const QString serverName = GetIniString("System", "ServerName", ConfigFile);
  const QString userID = GetIniString("System", "UserID", ConfigFile);
  const QString password = GetIniString("System", "Password", ConfigFile);
  const QString dataBaseName = GetIniString("System", "DataBaseName", ConfigFile);

  // OpenConnection leaves DbConnection null on failure. For SQLSERVER the connect dialog is
  // offered instead of the failure text, and only that dialog can leave DbConnection set again
  // before the check below.
  if (!OpenConnection(ServerType, dataBaseName, password, serverName, userID)) {
    const bool offered = ServerType == "SQLSERVER" && steps.ShowConnect();
    if (!offered)
      MsgBox(OpenFailureText(dataBaseName), MsgIcon::Exclamation, MsgButtons::OkOnly, AppTitle);
    if (!DbConnection) {
      ReleaseGlobals();
      return StartupOutcome::Failed;
    }
  }
  if (const QString missing = MissingSystemTable(); !missing.isEmpty()) {
    DbConnection->TakeDamageNotice();
    MsgBox(missing, MsgIcon::Critical, MsgButtons::OkOnly, AppTitle);
    ReleaseGlobals();
    return StartupOutcome::Failed;
  }

  // The && chain stops early: CheckUser runs only with AutoLogin set, and SetLoginUser only after
  // a passed check. A refused or unread check falls through to the dialog.
  const bool autoLogin = TextToBoolean(GetIniString("System", "AutoLogin", ConfigFile));
  const QString loginUser = GetIniString("System", "LoginUser", ConfigFile);
  const QString loginPassword = GetIniString("System", "LoginPassword", ConfigFile);
  // A user whose row cannot be read after the check gets the login dialog.
  const bool loggedIn = autoLogin &&
                        CheckUser(loginUser, loginPassword) == UserCheck::Passed &&
                        SetLoginUser(loginUser);
  // The dialog starts from the stored user and password; cancelling it ends startup as Cancelled
  // rather than Failed.
  if (!loggedIn && !steps.ShowLogin(loginUser, loginPassword)) {
    ReleaseGlobals();
    return StartupOutcome::Cancelled;
  }

  steps.ShowMain();
  return StartupOutcome::Running;
}

// Exit codes: the event loop's own code when running, 0 for a cancelled login, 1 for a failed
// start.
int RunApplication(QApplication& app) {
  StartupSteps steps;
  switch (Main(steps)) {
    case StartupOutcome::Running: {
      const int code = app.exec();
      ReleaseGlobals();
      return code;
    }
    case StartupOutcome::Cancelled: return 0;
    case StartupOutcome::Failed: break;
  }
  return 1;
}

}  // namespace rd
