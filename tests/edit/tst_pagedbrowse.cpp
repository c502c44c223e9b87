// A browse window over customers in pages reads its rows as they are
// reached; whatever reads the grid sees what a full read gives. The cases
// of the rows held at the default paging read 10,010 customers.
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QtTest>
#include <optional>

#include "browse/GridPrintSource.h"
#include "core/WindowRegistry.h"
#include "core/modCommon.h"
#include "expressions/modExpressions.h"
#include "platform/db/StatementPulse.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/FlexGridModel.h"
#include "platform/widgets/StatusBar.h"
#include "PagedFixture.h"

using browsefixture::Click;
using browsefixture::Database;
using browsefixture::Panels;
using browsefixture::Select;

namespace {

using namespace pagedfixture;

inline constexpr int kManyCustomers = 10010;

// The rows in view as the model holds them, without reading any.
void CheckViewAgainstDatabase(rd::FlexGrid& grid, rd::BrowseWindow& browse) {
  const QStringList ids = Expected("ID", "ORDER BY Code");
  const QMap<QString, QString> rows = RowsById();
  QCOMPARE(grid.Rows() - 1, int(ids.size()));
  QCOMPARE(Panels(browse).value(0), QString("Records: %1").arg(ids.size()));
  const int top = grid.verticalScrollBar()->value();
  const int shown = grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize();
  QVERIFY(shown > 5);
  for (int r = top; r < std::min<int>(top + shown, ids.size()); ++r) {
    QStringList cells;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
      cells << grid.model()->index(r, c).data().toString();
    QCOMPARE(cells.join('|'), rows.value(ids[r]));
  }
}

// A statement hook: notes every statement the connection runs.
int NoteStatement(unsigned, void* statements, void*, void* sql) {
  static_cast<QStringList*>(statements)->append(QString::fromUtf8(static_cast<const char*>(sql)));
  return 0;
}

// The statements that read rows by position: a page, or pages next to
// each other.
QStringList PageReads(const QStringList& statements) {
  const QRegularExpression page("^\\s*(select|with)\\b.*\\bLIMIT\\s+\\d",
                                QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::DotMatchesEverythingOption);
  return statements.filter(page);
}

}  // namespace

class TestPagedBrowse : public QObject {
  Q_OBJECT
  std::optional<SmallPages> pages_;
  // The default paging over many customers.
  void AddManyCustomers() {
    pages_.reset();
    AddCustomers(kManyCustomers - kSampleCustomers);
  }
 private slots:
  void init() { pages_.emplace(); }
  void cleanup() { pages_.reset(); }
  void countTotalsAndRowsAreThoseOfAFullRead();
  void editorOnAnUnreadRowSavesThatRecord();
  void sortByCaptionIsTheDatabaseOrder_data();
  void sortByCaptionIsTheDatabaseOrder();
  void sortFromTheLastRowShowsItsFirstScreenWithoutTheOrdersKeys();
  void deleteOfASelectionReachesUnreadRows();
  void writerElsewhereMeetsNoOpenRead();
  void refreshReleasesTheRowsItReplaces();
  void printLetsGoOfTheRowsReadForIt_data();
  void printLetsGoOfTheRowsReadForIt();
  void busyDatabaseIsSaidOnceAndReadOnTheNextAction();
  void windowGrownDuringALockShowsNoEmptyRecord();
  void windowGrownInsideAStatementReadsAfterIt();
  void deleteDuringAWriteLockIsSaidBusyAndDeletesNothing();
  void actionsAfterAnotherUsersChangeTakeTheSelectedRecord_data();
  void actionsAfterAnotherUsersChangeTakeTheSelectedRecord();
  void otherUsersChangesLeaveNoRowBlankOrTwice_data();
  void otherUsersChangesLeaveNoRowBlankOrTwice();
  void changesBetweenMovesShowTheDatabase_data();
  void changesBetweenMovesShowTheDatabase();
  void jumpsReadOnlyThePagesShown();
  void ctrlEndReadsOnePage_data();
  void ctrlEndReadsOnePage();
  void damagedPagesAreNamedOnce();
  void listReadAgainIsANoticeBesideThePanels();
  void longNoticeIsWholeInItsTooltipAndWidensNothing();
  void clearedSelectionOutOfViewIsNoLongerListed();
};

