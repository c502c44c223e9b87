/*
 * Tests that a bill picked from a list is copied into an editor, through FillBillForm, the
 * frmListBill picker and ExecuteButtonFunction. The toolbar button's tag holds '|'-separated
 * parts: the function, the queries, the header field=column map and the detail column map. The
 * query text holds the list, header and detail queries separated by ';', and @BillNo in them is
 * replaced by the picked value. The editors are fakes with a grid named vsData and a counted
 * GridCalculate, so a finished copy can be told from one that stopped. Each test starts from the
 * fresh tables made in init and reads any messages from the fixture's Ui record.
 */
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "BrowseFixture.h"
#include "browse/BillCopy.h"
#include "browse/FillBillForm.h"
#include "browse/frmListBill.h"
#include "browse/modToolbar.h"
#include "core/modCommon.h"
#include "edit/FieldControls.h"
#include "expressions/EditorFields.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/ToolbarButton.h"

using namespace rd;

namespace {

// Caption labels 1..3: Customer (Text 1), Paid (Check 1), Note (an unknown control type).
class FakeFields : public QObject, public EditorFields {
 public:
  explicit FakeFields(QObject* parent) : QObject(parent) {}
  // Index 0 is empty, so labels 1..3 carry tags of the form field|type|index. Memo is no known
  // control type; the copy test expects the value stored under ControlKind::Other index 1 to stay
  // "keep" even though Note is mapped.
  QStringList tags{"", "Customer|Text|1", "Paid|Check|1", "Note|Memo|1"};
  // Keyed by the control kind as an int and the control's index; a pair never written reads as an
  // empty string.
  QMap<QPair<int, int>, QString> values;
  int LabelCount() const override { return int(tags.size()); }
  QString LabelTag(int label) const override { return tags.value(label); }
  QString FieldValue(ControlKind kind, int index) const override {
    return values.value({int(kind), index});
  }
  // Always accepts the value, unlike the real controls of ControlsEditor, which can refuse one.
  bool SetFieldValue(ControlKind kind, int index, const QString& value) override {
    values[{int(kind), index}] = value;
    return true;
  }
  bool SetPickerFormat(int, const QString&) override { return true; }
  QString Caption() const override { return "Editor"; }
};

class FakeEditor : public QDialog {
  Q_OBJECT
 public:
  // The grid has columns Item, Qty and CreatedBy after an unnamed column 0, and one data row
  // holding "old". A kept row can thus be told from a replaced one.
  FakeEditor() : fields(new FakeFields(this)), grid(new FlexGrid(this)), toolbar(new Toolbar(this)) {
    grid->setObjectName("vsData");
    grid->SetCols(4);
    grid->SetColKey(1, "Item");
    grid->SetColKey(2, "Qty");
    grid->SetColKey(3, "CreatedBy");
    grid->AddItem(QString());
    grid->SetTextMatrix(1, 1, "old");
    // Both controls start at "keep", so a test can see which ones the copy wrote.
    fields->SetFieldValue(ControlKind::Text, 1, "keep");
    fields->SetFieldValue(ControlKind::Other, 1, "keep");
  }
  // Q_INVOKABLE makes it reachable through the meta-object system; tests expect a count of 1 after
  // a finished copy and 0 after a failed one.
  Q_INVOKABLE void GridCalculate() { ++calculated; }
  // Each call makes a new button owned by the toolbar, so it is freed with the editor.
  ToolbarButton* Button(const QString& tag) {
    auto* b = new ToolbarButton("Copy", ToolbarButton::Default, toolbar);
    b->SetTag(tag);
    return b;
  }
  FakeFields* fields;
  FlexGrid* grid;
  Toolbar* toolbar;
  int calculated = 0;
};

// The single-record editor: fields, no grid and nothing to total.
class SingleEditor : public QDialog {
 public:
  // Has no grid and no GridCalculate, so only header fields can be copied into it.
  SingleEditor() : fields(new FakeFields(this)), toolbar(new Toolbar(this)) {}
  FakeFields* fields;
  Toolbar* toolbar;
};

// An editor over real input controls: Customer (Text), Kind (ComboList of
// Retail and Trade), Due (DateTime), Paid (Check); a grid with one line.
class ControlsEditor : public QDialog, public FieldControls {
  Q_OBJECT
 public:
  // Fields are added in the order Customer, Kind, Due, Paid, which is the order values() reports
  // them in.
  ControlsEditor() : FieldControls(this), grid(new FlexGrid(this)), toolbar(new Toolbar(this)) {
    add("Customer", "Text", ControlKind::Text);
    add("Kind", "ComboList", ControlKind::ComboList);
    add("Due", "DateTime", ControlKind::DateTime);
    add("Paid", "Check", ControlKind::Check);
    // Gives the Kind list exactly two items, so a header value outside them must be refused.
    Combo2[1]->addItems({"Retail", "Trade"});
    SetFieldValue(ControlKind::Text, 1, "keep");
    SetFieldValue(ControlKind::DateTime, 1, "2024-01-02 03:04:05");
    grid->setObjectName("vsData");
    grid->SetCols(2);
    grid->SetColKey(1, "Item");
    grid->AddItem(QString());
    grid->SetTextMatrix(1, 1, "old");
  }
  Q_INVOKABLE void GridCalculate() { ++calculated; }
  // One value per field, in field order, so the whole form can be compared before and after a
  // copy.
  QStringList values() const {
    QStringList out;
    for (const FieldDef& field : Fields()) out << Value(field);
    return out;
  }
  ToolbarButton* Button(const QString& tag) {
    auto* b = new ToolbarButton("Copy", ToolbarButton::Default, toolbar);
    b->SetTag(tag);
    return b;
  }
  FlexGrid* grid;
  Toolbar* toolbar;
  int calculated = 0;

