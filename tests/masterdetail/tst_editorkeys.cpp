// Focus, tab order and keys of the generated editors: the bill editor on a
// new sales bill and its detail-row editor.
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "edit/RecordForm.h"
#include "masterdetail/MultiEditFixture.h"
#include "masterdetail/frmListEdit.h"
#include "masterdetail/frmMultiEdit.h"
#include "core/WindowRegistry.h"
#include "masterdetail/DetailRowEditor.h"
#include "platform/widgets/FlexGrid.h"

using namespace rd;

namespace {

// A control counts for Tab only if it accepts Tab focus itself, passes focus to no proxy, and is
// visible and enabled within the window, even while the window is not shown.
bool takesTab(const QWidget& w, const QWidget& window) {
  return (w.focusPolicy() & Qt::TabFocus) && !w.focusProxy() && w.isVisibleTo(&window) &&
         w.isEnabledTo(&window);
}

// The controls Tab visits from the window's focus, in order, once round.
QList<QWidget*> tabChain(QWidget& window) {
  QList<QWidget*> chain;
  QWidget* start = window.focusWidget();
  // The walk starts at the focus widget and stops when it returns there with at least one control
  // collected; a window with no focus widget yields an empty list.
  for (QWidget* w = start; w && !(w == start && !chain.isEmpty()); w = w->nextInFocusChain())
    if (takesTab(*w, window)) chain << w;
  return chain;
}

// Field controls are named by their FieldDef field, searched by label index from 1, and other
// controls by their objectName, for example "BillDate" against "cmdSave".
QString nameOf(const RecordForm& fields, const QWidget* w) {
  for (int k = 1; k < fields.Label1.Count(); ++k)
    if (fields.InputControl(k) == w) return FieldDef::FromTag(k, fields.Label1.Tag(k)).Field();
  return w->objectName();
}

// A detail-row editor that records how it was asked to open and opens nothing.
struct RowEditorCall {
  // -1 in both fields means the row editor was never asked; the data of the grid-key test uses -1
  // for that case.
  int mode = -1, row = -1;
};
// Global so that the editor built by the registered factory can report to the test; reset before
// each use.
RowEditorCall rowEditorCall;

// Only SetEditMode and SetID record anything, and Load returns false.
class RecordingRowEditor : public QDialog, public DetailRowEditor {
 public:
  using QDialog::QDialog;
  void SetForm(frmMultiEdit*) override {}
  void SetEditMode(int mode) override { rowEditorCall.mode = mode; }
  void SetRsName(const QString&) override {}
  void SetID(int row) override { rowEditorCall.row = row; }
  bool Load() override { return false; }
};

}  // namespace

// Each test builds its editors on a fresh sample database; bill_ holds the bill editor that row
// editors are opened on, so openBill must run before openRowEditor.
class tst_editorkeys : public QObject {
  Q_OBJECT

  std::unique_ptr<multieditfixture::Database> db_;
  // Reset in cleanup before db_, so the editor is destroyed before the database it was loaded
  // from.
  std::unique_ptr<frmMultiEdit> bill_;

  frmMultiEdit& openBill() {
    bill_ = std::make_unique<frmMultiEdit>();
    bill_->SetModuleName("SalesBills");
    bill_->SetRsName("SalesBill");
    bill_->SetRsName2("SalesBillLine");
    bill_->SetRelation("BillNo=BillNo");
    // QVERIFY returns from a void function, so it runs inside a lambda here; a failed Load is
    // recorded, but openBill still returns the editor.
    [&] { QVERIFY(bill_->Load()); }();
    return *bill_;
  }

  std::unique_ptr<frmListEdit> openRowEditor() {
    auto editor = std::make_unique<frmListEdit>();
    // The row editor opens on bill_ in mode 0, adding a line.
    editor->SetForm(bill_.get());
    editor->SetEditMode(0);
    editor->SetRsName("SalesBillLine");
    [&] { QVERIFY(editor->Load()); }();
    return editor;
  }

  static void set(RecordForm& fields, const QString& field, const QString& text) {
    const FieldDef* def = fields.FindField(field);
    // A missing field fails with the field's name as the message.
    QVERIFY2(def, qPrintable(field));
    QVERIFY(fields.SetValue(*def, text));
  }

 private slots:
  void init() { db_ = std::make_unique<multieditfixture::Database>(); }
  void cleanup() {
    bill_.reset();
    db_.reset();
  }

