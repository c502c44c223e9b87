// Tab in the designer's editors goes through the controls as they are laid
// out: row by row from the top, left to right within a row, the window's
// buttons last.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>

#include "DesignerFixture.h"
#include "designer/ToolbarTab.h"
#include "designer/frmModuleEdit.h"
#include "designer/frmRsEdit.h"
#include "platform/widgets/FlexGrid.h"

namespace {

// The controls that Tab reaches from first, pressing Tab as a user does,
// once round the window.
QList<QWidget*> TabWalk(QWidget* first) {
  QWidget* window = first->window();
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) return {};
  first->setFocus(Qt::TabFocusReason);
  QList<QWidget*> walk;
  for (QWidget* w = QApplication::focusWidget(); w && !walk.contains(w) && walk.size() < 100;
       w = QApplication::focusWidget()) {
    walk << w;
    QTest::keyClick(w, Qt::Key_Tab);
  }
  return walk;
}

// The controls in reading order of their place in the window: a row is
// what starts beside the top half of the first control of the row (a tall
// grid and the buttons stacked beside it are one row); left to right
// within it, and top to bottom where controls stand one above the other.
QList<QWidget*> ReadingOrder(QList<QWidget*> controls) {
  const auto rect = [](const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  };
  std::stable_sort(controls.begin(), controls.end(),
                   [&](QWidget* a, QWidget* b) { return rect(a).top() < rect(b).top(); });
  QList<QWidget*> ordered;
  for (qsizetype start = 0; start < controls.size();) {
    const int rowMiddle = rect(controls[start]).center().y();
    qsizetype end = start + 1;
    while (end < controls.size() && rect(controls[end]).top() < rowMiddle) ++end;
    QList<QWidget*> row = controls.mid(start, end - start);
    std::stable_sort(row.begin(), row.end(), [&](QWidget* a, QWidget* b) {
      return rect(a).left() != rect(b).left() ? rect(a).left() < rect(b).left()
                                              : rect(a).top() < rect(b).top();
    });
    ordered << row;
    start = end;
  }
  return ordered;
}

QStringList Names(const QList<QWidget*>& controls) {
  QStringList names;
  for (const QWidget* w : controls)
    names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                        : w->objectName());
  return names;
}

// The walk is the reading order, reaches every control expected and ends
// with the window's buttons.
void CompareWithLayout(const QList<QWidget*>& walk, const QList<QWidget*>& expected,
                       QPushButton* save, QPushButton* cancel) {
  QCOMPARE(Names(walk), Names(ReadingOrder(walk)));
  for (QWidget* control : expected)
    QVERIFY2(walk.contains(control), qPrintable(control->objectName()));
  QVERIFY(walk.size() >= 2);
  QCOMPARE(walk.mid(walk.size() - 2), QList<QWidget*>({save, cancel}));
}

}  // namespace

class TabOrderTest : public QObject {
  Q_OBJECT
 private slots:
  void moduleEditorFollowsItsLayout_data();
  void moduleEditorFollowsItsLayout();
  void fieldEditorFollowsItsTwoColumns();
};

void TabOrderTest::moduleEditorFollowsItsLayout_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<bool>("custom");
  QTest::newRow("Browse") << 0 << false;
  QTest::newRow("View, custom") << 1 << true;
  QTest::newRow("Add") << 2 << false;
  QTest::newRow("Modify, custom") << 3 << true;
}

// Each tab's toolbar controls come between its tab bar and Save.
void TabOrderTest::moduleEditorFollowsItsLayout() {
  QFETCH(int, mode);
  QFETCH(bool, custom);
  DesignerDatabase db;
  rd::frmModuleEdit edit;
  edit.InitControl();
  edit.SSTab1()->setCurrentIndex(mode);
  rd::ToolbarTab* tab = edit.Tab(mode);
  tab->SetCustom(custom);
  QList<QWidget*> expected = {edit.txtID(), edit.cboFormTemplate(), edit.SSTab1()->tabBar(),
                              tab->Grid()};
  for (const char* command : {"Add", "Modify", "Delete", "Top", "Previous", "Next", "Bottom"})
    expected << tab->Command(command);
  const QList<QWidget*> walk = TabWalk(edit.txtID());
  CompareWithLayout(walk, expected, edit.cmdSave(), edit.cmdCancel());
  // The option pair is one stop, whichever is chosen; the arrows move between them.
  QCOMPARE(walk.count(tab->Option(0)) + walk.count(tab->Option(1)), 1);
}

void TabOrderTest::fieldEditorFollowsItsTwoColumns() {
  DesignerDatabase db;
  rd::frmRsEdit edit;
  edit.InitControl();
  const QList<QWidget*> expected = {
      edit.txtField(),         edit.cboControlType(),   edit.txtLanguage(),
      edit.txtMaxLength(),     edit.chkKey(),           edit.chkShow(),
      edit.chkReadOnly(),      edit.chkInput(),         edit.cboInputRange(),
      edit.txtInputExp(),      edit.txtDefaultValue(),  edit.txtDisplayFormat(),
      edit.txtSaveFormat(),    edit.txtOptionRs(),      edit.txtReturnField(),
      edit.txtCalculate(),     edit.txtTotalSQL(),      edit.txtTotalFormat(),
      edit.txtTotalLanguage(), edit.cboSpecField(),     edit.chkBillID(),
      edit.txtBillID()};
  const QList<QWidget*> walk = TabWalk(edit.txtField());
  CompareWithLayout(walk, expected, edit.cmdSave(), edit.cmdCancel());
  QCOMPARE(walk.size(), expected.size() + 2);
}

QTEST_MAIN(TabOrderTest)
#include "tst_taborder.moc"
