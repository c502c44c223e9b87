/*
 * Exercises FlexGrid, a table view with a fixed caption row 0 and a fixed column 0, against an
 * SQLite database that initTestCase builds once in a temporary directory. Tests bind grids either
 * to the shared recordset over table t through Bind, or to a paged query over table m or n. They
 * then drive edits, sorts, key presses, clicks and scrolls, and check the outcome through
 * TextMatrix, Rows, Cols, the selection and the emitted signals. CompareShownWithTextMatrix ties
 * the Qt model the view paints to that numbering: grid row r and column c appear at model row r-1
 * and column c-1. Tests that depend on geometry show the widget and wait until it is exposed.
 */
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/db/PagedQuery.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlScript.h"
#include "platform/widgets/FlexGrid.h"

using rd::FlexGrid;
using rd::Recordset;

namespace {

// Chooses the action editsAndSortsStayConsistent takes for each data row; it is stored as an int
// in the test data and cast back in the switch.
enum Edit { SetText, Append, InsertFirst, RemoveSecond, MoveLastToFirst, MoveFirstToLast,
            SortNameUp, SortQtyUp, SortQtyDown, AppendThenSortQty };

// Every shown cell and head must read as TextMatrix does.
void CompareShownWithTextMatrix(const FlexGrid& grid) {
  // The model leaves out the fixed row 0 and column 0, so a grid of 5 Rows shows 4 model rows;
  // captions come from the horizontal header and row heads from the vertical one.
  const QAbstractItemModel* model = grid.model();
  QCOMPARE(model->rowCount(), grid.Rows() - 1);
  QCOMPARE(model->columnCount(), grid.Cols() - 1);
  for (int c = 1; c < grid.Cols(); ++c)
    QCOMPARE(model->headerData(c - 1, Qt::Horizontal).toString(), grid.TextMatrix(0, c));
  for (int r = 1; r < grid.Rows(); ++r) {
    QCOMPARE(model->headerData(r - 1, Qt::Vertical).toString(), grid.TextMatrix(r, 0));
    for (int c = 1; c < grid.Cols(); ++c)
      QCOMPARE(model->index(r - 1, c - 1).data().toString(), grid.TextMatrix(r, c));
  }
}

// Joins the texts of grid column col over data rows 1 to Rows()-1 with commas; for a grid bound to
// t, column 2 gives b,A,c,d.
QString Column(const FlexGrid& grid, int col) {
  QStringList texts;
  for (int r = 1; r < grid.Rows(); ++r) texts << grid.TextMatrix(r, col);
  return texts.join(',');
}

}  // namespace

