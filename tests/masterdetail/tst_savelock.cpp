// The master-detail editor's and the detail-row editor's saves beside
// another program on the same file: a failed save lets go of the database
// before its message is shown, and another program's write lock is met
// once and told in the program's words.
#include <QtTest>

#include "core/modCommon.h"
#include "edit/RecordForm.h"
#include "support/LangKeyData.h"
#include "support/SaveLocks.h"
#include "masterdetail/MultiEditFixture.h"
#include "masterdetail/frmListEdit.h"
#include "masterdetail/frmMultiEdit.h"
#include "platform/widgets/FlexGrid.h"

using multieditfixture::Database;
using multieditfixture::Opener;
using savelocks::OtherProgram;

namespace {

const QString kRefuse = "begin select raise(abort, 'refused by the test'); end";

void Set(rd::RecordForm& fields, const QString& field, const QString& text) {
  const rd::FieldDef* def = fields.FindField(field);
  QVERIFY2(def, qPrintable(field));
  QVERIFY(fields.SetValue(*def, text));
}

// A sales bill in the master-detail editor: a new one with a customer, or
// the first stored one.
struct BillEditor {
  Opener opener;
  rd::frmMultiEdit window;
  explicit BillEditor(int mode) {
    OpenFrom(window, opener, mode, mode);
    window.setWindowTitle("Sales Bills");
    [&] { QVERIFY(window.Load()); }();
    if (mode == 0) Set(window.Fields(), "CustCode", "C001");
  }
};

// The detail-row editor adding a line to a new bill.
struct LineEditor {
  BillEditor bill{0};
  rd::frmListEdit window;
  LineEditor() {
    window.SetForm(&bill.window);
    window.SetEditMode(0);
    window.SetRsName("SalesBillLine");
    window.setWindowTitle("Sales Bills - Add");
    [&] { QVERIFY(window.Load()); }();
    Set(window.Fields(), "ItemCode", "I001");
  }
  int Lines() const { return bill.window.vsData()->Rows() - 1; }
};

// What the database holds of the records a save may write.
QStringList Stored() {
  return Database::Dump("SalesBill") + Database::Dump("SalesBillLine") +
         Database::Dump("tblBillID");
}

// The line's item name takes a bill number of its own.
const QString kNumberedLines =
    "update tblRecordset set IsBillID=1, CustomBillID='L<GetAutoValue:0>' "
    "where RsName='SalesBillLine' and Field='ItemName'";

}  // namespace