  // The focus starts in the first input field; Tab then goes through the
  // window in reading order of the controls' places, buttons last.
  void focusAndTabChain_data() {
    QTest::addColumn<bool>("rowEditor");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("after");  // in this order, after every field
    // The bill editor's list buttons and detail grid come after its fields and before Save, Save
    // && Add and Cancel.
    QTest::newRow("bill editor") << false << "BillDate"
                                 << QStringList{"cmdListAdd", "cmdListModify", "cmdListDelete",
                                                "vsData", "cmdSave", "cmdAdd", "cmdCancel"};
    QTest::newRow("row editor") << true << "ItemCode"
                                << QStringList{"cmdSave", "cmdAdd", "cmdCancel"};
  }
  void focusAndTabChain() {
    QFETCH(bool, rowEditor);
    QFETCH(QString, first);
    QFETCH(QStringList, after);
    frmMultiEdit& bill = openBill();
    std::unique_ptr<frmListEdit> row = rowEditor ? openRowEditor() : nullptr;
    // The static_cast picks the row editor's EditorWindow base, so one reference serves both data
    // rows.
    EditorWindow& window = rowEditor ? static_cast<EditorWindow&>(*row) : bill;

    const QList<QWidget*> chain = tabChain(window);
    QVERIFY(!chain.isEmpty());
    QCOMPARE(nameOf(window.Fields(), chain.front()), first);
    QStringList names;
    for (int i = 0; i < chain.size(); ++i) {
      names << nameOf(window.Fields(), chain[i]);
      if (i == 0) continue;
      // Each control's top-left corner is mapped into window coordinates, and each later control
      // must lie lower, or on the same line further right.
      const QPoint a = chain[i - 1]->mapTo(&window, QPoint());
      const QPoint b = chain[i]->mapTo(&window, QPoint());
      QVERIFY2(a.y() < b.y() || (a.y() == b.y() && a.x() < b.x()), qPrintable(names.join(' ')));
    }
    // Only the tail of the chain is compared; for example, with 20 names and 7 expected, names 13
    // to 19 are checked.
    QCOMPARE(names.mid(names.size() - after.size()), after);
    // Every control Tab can reach is in the chain once.
    int reachable = 0;
    // findChildren searches all descendants, so any reachable control missing from the chain makes
    // the counts differ.
    for (QWidget* w : window.findChildren<QWidget*>()) reachable += takesTab(*w, window);
    QCOMPARE(chain.size(), reachable);
  }