class TestFlexGrid : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<rd::Connection> db_;
  // Reads t ordered by ID, so every bound grid starts with b,A,c,d in its Name column; Bind shares
  // this one recordset among grids.
  Recordset rs_;

  void Bind(FlexGrid& grid) { grid.SetDataSource(rs_); }

  // A grid over 300 rows read a page at a time, shown and painted; a
  // height that is no whole number of rows leaves a row partly shown.
  std::unique_ptr<FlexGrid> ShownPaged() {
    auto grid = std::make_unique<FlexGrid>();
    rd::PagedQuery::Failure failure;
    // Table n holds IDs 1 to 300 ordered by ID, so until a sort, grid row r shows the record with
    // ID r.
    grid->SetPagedSource(rd::PagedQuery::Open([this] { return db_.get(); },
                                              rd::PagedQuery::Syntax::Limit,
                                              "select ID, V from n", "ORDER BY ID", &failure));
    grid->resize(300, 207);
    grid->show();
    // A null result lets the caller fail through QVERIFY instead of testing an unshown widget; the
    // event pass that follows lets pending layout and paint run first.
    if (!QTest::qWaitForWindowExposed(grid.get())) return nullptr;
    QCoreApplication::processEvents();
    return grid;
  }

  // sendEvent delivers synchronously and runs no queued events, so a scroll followed by a click
  // both reach the grid before any repaint between them.
  static void Send(QWidget* to, QEvent* event) { QCoreApplication::sendEvent(to, event); }
  static void Press(FlexGrid& grid, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    Send(&grid, &press);
  }
  static void ClickAt(FlexGrid& grid, int y, Qt::KeyboardModifiers modifiers) {
    const QPointF at(20, y);
    // The press carries LeftButton as held and the release carries no button, as in a real click.
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, modifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, modifiers);
    Send(grid.viewport(), &press);
    Send(grid.viewport(), &release);
  }

 private slots:
  // Runs once before every other slot. t has a NULL Qty (ID 3) and a NULL Note (ID 2); m mixes
  // numbers, digits stored as text, empty, NULL and integers beyond 2^53; n gets 300 rows from a
  // recursive query.
  void initTestCase() {
    QString error;
    const QString path = dir_.filePath("grid.db");
    QVERIFY2(rd::CreateSqliteDatabase(
                 path,
                 {"create table t (ID integer primary key, Name text, Qty real, Note text);"
                  "insert into t values (1, 'b', 10, 'x');"
                  "insert into t values (2, 'A', 9.5, null);"
                  "insert into t values (3, 'c', null, 'z');"
                  "insert into t values (4, 'd', 100, 'y');"
                  "create table m (ID integer primary key, V);"
                  "insert into m (V) values (10), (9), ('10'), ('9'), (''), (null), ('abc'),"
                  " ('ABD'), ('_x'), ('Zed'), (2.5), ('Ã©'), ('b'),"
                  " (9007199254740993), (9007199254740992);"
                  "create table n (ID integer primary key, V text);"
                  "with recursive c(x) as (select 1 union all select x + 1 from c where x < 300)"
                  " insert into n select x, 'row ' || x from c;"},
                 &error),
             qPrintable(error));
    db_ = rd::Connection::OpenSqlite(path, &error);
    QVERIFY2(db_, qPrintable(error));
    QVERIFY(rs_.Open("select * from t order by ID", *db_));
  }

  // Numbers, digits stored as text, empty and NULL cells, integers beyond
  // 2^53: one order whether the database sorts (paged) or the grid does.
  void captionSortIsOneOrderPagedOrNot_data() {
    QTest::addColumn<bool>("descending");
    QTest::newRow("ascending") << false;
    QTest::newRow("descending") << true;
  }
  void captionSortIsOneOrderPagedOrNot() {
    QFETCH(bool, descending);
    const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    auto ids = [](const FlexGrid& grid) {
      QStringList texts;
      for (int r = 1; r < grid.Rows(); ++r) texts << grid.TextMatrix(r, 1);
      return texts;
    };
    rd::PagedQuery::Failure failure;
    FlexGrid paged;
    paged.SetPagedSource(rd::PagedQuery::Open([this] { return db_.get(); },
                                              rd::PagedQuery::Syntax::Limit, "select ID, V from m",
                                              "", &failure));
    QVERIFY2(failure.error.isEmpty(), qPrintable(failure.error));
    paged.sortByColumn(1, order);
    Recordset rs;
    QVERIFY(rs.Open("select ID, V from m", *db_));
    FlexGrid plain;
    plain.SetDataSource(rs);
    plain.sortByColumn(1, order);
    // Ascending trace: NULL (6), empty text (5), then numbers by value: 2.5, 9, 10, 2^53 (15),
    // 2^53+1 (14). IDs 14 and 15 would tie if compared as doubles. Text follows: '10' (3) before
    // '9' (4), compared as characters; letters ignore case: _x, abc, ABD, b, Zed, then ID 12.
    QStringList expected{"6", "5", "11", "2", "1", "15", "14", "3",
                         "4", "9", "7", "8", "13", "10", "12"};
    // Descending is the exact reverse, so NULL comes last and the two large integers swap.
    if (descending) std::reverse(expected.begin(), expected.end());
    QCOMPARE(ids(paged), expected);
    QCOMPARE(ids(plain), expected);
  }

  // A click that comes after a scroll and before its repaint means the
  // record painted under the pointer, not the one the scroll brought there.
  void clickQueuedBehindAScrollTakesThePaintedRecord_data() {
    QTest::addColumn<QString>("scroll");
    QTest::addColumn<bool>("shift");
    for (const char* scroll : {"Page Down", "scroll bar", "wheel"}) {
      QTest::addRow("%s, click", scroll) << scroll << false;
      QTest::addRow("%s, Shift+click", scroll) << scroll << true;
    }
  }
  void clickQueuedBehindAScrollTakesThePaintedRecord() {
    QFETCH(QString, scroll);
    QFETCH(bool, shift);
    auto grid = ShownPaged();
    QVERIFY(grid);
    // Clicking model row 0 first and letting events run gives the grid a current record and a
    // painted viewport before the scroll.
    ClickAt(*grid, grid->visualRect(grid->model()->index(0, 0)).center().y(), {});
    QCoreApplication::processEvents();
    // Model row 4 is grid row 5, whose ID is 5 since n is ordered by ID.
    const int y = grid->visualRect(grid->model()->index(4, 0)).center().y();
    const QString painted = grid->TextMatrix(5, 1);
    QCOMPARE(painted, QString("5"));

    // No branch processes events, so the viewport still shows the old rows when the click arrives.
    if (scroll == "Page Down") {
      Press(*grid, Qt::Key_PageDown, {});
    } else if (scroll == "scroll bar") {
      grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 20);
    } else {
      const QPointF at(20, y);
      // An angle delta of -360 is three notches downward, at 120 per notch.
      QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -360),
                        Qt::NoButton, {}, Qt::NoScrollPhase, false);
      Send(grid->viewport(), &wheel);
    }
    // Guards the premise: without a real scroll, the click would test nothing.
    QVERIFY2(grid->rowAt(y) > 4, "the scroll moved other rows under the pointer");
    ClickAt(*grid, y, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(grid->CurrentRecord().key, painted);
    QVERIFY(grid->Selection().Contains(grid->CurrentRecord()));
    // IDs equal row numbers in n, so rowAt(y)+1 is the key of the record the scroll brought under
    // the pointer; a plain click must leave it unselected.
    if (!shift) QVERIFY(!grid->Selection().Contains(QString::number(grid->rowAt(y) + 1)));
  }

  // Every chosen row in view is shown chosen, the partly shown top one too,
  // and no other.
  void partlyShownTopRowShowsItsChoice() {
    auto grid = ShownPaged();
    QVERIFY(grid);
    // Anchors at model row 2 (ID 3); Ctrl+Shift+End then extends the selection to row 299 and
    // scrolls there.
    ClickAt(*grid, grid->visualRect(grid->model()->index(2, 0)).center().y(), {});
    Press(*grid, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    QCoreApplication::processEvents();
    const int top = grid->rowAt(0);
    // The viewport height is no whole number of rows, so scrolling to the end leaves the top row
    // cut off above.
    QVERIFY2(grid->rowViewportPosition(top) < 0, "the top row is partly shown");
    const int last = grid->rowAt(grid->viewport()->height() - 1);
    QCOMPARE(last, 299);
    for (int row = top; row <= last; ++row)
      QVERIFY2(grid->selectionModel()->isRowSelected(row, QModelIndex()),
               qPrintable(QString::number(row)));
    // The anchor is included and the row above it is not, so the range starts exactly at ID 3.
    QVERIFY(grid->Selection().Contains(QString("3")));
    QVERIFY(!grid->Selection().Contains(QString("2")));
  }

  void bindingKeepsTheGridsNumbering() {
    FlexGrid grid;
    Bind(grid);
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // t has 4 records and 4 fields; adding the fixed row and column gives 5 by 5.
    QCOMPARE(grid.Rows(), 5);
    QCOMPARE(grid.Cols(), 5);
    const QStringList fields{"ID", "Name", "Qty", "Note"};
    for (int c = 1; c <= 4; ++c) {
      QCOMPARE(grid.ColKey(c), fields[c - 1]);
      QCOMPARE(grid.TextMatrix(0, c), fields[c - 1]);
    }
    QCOMPARE(grid.TextMatrix(1, 1), QString("1"));
    QCOMPARE(grid.TextMatrix(2, 3), QString("9.5"));
    // The NULL Note of ID 2 reads as empty, as do the row heads and cells one past the last row or
    // column.
    QCOMPARE(grid.TextMatrix(2, 4), QString());
    QCOMPARE(grid.TextMatrix(1, 0), QString());
    QCOMPARE(grid.TextMatrix(5, 1), QString());
    QCOMPARE(grid.TextMatrix(1, 5), QString());
    // Binding makes row 1 current and selected.
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(grid.SelectedRows(), 1);
    QCOMPARE(grid.DataSource().RecordCount(), 4);
    CompareShownWithTextMatrix(grid);

    // An empty recordset leaves only the fixed row and column; -1 marks no current row and a
    // selection index past the end.
    grid.SetDataSource(Recordset());
    QCOMPARE(grid.Rows(), 1);
    QCOMPARE(grid.Cols(), 1);
    QCOMPARE(grid.Row(), -1);
    QCOMPARE(grid.SelectedRow(0), -1);
  }

  void editsAndSortsStayConsistent_data() {
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("names");
    // AddItem text is tab-separated and starts at column 0, so "\t5\te\t7" puts 5, e and 7 in ID,
    // Name and Qty.
    QTest::newRow("set text") << int(SetText) << "b,X,c,d";
    QTest::newRow("append") << int(Append) << "b,A,c,d,e";
    QTest::newRow("insert at row 1") << int(InsertFirst) << "e,b,A,c,d";
    QTest::newRow("remove row 2") << int(RemoveSecond) << "b,c,d";
    QTest::newRow("move last to first") << int(MoveLastToFirst) << "d,b,A,c";
    QTest::newRow("move first to last") << int(MoveFirstToLast) << "A,c,d,b";
    QTest::newRow("sort text ignoring case") << int(SortNameUp) << "A,b,c,d";
    // The NULL Qty of c sorts first ascending and last descending; with an appended row, e (Qty 7)
    // falls between c and A (9.5).
    QTest::newRow("sort numbers, empty first") << int(SortQtyUp) << "c,A,b,d";
    QTest::newRow("sort numbers descending") << int(SortQtyDown) << "d,b,A,c";
    QTest::newRow("sort own and bound rows") << int(AppendThenSortQty) << "c,e,A,b,d";
  }
  void editsAndSortsStayConsistent() {
    QFETCH(int, edit);
    QFETCH(QString, names);
    FlexGrid grid;
    Bind(grid);
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    switch (Edit(edit)) {
      case SetText: QVERIFY(grid.SetTextMatrix(2, 2, "X")); break;
      case Append: QVERIFY(grid.AddItem("\t5\te\t7")); break;
      case InsertFirst: QVERIFY(grid.AddItem("\t5\te\t7", 1)); break;
      case RemoveSecond: QVERIFY(grid.RemoveItem(2)); break;
      case MoveLastToFirst: QVERIFY(grid.SetRowPosition(4, 1)); break;
      case MoveFirstToLast: QVERIFY(grid.SetRowPosition(1, 4)); break;
      // sortByColumn takes view columns, which start after the fixed column: view column 1 is grid
      // column 2 (Name), and 2 is Qty.
      case SortNameUp: grid.sortByColumn(1, Qt::AscendingOrder); break;
      case SortQtyUp: grid.sortByColumn(2, Qt::AscendingOrder); break;
      case SortQtyDown: grid.sortByColumn(2, Qt::DescendingOrder); break;
      case AppendThenSortQty:
        QVERIFY(grid.AddItem("\t5\te\t7"));
        grid.sortByColumn(2, Qt::AscendingOrder);
        break;
    }
    QCOMPARE(Column(grid, 2), names);
    QCOMPARE(grid.TextMatrix(0, 2), QString("Name"));
    CompareShownWithTextMatrix(grid);
    // The recordset and other grids bound to it see none of it.
    QCOMPARE(rs_.Cell(1, 1).toString(), QString("A"));
    FlexGrid other;
    Bind(other);
    QCOMPARE(Column(other, 2), QString("b,A,c,d"));
  }

  void editsOutsideTheGridChangeNothing() {
    FlexGrid grid;
    Bind(grid);
    // Row 5 and column 5 lie past the 5 by 5 grid, and row 0 is the caption row, so each call
    // fails and returns false.
    QVERIFY(!grid.SetTextMatrix(5, 1, "x"));
    QVERIFY(!grid.SetTextMatrix(1, 5, "x"));
    QVERIFY(!grid.RemoveItem(0));
    QVERIFY(!grid.RemoveItem(5));
    QVERIFY(!grid.AddItem("x", 0));
    QVERIFY(!grid.AddItem("x", 6));
    QVERIFY(!grid.SetRowPosition(1, 5));
    // Zero rows would drop the caption row too.
    QVERIFY(!grid.SetRows(0));
    QCOMPARE(grid.Rows(), 5);
    QCOMPARE(Column(grid, 2), QString("b,A,c,d"));
  }

  void unboundGridGrowsAndShrinks() {
    FlexGrid grid;
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(grid.Rows(), 1);
    QCOMPARE(grid.Cols(), 1);
    // An unbound grid starts with only the fixed row and column and grows on demand.
    QVERIFY(grid.SetCols(4));
    QVERIFY(grid.SetRows(3));
    QVERIFY(grid.SetColKey(3, "Price"));
    QVERIFY(grid.SetTextMatrix(0, 3, "Price"));
    QVERIFY(grid.SetTextMatrix(2, 3, "x"));
    QCOMPARE(grid.TextMatrix(2, 3), QString("x"));
    // Shrinking discards the dropped column's text, so growing back gives empty cells.
    QVERIFY(grid.SetCols(2));
    QCOMPARE(grid.TextMatrix(2, 3), QString());
    QVERIFY(grid.SetCols(4));
    QCOMPARE(grid.TextMatrix(2, 3), QString());  // nothing stale comes back
    // An empty item still adds a row at the end: 3 rows become 4.
    QVERIFY(grid.AddItem(""));
    QCOMPARE(grid.Rows(), 4);
    QVERIFY(grid.SetRows(2));
    QCOMPARE(grid.Rows(), 2);
    CompareShownWithTextMatrix(grid);
  }

  void hiddenColumnsKeepTextAndWidth() {
    FlexGrid grid;
    Bind(grid);
    // Grid column 2 is view column 1, which is what isColumnHidden sees.
    grid.SetColWidth(2, 1500);
    QCOMPARE(grid.ColWidth(2), 1500);
    grid.SetColHidden(2, true);
    QVERIFY(grid.ColHidden(2));
    QVERIFY(grid.isColumnHidden(1));
    QCOMPARE(grid.ColWidth(2), 1500);
    QCOMPARE(grid.TextMatrix(1, 2), QString("b"));
    // A width set while the column is hidden takes effect when it is shown again.
    grid.SetColWidth(2, 3000);
    grid.SetColHidden(2, false);
    QCOMPARE(grid.ColWidth(2), 3000);
    grid.Refresh();  // a width set by hand survives the fitting
    QCOMPARE(grid.ColWidth(2), 3000);
    // The fixed column hides on its own without touching data column 1.
    grid.SetColHidden(0, true);
    QVERIFY(grid.ColHidden(0));
    QVERIFY(!grid.ColHidden(1));
  }

  void selectionListsRowsAscending() {
    FlexGrid grid;
    Bind(grid);
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy rowChanges(&grid, &FlexGrid::RowColChange);
    QSignalSpy doubleClicks(&grid, &FlexGrid::DblClick);
    // Maps grid row r to view row r-1 and points 5 pixels inside the first data column.
    auto rowPoint = [&](int row) {
      return QPoint(grid.columnViewportPosition(1) + 5, grid.rowViewportPosition(row - 1) + 5);
    };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowPoint(4));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(2));
    // Rows are listed ascending even though row 4 was clicked before row 2.
    QCOMPARE(grid.SelectedRows(), 2);
    QCOMPARE(grid.SelectedRow(0), 2);
    QCOMPARE(grid.SelectedRow(1), 4);
    QCOMPARE(grid.SelectedRow(2), -1);
    QCOMPARE(grid.Row(), 2);
    QCOMPARE(rowChanges.last().at(0).toInt(), 2);

    // Removing b shifts A and d from rows 2 and 4 up to rows 1 and 3.
    QVERIFY(grid.RemoveItem(1));  // the selection follows its records
    QCOMPARE(grid.SelectedRow(0), 1);
    QCOMPARE(grid.SelectedRow(1), 3);
    // After sorting to d,c,A, the selected d and A sit at rows 1 and 3.
    grid.sortByColumn(1, Qt::DescendingOrder);  // d, c, A
    QCOMPARE(grid.SelectedRow(0), 1);
    QCOMPARE(grid.SelectedRow(1), 3);
    QCOMPARE(grid.TextMatrix(grid.SelectedRow(0), 2), QString("d"));

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, rowPoint(2));
    QCOMPARE(doubleClicks.size(), 1);
    QCOMPARE(doubleClicks.last().at(0).toInt(), 2);

    // SetRow replaces the selection with that row; SetRow(0) points at the caption row and clears
    // it.
    grid.SetRow(3);
    QCOMPARE(grid.SelectedRows(), 1);
    QCOMPARE(grid.SelectedRow(0), 3);
    grid.SetRow(0);
    QCOMPARE(grid.SelectedRows(), 0);
    QCOMPARE(grid.SelectedRow(0), -1);
  }

  // A key that reaches a row selects it, also when that row is already
  // the current one (a grid tabbed into has a current row and no selection).
  void keyOnTheCurrentRowSelectsIt_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Home on the first row") << 1 << int(Qt::Key_Home) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+End on the last row") << 4 << int(Qt::Key_End) << int(Qt::ControlModifier);
    QTest::newRow("Up on the first row") << 1 << int(Qt::Key_Up) << 0;
    QTest::newRow("Down on the last row") << 4 << int(Qt::Key_Down) << 0;
  }
  void keyOnTheCurrentRowSelectsIt() {
    QFETCH(int, current);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FlexGrid grid;
    Bind(grid);
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Clearing and then setting the current index with NoUpdate leaves a current row and no
    // selection, as when the grid is tabbed into.
    grid.selectionModel()->clear();
    grid.selectionModel()->setCurrentIndex(grid.model()->index(current - 1, 0),
                                           QItemSelectionModel::NoUpdate);
    QCOMPARE(grid.SelectedRows(), 0);
    // Each key cannot move off the current row, yet it must still select it.
    QTest::keyClick(&grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(grid.Row(), current);
    QCOMPARE(grid.SelectedRows(), 1);
    QCOMPARE(grid.SelectedRow(0), current);
  }

  void captionClickSortsRowsNotCaptions() {
    FlexGrid grid;
    Bind(grid);
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QHeaderView* heads = grid.horizontalHeader();
    // Header section 1 is the Name column.
    const QPoint nameHead(heads->sectionViewportPosition(1) + 5, heads->height() / 2);
    QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, nameHead);
    const QString first = Column(grid, 2);
    QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, nameHead);
    // Compared as a set because the test does not assume which direction the first click sorts;
    // both orders ignore case.
    QCOMPARE(QSet<QString>({first, Column(grid, 2)}), QSet<QString>({"A,b,c,d", "d,c,b,A"}));
    QCOMPARE(grid.TextMatrix(0, 2), QString("Name"));
    QCOMPARE(grid.Rows(), 5);
  }
};

// Creates the application object the widget tests need and runs each private slot, initTestCase
// first.
QTEST_MAIN(TestFlexGrid)
#include "tst_flexgrid.moc"
