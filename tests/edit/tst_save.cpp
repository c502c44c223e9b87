// Validation and saving of a record through the generated editor.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/DatabaseConnector.h"
#include "core/Globals.h"
#include "core/modCommon.h"
#include "expressions/modExpressions.h"
#include "core/SqlTemplate.h"
#include "support/LangKeyData.h"
#include "tst_editor_support.h"

using namespace rd;

// Each test sets up its own Bench, opens the editor from a browse of a record source, and checks
// SaveData's result, the messages recorded by the Bench's UI, and the rows stored.
class TestSave : public QObject {
  Q_OBJECT
 private slots:
  void refusesWithItsMessage_data();
  void refusesWithItsMessage();
  void refusalWithAnEmptyLanguageFileIsInEnglish();
  void readOnlyDatabaseTellsAndKeepsTheFile();
  void endlessReadsEndWithTheirMessage_data();
  void endlessReadsEndWithTheirMessage();
  void insertStoresValuesAndRefreshesTheOpener();
  void updateUsesTheGridRecordId();
  void updateOfADeletedRecordFails();
  void keyTestIgnoresTheBrowseFilter();
  void saveAndAddClearsForTheNextRecord();
  void billNumberAndAuditColumns();
  void failedInsertLeavesNoNumberBehind();
  void customRangeUsesTheSaveFormat();
  void unknownTagStopsTheSave_data();
  void unknownTagStopsTheSave();
  void saveFormatTagsEachTakeTheTypedValue();
  void keyLengthIsTheStoredValues_data();
  void keyLengthIsTheStoredValues();
  void templateFill_data();
  void templateFill();
  void calculatedCheckValue_data();
  void calculatedCheckValue();
  void unchangedSaveKeepsTheRow_data();
  void unchangedSaveKeepsTheRow();
  void recordZeroIsARecord();
};

// The expected message is the language string for the key, filled with the caption, which is the
// field's label ("Credit Limit" for CreditLimit). "c002" shows that the taken-key check ignores
// case.
void TestSave::refusesWithItsMessage_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<LangKey>("key");
  QTest::addColumn<QString>("caption");
  QTest::newRow("required blanks") << "Name" << "   " << LangKey::FieldRequired << "Name";
  QTest::newRow("key in use") << "Code" << "C002" << LangKey::FieldValueTaken << "Code";
  QTest::newRow("key in use, other case") << "Code" << "c002" << LangKey::FieldValueTaken << "Code";
  QTest::newRow("too long") << "Remark" << QString(201, 'x') << LangKey::FieldTooLong << "Remark";
  QTest::newRow("letters and digits") << "Code" << "C 9" << LangKey::FieldNotLettersOrDigits
      << "Code";
  QTest::newRow("number") << "CreditLimit" << "12a" << LangKey::FieldNotNumber << "Credit Limit";
}

void TestSave::refusesWithItsMessage() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  QFETCH(LangKey, key);
  QFETCH(QString, caption);
  editorsupport::Bench bench;
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  bench.Set("Code", "N01");
  bench.Set("Name", "New Customer");
  bench.Set(field, value);
  // The row count is taken before saving, so that the refusal can be shown to have inserted
  // nothing.
  const QString before = bench.Cell("select count(*) from Customer");
  QVERIFY(!editor.SaveData());
  // Exactly one message, not one per failing check.
  QCOMPARE(bench.db.Ui().texts(), QStringList{ReplaceParams(GetLangString(key), {caption})});
  QCOMPARE(bench.Cell("select count(*) from Customer"), before);
  // The refused value stays in the field for the user to correct.
  QCOMPARE(bench.Get(field), value);
}

// A language file with no texts at all: the refusal still speaks.
void TestSave::refusalWithAnEmptyLanguageFileIsInEnglish() {
  editorsupport::Bench bench;
  QTemporaryDir dir;
  QFile empty(dir.filePath("2052.ini"));
  QVERIFY(empty.open(QIODevice::WriteOnly));
  empty.close();
  // The global language file is swapped for an empty one and restored before the comparison, so
  // later tests read the usual file.
  const QString kept = LanguageFile;
  LanguageFile = empty.fileName();
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  bench.Set("Code", "N01");
  bench.Set("Name", "");
  QVERIFY(!editor.SaveData());
  LanguageFile = kept;
  // With no texts to read, the English wording is used.
  QCOMPARE(bench.db.Ui().texts(), QStringList{"Name must not be empty."});
}

