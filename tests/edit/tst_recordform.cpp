// The generated fields of an editor: check boxes, text area limits and the
// checks a picker's value goes through.
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QtTest>

#include "support/ExprFixture.h"
#include "core/modCommon.h"
#include "edit/RecordForm.h"

using namespace rd;

// Shares one database across all tests: db_ is made once in initTestCase, while ui_ is installed
// again before each test and removed after it, so the message boxes read in a test are only that
// test's own.
class TestRecordForm : public QObject {
  Q_OBJECT

  std::unique_ptr<exprfixture::Database> db_;
  // Set by init before each test; pickerIsCheckedAsSaved reads the message boxes recorded on it.
  ScriptedUi* ui_ = nullptr;

  // Runs one SQL statement, and on failure reports the driver's error text as the failure message.
  static void exec(const QString& sql) {
    QString error;
    QVERIFY2(ExecuteSQL(sql, &error), qPrintable(error));
  }
  // One record source "Dated" with a shown picker field of that definition.
  static void definePicker(const QString& inputRange, const QString& saveFormat) {
    // Deleting first means each data row of pickerIsCheckedAsSaved leaves exactly one 'Dated' row,
    // defined by that row's arguments.
    exec("delete from tblRecordset where RsName='Dated'");
    // Both arguments pass through SqlLiteral. The field is shown and editable, with no length
    // limit (MaxLength 0) and no bill number.
    exec("insert into tblRecordset (RsName, Field, ControlType, [Language], IsKey, IsShow, "
         "IsReadOnly, IsInput, InputRange, MaxLength, SaveFormat, IsBillID) values ('Dated', "
         "'Due', 'DateTime', 'Due', 0, 1, 0, 0, " +
         SqlLiteral(inputRange) + ", 0, " + SqlLiteral(saveFormat) + ", 0)");
  }

 private slots:
  void initTestCase() {
    db_ = std::make_unique<exprfixture::Database>();
    QVERIFY(db_->Ok());
  }
  void init() { ui_ = ScriptedUi::Install(); }
  void cleanup() { ScriptedUi::Uninstall(); }

  // A click only ever moves between 0 and 1. A 2 set from code is kept as it is, and the next
  // click turns it into 1, not 0.
  void checkBoxClicksToggleTwoStates() {
    QWidget window;
    RecordForm form(&window);
    QVERIFY(form.Build("Customer", FormLayout(), 120));
    const FieldDef* active = form.FindField("Active");
    QVERIFY(active);
    QCheckBox* box = form.Check1[active->index];
    // The window is shown before clicking, so the clicks reach a visible box.
    window.show();
    QVERIFY(form.SetValue(*active, "0"));
    box->click();
    QCOMPARE(form.Value(*active), QString("1"));
    box->click();
    QCOMPARE(form.Value(*active), QString("0"));
    QVERIFY(form.SetValue(*active, "2"));
    QCOMPARE(form.Value(*active), QString("2"));
    box->click();
    QCOMPARE(form.Value(*active), QString("1"));
  }

  // Typing stops at the field's limit. A further insert made from code at the start of the text is
  // refused too, so the limit holds at any cursor position and not only for keys at the end.
  void textAreaTypingStopsAtMaxLength() {
    QWidget window;
    RecordForm form(&window);
    QVERIFY(form.Build("Customer", FormLayout(), 120));
    const FieldDef* remark = form.FindField("Remark");  // MaxLength 200
    QVERIFY(remark);
    QPlainTextEdit* area = form.Text2[remark->index];
    window.show();
    area->setFocus();
    QTest::keyClicks(area, QString(198, 'a'));
    QTest::keyClicks(area, "bcd");
    // 198 'a' plus "bc" fill the 200 characters, so the 'd' is dropped.
    QCOMPARE(form.Value(*remark), QString(198, 'a') + "bc");
    area->moveCursor(QTextCursor::Start);
    area->insertPlainText("xyz");
    QCOMPARE(form.Value(*remark), QString(198, 'a') + "bc");

    // A longer stored text stays whole for the length check to report.
    QVERIFY(form.SetValue(*remark, QString(250, 'z')));
    // SetValue does not cut the text to MaxLength; only editing is limited.
    QCOMPARE(form.Value(*remark).size(), 250);
  }

