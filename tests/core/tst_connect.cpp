/*
 * Tests the connection dialog against a fake database server, a scripted message-box UI and a
 * temporary folder whose settings file holds the server settings. Each test calls Start to build
 * the folder, clear the global connection and install fresh fakes, and cleanup undoes this after
 * every test. Tests fill the four text boxes with Type and click buttons. They then check the
 * server's statement log, the settings read back from the System section of ConfigFile, the global
 * DbConnection and the messages shown.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "CoreFixture.h"
#include "FakeServer.h"
#include "core/CoreWindows.h"
#include "core/DatabaseConnector.h"
#include "core/WindowRegistry.h"
#include "core/frmConnect.h"
#include "core/modBackup.h"
#include "platform/ini/Ini.h"
#include "platform/ui/Twips.h"
#include "support/TabRing.h"

using namespace rd;

class tst_connect : public QObject {
  Q_OBJECT

  std::unique_ptr<corefixture::Folder> folder_;
  ScriptedUi* ui_ = nullptr;
  fakeserver::Server server_;

  // serverType goes only into the settings file; the global ServerType is set to SQLSERVER
  // whatever is passed.
  void Start(const QString& serverType = "SQLSERVER") {
    folder_ =
        std::make_unique<corefixture::Folder>(QMap<QString, QString>{{"ServerType", serverType},
                                                                     {"ServerName", "srv"},
                                                                     {"UserID", "sa"},
                                                                     {"Password", "pw"},
                                                                     {"DataBaseName", "Shop"}});
    QVERIFY(folder_->Ok());
    folder_->Open();
    // Clears any connection left by an earlier test, so checks on DbConnection see only what this
    // test made.
    DbConnection.reset();
    ServerType = "SQLSERVER";
    LanguageID = "2052";
    ui_ = ScriptedUi::Install();
    // A fresh Server drops the refused lists, canned answers and log before it is installed.
    server_ = fakeserver::Server();
    server_.Install();
  }
  QString Setting(const QString& key) { return Ini::Read(ConfigFile, "System", key); }
  QStringList Settings() {
    return {Setting("ServerName"), Setting("UserID"), Setting("Password"), Setting("DataBaseName")};
  }
  // texts needs at least four entries, in the order server, user, password, database.
  static void Type(frmConnect& d, const QStringList& texts) {
    d.txtServerName->setText(texts[0]);
    d.txtUserID->setText(texts[1]);
    d.txtPassword->setText(texts[2]);
    d.txtDatabase->setText(texts[3]);
  }

 private slots:
  // Qt Test runs this after every test function, so each test's Start begins without the previous
  // test's connector, globals, UI or folder.
  void cleanup() {
    DatabaseConnector::Install(nullptr);
    ReleaseGlobals();
    ScriptedUi::Uninstall();
    folder_.reset();
  }

  // Checks the captions, that the boxes show the values Start wrote, the password masking, the
  // twip-based layout and the tab order.
  void loads() {
    Start();
    frmConnect d;
    QCOMPARE(d.windowTitle(), QString("#1064"));
    QCOMPARE(QStringList({d.lblServerName->text(), d.lblUserID->text(), d.lblPassword->text(),
                          d.lblDatabase->text(), d.cmdOK->text(), d.cmdCancel->text(),
                          d.cmdCreateDB->text()}),
             QStringList({"#1065", "#1066", "#1067", "#1068", "#1038", "#1039", "#1114"}));
    QCOMPARE(QStringList({d.txtServerName->text(), d.txtUserID->text(), d.txtPassword->text(),
                          d.txtDatabase->text()}),
             QStringList({"srv", "sa", "pw", "Shop"}));
    QCOMPARE(d.txtPassword->echoMode(), QLineEdit::Password);
    d.ensurePolished();
    QCOMPARE(d.txtPassword->displayText(), QString("**"));  // as the other dialogs show it
    QVERIFY(d.cmdOK->isDefault());
    QVERIFY(d.lblServerName->font().bold());
    QCOMPARE(d.txtDatabase->geometry(), Twips::ToPx(1440, 2040, 3015, 375));
    QCOMPARE(d.size(), QSize(Twips::ToPx(5280), Twips::ToPx(3195)));
    // Follows the focus chain from the server box and keeps only widgets that take Tab focus,
    // until seven are collected.
    QList<QWidget*> order{d.txtServerName};
    for (QWidget* w = d.txtServerName->nextInFocusChain(); order.size() < 7;
         w = w->nextInFocusChain())
      if (w->focusPolicy() & Qt::TabFocus) order << w;
    QCOMPARE(order, QList<QWidget*>({d.txtServerName, d.txtUserID, d.txtPassword, d.txtDatabase,
                                     d.cmdOK, d.cmdCancel, d.cmdCreateDB}));
  }

  void ok_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("connected");
    QTest::addColumn<QStringList>("saved");
    // Spaces are trimmed before connecting and saving, and an all-space password becomes empty,
    // giving "srv2/sa//Shop" in the log.
    QTest::newRow("trimmed, blank password empty")
        << QStringList{" srv2 ", " sa ", "   ", " Shop "} << false << "connect srv2/sa//Shop"
        << QStringList{"srv2", "sa", "", "Shop"};
    // When the connect fails, the settings keep the values Start wrote and the dialog stays open
    // with message #1031.
    QTest::newRow("refused: nothing saved")
        << QStringList{"bad", "sa", "x", "Shop"} << true << "connect bad/sa/x/Shop"
        << QStringList{"srv", "sa", "pw", "Shop"};
  }
  void ok() {
    QFETCH(QStringList, typed);
    QFETCH(bool, refused);
    QFETCH(QString, connected);
    QFETCH(QStringList, saved);
    Start();
    // Refusing database "Shop" makes the connect attempt fail.
    if (refused) server_.refusedDatabases << "Shop";
    frmConnect d;
    d.show();
    Type(d, typed);
    d.cmdOK->click();
    QCOMPARE(server_.log, QStringList{connected});
    QCOMPARE(Settings(), saved);
    QCOMPARE(bool(DbConnection), !refused);
    QCOMPARE(d.result(), refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(d.isVisible(), refused);
    QCOMPARE(ui_->texts(), refused ? QStringList{"#1031"} : QStringList());
    if (refused) QCOMPARE(ui_->boxes[0].icon, MsgIcon::Exclamation);
  }

  // Tab goes through the four boxes, OK, Cancel and the create button, and
  // round again; also after refused settings.
  void tabRing_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("opened") << false;
    QTest::newRow("after refused settings") << true;
  }
  void tabRing() {
    QFETCH(bool, refused);
    Start();
    // Added in both rows, but only the refused row clicks OK, so in "opened" the refusal is never
    // reached.
    server_.refusedDatabases << "Shop";
    frmConnect d;
    d.show();
    if (refused) {
      d.cmdOK->click();
      QCOMPARE(ui_->texts(), QStringList{"#1031"});
    }
    const QList<QWidget*> order = {d.txtServerName, d.txtUserID, d.txtPassword, d.txtDatabase,
                                   d.cmdOK,         d.cmdCancel, d.cmdCreateDB};
    TABRING_WALK(ring, order.first());
    QCOMPARE(ring, order);
  }

  // Leaving without a successful OK never leaves a connection behind, even
  // one a creation left on "master".
  void leavingDropsConnection_data() {
    QTest::addColumn<bool>("viaCloseBox");
    QTest::newRow("cancel") << false;
    QTest::newRow("close box") << true;
  }
  void leavingDropsConnection() {
    QFETCH(bool, viaCloseBox);
    Start();
    frmConnect d;
    d.show();
    // With the settings from Start, creating the database leaves a connection on master.
    d.cmdCreateDB->click();
    QVERIFY2(DbConnection, "the creation left a connection on master");
    if (viaCloseBox)
      d.close();
    else
      d.cmdCancel->click();
    QVERIFY(!DbConnection);
    QVERIFY(!d.isVisible());
    // Settings stay as Start wrote them because OK never succeeded.
    QCOMPARE(Settings(), QStringList({"srv", "sa", "pw", "Shop"}));
  }

  void createDatabase_data() {
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<int>("confirm");
    QTest::addColumn<QString>("refused");  // a database or statement the server refuses
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("statements");  // how much of the sequence ran
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("result");
    const int ok = int(MsgResult::Ok);
    // statements is passed to mid on the six-entry sequence, so 7 yields all six statements,
    // meaning the whole sequence ran.
    QTest::newRow("created") << "SQLSERVER" << ok << "" << false << 7
                             << QStringList{"#1109", "#1111"} << true;
    QTest::newRow("not confirmed") << "SQLSERVER" << int(MsgResult::Cancel) << "" << false << 0
                                   << QStringList{"#1109"} << false;
    // Under ACCESS the confirmed creation sends nothing to the server yet returns true.
    QTest::newRow("database file type")
        << "ACCESS" << ok << "" << false << 0 << QStringList{"#1109"} << true;
    // Refusing "master" fails the first connect, so only that one statement is logged before
    // #1031.
    QTest::newRow("no master") << "SQLSERVER" << ok << "master" << false << 1
                               << QStringList{"#1109", "#1031"} << false;
    // The existence query returns a row, so the run stops after two statements with #1110, shown
    // with a critical icon.
    QTest::newRow("exists already")
        << "SQLSERVER" << ok << "" << true << 2 << QStringList{"#1109", "#1110"} << false;
    // The restore statement is refused after all six ran, and the message begins with the server's
    // refusal text.
    QTest::newRow("restore refused") << "SQLSERVER" << ok << "restore  database" << false << 7
                                     << QStringList{"#1109", "refused: restore  database"} << false;
  }
  void createDatabase() {
    QFETCH(QString, serverType);
    QFETCH(int, confirm);
    QFETCH(QString, refused);
    QFETCH(bool, exists);
    QFETCH(int, statements);
    QFETCH(QStringList, messages);
    QFETCH(bool, result);
    Start(serverType);
    // One value goes into both lists, so a row can name either a database or a statement to
    // refuse.
    if (!refused.isEmpty()) {
      server_.refusedDatabases << refused;
      server_.refusedStatements << refused;
    }
    if (exists) server_.Answer("select 1 from sysdatabases", {"x"}, {{1}});
    // The master file path gives the folder, C:\Data, where the new .mdf and .ldf files are
    // placed.
    server_.Answer("select filename from sysfiles", {"filename"}, {{"C:\\Data\\master.mdf"}});
    // The two logical names are the ones the restore moves to the new file names.
    server_.Answer("restore filelistonly", {"LogicalName", "PhysicalName"},
                   {{"Tmpl_Data", "T.mdf"}, {"Tmpl_Log", "T.ldf"}});
    frmConnect d;
    // The name is trimmed to New'Shop; inside quoted SQL strings the quote is doubled, but inside
    // brackets it is kept as is.
    Type(d, {" srv ", "sa", " pw ", " New'Shop "});
    // The scripted answer to the confirmation box #1109; Cancel stops before any statement.
    ui_->answers << MsgResult(confirm);

    QCOMPARE(CreateDatabase(d), result);

    // Path of the template backup under the fixture's program folder, which the restore reads.
    const QString tmpl = folder_->Program().File("Database/SQLSERVER/1033.bak");
    const QStringList sequence{
        "connect srv/sa/pw/master",
        "select 1 from sysdatabases  where name='New''Shop'",
        "select filename from sysfiles",
        "select spid from  sysprocesses where  dbid=db_id('New''Shop')",
        "restore filelistonly from disk='" + tmpl + "'",
        "restore  database [New'Shop] from   disk='" + tmpl +
            "' with REPLACE ,move 'Tmpl_Data' to 'C:\\Data\\New''Shop.mdf',move 'Tmpl_Log' to "
            "'C:\\Data\\New''Shop.ldf'"};
    QCOMPARE(server_.log, sequence.mid(0, statements));
    QCOMPARE(ui_->texts().size(), messages.size());
    // Prefix match, because the actual texts may carry more after the expected start, as with the
    // refusal message.
    for (int i = 0; i < messages.size(); ++i)
      QVERIFY2(ui_->texts()[i].startsWith(messages[i]), qPrintable(ui_->texts()[i]));
    for (const auto& box : ui_->boxes) QCOMPARE(box.title, AppTitle);
    if (exists) QCOMPARE(ui_->boxes.last().icon, MsgIcon::Critical);
    // The wait cursor must be gone after every row, including the failing ones.
    QVERIFY(d.cursor().shape() != Qt::WaitCursor);
  }

  // After RegisterCoreWindows, the name "frmConnect" must create this dialog type.
  void registeredForStartup() {
    Start();
    RegisterCoreWindows();
    std::unique_ptr<QWidget> w(WindowRegistry::Create("frmConnect"));
    QVERIFY(qobject_cast<frmConnect*>(w.get()));
  }
};

QTEST_MAIN(tst_connect)
#include "tst_connect.moc"
