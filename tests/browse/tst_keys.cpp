/*
 * Checks the keyboard paths of browse windows: keys typed into the data grid, or onto the toolbar
 * after Tab, must raise the toolbar's ButtonClick for the right button, and moving keys must
 * select the row they reach. Each test opens a module window through OpenModule, then lets Presses
 * replace the window's own ButtonClick handling with a recorder, so that no command runs. The
 * window is shown and activated before any key is sent, so that QTest's key events reach the
 * focused widget. Only the last test reconnects the real handler, to see which record the editor
 * opens.
 */
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "BrowseFixture.h"
#include "browse/frmMultiTable.h"
#include "browse/frmSingleTable.h"
#include "edit/EditWindows.h"
#include "edit/EditorWindow.h"
#include "edit/RecordForm.h"
#include "masterdetail/MasterDetailWindows.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Toolbar.h"

namespace {

// Records the key of each button pressed, with the first selected grid
// row at that moment, instead of running it.
struct Presses {
  // Key of every button clicked, in click order; tests compare the whole list, so an extra or
  // repeated press fails.
  QStringList keys;
  // Runs parallel to keys: the grid's SelectedRow(0) at each press, which is the row a command
  // would act on.
  QList<int> rows;

  // Drops every connection the window itself has on ButtonClick, then connects a recorder whose
  // context object is the toolbar, so a later disconnect with the toolbar as receiver removes just
  // the recorder. The lambda captures this and w by reference, so the Presses and the window must
  // both outlive any key sent afterwards.
  void Watch(rd::BrowseWindow& w) {
    QObject::disconnect(w.tbrMain(), &rd::Toolbar::ButtonClick, &w, nullptr);
    QObject::connect(w.tbrMain(), &rd::Toolbar::ButtonClick, w.tbrMain(),
                     [this, &w](rd::ToolbarButton* b) {
                       keys << b->Key();
                       rows << w.vsData()->SelectedRow(0);
                     });
  }
};

// A module window as the menu opens it, built and read.
std::unique_ptr<rd::BrowseWindow> OpenModule(bool master) {
  // InitControl builds the grid and toolbar and RefreshData fills the rows, so the grid holds data
  // before the first key arrives.
  std::unique_ptr<rd::BrowseWindow> w = browsefixture::ModuleWindow(master);
  w->InitControl();
  w->RefreshData();
  return w;
}

// Returns the result of the wait, so callers can QVERIFY that the window really became active
// before they send keys to it.
bool ShowActive(QWidget& w) {
  w.show();
  w.activateWindow();
  return QTest::qWaitForWindowActive(&w);
}

// Toolbar buttons are QToolButtons that carry an action, so the focused one is named by its
// action's text. The result is empty when focus is on anything else.
QString FocusedButton() {
  auto* button = qobject_cast<QToolButton*>(QApplication::focusWidget());
  return button && button->defaultAction() ? button->defaultAction()->text() : QString();
}

}  // namespace

// The desktop keys of the toolbar commands, pressed in the grid of a
// Customers browse window: each presses its button, and only while the
// user's privileges put that button on the toolbar.
class TestKeys : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before all tests, so that the real Modify handler used in movesSelectTheRowTheyReach
  // finds an editor window to open.
  void initTestCase() {
    rd::RegisterEditWindows();
    rd::RegisterMasterDetailWindows();
  }
  void keyPressesItsButton_data();
  void keyPressesItsButton();
  void arrowsMoveInAFreshWindow_data();
  void arrowsMoveInAFreshWindow();
  void toolbarReachedByTab();
  void movesSelectTheRowTheyReach_data();
  void movesSelectTheRowTheyReach();
};

void TestKeys::keyPressesItsButton_data() {
  QTest::addColumn<QString>("user");
  QTest::addColumn<QKeySequence>("key");
  QTest::addColumn<QString>("button");  // "" when nothing is pressed

  // The clerk rows expect no press for Modify, Delete and Print. Those buttons are absent from the
  // clerk's toolbar, so their keys must do nothing rather than run the command.
  const QString admin = "admin", clerk = "clerk";
  QTest::newRow("Insert adds") << admin << QKeySequence(Qt::Key_Insert) << "Add";
  QTest::newRow("Ctrl+N adds") << admin << QKeySequence(Qt::CTRL | Qt::Key_N) << "Add";
  QTest::newRow("Enter modifies") << admin << QKeySequence(Qt::Key_Return) << "Modify";
  QTest::newRow("keypad Enter modifies") << admin << QKeySequence(Qt::Key_Enter) << "Modify";
  QTest::newRow("F2 modifies") << admin << QKeySequence(Qt::Key_F2) << "Modify";
  QTest::newRow("Delete deletes") << admin << QKeySequence(Qt::Key_Delete) << "Delete";
  QTest::newRow("F5 refreshes") << admin << QKeySequence(Qt::Key_F5) << "Refresh";
  QTest::newRow("Ctrl+F queries") << admin << QKeySequence(Qt::CTRL | Qt::Key_F) << "Query";
  QTest::newRow("Ctrl+P prints") << admin << QKeySequence(Qt::CTRL | Qt::Key_P) << "Print";
  // Escape must neither press a button nor close the window; the test checks isVisible afterwards.
  QTest::newRow("Esc does not close") << admin << QKeySequence(Qt::Key_Escape) << "";
  QTest::newRow("clerk: Insert adds") << clerk << QKeySequence(Qt::Key_Insert) << "Add";
  QTest::newRow("clerk: F5 refreshes") << clerk << QKeySequence(Qt::Key_F5) << "Refresh";
  QTest::newRow("clerk: Enter without Modify") << clerk << QKeySequence(Qt::Key_Return) << "";
  QTest::newRow("clerk: F2 without Modify") << clerk << QKeySequence(Qt::Key_F2) << "";
  QTest::newRow("clerk: Delete without Delete") << clerk << QKeySequence(Qt::Key_Delete) << "";
  QTest::newRow("clerk: Ctrl+P without Print") << clerk << QKeySequence(Qt::CTRL | Qt::Key_P) << "";
}

