#include <QHeaderView>
#include <QtTest>
#include <memory>

#include "BrowseFixture.h"
#include "browse/frmMultiTable.h"
#include "browse/frmSingleTable.h"
#include "core/modCommon.h"
#include "edit/EditWindows.h"
#include "masterdetail/MasterDetailWindows.h"
#include "platform/db/Connection.h"
#include "support/ProgramTrace.h"

using browsefixture::Click;
using browsefixture::Database;
using browsefixture::Panels;

namespace {

// Another user holding the file with an exclusive lock, which stops reads too.
std::unique_ptr<rd::Connection> ExclusiveLock(const Database& db) {
  std::unique_ptr<rd::Connection> other = rd::Connection::OpenSqlite(db.Folder().DatabasePath());
  if (!other || !other->Execute("BEGIN EXCLUSIVE")) return nullptr;
  return other;
}

bool Opens(rd::BrowseWindow& w) { return w.InitControl() && w.RefreshData(); }

QString Busy() { return rd::GetLangString(rd::LangKey::DatabaseBusy); }

}  // namespace

class TestReadFailures : public QObject {
  Q_OBJECT

 private slots:
  // Opening a module while another user holds the file: one wait, then the
  // busy message; never a missing table.
  void openingDuringALockSaysBusyOnce_data() {
    QTest::addColumn<bool>("master");
    QTest::newRow("Customers") << false;
    QTest::newRow("Sales Bills") << true;
  }
  void openingDuringALockSaysBusyOnce() {
    QFETCH(bool, master);
    Database db;
    std::unique_ptr<rd::BrowseWindow> w = browsefixture::ModuleWindow(master);
    LockWaits waits;
    std::unique_ptr<rd::Connection> other = ExclusiveLock(db);
    QVERIFY(other);
    QVERIFY(!Opens(*w));
    QCOMPARE(db.Ui().texts(), QStringList{Busy()});
    QCOMPARE(waits.Count(), 1);
    // Once the lock is gone the module opens.
    QVERIFY(other->Execute("ROLLBACK"));
    QVERIFY(Opens(*w));
    QCOMPARE(db.Ui().texts().size(), 1);
  }

  // Each read of an open window that meets the lock waits once and says so
  // in the program's words, in the box that read shows its failures in.
  void readsDuringALockSayBusyOnce_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("texts");
    const QString busy = Busy();
    QTest::newRow("refresh") << "refresh" << QStringList{busy};
    QTest::newRow("caption sort") << "sort" << QStringList{busy};
    QTest::newRow("print") << "print" << QStringList{busy};
    // The rows in view, then the total: two reads.
    QTest::newRow("first paint")
        << "paint"
        << QStringList{busy, rd::ReplaceParams(rd::GetLangString(rd::LangKey::ValueUnreadable),
                                               {"Total credit limit",
                                                "select sum(CreditLimit) from Customer", busy})};
  }
  void readsDuringALockSayBusyOnce() {
    QFETCH(QString, action);
    QFETCH(QStringList, texts);
    Database db;
    std::unique_ptr<rd::BrowseWindow> w = browsefixture::ModuleWindow(false);
    QVERIFY(w->InitControl() && w->RefreshData());
    // Painted, and so its totals read, before the lock.
    if (action != "paint") QCOMPARE(Panels(*w).size(), 2);
    LockWaits waits;
    std::unique_ptr<rd::Connection> other = ExclusiveLock(db);
    QVERIFY(other);
    if (action == "refresh") {
      QVERIFY(!w->RefreshData());
    } else if (action == "sort") {
      w->vsData()->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder);
    } else if (action == "print") {
      Click(*w, "Print");
    } else {
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      w->vsData()->viewport()->repaint();
    }
    QCoreApplication::processEvents();
    QCOMPARE(db.Ui().texts(), texts);
    QCOMPARE(waits.Count(), texts.size());
  }

  // Add under another user's lock: the editor's first read waits once and
  // says busy, and the editor reads no further and does not open.
  void addEditorUnderALockSaysBusyOnce_data() {
    QTest::addColumn<bool>("master");
    QTest::newRow("Customers") << false;
    QTest::newRow("Sales Bills") << true;
  }
  void addEditorUnderALockSaysBusyOnce() {
    QFETCH(bool, master);
    Database db;
    rd::RegisterEditWindows();
    rd::RegisterMasterDetailWindows();
    std::unique_ptr<rd::BrowseWindow> w = browsefixture::ModuleWindow(master);
    QVERIFY(Opens(*w));
    LockWaits waits;
    std::unique_ptr<rd::Connection> other = ExclusiveLock(db);
    QVERIFY(other);
    Click(*w, "Add");
    QCOMPARE(db.Ui().texts(), QStringList{Busy()});
    QCOMPARE(waits.Count(), 1);
  }

  // A database without the program's tables says so before a record
  // source or a relation is read, whatever the module.
  void missingSystemTableIsSaidFirst_data() {
    QTest::addColumn<bool>("master");
    QTest::newRow("Customers") << false;
    QTest::newRow("Sales Bills") << true;
  }
  void missingSystemTableIsSaidFirst() {
    QFETCH(bool, master);
    Database db;
    Database::Exec("drop table tblRecordset");
    std::unique_ptr<rd::BrowseWindow> w = browsefixture::ModuleWindow(master);
    QVERIFY(!Opens(*w));
    QCOMPARE(db.Ui().texts(),
             QStringList{rd::ReplaceParams(rd::GetLangString(rd::LangKey::SystemTableMissing),
                                           {"tblRecordset"})});
  }

  // A read whose end the database refuses is let go of all the same: the
  // user is told, the connection is back in autocommit and a save after it
  // reaches the file.
  void readWhoseEndFailsIsToldAndLetGo_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("rows read as the view moves") << "end";
  }
  void readWhoseEndFailsIsToldAndLetGo() {
    QFETCH(QString, action);
    Database db;
    Database::Exec("insert into Customer (Code, Name) select printf('R%04d', x), 'Row ' || x "
                   "from (with recursive c(x) as (select 1 union all select x + 1 from c "
                   "where x < 500) select x from c)");
    std::unique_ptr<rd::BrowseWindow> w = browsefixture::ModuleWindow(false);
    QVERIFY(Opens(*w));
    QCOMPARE(Panels(*w).size(), 2);
    rd::DbConnection->RefuseNextCommit();
    if (action == "refresh") {
      QVERIFY(w->RefreshData());
    } else {
      QTest::keyClick(w->vsData(), Qt::Key_End, Qt::ControlModifier);
    }
    QCoreApplication::processEvents();
    const QStringList texts = db.Ui().texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].startsWith(
                 rd::ReplaceParams(rd::GetLangString(rd::LangKey::RecordSourceUnreadable),
                                   {"Customers", "Customer", QString()})),
             qPrintable(texts[0]));
    QVERIFY(sqlite3_get_autocommit(ProgramHandle()));
    Database::Exec("update Customer set Name='Saved after' where Code='R0001'");
    std::unique_ptr<rd::Connection> other = rd::Connection::OpenSqlite(db.Folder().DatabasePath());
    rd::QueryResult r;
    QVERIFY(other && other->Query("select Name from Customer where Code='R0001'", &r));
    QCOMPARE(r.Text(0, 0), QString("Saved after"));
  }
};

QTEST_MAIN(TestReadFailures)
#include "tst_readfailures.moc"