namespace {

// The database opened again as start-up opens it, speaking the program's words.
void ConnectAsTheProgramDoes() {
  // Replaces the global DbConnection with a fresh connection to the bench's database file, with
  // empty credentials.
  DbConnection = DatabaseConnector::Connect("ACCESS", "RecordDesk.db", "", "", "");
  QVERIFY(DbConnection);
}

// A recursive query with no stop condition: count(*) over it never finishes on its own, so only a
// read bound can end it.
const QString kEndless =
    "with recursive r(i) as (select 1 union all select i+1 from r) select count(*) from r";

}  // namespace

// A database that refuses writes: the save says so in the program's words,
// once, and the file keeps every byte.
void TestSave::readOnlyDatabaseTellsAndKeepsTheFile() {
  editorsupport::Bench bench;
  ConnectAsTheProgramDoes();
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  bench.Set("Code", "N01");
  bench.Set("Name", "New Customer");
  // Refuses writes as a read-only file does, even for root.
  QVERIFY(DbConnection->Execute("pragma query_only = 1"));
  QFile file(DbConnection->FilePath());
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  QVERIFY(!editor.SaveData());
  // The file path in the message uses native separators.
  QCOMPARE(bench.db.Ui().texts(),
           QStringList{ReplaceParams(GetLangString(LangKey::DatabaseReadOnly),
                                     {QDir::toNativeSeparators(DbConnection->FilePath())})});
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The file's bytes are compared with the copy taken before the save.
  QCOMPARE(file.readAll(), before);
}

// A read that would never end, from a default value, a record source and
// a total, is stopped at its bound with one message naming what was read.
void TestSave::endlessReadsEndWithTheirMessage_data() {
  QTest::addColumn<QString>("read");
  QTest::newRow("default value") << "default value";
  QTest::newRow("record source") << "record source";
  QTest::newRow("total") << "total";
}

void TestSave::endlessReadsEndWithTheirMessage() {
  QFETCH(QString, read);
  editorsupport::Bench bench;
  ConnectAsTheProgramDoes();
  bench.Browse("Customers", "Customer");
  // Reading a record source uses the RecordSource bound; a default value and a total both use the
  // Lookup bound.
  const auto kind = read == "record source" ? Connection::ReadKind::RecordSource
                                            : Connection::ReadKind::Lookup;
  // The current bound is kept, and a low one is set so the endless read stops soon; it is restored
  // after the branch runs.
  const int kept = Connection::ReadBound(kind);
  Connection::SetReadBound(kind, 300);
  QString error;
  const QString stopped = ReplaceParams(GetLangString(LangKey::ReadStopped), {"1"});
  QString expected;
  QElapsedTimer clock;
  // The endless count becomes part of the browse's SelectSQL filter, so loading the grid itself
  // fails.
  if (read == "record source") {
    QVERIFY2(ExecuteSQL("update tblRecordset set SelectSQL=" +
                            SqlLiteral("select * from Customer where (" + kEndless + ") > 0") +
                            " where RsName='Customer'",
                        &error),
             qPrintable(error));
    clock.start();
    QVERIFY(!bench.browse->RefreshData());
    expected = ReplaceParams(GetLangString(LangKey::RecordSourceUnreadable),
                             {"Customers", "Customer", stopped});
  } else if (read == "total") {
    QVERIFY2(ExecuteSQL("update tblRecordset set TotalSQL=" + SqlLiteral(kEndless) +
                            " where RsName='Customer' and Field='CreditLimit'",
                        &error),
             qPrintable(error));
    clock.start();
    QVERIFY(bench.browse->RefreshData());
    QCOMPARE(browsefixture::Panels(*bench.browse),
             (QStringList{"Records: 10", "Total credit limit: "}));
    expected = ReplaceParams(GetLangString(LangKey::ValueUnreadable),
                             {"Total credit limit", kEndless, stopped});
  } else {
    const QString tag = "<GetDBValue:" + kEndless + ">";
    QVERIFY2(ExecuteSQL("update tblRecordset set DefaultValue=" + SqlLiteral(tag) +
                            " where RsName='Customer' and Field='Remark'",
                        &error),
             qPrintable(error));
    clock.start();
    bench.Open(0);
    expected = ReplaceParams(GetLangString(LangKey::ValueUnreadable), {"Remark", tag, stopped});
    QCOMPARE(bench.Get("Remark"), QString());
  }
  // The bound is restored before the checks, so a failing compare does not leave it lowered.
  Connection::SetReadBound(kind, kept);
  // The whole stopped read must take under 10 seconds.
  QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(bench.db.Ui().texts(), QStringList{expected});
  // The program reads on.
  QVERIFY(bench.Cell("select count(*) from Customer").toInt() > 0);
}

