/*
 * Checks that each kind of damage to the sample database is reported in exactly one message in the
 * program's words and leaves the file's bytes unchanged. The kinds covered are overwritten or
 * truncated pages, dropped system tables or columns, unreadable record-source SQL, and a lock held
 * by another connection. Each case makes a program folder that logs in automatically and damages
 * its database directly on the file or through a separate connection. It then runs start-up with
 * steps that open no windows and does one action: opening Customers, taking a bill number, or
 * checking the designer or privilege tables. A second test damages the menu table and checks that
 * the main window offers a restore from a backup, which brings the menus back.
 */
#include <QCryptographicHash>
#include <QtTest>

#include "browse/frmSingleTable.h"
#include "core/Globals.h"
#include "core/StartupSteps.h"
#include "core/SystemTables.h"
#include "core/frmMain.h"
#include "core/modBackup.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "core/modMain.h"
#include "expressions/modExpressions.h"
#include "platform/db/Connection.h"
#include "support/LangKeyData.h"
#include "support/ScriptedUi.h"
#include "support/TestProgramFolder.h"
#include "toolkit/cMenus.h"

using namespace rd;

namespace {

// Page n is taken to start at byte (n - 1) * 4096; for example, root page 5 starts at 16384.
constexpr int kPageSize = 4096;

// Start-up logs the administrator in on the sample database.
const QMap<QString, QString> kAutoLogin = {{"ServerType", "ACCESS"},
                                           {"DataBaseName", "RecordDesk.db"},
                                           {"AutoLogin", "True"},
                                           {"LoginUser", "admin"},
                                           {"LoginPassword", ""}};

// Start-up's interactive steps answered without a window: connect and login return false, and the
// main window is never shown.
class AutoSteps : public StartupSteps {
 public:
  bool ShowConnect() override { return false; }
  bool ShowLogin(const QString&, const QString&) override { return false; }
  void ShowMain() override {}
};

// An unreadable file hashes to an empty array, so comparing hashes before and after catches any
// change to the bytes.
QByteArray Hash(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The first page of the table, counted from 1 as SQLite counts.
int RootPage(const QString& db, const QString& table) {
  // Gives -1 when the connection fails, the query fails, or the name does not match exactly one
  // row.
  auto c = Connection::OpenSqlite(db);
  QueryResult r;
  if (!c || !c->Query("select rootpage from sqlite_master where name='" + table + "'", &r) ||
      r.rowCount() != 1)
    return -1;
  return r.Cell(0, 0).toInt();
}

bool OverwritePages(const QString& db, int first, int count) {
  QFile f(db);
  // A first page below 2 is refused, so the file header on page 1 is never written over and a -1
  // from RootPage makes the check fail.
  if (first < 2 || !f.open(QIODevice::ReadWrite) || !f.seek(qint64(first - 1) * kPageSize))
    return false;
  // The pages are filled with one repeated filler byte; the call succeeds only when every byte is
  // written.
  return f.write(QByteArray(count * kPageSize, '\xA5')) == count * kPageSize;
}

// The module as the main window opens it; false when it does not open.
bool OpenCustomers() {
  frmSingleTable w;
  // The window lives on the stack, so it must not delete itself when closed.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.SetModuleName("Customers");
  w.SetRsName("Customer");
  w.setWindowTitle("Customers");
  // RefreshData runs only when InitControl succeeded.
  return w.InitControl() && w.RefreshData();
}

// Keeps the first `pages` pages; with root page 5 the file becomes 20480 bytes and everything
// after that page is cut off.
bool Truncate(const QString& db, int pages) { return QFile::resize(db, qint64(pages) * kPageSize); }

bool Run(const QString& db, const QString& sql) {
  // The connection is closed when the function returns, before start-up opens the file.
  auto c = Connection::OpenSqlite(db);
  return c && c->Execute(sql);
}

}  // namespace

class TestDamaged : public QObject {
  Q_OBJECT

 private slots:
  void init() { ui_ = ScriptedUi::Install(); }
  void cleanup() {
    // The locking connection is dropped before the globals are released, so a case that stopped
    // early leaves no lock behind.
    other_.reset();
    ReleaseGlobals();
    ScriptedUi::Uninstall();
    // Restores the wait that the lock case shortened to 50.
    Connection::SetBusyWait(5000);
  }