  // Tab and Shift+Tab leave a text area and a date picker at once and
  // change nothing in them.
  void tabLeavesField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("text area, Tab") << "Remark" << int(Qt::Key_Tab);
    QTest::newRow("text area, Shift+Tab") << "Remark" << int(Qt::Key_Backtab);
    QTest::newRow("date, Tab") << "BillDate" << int(Qt::Key_Tab);
    QTest::newRow("date, Shift+Tab") << "BillDate" << int(Qt::Key_Backtab);
  }
  void tabLeavesField() {
    QFETCH(QString, field);
    QFETCH(int, key);
    frmMultiEdit& bill = openBill();
    const FieldDef* def = bill.Fields().FindField(field);
    QVERIFY(def);
    QWidget* control = bill.Fields().InputControl(def->label);
    bill.show();
    QVERIFY(QTest::qWaitForWindowActive(&bill));
    control->setFocus();
    // Typing into the text area first gives it content, so a Tab inserted as text would change the
    // value.
    if (auto* area = qobject_cast<QPlainTextEdit*>(control)) QTest::keyClicks(area, "note");
    const QString before = bill.Fields().Value(*def);
    // Key_Backtab is sent with Shift held, as a keyboard sends Shift+Tab.
    QTest::keyClick(control, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(!control->hasFocus());
    QCOMPARE(bill.Fields().Value(*def), before);
  }

  // Enter presses the focused button; in a field it presses Save && Add.
  void enterPressesFocusedButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Save") << "cmdSave" << true;
    QTest::newRow("Save && Add") << "cmdAdd" << false;
    QTest::newRow("Cancel") << "cmdCancel" << true;
    QTest::newRow("a field") << "Price" << false;
  }
  void enterPressesFocusedButton() {
    QFETCH(QString, focus);
    QFETCH(bool, closed);
    openBill();
    std::unique_ptr<frmListEdit> row = openRowEditor();
    set(row->Fields(), "ItemCode", "I004");
    set(row->Fields(), "Price", "12");
    row->show();
    QVERIFY(QTest::qWaitForWindowActive(row.get()));
    const FieldDef* field = row->Fields().FindField(focus);
    // A name that matches a field gets that field's input control; any other name is looked up as
    // a button by objectName.
    QWidget* target = field ? row->Fields().InputControl(field->label)
                            : row->findChild<QPushButton*>(focus);
    QVERIFY(target);
    target->setFocus();
    // Every row except Cancel adds one line to the bill's grid; Price, which acts as Save && Add,
    // adds a line and leaves the editor open.
    const int rows = bill_->vsData()->Rows();
    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(row->isVisible(), !closed);
    QCOMPARE(bill_->vsData()->Rows(), rows + (focus == "cmdCancel" ? 0 : 1));
  }

  // In the detail grid Insert, F2 and Delete press the list buttons, on
  // the first selected line; Enter presses Save && Add.
  void detailGridKeysPressTheListButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mode");  // of the row editor opened, -1 none
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");  // the lines' items afterwards
    QTest::addColumn<bool>("saved");        // Save && Add pressed
    const QStringList all{"I001", "I002", "I005"};
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << -1 << all << false;
    QTest::newRow("F2") << int(Qt::Key_F2) << 1 << 2 << all << false;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << -1 << -1 << QStringList{"I001"} << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << -1 << -1 << all << true;
  }
  void detailGridKeysPressTheListButtons() {
    QFETCH(int, key);
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(bool, saved);
    // The factory takes the place of the row editor under the name frmListEdit, so the bill's list
    // buttons open a RecordingRowEditor.
    WindowRegistry::Register("frmListEdit", [](QWidget* parent) {
      return new RecordingRowEditor(parent);
    });
    rowEditorCall = {};
    multieditfixture::Opener opener;
    bill_ = std::make_unique<frmMultiEdit>();
    bill_->SetForm(&opener);
    bill_->SetEditMode(1);
    bill_->SetModuleName("SalesBills");
    bill_->SetRsName("SalesBill");
    bill_->SetRsName2("SalesBillLine");
    bill_->SetRelation("BillNo=BillNo");
    bill_->SetID(1);
    QVERIFY(bill_->Load());
    FlexGrid& lines = *bill_->vsData();
    // Bill 1 has three lines plus the grid's header row.
    QCOMPARE(lines.Rows(), 4);
    QSignalSpy saveAndAdd(bill_->cmdAdd(), &QPushButton::clicked);
    bill_->show();
    QVERIFY(QTest::qWaitForWindowActive(bill_.get()));
    lines.setFocus();
    lines.selectionModel()->clear();
    // Grid row r is model row r-1. Rows 3 and 2 are selected in that order, and F2 is expected on
    // row 2, the upper one, not the one selected first.
    for (int r : {3, 2})
      lines.selectionModel()->select(lines.model()->index(r - 1, 1),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(&lines, Qt::Key(key));
    QCOMPARE(rowEditorCall.mode, mode);
    QCOMPARE(rowEditorCall.row, row);
    QStringList items;
    // Column 3 holds the item code, so Delete removing rows 2 and 3 leaves only I001.
    for (int r = 1; r < lines.Rows(); ++r) items << lines.TextMatrix(r, 3);
    // For Enter, the items are not compared; only the Save && Add click count is.
    if (!saved) QCOMPARE(items, left);
    QCOMPARE(saveAndAdd.count(), saved ? 1 : 0);
  }

  // Enter in a field saves what leaving it computes: the line's amount.
  void enterInAFieldSavesItsCalculation() {
    openBill();
    std::unique_ptr<frmListEdit> row = openRowEditor();
    set(row->Fields(), "ItemCode", "I004");
    set(row->Fields(), "Qty", "3");
    row->show();
    QVERIFY(QTest::qWaitForWindowActive(row.get()));
    auto* price = qobject_cast<QLineEdit*>(
        row->Fields().InputControl(row->Fields().FindField("Price")->label));
    QVERIFY(price);
    price->setFocus();
    price->selectAll();
    // Typing 5 over the selected price and pressing Enter must compute the amount as leaving the
    // field would, 3 × 5 = 15.
    QTest::keyClicks(price, "5");
    QTest::keyClick(price, Qt::Key_Return);
    FlexGrid& lines = *bill_->vsData();
    int amount = 0;
    // The amount column is found by key, ignoring case; amount stays 0 when no key matches, which
    // fails the check below.
    for (int c = 1; c < lines.Cols(); ++c)
      if (lines.ColKey(c).compare("Amount", Qt::CaseInsensitive) == 0) amount = c;
    QVERIFY(amount > 0);
    // The new line is the grid's last row.
    QCOMPARE(lines.TextMatrix(lines.Rows() - 1, amount).toDouble(), 15.0);
  }
};

QTEST_MAIN(tst_editorkeys)
#include "tst_editorkeys.moc"