void TestPagedBrowse::countTotalsAndRowsAreThoseOfAFullRead() {
  editorsupport::Bench bench;
  AddManyCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QCOMPARE(grid.Rows(), kManyCustomers + 1);
  QVERIFY2(RowsRead(grid) < 500, qPrintable(QString::number(RowsRead(grid))));
  const QString total = rd::GetSqlValue("select sum(CreditLimit) from Customer", "#,##0.00");
  QCOMPARE(Panels(*bench.browse),
           (QStringList{"Records: 10010", "Total credit limit: " + total}));
  QCOMPARE(Shown(grid, 2), Expected("Code", "ORDER BY Code"));
  // What printing reads: every row, in the grid's order.
  const rd::GridPrintSource printed =
      rd::GridPrintSource::Read(*bench.browse, grid, *bench.browse->stbTemplate(), 1);
  QCOMPARE(printed.rows.RecordCount(), kManyCustomers);
  rd::Recordset rows = printed.rows;
  rows.SetAbsolutePosition(9000);
  QCOMPARE(grid.ReadRows(9000, 9000), rd::PagedQuery::Status::Read);
  QCOMPARE(rows.Text("Code"), grid.TextMatrix(9000, 2));
}

void TestPagedBrowse::editorOnAnUnreadRowSavesThatRecord() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  const int row = 250;
  QVERIFY(RowsRead(*bench.browse->vsData()) < row);
  const QString code = Expected("Code", "ORDER BY Code").value(row - 1);
  const QString before = Dump();

  rd::frmEdit& unchanged = bench.Open(1, row);
  QCOMPARE(bench.Get("Code"), code);
  QVERIFY(unchanged.SaveData());
  QCOMPARE(Dump(), before);

  rd::frmEdit& changed = bench.Open(1, row);
  bench.Set("Name", "Renamed");
  QVERIFY(changed.SaveData());
  QCOMPARE(bench.Cell("select Name from Customer where Code='" + code + "'"), QString("Renamed"));
  QCOMPARE(bench.Cell("select count(*) from Customer where Name='Renamed'"), QString("1"));
  QCOMPARE(bench.db.Ui().boxes.size(), 0);
}

void TestPagedBrowse::sortByCaptionIsTheDatabaseOrder_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<bool>("descending");
  QTest::addColumn<QString>("orderBy");
  const QString empty = "order by (%1 is null or %1 = '')";
  QTest::newRow("name, case ignored")
      << 3 << false << empty.arg("Name") + " desc, Name collate nocase, ID";
  QTest::newRow("name descending")
      << 3 << true << empty.arg("Name") + ", Name collate nocase desc, ID desc";
  QTest::newRow("city, empty first")
      << 4 << false << empty.arg("City") + " desc, City collate nocase, ID";
  QTest::newRow("limit, ties by ID")
      << 7 << true << empty.arg("CreditLimit") + ", CreditLimit desc, ID desc";
}

void TestPagedBrowse::sortByCaptionIsTheDatabaseOrder() {
  QFETCH(int, column);
  QFETCH(bool, descending);
  QFETCH(QString, orderBy);
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  const Qt::SortOrder order = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
  const QString current = grid.TextMatrix(1, 1);
  grid.horizontalHeader()->setSortIndicator(column - 1, order);
  QVERIFY(RowsRead(grid) < 5 * grid.Paged()->PageRows());
  const QStringList ids = Expected("ID", orderBy);
  // The current, selected record stays so, wherever it sorts.
  QCOMPARE(grid.CurrentRecord().key, current);
  QCOMPARE(grid.SelectedRows(), 1);
  QCOMPARE(grid.SelectedRow(0), int(ids.indexOf(current)) + 1);
  QCOMPARE(Shown(grid, 1), ids);
  // Kept by a refresh, and followed by printing.
  QVERIFY(bench.browse->RefreshData());
  QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), column - 1);
  QCOMPARE(grid.ReadRows(250, 250), rd::PagedQuery::Status::Read);
  QCOMPARE(grid.TextMatrix(250, 1), ids[249]);
  const rd::Recordset printed =
      rd::GridPrintSource::Read(*bench.browse, grid, *bench.browse->stbTemplate(), 1).rows;
  QStringList printedIds;
  for (int r = 0; r < printed.RecordCount(); ++r) printedIds << printed.Cell(r, 0).toString();
  QCOMPARE(printedIds, ids);
}