  // Each damage is named in one message in the program's words, by the
  // step that meets it, and the file stays as it was.
  void oneMessage_data() {
    QTest::addColumn<QString>("damage");  // "pages", "truncate", "lock" or SQL
    QTest::addColumn<QString>("action");  // what is opened after start-up
    QTest::addColumn<LangKey>("key");
    QTest::addColumn<QStringList>("params");  // "@db" is the database file
    // Together with `customer`, this builds an update of the SQL that the Customer record set
    // reads from.
    const QString rs = "update tblRecordset set SelectSQL=";
    const QString customer = " where RsName='Customer'";
    QTest::newRow("pages overwritten") << "pages" << "module" << LangKey::DatabaseDamaged
        << QStringList{"@db"};
    // Found as the database opens: start-up ends.
    QTest::newRow("truncated") << "truncate" << "" << LangKey::DatabaseDamaged
        << QStringList{"@db"};
    // The parameters name the missing table, or the table and then the column.
    QTest::newRow("no tblRecordset") << "drop table tblRecordset" << "module"
        << LangKey::SystemTableMissing
                                     << QStringList{"tblRecordset"};
    QTest::newRow("no tblToolbar") << "drop table tblToolbar" << "module"
        << LangKey::SystemTableMissing
                                   << QStringList{"tblToolbar"};
    QTest::newRow("no toolbar tooltip") << "alter table tblToolbar drop column ToolTipText" << "module"
                                     << LangKey::SystemColumnMissing
                                     << QStringList{"tblToolbar", "ToolTipText"};
    QTest::newRow("no tblBillID") << "drop table tblBillID" << "bill" << LangKey::SystemTableMissing
                                  << QStringList{"tblBillID"};
    QTest::newRow("no tblClass") << "drop table tblClass" << "designer"
        << LangKey::SystemTableMissing
                                 << QStringList{"tblClass"};
    QTest::newRow("no tblSpecField") << "drop table tblSpecField" << "designer"
        << LangKey::SystemTableMissing
                                     << QStringList{"tblSpecField"};
    QTest::newRow("no tblTable column") << "alter table tblTable drop column AllowEmpty"
                                        << "designer" << LangKey::SystemColumnMissing
                                        << QStringList{"tblTable", "AllowEmpty"};
    QTest::newRow("no tblPrivilegeID") << "drop table tblPrivilegeID" << "privileges"
        << LangKey::SystemTableMissing
                                       << QStringList{"tblPrivilegeID"};
    // The parameters are the module, the record set and SQLite's own error text.
    QTest::newRow("invalid SQL") << rs + "'selec * from Customer'" + customer << "module"
        << LangKey::RecordSourceUnreadable
                                 << QStringList{"Customers", "Customer",
                                                "near \"selec\": syntax error"};
    QTest::newRow("missing column") << rs + "'select ID, Nope from Customer'" + customer
                                    << "module" << LangKey::RecordSourceUnreadable
                                    << QStringList{"Customers", "Customer", "no such column: Nope"};
    // Another connection holds the file locked as start-up opens it.
    QTest::newRow("locked") << "lock" << "" << LangKey::DatabaseNotOpened << QStringList{};
  }
  void oneMessage() {
    QFETCH(QString, damage);
    QFETCH(QString, action);
    QFETCH(LangKey, key);
    QFETCH(QStringList, params);
    TestProgramFolder folder(kAutoLogin);
    const QString db = folder.DatabasePath();
    // The damage is done by the test's own connection or by file writes, before start-up runs.
    if (damage == "pages") {
      QVERIFY(OverwritePages(db, RootPage(db, "Customer"), 1));
    } else if (damage == "truncate") {
      QVERIFY(Truncate(db, RootPage(db, "Customer")));
    } else if (damage == "lock") {
      // A short busy wait makes start-up give up on the lock quickly; the exclusive transaction
      // with a write keeps the file locked until other_ is reset.
      Connection::SetBusyWait(50);
      other_ = Connection::OpenSqlite(db);
      QVERIFY(other_ && other_->Execute("BEGIN EXCLUSIVE") &&
              other_->Execute("update Customer set Name=Name"));
    } else {
      QVERIFY(Run(db, damage));
    }
    // Hashed after the damage, so any later difference can only come from the program.
    const QByteArray before = Hash(db);

    AutoSteps steps;
    const StartupOutcome started = Main(steps);
    // Only the lock and the truncation stop start-up; every other damage is met later by the
    // action.
    const bool opened = damage != "lock" && damage != "truncate";
    QCOMPARE(started, opened ? StartupOutcome::Running : StartupOutcome::Failed);
    if (action == "module") {
      QVERIFY(!OpenCustomers());
    } else if (action == "bill") {
      // Without tblBillID, no bill number is made and the result is an empty string.
      QCOMPARE(GetBillID("<GetAutoValue:0000>", "SalesBill", "BillNo", true), QString());
    } else if (action == "designer") {
      QVERIFY(!CheckSystemTables(DesignerTables()));
    } else if (action == "privileges") {
      QVERIFY(!CheckSystemTables(PrivilegeTables()));
    }

    // The expected text shows the database path with the platform's separators.
    params.replaceInStrings("@db", QDir::toNativeSeparators(db));
    QString expected = ReplaceParams(GetLangString(key), params);
    // The lock's message is followed on its own line by the busy text.
    if (damage == "lock") expected += "\n" + GetLangString(LangKey::DatabaseBusy);
    QCOMPARE(ui_->texts(), QStringList{expected});

    // Only the overwritten pages are found while the program is running.
    if (key == LangKey::DatabaseDamaged && opened) {
      // Told once: reading again says nothing more. Writes, transactions
      // and back up are refused, each once, in the same words.
      QVERIFY(!OpenCustomers());
      // The second open adds no message.
      QCOMPARE(ui_->texts().size(), 1);
      QString error;
      // The insert and the transaction return the message as their error without showing it; only
      // the refused back up shows it a second time.
      QVERIFY(!ExecuteSQL("insert into Unit(Name) values('new')", &error));
      QCOMPARE(error, expected);
      QVERIFY(!DbConnection->BeginTrans());
      QCOMPARE(DbConnection->LastError(), expected);
      QVERIFY(!BackupDatabase(nullptr));
      QCOMPARE(ui_->texts(), (QStringList{expected, expected}));
    }
    // Every connection is closed before the file is hashed again.
    ReleaseGlobals();
    other_.reset();
    QCOMPARE(Hash(db), before);
  }