class TestSaveLock : public QObject {
  Q_OBJECT
 private slots:
  // However a save fails once it began writing, its message is shown after
  // it has rolled back: another program writes while the box is open.
  void failedBillSaveLetsGoBeforeItsMessage_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<std::optional<rd::LangKey>>("key");  // of the message
    QTest::addColumn<QStringList>("params");
    const std::optional<rd::LangKey> kTriggersOwn;
    QTest::newRow("new bill, its line refused")
        << 0 << "create trigger refuse before insert on SalesBillLine " + kRefuse << kTriggersOwn
        << QStringList{"refused by the test"};
    QTest::newRow("stored bill, its lines refused")
        << 1 << "create trigger refuse before insert on SalesBillLine " + kRefuse << kTriggersOwn
        << QStringList{"refused by the test"};
    QTest::newRow("bill number unreadable")
        << 0 << "update tblBillID set CurrID='abc'"
        << std::optional(rd::LangKey::BillNumberUnavailable)
        << QStringList{"SalesBill", "BillNo", "CurrID is not a whole number (abc)"};
  }
  void failedBillSaveLetsGoBeforeItsMessage() {
    QFETCH(int, mode);
    QFETCH(QString, change);
    QFETCH(std::optional<rd::LangKey>, key);
    QFETCH(QStringList, params);
    Database db;
    BillEditor editor(mode);
    rd::FlexGrid* grid = editor.window.vsData();
    if (mode == 0) {
      grid->AddItem(QString());
      grid->SetTextMatrix(1, 3, "I001");
    }
    db.Exec(change);
    const QStringList before = Stored();
    OtherProgram other;
    QStringList writes;
    savelocks::WatchedUi* ui = savelocks::WriteAtEveryBox(other, &writes);
    QVERIFY(!editor.window.SaveData());
    QCOMPARE(ui->texts(), QStringList{key ? rd::ReplaceParams(rd::GetLangString(*key), params)
                                          : params[0]});
    QCOMPARE(writes, QStringList{"written"});
    QCOMPARE(Stored(), before);
    QCOMPARE(editor.opener.refreshes, 0);
  }

  void failedLineSaveLetsGoBeforeItsMessage_data() {
    QTest::addColumn<QString>("design");  // before the editor opens
    QTest::addColumn<QString>("change");  // once it is open
    QTest::addColumn<rd::LangKey>("key");
    QTest::addColumn<QStringList>("params");
    QTest::newRow("line number unreadable")
        << QString()
        << "insert into tblBillID(RsName,RsField,CurrID) values('SalesBillLine','ItemName','x')"
        << rd::LangKey::BillNumberUnavailable
        << QStringList{"SalesBillLine", "ItemName", "CurrID is not a whole number (x)"};
    QTest::newRow("line number taken, unknown tag")
        << "update tblRecordset set SaveFormat='<NoSuchTag:x>' where RsName='SalesBillLine' and "
           "Field='Price'"
        << QString() << rd::LangKey::TagFunctionMissing << QStringList{"NoSuchTag"};
  }
  void failedLineSaveLetsGoBeforeItsMessage() {
    QFETCH(QString, design);
    QFETCH(QString, change);
    QFETCH(rd::LangKey, key);
    QFETCH(QStringList, params);
    Database db;
    db.Exec(kNumberedLines);
    if (!design.isEmpty()) db.Exec(design);
    LineEditor editor;
    if (!change.isEmpty()) db.Exec(change);
    const QStringList before = Stored();
    OtherProgram other;
    QStringList writes;
    savelocks::WatchedUi* ui = savelocks::WriteAtEveryBox(other, &writes);
    QVERIFY(!editor.window.SaveData());
    QCOMPARE(ui->texts(), QStringList{rd::ReplaceParams(rd::GetLangString(key), params)});
    QCOMPARE(writes, QStringList{"written"});
    QCOMPARE(Stored(), before);
    QCOMPARE(editor.Lines(), 0);
  }

  // Another program holds the write lock: a save that writes waits for it
  // once and says the database is busy, and saves once it is free; a line
  // without a bill number writes nothing and is not held up.
  void saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy_data() {
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("numberedLines");
    QTest::addColumn<int>("waits");
    QTest::newRow("new bill") << "bill" << false << 1;
    QTest::newRow("line with a number") << "line" << true << 1;
    QTest::newRow("line without a number") << "line" << false << 0;
  }
  void saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy() {
    QFETCH(QString, editor);
    QFETCH(bool, numberedLines);
    QFETCH(int, waits);
    Database db;
    if (numberedLines) db.Exec(kNumberedLines);
    std::unique_ptr<BillEditor> bill;
    std::unique_ptr<LineEditor> line;
    rd::EditorWindow* window;
    if (editor == "bill") {
      bill = std::make_unique<BillEditor>(0);
      window = &bill->window;
    } else {
      line = std::make_unique<LineEditor>();
      window = &line->window;
    }
    const QStringList before = Stored();
    OtherProgram other;
    ScriptedUi* ui = ScriptedUi::Install();
    QVERIFY(other.Lock());
    {
      LockWaits counted;
      QCOMPARE(window->SaveData(), waits == 0);
      QCOMPARE(counted.Count(), waits);
    }
    QCOMPARE(ui->texts(),
             waits ? QStringList{rd::GetLangString(rd::LangKey::DatabaseBusy)} : QStringList());
    QVERIFY(other.Unlock());
    QCOMPARE(Stored(), before);
    if (line) QCOMPARE(line->Lines(), waits ? 0 : 1);
    if (waits == 0) return;
    QVERIFY(window->SaveData());
    QVERIFY(Stored() != before);
    QCOMPARE(ui->boxes.size(), 1);
  }
};

QTEST_MAIN(TestSaveLock)
#include "tst_savelock.moc"