// An apostrophe and "@City" in Name are stored exactly as typed. City, never set, is stored as
// NULL, Active keeps 2, and the untouched CreditLimit is stored as 1000. The browse, refreshed,
// then shows N01 in column 2.
void TestSave::insertStoresValuesAndRefreshesTheOpener() {
  editorsupport::Bench bench;
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  bench.Set("Code", "N01");
  bench.Set("Name", "O'Neil @City");
  bench.Set("Active", "2");
  QVERIFY(editor.SaveData());
  QVERIFY(bench.db.Ui().boxes.isEmpty());
  QCOMPARE(bench.Cell("select Name from Customer where Code='N01'"), QString("O'Neil @City"));
  QCOMPARE(bench.Cell("select City from Customer where Code='N01'"), QString("<null>"));
  QCOMPARE(bench.Cell("select Active from Customer where Code='N01'"), QString("2"));
  QCOMPARE(bench.Cell("select CreditLimit from Customer where Code='N01'"), QString("1000"));
  QVERIFY(bench.GridRow(2, "N01") > 0);
}

void TestSave::updateUsesTheGridRecordId() {
  editorsupport::Bench bench;
  bench.Browse("Customers", "Customer");
  // Column 2 of the grid holds Code, so this finds C002's row.
  const int row = bench.GridRow(2, "C002");
  frmEdit& editor = bench.Open(1, row);
  const QString id = bench.Get("ID");
  // The hidden ID field's text is no key: the edited record stays the one
  // of the grid row, and its own Code does not count as taken.
  bench.Set("ID", bench.Cell("select ID from Customer where Code='C001'"));
  bench.Set("Name", "Birchwood Trading");
  QVERIFY(editor.SaveData());
  // The ID kept from the field before overwriting still names C002's row, which got the new name,
  // while C001 is untouched.
  QCOMPARE(bench.Cell("select Name from Customer where ID=" + id), QString("Birchwood Trading"));
  QCOMPARE(bench.Cell("select Name from Customer where Code='C001'"), QString("Alder & Finch Ltd"));
}

// The record is deleted after the editor opened it. The save must fail with RecordGone rather than
// insert a new row, and must leave the typed Name in place.
void TestSave::updateOfADeletedRecordFails() {
  editorsupport::Bench bench;
  bench.Browse("Customers", "Customer");
  const int row = bench.GridRow(2, "C002");
  frmEdit& editor = bench.Open(1, row);
  QString error;
  QVERIFY(ExecuteSQL("delete from Customer where Code='C002'", &error));
  const QString count = bench.Cell("select count(*) from Customer");
  bench.Set("Name", "Gone Meanwhile");
  QVERIFY(!editor.SaveData());
  QCOMPARE(bench.db.Ui().texts(), QStringList{GetLangString(LangKey::RecordGone)});
  QCOMPARE(bench.Cell("select count(*) from Customer"), count);
  QCOMPARE(bench.Get("Name"), QString("Gone Meanwhile"));
}