  // Where the menus themselves are damaged, the main window offers the
  // restore at once; the restored database clears the mark and gives the
  // menus back.
  void damagedMenusOfferTheRestore() {
    TestProgramFolder folder(kAutoLogin);
    const QString db = folder.DatabasePath();
    const QString backup = folder.File("Backup/Good.bak");
    // The copy is made before the damage, so the backup is sound.
    QVERIFY(QFile::copy(db, backup));
    QVERIFY(OverwritePages(db, RootPage(db, "tblMenu"), 1));
    AutoSteps steps;
    QCOMPARE(Main(steps), StartupOutcome::Running);
    // The backup is placed in ui_->files before the main window is made, because the restore is
    // offered as the window opens.
    ui_->files << backup;
    auto* w = new frmMain;
    QCOMPARE(ui_->texts(), QStringList{DamagedDatabaseText(db)});
    // The menu count while the database is damaged, compared again after the restore.
    const int helpOnly = w->Menus()->ItemCount();
    // Waits for the damage notice, the confirmation and the report that the restore is done.
    QTRY_COMPARE(ui_->boxes.size(), 3);
    QCOMPARE(ui_->boxes[1].text, GetLangString(LangKey::ConfirmRestore));
    QCOMPARE(ui_->boxes[2].text, GetLangString(LangKey::RestoreDone));
    // The restore clears the damaged mark, so writes succeed again below.
    QVERIFY(!DbConnection->Damaged());
    QVERIFY(w->Menus()->IndexForKey("mnuToolsRestore") > 0);
    QVERIFY(w->Menus()->ItemCount() > helpOnly);
    QVERIFY(ExecuteSQL("insert into Unit(Name) values('new')"));
    delete w;
  }

 private:
  ScriptedUi* ui_ = nullptr;
  // Holds the locking connection for the lock case; cleanup resets it as well, in case a check
  // returns early.
  std::unique_ptr<Connection> other_;
};

QTEST_MAIN(TestDamaged)
#include "tst_damaged.moc"
