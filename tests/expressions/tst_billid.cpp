/*
 * Exercises GetBillID, which builds a bill number from a template and, when its last argument is
 * true, also advances the counter stored in tblBillID for a record set and field. Each test gets a
 * fresh fixture database and a scripted message UI in init; cleanup removes them in the reverse
 * order. The fixture's SalesBill counter reads 3, so its next number is 0004, while Bill starts
 * with no stored counter. The tests check what a call returns, what the counter then holds and how
 * many message boxes appeared.
 */
#include <QtTest>

#include "core/DatabaseConnector.h"
#include "core/modCommon.h"
#include "support/SaveLocks.h"
#include "expressions/modExpressions.h"
#include "support/ExprFixture.h"

using exprfixture::Scalar;

class TestBillID : public QObject {
  Q_OBJECT

  std::unique_ptr<exprfixture::Database> db_;
  ScriptedUi* ui_ = nullptr;

  // Both names go through SqlStr before they are put between the quotes, so a name containing an
  // apostrophe still matches its own row (see namesAreEscaped).
  static QString currID(const QString& rsName, const QString& field = "BillNo") {
    return Scalar("select CurrID from tblBillID where RsName='" + rd::SqlStr(rsName) +
                  "' and RsField='" + rd::SqlStr(field) + "'");
  }

 private slots:
  // A new database for each test keeps numbers taken by earlier tests out of the expected values.
  // For example, previewCommitPreview relies on Bill starting at 0001.
  void init() {
    db_ = std::make_unique<exprfixture::Database>();
    QVERIFY(db_->Ok());
    ui_ = ScriptedUi::Install();
  }
  void cleanup() {
    ScriptedUi::Uninstall();
    db_.reset();
  }

  // A GetAutoValue tag becomes the next number in its format: "0000" gives 0001, and an empty or
  // "#,##0" format gives 1. Surrounding blanks are trimmed, a tag with no argument and the
  // GetSysInfo tag yield nothing here, and "<1>" stays as text.
  void templates_data() {
    QTest::addColumn<QString>("billTemplate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks around") << "  INV  " << "INV";
    QTest::newRow("blanks only") << "   " << "";
    QTest::newRow("number") << "<GetAutoValue:0000>" << "0001";
    QTest::newRow("plain number") << "<GetAutoValue:>" << "1";
    QTest::newRow("thousands") << "<GetAutoValue:#,##0>" << "1";
    QTest::newRow("no argument") << "A<GetAutoValue>" << "A";
    QTest::newRow("value function") << "A<GetSysInfo:UserName>" << "A";
    QTest::newRow("not a tag") << "A<1>" << "A<1>";
  }
  // Every row is a preview, so the counter must still be unset afterwards.
  void templates() {
    QFETCH(QString, billTemplate);
    QFETCH(QString, expected);
    QCOMPARE(rd::GetBillID(billTemplate, "Bill", "BillNo", false), expected);
    QCOMPARE(currID("Bill"), "<none>");
  }