// Selects row 1 first, so that every command key has a record to act on.
void TestKeys::keyPressesItsButton() {
  QFETCH(QString, user);
  QFETCH(QKeySequence, key);
  QFETCH(QString, button);
  browsefixture::Database db;
  db.LogIn(user);
  auto w = OpenModule(false);
  Presses presses;
  presses.Watch(*w);
  browsefixture::Select(*w->vsData(), {1});
  QVERIFY(ShowActive(*w));
  // Focus is set by hand because keySequence targets the grid, and only the focused widget gets
  // its key handling.
  w->vsData()->setFocus();

  QTest::keySequence(w->vsData(), key);
  // An empty button means the list must stay empty; otherwise that key must give exactly one
  // press.
  QCOMPARE(presses.keys, button.isEmpty() ? QStringList() : QStringList{button});
  QVERIFY(w->isVisible());
}

// A window just opened, its ID column hidden: the arrows move from row 1
// and the key acts on the row moved to.
void TestKeys::arrowsMoveInAFreshWindow_data() {
  QTest::addColumn<bool>("master");
  QTest::addColumn<QKeySequence>("key");
  QTest::addColumn<QString>("button");
  QTest::newRow("Enter modifies") << false << QKeySequence(Qt::Key_Return) << "Modify";
  QTest::newRow("Delete deletes") << false << QKeySequence(Qt::Key_Delete) << "Delete";
  QTest::newRow("master: Ctrl+Enter views")
      << true << QKeySequence(Qt::CTRL | Qt::Key_Return) << "View";
  QTest::newRow("master: Ctrl+keypad Enter views")
      << true << QKeySequence(Qt::CTRL | Qt::Key_Enter) << "View";
  QTest::newRow("master: Enter modifies") << true << QKeySequence(Qt::Key_Return) << "Modify";
}

void TestKeys::arrowsMoveInAFreshWindow() {
  QFETCH(bool, master);
  QFETCH(QKeySequence, key);
  browsefixture::Database db;
  auto w = OpenModule(master);
  // Confirms the premise of the data rows: in a freshly opened window the ID column is already
  // hidden.
  QVERIFY(w->vsData()->ColHidden(1));
  Presses presses;
  presses.Watch(*w);
  QVERIFY(ShowActive(*w));
  // No setFocus here: the grid must take focus by itself when the window is shown, with row 1
  // current.
  QCOMPARE(QApplication::focusWidget(), w->vsData());
  QCOMPARE(w->vsData()->Row(), 1);

  // Two Downs from row 1 reach row 3, the row expected in presses.rows.
  QTest::keyClick(w->vsData(), Qt::Key_Down);
  QTest::keyClick(w->vsData(), Qt::Key_Down);
  QTest::keySequence(w->vsData(), key);
  // value(0) yields an empty string when nothing was pressed, so a missing press fails the compare
  // instead of indexing past the end.
  QTEST(presses.keys.value(0), "button");
  // Exactly one press, made while row 3 was the first selected row: moving the current row must
  // also have selected it.
  QCOMPARE(presses.rows, QList<int>{3});
}