// The current record, last by Code, sorts far from the first screen by
// Name: no read on the way may take the whole order.
void TestPagedBrowse::sortFromTheLastRowShowsItsFirstScreenWithoutTheOrdersKeys() {
  editorsupport::Bench bench;
  // Pages longer than the view, as a hundred rows are: the first screen
  // is one page.
  pages_.emplace(20, 2);
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  CtrlEnd(grid);
  QCOMPARE(grid.Row(), kCustomers);
  const QStringList ids = Expected("ID", "order by (Name is null or Name = '') desc, "
                                         "Name collate nocase, ID");
  QVERIFY(ids.indexOf(grid.TextMatrix(kCustomers, 1)) > grid.Paged()->PageRows());
  sqlite3* handle = ProgramHandle();
  QVERIFY(handle);
  QStringList statements;
  sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &NoteStatement, &statements);
  grid.horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
  QCoreApplication::processEvents();
  sqlite3_trace_v2(handle, 0, nullptr, nullptr);

  QCOMPARE(grid.verticalScrollBar()->value(), 0);
  const int shown = grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize();
  QVERIFY(shown > 5);
  QVERIFY(grid.Paged()->Holds(0, shown - 1));
  for (int r = 1; r <= shown; ++r) QCOMPARE(grid.TextMatrix(r, 1), ids[r - 1]);
  const auto pattern = [](const char* text) {
    return QRegularExpression(text, QRegularExpression::CaseInsensitiveOption);
  };
  const QRegularExpression read = pattern("^\\s*(select|with)\\b");
  const QRegularExpression count = pattern("^\\s*select\\s+count\\s*\\(");
  const QRegularExpression limit = pattern("\\bLIMIT\\s+\\d");
  const QRegularExpression schema = pattern("\\bsqlite_(master|schema)\\b");
  // Reads of rows: the count aside, each a page.
  QStringList pages, whole;
  for (const QString& sql : statements) {
    if (!read.match(sql).hasMatch() || count.match(sql).hasMatch() || schema.match(sql).hasMatch())
      continue;
    (limit.match(sql).hasMatch() ? pages : whole) << sql;
  }
  QVERIFY(!pages.isEmpty());
  QVERIFY2(whole.isEmpty(), qPrintable("read without a LIMIT:\n" + whole.join("\n--\n")));
}

void TestPagedBrowse::deleteOfASelectionReachesUnreadRows() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  const QStringList codes = Expected("Code", "ORDER BY Code");
  QList<int> rows;
  for (int r = 5; r <= 295; r += 5) rows << r;
  Select(grid, rows);
  Click(*bench.browse, "Delete");
  QCOMPARE(bench.db.Ui().texts().size(), 1);  // the question only
  QCOMPARE(bench.Cell("select count(*) from Customer"),
           QString::number(kCustomers - rows.size()));
  for (int r : {5, 150, 295})
    QCOMPARE(bench.Cell("select count(*) from Customer where Code='" + codes[r - 1] + "'"),
             QString("0"));
  QCOMPARE(bench.Cell("select count(*) from Customer where Code='" + codes[5] + "'"),
           QString("1"));
}

void TestPagedBrowse::writerElsewhereMeetsNoOpenRead() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(RowsRead(grid) < kCustomers);
  // Another user's save, on a connection of its own, while the grid is half read.
  QString error;
  std::unique_ptr<rd::Connection> other =
      rd::Connection::OpenSqlite(bench.db.Folder().DatabasePath(), &error);
  QVERIFY2(other, qPrintable(error));
  {
    rd::Transaction save(*other);
    QVERIFY(save.Started());
    QVERIFY2(other->Execute("update Customer set Remark='changed' where Code='P00290'"),
             qPrintable(other->LastError()));
    QVERIFY2(save.Commit(), qPrintable(other->LastError()));
  }
  // Rows read later show the database as it is then.
  const int row = Expected("Code", "ORDER BY Code").indexOf("P00290") + 1;
  QCOMPARE(grid.ReadRows(row, row), rd::PagedQuery::Status::Read);
  QCOMPARE(grid.TextMatrix(row, 9), QString("changed"));
}

void TestPagedBrowse::refreshReleasesTheRowsItReplaces() {
  editorsupport::Bench bench;
  AddManyCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QCOMPARE(grid.FinishRead(), rd::PagedQuery::Status::Read);
  std::weak_ptr<const rd::QueryResult> old = Model(grid).BoundRows();
  QCOMPARE(old.lock()->rowCount(), kManyCustomers);
  QVERIFY(bench.browse->RefreshData());
  QVERIFY(old.expired());
  QVERIFY(RowsRead(grid) < 500);
}

void TestPagedBrowse::printLetsGoOfTheRowsReadForIt_data() {
  QTest::addColumn<bool>("heldBefore");
  QTest::newRow("read for the printout") << false;
  QTest::newRow("held before") << true;
}

void TestPagedBrowse::printLetsGoOfTheRowsReadForIt() {
  QFETCH(bool, heldBefore);
  editorsupport::Bench bench;
  AddManyCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  Select(grid, {40});
  const QString code = grid.TextMatrix(40, 2);
  if (heldBefore) QCOMPARE(grid.FinishRead(), rd::PagedQuery::Status::Read);
  int previews = 0, heldWhilePrinting = 0;
  rd::ReportPreview::SetHandler([&](const rd::Report&, bool) {
    ++previews;
    heldWhilePrinting = RowsRead(grid);
  });
  Click(*bench.browse, "Print");
  rd::ReportPreview::SetHandler({});
  QCOMPARE(previews, 1);
  QCOMPARE(heldWhilePrinting, kManyCustomers);
  if (heldBefore)
    QCOMPARE(RowsRead(grid), kManyCustomers);
  else
    QVERIFY2(RowsRead(grid) < 500, qPrintable(QString::number(RowsRead(grid))));
  QVERIFY(grid.Paged()->Holds(grid.rowAt(0), grid.rowAt(grid.viewport()->height() - 1)));
  QCOMPARE(grid.SelectedRow(0), 40);
  QCOMPARE(grid.TextMatrix(40, 2), code);
  QCOMPARE(bench.db.Ui().boxes.size(), 0);
}

