// The detail-row editor over the sample sales bills: a master editor on a
// new bill whose grid holds the stored lines of the first bill (or none).
#include <QPushButton>
#include <QtTest>

#include "core/Globals.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "edit/ModalShow.h"
#include "edit/RecordForm.h"
#include "masterdetail/DetailGrid.h"
#include "masterdetail/MasterDetailWindows.h"
#include "masterdetail/frmListEdit.h"
#include "masterdetail/frmMultiEdit.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/FlexGrid.h"
#include "support/ScriptedUi.h"
#include "support/TestProgramFolder.h"

using namespace rd;

namespace {

// The three lines add to 98 + 13.6 + 37.5 = 149.10, the master's Total for this bill. They fill
// grid rows 1 to 3 under the caption row 0, so Rows() is 4 once the bill is loaded.
const QString kFirstBill = "SB202401150001";  // lines I001 4x24.5, I002 2x6.8, I005 10x3.75

// A failing statement records a test failure carrying both the database error and the SQL that
// caused it.
void exec(const QString& sql) {
  QString error;
  QVERIFY2(ExecuteSQL(sql, &error), qPrintable(error + " in " + sql));
}

QString scalar(const QString& sql) {
  Recordset rs;
  if (!OpenRecordset(sql, rs) || rs.Eof()) return "<none>";
  return rs.Fields(0).Text();
}

// Changes the stored definition of one SalesBillLine field, e.g. setLineField("ItemCode",
// "IsKey=1"). Editors read definitions when they load, so call this before opening one.
// assignments is raw SQL, and field is pasted between quotes.
void setLineField(const QString& field, const QString& assignments) {
  exec("update tblRecordset set " + assignments + " where RsName='SalesBillLine' and Field='" +
       field + "'");
}

// An unknown field gives "<no field>", so a mistyped name cannot pass as an empty value.
QString value(const frmListEdit& editor, const QString& field) {
  const FieldDef* def = editor.Fields().FindField(field);
  return def ? editor.Fields().Value(*def) : "<no field>";
}

// Only sets the text and never leaves the field, so no recalculation or formatting runs; type does
// both.
void set(frmListEdit& editor, const QString& field, const QString& text) {
  const FieldDef* def = editor.Fields().FindField(field);
  QVERIFY2(def, qPrintable(field));
  QVERIFY(editor.Fields().SetValue(*def, text));
}

// Types into a field and leaves it, which recalculates and formats.
void type(frmListEdit& editor, const QString& field, const QString& text) {
  set(editor, field, text);
  const FieldDef* def = editor.Fields().FindField(field);
  // sendEvent delivers the focus-out at once, so the recalculation and formatting are finished
  // when type returns.
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(editor.Fields().InputControl(def->label), &out);
}

// The grid column of a detail field.
int column(FlexGrid& grid, const QString& key) {
  // Starts at column 1 and ignores case when matching the key; returns -1 when the field has no
  // grid column.
  for (int c = 1; c < grid.Cols(); ++c)
    if (grid.ColKey(c).compare(key, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

}  // namespace

// Tests frmListEdit, the row editor of a master's detail grid. Each test opens a new-bill
// frmMultiEdit, may load a stored bill's lines into its grid, then opens a row editor bound to
// that master. It then checks the grid, the master's Total, the message boxes and the stored
// counters.
class tst_listedit : public QObject {
  Q_OBJECT

 private:
  // A new folder for each test, holding Config.ini, the language file and the database; init
  // creates it and cleanup drops it.
  std::unique_ptr<TestProgramFolder> folder_;
  // Row editors are bound to this master through SetForm and write into its grid. They are locals
  // of a test, so they are gone before cleanup resets the master.
  std::unique_ptr<frmMultiEdit> master_;
  // Installed by init; it collects every message box, so tests can require none or exactly one.
  ScriptedUi* ui_ = nullptr;

  // The master editor on a new bill; its grid shows the stored lines of
  // billNo ("" for none, as for a new bill).
  frmMultiEdit& openMaster(const QString& billNo) {
    master_ = std::make_unique<frmMultiEdit>();
    master_->SetModuleName("SalesBills");
    master_->SetEditMode(0);
    master_->SetRsName("SalesBill");
    master_->SetRsName2("SalesBillLine");
    master_->SetRelation("BillNo=BillNo");
    master_->setWindowTitle("Sales Bills - Add");
    // QVERIFY returns from the function it is in, which a function returning a reference cannot
    // do, so it runs inside a lambda. A failed Load is recorded and the master is still returned.
    [&] { QVERIFY(master_->Load()); }();
    // An empty billNo leaves the new bill's grid with only its caption row.
    if (!billNo.isEmpty())
      master_->RefreshData(DetailGrid::RelationFilter(master_->Relation(), billNo));
    return *master_;
  }

  // mode 0 adds a row and mode 1 modifies grid row `row`. The editor works on master_, so
  // openMaster must run first.
  std::unique_ptr<frmListEdit> openRowEditor(int mode, int row = 0) {
    auto editor = std::make_unique<frmListEdit>();
    editor->SetForm(master_.get());
    editor->SetEditMode(mode);
    editor->SetRsName("SalesBillLine");
    editor->SetID(row);
    editor->setWindowTitle("Sales Bills - Add - Add");
    [&] { QVERIFY(editor->Load()); }();
    return editor;
  }

  // Read from the master's own fields, so it shows the Total the master computed from its grid
  // after a row save.
  QString masterTotal() {
    const FieldDef* total = master_->Fields().FindField("Total");
    return total ? master_->Fields().Value(*total) : "<no field>";
  }

 private slots:
  // Each test starts from a new folder and sets the globals the code reads: the config and
  // language paths, the SQLite database inside the folder, and an admin user.
  void init() {
    folder_ = std::make_unique<TestProgramFolder>();
    QVERIFY2(folder_->Ok(), qPrintable(folder_->Error()));
    ConfigFile = folder_->File("Config.ini");
    LanguageFile = folder_->File("Language/1033.ini");
    AppTitle = "RecordDesk";
    ServerType = "ACCESS";
    DbConnection = Connection::OpenSqlite(folder_->DatabasePath());
    QVERIFY(DbConnection);
    UserInfo = std::make_unique<clsUserInfo>();
    UserInfo->LoginUser = "admin";
    ui_ = ScriptedUi::Install();
  }
  // The modal runner is cleared so no test's lambda reaches the next test, and the master goes
  // before the UI and globals it uses. The folder is dropped last because DbConnection and the
  // file paths set in init point into it.
  void cleanup() {
    ModalShow::SetRunner({});
    master_.reset();
    ScriptedUi::Uninstall();
    ReleaseGlobals();
    folder_.reset();
  }

  // Visible fields two to a row, a text area across a whole row; the
  // hidden ID and BillNo stay where the first visible field goes.
  void layout_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("places");  // field:left,top in twips
    QTest::addColumn<int>("buttonTop");
    // Columns sit at 120 and 4440 twips and rows 500 apart from 240, with the hidden fields at the
    // first place. Amount's row at 1240, plus 375 and a 240 gap, puts the buttons at 1855.
    QTest::newRow("one-line fields")
        << QString() << QStringList{"ID:120,240", "BillNo:120,240", "ItemCode:120,240",
                                    "ItemName:4440,240", "Qty:120,740", "Price:4440,740",
                                    "Amount:120,1240"}
        << 1240 + 375 + 240;
    // As a text area, ItemName leaves column 2 for a row of its own at 740, and Qty starts 1200
    // lower at 1940. The buttons follow at 2440 + 375 + 240 = 3055.
    QTest::newRow("text area in column 2")
        << "ControlType='TextArea'"
        << QStringList{"ItemCode:120,240", "ItemName:120,740", "Qty:120,1940", "Price:4440,1940",
                       "Amount:120,2440"}
        << 2440 + 375 + 240;
  }
  void layout() {
    QFETCH(QString, change);
    QFETCH(QStringList, places);
    QFETCH(int, buttonTop);
    // Changed before openMaster, since both editors read the field definitions when they load.
    if (!change.isEmpty()) setLineField("ItemName", change);
    openMaster(kFirstBill);
    auto editor = openRowEditor(0);
    for (const QString& place : places) {
      const QString field = place.section(':', 0, 0);
      const QStringList at = place.section(':', 1).split(',');
      const FieldDef* def = editor->Fields().FindField(field);
      QVERIFY2(def, qPrintable(field));
      QLabel* label = editor->Fields().Label1[def->label];
      QCOMPARE(label->pos(), QPoint(Twips::ToPx(at[0].toInt()), Twips::ToPx(at[1].toInt())));
      QWidget* control = editor->Fields().InputControl(def->label);
      // Each input control starts 1200 twips to the right of its label.
      QCOMPARE(control->x(), label->x() + Twips::ToPx(1200));
    }
    QCOMPARE(editor->cmdSave()->y(), Twips::ToPx(buttonTop));
    QCOMPARE(editor->cmdCancel()->x(), Twips::ToPx(6840));
    // Add is the default button, which is why Enter runs Save && Add in the keys test.
    QVERIFY(editor->cmdAdd()->isDefault());
  }

  // The row goes into the grid with the recalculated Amount, and the
  // master's Total follows the grid.
  void saveRow_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("targetRow");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("total");
    // Add: I003 at 2.5 with qty 3 gives 7.50 in the new row 4 (5 rows), and the Total becomes
    // 149.10 + 7.50 = 157.60.
    QTest::newRow("add") << 0 << 0 << "3" << 5 << 4 << "7.50" << 98 + 13.6 + 37.5 + 7.5;
    // Modify row 1 (I001 at 24.50) to qty 10: Amount 245.00 replaces 98, and the Total becomes 245
    // + 13.6 + 37.5 = 296.10.
    QTest::newRow("modify") << 1 << 1 << "10" << 4 << 1 << "245.00" << 245 + 13.6 + 37.5;
  }
  void saveRow() {
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(QString, qty);
    QFETCH(int, rows);
    QFETCH(int, targetRow);
    QFETCH(QString, amount);
    QFETCH(double, total);
    FlexGrid& grid = *openMaster(kFirstBill).vsData();
    auto editor = openRowEditor(mode, row);
    // A new row starts with Qty 1. Price is typed so it is formatted before Qty triggers the
    // Amount.
    if (mode == 0) {
      QCOMPARE(value(*editor, "Qty"), QString("1"));
      set(*editor, "ItemCode", "I003");
      type(*editor, "Price", "2.5");
    } else {
      QCOMPARE(value(*editor, "ItemCode"), QString("I001"));
      QCOMPARE(value(*editor, "Price"), QString("24.50"));
    }
    type(*editor, "Qty", qty);
    QVERIFY(editor->SaveData());
    QCOMPARE(grid.Rows(), rows);
    QCOMPARE(grid.TextMatrix(targetRow, column(grid, "Qty")), qty);
    QCOMPARE(grid.TextMatrix(targetRow, column(grid, "Amount")), amount);
    QCOMPARE(masterTotal().toDouble(), total);
    // An added row carries no BillNo because the master is a new, unsaved bill; a modified stored
    // row keeps its own.
    QCOMPARE(grid.TextMatrix(targetRow, column(grid, "BillNo")), mode == 0 ? QString() : kFirstBill);
    QVERIFY(ui_->boxes.isEmpty());
  }

  // A row that is no longer in the grid is not opened, nor written.
  void modifyOfMissingRow() {
    FlexGrid& grid = *openMaster(kFirstBill).vsData();
    // Built by hand because openRowEditor would stop the test at its failing Load. grid.Rows() is
    // one past the last row.
    frmListEdit editor;
    editor.SetForm(master_.get());
    editor.SetEditMode(1);
    editor.SetRsName("SalesBillLine");
    editor.SetID(grid.Rows());
    QVERIFY(!editor.Load());
    QCOMPARE(ui_->boxes.size(), 1);
    // After the refused load a save is refused too, and the grid keeps its 4 rows.
    QVERIFY(!editor.SaveData());
    QCOMPARE(grid.Rows(), 4);
  }

  // The key is compared with the other rows of the list, as the save will
  // write them: rows removed or added since loading count as they stand.
  void keyCheck_data() {
    QTest::addColumn<QString>("bill");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("removed");   // a row removed first, or -1
    QTest::addColumn<QString>("added");  // an item added first, or empty
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("refused");
    QTest::newRow("add a listed item") << kFirstBill << 0 << 0 << -1 << "" << "I001" << true;
    // The key comparison is expected to ignore case and trailing blanks, so "i001  " still clashes
    // with I001.
    QTest::newRow("other case, blanks after") << kFirstBill << 0 << 0 << -1 << "" << "i001  " << true;
    QTest::newRow("add a new item") << kFirstBill << 0 << 0 << -1 << "" << "I004" << false;
    QTest::newRow("modify keeps its own") << kFirstBill << 1 << 1 << -1 << "" << "I001" << false;
    QTest::newRow("modify to another's") << kFirstBill << 1 << 2 << -1 << "" << "I001" << true;
    QTest::newRow("new master, nothing listed") << QString() << 0 << 0 << -1 << "" << "I001" << false;
    // A quote in the value neither matches a row nor breaks the check.
    QTest::newRow("quote in the key") << kFirstBill << 0 << 0 << -1 << "" << "I0'1" << false;
    // Row 1 (I001) is removed from the grid first, so I001 is free again even though it is still
    // stored.
    QTest::newRow("removed row's item again") << kFirstBill << 0 << 0 << 1 << "" << "I001" << false;
    // A row added but not yet stored still counts for the key check.
    QTest::newRow("same new item twice") << QString() << 0 << 0 << -1 << "I004" << "I004" << true;
  }
  void keyCheck() {
    QFETCH(QString, bill);
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(int, removed);
    QFETCH(QString, added);
    QFETCH(QString, item);
    QFETCH(bool, refused);
    // Makes ItemCode the key before anything loads, so the row editor checks it on save.
    setLineField("ItemCode", "IsKey=1");
    FlexGrid& grid = *openMaster(bill).vsData();
    // The value -1 skips the removal, and row 0 is never removed because it holds the captions.
    if (removed > 0) QVERIFY(grid.RemoveItem(removed));
    if (!added.isEmpty()) {
      auto first = openRowEditor(0);
      set(*first, "ItemCode", added);
      QVERIFY(first->SaveData());
    }
    const int rowsBefore = grid.Rows();
    auto editor = openRowEditor(mode, row);
    set(*editor, "ItemCode", item);
    QCOMPARE(editor->SaveData(), !refused);
    // The expected message is the language string with the field caption "Item" put in.
    const QString taken = ReplaceParams(GetLangString(LangKey::FieldValueTaken), {"Item"});
    QCOMPARE(ui_->texts(), refused ? QStringList{taken} : QStringList{});
    // Only an accepted add grows the grid; a modify or a refusal leaves the row count as it was.
    QCOMPARE(grid.Rows(), rowsBefore + (mode == 0 && !refused ? 1 : 0));
  }

  // Save && Add from a modified row updates it, then goes on adding.
  void saveAndAdd() {
    FlexGrid& grid = *openMaster(kFirstBill).vsData();
    auto editor = openRowEditor(1, 2);
    type(*editor, "Qty", "5");
    // Row 2 is I002 at 6.80, so qty 5 writes 34.00 in place. The form is then cleared to add-mode
    // defaults: Qty 1 and Amount 0.00.
    editor->cmdAdd_Click();
    QCOMPARE(grid.Rows(), 4);
    QCOMPARE(grid.TextMatrix(2, column(grid, "Amount")), QString("34.00"));
    QCOMPARE(editor->EditMode(), 0);
    QCOMPARE(value(*editor, "ItemCode"), QString());
    QCOMPARE(value(*editor, "Qty"), QString("1"));
    QCOMPARE(value(*editor, "Amount"), QString("0.00"));

    set(*editor, "ItemCode", "I004");
    type(*editor, "Price", "12");
    editor->cmdSave_Click();
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QCOMPARE(grid.Rows(), 5);
    QCOMPARE(grid.TextMatrix(4, column(grid, "ItemCode")), QString("I004"));
    QCOMPARE(grid.TextMatrix(2, column(grid, "ItemCode")), QString("I002"));
    // The added I004 line at 12 with qty 1 makes the Total 98 + 34 + 37.5 + 12 = 181.50.
    QCOMPARE(masterTotal().toDouble(), 98 + 34 + 37.5 + 12);
  }

  // Enter is "Save && Add" except in a text area, where it makes a new
  // line; Escape cancels.
  void keys() {
    setLineField("ItemName", "ControlType='TextArea'");
    FlexGrid& grid = *openMaster(kFirstBill).vsData();
    auto editor = openRowEditor(0);
    // Key clicks need a shown, exposed window and real focus; QTRY_VERIFY waits until focus has
    // arrived.
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    set(*editor, "ItemCode", "I004");
    QWidget* area = editor->Fields().InputControl(editor->Fields().FindField("ItemName")->label);
    area->setFocus();
    QTRY_VERIFY(area->hasFocus());
    // Return in the text area adds a newline and saves nothing.
    QTest::keyClick(area, Qt::Key_Return);
    QCOMPARE(value(*editor, "ItemName"), QString("\n"));
    QCOMPARE(grid.Rows(), 4);
    QWidget* code = editor->Fields().InputControl(editor->Fields().FindField("ItemCode")->label);
    code->setFocus();
    QTRY_VERIFY(code->hasFocus());
    // Return in a single-line field runs Save && Add: row 5 appears, and the editor stays open
    // with cleared fields.
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(grid.Rows(), 5);
    QVERIFY(editor->isVisible());
    QCOMPARE(value(*editor, "ItemCode"), QString());
    // Escape rejects and hides the dialog without adding a row.
    QTest::keyClick(code, Qt::Key_Escape);
    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    QCOMPARE(grid.Rows(), 5);
  }

  // A bill number is previewed, taken on save, and not taken again for
  // the cleared form until the next save; a modified row takes none.
  void billNumbers() {
    // ItemName becomes a bill number drawn from the SalesBillLine counter; the test expects the
    // first preview to be L001.
    setLineField("ItemName", "IsBillID=1, CustomBillID='L<GetAutoValue:000>'");
    FlexGrid& grid = *openMaster(kFirstBill).vsData();
    const int name = column(grid, "ItemName");
    auto editor = openRowEditor(0);
    QCOMPARE(value(*editor, "ItemName"), QString("L001"));
    set(*editor, "ItemCode", "I003");
    // Save && Add takes L001 for row 4, and the cleared form then shows no preview.
    editor->cmdAdd_Click();
    QCOMPARE(grid.TextMatrix(4, name), QString("L001"));
    QCOMPARE(value(*editor, "ItemName"), QString());
    set(*editor, "ItemCode", "I004");
    // The next save takes L002, leaving the stored counter at 2.
    QVERIFY(editor->SaveData());
    QCOMPARE(grid.TextMatrix(5, name), QString("L002"));
    QCOMPARE(scalar("select CurrID from tblBillID where RsName='SalesBillLine'"), QString("2"));

    auto modify = openRowEditor(1, 1);
    QCOMPARE(value(*modify, "ItemName"), QString("A4 Copy Paper"));
    // A modified row keeps its stored name, and the counter stays at 2.
    QVERIFY(modify->SaveData());
    QCOMPARE(grid.TextMatrix(1, name), QString("A4 Copy Paper"));
    QCOMPARE(scalar("select CurrID from tblBillID where RsName='SalesBillLine'"), QString("2"));
  }

  // A refused or failed save leaves the grid, the master and the bill
  // numbers as they were, and the editor keeps what was typed.
  void failedSaveChangesNothing_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    // Three blanks count as blank for the required item, which is expected to raise the
    // FieldRequired message.
    QTest::newRow("required field blank")
        << QString() << "   " << ReplaceParams(GetLangString(LangKey::FieldRequired), {"Item"});
    // The trigger aborts any insert into tblBillID, so taking a bill number fails; the message
    // text is not checked.
    QTest::newRow("bill number refused")
        << "create trigger NoBills before insert on tblBillID begin select raise(abort, 'locked'); end"
        << "I003" << QString();
  }
  void failedSaveChangesNothing() {
    QFETCH(QString, setup);
    QFETCH(QString, item);
    QFETCH(QString, message);
    // With a bill number on the line, the counter row count of 0 shows that the failed save left
    // no counter behind.
    setLineField("ItemName", "IsBillID=1, CustomBillID='L<GetAutoValue:000>'");
    if (!setup.isEmpty()) exec(setup);
    FlexGrid& grid = *openMaster(kFirstBill).vsData();
    const QString total = masterTotal();
    auto editor = openRowEditor(0);
    set(*editor, "ItemCode", item);
    type(*editor, "Qty", "2");
    // Cleared so the save's own message is the only box counted.
    ui_->boxes.clear();
    editor->cmdSave_Click();
    QCOMPARE(editor->result(), int(QDialog::Rejected));
    QCOMPARE(grid.Rows(), 4);
    QCOMPARE(masterTotal(), total);
    QCOMPARE(ui_->boxes.size(), 1);
    if (!message.isEmpty()) QCOMPARE(ui_->boxes[0].text, message);
    // The editor keeps the typed item and the L001 preview for another try.
    QCOMPARE(value(*editor, "ItemCode"), item);
    QCOMPARE(value(*editor, "ItemName"), QString("L001"));
    QCOMPARE(scalar("select count(*) from tblBillID where RsName='SalesBillLine'"), QString("0"));
  }

  // The master editor's list buttons open the registered row editor.
  void openedByTheMasterEditor() {
    // Registers the windows so that the master's list button can create the row editor.
    RegisterMasterDetailWindows();
    FlexGrid& grid = *openMaster(kFirstBill).vsData();
    QString caption;
    // Stands in for running the dialog modally: it checks that the dialog is a frmListEdit,
    // records its caption, and saves one row. cleanup clears the runner.
    ModalShow::SetRunner([&](QDialog* dialog) {
      auto* editor = qobject_cast<frmListEdit*>(dialog);
      QVERIFY(editor);
      caption = editor->windowTitle();
      set(*editor, "ItemCode", "I004");
      editor->cmdSave_Click();
    });
    master_->cmdListAdd_Click();
    // The caption is the AddCaption language string with the master's title put in.
    QCOMPARE(caption, ReplaceParams(GetLangString(LangKey::AddCaption), {master_->windowTitle()}));
    QCOMPARE(grid.Rows(), 5);
    QCOMPARE(grid.TextMatrix(4, column(grid, "ItemCode")), QString("I004"));
  }
};

QTEST_MAIN(tst_listedit)
#include "tst_listedit.moc"
