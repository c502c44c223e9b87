// What the user chose in a paged browse window stays chosen by record:
// a range through reads of the rows again, an action through another
// user's commit, an editor through the grid read again under it.
#include <sqlite3.h>

#include <QAbstractItemModelTester>
#include <QtTest>
#include <optional>

#include "core/WindowRegistry.h"
#include "platform/report/ReportPreview.h"
#include "PagedFixture.h"
#include "support/CommitAtStatement.h"

using browsefixture::Click;
using browsefixture::Select;
using gridclicks::ClickRow;
using namespace pagedfixture;

namespace {

// The IDs of the rows selected now, found in the database's state now.
QSet<QString> SelectedIds(rd::FlexGrid& grid) {
  rd::PagedQuery::Scope scope(grid.Query());
  QSet<QString> ids;
  for (int i = 0; i < grid.SelectedRows(); ++i) {
    const int row = grid.SelectedRow(i);
    grid.ReadRows(row, row);
    ids << grid.TextMatrix(row, 1);
  }
  return ids;
}

// Scrolls on, page by page from the middle, until grid row `row` is let go.
bool LetGo(rd::FlexGrid& grid, int row) {
  for (int top = grid.Rows() / 2; top < grid.Rows() && grid.Paged()->Holds(row - 1, row - 1);
       top += grid.Paged()->PageRows()) {
    grid.verticalScrollBar()->setValue(top);
    QCoreApplication::processEvents();
  }
  return !grid.Paged()->Holds(row - 1, row - 1);
}

// Runs commit on another connection once, at the program's k-th BEGIN
// from now (amid false), or at its k-th read that follows a look at the
// change stamp (amid true: inside the read's state). Counts the BEGINs
// while on, the write's BEGIN IMMEDIATE the last.
struct CommitAmidAnAction {
  commitat::CommitAtStatement at;
  int begins = 0;
  CommitAmidAnAction(bool amid, int k, std::function<void()> commit)
      : at(amid ? commitat::AfterALook() : commitat::AtABegin(), k, std::move(commit)) {
    at.on = false;
    at.watch = [this](const QByteArray& statement) {
      begins += statement.startsWith("BEGIN");
      at.on = !statement.startsWith("BEGIN IMMEDIATE");
    };
  }
};

// The editor the action opened: its Code, then closed. opening runs as it
// is found open.
void TakeOpenedCode(QStringList* opened, const std::function<void()>& opening) {
  QTimer::singleShot(0, [opened, opening] {
    auto* editor = dynamic_cast<rd::frmEdit*>(QApplication::activeModalWidget());
    if (!editor) return;
    opening();
    *opened << editor->Fields().Value(*editor->Fields().FindField("Code"));
    editor->close();
  });
}

void RegisterEditor() {
  rd::WindowRegistry::Register("frmEdit",
                               [](QWidget* parent) -> QWidget* { return new rd::frmEdit(parent); });
}

}  // namespace

class TestPagedRecords : public QObject {
  Q_OBJECT
  std::optional<SmallPages> pages_;
 private slots:
  void init() { pages_.emplace(); }
  void cleanup() { pages_.reset(); }
  void rangeKeepsItsRecordsThroughEveryRead_data();
  void rangeKeepsItsRecordsThroughEveryRead();
  void commitAmidAnActionTouchesNoOtherRecord_data();
  void commitAmidAnActionTouchesNoOtherRecord();
  void editorLeftOpenSavesTheRecordItOpened();
  void saveInAnotherWindowIsShownAtTheNextLook();
  void modelKeepsQtsContractWhileAnotherUserWrites();
  void modifyOpensTheRecordOfAKeyAsListed_data();
  void modifyOpensTheRecordOfAKeyAsListed();
};

void TestPagedRecords::rangeKeepsItsRecordsThroughEveryRead_data() {
  QTest::addColumn<QString>("source");  // "" for the module's own
  QTest::addColumn<QString>("read");
  const QString columns = "Code, Name, City, Phone, Email, CreditLimit, Active, Remark";
  const QString textIds = "select ''t'' || ID as ID, " + columns + " from Customer";
  QString joined = columns;
  joined.replace(", ", ", c.").prepend("c.");
  const QString join = "select c.ID, " + joined +
                       " from Customer c join (select 0 as x union all select 1) d";
  for (const char* read : {"another user's change", "print", "caption click"}) {
    QTest::addRow("IDs, %s", read) << QString() << read;
    QTest::addRow("text IDs, %s", read) << textIds << read;
    QTest::addRow("two rows an ID, %s", read) << join << read;
  }
}

