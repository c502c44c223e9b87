/*
 * Drives the record source designer window through its buttons and grid against a test database.
 * It checks what Execute builds from a select statement and what Save writes to tblRecordset. A
 * small subclass stands in for the field editor's run so tests can count and inspect it, and Open
 * sets up the window for a new or an existing source the same way each time. The helpers read grid
 * columns or stored rows back as strings joined by "|" for comparison. Each test builds its own
 * DesignerDatabase, whose Ui records message boxes and hands out queued answers, so prompts are
 * checked without being shown.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "DesignerFixture.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "designer/RecordsetColumns.h"
#include "designer/frmRecordset.h"
#include "designer/frmRsEdit.h"
#include "support/SaveLocks.h"
#include "platform/widgets/FlexGrid.h"

using C = rd::RecordsetColumns;

namespace {

// The record source editor with its field editor run by the test.
class RecordsetEditor : public rd::frmRecordset {
 public:
  // Called with the editor each time RunEditor fires; when empty, the run is only counted, so
  // tests can tell whether the editor was reached at all.
  std::function<void(rd::frmRsEdit&)> onEditor;
  // Bumped on every RunEditor call whether or not onEditor is set; tests expect zero when no row
  // is selected or when reading the row is blocked.
  int editorsShown = 0;

 protected:
  // Overrides the base class's run of the field editor, so no window is shown and the test decides
  // what happens inside it.
  void RunEditor(rd::frmRsEdit& editor) override {
    ++editorsShown;
    if (onEditor) onEditor(editor);
  }
};

// Opened as the development window opens it: a new source, or one to modify.
std::unique_ptr<RecordsetEditor> Open(const QString& rsName = QString()) {
  auto w = std::make_unique<RecordsetEditor>();
  // Tests that check the field editor's title set their own window title after Open, because the
  // editor's title is built from it.
  w->setWindowTitle("Develope Tool - Modify");
  // Edit mode 0 for a new source and 1 for an existing one, chosen only by whether a name was
  // given.
  w->SetEditMode(rsName.isEmpty() ? 0 : 1);
  w->SetRsName(rsName);
  // A new source loads with the filter 1=0, which matches no row, so the grid starts with its
  // header alone. An existing source loads the rows whose RsName equals the name quoted by
  // SqlLiteral.
  w->RefreshData(rsName.isEmpty() ? QString("1=0") : "RsName=" + rd::SqlLiteral(rsName));
  return w;
}

// Fills the name and the select in the order a user would, then clicks Execute. The name is passed
// untrimmed, so tests can include surrounding spaces.
void Execute(rd::frmRecordset& w, const QString& name, const QString& select) {
  w.txtName()->setText(name);
  w.txtSelect()->setPlainText(select);
  w.cmdExecute()->click();
}

// Row 0 is the header, so data rows start at 1. A grid with only its header gives an empty list.
QStringList GridColumn(const rd::FlexGrid& grid, int column) {
  QStringList cells;
  for (int r = 1; r < grid.Rows(); ++r) cells << grid.TextMatrix(r, column);
  return cells;
}

// The field cells Field to SpecField of a grid row, joined by "|".
QString FieldCells(const rd::FlexGrid& grid, int row) {
  QStringList cells;
  // The bound is inclusive, so the SpecField cell is the last one joined.
  for (int c = C::kField; c <= C::kSpecField; ++c) cells << grid.TextMatrix(row, c);
  return cells.join('|');
}

// Returns the first row whose Field cell matches exactly, or -1. Callers hand the result straight
// to the editor, so the field must exist in the source.
int RowOf(const rd::FlexGrid& grid, const QString& field) {
  for (int r = 1; r < grid.Rows(); ++r)
    if (grid.TextMatrix(r, C::kField) == field) return r;
  return -1;
}

// Every stored row of a source in ID order, all columns joined by "|".
QStringList Stored(const QString& rsName) {
  // Each column is wrapped in coalesce because || with a NULL gives NULL in SQLite, which would
  // blank the whole joined row. The first column is ID, since the loop starts at 1.
  QStringList columns;
  for (int c = 1; c <= C::kCount; ++c)
    columns << "coalesce([" + C::Name(c) + "],'<null>')";
  return DesignerDatabase::Column("select " + columns.join("||'|'||") +
                                  " from tblRecordset where RsName=" + rd::SqlLiteral(rsName) +
                                  " order by ID");
}

// value(0) gives an empty string when no row matches. The column text is pasted unquoted, so a
// reserved name such as Language must arrive bracketed.
QString StoredValue(const QString& rsName, const QString& field, const QString& column) {
  return DesignerDatabase::Column("select " + column + " from tblRecordset where RsName=" +
                                  rd::SqlLiteral(rsName) + " and Field=" +
                                  rd::SqlLiteral(field))
      .value(0);
}

}  // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows its partner runs
// once per row.
class RecordsetTest : public QObject {
  Q_OBJECT
 private slots:
  void execute_data();
  void execute();
  void executeKeepsTheSampleSources_data();
  void executeKeepsTheSampleSources();
  void executeSaveValue_data();
  void executeSaveValue();
  void executeRefusesAnythingButOneQuery_data();
  void executeRefusesAnythingButOneQuery();
  void saveIsOneTransaction();
  void saveWritesBoxesAndCells();
  void saveFlags_data();
  void saveFlags();
  void saveUnderANewNameKeepsTheOldRows();
  void newSourceTakingAUsedName_data();
  void newSourceTakingAUsedName();
  void saveWithoutFieldRowsIsRefused_data();
  void saveWithoutFieldRowsIsRefused();
  void failureLetsGoBeforeItsMessage_data();
  void failureLetsGoBeforeItsMessage();
  void saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy();
  void modifyOpensTheFieldEditor();
  void fieldEditorUnreadUnderALockDoesNotOpen();
  void fieldEditorMapsEveryColumn();
  void fieldEditorRules();
  void fieldEditorFlags_data();
  void fieldEditorFlags();
};

// Each row gives a name and a select, plus the fields and the insert, update and delete statements
// Execute should produce. ID is left out of the insert and update column lists and used only in
// their where clause. With ID alone the update is empty and the insert uses default values. The
// rows also cover a trailing semicolon, aliases, a comment, and a join with two ID columns.
void RecordsetTest::execute_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("select");
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QString>("insertSQL");
  QTest::addColumn<QString>("updateSQL");
  QTest::addColumn<QString>("deleteSQL");
  QTest::newRow("three columns") << "Customer" << "select ID,Name,City from Customer"
                                 << QStringList{"ID", "Name", "City"}
                                 << "Insert into Customer(Name,City) Values('@Name','@City')"
                                 << "Update Customer set Name='@Name',City='@City' where ID=@ID"
                                 << "Delete from Customer where ID=@ID";
  QTest::newRow("id in lower case") << "Unit" << "select ID as id,Name from Unit;\n"
                                    << QStringList{"id", "Name"}
                                    << "Insert into Unit(Name) Values('@Name')"
                                    << "Update Unit set Name='@Name' where ID=@ID"
                                    << "Delete from Unit where ID=@ID";
  QTest::newRow("ID only") << "Unit" << "select ID from Unit" << QStringList{"ID"}
                           << "Insert into Unit default values" << ""
                           << "Delete from Unit where ID=@ID";
  QTest::newRow("join with aliases")
      << "SalesBillLine"
      << "select l.ID,b.BillDate,l.Qty*l.Price as Amount from SalesBillLine l\n"
         "join SalesBill b on b.BillNo=l.BillNo -- with the bill's date"
      << QStringList{"ID", "BillDate", "Amount"}
      << "Insert into SalesBillLine(BillDate,Amount) Values('@BillDate','@Amount')"
      << "Update SalesBillLine set BillDate='@BillDate',Amount='@Amount' where ID=@ID"
      << "Delete from SalesBillLine where ID=@ID";
  QTest::newRow("join, both IDs")
      << "SalesBillLine"
      << "select l.ID,b.ID,l.Qty from SalesBillLine l join SalesBill b on b.BillNo=l.BillNo"
      << QStringList{"ID", "ID", "Qty"} << "Insert into SalesBillLine(Qty) Values('@Qty')"
      << "Update SalesBillLine set Qty='@Qty' where ID=@ID"
      << "Delete from SalesBillLine where ID=@ID";
}

void RecordsetTest::execute() {
  QFETCH(QString, name);
  QFETCH(QString, select);
  QFETCH(QStringList, fields);
  QFETCH(QString, insertSQL);
  QFETCH(QString, updateSQL);
  QFETCH(QString, deleteSQL);
  DesignerDatabase db;
  auto w = Open();
  // The where box is filled before Execute, to check that Execute leaves it as typed.
  w->txtWhere()->setPlainText("WHERE 1=1");
  Execute(*w, name, select);
  // A good select must raise no message box at all.
  QCOMPARE(db.Ui().texts(), QStringList());
  QCOMPARE(GridColumn(*w->vsData(), C::kField), fields);
  QCOMPARE(w->txtInsert()->toPlainText(), insertSQL);
  QCOMPARE(w->txtUpdate()->toPlainText(), updateSQL);
  QCOMPARE(w->txtDelete()->text(), deleteSQL);
  QCOMPARE(w->txtWhere()->toPlainText(), QString("WHERE 1=1"));
  // Every field starts with the defaults; the source-level cells stay empty.
  const QString field = fields.last();
  // Only the last field row is checked against the defaults. fields.size() is that row's number
  // because data rows start at 1.
  QCOMPARE(FieldCells(*w->vsData(), fields.size()),
           field + "|Text|" + field + "|0|1|0|0|Any||0||||||||||0||");
  // Columns before kField hold values for the whole source; on a new source they stay empty on the
  // first row.
  for (int c = 1; c < C::kField; ++c) QCOMPARE(w->vsData()->TextMatrix(1, c), QString());
  // Only the field columns kField through kSpecField stay visible; every other column from 1 on is
  // hidden.
  for (int c = 1; c < w->vsData()->Cols(); ++c)
    QCOMPARE(w->vsData()->ColHidden(c), c < C::kField || c > C::kSpecField);
}

void RecordsetTest::executeKeepsTheSampleSources_data() {
  QTest::addColumn<QString>("rsName");
  // One row for each sample source the test database holds.
  for (const char* name : {"Unit", "Customer", "Item", "SalesBill", "SalesBillLine"})
    QTest::newRow(name) << QString(name);
}

// The sample sources are written as Execute writes them: run again on their
// own select with Save Value, they come out unchanged.
void RecordsetTest::executeKeepsTheSampleSources() {
  QFETCH(QString, rsName);
  DesignerDatabase db;
  auto w = Open(rsName);
  const QString insertSQL = w->txtInsert()->toPlainText();
  const QString updateSQL = w->txtUpdate()->toPlainText();
  QStringList before;
  for (int r = 1; r < w->vsData()->Rows(); ++r) before << FieldCells(*w->vsData(), r);
  // Save Value is on, so values already in the rows are carried over rather than reset to
  // defaults.
  w->chkSave()->setChecked(true);
  // The select box still holds the select loaded with the source, so Execute reruns it unchanged.
  w->cmdExecute()->click();
  QStringList after;
  for (int r = 1; r < w->vsData()->Rows(); ++r) after << FieldCells(*w->vsData(), r);
  QCOMPARE(after, before);
  QCOMPARE(w->txtInsert()->toPlainText(), insertSQL);
  QCOMPARE(w->txtUpdate()->toPlainText(), updateSQL);
}

void RecordsetTest::executeSaveValue_data() {
  QTest::addColumn<bool>("saveValue");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("code");
  // With Save Value on, Name and Code keep their stored key, input range and length cells. With it
  // off they fall back to the same defaults a new field gets.
  QTest::newRow("kept") << true << "Name|Text|Name|0|1|0|1|Any||50||||||||||0||"
                        << "Code|Text|Code|1|1|0|1|DigitalOrLetter||20||||||||||0||";
  QTest::newRow("defaults") << false << "Name|Text|Name|0|1|0|0|Any||0||||||||||0||"
                            << "Code|Text|Code|0|1|0|0|Any||0||||||||||0||";
}

void RecordsetTest::executeSaveValue() {
  QFETCH(bool, saveValue);
  QFETCH(QString, name);
  QFETCH(QString, code);
  DesignerDatabase db;
  // Name's IsKey is set to 'False' in the database first, and the kept row shows 0 in that cell,
  // so the kept value is read from storage.
  db.Exec("update tblRecordset set IsKey='False' where RsName='Customer' and Field='Name'");
  auto w = Open("Customer");
  w->chkSave()->setChecked(saveValue);
  // Adds Code and renames City to Town. Town matches no stored field, so it takes the defaults in
  // both data rows.
  w->txtSelect()->setPlainText("select ID,Name,Code,City as Town from Customer");
  w->cmdExecute()->click();
  const rd::FlexGrid& grid = *w->vsData();
  QCOMPARE(GridColumn(grid, C::kField), (QStringList{"ID", "Name", "Code", "Town"}));
  QCOMPARE(FieldCells(grid, 2), name);
  QCOMPARE(FieldCells(grid, 3), code);
  QCOMPARE(FieldCells(grid, 4), QString("Town|Text|Town|0|1|0|0|Any||0||||||||||0||"));

  // Save stores the grid's rows in grid order; Code's MaxLength then shows whether the kept value
  // reached the database.
  w->cmdSave()->click();
  QCOMPARE(w->result(), int(QDialog::Accepted));
  QCOMPARE(DesignerDatabase::Column("select Field from tblRecordset where RsName='Customer' "
                                    "order by ID"),
           (QStringList{"ID", "Name", "Code", "Town"}));
  QCOMPARE(StoredValue("Customer", "Code", "MaxLength"), QString(saveValue ? "20" : "0"));
}

void RecordsetTest::executeRefusesAnythingButOneQuery_data() {
  QTest::addColumn<QString>("statement");
  QTest::newRow("delete") << "delete from Unit";
  QTest::newRow("update") << "update Unit set Name='x'";
  QTest::newRow("insert") << "insert into Unit(Name) values('x')";
  QTest::newRow("drop") << "drop table Unit";
  QTest::newRow("query, then a delete") << "select ID,Name from Unit; delete from Unit";
  // Tries to close a surrounding bracket and add statements after it; it must be refused like the
  // plain delete.
  QTest::newRow("closing the bracket") << "select ID from Unit) x; delete from Unit; select (1";
  QTest::newRow("no table") << "select ID,Name from Nowhere";
}

void RecordsetTest::executeRefusesAnythingButOneQuery() {
  QFETCH(QString, statement);
  DesignerDatabase db;
  // After each refusal the grid and the insert statement must still be Unit's as loaded.
  auto w = Open("Unit");
  const QString insertSQL = w->txtInsert()->toPlainText();
  Execute(*w, "Unit", statement);
  QVERIFY(!db.Ui().boxes.isEmpty());
  QCOMPARE(db.Ui().boxes.last().text, rd::GetLangString(rd::LangKey::SelectStatementFailed));
  QCOMPARE(db.Ui().boxes.last().icon, rd::MsgIcon::Exclamation);
  QCOMPARE(GridColumn(*w->vsData(), C::kField), (QStringList{"ID", "Name"}));
  QCOMPARE(w->txtInsert()->toPlainText(), insertSQL);
  // The Unit table must still hold its five names, so none of the statements ran.
  QCOMPARE(DesignerDatabase::Column("select group_concat(Name) from Unit"),
           QStringList{"pcs,box,set,kg,m"});
}

void RecordsetTest::saveIsOneTransaction() {
  DesignerDatabase db;
  // The trigger aborts any insert of an Email field row, so the save fails partway through
  // Customer's rows.
  db.Exec("create trigger RefuseEmail before insert on tblRecordset when new.Field='Email' "
          "begin select raise(abort,'refused'); end");
  const QStringList before = Stored("Customer");
  auto w = Open("Customer");
  // PrintLines is set to 2 here and checked on the Code row after the second save.
  w->txtLines()->setText("2");
  w->cmdSave()->click();
  QCOMPARE(db.Ui().boxes.size(), 1);
  QVERIFY(db.Ui().boxes[0].text.contains("refused"));
  QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Critical);
  QVERIFY(w->result() != QDialog::Accepted);
  // Stored rows equal to the earlier snapshot show that the deletes and inserts before the failure
  // were rolled back together.
  QCOMPARE(Stored("Customer"), before);

  db.Exec("drop trigger RefuseEmail");
  w->cmdSave()->click();
  QCOMPARE(w->result(), int(QDialog::Accepted));
  const QStringList ids = DesignerDatabase::Column(
      "select ID from tblRecordset where RsName='Customer' order by ID");
  QCOMPARE(DesignerDatabase::Column("select Field from tblRecordset where RsName='Customer' "
                                    "order by ID"),
           GridColumn(*w->vsData(), C::kField));
  // Stored puts ID first in each joined row, so section 0 of the last old row is the largest old
  // ID. New IDs above it show the rows were inserted again rather than updated in place.
  QVERIFY(ids.first().toInt() > before.last().section('|', 0, 0).toInt());
  QCOMPARE(StoredValue("Customer", "Code", "PrintLines"), QString("2"));
}

void RecordsetTest::saveWritesBoxesAndCells() {
  DesignerDatabase db;
  auto w = Open();
  // The name is given with spaces around it, to check where trimming happens.
  Execute(*w, " Supplier ", "select ID,Name from Unit");
  w->txtOrder()->setPlainText("  ORDER BY Name  ");
  w->txtGrid()->setText(" Total=<GetGridColSum:Amount> 'x' ");
  rd::FlexGrid& grid = *w->vsData();
  // Row 2 is Name, because ID comes first in the select.
  grid.SetTextMatrix(2, C::kLanguage, "  Supplier's name ");
  grid.SetTextMatrix(2, C::kCalculate, "Code=@Name");
  grid.SetTextMatrix(2, C::kSpecField, " createdby ");
  w->cmdSave()->click();
  QCOMPARE(w->result(), int(QDialog::Accepted));
  // The name, order box, caption and SpecField cell are stored trimmed, while the grid calculation
  // box is stored exactly as typed.
  QCOMPARE(StoredValue("Supplier", "Name", "RsName"), QString("Supplier"));
  QCOMPARE(StoredValue("Supplier", "Name", "OrderArea"), QString("ORDER BY Name"));
  QCOMPARE(StoredValue("Supplier", "Name", "WhereArea"), QString("<null>"));
  QCOMPARE(StoredValue("Supplier", "Name", "GridCalculate"),
           QString(" Total=<GetGridColSum:Amount> 'x' "));
  QCOMPARE(StoredValue("Supplier", "Name", "[Language]"), QString("Supplier's name"));
  QCOMPARE(StoredValue("Supplier", "Name", "Calculate"), QString("Code=@Name"));
  QCOMPARE(StoredValue("Supplier", "Name", "SpecField"), QString("createdby"));
  QCOMPARE(StoredValue("Supplier", "Name", "InputExp"), QString("<null>"));
  // The insert statement keeps the untrimmed name Execute built it from, giving two spaces after
  // into.
  QCOMPARE(StoredValue("Supplier", "ID", "InsertSQL"),
           QString("Insert into  Supplier (Name) Values('@Name')"));
}

void RecordsetTest::saveFlags_data() {
  QTest::addColumn<QString>("cell");
  QTest::addColumn<QString>("stored");
  // Maps each flag cell's text to the digit Save stores: 0, False, false and empty store 0, while
  // 1, True and -1 store 1.
  QTest::newRow("0") << "0" << "0";
  QTest::newRow("False") << "False" << "0";
  QTest::newRow("false") << "false" << "0";
  QTest::newRow("empty") << "" << "0";
  QTest::newRow("1") << "1" << "1";
  QTest::newRow("True") << "True" << "1";
  QTest::newRow("-1") << "-1" << "1";
}

void RecordsetTest::saveFlags() {
  QFETCH(QString, cell);
  QFETCH(QString, stored);
  DesignerDatabase db;
  auto w = Open();
  Execute(*w, "Supplier", "select ID,Name from Unit");
  // All five flag cells of the Name row get the same text, so one concatenated column covers them
  // all.
  for (int c : {C::kIsKey, C::kIsShow, C::kIsReadOnly, C::kIsInput, C::kIsBillID})
    w->vsData()->SetTextMatrix(2, c, cell);
  w->cmdSave()->click();
  QCOMPARE(DesignerDatabase::Column("select IsKey||IsShow||IsReadOnly||IsInput||IsBillID from "
                                    "tblRecordset where Field='Name' and RsName='Supplier'"),
           QStringList{stored.repeated(5)});
}

void RecordsetTest::saveUnderANewNameKeepsTheOldRows() {
  DesignerDatabase db;
  const QStringList unit = Stored("Unit");
  auto w = Open("Unit");
  // Saving an opened source under an unused name writes a copy without asking anything, and leaves
  // Unit's own rows as they were.
  w->txtName()->setText("Unit Copy");
  w->cmdSave()->click();
  QCOMPARE(db.Ui().texts(), QStringList());
  QCOMPARE(w->result(), int(QDialog::Accepted));
  QCOMPARE(Stored("Unit"), unit);
  // The copy carries over the captions of the loaded rows.
  QCOMPARE(DesignerDatabase::Column("select [Language] from tblRecordset where "
                                    "RsName='Unit Copy' order by ID"),
           (QStringList{"ID", "Unit"}));
}

void RecordsetTest::newSourceTakingAUsedName_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<QString>("caption");
  // Ok replaces Unit's rows with Execute's fresh ones, so the caption becomes the default "Name".
  // Cancel keeps the stored caption "Unit".
  QTest::newRow("replace") << int(rd::MsgResult::Ok) << "Name";
  QTest::newRow("keep") << int(rd::MsgResult::Cancel) << "Unit";
}

void RecordsetTest::newSourceTakingAUsedName() {
  QFETCH(int, answer);
  QFETCH(QString, caption);
  DesignerDatabase db;
  auto w = Open();
  // The lower-case name still counts as taken by Unit, so the replace question is asked.
  Execute(*w, "unit", "select ID,Name from Unit");
  // The queued answer is the one the confirmation box receives.
  db.Ui().answers << rd::MsgResult(answer);
  w->cmdSave()->click();
  QCOMPARE(db.Ui().texts(),
           QStringList{rd::ReplaceParams(rd::GetLangString(rd::LangKey::ConfirmReplaceRecordSource),
                                         {"unit"})});
  QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Question);
  QCOMPARE(w->result() == QDialog::Accepted, answer == int(rd::MsgResult::Ok));
  QCOMPARE(StoredValue("Unit", "Name", "[Language]"), caption);
}

void RecordsetTest::saveWithoutFieldRowsIsRefused_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("select");  // run by Execute; it fails
  // Three ways to reach Save with no field rows: never executed, a failed Execute, and a stored
  // source's name typed without executing.
  QTest::newRow("new name, not executed") << "Supplier" << "";
  QTest::newRow("new name, execute failed") << "Supplier" << "select Nothing from Nowhere";
  QTest::newRow("name of a stored source") << "unit" << "";
}

void RecordsetTest::saveWithoutFieldRowsIsRefused() {
  QFETCH(QString, name);
  QFETCH(QString, select);
  DesignerDatabase db;
  const QStringList unit = Stored("Unit");
  auto w = Open();
  w->txtName()->setText(name);
  if (!select.isEmpty()) {
    Execute(*w, name, select);
    // Execute's own failure boxes are cleared, so only Save's message is compared.
    db.Ui().boxes.clear();
  }
  db.Ui().answers << rd::MsgResult::Ok;  // to a question whether to replace it
  w->cmdSave()->click();
  // Only the refusal appears, so Save refuses before any replace question would use the queued
  // answer.
  QCOMPARE(db.Ui().texts(), QStringList{"Press Execute to make the field rows before saving."});
  QVERIFY(w->result() != QDialog::Accepted);
  QCOMPARE(w->txtName()->text(), name);
  // The stored Unit rows are untouched, and a new name has no rows at all.
  QCOMPARE(Stored(name), name == "unit" ? unit : QStringList());
}

// A save refused after its first field row, and a query that Execute
// cannot read, are told once the database is let go: another program
// writes while each box is open.
void RecordsetTest::failureLetsGoBeforeItsMessage_data() {
  QTest::addColumn<QString>("select");   // run by Execute
  QTest::addColumn<QString>("trigger");  // refuses the save
  QTest::addColumn<QString>("error");    // the database's
  // The trigger aborts the Name row, which comes after ID, so the save fails with one row already
  // written in its transaction.
  QTest::newRow("save refused at its second row")
      << "select ID,Name from Unit"
      << "create trigger refuse before insert on tblRecordset when new.Field='Name' "
         "begin select raise(abort, 'no names'); end"
      << "no names";
  QTest::newRow("execute of a query that fails")
      << "select Missing from Nowhere" << QString() << "no such table: Nowhere";
}

void RecordsetTest::failureLetsGoBeforeItsMessage() {
  QFETCH(QString, select);
  QFETCH(QString, trigger);
  QFETCH(QString, error);
  DesignerDatabase db;
  if (!trigger.isEmpty()) db.Exec(trigger);
  auto w = Open();
  savelocks::OtherProgram other;
  QStringList writes;
  // Each message box shown makes the other program write, and each write's outcome is recorded in
  // writes.
  savelocks::WatchedUi* ui = savelocks::WriteAtEveryBox(other, &writes);
  Execute(*w, "Supplier", select);
  QStringList messages{error};
  // A failed Execute shows the database's error followed by SelectStatementFailed. A refused save
  // shows only the error.
  if (trigger.isEmpty())
    messages << rd::GetLangString(rd::LangKey::SelectStatementFailed);
  else
    w->cmdSave()->click();
  QCOMPARE(ui->texts(), messages);
  // One successful write per box shows the database was free at every message.
  QCOMPARE(writes, QStringList(messages.size(), "written"));
  // Neither failure leaves any Supplier row behind.
  QCOMPARE(Stored("Supplier"), QStringList());
}

void RecordsetTest::saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy() {
  DesignerDatabase db;
  auto w = Open();
  Execute(*w, "Supplier", "select ID,Name from Unit");
  savelocks::OtherProgram other;
  QVERIFY(other.Lock());
  {
    // Waits are counted only around the click inside this block.
    LockWaits waits;
    w->cmdSave()->click();
    QCOMPARE(waits.Count(), 1);
  }
  // The busy message, an open dialog and no stored rows show the save gave up after its single
  // wait.
  QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::DatabaseBusy)});
  QVERIFY(w->result() != QDialog::Accepted);
  QVERIFY(other.Unlock());
  QCOMPARE(Stored("Supplier"), QStringList());
  // Once the lock is released the same save succeeds and writes two rows, ID and Name.
  w->cmdSave()->click();
  QCOMPARE(w->result(), int(QDialog::Accepted));
  QCOMPARE(Stored("Supplier").size(), 2);
}

void RecordsetTest::modifyOpensTheFieldEditor() {
  DesignerDatabase db;
  auto w = Open("Item");
  w->setWindowTitle("Item source");
  // With no row selected, Modify does nothing and the editor is never run.
  w->vsData()->SetRow(-1);
  w->cmdListModify()->click();
  QCOMPARE(w->editorsShown, 0);

  QString shown;
  // Records the editor's title, row and field, so each way of opening it can be compared.
  w->onEditor = [&](rd::frmRsEdit& editor) {
    shown = editor.windowTitle() + "|" + QString::number(editor.SelectRow()) + "|" +
            editor.txtField()->text();
  };
  w->vsData()->SetRow(4);
  w->cmdListModify()->click();
  // The title is the window's title plus " - Modify", the row is the grid's current row, and the
  // field is read from that row.
  QCOMPARE(shown, QString("Item source - Modify|4|Unit"));
  w->vsData()->SetRow(2);
  // Double-clicking a row opens the same editor on that row.
  emit w->vsData()->DblClick(2);
  QCOMPARE(shown, QString("Item source - Modify|2|Code"));
}

// Modify under another program's lock: one wait, one busy message, no
// field editor, the field row as it was.
void RecordsetTest::fieldEditorUnreadUnderALockDoesNotOpen() {
  DesignerDatabase db;
  auto w = Open("Item");
  w->vsData()->SetRow(2);
  const QString row = FieldCells(*w->vsData(), 2);
  savelocks::OtherProgram other;
  // Reads are locked, so even reading the field row for the editor must wait.
  QVERIFY(other.LockReads());
  {
    LockWaits waits;
    w->cmdListModify()->click();
    QCOMPARE(waits.Count(), 1);
  }
  QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::DatabaseBusy)});
  QCOMPARE(w->editorsShown, 0);
  // The blocked read leaves the field row's cells exactly as they were.
  QCOMPARE(FieldCells(*w->vsData(), 2), row);
  QVERIFY(other.Unlock());
}

// Every control shows its column and Save writes it back there: unchanged
// rows come back unchanged, and each changed control lands in its column.
void RecordsetTest::fieldEditorMapsEveryColumn() {
  DesignerDatabase db;
  auto w = Open("SalesBill");
  rd::FlexGrid& grid = *w->vsData();
  // Each row makes a round trip: open the editor, read the row, save unchanged, and expect the
  // same cells back.
  for (int r = 1; r < grid.Rows(); ++r) {
    const QString cells = FieldCells(grid, r);
    // The editor is built directly rather than through RunEditor; SetForm, SetSelectRow,
    // InitControl and GetData are called in that order before use.
    rd::frmRsEdit editor;
    editor.SetForm(w.get());
    editor.SetSelectRow(r);
    editor.InitControl();
    QVERIFY(editor.GetData());
    editor.cmdSave()->click();
    QCOMPARE(FieldCells(grid, r), cells);
  }

  const int row = RowOf(grid, "CustCode");
  rd::frmRsEdit editor;
  editor.SetForm(w.get());
  editor.SetSelectRow(row);
  editor.InitControl();
  editor.GetData();
  // An existing row's lookup source and return fields are shown as stored.
  QCOMPARE(editor.txtOptionRs()->currentText(), QString("Customer"));
  QCOMPARE(editor.txtReturnField()->text(), QString("CustCode=Code;CustName=Name"));
  // The field name cannot be edited for an existing row.
  QCOMPARE(editor.txtField()->isReadOnly(), true);
  editor.cboControlType()->setCurrentText("ComboList");
  editor.txtLanguage()->setText("Client");
  editor.chkKey()->setChecked(true);
  editor.chkShow()->setChecked(false);
  editor.chkReadOnly()->setChecked(true);
  editor.chkInput()->setChecked(false);
  editor.cboInputRange()->setCurrentText("Custom");
  editor.txtInputExp()->setText("len(@1)>2");
  editor.txtMaxLength()->setText("12");
  // Default value and save format are picked by index, so the saved text is the list's entry
  // there: the expected row shows the user name and the date format entries.
  editor.txtDefaultValue()->setCurrentIndex(1);
  editor.txtDisplayFormat()->setEditText("<GetFormatValue:0>");
  editor.txtSaveFormat()->setCurrentIndex(0);
  editor.txtOptionRs()->setEditText("Item");
  editor.txtReturnField()->setText("CustCode=Code");
  editor.txtTotalSQL()->setText("select 1");
  editor.txtTotalFormat()->setText("0.0");
  editor.txtTotalLanguage()->setText("Sum");
  editor.txtCalculate()->setText("CustName=@CustCode");
  editor.chkBillID()->setChecked(true);
  editor.txtBillID()->setText("C<GetAutoValue:000>");
  editor.cboSpecField()->setCurrentText("modifiedby");
  editor.cmdSave()->click();
  // Each control's new value lands in its own column, in the grid's column order from Field to
  // SpecField.
  QCOMPARE(FieldCells(grid, row),
           QString("CustCode|ComboList|Client|1|0|1|0|Custom|len(@1)>2|12|<GetSysInfo:UserName>|"
                   "<GetFormatValue:0>|<GetFormatValue:yyyy-MM-dd hh:mm:ss>|Item|CustCode=Code|"
                   "select 1|0.0|Sum|CustName=@CustCode|1|C<GetAutoValue:000>|modifiedby"));
}

void RecordsetTest::fieldEditorRules() {
  DesignerDatabase db;
  auto w = Open("SalesBill");
  rd::FlexGrid& grid = *w->vsData();
  const int row = RowOf(grid, "Remark");
  // A Custom input range and a set bill flag make the expression and bill ID boxes editable when
  // the editor reads the row.
  grid.SetTextMatrix(row, C::kInputRange, "Custom");
  grid.SetTextMatrix(row, C::kInputExp, "len(@1)<200");
  grid.SetTextMatrix(row, C::kControlType, "RichText");
  grid.SetTextMatrix(row, C::kIsBillID, "1");
  rd::frmRsEdit editor;
  editor.SetForm(w.get());
  editor.SetSelectRow(row);
  editor.InitControl();
  editor.GetData();
  QVERIFY(!editor.txtInputExp()->isReadOnly());
  QVERIFY(!editor.txtBillID()->isReadOnly());
  QCOMPARE(editor.cboControlType()->currentText(), QString("RichText"));
  // Index 0 of the special field list stands for no special field, as Remark has none.
  QCOMPARE(editor.cboSpecField()->currentIndex(), 0);
  // Switching to Any makes the expression read-only, and unticking the bill flag does the same to
  // the bill ID box.
  editor.cboInputRange()->setCurrentText("Any");
  QVERIFY(editor.txtInputExp()->isReadOnly());
  editor.chkBillID()->setChecked(false);
  QVERIFY(editor.txtBillID()->isReadOnly());
  // A read-only box is also drawn with a different base colour than an editable one.
  QVERIFY(editor.txtInputExp()->palette().color(QPalette::Base) !=
          editor.txtLanguage()->palette().color(QPalette::Base));
  // Cancel leaves the grid as it was.
  editor.cmdCancel()->click();
  QCOMPARE(grid.TextMatrix(row, C::kInputRange), QString("Custom"));

  // The same editor can still save after Cancel, writing its current state to the row.
  editor.cmdSave()->click();
  QCOMPARE(grid.TextMatrix(row, C::kInputRange), QString("Any"));
  // A box made read-only keeps its text in the grid, and index 0 saves an empty SpecField.
  QCOMPARE(grid.TextMatrix(row, C::kInputExp), QString("len(@1)<200"));
  QCOMPARE(grid.TextMatrix(row, C::kControlType), QString("RichText"));
  QCOMPARE(grid.TextMatrix(row, C::kSpecField), QString());
}

void RecordsetTest::fieldEditorFlags_data() {
  QTest::addColumn<QString>("cell");
  QTest::addColumn<bool>("ticked");
  // Flag cells read into check boxes by the same rule Save uses: 0, False and empty are unticked,
  // while 1, True and -1 are ticked.
  QTest::newRow("0") << "0" << false;
  QTest::newRow("False") << "False" << false;
  QTest::newRow("empty") << "" << false;
  QTest::newRow("1") << "1" << true;
  QTest::newRow("True") << "True" << true;
  QTest::newRow("-1") << "-1" << true;
}

void RecordsetTest::fieldEditorFlags() {
  QFETCH(QString, cell);
  QFETCH(bool, ticked);
  DesignerDatabase db;
  auto w = Open("Unit");
  // All five flag cells of the Name row get the same text before the editor reads the row.
  for (int c : {C::kIsKey, C::kIsShow, C::kIsReadOnly, C::kIsInput, C::kIsBillID})
    w->vsData()->SetTextMatrix(2, c, cell);
  rd::frmRsEdit editor;
  editor.SetForm(w.get());
  editor.SetSelectRow(2);
  editor.InitControl();
  editor.GetData();
  for (QCheckBox* box : {editor.chkKey(), editor.chkShow(), editor.chkReadOnly(),
                         editor.chkInput(), editor.chkBillID()})
    QCOMPARE(box->isChecked(), ticked);
}

// Creates the application object and runs every private slot in declaration order.
QTEST_MAIN(RecordsetTest)
#include "tst_recordset.moc"
