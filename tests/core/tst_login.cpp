/*
 * Tests the login path on a fixture database. CheckUser and SetLoginUser are run against stored
 * user rows, and then the login, change-user, lock-screen, change-password and about dialogs are
 * driven. Dialogs are driven either through their OK handlers or by key presses on shown windows.
 * Tests compare the messages recorded by ScriptedUi, the dialog result, LoginUser in the config
 * file, and the global UserInfo and DbConnection, which a refusal must leave as they were. Some
 * tests hold an exclusive lock from a second connection to check that a busy database gives one
 * busy message and nothing more.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "CoreFixture.h"
#include "core/frmAbout.h"
#include "core/frmChangePwd.h"
#include "core/frmChangeUser.h"
#include "core/frmLockScreen.h"
#include "core/frmLogin.h"
#include "core/frmMain.h"
#include "core/modUser.h"
#include "platform/db/Connection.h"
#include "platform/ini/Ini.h"
#include "support/CommitAtStatement.h"
#include "support/ProgramTrace.h"
#include "support/TabStops.h"

using namespace rd;

class TestCoreLogin : public QObject {
  Q_OBJECT
  std::unique_ptr<corefixture::Folder> folder_;
  ScriptedUi* ui_ = nullptr;

  // LoginUser under section System of the config file. The tests expect it to read admin in the
  // fixture until a login or change of user is accepted.
  QString iniLoginUser() const { return Ini::Read(ConfigFile, "System", "LoginUser"); }

  // Builds a dialog from its class name for the data-driven tests; any other name, frmAbout
  // included, gives the about dialog. The caller owns the result.
  static std::unique_ptr<QDialog> Dialog(const QString& name) {
    if (name == "frmLogin") return std::make_unique<frmLogin>();
    if (name == "frmChangeUser") return std::make_unique<frmChangeUser>();
    if (name == "frmLockScreen") return std::make_unique<frmLockScreen>();
    if (name == "frmChangePwd") return std::make_unique<frmChangePwd>();
    return std::make_unique<frmAbout>();
  }

 private slots:
  void init() {
    folder_ = std::make_unique<corefixture::Folder>();
    QVERIFY(folder_->Ok());
    folder_->Open();
    ui_ = ScriptedUi::Install();
  }
  void cleanup() {
    // Deletes already queued by deleteLater run first, so those windows are gone before the list
    // of top-level windows is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting a main window deletes its menus, which are top-level too.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QMainWindow*>(w) || qobject_cast<QDialog*>(w)) windows << w;
    // A QPointer whose widget an earlier delete in this loop already destroyed yields null, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& w : windows) delete w.data();
    ReleaseGlobals();
    folder_.reset();
    ScriptedUi::Uninstall();
  }

  // Name and password are both matched without regard to case. An empty password matches a stored
  // NULL or a stored empty one, but text does not match NULL. A disabled user never passes, an
  // empty name does not find the user stored with a NULL name, and the quote in o'hara is treated
  // as data.
  void checkUser_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("passes");
    QTest::newRow("exact") << "Carol" << "Secret" << true;
    QTest::newRow("case of both ignored") << "cAROL" << "sECRET" << true;
    QTest::newRow("wrong password") << "Carol" << "Secrets" << false;
    QTest::newRow("empty for stored NULL") << "dave" << "" << true;
    QTest::newRow("empty for stored empty") << "erin" << "" << true;
    QTest::newRow("text for stored NULL") << "dave" << "x" << false;
    QTest::newRow("disabled user") << "frank" << "pw" << false;
    QTest::newRow("unknown user") << "zoe" << "" << false;
    QTest::newRow("empty name is not the user null") << "" << "x" << false;
    QTest::newRow("quote in name") << "o'hara" << "" << false;
  }
  void checkUser() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, passes);
    // For readable rows the only outcomes are Passed and Refused, and none of them shows a box.
    QCOMPARE(CheckUser(user, password), passes ? UserCheck::Passed : UserCheck::Refused);
    QVERIFY(ui_->boxes.isEmpty());
  }

  // Once the user table is gone, the result is Unread, kept apart from Refused, and one critical
  // box is shown.
  void checkUserWithoutTableIsUnread() {
    QVERIFY(ExecuteSQL("drop table tblUser"));
    QCOMPARE(CheckUser("Carol", "Secret"), UserCheck::Unread);
    QCOMPARE(ui_->boxes.size(), 1);
    QCOMPARE(ui_->boxes[0].icon, MsgIcon::Critical);
  }

  // SetLoginUser stores the name as spelled in the table, so CAROL becomes Carol. A NULL admin
  // flag reads as not admin, and a disabled user is still read. An unknown name returns false and
  // leaves both fields as they were set before the call.
  void setLoginUser_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("admin");
    QTest::newRow("stored spelling") << "CAROL" << true << "Carol" << true;
    QTest::newRow("not admin") << "dave" << true << "dave" << false;
    QTest::newRow("NULL admin flag") << "erin" << true << "erin" << false;
    QTest::newRow("disabled still read") << "frank" << true << "frank" << true;
    QTest::newRow("unknown keeps user") << "zoe" << false << "before" << true;
  }
  void setLoginUser() {
    QFETCH(QString, user);
    QFETCH(bool, found);
    QFETCH(QString, stored);
    QFETCH(bool, admin);
    // Sentinel values show which fields the call overwrote.
    UserInfo->LoginUser = "before";
    UserInfo->IsAdmin = true;
    QCOMPARE(SetLoginUser(user), found);
    QCOMPARE(UserInfo->LoginUser, stored);
    QCOMPARE(UserInfo->IsAdmin, admin);
  }

  // A disabled row of the same name stored first, then the row under test.
  void flagForms_data() {
    // The flag forms 'True', -1 and '1' read as true, while 'False' and 0 read as false. The
    // earlier row, disabled and not admin, must not decide the result. When both rows are
    // disabled, as in the last two, admin is expected false even though the later row's IsAdmin is
    // set.
    QTest::addColumn<QString>("isEnable");
    QTest::addColumn<QString>("isAdmin");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("admin");
    QTest::newRow("True") << "'True'" << "'True'" << true << true;
    QTest::newRow("-1") << "-1" << "-1" << true << true;
    QTest::newRow("text 1") << "'1'" << "'True'" << true << true;
    QTest::newRow("False") << "'False'" << "1" << false << false;
    QTest::newRow("0") << "0" << "'True'" << false << false;
  }
  void flagForms() {
    QFETCH(QString, isEnable);
    QFETCH(QString, isAdmin);
    QFETCH(bool, passes);
    QFETCH(bool, admin);
    QVERIFY(ExecuteSQL("insert into tblUser (UserName, [Password], IsEnable, IsAdmin) "
                       "values ('gina', 'pw', 0, 0)"));
    QVERIFY(ExecuteSQL("insert into tblUser (UserName, [Password], IsEnable, IsAdmin) "
                       "values ('gina', 'pw', " + isEnable + ", " + isAdmin + ")"));
    QCOMPARE(CheckUser("gina", "pw") == UserCheck::Passed, passes);
    QVERIFY(SetLoginUser("gina"));
    QCOMPARE(UserInfo->IsAdmin, admin);
  }

  void loginOk_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    // The dialog trims what was typed. The config then keeps the trimmed typed spelling CAROL,
    // while UserInfo takes the stored spelling Carol. The password " secret " passes because the
    // check ignores case.
    QTest::newRow("good, typed spelling kept") << "  CAROL " << " secret " << "" << true;
    QTest::newRow("wrong password") << "Carol" << "nope" << "#1032" << false;
    QTest::newRow("disabled") << "frank" << "pw" << "#1032" << false;
    QTest::newRow("empty name") << "   " << "x" << "#1033" << false;
  }
  void loginOk() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    UserInfo->LoginUser.clear();
    frmLogin login;
    login.SetUserName(user);
    login.SetPassword(password);
    // Load fills the caption, the labels and the name box from the values set above, and makes OK
    // the default button.
    login.Load();
    QCOMPARE(login.windowTitle(), QString("#1034"));
    QCOMPARE(login.Label1->text(), QString("App"));
    QCOMPARE(login.txtUserName->text(), user);
    QVERIFY(login.cmdOK->isDefault());
    // The OK handler is called directly on a dialog that is never shown, and its result is read at
    // once.
    login.cmdOK_Click();
    QCOMPARE(ui_->texts().join("|"), message);
    QCOMPARE(login.result() == QDialog::Accepted, accepted);
    // A refused login leaves the config at admin and leaves UserInfo empty, as it was cleared
    // above.
    QCOMPARE(iniLoginUser(), accepted ? user.trimmed() : QString("admin"));
    QCOMPARE(UserInfo->LoginUser, accepted ? QString("Carol") : QString());
    // A refused login gives the name back selected: typing replaces it.
    if (message == "#1032") QCOMPARE(login.txtUserName->selectedText(), user);
  }

  // A refused user or password gives the focus back to the box to type in
  // again (the password on the lock screen); after a wrong password its
  // text is selected, so that typing replaces it.
  void refusalFocusesTheBox_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("login, wrong password") << "frmLogin" << "Carol" << "nope" << "#1032";
    QTest::newRow("login, disabled user") << "frmLogin" << "frank" << "pw" << "#1032";
    QTest::newRow("login, no name") << "frmLogin" << "  " << "x" << "#1033";
    QTest::newRow("change user, wrong password") << "frmChangeUser" << "Carol" << "x" << "#1032";
    QTest::newRow("change user, no name") << "frmChangeUser" << "" << "x" << "#1033";
    QTest::newRow("lock screen, wrong password") << "frmLockScreen" << "Carol" << "x" << "#1032";
    QTest::newRow("lock screen, no name") << "frmLockScreen" << "" << "x" << "#1033";
  }
  void refusalFocusesTheBox() {
    QFETCH(QString, dialog);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    UserInfo->LoginUser = user;  // the name the lock screen shows
    std::unique_ptr<QDialog> window = Dialog(dialog);
    auto* login = qobject_cast<UserPasswordDialog*>(window.get());
    login->SetUserName(user);
    login->SetPassword(password);
    login->show();
    login->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(login));
    // Focus is put on OK first, so the check below shows that the refusal itself moves it to a
    // box.
    login->cmdOK->setFocus();
    login->cmdOK_Click();
    QCOMPARE(ui_->texts().join("|"), message);
    QVERIFY(login->isVisible());
    QCOMPARE(login->result(), int(QDialog::Rejected));
    // On the lock screen the name box is read-only and shows the locked user, so focus goes to the
    // password box instead.
    QLineEdit* box = dialog == "frmLockScreen" ? login->txtPassword : login->txtUserName;
    QCOMPARE(QApplication::focusWidget(), box);
    const bool wrongPassword = message == "#1032";
    QCOMPARE(box->hasSelectedText(), wrongPassword);
    if (wrongPassword) QCOMPARE(box->selectedText(), box->text());
  }

  // The name preset in the box (the last user's) is selected when the
  // dialog opens, so that another user's typed name replaces it.
  void presetNameIsReplacedByTyping_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("loadedFirst");  // by an opener that sets the caption
    QTest::newRow("login") << "frmLogin" << false;
    QTest::newRow("change user") << "frmChangeUser" << false;
    QTest::newRow("change user, loaded by the menu") << "frmChangeUser" << true;
  }
  void presetNameIsReplacedByTyping() {
    QFETCH(QString, dialog);
    QFETCH(bool, loadedFirst);
    std::unique_ptr<QDialog> window = Dialog(dialog);
    auto* login = qobject_cast<UserPasswordDialog*>(window.get());
    login->SetUserName("clerk");
    if (loadedFirst) {
      // Load running before show must not keep the preset name from being selected when the dialog
      // appears.
      login->Load();
      login->setWindowTitle("Change User");
    }
    login->show();
    login->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(login));
    QCOMPARE(QApplication::focusWidget(), login->txtUserName);
    // Typing replaces the preset text only if all of it was selected, so a box holding just admin
    // proves the selection.
    QTest::keyClicks(QApplication::focusWidget(), "admin");
    QCOMPARE(login->txtUserName->text(), QString("admin"));
  }

  // Tab goes round the boxes, then the buttons, top to bottom and left to
  // right, also after a refusal; Shift+Tab goes back.
  void tabRingFollowsTheLayout_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("refused");  // after a wrong password
    for (const char* name : {"frmLogin", "frmChangeUser", "frmLockScreen", "frmChangePwd"}) {
      QTest::newRow(name) << QString(name) << false;
      QTest::newRow(qPrintable(QString(name) + ", refused")) << QString(name) << true;
    }
  }
  void tabRingFollowsTheLayout() {
    QFETCH(QString, dialog);
    QFETCH(bool, refused);
    std::unique_ptr<QDialog> window = Dialog(dialog);
    QPushButton* ok = nullptr;
    // The login, change-user and lock-screen dialogs share UserPasswordDialog. frmChangePwd is the
    // only other class in the data, which is what the static_cast below relies on.
    if (auto* login = qobject_cast<UserPasswordDialog*>(window.get())) {
      login->SetUserName("Carol");
      login->SetPassword("wrong");
      ok = login->cmdOK;
    } else {
      auto* change = static_cast<frmChangePwd*>(window.get());
      change->txtOldPwd->setText("wrong");
      ok = change->cmdOK;
    }
    window->show();
    // A wrong password gives exactly one message first, so the ring is also checked after a
    // refusal has moved the focus.
    if (refused) {
      ok->click();
      QCOMPARE(ui_->texts().size(), 1);
    }
    // The expected order comes from the widgets' positions through tabstops::LayoutOrder, and a
    // ring of at least three stops is required. Names are compared first so a failure prints
    // readable lists, then the widget pointers themselves.
    const QList<QWidget*> expected = tabstops::LayoutOrder(window.get());
    QVERIFY(expected.size() >= 3);
    TABRING_WALK(ring, expected.first());
    QCOMPARE(tabring::Names(ring).join(", "), tabring::Names(expected).join(", "));
    QCOMPARE(ring, expected);
  }

  // Each time it is shown, wherever it was before, the dialog's frame is in
  // the middle of the screen's free area.
  void dialogsShowCentred_data() {
    QTest::addColumn<QString>("dialog");
    for (const char* name :
         {"frmLogin", "frmChangeUser", "frmLockScreen", "frmChangePwd", "frmAbout"})
      QTest::newRow(name) << QString(name);
  }
  void dialogsShowCentred() {
    QFETCH(QString, dialog);
    std::unique_ptr<QDialog> window = Dialog(dialog);
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Moving the dialog to (3, 4) before each of two shows checks that the second show is centred
    // again, not only the first.
    for (int shown = 1; shown <= 2; ++shown) {
      window->move(3, 4);
      window->show();
      QCOMPARE(window->frameGeometry().center(), middle);
      window->hide();
    }
  }

  void loginClosedActsAsCancel_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("cancel") << false;
    QTest::newRow("close box") << true;
  }
  // Cancel and the close box both reject, and both leave DbConnection and UserInfo empty.
  void loginClosedActsAsCancel() {
    QFETCH(bool, byCloseBox);
    frmLogin login;
    login.show();
    if (byCloseBox)
      login.close();
    else
      login.cmdCancel->click();
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QVERIFY(!DbConnection);
    QVERIFY(!UserInfo);
  }

  void lockScreen_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("right, any case") << "SECRET" << "" << true;
    QTest::newRow("wrong") << "x" << "#1032" << false;
  }
  void lockScreen() {
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(bool, unlocked);
    frmLockScreen lock;
    lock.SetUserName("frank");
    // Load shows the logged-in user Carol, read-only, in place of the name passed in. The password
    // is checked against Carol's without regard to case. Neither outcome changes UserInfo or the
    // config.
    lock.Load();
    QCOMPARE(lock.txtUserName->text(), QString("Carol"));
    QVERIFY(lock.txtUserName->isReadOnly());
    QVERIFY(lock.Locked());
    lock.txtPassword->setText(password);
    lock.cmdOK_Click();
    QCOMPARE(ui_->texts().join("|"), message);
    QCOMPARE(lock.Locked(), !unlocked);
    QCOMPARE(lock.result() == QDialog::Accepted, unlocked);
    QCOMPARE(UserInfo->LoginUser, QString("Carol"));
    QCOMPARE(iniLoginUser(), QString("admin"));
  }

  void lockScreenLeftLockedEnds_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("exit") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("close box") << 2;
  }
  // The data value picks the way out of a locked screen: 0 is Cancel, 1 is Escape, 2 is the close
  // box. Each way leaves the form unlocked and releases the connection and the user.
  void lockScreenLeftLockedEnds() {
    QFETCH(int, how);
    frmLockScreen lock;
    lock.show();
    if (how == 0) lock.cmdCancel->click();
    if (how == 1) QTest::keyClick(&lock, Qt::Key_Escape);
    if (how == 2) lock.close();
    QVERIFY(!lock.Locked());
    QVERIFY(!DbConnection);
    QVERIFY(!UserInfo);
  }

  // Once the screen is unlocked, closing it keeps the connection and the user.
  void lockScreenUnlockedCloseKeepsRunning() {
    frmLockScreen lock;
    lock.show();
    lock.txtPassword->setText("secret");
    lock.cmdOK_Click();
    lock.close();
    QVERIFY(DbConnection);
    QVERIFY(UserInfo);
  }

  // A check whose read meets another user's lock says busy once and
  // stops: no "not correct" after it, the dialog stays as it was (the lock
  // screen locked), nothing ends; once the lock is gone the same OK passes.
  void checkUnderALockSaysBusyOnly_data() {
    QTest::addColumn<QString>("dialog");
    for (const char* name : {"frmLogin", "frmChangeUser", "frmLockScreen", "frmChangePwd"})
      QTest::newRow(name) << QString(name);
  }
  void checkUnderALockSaysBusyOnly() {
    QFETCH(QString, dialog);
    // Only change user is given a main window, and the QPointer then shows it survives the busy
    // refusal.
    QPointer<frmMain> main = dialog == "frmChangeUser" ? new frmMain : nullptr;
    QPointer<QDialog> window = Dialog(dialog).release();
    if (auto* login = qobject_cast<UserPasswordDialog*>(window.data())) {
      login->SetUserName("Carol");
      login->SetPassword("Secret");
    }
    window->show();
    auto* changePwd = qobject_cast<frmChangePwd*>(window.data());
    if (changePwd) {
      changePwd->txtOldPwd->setText("Secret");
      changePwd->txtNewPwd->setText("new");
      changePwd->txtConfirmPwd->setText("new");
    }
    auto* lock = qobject_cast<frmLockScreen*>(window.data());
    if (lock) lock->txtPassword->setText("Secret");
    // A second connection on the same database file holds an exclusive lock, so the program's
    // reads meet it.
    std::unique_ptr<Connection> other = Connection::OpenSqlite(folder_->Program().DatabasePath());
    QVERIFY(other && other->Execute("BEGIN EXCLUSIVE"));
    const auto clickOk = [&] {
      if (changePwd) changePwd->cmdOK->click();
      else qobject_cast<UserPasswordDialog*>(window.data())->cmdOK_Click();
    };
    {
      // LockWaits counts the lock waits made while it is in scope, and one click must make exactly
      // one.
      LockWaits waits;
      clickOk();
      QCOMPARE(waits.Count(), 1);
    }
    // Only the busy message appears; no refusal message follows it.
    QCOMPARE(ui_->texts(), QStringList{"#1275"});
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
    if (lock) QVERIFY(lock->Locked());
    QVERIFY(DbConnection);
    QCOMPARE(UserInfo->LoginUser, QString("Carol"));
    if (main) QVERIFY(!main.isNull());
    QVERIFY(other->Execute("ROLLBACK"));
    // While locked, the stored password stays Secret. After the rollback the same OK passes
    // without adding a message: the lock screen unlocks, and a password change is stored.
    QCOMPARE(corefixture::StoredPassword("Carol").toString(), QString("Secret"));
    clickOk();
    QCOMPARE(ui_->texts(), QStringList{"#1275"});
    if (lock) QVERIFY(!lock->Locked());
    if (changePwd) QCOMPARE(corefixture::StoredPassword("Carol").toString(), QString("new"));
  }

  // Another user locks the file between the check and the read of the
  // user's row: busy once, the login stays open and keeps the last user;
  // once the lock is gone the same OK logs in.
  void loginWhoseRowIsUnreadStaysOpen() {
    UserInfo->LoginUser.clear();
    frmLogin login;
    login.SetUserName("Carol");
    login.SetPassword("Secret");
    login.Load();
    std::unique_ptr<Connection> other = Connection::OpenSqlite(folder_->Program().DatabasePath());
    QVERIFY(other);
    commitat::CommitAtStatement lockAt(
        [](const QByteArray& statement) {
          return statement.startsWith("select * from tblUser") ? commitat::Place::Count
                                                               : commitat::Place::Pass;
        },
        2, [&] { QVERIFY(other->Execute("BEGIN EXCLUSIVE")); });
    lockAt.Start(ProgramHandle());
    {
      LockWaits waits;
      login.cmdOK_Click();
      QCOMPARE(waits.Count(), 1);
    }
    lockAt.Stop();
    QVERIFY(lockAt.Fired());
    QCOMPARE(ui_->texts(), QStringList{"#1275"});
    QCOMPARE(login.result(), int(QDialog::Rejected));
    // The busy refusal moves neither the config nor UserInfo. After the rollback the same OK
    // accepts, and both take Carol.
    QCOMPARE(iniLoginUser(), QString("admin"));
    QCOMPARE(UserInfo->LoginUser, QString());
    QVERIFY(other->Execute("ROLLBACK"));
    login.cmdOK_Click();
    QCOMPARE(ui_->texts(), QStringList{"#1275"});
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(iniLoginUser(), QString("Carol"));
    QCOMPARE(UserInfo->LoginUser, QString("Carol"));
  }

  void changePassword_data() {
    QTest::addColumn<QString>("oldPwd");
    QTest::addColumn<QString>("newPwd");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVariant>("stored");
    // A null QVariant of string type, the expected value when a password is stored as NULL.
    const QVariant null(QMetaType(QMetaType::QString));
    // The old password is checked without regard to case, as with "secret". The new password is
    // trimmed, so " New " is stored as New. The confirmation must match it in case. The word null
    // in any quoting stays text, and only an empty new password is stored as NULL.
    QTest::newRow("changed") << "secret" << " New " << "New" << "" << QVariant("New");
    QTest::newRow("the word null kept") << "Secret" << "null" << "null" << "" << QVariant("null");
    QTest::newRow("quoted null kept") << "Secret" << "'null'" << "'null'" << ""
                                      << QVariant("'null'");
    QTest::newRow("empty becomes NULL") << "Secret" << "" << "" << "" << null;
    QTest::newRow("wrong old") << "nope" << "a" << "a" << "#1041" << QVariant("Secret");
    QTest::newRow("confirmation in other case") << "Secret" << "abc" << "ABC" << "#1042"
                                                << QVariant("Secret");
  }
  void changePassword() {
    QFETCH(QString, oldPwd);
    QFETCH(QString, newPwd);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(QVariant, stored);
    frmChangePwd dialog;
    dialog.setWindowTitle("Change password");
    dialog.txtOldPwd->setText(oldPwd);
    dialog.txtNewPwd->setText(newPwd);
    dialog.txtConfirmPwd->setText(confirm);
    dialog.cmdOK_Click();
    QCOMPARE(ui_->texts().join("|"), message);
    // Every box takes the dialog's own caption, set above, as its title.
    for (const ScriptedUi::Box& box : ui_->boxes) QCOMPARE(box.title, QString("Change password"));
    QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
    const QVariant now = corefixture::StoredPassword("Carol");
    QCOMPARE(now.isNull(), stored.isNull());
    QCOMPARE(now.toString(), stored.toString());
    // After a change, a check with the trimmed new password must pass.
    if (message.isEmpty()) QCOMPARE(CheckUser("Carol", newPwd.trimmed()), UserCheck::Passed);
  }

  void changePasswordFailureKeepsDialog() {
    // A trigger aborts every update of tblUser, so the save fails after the old password has been
    // accepted. The trigger's message reaches one critical box, and the stored password stays
    // Secret.
    QVERIFY(ExecuteSQL("create trigger noChange before update on tblUser "
                       "begin select raise(abort, 'read only users'); end"));
    frmChangePwd dialog;
    dialog.txtOldPwd->setText("Secret");
    dialog.txtNewPwd->setText("a");
    dialog.txtConfirmPwd->setText("a");
    dialog.cmdOK_Click();
    QCOMPARE(ui_->boxes.size(), 1);
    QCOMPARE(ui_->boxes[0].icon, MsgIcon::Critical);
    QVERIFY(ui_->boxes[0].text.contains("read only users"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(corefixture::StoredPassword("Carol").toString(), QString("Secret"));
  }

  // The refused box gets the focus with its text selected, so that typing
  // replaces it, whether Enter was pressed in it or in another box.
  void changePasswordRefusalSelectsTheBox_data() {
    QTest::addColumn<QString>("oldPwd");
    QTest::addColumn<QString>("newPwd");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("enterIn");
    QTest::addColumn<QString>("refused");
    QTest::newRow("wrong old") << "nope" << "a" << "a" << "txtConfirmPwd" << "txtOldPwd";
    QTest::newRow("confirmation differs")
        << "Secret" << "abc" << "abd" << "txtConfirmPwd" << "txtNewPwd";
    QTest::newRow("confirmation differs, Enter in the new box")
        << "Secret" << "abc" << "abd" << "txtNewPwd" << "txtNewPwd";
  }
  void changePasswordRefusalSelectsTheBox() {
    QFETCH(QString, oldPwd);
    QFETCH(QString, newPwd);
    QFETCH(QString, confirm);
    QFETCH(QString, enterIn);
    QFETCH(QString, refused);
    frmChangePwd dialog;
    dialog.txtOldPwd->setText(oldPwd);
    dialog.txtNewPwd->setText(newPwd);
    dialog.txtConfirmPwd->setText(confirm);
    const QMap<QString, QLineEdit*> boxes = {{"txtOldPwd", dialog.txtOldPwd},
                                             {"txtNewPwd", dialog.txtNewPwd},
                                             {"txtConfirmPwd", dialog.txtConfirmPwd}};
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Return is pressed in a box of the shown dialog, so the refusal comes through the dialog's
    // own key handling rather than a direct cmdOK_Click.
    boxes[enterIn]->setFocus();
    QTest::keyClick(boxes[enterIn], Qt::Key_Return);
    QCOMPARE(ui_->boxes.size(), 1);
    QVERIFY(dialog.isVisible());
    QLineEdit* box = boxes[refused];
    QCOMPARE(QApplication::focusWidget(), box);
    // Typing Z leaves only Z, which proves the refused box had the focus with all its text
    // selected.
    QTest::keyClicks(box, "Z");
    QCOMPARE(box->text(), QString("Z"));
  }

  void changeUser() {
    QPointer<frmMain> old = new frmMain;
    old->show();
    // Logging in as DAVE replaces the old main window with a new one on a new connection. Deferred
    // deletes are flushed so the QPointer to the old window reads null.
    old->hide();
    Connection* oldConnection = DbConnection.get();
    auto* dialog = new frmChangeUser;
    dialog->SetUserName("DAVE");
    dialog->show();
    dialog->cmdOK_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ui_->boxes.isEmpty());
    QVERIFY(!old);
    QVERIFY(DbConnection && DbConnection.get() != oldConnection);
    // UserInfo takes the stored spelling dave, while the config keeps the typed DAVE.
    QCOMPARE(UserInfo->LoginUser, QString("dave"));
    QVERIFY(!UserInfo->IsAdmin);
    QCOMPARE(iniLoginUser(), QString("DAVE"));
    QVERIFY(frmMain::Current() && frmMain::Current()->isVisible());
    QCOMPARE(frmMain::Current()->UserNamePanel()->text(), QString("User: dave"));
    QCOMPARE(CheckUser("dave", ""), UserCheck::Passed);
    // As at start-up, the new main window fills the screen.
    QWidget* main = frmMain::Current();
    // QTRY_COMPARE retries for a while, so the check allows the new window to reach its full size
    // only after further events.
    QTRY_COMPARE(main->frameGeometry().size(), main->screen()->availableGeometry().size());
  }

  void changeUserRefusals_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("databaseName");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong password") << "Carol" << "x" << "RecordDesk.db" << "#1032";
    QTest::newRow("disabled") << "frank" << "pw" << "RecordDesk.db" << "#1032";
    QTest::newRow("empty name") << "" << "" << "RecordDesk.db" << "#1033";
    QTest::newRow("no new connection") << "dave" << "" << "absent.db" << "#1031";
  }
  void changeUserRefusals() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, databaseName);
    QFETCH(QString, message);
    // The database name is written to the config first. With absent.db the new connection fails,
    // and the refusal keeps the old window, connection, user and config without creating that
    // file.
    Ini::Write(ConfigFile, "System", "DataBaseName", databaseName);
    QPointer<frmMain> old = new frmMain;
    Connection* oldConnection = DbConnection.get();
    QPointer<frmChangeUser> dialog = new frmChangeUser;
    dialog->SetUserName(user);
    dialog->SetPassword(password);
    dialog->show();
    dialog->cmdOK_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ui_->texts().join("|"), message);
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(old);
    QCOMPARE(DbConnection.get(), oldConnection);
    QCOMPARE(UserInfo->LoginUser, QString("Carol"));
    QCOMPARE(iniLoginUser(), QString("admin"));
    QVERIFY(!QFile::exists(folder_->Program().File("absent.db")));
  }

  void changeUserLeftShowsOldWindow_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("cancel") << false;
    QTest::newRow("close box") << true;
  }
  void changeUserLeftShowsOldWindow() {
    QFETCH(bool, byCloseBox);
    QPointer<frmMain> old = new frmMain;
    QPointer<frmChangeUser> dialog = new frmChangeUser;
    dialog->show();
    if (byCloseBox)
      dialog->close();
    else
      dialog->cmdCancel->click();
    // Leaving by Cancel or the close box deletes the dialog and makes the old main window visible,
    // though the test never showed it. The user and the connection stay.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    QVERIFY(old && old->isVisible());
    QCOMPARE(UserInfo->LoginUser, QString("Carol"));
    QVERIFY(DbConnection);
  }
};

QTEST_MAIN(TestCoreLogin)
#include "tst_login.moc"