void TestPagedBrowse::busyDatabaseIsSaidOnceAndReadOnTheNextAction() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  // Shown, so that the totals are read before the other user locks.
  QVERIFY(Shown(bench));
  const QStringList codes = Expected("Code", "ORDER BY Code");
  // A record selected far down, before the lock; the view back at the top.
  Select(grid, {250});
  grid.verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY2(other->Execute("BEGIN EXCLUSIVE"), qPrintable(other->LastError()));
  QVERIFY(other->Execute("update Customer set Remark = 'locked' where ID = 1"));
  const QString busy = rd::GetLangString(rd::LangKey::DatabaseBusy);
  const int held = RowsRead(grid);

  CtrlEnd(grid);
  QCOMPARE(bench.db.Ui().texts(), QStringList{busy});
  QCOMPARE(grid.CurrentRecord().row, 249);
  QCOMPARE(grid.verticalScrollBar()->value(), 0);
  QCOMPARE(RowsRead(grid), held);
  QCOMPARE(grid.TextMatrix(1, 2), codes[0]);
  // Scrolling without a user action tries nothing more.
  grid.verticalScrollBar()->setValue(150);
  QCoreApplication::processEvents();
  QCOMPARE(grid.verticalScrollBar()->value(), 0);
  QCOMPARE(bench.db.Ui().texts().size(), 1);

  // A caption sort keeps rows, order and count.
  grid.horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
  QCoreApplication::processEvents();
  QCOMPARE(bench.db.Ui().texts(), (QStringList{busy, busy}));
  QCOMPARE(grid.Rows(), kCustomers + 1);
  QCOMPARE(grid.TextMatrix(1, 2), codes[0]);
  QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
  QCOMPARE(Panels(*bench.browse).value(0), QString("Records: %1").arg(kCustomers));

  // An editor on an unread row refuses with the same message.
  QVERIFY(!bench.browse->ModifyData());
  QCoreApplication::processEvents();
  QCOMPARE(bench.db.Ui().texts(), (QStringList{busy, busy, busy}));

  // A drag that cannot read says so once the scroll bar is let go, so that
  // the box does not take the release.
  QScrollBar* bar = grid.verticalScrollBar();
  bar->setSliderDown(true);
  bar->setValue(150);
  QCoreApplication::processEvents();
  QCOMPARE(bar->value(), 0);
  QCOMPARE(bench.db.Ui().texts().size(), 3);
  bar->setSliderDown(false);
  QCoreApplication::processEvents();
  QCOMPARE(bench.db.Ui().texts(), (QStringList{busy, busy, busy, busy}));

  QVERIFY(other->Execute("ROLLBACK"));
  grid.SetRow(1);
  CtrlEnd(grid);
  QCOMPARE(bench.db.Ui().texts().size(), 4);
  QCOMPARE(grid.Row(), kCustomers);
  QCOMPARE(grid.TextMatrix(kCustomers, 2), codes.last());
  QVERIFY(grid.Paged()->Holds(grid.rowAt(0), kCustomers - 1));
}

// A window grown while a long statement beats (Delete's progress repaints)
// reads nothing on the connection the statement runs on; its new rows are
// read by the user's first action after it.
void TestPagedBrowse::windowGrownInsideAStatementReadsAfterIt() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  // Its totals wait for a paint too, and scan the records.
  QVERIFY(bench.browse->RefreshData());
  const int heldBefore = RowsRead(grid);
  const int tall = 400 + 30 * grid.verticalHeader()->defaultSectionSize();
  int heldInBeat = -1;
  QStringList panelsInBeat;
  {
    rd::StatementPulse pulse(
        [&] {
          bench.browse->resize(600, tall);
          QCoreApplication::processEvents();
          QCoreApplication::processEvents();
          heldInBeat = RowsRead(grid);
          panelsInBeat = Panels(*bench.browse);
        },
        0);
    rd::StatementPulse::Beat();
  }
  QCOMPARE(heldInBeat, heldBefore);
  QCOMPARE(panelsInBeat.size(), 1);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QCoreApplication::processEvents();
  QVERIFY(bench.db.Ui().texts().isEmpty());
  CheckViewAgainstDatabase(grid, *bench.browse);
  QCOMPARE(Panels(*bench.browse).size(), 2);
}