// Rows 6 to 250 chosen by click and Shift+click, their middle let go,
// then the rows read again: the same records stay selected, and Delete
// deletes exactly them.
void TestPagedRecords::rangeKeepsItsRecordsThroughEveryRead() {
  QFETCH(QString, source);
  QFETCH(QString, read);
  // Text IDs are no record numbers: Delete refuses them.
  const bool textIds = QString(QTest::currentDataTag()).startsWith("text IDs");
  editorsupport::Bench bench;
  AddCustomers();
  if (!source.isEmpty())
    browsefixture::Database::Exec("update tblRecordset set SelectSQL = '" + source +
                                  "' where RsName = 'Customer'");
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  ClickRow(grid, 6);
  ClickRow(grid, 250, Qt::ShiftModifier);
  QSet<QString> range;
  QCOMPARE(grid.ReadRows(6, 250), rd::PagedQuery::Status::Read);
  for (int r = 6; r <= 250; ++r) range << grid.TextMatrix(r, 1);
  QCOMPARE(SelectedIds(grid), range);
  QVERIFY(LetGo(grid, 125));

  if (read == "print") {
    rd::ReportPreview::SetHandler([](const rd::Report&, bool) {});
    Click(*bench.browse, "Print");
    rd::ReportPreview::SetHandler({});
  } else if (read == "caption click") {
    grid.horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
  } else {
    std::unique_ptr<rd::Connection> other = OtherUser(bench);
    QVERIFY(other->Execute("update Customer set Remark = 'far away' where Code = 'P00295'"));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + 20);
  }
  QCoreApplication::processEvents();
  QCOMPARE(SelectedIds(grid), range);

  if (!textIds) {
    const QString before = bench.Cell("select count(*) from Customer");
    Click(*bench.browse, "Delete");
    QCoreApplication::processEvents();
    QCOMPARE(bench.db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::ConfirmDelete)});
    QStringList ids(range.begin(), range.end());
    QCOMPARE(bench.Cell("select count(*) from Customer where ID in (" + ids.join(',') + ")"),
             QString("0"));
    QCOMPARE(bench.Cell("select count(*) from Customer"),
             QString::number(before.toInt() - int(range.size())));
  }
}

void TestPagedRecords::commitAmidAnActionTouchesNoOtherRecord_data() {
  QTest::addColumn<QString>("journal");
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("amid");
  QTest::addColumn<int>("k");
  QTest::addColumn<int>("looks");
  // Delete looks at the database once, then begins its write; Modify
  // looks once before its editor opens.
  for (const char* journal : {"delete", "wal"})
    for (const auto& [action, looks] : {std::pair{"Delete", 2}, std::pair{"Modify", 1}}) {
      QTest::addRow("%s journal, %s, amid its read", journal, action)
          << journal << action << true << 1 << looks;
      for (int k = 1; k <= looks; ++k)
        QTest::addRow("%s journal, %s, at look %d", journal, action, k)
            << journal << action << false << k << looks;
    }
}

// Sorted by name, rows 100 and 250 selected, their pages let go; another
// user deletes three rows that sort before them as the action looks at the
// database or while it reads: the action takes the two selected records,
// never the ones now at 100 and 250. Every look of the action has its
// row: a look more (one split in two) fails until it has its own.
void TestPagedRecords::commitAmidAnActionTouchesNoOtherRecord() {
  QFETCH(QString, journal);
  QFETCH(QString, action);
  QFETCH(bool, amid);
  QFETCH(int, k);
  QFETCH(int, looks);
  editorsupport::Bench bench;
  AddCustomers();
  QVERIFY(rd::DbConnection->Execute("PRAGMA journal_mode = " + journal));
  RegisterEditor();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  grid.horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
  QCoreApplication::processEvents();
  Select(grid, {100, 250});
  QCOMPARE(grid.ReadRows(100, 100), rd::PagedQuery::Status::Read);
  QCOMPARE(grid.ReadRows(250, 250), rd::PagedQuery::Status::Read);
  const QString first = grid.TextMatrix(100, 2), second = grid.TextMatrix(250, 2);
  QVERIFY(!first.isEmpty() && !second.isEmpty());
  QVERIFY(LetGo(grid, 100));

  sqlite3* handle = ProgramHandle();
  QVERIFY(handle);
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY(other->Execute("PRAGMA busy_timeout = 100"));
  bool committed = false;
  CommitAmidAnAction hook(amid, k, [&] {
    committed = other->Execute(
        "delete from Customer where ID in (select ID from Customer order by Name collate "
        "nocase, ID limit 3)");
  });
  hook.at.Start(handle);
  QStringList opened;
  if (action == "Modify") TakeOpenedCode(&opened, [&hook] { hook.at.on = false; });
  hook.at.on = true;
  Click(*bench.browse, action);
  QCoreApplication::processEvents();
  hook.at.Stop();
  QVERIFY(hook.at.Fired());
  QCOMPARE(hook.begins, looks);
  // The lock of the action's read keeps a rollback journal's writer out.
  if (amid) QCOMPARE(committed, journal == "wal");

  const auto left = [&](const QString& code) {
    return bench.Cell("select count(*) from Customer where Code = '" + code + "'");
  };
  if (action == "Delete") {
    QCOMPARE(left(first), QString("0"));
    QCOMPARE(left(second), QString("0"));
    QCOMPARE(bench.Cell("select count(*) from Customer"),
             QString::number(kCustomers - 2 - (committed ? 3 : 0)));
  } else {
    QCOMPARE(opened, QStringList{first});
  }
}