// The browse is filtered to C001 only, yet the key check still finds C002 in the whole table.
void TestSave::keyTestIgnoresTheBrowseFilter() {
  editorsupport::Bench bench;
  bench.Browse("Customers", "Customer");
  QVERIFY(bench.browse->RefreshData("Code='C001'"));
  frmEdit& editor = bench.Open(0);
  bench.Set("Code", "C002");
  bench.Set("Name", "Twin");
  QVERIFY(!editor.SaveData());
  QCOMPARE(bench.db.Ui().texts(),
           QStringList{ReplaceParams(GetLangString(LangKey::FieldValueTaken), {"Code"})});
}

// C003 is opened and its Code changed to N02. The Add button saves this as an update and clears
// the form into a new record, with EditMode 0 and CreditLimit back to its shown default "1000.00".
void TestSave::saveAndAddClearsForTheNextRecord() {
  editorsupport::Bench bench;
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(1, bench.GridRow(2, "C003"));
  bench.Set("Code", "N02");
  bench.Set("CreditLimit", "7");
  editor.cmdAdd_Click();
  QVERIFY(bench.db.Ui().boxes.isEmpty());
  QCOMPARE(editor.EditMode(), 0);
  QCOMPARE(bench.Get("Code"), QString());
  QCOMPARE(bench.Get("Name"), QString());
  QCOMPARE(bench.Get("CreditLimit"), QString("1000.00"));
  // Name was left untouched, so N02 keeps C003's stored name.
  QCOMPARE(bench.Cell("select Name from Customer where Code='N02'"), QString("Copperleaf Studio"));
  // The next save adds a record.
  bench.Set("Code", "N03");
  bench.Set("Name", "Third");
  QVERIFY(editor.SaveData());
  // C003 was renamed to N02 and N03 was added, so 2 of the three codes exist.
  QCOMPARE(bench.Cell("select count(*) from Customer where Code in ('C003','N02','N03')"),
           QString("2"));
}

