// Delete over a paged grid: every record found before the first statement
// in short reads, the records written in short transactions of a batch each,
// ending where deleting them one by one ends, with how far it is shown.
#include <QProgressDialog>
#include <QtTest>

#include "browse/DeleteRun.h"
#include "PagedFixture.h"

using browsefixture::Click;
using gridclicks::ClickRow;
using namespace pagedfixture;

namespace {

// The IDs of grid rows [first, last] in the grid's order.
QList<qlonglong> IdsOf(rd::FlexGrid& grid, int first, int last) {
  QList<qlonglong> ids;
  if (grid.ReadRows(first, last) != rd::PagedQuery::Status::Read) return ids;
  for (int row = first; row <= last; ++row) ids << grid.TextMatrix(row, 1).toLongLong();
  return ids;
}

QString Listed(const QList<qlonglong>& ids) {
  QStringList texts;
  for (qlonglong id : ids) texts << QString::number(id);
  return texts.join(',');
}

}  // namespace

class TestPagedDelete : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { rd::DeleteRun::DefaultTiming() = {}; }
  void readsShortlyAndWritesInBatchesLettingOthersIn();
  void failureEndsWhereOneByOneWouldEnd_data();
  void failureEndsWhereOneByOneWouldEnd();
  void longDeleteShowsHowFarItIs();
};

// 2,971 customers of 10,010, a Shift range in the Name order: every read
// transaction holds a few statements whatever the selection, the writes go
// in a few transactions, not one a record, and another user's write made
// between two of them goes through.
void TestPagedDelete::readsShortlyAndWritesInBatchesLettingOthersIn() {
  editorsupport::Bench bench;
  AddCustomers();
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  grid.horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);
  QCoreApplication::processEvents();
  ClickRow(grid, 30);
  ClickRow(grid, 3000, Qt::ShiftModifier);
  const QList<qlonglong> chosen = IdsOf(grid, 30, 3000);
  QCOMPARE(chosen.size(), 2971);

  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY(other->Execute("PRAGMA busy_timeout = 0"));
  rd::DeleteRun::DefaultTiming().batchRecords = 100;
  bool otherWrote = false;
  std::vector<ProgramTransactions::One> done;
  {
    ProgramTransactions traced;
    QVERIFY(traced.Watching());
    // Once a write transaction ended, before the next begins.
    traced.atBegin = [&] {
      if (!otherWrote && !traced.done.empty() && traced.done.back().writes)
        otherWrote = other->Execute("update Customer set Remark = 'between' where Code = 'P00001'");
    };
    Click(*bench.browse, "Delete");
    done = traced.done;
  }

  QCOMPARE(bench.db.Ui().texts(), QStringList{rd::GetLangString(1023)});
  QCOMPARE(bench.Cell("select count(*) from Customer where ID in (" + Listed(chosen) + ")"),
           QString("0"));
  QCOMPARE(bench.Cell("select count(*) from Customer"), QString::number(kCustomers - 2971));
  QVERIFY(otherWrote);
  int writes = 0;
  for (const ProgramTransactions::One& t : done) {
    if (t.writes)
      ++writes;
    else
      QVERIFY2(t.statements <= 8, qPrintable(QString::number(t.statements)));
  }
  QCOMPARE(writes, 30);
}

void TestPagedDelete::failureEndsWhereOneByOneWouldEnd_data() {
  QTest::addColumn<QString>("raise");
  QTest::newRow("the statement fails") << "abort";
  QTest::newRow("the transaction is undone") << "rollback";
  QTest::newRow("the statement stops") << "fail";
}

// 60 records in several batches, the 40th refused by a trigger: the 39
// before it are deleted, it and the 20 after it are kept, the error is shown
// once and nothing is read again.
void TestPagedDelete::failureEndsWhereOneByOneWouldEnd() {
  QFETCH(QString, raise);
  editorsupport::Bench bench;
  AddCustomers(200);
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  grid.horizontalHeader()->setSortIndicator(2, Qt::DescendingOrder);
  QCoreApplication::processEvents();
  ClickRow(grid, 11);
  ClickRow(grid, 70, Qt::ShiftModifier);
  const QList<qlonglong> chosen = IdsOf(grid, 11, 70);
  browsefixture::Database::Exec(
      QString("create trigger keep before delete on Customer when old.ID = %1 begin "
              "select raise(%2, 'customer in use'); end")
          .arg(chosen[39])
          .arg(raise));
  // Batches of 7 records: the failing one the 5th of its batch.
  rd::DeleteRun::DefaultTiming().batchRecords = 7;
  Click(*bench.browse, "Delete");

  QCOMPARE(bench.db.Ui().boxes.size(), 2);
  QVERIFY2(bench.db.Ui().boxes[1].text.contains("customer in use"),
           qPrintable(bench.db.Ui().boxes[1].text));
  QCOMPARE(bench.Cell("select count(*) from Customer where ID in (" +
                      Listed(chosen.mid(0, 39)) + ")"),
           QString("0"));
  QCOMPARE(bench.Cell("select count(*) from Customer where ID in (" + Listed(chosen.mid(39)) +
                      ")"),
           QString("21"));
  QCOMPARE(rd::DbConnection->TransactionDepth(), 0);
  QCOMPARE(rd::DbConnection->InDatabaseTransaction(), std::optional<bool>(false));
}

// Past its threshold a Delete shows records deleted of records selected in
// a modal window without Cancel; it is gone when the Delete ends.
void TestPagedDelete::longDeleteShowsHowFarItIs() {
  editorsupport::Bench bench;
  AddCustomers(500);
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  grid.selectAll();
  rd::DeleteRun::DefaultTiming() = {.pauseMs = 0, .progressAfterMs = 0, .batchRecords = 50};
  QList<int> values;
  int maximum = -1;
  bool cancel = true;
  QTimer watch;
  connect(&watch, &QTimer::timeout, [&] {
    auto* shown = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (!shown) return;
    values << shown->value();
    maximum = shown->maximum();
    cancel = shown->findChild<QPushButton*>() != nullptr;
  });
  watch.start(0);
  Click(*bench.browse, "Delete");
  watch.stop();
  QCOMPARE(bench.Cell("select count(*) from Customer"), QString("0"));
  QVERIFY(!values.isEmpty());
  QCOMPARE(maximum, 510);
  QVERIFY(!cancel);
  QVERIFY(std::is_sorted(values.begin(), values.end()));
  QVERIFY(!qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()));
}

QTEST_MAIN(TestPagedDelete)
#include "tst_pageddelete.moc"
