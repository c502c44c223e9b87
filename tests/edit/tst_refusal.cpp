// A field the editor refuses gets the focus back with its text selected,
// so that what the user types next replaces the refused text.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "tst_editor_support.h"

using namespace rd;

// Checks that after a refused save, focus lands on the refused field, whichever field had focus
// when saving.
class TestRefusal : public QObject {
  Q_OBJECT
 private slots:
  void typingReplacesTheRefusedText_data();
  void typingReplacesTheRefusedText();
};

// Each row gives the field to refuse, its bad value, the field focused when saving, and the class
// its control must inherit. "0.00x" is no number, "C 9" has a space, and "  " is blank for a
// required list.
void TestRefusal::typingReplacesTheRefusedText_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("focused");  // where the user was when saving
  QTest::addColumn<QString>("kind");
  QTest::newRow("number, saved from the field")
      << "CreditLimit" << "0.00x" << "CreditLimit" << "QLineEdit";
  QTest::newRow("letters and digits, saved from another field")
      << "Code" << "C 9" << "Name" << "QLineEdit";
  QTest::newRow("required editable list, saved from the field")
      << "City" << "  " << "City" << "QComboBox";
  QTest::newRow("required editable list, saved from another field")
      << "City" << "  " << "Phone" << "QComboBox";
}

void TestRefusal::typingReplacesTheRefusedText() {
  QFETCH(QString, field);
  QFETCH(QString, value);
  QFETCH(QString, focused);
  QFETCH(QString, kind);
  // The bench's database is changed below so that City becomes a typable Combo that also requires
  // input.
  editorsupport::Bench bench;
  // City as a required list the user may type into.
  bench.db.Exec("update tblRecordset set ControlType='Combo',IsInput=1 "
                "where RsName='Customer' and Field='City'");
  bench.Browse("Customers", "Customer");
  frmEdit& editor = bench.Open(0);
  // The other required fields get valid values, so the row's field is the only refusal. For the
  // City rows, the field's own Set below overwrites "Leeds" with blanks.
  bench.Set("Code", "N01");
  bench.Set("Name", "New Customer");
  bench.Set("City", "Leeds");
  bench.Set(field, value);
  // The editor must be the active window before setFocus and QApplication::focusWidget reflect
  // real focus.
  editor.show();
  editor.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&editor));
  const FieldDef& start = bench.Field(focused);
  // Focus starts on the row's "focused" field, which differs from the refused field in two rows.
  editor.Fields().Control(start.kind, start.index)->setFocus();

  // Saving goes through the Save button's click, not through SaveData directly.
  editor.cmdSave()->click();
  QCOMPARE(bench.db.Ui().boxes.size(), 1);
  // The refusal keeps the editor open.
  QVERIFY(editor.isVisible());
  const FieldDef& def = bench.Field(field);
  QWidget* control = editor.Fields().Control(def.kind, def.index);
  QVERIFY(control->inherits(qPrintable(kind)));
  // Focus has moved to the refused control, even when saving started from another field.
  QCOMPARE(QApplication::focusWidget(), control);
  // The old text was selected, so one typed "5" replaces it entirely. A cursor left at the end
  // would give, say, "0.00x5".
  QTest::keyClicks(control, "5");
  QCOMPARE(bench.Get(field), QString("5"));
}

QTEST_MAIN(TestRefusal)
#include "tst_refusal.moc"
