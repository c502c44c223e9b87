// Tab in the designer's windows goes round their controls as they are laid
// out: row by row from the top, left to right within a row, the window's
// buttons last, and from the last back to the first; Shift+Tab goes the
// same ring backwards.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "DesignerFixture.h"
#include "designer/ToolbarTab.h"
#include "designer/frmDevelope.h"
#include "designer/frmField.h"
#include "designer/frmFieldEdit.h"
#include "designer/frmModuleEdit.h"
#include "designer/frmRecordset.h"
#include "designer/frmRsEdit.h"
#include "designer/frmToolbarEdit.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/TreeView.h"
#include "support/TabRing.h"

namespace {

using Controls = QList<QWidget*>;

// The ring Tab goes round from first is the reading order of controls,
// then buttons in the order given, entered at first.
void CompareRing(QWidget* first, const Controls& controls, const Controls& buttons) {
  TABRING_WALK(ring, first);
  Controls expected = tabring::ReadingOrder(controls) + buttons;
  const qsizetype head = expected.indexOf(first);
  QVERIFY2(head >= 0, qPrintable(tabring::NameOf(first)));
  expected = expected.mid(head) + expected.mid(0, head);
  QCOMPARE(tabring::Names(ring).join(u", "), tabring::Names(expected).join(u", "));
  QVERIFY(ring == expected);
}

// Presses the button from the keyboard, as a user who tabbed to it does.
void Press(QPushButton* button) {
  button->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button, Qt::Key_Space);
}

// The buttons of the window's toolbar that Tab reaches, left to right;
// shows the window to place them.
Controls ToolbarButtons(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return {};
  Controls buttons;
  for (QToolButton* button : window.findChildren<QToolButton*>())
    if (qobject_cast<QToolBar*>(button->parentWidget()) && button->isVisibleTo(&window) &&
        button->isEnabled())
      buttons << button;
  return tabring::ReadingOrder(buttons);
}

Controls ModuleControls(const rd::frmModuleEdit& edit, int mode, bool custom) {
  const rd::ToolbarTab* tab = edit.Tab(mode);
  // The option pair is one stop, the chosen option; the arrows move between them.
  Controls controls = {edit.txtID(),       edit.txtMenuIndex(), edit.txtLanguage(),
                       edit.cboParent(),   edit.txtRsName(),    edit.txtRsName2(),
                       edit.txtRelation(), edit.cboFormTemplate(), edit.SSTab1()->tabBar(),
                       tab->Option(custom ? 1 : 0), tab->Grid()};
  for (const char* command : {"Add", "Modify", "Delete", "Top", "Previous", "Next", "Bottom"})
    controls << tab->Command(command);
  return controls;
}

Controls RecordsetControls(const rd::frmRecordset& edit) {
  return {edit.txtName(),   edit.txtLines(),   edit.txtSelect(),     edit.txtWhere(),
          edit.txtOrder(),  edit.txtInsert(),  edit.txtUpdate(),     edit.txtDelete(),
          edit.txtGrid(),   edit.cmdExecute(), edit.chkSave(),       edit.cmdListModify(),
          edit.vsData()};
}

}  // namespace

class TabOrderTest : public QObject {
  Q_OBJECT
 private slots:
  void moduleEditorAfterATabChange_data();
  void moduleEditorAfterATabChange();
  void moduleEditorAfterARefusal_data();
  void moduleEditorAfterARefusal();
  void recordsetEditor();
  void recordsetEditorAfterARefusal();
  void fieldEditorFollowsItsTwoColumns();
  void columnEditor();
  void toolbarButtonEditor_data();
  void toolbarButtonEditor();
  void developmentWindow();
  void tableStructureWindow();
};

void TabOrderTest::moduleEditorAfterATabChange_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("custom");
  const char* tabs[] = {"Browse", "View", "Add", "Modify"};
  for (int mode = 0; mode < 4; ++mode)
    for (bool custom : {false, true})
      QTest::addRow("%s, %s", tabs[mode], custom ? "Custom" : "Standard") << mode << custom;
}

// Each tab's toolbar controls come between its tab bar and Save, whichever
// tab the arrows on the tab bar chose and whichever kind it has.
void TabOrderTest::moduleEditorAfterATabChange() {
  QFETCH(int, mode);
  QFETCH(bool, custom);
  DesignerDatabase db;
  rd::frmModuleEdit edit;
  QVERIFY(edit.InitControl());
  CompareRing(edit.txtID(), ModuleControls(edit, 0, false), {edit.cmdSave(), edit.cmdCancel()});
  if (QTest::currentTestFailed()) return;

  QTabBar* tabBar = edit.SSTab1()->tabBar();
  tabBar->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < mode; ++i) QTest::keyClick(tabBar, Qt::Key_Right);
  QCOMPARE(edit.SSTab1()->currentIndex(), mode);
  QTest::mouseClick(edit.Tab(mode)->Option(custom ? 1 : 0), Qt::LeftButton);
  QCOMPARE(edit.Tab(mode)->IsCustom(), custom);
  CompareRing(tabBar, ModuleControls(edit, mode, custom), {edit.cmdSave(), edit.cmdCancel()});
  CompareRing(edit.txtID(), ModuleControls(edit, mode, custom), {edit.cmdSave(), edit.cmdCancel()});
}

void TabOrderTest::moduleEditorAfterARefusal_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("relation");
  QTest::addColumn<QString>("refused");
  QTest::newRow("missing ID") << 0 << "" << "" << "txtID";
  QTest::newRow("relation not two names, Modify tab")
      << 3 << "NewModule" << "BillNo" << "txtRelation";
}