void TestPagedBrowse::deleteDuringAWriteLockIsSaidBusyAndDeletesNothing() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QCOMPARE(grid.ReadRows(30, 30), rd::PagedQuery::Status::Read);
  const QString code = grid.TextMatrix(30, 2);
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY2(other->Execute("BEGIN IMMEDIATE"), qPrintable(other->LastError()));
  QVERIFY(other->Execute("update Customer set Remark = 'locked' where ID = 1"));
  Select(grid, {30});
  Click(*bench.browse, "Delete");
  QCoreApplication::processEvents();
  const QString question = rd::GetLangString(rd::LangKey::ConfirmDelete);
  QCOMPARE(bench.db.Ui().texts(),
           (QStringList{question, rd::GetLangString(rd::LangKey::DatabaseBusy)}));
  QVERIFY(other->Execute("ROLLBACK"));
  QCOMPARE(bench.Cell("select count(*) from Customer"), QString::number(kCustomers));
  QCOMPARE(grid.Rows(), kCustomers + 1);

  // Once the lock is gone the same selection is deleted.
  Click(*bench.browse, "Delete");
  QCoreApplication::processEvents();
  QCOMPARE(bench.db.Ui().texts().size(), 3);
  QCOMPARE(bench.Cell("select count(*) from Customer"), QString::number(kCustomers - 1));
  QCOMPARE(bench.Cell("select count(*) from Customer where Code='" + code + "'"), QString("0"));
}

void TestPagedBrowse::actionsAfterAnotherUsersChangeTakeTheSelectedRecord_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("scrollAway");
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("sorted");
  const QString insertFirst =
      "insert into Customer (Code, Name) values ('00001', 'First a'), ('00002', 'First b'), "
      "('00003', 'First c')";
  const QString deleteFirst = "delete from Customer where Code between 'P00001' and 'P00005'";
  // Before the selected row in the order by name.
  const QString insertFirstByName =
      "insert into Customer (Code, Name) values ('Q1', 'Aa first a'), ('Q2', 'Aa first b'), "
      "('Q3', 'Aa first c')";
  const QString deleteFirstByName =
      "delete from Customer where ID in (select ID from Customer order by Name collate nocase, "
      "ID limit 5)";
  for (const QString action : {"Delete", "Modify"}) {
    const QByteArray name = action.toUtf8();
    const char* a = name.constData();
    QTest::addRow("insert before, in view, %s", a) << insertFirst << false << action << false;
    QTest::addRow("insert before, let go, %s", a) << insertFirst << true << action << false;
    QTest::addRow("delete before, in view, %s", a) << deleteFirst << false << action << false;
    QTest::addRow("delete before, let go, %s", a) << deleteFirst << true << action << false;
    QTest::addRow("by name, insert after, let go, %s", a) << insertFirst << true << action << true;
    QTest::addRow("by name, insert before, in view, %s", a)
        << insertFirstByName << false << action << true;
    QTest::addRow("by name, insert before, let go, %s", a)
        << insertFirstByName << true << action << true;
    QTest::addRow("by name, delete before, let go, %s", a)
        << deleteFirstByName << true << action << true;
  }
}

// The action takes the selected record, which the selection followed even
// where its page was let go; no other record is touched, nothing refused.
void TestPagedBrowse::actionsAfterAnotherUsersChangeTakeTheSelectedRecord() {
  QFETCH(QString, change);
  QFETCH(bool, scrollAway);
  QFETCH(QString, action);
  QFETCH(bool, sorted);
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  QStringList opened;
  rd::WindowRegistry::Register("frmEdit", [](QWidget* parent) -> QWidget* {
    return new rd::frmEdit(parent);
  });
  rd::FlexGrid& grid = *bench.browse->vsData();
  bench.browse->resize(600, 400);
  bench.browse->show();
  QVERIFY(QTest::qWaitForWindowExposed(bench.browse.get()));
  if (sorted) grid.horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
  QCOMPARE(grid.ReadRows(30, 30), rd::PagedQuery::Status::Read);
  const QString code = grid.TextMatrix(30, 2);
  QCOMPARE(code, sorted ? Expected("Code", "order by Name collate nocase, ID")[29]
                        : QString("P00020"));
  Select(grid, {30});
  if (scrollAway) {
    // Far enough, page by page, for the first pages to be let go.
    for (int top = 100; top < kCustomers && grid.Paged()->Holds(29, 29);
         top += grid.Paged()->PageRows()) {
      grid.verticalScrollBar()->setValue(top);
      QCoreApplication::processEvents();
    }
    QVERIFY(!grid.Paged()->Holds(29, 29));
  }

  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY2(other->Execute(change), qPrintable(other->LastError()));
  const QString othersSql = "select group_concat(ID) from (select ID from Customer where Code<>'" +
                            code + "' order by ID)";
  const QString others = bench.Cell(othersSql);

  const auto act = [&] {
    if (action == "Modify") {
      QTimer::singleShot(0, [&opened] {
        auto* editor = dynamic_cast<rd::frmEdit*>(QApplication::activeModalWidget());
        if (!editor) return;
        opened << editor->Fields().Value(*editor->Fields().FindField("Code"));
        editor->close();
      });
    }
    Click(*bench.browse, action);
    QCoreApplication::processEvents();
  };
  act();
  if (action == "Delete") {
    QCOMPARE(bench.Cell("select count(*) from Customer where Code='" + code + "'"), QString("0"));
    QCOMPARE(bench.db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::ConfirmDelete)});
  } else {
    QCOMPARE(opened, QStringList{code});
    QCOMPARE(bench.db.Ui().texts(), QStringList{});
  }
  QCOMPARE(bench.Cell(othersSql), others);
}