  // A read-only list is locked, not disabled: drawn in the button face,
  // no tab stop, and neither keys, wheel nor mouse change it or open it;
  // a value set from code still shows. An editable list is none of that.
  void readOnlyListsAreLocked_data() {
    QTest::addColumn<QString>("controlType");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("Combo, read-only") << "Combo" << true;
    QTest::newRow("ComboList, read-only") << "ComboList" << true;
    QTest::newRow("Combo, editable") << "Combo" << false;
    QTest::newRow("ComboList, editable") << "ComboList" << false;
  }
  // Each data row defines the 'Listed' source afresh with one Town field, whose read-only flag
  // comes from the row.
  void readOnlyListsAreLocked() {
    QFETCH(QString, controlType);
    QFETCH(bool, readOnly);
    exec("delete from tblRecordset where RsName='Listed'");
    exec("insert into tblRecordset (RsName, Field, ControlType, [Language], IsKey, IsShow, "
         "IsReadOnly, IsInput, InputRange, MaxLength, IsBillID) values ('Listed', 'Town', " +
         SqlLiteral(controlType) + ", 'Town', 0, 1, " + (readOnly ? "1" : "0") +
         ", 0, 'Any', 0, 0)");
    QWidget window;
    RecordForm form(&window);
    QVERIFY(form.Build("Listed", FormLayout(), 120));
    const FieldDef* town = form.FindField("Town");
    QVERIFY(town);
    // The control is found by the field's label, and must be a QComboBox for either control type.
    auto* box = qobject_cast<QComboBox*>(form.InputControl(town->label));
    QVERIFY(box);
    box->addItems({"North", "South", "West"});
    box->setCurrentIndex(0);
    window.show();
    // Waiting for exposure lets the key, wheel and mouse events below reach a visible widget.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Enabled even when read-only: locked, not greyed out.
    QVERIFY(box->isEnabled());
    QCOMPARE(box->focusPolicy() == Qt::NoFocus, readOnly);
    // The read-only look is the Base colour set to the Button colour.
    QCOMPARE(box->palette().color(QPalette::Base) == box->palette().color(QPalette::Button),
             readOnly);
    QTest::keyClick(box, Qt::Key_Down);
    // One wheel step down (angleDelta -120) at local point (5, 5). It is sent directly, so it does
    // not depend on where the cursor is.
    QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box, &wheel);
    // Text is only typed when the box is editable, which may be so for either control type.
    if (box->isEditable()) QTest::keyClicks(box, "x");
    // An editable list has moved off "North" through the Down key, wheel or typing. A locked one
    // still shows its first item.
    QCOMPARE(box->currentText() == "North", readOnly);
    // The click lands 5 pixels from the right edge, where the drop-down arrow is drawn.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() - 5, 5));
    QCOMPARE(QApplication::activePopupWidget() != nullptr, !readOnly);
    // The popup is closed so that it does not grab the events that follow.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();

    // Setting a value from code still works on a locked list.
    QVERIFY(form.SetValue(*town, "West"));
    QCOMPARE(box->currentText(), QString("West"));
  }

  // The value "2024-03-05 10:20:30" is checked after the save format is applied. yyyy leaves
  // "2024", a number. yyyy-MM-dd leaves "2024-03-05", which is not one. With no format, the whole
  // date-time text is checked.
  void pickerIsCheckedAsSaved_data() {
    QTest::addColumn<QString>("inputRange");
    QTest::addColumn<QString>("saveFormat");
    QTest::addColumn<bool>("passes");
    QTest::newRow("year saved, a number") << "Digital" << "<GetFormatValue:yyyy>" << true;
    QTest::newRow("date saved, no number") << "Digital" << "<GetFormatValue:yyyy-MM-dd>" << false;
    QTest::newRow("no save format, no number") << "Digital" << "" << false;
  }
  void pickerIsCheckedAsSaved() {
    QFETCH(QString, inputRange);
    QFETCH(QString, saveFormat);
    QFETCH(bool, passes);
    definePicker(inputRange, saveFormat);
    QWidget window;
    window.setWindowTitle("Dated");
    RecordForm form(&window);
    QVERIFY(form.Build("Dated", FormLayout(), 120));
    window.show();
    const FieldDef* due = form.FindField("Due");
    QVERIFY(due);
    QVERIFY(form.SetValue(*due, "2024-03-05 10:20:30"));
    // CheckData returns the verdict, and on refusal shows exactly one message box with the
    // FieldNotNumber text for "Due".
    QCOMPARE(form.CheckData(RecordForm::KeyScope()), passes);
    QCOMPARE(ui_->boxes.size(), passes ? 0 : 1);
    if (!passes)
      QCOMPARE(ui_->boxes[0].text, ReplaceParams(GetLangString(LangKey::FieldNotNumber), {"Due"}));
  }
};

QTEST_MAIN(TestRecordForm)
#include "tst_recordform.moc"