// The grid read again while the editor is open, its row another record by
// then: Save writes the record the editor opened.
void TestPagedRecords::editorLeftOpenSavesTheRecordItOpened() {
  editorsupport::Bench bench;
  AddCustomers();
  RegisterEditor();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  Select(grid, {30});
  const QString id = grid.TextMatrix(30, 1);
  QVERIFY(!id.isEmpty());
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  bool saved = false;
  QString movedUp, movedUpCode;
  QTimer::singleShot(0, [&] {
    auto* editor = dynamic_cast<rd::frmEdit*>(QApplication::activeModalWidget());
    if (!editor) return;
    QVERIFY(other->Execute("insert into Customer (Code, Name) values ('00001', 'First')"));
    grid.ReadAgainIfDatabaseChanged();
    movedUp = grid.TextMatrix(30, 1);
    movedUpCode = grid.TextMatrix(30, 2);
    editor->Fields().SetValue(*editor->Fields().FindField("Remark"), "edited while it moved");
    saved = editor->SaveData();
    editor->close();
  });
  Click(*bench.browse, "Modify");
  QCoreApplication::processEvents();
  QVERIFY(saved);
  QVERIFY(movedUp != id);
  QCOMPARE(bench.Cell("select group_concat(ID) from Customer where Remark = "
                      "'edited while it moved'"),
           id);
  QCOMPARE(bench.Cell("select Code from Customer where ID = " + movedUp), movedUpCode);
}

// A save on the program's own connection, as another window of the
// program makes it, is seen by the grid's next look at the database.
void TestPagedRecords::saveInAnotherWindowIsShownAtTheNextLook() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  const QString code = grid.TextMatrix(10, 2);
  QVERIFY(!code.isEmpty());
  QVERIFY(rd::ExecuteSQL("update Customer set Name = 'Saved elsewhere' where Code = '" + code +
                         "'"));
  QCOMPARE(grid.ReadAgainIfDatabaseChanged(), rd::PagedQuery::Status::Read);
  QCOMPARE(grid.model()->index(9, 2).data().toString(), QString("Saved elsewhere"));
}

// Counts that change under the view go through Qt's row inserts and
// removals, whatever the other user does between the moves.
void TestPagedRecords::modelKeepsQtsContractWhileAnotherUserWrites() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  QAbstractItemModelTester tester(grid.model(),
                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
  // The row count as a view knows it: from the model's signals alone,
  // counted while `counting` lives.
  const QAbstractItemModel* model = grid.model();
  int told = model->rowCount();
  QObject counting;
  connect(model, &QAbstractItemModel::rowsInserted, &counting,
          [&](const QModelIndex&, int first, int last) { told += last - first + 1; });
  connect(model, &QAbstractItemModel::rowsRemoved, &counting,
          [&](const QModelIndex&, int first, int last) { told -= last - first + 1; });
  connect(model, &QAbstractItemModel::modelReset, &counting, [&] { told = model->rowCount(); });
  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  const QStringList changes = {
      "delete from Customer where Code between 'P00001' and 'P00020'",
      "insert into Customer (Code, Name) select 'N' || x, 'New ' || x from (with recursive "
      "c(x) as (select 1 union all select x + 1 from c where x < 30) select x from c)",
      "update Customer set Name = 'Aa moved' where Code = 'P00150'",
      "delete from Customer where ID > 150"};
  for (const QString& change : changes) {
    for (int i = 0; i < 3; ++i) QTest::keyClick(&grid, Qt::Key_PageDown);
    QVERIFY2(other->Execute(change), qPrintable(other->LastError()));
    CtrlEnd(grid);
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
    if (change.startsWith("update"))
      grid.horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(grid.Rows() - 1, bench.Cell("select count(*) from Customer").toInt());
    QCOMPARE(told, model->rowCount());
  }
  QCOMPARE(grid.FinishRead(), rd::PagedQuery::Status::Read);
  QVERIFY(bench.browse->RefreshData());
}

void TestPagedRecords::modifyOpensTheRecordOfAKeyAsListed_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<bool>("byName");  // else in the source's order, by Code
  QTest::newRow("a text column") << "Code" << false;
  QTest::newRow("an expression of no type, sorted by name") << "'' || Code" << true;
}

// '0012' and '12' are two records: Modify opens the one selected.
void TestPagedRecords::modifyOpensTheRecordOfAKeyAsListed() {
  QFETCH(QString, key);
  QFETCH(bool, byName);
  editorsupport::Bench bench;
  RegisterEditor();
  QVERIFY(ShownKeyedByText(bench, key, byName));
  rd::FlexGrid& grid = *bench.browse->vsData();
  QStringList opened;
  for (const char* text : {"0012", "12", "007"}) {
    Select(grid, {bench.GridRow(1, text)});
    TakeOpenedCode(&opened, [] {});
    Click(*bench.browse, "Modify");
    QCoreApplication::processEvents();
  }
  QCOMPARE(opened, (QStringList{"0012", "12", "007"}));
  QCOMPARE(bench.db.Ui().boxes.size(), 0);
}

QTEST_MAIN(TestPagedRecords)
#include "tst_pagedrecords.moc"