void TestPagedBrowse::otherUsersChangesLeaveNoRowBlankOrTwice_data() {
  QTest::addColumn<QString>("change");
  QTest::newRow("delete read rows") << "delete from Customer where Code between 'P00112' and 'P00116'";
  QTest::newRow("delete unread rows")
      << "delete from Customer where Code between 'P00200' and 'P00209'";
  QTest::newRow("insert before the read rows")
      << "insert into Customer (Code, Name) select 'P0000' || x, 'New ' || x from "
         "(select 1 as x union select 2 union select 3)";
  QTest::newRow("insert among unread rows")
      << "insert into Customer (Code, Name) select 'P00250' || x, 'New ' || x from "
         "(select 1 as x union select 2 union select 3)";
  QTest::newRow("update a row") << "update Customer set Name = 'Renamed' where Code = 'P00150'";
}

void TestPagedBrowse::otherUsersChangesLeaveNoRowBlankOrTwice() {
  QFETCH(QString, change);
  editorsupport::Bench bench;
  // The last page part full, as the three rows inserted find it.
  pages_.emplace(20, 2);
  AddCustomers();
  const QMap<QString, QString> before = RowsById();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  // Rows held at the top and further down, from before the change.
  QCOMPARE(grid.ReadRows(120, 130), rd::PagedQuery::Status::Read);
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY2(other->Execute(change), qPrintable(other->LastError()));
  const QMap<QString, QString> after = RowsById();

  QVERIFY(grid.ReadRows(1, grid.Rows() - 1) != rd::PagedQuery::Status::Failed);
  QCOMPARE(RowsRead(grid), grid.Rows() - 1);
  QSet<QString> shown;
  for (int r = 1; r < grid.Rows(); ++r) {
    const QString id = grid.TextMatrix(r, 1);
    QVERIFY2(!id.isEmpty(), qPrintable(QString("row %1 is blank").arg(r)));
    QVERIFY2(!shown.contains(id), qPrintable("shown twice: " + id));
    shown.insert(id);
    const QString row = ShownRow(grid, r);
    QVERIFY2(row == before.value(id) || row == after.value(id), qPrintable(row));
  }
  for (const QString& id : before.keys())
    if (after.contains(id)) QVERIFY2(shown.contains(id), qPrintable("left out: " + id));
  QCOMPARE(Panels(*bench.browse).value(0), QString("Records: %1").arg(grid.Rows() - 1));
}

void TestPagedBrowse::changesBetweenMovesShowTheDatabase_data() {
  QTest::addColumn<QStringList>("change");
  QTest::addColumn<bool>("toEnd");
  QTest::newRow("two rows swap sides of a seam")
      << QStringList{"update Customer set Code='P00489a' where Code='C003'",
                     "update Customer set Code='C002a' where Code='P00480'"}
      << false;
  QTest::newRow("insert before the view, a held row moved down")
      << QStringList{"insert into Customer (Code, Name) values ('P00000a', 'New')",
                     "update Customer set Code='P00450a' where Code='P00150'"}
      << false;
  QTest::newRow("delete, a row moved up")
      << QStringList{"delete from Customer where Code='P00005'",
                     "update Customer set Code='P00050a' where Code='P00350'"}
      << false;
  QTest::newRow("mass delete to 100 rows")
      << QStringList{"delete from Customer where ID > 100"} << true;
}

// The window made taller while another user holds a write lock: the rows
// that come into view are marked as not read, told once, and read by the
// user's first action after the lock ends.
void TestPagedBrowse::windowGrownDuringALockShowsNoEmptyRecord() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  const QMap<QString, QString> rows = RowsById();
  const QStringList ids = Expected("ID", "ORDER BY Code");
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY2(other->Execute("BEGIN EXCLUSIVE"), qPrintable(other->LastError()));
  QVERIFY(other->Execute("update Customer set Remark = 'locked' where ID = 1"));

  const int rowHeight = grid.verticalHeader()->defaultSectionSize();
  const int tall = 400 + 30 * rowHeight;
  bench.browse->resize(600, tall);
  QCoreApplication::processEvents();
  bench.browse->resize(600, tall + 5 * rowHeight);
  QCoreApplication::processEvents();
  QCOMPARE(bench.db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::DatabaseBusy)});
  QCOMPARE(Panels(*bench.browse).value(0), QString("Records: %1").arg(kCustomers));
  const int shown = grid.viewport()->height() / rowHeight;
  QVERIFY2(!grid.Paged()->Holds(0, shown - 1), "the grown window shows no unread row");
  const QString unread(rd::FlexGridModel::kUnreadMark);
  for (int r = 0; r < shown; ++r) {
    QStringList cells, marks;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
      cells << grid.model()->index(r, c).data().toString();
      marks << unread;
    }
    if (cells != marks) QCOMPARE(cells.join('|'), rows.value(ids[r]));
  }

  QVERIFY(other->Execute("ROLLBACK"));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QCoreApplication::processEvents();
  QCOMPARE(bench.db.Ui().texts().size(), 1);
  CheckViewAgainstDatabase(grid, *bench.browse);
}