// Save refused with a message leaves the focus on the refused box, and Tab
// goes round the whole window from there.
void TabOrderTest::moduleEditorAfterARefusal() {
  QFETCH(int, mode);
  QFETCH(QString, id);
  QFETCH(QString, relation);
  QFETCH(QString, refused);
  DesignerDatabase db;
  rd::frmModuleEdit edit;
  QVERIFY(edit.InitControl());
  edit.SSTab1()->setCurrentIndex(mode);
  edit.txtID()->setText(id);
  edit.txtRelation()->setText(relation);
  edit.show();
  QVERIFY(QTest::qWaitForWindowActive(&edit));
  Press(edit.cmdSave());
  QCOMPARE(db.Ui().boxes.size(), 1);
  QWidget* focused = QApplication::focusWidget();
  QVERIFY(focused);
  QCOMPARE(focused->objectName(), refused);
  CompareRing(focused, ModuleControls(edit, mode, false), {edit.cmdSave(), edit.cmdCancel()});
}

// Print Lines, beside Name, comes right after it; the field list's Modify,
// above its grid, before the grid.
void TabOrderTest::recordsetEditor() {
  DesignerDatabase db;
  rd::frmRecordset edit;
  QVERIFY(edit.RefreshData(QStringLiteral("1=0")));
  CompareRing(edit.txtName(), RecordsetControls(edit), {edit.cmdSave(), edit.cmdCancel()});
}

void TabOrderTest::recordsetEditorAfterARefusal() {
  DesignerDatabase db;
  rd::frmRecordset edit;
  QVERIFY(edit.RefreshData(QStringLiteral("1=0")));
  edit.txtName()->setText(QStringLiteral("NewSource"));
  edit.show();
  QVERIFY(QTest::qWaitForWindowActive(&edit));
  Press(edit.cmdSave());
  QCOMPARE(db.Ui().boxes.size(), 1);
  QVERIFY(edit.isVisible());
  QVERIFY(QApplication::focusWidget());
  CompareRing(QApplication::focusWidget(), RecordsetControls(edit),
              {edit.cmdSave(), edit.cmdCancel()});
}

void TabOrderTest::fieldEditorFollowsItsTwoColumns() {
  DesignerDatabase db;
  rd::frmRsEdit edit;
  QVERIFY(edit.InitControl());
  const Controls controls = {
      edit.txtField(),         edit.cboControlType(),   edit.txtLanguage(),
      edit.txtMaxLength(),     edit.chkKey(),           edit.chkShow(),
      edit.chkReadOnly(),      edit.chkInput(),         edit.cboInputRange(),
      edit.txtInputExp(),      edit.txtDefaultValue(),  edit.txtDisplayFormat(),
      edit.txtSaveFormat(),    edit.txtOptionRs(),      edit.txtReturnField(),
      edit.txtCalculate(),     edit.txtTotalSQL(),      edit.txtTotalFormat(),
      edit.txtTotalLanguage(), edit.cboSpecField(),     edit.chkBillID(),
      edit.txtBillID()};
  CompareRing(edit.txtField(), controls, {edit.cmdSave(), edit.cmdCancel()});
}

void TabOrderTest::columnEditor() {
  DesignerDatabase db;
  rd::frmFieldEdit edit;
  edit.InitControl();
  const Controls controls = {edit.txtIndex(), edit.txtFieldName(), edit.cboType(),
                             edit.txtLength(), edit.txtDefault(), edit.chkKey(),
                             edit.chkAuto(),  edit.chkAllowEmpty()};
  CompareRing(edit.txtIndex(), controls, {edit.cmdSave(), edit.cmdAdd(), edit.cmdCancel()});
}

void TabOrderTest::toolbarButtonEditor_data() {
  QTest::addColumn<QString>("type");
  QTest::newRow("Standard") << "Standard";
  QTest::newRow("Custom") << "Custom";
}

// A standard button's picture is not chosen here: "..." is no stop then.
void TabOrderTest::toolbarButtonEditor() {
  QFETCH(QString, type);
  DesignerDatabase db;
  rd::frmToolbarEdit edit;
  QVERIFY(edit.InitControl());
  edit.show();
  QVERIFY(QTest::qWaitForWindowActive(&edit));
  QComboBox* types = edit.cboButtonType();
  types->setFocus(Qt::TabFocusReason);
  while (types->currentText() != type && types->currentIndex() + 1 < types->count())
    QTest::keyClick(types, Qt::Key_Down);
  QCOMPARE(types->currentText(), type);
  QCOMPARE(edit.cmdImage()->isEnabled(), type == QLatin1String("Custom"));
  Controls controls = {edit.cboButtonType(), edit.cboText(),     edit.txtToolTipText(),
                       edit.txtImage(),      edit.txtFunction(), edit.txtPara(1),
                       edit.txtPara(2),      edit.txtPara(3)};
  if (type == QLatin1String("Custom")) controls << edit.cmdImage();
  CompareRing(edit.cboButtonType(), controls, {edit.cmdOK(), edit.cmdCancel()});
}

// The tree, then the list beside it, then the toolbar's buttons.
void TabOrderTest::developmentWindow() {
  DesignerDatabase db;
  rd::frmDevelope develope;
  CompareRing(develope.trvModule(), {develope.trvModule(), develope.lvDetail()},
              ToolbarButtons(develope));
}

void TabOrderTest::tableStructureWindow() {
  DesignerDatabase db;
  rd::frmField field;
  QVERIFY(field.RefreshData(QStringLiteral("1=0")));
  CompareRing(field.vsData(), {field.vsData()}, ToolbarButtons(field));
}

QTEST_MAIN(TabOrderTest)
#include "tst_taborder.moc"
