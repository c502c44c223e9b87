// Tab goes round the editor's fields in field order, then its buttons and
// its toolbar, and comes back to the first field; Shift+Tab goes back.
#include <QPushButton>

#include "support/EditorTabOrder.h"
#include "edit/frmOption.h"
#include "tst_editor_support.h"

using namespace rd;

namespace {
// City an editable list, Email a date, Phone read-only.
const char* const kListDateReadOnly =
    "update tblRecordset set ControlType=case Field when 'City' then 'Combo' "
    "when 'Email' then 'DateTime' else ControlType end, "
    "IsReadOnly=case when Field='Phone' then 1 else IsReadOnly end where RsName='Customer'";
}  // namespace

// Each test walks the Tab ring from the first expected stop on a shown window and compares it with
// the order the support helpers compute independently of the walk.
class TestTabOrder : public QObject {
  Q_OBJECT
 private slots:
  void editorRingFollowsTheFields_data();
  void editorRingFollowsTheFields();
  void optionPickerRingFollowsTheLayout();
};

// The rows cover add and modify modes, adding allowed or not, a refused save, and changed field
// rows. kListDateReadOnly turns City into a Combo and Email into a DateTime and makes Phone
// read-only, so the ring is checked across different control types.
void TestTabOrder::editorRingFollowsTheFields_data() {
  QTest::addColumn<QString>("module");
  QTest::addColumn<QString>("rsName");
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("allowAdd");
  QTest::addColumn<QString>("emptied");  // a required field Save is refused for
  QTest::addColumn<QString>("change");   // of the field rows, before the editor opens
  QTest::newRow("customer, add") << "Customers" << "Customer" << 0 << true << "" << "";
  QTest::newRow("customer, add refused") << "Customers" << "Customer" << 0 << true << "Code" << "";
  QTest::newRow("customer, modify without add")
      << "Customers" << "Customer" << 1 << false << "" << "";
  QTest::newRow("customer, an editable list and a date, a read-only field")
      << "Customers" << "Customer" << 0 << true << "" << kListDateReadOnly;
  QTest::newRow("customer, the same refused")
      << "Customers" << "Customer" << 0 << true << "Name" << kListDateReadOnly;
  QTest::newRow("customer, a hidden field, modify refused")
      << "Customers" << "Customer" << 1 << true << "Name"
      << "update tblRecordset set IsShow=0 where RsName='Customer' and Field='Phone'";
  QTest::newRow("item, modify") << "Items" << "Item" << 1 << true << "" << "";
  QTest::newRow("sales bill, add") << "SalesBills" << "SalesBill" << 0 << true << "" << "";
  QTest::newRow("sales bill, add refused")
      << "SalesBills" << "SalesBill" << 0 << true << "CustCode" << "";
}

void TestTabOrder::editorRingFollowsTheFields() {
  QFETCH(QString, module);
  QFETCH(QString, rsName);
  QFETCH(int, mode);
  QFETCH(bool, allowAdd);
  QFETCH(QString, emptied);
  QFETCH(QString, change);
  editorsupport::Bench bench;
  // The design change must run before Browse and Open, so that the editor is built from the
  // altered field rows.
  if (!change.isEmpty()) bench.db.Exec(change);
  bench.Browse(module, rsName);
  frmEdit& editor = bench.Open(mode, 1, allowAdd);
  editor.show();
  // A refused Save must show exactly one box and leave the editor open. The ring is then walked on
  // that same editor, so a refusal must not disturb the tab order.
  if (!emptied.isEmpty()) {
    bench.Set(emptied, "");
    editor.cmdSave()->click();
    QCOMPARE(bench.db.Ui().boxes.size(), 1);
    QVERIFY(editor.isVisible());
  }
  const QList<QWidget*> expected = editortaborder::Expected(editor);
  QVERIFY(expected.size() > 4);
  TABRING_WALK(ring, expected.first());
  // Names are compared first so that a mismatch prints readable lists of stops. The pointer
  // comparison then catches two distinct widgets that share a name.
  QCOMPARE(tabring::Names(ring).join(", "), tabring::Names(expected).join(", "));
  QCOMPARE(ring, expected);
}

// After RefreshData succeeds, the Customer option picker must have exactly three stops in the
// order of its layout. Only the names are compared here.
void TestTabOrder::optionPickerRingFollowsTheLayout() {
  editorsupport::Bench bench;
  frmOption picker;
  picker.SetRsName("Customer");
  QVERIFY(picker.RefreshData());
  picker.show();
  const QList<QWidget*> expected = tabstops::LayoutOrder(&picker);
  QCOMPARE(expected.size(), 3);
  TABRING_WALK(ring, expected.first());
  QCOMPARE(tabring::Names(ring).join(", "), tabring::Names(expected).join(", "));
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