// Tab from the grid reaches the toolbar, the arrows move along it, Space
// and Enter press the focused button (Enter not the Modify it stands
// for in the grid), Shift+Tab goes back to the grid.
void TestKeys::toolbarReachedByTab() {
  browsefixture::Database db;
  auto w = OpenModule(false);
  Presses presses;
  presses.Watch(*w);
  QVERIFY(ShowActive(*w));
  w->vsData()->setFocus();

  // Tab leaves the grid for the first toolbar button.
  QTest::keyClick(w->vsData(), Qt::Key_Tab);
  QCOMPARE(FocusedButton(), QString("Add"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  // Two Rights from Add reach Delete, so Modify sits between them. That is why the later Left from
  // Delete lands on Modify.
  QCOMPARE(FocusedButton(), QString("Delete"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  // Return on the Delete button gave Delete, not the Modify that Return means in the grid, and
  // Space then pressed Modify.
  QCOMPARE(presses.keys, QStringList({"Delete", "Modify"}));
  // Two Shift+Tab presses from the Modify button are needed to get back to the grid; the compare
  // pins that count.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), w->vsData());
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"

// Every key that moves the current row selects that row; Shift extends
// the selection; Enter acts on the first selected row. The last row is
// -1 in the table.
void TestKeys::movesSelectTheRowTheyReach_data() {
  QTest::addColumn<bool>("master");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QList<int>>("selected");
  // -1 stands for the last row; the test replaces it with Rows() - 1 once the grid is filled.
  QTest::newRow("Ctrl+End") << false << "Ctrl+End" << QList<int>{-1};
  QTest::newRow("Down, Ctrl+End") << false << "Down,Ctrl+End" << QList<int>{-1};
  QTest::newRow("Ctrl+End, Ctrl+Home") << false << "Ctrl+End,Ctrl+Home" << QList<int>{1};
  // Up from row 1 stays on row 1, because row 0 is the header.
  QTest::newRow("Down, Ctrl+Home, Up") << false << "Down,Ctrl+Home,Up" << QList<int>{1};
  // Home without Ctrl leaves the selection on row 3; only Ctrl+Home goes to the first row.
  QTest::newRow("Down, Home") << false << "Down,Down,Home" << QList<int>{3};
  QTest::newRow("Shift+Down") << false << "Shift+Down" << QList<int>{1, 2};
  // A two-item list whose keys contain End is a range: here {2, -1} becomes every row from 2 to
  // the last.
  QTest::newRow("Down, Shift+Ctrl+End") << false << "Down,Ctrl+Shift+End" << QList<int>{2, -1};
  QTest::newRow("master: Ctrl+End") << true << "Ctrl+End" << QList<int>{-1};
  QTest::newRow("master: Shift+Down") << true << "Shift+Down" << QList<int>{1, 2};
}

void TestKeys::movesSelectTheRowTheyReach() {
  QFETCH(bool, master);
  QFETCH(QString, keys);
  QFETCH(QList<int>, selected);
  browsefixture::Database db;
  auto w = OpenModule(master);
  rd::FlexGrid& grid = *w->vsData();
  // Row 0 is the header, so for a grid with Rows() == 5 the last data row is 4.
  const int last = grid.Rows() - 1;
  // The keys need at least data rows 1 and 2 to be different rows, or the Shift+Down and Down
  // cases would prove nothing.
  QVERIFY(last >= 2);
  Presses presses;
  presses.Watch(*w);
  QVERIFY(ShowActive(*w));
  for (const QString& key : keys.split(',')) {
    // Each comma-separated name is parsed by QKeySequence::fromString. Only its first combination
    // is sent, split into key and modifiers as keyClick wants.
    const QKeyCombination combination = QKeySequence::fromString(key)[0];
    QTest::keyClick(&grid, combination.key(), combination.keyboardModifiers());
  }
  QList<int> rows;
  for (int i = 0; i < grid.SelectedRows(); ++i) rows << grid.SelectedRow(i);
  if (selected.last() == -1) selected.last() = last;
  // Expands a range. With last == 4, {2, 4} becomes {2, 3, 4}, while the Shift+Down row {1, 2} has
  // no End and stays as it is.
  if (selected.size() == 2 && keys.contains("End")) {
    const int from = selected.first();
    selected.clear();
    for (int r = from; r <= last; ++r) selected << r;
  }
  QCOMPARE(rows, selected);
  // Enter opens the editor on the first selected row's record.
  QTest::keyClick(&grid, Qt::Key_Return);
  // The first Return still goes to the recorder: one Modify press and no editor yet.
  QCOMPARE(presses.keys, QStringList{"Modify"});
  const QString key = master ? "BillNo" : "Code";
  int keyColumn = 0;
  // Column 0 is skipped, so keyColumn stays 0 only when no column has the key; if several match,
  // the last one wins.
  for (int c = 1; c < grid.Cols(); ++c)
    if (grid.ColKey(c) == key) keyColumn = c;
  QVERIFY(keyColumn > 0);
  QString opened;
  // Queued before the second Return, so it fires in the event loop that runs while the editor
  // opened by that Return is up. It reads the key field from the visible EditorWindow and closes
  // the window, which lets keyClick return.
  QTimer::singleShot(0, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* editor = dynamic_cast<rd::EditorWindow*>(top); editor && editor->isVisible()) {
        if (const rd::FieldDef* field = editor->Fields().FindField(key))
          opened = editor->Fields().Value(*field);
        editor->close();
      }
  });
  // Removes the recorder, which Watch connected with the toolbar as context, and restores the
  // window's own handler, so this Return really runs Modify.
  QObject::disconnect(w->tbrMain(), &rd::Toolbar::ButtonClick, w->tbrMain(), nullptr);
  QObject::connect(w->tbrMain(), &rd::Toolbar::ButtonClick, w.get(),
                   &rd::BrowseWindow::tbrMain_ButtonClick);
  QTest::keyClick(&grid, Qt::Key_Return);
  // The record opened must be the first selected row's. For the range {2, 3, 4} that is row 2, not
  // the current row the End key reached.
  QCOMPARE(opened, grid.TextMatrix(selected.first(), keyColumn));
}
