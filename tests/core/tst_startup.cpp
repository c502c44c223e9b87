/*
 * Runs the program's start-up routine Main against prepared program folders and checks what it
 * decides. The checks cover the outcome it returns, the message boxes the scripted UI recorded,
 * whether the login and main-window steps ran, and the globals it leaves behind, such as
 * DbConnection, UserInfo, LanguageFile and LanguageID. Before each slot, init installs a fresh
 * ScriptedUi, and after it, cleanup releases the globals, so a test can read what Main set only
 * until the slot ends. The StartupSteps subclasses stand in for the windows start-up would show.
 * Later slots test the helpers start-up relies on: choosing the language file, reading INI values,
 * trimming, checking users and replacing parameters.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

#include "CoreFixture.h"
#include "FakeServer.h"
#include "core/CoreWindows.h"
#include "core/DatabaseConnector.h"
#include "core/StartupSteps.h"
#include "core/frmConnect.h"
#include "core/modMain.h"
#include "core/modUser.h"
#include "platform/db/Connection.h"
#include "platform/ini/Ini.h"
#include "support/CommitAtStatement.h"

using namespace rd;

namespace {

// Records what start-up showed; the login logs the preset user in when asked.
class RecordedSteps : public StartupSteps {
 public:
  // Value ShowLogin returns; each test sets it before calling Main to decide whether the login
  // dialog lets someone in.
  bool loginAccepts = false;
  bool loginShown = false, mainShown = false;
  // Filled by ShowLogin with the user and password the dialog was preset with, so decisions can
  // compare them with the settings.
  QString presetUser, presetPassword;

  // Declining the connection dialog means that any start-up path that needs it cannot go on, which
  // the last row of decisions expects as Failed.
  bool ShowConnect() override { return false; }
  bool ShowLogin(const QString& user, const QString& password) override {
    loginShown = true;
    presetUser = user;
    presetPassword = password;
    return loginAccepts;
  }
  void ShowMain() override { mainShown = true; }
};

// The real connection dialog; the login logs in, the main window is noted.
class ConnectingSteps : public StartupSteps {
 public:
  bool mainShown = false;
  bool ShowLogin(const QString&, const QString&) override { return true; }
  void ShowMain() override { mainShown = true; }
};

using Settings = QMap<QString, QString>;

}  // namespace

class TestCoreStartup : public QObject {
  Q_OBJECT
  ScriptedUi* ui_ = nullptr;

 private slots:
  void init() { ui_ = ScriptedUi::Install(); }
  void cleanup() {
    ReleaseGlobals();
    ScriptedUi::Uninstall();
  }

  // Each row gives the Config settings, what the login returns, the expected outcome as an int,
  // the recorded message texts joined by "|", whether the login was shown, and the user expected
  // to be logged in (checked only when start-up keeps running).
  void decisions_data() {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<bool>("loginAccepts");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("loginShown");
    QTest::addColumn<QString>("loggedIn");
    const int running = int(StartupOutcome::Running), failed = int(StartupOutcome::Failed),
              cancelled = int(StartupOutcome::Cancelled);
    const Settings ok{{"ServerType", "ACCESS"}, {"DataBaseName", "RecordDesk.db"}};
    // Copies the base settings and overlays the given keys, so each row changes only what it
    // names; with(ok, {{"ServerType", "access"}}) keeps DataBaseName RecordDesk.db and only turns
    // ACCESS into access.
    auto with = [&](Settings s, const Settings& more) {
      for (auto it = more.begin(); it != more.end(); ++it) s[it.key()] = it.value();
      return s;
    };
    QTest::newRow("login dialog") << with(ok, {{"AutoLogin", "False"}}) << true << running << ""
                                  << true << "";
    QTest::newRow("login cancelled") << with(ok, {{"AutoLogin", "False"}}) << false << cancelled
                                     << "" << true << "";
    // The setting says CAROL but the expected login is Carol, so the logged-in name is not taken
    // verbatim from the setting.
    QTest::newRow("auto login, stored spelling")
        << with(ok, {{"AutoLogin", "True"}, {"LoginUser", "CAROL"}, {"LoginPassword", "secret"}})
        << false << running << "" << false << "Carol";
    // "-1" counts as a true AutoLogin, and an empty stored password is accepted for dave.
    QTest::newRow("auto login as a number")
        << with(ok, {{"AutoLogin", "-1"}, {"LoginUser", "dave"}, {"LoginPassword", ""}}) << false
        << running << "" << false << "dave";
    // A refused automatic login falls back to the login dialog, which accepts here, so start-up
    // still ends Running.
    QTest::newRow("auto login, wrong password")
        << with(ok, {{"AutoLogin", "true"}, {"LoginUser", "Carol"}, {"LoginPassword", "no"}})
        << true << running << "" << true << "";
    QTest::newRow("auto login, disabled user")
        << with(ok, {{"AutoLogin", "1"}, {"LoginUser", "frank"}, {"LoginPassword", "pw"}}) << true
        << running << "" << true << "";
    // Only recognised Boolean spellings turn automatic login on; "yes" and an empty value lead to
    // the dialog, preset with dave.
    QTest::newRow("auto login not a Boolean")
        << with(ok, {{"AutoLogin", "yes"}, {"LoginUser", "dave"}}) << true << running << "" << true
        << "";
    QTest::newRow("auto login missing") << with(ok, {{"AutoLogin", ""}, {"LoginUser", "dave"}})
                                        << true << running << "" << true << "";
    // The server type is matched case-sensitively: "access" and "sqlserver" fail like an empty
    // type, with #1031 and no login.
    QTest::newRow("lower-case server type")
        << with(ok, {{"ServerType", "access"}}) << true << failed << "#1031" << false << "";
    QTest::newRow("sqlserver in lower case")
        << with(ok, {{"ServerType", "sqlserver"}}) << true << failed << "#1031" << false << "";
    QTest::newRow("no server type") << with(ok, {{"ServerType", ""}}) << true << failed << "#1031"
                                    << false << "";
    // Fails, and the last checks of decisions show that start-up does not create the absent file.
    QTest::newRow("missing database file") << with(ok, {{"DataBaseName", "absent.db"}}) << true
                                           << failed << "#1031" << false << "";
    QTest::newRow("not a database") << with(ok, {{"DataBaseName", "Config.ini"}}) << true << failed
                                    << "#1031" << false << "";
    QTest::newRow("no server without a connection dialog")
        << with(ok, {{"ServerType", "SQLSERVER"}, {"ServerName", "127.0.0.1,1"}}) << true << failed
        << "#1031" << false << "";
  }
  // Builds the folder from the row's settings, runs Main once and checks every recorded effect
  // against the row.
  void decisions() {
    QFETCH(Settings, settings);
    QFETCH(bool, loginAccepts);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(bool, loginShown);
    QFETCH(QString, loggedIn);
    corefixture::Folder folder(settings);
    QVERIFY(folder.Ok());
    RecordedSteps steps;
    steps.loginAccepts = loginAccepts;

    QCOMPARE(int(Main(steps)), outcome);
    QCOMPARE(ui_->texts().join("|"), message);
    // A loop over an empty box list checks nothing, so rows without messages pass here trivially.
    for (const ScriptedUi::Box& box : ui_->boxes) QCOMPARE(box.title, QString("App"));
    QCOMPARE(steps.loginShown, loginShown);
    if (loginShown) {
      // Rows without LoginUser expect the login to be preset with "admin"; a missing LoginPassword
      // expects an empty string.
      QCOMPARE(steps.presetUser, settings.value("LoginUser", "admin"));
      QCOMPARE(steps.presetPassword, settings.value("LoginPassword"));
    }
    const bool running = outcome == int(StartupOutcome::Running);
    // A main window, a connection and a user exist exactly when the outcome is Running; failing or
    // cancelling leaves neither DbConnection nor UserInfo set.
    QCOMPARE(steps.mainShown, running);
    QCOMPARE(DbConnection != nullptr, running);
    QCOMPARE(UserInfo != nullptr, running);
    if (running) QCOMPARE(UserInfo->LoginUser, loggedIn);
    // Whatever the row, the configured database survives start-up and the absent one is never
    // created.
    QVERIFY(QFile::exists(folder.Program().DatabasePath()));
    QVERIFY(!QFile::exists(folder.Program().File("absent.db")));
  }

  // A server that refuses the configured database: start-up offers the
  // connection dialog, whose OK connects to the database typed there,
  // keeps it in the settings and goes on to the login.
  void sqlServerThroughTheConnectionDialog() {
    corefixture::Folder folder({{"ServerType", "SQLSERVER"},
                                {"ServerName", "srv"},
                                {"UserID", "sa"},
                                {"Password", "pw"},
                                {"DataBaseName", "Gone"}});
    QVERIFY(folder.Ok());
    fakeserver::Server server;
    // Refusing "Gone" makes the first connect fail, which is what leads start-up to the connection
    // dialog.
    server.refusedDatabases << "Gone";
    // Empty answers for the three tables start-up reads let the login and the main window go ahead
    // with no rows.
    server.Answer("select * from tblUser", {"UserName", "Password", "IsEnable", "IsAdmin"}, {});
    server.Answer("select * from tblMenu", {"ID", "MenuIndex", "Language", "Parent",
                                            "FormTemplateName"}, {});
    server.Answer("select * from tblPrivilege", {"UserName", "ModuleID"}, {});
    server.Install();
    // Registers the real windows so that start-up can create the frmConnect the timer looks for.
    RegisterCoreWindows();
    bool dialogShown = false;
    // The zero-delay timer runs once the modal dialog's event loop spins; any other modal widget
    // is closed so the test cannot hang, and dialogShown then stays false and fails the check
    // below.
    QTimer::singleShot(0, [&dialogShown] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* dialog = qobject_cast<frmConnect*>(modal);
      if (!dialog) {
        if (modal) modal->close();
        return;
      }
      dialogShown = true;
      dialog->txtDatabase->setText("Shop");
      dialog->cmdOK->click();
    });
    ConnectingSteps steps;
    const StartupOutcome outcome = Main(steps);
    // Uninstalls the fake connector right after Main, so nothing later in the slot reaches the
    // server through it.
    DatabaseConnector::Install(nullptr);
    QVERIFY(dialogShown);
    QCOMPARE(outcome, StartupOutcome::Running);
    // The first two connects use the same server and credentials, first with the refused database
    // and then with the one typed into the dialog.
    QCOMPARE(server.log.mid(0, 2), (QStringList{"connect srv/sa/pw/Gone", "connect srv/sa/pw/Shop"}));
    QVERIFY(DbConnection);
    QVERIFY(steps.mainShown);
    QCOMPARE(ui_->texts(), QStringList());
    // The database typed in the dialog has been written back to ConfigFile.
    QCOMPARE(GetIniString("System", "DataBaseName", ConfigFile), QString("Shop"));
    DbConnection.reset();  // it talks to this test's server
  }

  void sampleDatabaseAutoLogin() {
    // Uses the sample database: admin with an empty password logs in automatically, so no dialog
    // is shown, the admin flag is set and AppTitle is filled.
    TestProgramFolder folder({{"AutoLogin", "True"}, {"LoginUser", "admin"}, {"LoginPassword", ""}});
    QVERIFY2(folder.Ok(), qPrintable(folder.Error()));
    RecordedSteps steps;
    QCOMPARE(Main(steps), StartupOutcome::Running);
    QVERIFY(!steps.loginShown);
    QCOMPARE(UserInfo->LoginUser, QString("admin"));
    QVERIFY(UserInfo->IsAdmin);
    QVERIFY(!AppTitle.isEmpty());
  }

  // Another user locks the file between the automatic login's check and
  // its read of the user's row: busy once, then the login dialog, never a
  // main window without its user.
  void autoLoginWhoseRowIsUnreadShowsTheLogin() {
    corefixture::Folder folder(
        {{"AutoLogin", "True"}, {"LoginUser", "Carol"}, {"LoginPassword", "Secret"}});
    QVERIFY(folder.Ok());
    // A second connection to the same file, used to take the exclusive lock at the chosen moment.
    std::unique_ptr<Connection> other = Connection::OpenSqlite(folder.Program().DatabasePath());
    QVERIFY(other);
    // Static because the auto-extension entry point below is a captureless lambda turned into a
    // function pointer; it can reach the tracer and the program's handle only through statics.
    static commitat::CommitAtStatement* lockAt = nullptr;
    static sqlite3* program = nullptr;
    // Only selects of a tblUser row by UserName are counted, everything else passes; with 2, the
    // callback is placed at the second counted statement, after the check and before the read.
    commitat::CommitAtStatement at(
        [](const QByteArray& statement) {
          return statement.startsWith("select * from tblUser where UserName=")
                     ? commitat::Place::Count
                     : commitat::Place::Pass;
        },
        2, [&] {
          // Taking the lock through the other connection and removing the program's busy handler
          // makes the program's next read fail as busy at once instead of waiting.
          QVERIFY(other->Execute("BEGIN EXCLUSIVE"));
          // The busy wait gives up at once.
          sqlite3_busy_handler(program, nullptr, nullptr);
        });
    lockAt = &at;
    // Start-up opens its own connection: trace it from its opening.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(
        +[](sqlite3* db, char**, const sqlite3_api_routines*) {
          program = db;
          lockAt->Start(db);
          return SQLITE_OK;
        }));
    RecordedSteps steps;
    const StartupOutcome outcome = Main(steps);
    // Unregisters the extension and stops tracing before the lock is released, so later
    // connections and statements are not traced.
    sqlite3_reset_auto_extension();
    at.Stop();
    QVERIFY(at.Fired());
    QVERIFY(other->Execute("ROLLBACK"));
    // One busy message, then the login dialog; since loginAccepts is false, it is cancelled and no
    // main window appears.
    QCOMPARE(ui_->texts(), QStringList{"#1275"});
    QVERIFY(steps.loginShown);
    QVERIFY(!steps.mainShown);
    QCOMPARE(outcome, StartupOutcome::Cancelled);
  }

  void languageFile_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("id");
    // An empty or non-numeric language setting falls back to this system LCID.
    const QString system = QString::number(SystemDefaultLcid());
    QTest::newRow("present") << "2052" << "2052.ini" << "2052";
    // 1049.ini is absent from the folder, so the choice falls back to 1033.
    QTest::newRow("absent") << "1049" << "1033.ini" << "1033";
    QTest::newRow("empty: system") << "" << system + ".ini" << system;
    QTest::newRow("not a number: system") << "chinese" << system + ".ini" << system;
  }
  void languageFile() {
    QFETCH(QString, setting);
    QFETCH(QString, file);
    QFETCH(QString, id);
    TestProgramFolder folder({}, false);
    // Writes 2052.ini so that the "present" row finds its file in the folder.
    QFile f(folder.File("Language/2052.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Language]\n1000=Zh\n");
    f.close();
    // When the system's own LCID has no file in the folder, the expectation becomes 1033, the same
    // fallback as for an absent file.
    if (!QFile::exists(folder.File("Language/" + file))) file = "1033.ini", id = "1033";
    QCOMPARE(GetLanguageFile(setting), folder.File("Language/" + file));
    // GetLanguageFile also sets the LanguageID global to the ID of the file it chose.
    QCOMPARE(LanguageID, id);
  }

  // A language file that cannot be opened falls back to the English texts
  // built into the program, and start-up says so once.
  void damagedLanguageFile_data() {
    QTest::addColumn<QByteArray>("content");  // "dir" makes a folder of that name
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("a folder") << QByteArray("dir");
  }
  void damagedLanguageFile() {
    QFETCH(QByteArray, content);
    corefixture::Folder folder({{"ServerType", "ACCESS"}, {"DataBaseName", "RecordDesk.db"}});
    const QString path = folder.Program().File("Language/1033.ini");
    // Removing the folder's 1033.ini gives the "missing" row; the "dir" row then puts a folder at
    // that path, which cannot be read as a file.
    QFile::remove(path);
    if (content == "dir") {
      QVERIFY(QDir().mkpath(path));
    } else if (!content.isNull()) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    QString unreadable;
    // An unreadable chosen file yields the resource copy of 1033.ini built into the program, and
    // its own path is reported through the out parameter.
    QCOMPARE(GetLanguageFile("1033", &unreadable), QString(":/shipped/Language/1033.ini"));
    QCOMPARE(unreadable, path);
    QCOMPARE(GetLangString(LangKey::AddButton, ":/shipped/Language/1033.ini"), QString("Add"));

    RecordedSteps steps;
    steps.loginAccepts = true;
    // Start-up still runs; its single box is titled RecordDesk and names the unreadable path.
    QCOMPARE(Main(steps), StartupOutcome::Running);
    QCOMPARE(ui_->boxes.size(), 1);
    QCOMPARE(ui_->boxes[0].title, QString("RecordDesk"));
    QCOMPARE(ui_->boxes[0].text, "The language file " + path +
                                     " cannot be read. The program shows its own English texts.");
  }

  // A chosen file that opens stays the language, whatever it lacks: the
  // program's own messages it lacks read the built-in English and are
  // counted once at start-up; the other keys keep their empty text.
  void languageFileLackingTexts_data() {
    QTest::addColumn<QByteArray>("content");
    QFile shipped(":/shipped/Language/1033.ini");
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray all = shipped.readAll();
    // Every row is read from the built-in English file so that each one lacks some of its keys.
    QTest::newRow("cut in half") << all.left(all.size() / 2);
    QTest::newRow("empty") << QByteArray("");
    // The length is passed explicitly so that the embedded zero bytes stay in the content.
    QTest::newRow("not an INI file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  }
  void languageFileLackingTexts() {
    QFETCH(QByteArray, content);
    corefixture::Folder folder({{"ServerType", "ACCESS"},
                                {"DataBaseName", "RecordDesk.db"},
                                {"Language", "2052"}});
    const QString path = folder.Program().File("Language/2052.ini");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const QString shipped = ":/shipped/Language/1033.ini";
    // MissingMessageKeys lists the program's message keys the file lacks; in every row the list
    // includes 1277.
    const QStringList missing = MissingMessageKeys(path);
    QVERIFY(!missing.isEmpty() && missing.contains("1277"));

    RecordedSteps steps;
    steps.loginAccepts = true;
    QCOMPARE(Main(steps), StartupOutcome::Running);
    // The file that opened stays chosen, with ID 2052, even though it lacks texts.
    QCOMPARE(LanguageFile, path);
    QCOMPARE(LanguageID, QString("2052"));
    QCOMPARE(ui_->boxes.size(), 1);
    // The one box is the built-in "incomplete" text with @1 replaced by the file's path and @2 by
    // the count of missing keys.
    QCOMPARE(ui_->boxes[0].text,
             ReplaceParams(GetLangString(LangKey::LanguageFileIncomplete, shipped),
                           {path, QString::number(missing.size())}));
    // Lacking message keys fall back to the built-in English text, which is not empty.
    QCOMPARE(GetLangString(LangKey::DatabaseDamaged),
             GetLangString(LangKey::DatabaseDamaged, shipped));
    QVERIFY(!GetLangString(LangKey::DatabaseDamaged).isEmpty());
    QCOMPARE(GetLangString(LangKey::FieldRequired), GetLangString(LangKey::FieldRequired, shipped));
    QVERIFY(!GetLangString(LangKey::FieldRequired).isEmpty());
  }

  // A database that lacks what start-up reads is named, once, and nobody
  // logs in; without a password column not even with an empty password.
  void damagedDatabase_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    // A dropped table is reported as #1273, a dropped column as #1274.
    QTest::newRow("no users") << "drop table tblUser" << "#1273";
    QTest::newRow("no password column") << "alter table tblUser drop column [Password]" << "#1274";
    QTest::newRow("no menu parent") << "alter table tblMenu drop column Parent" << "#1274";
    QTest::newRow("no privileges") << "drop table tblPrivilege" << "#1273";
  }
  void damagedDatabase() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    corefixture::Folder folder({{"ServerType", "ACCESS"},
                                {"DataBaseName", "RecordDesk.db"},
                                {"AutoLogin", "True"},
                                {"LoginUser", "erin"},
                                {"LoginPassword", ""}});
    {
      // The damage is made through a separate connection that closes at the end of the block,
      // before Main opens its own.
      auto db = Connection::OpenSqlite(folder.Program().DatabasePath());
      QVERIFY(db && db->Execute(damage));
    }
    RecordedSteps steps;
    steps.loginAccepts = true;
    // Even with automatic login for erin and an empty password, start-up fails with one message
    // titled App, shows no login and sets no user.
    QCOMPARE(Main(steps), StartupOutcome::Failed);
    QCOMPARE(ui_->texts(), QStringList{message});
    QCOMPARE(ui_->boxes[0].title, QString("App"));
    QVERIFY(!steps.loginShown && !steps.mainShown);
    QVERIFY(!UserInfo);
  }

  void noPasswordColumnLetsNobodyIn() {
    corefixture::Folder folder;
    // Open gives the test DbConnection on the folder's database, which CheckUser then reads.
    folder.Open();
    QVERIFY(DbConnection->Execute("alter table tblUser drop column [Password]"));
    // Without a password column, CheckUser refuses every user, even with an empty password.
    QCOMPARE(CheckUser("erin", ""), UserCheck::Refused);
    QCOMPARE(CheckUser("dave", ""), UserCheck::Refused);
  }

  void iniValues_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");
    // The explicit length keeps the two zero bytes and the CR; they are trimmed with the outer
    // blanks, while the inner blank stays.
    QTest::newRow("NUL, CR and blanks trimmed") << QByteArray("K=  v a \0\0\r", 12) << "v a";
    QTest::newRow("key case ignored") << QByteArray("k=x") << "x";
    // A value of 300 characters comes back cut to 254.
    QTest::newRow("long value cut") << QByteArray("K=") + QByteArray(300, 'z')
                                    << QString(254, 'z');
  }
  void iniValues() {
    QFETCH(QByteArray, line);
    QFETCH(QString, value);
    QTemporaryDir dir;
    QFile f(dir.filePath("a.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The section is written as [Sec] with CRLF line ends; looking it up as "sec" shows that
    // section names ignore case as well.
    f.write("[Sec]\r\n" + line + "\r\n");
    f.close();
    QCOMPARE(GetIniString("sec", "K", f.fileName()), value);
    // An absent key and an absent file both give an empty string rather than an error.
    QCOMPARE(GetIniString("Sec", "Absent", f.fileName()), QString(""));
    QCOMPARE(GetIniString("Sec", "K", dir.filePath("absent.ini")), QString(""));
  }

  void trimming() {
    // Leading space, CR and LF and trailing NUL and space are trimmed, but tabs are kept: the
    // result is "\ta\t".
    QString s = QString(" \r\n\ta\t") + QChar(0) + " ";
    QCOMPARE(TrimAll(s), QString("\ta\t"));
    // TrimAll also changes the string passed to it.
    QCOMPARE(s, QString("\ta\t"));
    QCOMPARE(TrimLeft(QString("  x  ")), QString("x  "));
    QCOMPARE(TrimRight(QString("  x  ")), QString("  x"));
    // A null string goes through unchanged.
    QCOMPARE(TrimAll(QString()), QString());
  }

  void replaceParams_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    // Each @n is replaced by the n-th value at every place it occurs, whatever the order in the
    // text.
    QTest::newRow("two") << "@2 after @1, @1" << QStringList{"3", "7"} << "7 after 3, 3";
    // @1 becomes "a@2" first, and @2 is then replaced in that inserted text, giving "ab".
    QTest::newRow("cascade") << "@1" << QStringList{"a@2", "b"} << "ab";
    // Text without any marker comes back unchanged, and unused values are ignored.
    QTest::newRow("none") << "no place" << QStringList{"x"} << "no place";
  }
  void replaceParams() {
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceParams(text, values), expected);
  }
};

QTEST_MAIN(TestCoreStartup)
#include "tst_startup.moc"