 private:
  void add(const QString& field, const QString& type, ControlKind kind) {
    // The next label index after the highest loaded one; the tag ties that label to its field
    // name, its type and the index LoadControl reports for the new control.
    const int label = Label1.UBound() + 1;
    Label1.Load(label);
    int index = 0;
    LoadControl(kind, &index);
    Label1.SetTag(label, field + "|" + type + "|" + QString::number(index));
  }
};

const QString kList = "select BillNo, Customer from tblBill order by BillNo";
// The detail query selects the picked bill's lines by its @BillNo placeholder, ordered by Item.
const QString kDetail = "select * from tblBillItem where BillNo='@BillNo' order by Item";

}  // namespace

class TestListBill : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    // Each test gets a new database. B2 has a null Customer and no lines, and one of B1's two
    // lines has a null Item.
    db_ = std::make_unique<browsefixture::Database>();
    for (const char* sql :
         {"create table tblBill (BillNo text, Customer text, Paid int)",
          "create table tblBillItem (BillNo text, Item text, Qty int)",
          "insert into tblBill values ('B1', 'Acme', 1)",
          "insert into tblBill values ('B2', null, 0)",
          "insert into tblBillItem values ('B1', 'Nut', 3)",
          "insert into tblBillItem values ('B1', null, 5)"})
      browsefixture::Database::Exec(sql);
  }
  void cleanup() { db_.reset(); }

  void copy_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("detailMap");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QStringList>("items");
    const QString header = "select * from tblBill where BillNo='@BillNo'";
    const QString map = "Item=Item;Qty=Qty";
    // In SQLite, NULL sorts before text, so the null Item comes first: the grid gets "" and then
    // "Nut".
    QTest::newRow("header and rows") << "B1" << header << map << "Acme" << QStringList{"", "Nut"};
    QTest::newRow("placeholder in any case")
        << "B1" << "select * from tblBill where BillNo='@billno'" << map << "Acme"
        << QStringList{"", "Nut"};
    // With an empty detail map, the grid's "old" row is left as it is.
    QTest::newRow("no detail mapping keeps the rows") << "B1" << header << "" << "Acme"
                                                      << QStringList{"old"};
    // B2's null Customer is copied as an empty string, and with no lines the grid keeps only its
    // header row.
    QTest::newRow("null header, no records") << "B2" << header << map << "" << QStringList{};
    // The picked value contains the ';' that separates the queries, yet B;3's header and line are
    // still found.
    QTest::newRow("picked value holding ;") << "B;3" << header << map << "Semi"
                                            << QStringList{"Bolt"};
  }
  void copy() {
    QFETCH(QString, picked);
    QFETCH(QString, header);
    QFETCH(QString, detailMap);
    QFETCH(QString, customer);
    QFETCH(QStringList, items);
    // Inserted for every row, so only the B;3 case uses it.
    browsefixture::Database::Exec("insert into tblBill values ('B;3', 'Semi', 0)");
    browsefixture::Database::Exec("insert into tblBillItem values ('B;3', 'Bolt', 1)");
    FakeEditor editor;
    ToolbarButton* button = editor.Button("systemfunction=<ListBillForm:BillNo>|x|"
                                          "Customer=Customer;Paid=Paid;Note=Customer|" + detailMap);
    QVERIFY(FillBillForm(&editor, "M", button, kList + ";" + header + ";" + kDetail, "BillNo", picked));
    QCOMPARE(db_->Ui().boxes.size(), 0);
    QCOMPARE(editor.fields->FieldValue(ControlKind::Text, 1), customer);
    // Note is mapped to Customer, but its Memo type must leave the Other control untouched.
    QCOMPARE(editor.fields->FieldValue(ControlKind::Other, 1), QString("keep"));
    // One header row plus one row for each expected item.
    QCOMPARE(editor.grid->Rows(), int(items.size()) + 1);
    for (int row = 1; row < editor.grid->Rows(); ++row) {
      QCOMPARE(editor.grid->TextMatrix(row, 1), items[row - 1]);
      // Each copied line gets "admin" in CreatedBy.
      if (!detailMap.isEmpty()) QCOMPARE(editor.grid->TextMatrix(row, 3), QString("admin"));
    }
    // A finished copy totals the grid exactly once.
    QCOMPARE(editor.calculated, 1);
  }

  void copyIntoTheSingleRecordEditor() {
    SingleEditor editor;
    auto* button = new ToolbarButton("Copy", ToolbarButton::Default, editor.toolbar);
    // The empty last part means no lines are to be copied, so the editor without a grid can take
    // the header.
    button->SetTag("f|p|Customer=Customer|");
    const QString header = "select * from tblBill where BillNo='@BillNo'";
    QVERIFY(FillBillForm(&editor, "M", button, kList + ";" + header + ";" + kDetail, "BillNo", "B1"));
    QCOMPARE(db_->Ui().boxes.size(), 0);
    QCOMPARE(editor.fields->FieldValue(ControlKind::Text, 1), QString("Acme"));
    // Lines to copy need a grid.
    button->SetTag("f|p|Customer=Customer|Item=Item");
    // Asking for lines fails in an editor without a grid, with one message saying so.
    QVERIFY(!FillBillForm(&editor, "M", button, kList + ";" + header + ";" + kDetail, "BillNo", "B1"));
    QCOMPARE(db_->Ui().texts(), QStringList{GetLangString(LangKey::BillCopyWithoutDetailList)});
  }

  void failureChangesNothing_data() {
    QTest::addColumn<QString>("parameter1");
    QTest::addColumn<QString>("tag");
    const QString header = "select * from tblBill where BillNo='@BillNo'";
    const QString good = kList + ";" + header + ";" + kDetail;
    // Only two queries, so there is no detail query.
    QTest::newRow("two queries") << kList + ";" + header << "f|p|Customer=Customer|Item=Item";
    QTest::newRow("pair without =") << good << "f|p|Customer|Item=Item";
    QTest::newRow("missing header column") << good << "f|p|Customer=Nope|Item=Item";
    QTest::newRow("missing detail column") << good << "f|p|Customer=Customer|Item=Nope";
    // The header query returns no row, so there is nothing to copy.
    QTest::newRow("no such bill") << kList + ";select * from tblBill where 1=0;" + kDetail
                                  << "f|p|Customer=Customer|Item=Item";
    QTest::newRow("bad header query") << kList + ";select * from nowhere;" + kDetail
                                      << "f|p|Customer=Customer|Item=Item";
  }
  void failureChangesNothing() {
    QFETCH(QString, parameter1);
    QFETCH(QString, tag);
    FakeEditor editor;
    QVERIFY(!FillBillForm(&editor, "M", editor.Button(tag), parameter1, "BillNo", "B1"));
    // Each failure shows exactly one message and leaves field, grid and total as they were.
    QCOMPARE(db_->Ui().boxes.size(), 1);
    QCOMPARE(editor.fields->FieldValue(ControlKind::Text, 1), QString("keep"));
    QCOMPARE(editor.grid->Rows(), 2);
    QCOMPARE(editor.grid->TextMatrix(1, 1), QString("old"));
    QCOMPARE(editor.calculated, 0);
  }

  // A value a control cannot take stops the copy before the grid is
  // touched, and the fields already written get their old values back.
  void headerValueTheFieldCannotTake_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("paid");
    // Written as field|value, which becomes the message's parameters.
    QTest::addColumn<QString>("refused");  // field and value; empty when all are taken
    // The every-value-taken row leads the test to expect three grid rows: the header plus B1's two
    // lines, replacing "old".
    QTest::newRow("every value taken") << "Trade" << "2024-03-01 10:15:00" << "1" << "";
    QTest::newRow("list without the item") << "Wholesale" << "2024-03-01" << "1"
                                           << "Kind|Wholesale";
    QTest::newRow("not a date") << "Trade" << "soon" << "1" << "Due|soon";
    QTest::newRow("check neither yes nor no") << "Trade" << "2024-03-01" << "maybe"
                                              << "Paid|maybe";
  }
  void headerValueTheFieldCannotTake() {
    QFETCH(QString, kind);
    QFETCH(QString, due);
    QFETCH(QString, paid);
    QFETCH(QString, refused);
    // All columns are text, so any string, even one no control can take, reaches the controls.
    browsefixture::Database::Exec("create table tblHead (BillNo text, Customer text, Kind text, "
                                  "Due text, Paid text)");
    browsefixture::Database::Exec(QString("insert into tblHead values ('B1', 'Acme', '%1', '%2', "
                                          "'%3')").arg(kind, due, paid));
    ControlsEditor editor;
    const QStringList before = editor.values();
    ToolbarButton* button = editor.Button(
        "f|p|Customer=Customer;Kind=Kind;Due=Due;Paid=Paid|Item=Item");
    const bool copied = FillBillForm(
        &editor, "M", button, kList + ";select * from tblHead where BillNo='@BillNo';" + kDetail,
        "BillNo", "B1");
    if (refused.isEmpty()) {
      QVERIFY(copied);
      QCOMPARE(db_->Ui().boxes.size(), 0);
      QCOMPARE(editor.values(), QStringList({"Acme", "Trade", "2024-03-01 10:15:00", "1"}));
      QCOMPARE(editor.grid->Rows(), 3);
      // Row 1 is B1's null Item, so "Nut" is on row 2.
      QCOMPARE(editor.grid->TextMatrix(2, 1), QString("Nut"));
      QCOMPARE(editor.calculated, 1);
      return;
    }
    QVERIFY(!copied);
    QCOMPARE(db_->Ui().texts(), QStringList{ReplaceParams(GetLangString(LangKey::BillValueRefused),
                                                          refused.split('|'))});
    // Fields written before the refused one have their old values back, and the grid and total are
    // untouched.
    QCOMPARE(editor.values(), before);
    QCOMPARE(editor.grid->Rows(), 2);
    QCOMPARE(editor.grid->TextMatrix(1, 1), QString("old"));
    QCOMPARE(editor.calculated, 0);
  }

  void picker_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("customer");
    // With no row selected, OK copies nothing and the field keeps "keep".
    QTest::newRow("no row selected") << QList<int>{} << "BillNo" << "keep";
    // The lower-case key still finds the BillNo column.
    QTest::newRow("first bill") << QList<int>{1} << "billno" << "Acme";
    // A key that matches no column copies nothing.
    QTest::newRow("key matches no column") << QList<int>{1} << "Nope" << "keep";
  }
  void picker() {
    QFETCH(QList<int>, selected);
    QFETCH(QString, key);
    QFETCH(QString, customer);
    FakeEditor editor;
    // The placeholder is built from the key as given, so its case follows the row's key.
    const QString p1 = kList + ";select * from tblBill where BillNo='@" + key + "';" + kDetail;
    frmListBill picker;
    picker.SetForm(&editor);
    picker.SetButton(editor.Button("f|" + p1 + "|Customer=Customer|"));
    picker.SetSql(p1);
    picker.SetKey(key);
    picker.GetData();
    // Header row plus B1 and B2.
    QCOMPARE(picker.vsData()->Rows(), 3);
    browsefixture::Select(*picker.vsData(), selected);
    picker.cmdOK_Click();
    QCOMPARE(editor.fields->FieldValue(ControlKind::Text, 1), customer);
  }

  // The button function opens the picker over the editor with the
  // button's queries and key; the bill picked there is copied in.
  void buttonFunctionOpensThePicker() {
    FakeEditor editor;
    editor.setWindowTitle("Editor");
    const QString queries = kList + ";select * from tblBill where BillNo='@BillNo';" + kDetail;
    ToolbarButton* button = editor.Button("SystemFunction=<ListBillForm:BillNo>|" + queries +
                                          "|Customer=Customer|Item=Item;Qty=Qty");
    struct Seen {
      QWidget* form = nullptr;
      QObject* button = nullptr;
      QString moduleName, sql, key;
      int rows = 0;
    } seen;
    // Fires in the picker's modal loop. Any other modal window is closed, so that
    // ExecuteButtonFunction returns and the failed compares show what went wrong.
    QTimer::singleShot(0, [&seen] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* picker = qobject_cast<frmListBill*>(modal);
      if (!picker) {
        if (modal) modal->close();
        return;
      }
      // Captured before OK, while the picker still holds what the button gave it.
      seen = {picker->Form(), picker->Button(), picker->ModuleName(), picker->sql(), picker->Key(),
              picker->vsData()->Rows()};
      browsefixture::Select(*picker->vsData(), {1});
      picker->cmdOK()->click();
    });
    // Returns once the picker's OK has copied B1 into the editor.
    QVERIFY(ExecuteButtonFunction(&editor, "M", button));
    QCOMPARE(seen.form, &editor);
    QCOMPARE(seen.button, button);
    QCOMPARE(seen.moduleName, QString("M"));
    QCOMPARE(seen.sql, queries);
    QCOMPARE(seen.key, QString("BillNo"));
    QCOMPARE(seen.rows, 3);
    QCOMPARE(db_->Ui().boxes.size(), 0);
    QCOMPARE(editor.fields->FieldValue(ControlKind::Text, 1), QString("Acme"));
    QCOMPARE(editor.grid->Rows(), 3);
    QCOMPARE(editor.grid->TextMatrix(2, 1), QString("Nut"));
    QCOMPARE(editor.calculated, 1);
  }

  void pickedValueIsQuoted_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // The placeholder matches in any case, and @Other, which is no placeholder for this key, is
    // left as written.
    QTest::newRow("plain") << "SB1" << "select * from B where No='SB1' and X=@Other";
    // Each single quote in the value is doubled, so the whole value stays inside the quoted
    // literal.
    QTest::newRow("quote cannot end the text")
        << "x' or '1'='1" << "select * from B where No='x'' or ''1''=''1' and X=@Other";
  }
  void pickedValueIsQuoted() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(BillCopy::ReplacePlaceholder("select * from B where No='@billno' and X=@Other",
                                          "BillNo", value),
             expected);
  }

 private:
  std::unique_ptr<browsefixture::Database> db_;
};

QTEST_MAIN(TestListBill)
#include "tst_listbill.moc"