// Another user's change between two series of moves: the rows in view are
// the database's, and so is the count, however much changed.
void TestPagedBrowse::changesBetweenMovesShowTheDatabase() {
  QFETCH(QStringList, change);
  QFETCH(bool, toEnd);
  editorsupport::Bench bench;
  // Pages of ten, every page read kept: the moves go back over the rows
  // held from before the change, 20 pages down and more ahead.
  pages_.emplace(10, 40);
  AddCustomers(490);
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  grid.resize(600, 400);
  for (int i = 0; i < 10; ++i) QTest::keyClick(&grid, Qt::Key_PageDown);
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  for (const QString& sql : change) QVERIFY2(other->Execute(sql), qPrintable(other->LastError()));
  if (toEnd) {
    CtrlEnd(grid);
    QCOMPARE(grid.Row(), grid.Rows() - 1);
  } else {
    for (int i = 0; i < 10; ++i) QTest::keyClick(&grid, Qt::Key_PageDown);
  }
  QCoreApplication::processEvents();
  CheckViewAgainstDatabase(grid, *bench.browse);
  if (!toEnd) {
    // Back over the rows held from before the change, to the first.
    for (int i = 0; i < 12; ++i) QTest::keyClick(&grid, Qt::Key_PageUp);
    CheckViewAgainstDatabase(grid, *bench.browse);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    CheckViewAgainstDatabase(grid, *bench.browse);
    return;
  }
  // Every row selected has its record.
  grid.selectAll();
  QCOMPARE(grid.SelectedRows(), grid.Rows() - 1);
  QCOMPARE(grid.FinishRead(), rd::PagedQuery::Status::Read);
  for (int i = 0; i < grid.SelectedRows(); ++i)
    QVERIFY(!grid.TextMatrix(grid.SelectedRow(i), 1).isEmpty());
}

void TestPagedBrowse::jumpsReadOnlyThePagesShown() {
  editorsupport::Bench bench;
  // Pages longer than the view, as a hundred rows are.
  pages_.emplace(20, 40);
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  grid.resize(600, 400);
  const QStringList codes = Expected("Code", "ORDER BY Code");
  CtrlEnd(grid);
  QCOMPARE(grid.Row(), kCustomers);
  QCOMPARE(grid.TextMatrix(kCustomers, 2), codes.last());
  const int pageRows = grid.Paged()->PageRows();
  QVERIFY2(RowsRead(grid) <= 3 * pageRows, qPrintable(QString::number(RowsRead(grid))));
  // A scroll-bar drag to the middle reads the rows it shows there.
  grid.verticalScrollBar()->setValue(150);
  QVERIFY(grid.Paged()->Holds(150, 160));
  QCOMPARE(grid.model()->index(150, 1).data().toString(), codes[150]);
  QVERIFY2(RowsRead(grid) <= 5 * pageRows, qPrintable(QString::number(RowsRead(grid))));
  // Ctrl+End on the last row, scrolled out of view, shows it again.
  CtrlEnd(grid);
  QCOMPARE(grid.Row(), kCustomers);
  QCOMPARE(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
  QCOMPARE(bench.db.Ui().texts().size(), 0);
}

void TestPagedBrowse::ctrlEndReadsOnePage_data() {
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Ctrl+End") << int(Qt::ControlModifier);
  QTest::newRow("Shift+Ctrl+End") << int(Qt::ControlModifier | Qt::ShiftModifier);
}

// The last row and the rows shown with it, the one partly shown at the top
// too, come in one statement, though they lie on two pages.
void TestPagedBrowse::ctrlEndReadsOnePage() {
  QFETCH(int, modifiers);
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  sqlite3* handle = ProgramHandle();
  QVERIFY(handle);
  QStringList statements;
  sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &NoteStatement, &statements);
  QTest::keyClick(&grid, Qt::Key_End, Qt::KeyboardModifiers(modifiers));
  QCoreApplication::processEvents();
  sqlite3_trace_v2(handle, 0, nullptr, nullptr);

  QCOMPARE(grid.Row(), kCustomers);
  const int top = grid.rowAt(0);
  QVERIFY(top / grid.Paged()->PageRows() < (kCustomers - 1) / grid.Paged()->PageRows());
  QVERIFY(grid.Paged()->Holds(top, kCustomers - 1));
  QCOMPARE(PageReads(statements).size(), 1);
  CheckViewAgainstDatabase(grid, *bench.browse);
}