  // A preview shows 0001 without storing it. The commit returns that same 0001 and stores 1, so
  // the next preview shows 0002. No message box may appear along the way.
  void previewCommitPreview() {
    QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "Bill", "BillNo", false), "0001");
    QCOMPARE(currID("Bill"), "<none>");
    QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "Bill", "BillNo", true), "0001");
    QCOMPARE(currID("Bill"), "1");
    QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "Bill", "BillNo", false), "0002");
    QVERIFY(ui_->boxes.isEmpty());
  }

  void sampleTemplate() {
    const QString day = rd::GetServerDate("ACCESS").left(10).remove('-');
    QCOMPARE(rd::GetBillID("SB<GetDTValue:yyyyMMdd><GetAutoValue:0000>", "SalesBill", "BillNo", true),
             "SB" + day + "0004");
  }

  // Each GetAutoValue tag takes its own number within one call, giving 01 and 02 and leaving the
  // counter at 2.
  void twoTagsTakeTwoNumbers() {
    QCOMPARE(rd::GetBillID("<GetAutoValue:00>-<GetAutoValue:00>", "Bill", "BillNo", true), "01-02");
    QCOMPARE(currID("Bill"), "2");
  }

  void numberFollowsTheCallersTransaction_data() {
    QTest::addColumn<bool>("commit");
    QTest::newRow("commit") << true;
    QTest::newRow("rollback") << false;
  }
  // The counter update joins the caller's open Transaction. Committing keeps CurrID 4 together
  // with the SB0004 row, while leaving the scope without Commit rolls both back, to 3 and no row.
  void numberFollowsTheCallersTransaction() {
    QFETCH(bool, commit);
    {
      rd::Transaction save(*rd::DbConnection);
      QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "SalesBill", "BillNo", true), "0004");
      QVERIFY(rd::DbConnection->Execute(
          "insert into SalesBill(BillNo, CustCode) values('SB0004', 'C001')"));
      if (commit) QVERIFY(save.Commit());
    }
    QCOMPARE(currID("SalesBill"), commit ? "4" : "3");
    QCOMPARE(Scalar("select count(*) from SalesBill where BillNo='SB0004'"), commit ? "1" : "0");
  }

  // A second connection to the same file gets a 100 ms busy timeout. It is swapped into
  // DbConnection while the first connection holds an uncommitted number, so it gets an empty
  // result and one box. After the commit it takes 0005, which shows the first number was kept.
  // Each pair of swaps puts the original connection back.
  void anotherCopyWaitsForTheNumber() {
    std::unique_ptr<rd::Connection> other = rd::Connection::OpenSqlite(db_->Path());
    QVERIFY(other);
    QVERIFY(other->Execute("PRAGMA busy_timeout = 100"));
    {
      rd::Transaction save(*rd::DbConnection);
      QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "SalesBill", "BillNo", true), "0004");
      std::swap(rd::DbConnection, other);
      QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "SalesBill", "BillNo", true), "");
      QCOMPARE(ui_->boxes.size(), 1);
      std::swap(rd::DbConnection, other);
      QVERIFY(save.Commit());
    }
    std::swap(rd::DbConnection, other);
    QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "SalesBill", "BillNo", true), "0005");
    std::swap(rd::DbConnection, other);
  }

  void namesAreEscaped() {
    // Names full of quotes and SQL-like text get a counter row of their own (1), and SalesBill's
    // counter is left at 3.
    QCOMPARE(rd::GetBillID("<GetAutoValue:0>", "O'Brien", "No' or '1'='1", true), "1");
    QCOMPARE(currID("O'Brien", "No' or '1'='1"), "1");
    QCOMPARE(currID("SalesBill"), "3");
  }

  // A text counter makes both preview and commit fail with an empty result and one box, and the
  // text stays stored as is. A null counter counts as zero and gives 0001 with no box.
  void badCurrentNumber_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("commit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text preview") << "'abc'" << false << "";
    QTest::newRow("text commit") << "'abc'" << true << "";
    QTest::newRow("null preview") << "null" << false << "0001";
    QTest::newRow("null commit") << "null" << true << "0001";
  }
  void badCurrentNumber() {
    QFETCH(QString, stored);
    QFETCH(bool, commit);
    QFETCH(QString, expected);
    QVERIFY(rd::DbConnection->Execute("update tblBillID set CurrID=" + stored));
    QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "SalesBill", "BillNo", commit), expected);
    QCOMPARE(ui_->boxes.size(), expected.isEmpty() ? 1 : 0);
    if (stored == "'abc'") QCOMPARE(currID("SalesBill"), "abc");
  }

  // A number that cannot be taken is told once the number's own
  // transaction has ended: another program writes while the box is open.
  void unreadableNumberIsToldOnceItsTransactionEnded() {
    QVERIFY(rd::DbConnection->Execute("update tblBillID set CurrID='abc'"));
    savelocks::OtherProgram other;
    QStringList writes;
    // WriteAtEveryBox makes the other program write whenever a box opens. The single "written"
    // entry shows the write got through, so the counter's transaction had already ended when the
    // message appeared.
    savelocks::WatchedUi* ui = savelocks::WriteAtEveryBox(other, &writes);
    QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "SalesBill", "BillNo", true), "");
    QCOMPARE(ui->texts(),
             QStringList{rd::ReplaceParams(rd::GetLangString(rd::LangKey::BillNumberUnavailable),
                                           {"SalesBill", "BillNo",
                                            "CurrID is not a whole number (abc)"})});
    QCOMPARE(writes, QStringList{"written"});
  }

  // Another program's write lock is waited for once and named in the
  // program's words.
  void numberUnderAnotherProgramsLockSaysBusy() {
    rd::DbConnection = rd::DatabaseConnector::Connect("ACCESS", "RecordDesk.db", "", "", "");
    QVERIFY(rd::DbConnection);
    savelocks::OtherProgram other;
    QVERIFY(other.Lock());
    {
      LockWaits waits;
      // The call must return empty after waiting on the other program's lock exactly once.
      QCOMPARE(rd::GetBillID("<GetAutoValue:0000>", "SalesBill", "BillNo", true), "");
      QCOMPARE(waits.Count(), 1);
    }
    // The box shows BillNumberUnavailable with DatabaseBusy's text as its reason. After Unlock the
    // counter is still 3, so no number was taken.
    QCOMPARE(ui_->texts(),
             QStringList{rd::ReplaceParams(
                 rd::GetLangString(rd::LangKey::BillNumberUnavailable),
                 {"SalesBill", "BillNo", rd::GetLangString(rd::LangKey::DatabaseBusy)})});
    QVERIFY(other.Unlock());
    QCOMPARE(currID("SalesBill"), "3");
  }
};

QTEST_MAIN(TestBillID)
#include "tst_billid.moc"
