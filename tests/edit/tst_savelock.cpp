// The record editor's save beside another program on the same file: a
// failed save lets go of the database before its message is shown, and
// another program's write lock is met once and told in the program's words.
#include <QtTest>

#include "support/LangKeyData.h"
#include "support/SaveLocks.h"
#include "core/DatabaseConnector.h"
#include "core/Globals.h"
#include "core/modCommon.h"
#include "tst_editor_support.h"

using namespace rd;
using savelocks::OtherProgram;

namespace {

// The editor of a new customer, or of the first one, or of a new sales
// bill, on a connection that speaks the program's words.
frmEdit& OpenEditor(editorsupport::Bench& bench, const QString& record) {
  DbConnection = DatabaseConnector::Connect("ACCESS", "RecordDesk.db", "", "", "");
  if (!DbConnection) qFatal("no database");
  const bool bill = record == "new bill";
  bench.Browse(bill ? "SalesBills" : "Customers", bill ? "SalesBill" : "Customer");
  const int mode = record == "first customer" ? 1 : 0;
  frmEdit& editor = bench.Open(mode, mode);
  if (bill) {
    bench.Set("CustCode", "C001");
    bench.Set("Remark", "typed");
  } else if (mode == 0) {
    bench.Set("Code", "N01");
    bench.Set("Name", "New Customer");
  } else {
    bench.Set("City", "Changed");
  }
  return editor;
}

// What the database holds of the records a save may write.
QString Stored(editorsupport::Bench& bench) {
  return QStringList{bench.Cell("select count(*) from Customer"),
                     bench.Cell("select City from Customer where ID=1"),
                     bench.Cell("select count(*) from SalesBill"),
                     bench.Cell("select CurrID from tblBillID where RsName='SalesBill'")}
      .join('|');
}

}  // namespace

class TestSaveLock : public QObject {
  Q_OBJECT
 private slots:
  void failedSaveLetsGoBeforeItsMessage_data();
  void failedSaveLetsGoBeforeItsMessage();
  void saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy_data();
  void saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy();
};

// However the save fails after it began writing, its message is shown
// once it has rolled back: another program writes while the box is open.
void TestSaveLock::failedSaveLetsGoBeforeItsMessage_data() {
  QTest::addColumn<QString>("record");
  QTest::addColumn<QString>("design");  // run before the editor opens
  QTest::addColumn<QString>("change");  // run once it is open
  QTest::addColumn<std::optional<LangKey>>("key");  // of the message
  QTest::addColumn<QStringList>("params");
  const std::optional<LangKey> kTriggersOwn;
  const QString refuse = "begin select raise(abort, 'refused by the test'); end";
  QTest::newRow("insert refused")
      << "new customer" << QString() << "create trigger refuse before insert on Customer " + refuse
      << kTriggersOwn << QStringList{"refused by the test"};
  QTest::newRow("record gone") << "first customer" << QString()
                               << "delete from Customer where ID=1"
                               << std::optional(LangKey::RecordGone)
                               << QStringList();
  QTest::newRow("bill taken, bill refused")
      << "new bill" << QString() << "create trigger refuse before insert on SalesBill " + refuse
      << kTriggersOwn << QStringList{"refused by the test"};
  QTest::newRow("bill number unreadable")
      << "new bill" << QString() << "update tblBillID set CurrID='abc'"
      << std::optional(LangKey::BillNumberUnavailable)
      << QStringList{"SalesBill", "BillNo", "CurrID is not a whole number (abc)"};
  QTest::newRow("bill taken, unknown tag")
      << "new bill"
      << "update tblRecordset set SaveFormat='<NoSuchTag:x>' where RsName='SalesBill' and "
         "Field='Remark'"
      << QString() << std::optional(LangKey::TagFunctionMissing) << QStringList{"NoSuchTag"};
}

void TestSaveLock::failedSaveLetsGoBeforeItsMessage() {
  QFETCH(QString, record);
  QFETCH(QString, design);
  QFETCH(QString, change);
  QFETCH(std::optional<LangKey>, key);
  QFETCH(QStringList, params);
  editorsupport::Bench bench;
  const QString message = key ? ReplaceParams(GetLangString(*key), params) : params[0];
  if (!design.isEmpty()) bench.db.Exec(design);
  frmEdit& editor = OpenEditor(bench, record);
  if (!change.isEmpty()) bench.db.Exec(change);
  const QString before = Stored(bench);
  OtherProgram other;
  QStringList writes;
  savelocks::WatchedUi* ui = savelocks::WriteAtEveryBox(other, &writes);
  QVERIFY(!editor.SaveData());
  QCOMPARE(ui->texts(), QStringList{message});
  QCOMPARE(writes, QStringList{"written"});
  QCOMPARE(Stored(bench), before);
  QCOMPARE(bench.Cell("select count(*) from OtherNotes"), QString("1"));
}

// Another program holds the write lock: the save waits for it once and
// says the database is busy, saves nothing, and saves once it is free.
void TestSaveLock::saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy_data() {
  QTest::addColumn<QString>("record");
  QTest::newRow("new customer") << "new customer";
  QTest::newRow("first customer") << "first customer";
  QTest::newRow("new bill, its number taken") << "new bill";
}

void TestSaveLock::saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy() {
  QFETCH(QString, record);
  editorsupport::Bench bench;
  frmEdit& editor = OpenEditor(bench, record);
  const QString before = Stored(bench);
  OtherProgram other;
  ScriptedUi* ui = ScriptedUi::Install();
  QVERIFY(other.Lock());
  {
    LockWaits waits;
    QVERIFY(!editor.SaveData());
    QCOMPARE(waits.Count(), 1);
  }
  QCOMPARE(ui->texts(), QStringList{GetLangString(LangKey::DatabaseBusy)});
  QCOMPARE(ui->boxes[0].icon, MsgIcon::Critical);
  QVERIFY(other.Unlock());
  QCOMPARE(Stored(bench), before);
  QVERIFY(editor.SaveData());
  QVERIFY(Stored(bench) != before);
  QCOMPARE(ui->boxes.size(), 1);
}

QTEST_MAIN(TestSaveLock)
#include "tst_savelock.moc"