// A page read that meets a damaged file names the damage once, however
// often the user moves on, and writes are refused in the same words.
void TestPagedBrowse::damagedPagesAreNamedOnce() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  grid.resize(600, 400);
  const QString path = bench.db.Folder().DatabasePath();
  // A small page cache, so that the last rows must come from the file;
  // then every page but the first is overwritten.
  QVERIFY(rd::DbConnection->Execute("PRAGMA cache_size = 4"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  constexpr qint64 kPage = 4096;
  const qint64 rest = file.size() - kPage;
  QVERIFY(file.seek(kPage));
  QCOMPARE(file.write(QByteArray(rest, '\xA5')), rest);
  file.close();

  CtrlEnd(grid);
  const QString damaged = rd::DbConnection->DamagedText();
  QVERIFY(!damaged.isEmpty());
  QCOMPARE(bench.db.Ui().texts(), QStringList{damaged});
  QCOMPARE(grid.TextMatrix(1, 2), QString("C001"));
  QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
  CtrlEnd(grid);
  QCOMPARE(bench.db.Ui().texts().size(), 1);
  QString error;
  QVERIFY(!rd::ExecuteSQL("update Customer set Remark = 'x' where ID = 1", &error));
  QCOMPARE(error, damaged);
}

// Rows in view that became other records are told in the status bar's
// notice: no box, no panel hidden, nothing of it in a printout's footer.
void TestPagedBrowse::listReadAgainIsANoticeBesideThePanels() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  rd::StatusBar& bar = *bench.browse->stbTemplate();
  const int panels = bar.PanelCount();
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY(other->Execute("insert into Customer (Code, Name) values ('00001', 'First')"));
  QTest::keyClick(&grid, Qt::Key_Down);
  QCoreApplication::processEvents();

  const QString reread = rd::GetLangString(rd::LangKey::ListReread);
  QCOMPARE(bench.db.Ui().boxes.size(), 0);
  QCOMPARE(bar.Notice(), reread);
  QVERIFY(bar.findChild<QLabel*>("notice")->isVisible());
  QCOMPARE(bar.PanelCount(), panels);
  for (int p = 1; p <= panels; ++p) QVERIFY(bar.Panel(p)->isVisible());
  const rd::GridPrintSource printed = rd::GridPrintSource::Read(*bench.browse, grid, bar, 1);
  QCOMPARE(int(printed.panels.size()), panels);
  for (const auto& panel : printed.panels) QVERIFY(!panel.text.contains(reread));
}

// Two notices of one gesture in a window of the default width: the text
// shown fits the room the panels leave and ends in "…", the whole text is
// the tooltip, and neither the window nor a panel gives way.
void TestPagedBrowse::longNoticeIsWholeInItsTooltipAndWidensNothing() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  QVERIFY(Shown(bench));
  rd::StatusBar& bar = *bench.browse->stbTemplate();
  const int width = bench.browse->width();
  QStringList panels;
  for (int p = 1; p <= bar.PanelCount(); ++p) panels << bar.Panel(p)->Text();
  const QString text = rd::GetLangString(rd::LangKey::ClickedRecordGone) + ' ' +
                       rd::GetLangString(rd::LangKey::ListReread);
  bar.SetNotice(text);
  QCoreApplication::processEvents();

  const auto* label = bar.findChild<QLabel*>("notice");
  QCOMPARE(bar.Notice(), text);
  QCOMPARE(label->toolTip(), text);
  QVERIFY(label->text().endsWith(QChar(0x2026)));
  QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
  QVERIFY(label->geometry().right() < bar.width());
  QCOMPARE(bench.browse->width(), width);
  for (int p = 1; p <= bar.PanelCount(); ++p) {
    QCOMPARE(bar.Panel(p)->Text(), panels[p - 1]);
    QVERIFY(bar.Panel(p)->fontMetrics().horizontalAdvance(panels[p - 1]) <=
            bar.Panel(p)->contentsRect().width());
  }
}

// The rows a look at the selection lists follow what the user chose, also
// when nothing of it was shown: a selection cleared out of view lists none.
void TestPagedBrowse::clearedSelectionOutOfViewIsNoLongerListed() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  Select(grid, {250});
  grid.verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  QCOMPARE(grid.SelectedRows(), 1);
  grid.SetRow(0);
  QCOMPARE(grid.SelectedRows(), 0);
  QCOMPARE(grid.SelectedRow(0), -1);
}

QTEST_MAIN(TestPagedBrowse)
#include "tst_pagedbrowse.moc"