// The counter in tblBillID goes from 3 to 4, and the new bill number ends in 0004. CreatedBy and
// CreationDate are filled on insert; ModifiedBy stays NULL until the later update.
void TestSave::billNumberAndAuditColumns() {
  editorsupport::Bench bench;
  bench.Browse("SalesBills", "SalesBill");
  frmEdit& editor = bench.Open(0);
  bench.Set("CustCode", "C001");
  bench.Set("BillDate", "2024-03-05 14:37:09");
  QVERIFY(editor.SaveData());
  QCOMPARE(bench.Cell("select CurrID from tblBillID where RsName='SalesBill'"), QString("4"));
  const QString where = " from SalesBill where BillNo like 'SB%0004'";
  QCOMPARE(bench.Cell("select CustCode" + where), QString("C001"));
  QCOMPARE(bench.Cell("select BillDate" + where), QString("2024-03-05 14:37:09"));
  QCOMPARE(bench.Cell("select CreatedBy" + where), QString("admin"));
  QVERIFY(bench.Cell("select CreationDate" + where).startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
  QCOMPARE(bench.Cell("select ModifiedBy" + where), QString("<null>"));

  // The grid is refreshed so that the new bill has a row to open in Modify.
  bench.browse->RefreshData();
  bench.Open(1, bench.GridRow(2, bench.Cell("select BillNo" + where)));
  bench.Set("CustName", "Changed");
  QVERIFY(bench.editor->SaveData());
  QCOMPARE(bench.Cell("select ModifiedBy" + where), QString("admin"));
  QCOMPARE(bench.Cell("select CustName" + where), QString("Changed"));
  // An update does not draw a new bill number.
  QCOMPARE(bench.Cell("select CurrID from tblBillID where RsName='SalesBill'"), QString("4"));
}

// The trigger aborts every insert into SalesBill, so the save fails with the database's "refused"
// text.
void TestSave::failedInsertLeavesNoNumberBehind() {
  editorsupport::Bench bench;
  bench.db.Exec("create trigger refuse before insert on SalesBill "
                "begin select raise(abort, 'refused'); end");
  bench.Browse("SalesBills", "SalesBill");
  frmEdit& editor = bench.Open(0);
  const QString preview = bench.Get("BillNo");
  bench.Set("CustCode", "C001");
  bench.Set("Remark", "typed");
  QVERIFY(!editor.SaveData());
  QCOMPARE(bench.db.Ui().boxes.size(), 1);
  QVERIFY(bench.db.Ui().boxes[0].text.contains("refused"));
  // The counter stays at 3, and the shown number is unchanged, so the failed insert used up no
  // number.
  QCOMPARE(bench.Cell("select CurrID from tblBillID where RsName='SalesBill'"), QString("3"));
  QCOMPARE(bench.Get("BillNo"), preview);
  QCOMPARE(bench.Get("Remark"), QString("typed"));
  // No transaction is left open after the failure.
  QCOMPARE(DbConnection->TransactionDepth(), 0);
}

// The Custom rule '@1>0' is checked after the 0.00 save format: "0" fails the rule, and "5" passes
// and is stored.
void TestSave::customRangeUsesTheSaveFormat() {
  editorsupport::Bench bench;
  bench.db.Exec("update tblRecordset set InputRange='Custom', InputExp='@1>0', "
                "SaveFormat='<GetFormatValue:0.00>' where RsName='Customer' and Field='CreditLimit'");
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  bench.Set("Code", "N05");
  bench.Set("Name", "Ranged");
  bench.Set("CreditLimit", "0");
  QVERIFY(!editor.SaveData());
  QCOMPARE(
      bench.db.Ui().texts(),
      QStringList{ReplaceParams(GetLangString(LangKey::FieldBreaksInputRule), {"Credit Limit"})});
  bench.Set("CreditLimit", "5");
  QVERIFY(editor.SaveData());
  QCOMPARE(bench.Cell("select CreditLimit from Customer where Code='N05'"), QString("5"));
}

void TestSave::unknownTagStopsTheSave_data() {
  QTest::addColumn<QString>("module");
  QTest::addColumn<QString>("rsName");
  QTest::addColumn<QString>("change");
  QTest::newRow("save format") << "Customers" << "Customer"
                               << "SaveFormat='<NoSuchFn:x>' where RsName='Customer' and Field='Name'";
  QTest::newRow("key save format") << "Customers" << "Customer"
                                   << "SaveFormat='<NoSuchFn:x>' where RsName='Customer' and Field='Code'";
  QTest::newRow("custom range converter")
      << "Customers" << "Customer"
      << "InputRange='Custom', InputExp='1=1', SaveFormat='<NoSuchFn:x>' "
         "where RsName='Customer' and Field='CreditLimit'";
  QTest::newRow("bill number") << "SalesBills" << "SalesBill"
                               << "CustomBillID='SB<NoSuchFn:0000>' where RsName='SalesBill' and "
                                  "Field='BillNo'";
}

// Each row puts the unknown tag NoSuchFn in a different place: a field's save format, the key's
// save format, the converter for a Custom range, or the bill-number pattern.
void TestSave::unknownTagStopsTheSave() {
  QFETCH(QString, module);
  QFETCH(QString, rsName);
  QFETCH(QString, change);
  editorsupport::Bench bench;
  bench.db.Exec("update tblRecordset set " + change);
  bench.Browse(module, rsName);
  frmEdit& editor = bench.Open(0);
  if (rsName == "Customer") {
    bench.Set("Code", "N07");
    bench.Set("Name", "Tagged");
  } else {
    bench.Set("CustCode", "C001");
  }
  // The row count and the sum of every bill counter are taken before the save, to prove it changed
  // neither.
  const QString before = bench.Cell("select count(*) from " + rsName);
  const QString counters = bench.Cell("select sum(CurrID) from tblBillID");
  // Messages from opening the editor are cleared, so that only the save's message is compared.
  bench.db.Ui().boxes.clear();
  QVERIFY(!editor.SaveData());
  QCOMPARE(bench.db.Ui().texts(),
           QStringList{ReplaceParams(GetLangString(LangKey::TagFunctionMissing), {"NoSuchFn"})});
  QCOMPARE(bench.Cell("select count(*) from " + rsName), before);
  QCOMPARE(bench.Cell("select sum(CurrID) from tblBillID"), counters);
  QCOMPARE(DbConnection->TransactionDepth(), 0);
}

// Each tag is applied to the typed 12.345. If the second tag took the first tag's "12", the result
// would be 12.00, not the stored 12.35.
void TestSave::saveFormatTagsEachTakeTheTypedValue() {
  editorsupport::Bench bench;
  bench.db.Exec("update tblRecordset set SaveFormat='<GetFormatValue:0><GetFormatValue:0.00>' "
                "where RsName='Customer' and Field='CreditLimit'");
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  bench.Set("Code", "N08");
  bench.Set("Name", "Formats");
  bench.Set("CreditLimit", "12.345");
  QVERIFY(editor.SaveData());
  QCOMPARE(bench.Cell("select CreditLimit from Customer where Code='N08'"), QString("12.35"));
}

// "12" is padded to "000012" by the save format before the length check. That is 6 characters, too
// long for MaxLength 4 and fitting in 6.
void TestSave::keyLengthIsTheStoredValues_data() {
  QTest::addColumn<int>("maxLength");
  QTest::addColumn<bool>("saved");
  QTest::newRow("converted too long") << 4 << false;
  QTest::newRow("converted fits") << 6 << true;
}

void TestSave::keyLengthIsTheStoredValues() {
  QFETCH(int, maxLength);
  QFETCH(bool, saved);
  editorsupport::Bench bench;
  bench.db.Exec(QString("update tblRecordset set MaxLength=%1, SaveFormat='<GetFormatValue:000000>' "
                        "where RsName='Customer' and Field='Code'")
                    .arg(maxLength));
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  bench.Set("Code", "12");
  bench.Set("Name", "Padded");
  QCOMPARE(editor.SaveData(), saved);
  QCOMPARE(bench.db.Ui().texts(),
           saved ? QStringList()
                 : QStringList{ReplaceParams(GetLangString(LangKey::FieldTooLong), {"Code"})});
  QCOMPARE(bench.Cell("select count(*) from Customer where Code='000012'"), QString(saved ? "1" : "0"));
}

// @Qty does not match inside @QtyUnit or @QtyX. A filled value such as "see @Qty" is not filled
// again. Apostrophes are doubled, and an empty value gives null. Unknown names and the wrong case
// stay as written.
void TestSave::templateFill_data() {
  QTest::addColumn<QString>("statement");
  QTest::addColumn<QString>("expected");
  QTest::newRow("whole names") << "values('@Qty','@QtyUnit')" << "values('2','box')";
  QTest::newRow("value not refilled") << "set N='@Note',Q='@Qty'" << "set N='see @Qty',Q='2'";
  QTest::newRow("quotes doubled, empty null") << "('@Name','@Empty')" << "('O''Neil','null')";
  QTest::newRow("unknown stays") << "where ID=@Other and X=@QtyX" << "where ID=@Other and X=@QtyX";
  QTest::newRow("case exact") << "'@qty'" << "'@qty'";
}

void TestSave::templateFill() {
  QFETCH(QString, statement);
  QFETCH(QString, expected);
  const SqlTemplate::Values values{
      {"Qty", "2"}, {"QtyUnit", "box"}, {"Note", "see @Qty"}, {"Name", "O'Neil"}, {"Empty", ""}};
  QCOMPARE(SqlTemplate::Fill(statement, values), expected);
  // Statement keeps only the text before the first '|'.
  QCOMPARE(SqlTemplate::Statement("insert x|second"), QString("insert x"));
}

// True and -1 both give 1, False and 0 both give 0, and 2 is kept.
void TestSave::calculatedCheckValue_data() {
  QTest::addColumn<QString>("expression");
  QTest::addColumn<QString>("expected");
  QTest::newRow("True") << "Active=True" << "1";
  QTest::newRow("-1") << "Active=-1" << "1";
  QTest::newRow("False") << "Active=False" << "0";
  QTest::newRow("0") << "Active=0" << "0";
  QTest::newRow("2") << "Active=2" << "2";
}

void TestSave::calculatedCheckValue() {
  QFETCH(QString, expression);
  QFETCH(QString, expected);
  editorsupport::Bench bench;
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  // The field starts at the opposite value, so the comparison proves the expression set it.
  bench.Set("Active", expected == "0" ? "1" : "0");
  ExecCalculate(editor.Fields(), expression);
  QCOMPARE(bench.Get("Active"), expected);
}


// Opening a record in Modify and saving it unchanged leaves the stored row
// exactly as it was (or, for a value over its maximum length, refuses the
// save with the length message): nothing cut, no time lost, no number
// turned into text.
void TestSave::unchangedSaveKeepsTheRow_data() {
  QTest::addColumn<QString>("definition");  // a change to Customer's field rows
  QTest::addColumn<QString>("stored");      // a change to customer C001
  QTest::addColumn<QString>("refusal");     // the message shown, empty when saved
  QTest::newRow("text over its max length")
      << "MaxLength=5 where Field='Name'" << "Name='Alder & Finch Ltd'" << "Name is too long.";
  QTest::newRow("text area over its max length")
      << "MaxLength=5, ControlType='TextArea' where Field='Remark'" << "Remark='Pays in 30 days'"
      << "Remark is too long.";
  QTest::newRow("date with time, date shown")
      << "ControlType='DateTime', DisplayFormat='<GetFormatValue:yyyy-MM-dd>', "
         "SaveFormat='<GetFormatValue:yyyy-MM-dd hh:mm:ss>' where Field='Phone'"
      << "Phone='2024-01-15 09:30:00'" << QString();
  QTest::newRow("grouped number")
      << "DisplayFormat='<GetFormatValue:#,##0.00>' where Field='CreditLimit'"
      << "CreditLimit=1234.5" << QString();
  QTest::newRow("check 0") << QString() << "Active=0" << QString();
  QTest::newRow("check 1") << QString() << "Active=1" << QString();
  QTest::newRow("check 2") << QString() << "Active=2" << QString();
}

// Each definition ends in a where clause, so appending " and RsName='Customer'" limits the change
// to Customer's field rows.
void TestSave::unchangedSaveKeepsTheRow() {
  QFETCH(QString, definition);
  QFETCH(QString, stored);
  QFETCH(QString, refusal);
  editorsupport::Bench bench;
  if (!definition.isEmpty())
    browsefixture::Database::Exec("update tblRecordset set " + definition +
                                  " and RsName='Customer'");
  browsefixture::Database::Exec("update Customer set " + stored + " where Code='C001'");
  // quote() prints text in quotes and numbers bare, so a number saved back as text, or a cut or
  // changed value, alters the dump.
  const QString dump =
      "select quote(ID)||'|'||quote(Code)||'|'||quote(Name)||'|'||quote(City)||'|'||quote(Phone)"
      "||'|'||quote(Email)||'|'||quote(CreditLimit)||'|'||quote(Active)||'|'||quote(Remark) "
      "from Customer where Code='C001'";
  const QString before = bench.Cell(dump);
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(1, bench.GridRow(2, "C001"));
  // Saving without changes succeeds unless the stored value is over its length, in which case the
  // row's refusal text is the only message.
  QCOMPARE(editor.SaveData(), refusal.isEmpty());
  QCOMPARE(bench.db.Ui().texts(), refusal.isEmpty() ? QStringList{} : QStringList{refusal});
  QCOMPARE(bench.Cell(dump), before);
}

// An ID of 0 still names a record: the save updates that row instead of treating it as new.
void TestSave::recordZeroIsARecord() {
  editorsupport::Bench bench;
  browsefixture::Database::Exec("update Customer set ID=0 where Code='C002'");
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(1, bench.GridRow(2, "C002"));
  bench.Set("Name", "Birchwood Trading");
  QVERIFY(editor.SaveData());
  QVERIFY(bench.db.Ui().boxes.isEmpty());
  QCOMPARE(bench.Cell("select Name from Customer where ID=0"), QString("Birchwood Trading"));
}

QTEST_MAIN(TestSave)
#include "tst_save.moc"
