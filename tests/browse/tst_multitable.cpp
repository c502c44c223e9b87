/*
 * Tests frmMultiTable, the browse window over SalesBill bills and their SalesBillLine lines
 * related by BillNo=BillNo. It covers the status panels, deleting the selected bills with their
 * lines, the relation check at InitControl and at Delete, and how records are handed to the editor
 * and viewer. Open builds the window as the module does; ShownBills and StoredBills compare what
 * the grid shows with what the database holds. The editor and viewer are FakeMasterDetail objects,
 * returned by the registry only while a FakesOn lives. The concurrency tests write through a
 * second SQLite connection from the atBegin hook of ProgramTransactions, between the window's own
 * transactions.
 */
#include <QDialog>
#include <QPointer>
#include <QtTest>

#include "support/ProgramTrace.h"

#include "BrowseFixture.h"
#include "browse/DeleteRun.h"
#include "core/modCommon.h"
#include "browse/frmMultiTable.h"
#include "core/MasterDetailEditor.h"
#include "core/WindowRegistry.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/Toolbar.h"

using browsefixture::Click;
using browsefixture::Database;
using browsefixture::Panels;
using browsefixture::Select;

namespace {

// The three bills have 3 + 2 + 4 = 9 lines, the count tests expect while nothing has been deleted.
const QString kBill1 = "SB202401150001";  // ID 1, 3 lines
const QString kBill2 = "SB202402030002";  // ID 2, 2 lines
const QString kBill3 = "SB202403110003";  // ID 3, 4 lines

// Stands in for the master-detail editor and viewer: logs every member set,
// the build and the show, in order.
class FakeMasterDetail : public QDialog, public rd::MasterDetailEditor {
 public:
  using QDialog::QDialog;
  void SetForm(rd::ModuleWindow* form) override {
    this->form = form;
    calls << "Form";
  }
  void SetEditMode(int mode) override { calls << "EditMode=" + QString::number(mode); }
  void SetModuleName(const QString& v) override { calls << "ModuleName=" + v; }
  void SetRsName(const QString& v) override { calls << "RsName=" + v; }
  void SetRsName2(const QString& v) override { calls << "RsName2=" + v; }
  void SetRelation(const QString& v) override { calls << "Relation=" + v; }
  void SetID(int row) override { calls << "ID=" + QString::number(row); }
  bool Load() override {
    calls << "Load " + windowTitle();
    return true;
  }
  // Records the call and snapshots the log into lastModal, then returns Accepted without showing
  // anything, so tests never block.
  int exec() override {
    calls << "modal " + windowTitle();
    lastModal = calls;
    return QDialog::Accepted;
  }

  rd::ModuleWindow* form = nullptr;
  QStringList calls;
  // Shared by all fakes; tests clear it before each action and compare it after.
  static inline QStringList lastModal;
};

// Read by the registry factories: false makes them return null, as if no editor were registered.
bool fakesRegistered = false;
// The fakes answer the registry while one of these lives.
struct FakesOn {
  FakesOn() { fakesRegistered = true; }
  ~FakesOn() { fakesRegistered = false; }
};
// QPointer entries turn null when the viewer is deleted, which is how the viewer test sees it go
// with its window.
QList<QPointer<FakeMasterDetail>> viewers;

std::unique_ptr<rd::frmMultiTable> Open() {
  auto w = std::make_unique<rd::frmMultiTable>();
  // The unique_ptr owns the window, so closing must not delete it as well.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->SetModuleName("SalesBills");
  w->SetRsName("SalesBill");
  w->SetRsName2("SalesBillLine");
  w->SetRelation("BillNo=BillNo");
  w->setWindowTitle("Sales Bills");
  w->InitControl();
  w->RefreshData();
  return w;
}

QStringList ShownBills(rd::frmMultiTable& w) {
  QStringList bills;
  // Reads every row into the paged grid first, so all bills are in TextMatrix; column 2 holds the
  // bill number.
  w.vsData()->ReadRows(1, w.vsData()->Rows() - 1);
  for (int r = 1; r < w.vsData()->Rows(); ++r) bills << w.vsData()->TextMatrix(r, 2);
  return bills;
}

QStringList StoredBills() {
  QStringList bills;
  rd::Recordset rs;
  // An ordered list that is empty if the query fails, so any failure shows as a mismatch.
  if (rd::OpenRecordset("select BillNo from SalesBill order by BillNo", rs))
    for (; !rs.Eof(); rs.MoveNext()) bills << rs.Fields(0).Value.toString();
  return bills;
}

int StoredLines() { return Database::Count("select count(*) from SalesBillLine"); }

// caption: the title the window already has when it builds.
QStringList Members(int mode, int id, const QString& caption) {
  // The order the window must set the members in. For example, Members(1, 2, "Sales Bills -
  // Modify") is the six setters, then ID=2, then "Load Sales Bills - Modify"; id 0, as for Add,
  // leaves out the ID call.
  QStringList calls{"Form",
                    "EditMode=" + QString::number(mode),
                    "ModuleName=SalesBills",
                    "RsName=SalesBill",
                    "RsName2=SalesBillLine",
                    "Relation=BillNo=BillNo"};
  if (id > 0) calls << "ID=" + QString::number(id);
  return calls << "Load " + caption;
}

}  // namespace

class TestMultiTable : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  // Restores the delete timing after each test, since billGoesWithItsLinesWhenChangedMidDelete
  // changes the shared default.
  void cleanup() { rd::DeleteRun::DefaultTiming() = {}; }
  void countFollowsTheFilterTotalsDoNot_data();
  void countFollowsTheFilterTotalsDoNot();
  void deleteBills_data();
  void deleteBills();
  void deleteRunsDetailsBeforeEachMaster();
  void failedDeleteLeavesEveryRecordWhole_data();
  void failedDeleteLeavesEveryRecordWhole();
  void deleteFindsBillsInOneShortRead();
  void billGoesWithItsLinesWhenChangedMidDelete_data();
  void billGoesWithItsLinesWhenChangedMidDelete();
  void relationIsCheckedBeforeAnyStatement_data();
  void relationIsCheckedBeforeAnyStatement();
  void windowWithoutTwoColumnNamesDoesNotOpen_data();
  void windowWithoutTwoColumnNamesDoesNotOpen();
  void editorGetsItsMembersInOrder();
  void viewerIsModelessAndReused();
  void unregisteredEditorsDoNothing();
};

void TestMultiTable::initTestCase() {
  for (const char* name : {"frmMultiEdit", "frmMultiView"})
    rd::WindowRegistry::Register(name, [name](QWidget* parent) -> QWidget* {
      if (!fakesRegistered) return nullptr;
      auto* fake = new FakeMasterDetail(parent);
      if (QByteArray(name) == "frmMultiView") viewers << fake;
      return fake;
    });
}

void TestMultiTable::countFollowsTheFilterTotalsDoNot_data() {
  QTest::addColumn<QString>("storedWhere");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QStringList>("bills");
  QTest::addColumn<QStringList>("panels");
  // Total sales stays 462.10 in every row: totals ignore both the filter and the stored condition,
  // while the record count follows them.
  QTest::newRow("all bills") << "" << "" << QStringList{kBill1, kBill2, kBill3}
      << QStringList{"Records: 3", "Total sales: 462.10"};
  QTest::newRow("filter") << "" << "CustCode='C004'" << QStringList{kBill2}
      << QStringList{"Records: 1", "Total sales: 462.10"};
  QTest::newRow("stored condition and an Or filter") << "WHERE Total > 130"
      << "CustCode='C004' Or CustCode='C006'" << QStringList{kBill3}
      << QStringList{"Records: 1", "Total sales: 462.10"};
}

void TestMultiTable::countFollowsTheFilterTotalsDoNot() {
  QFETCH(QString, storedWhere);
  QFETCH(QString, filter);
  QFETCH(QStringList, bills);
  QFETCH(QStringList, panels);
  Database db;
  // SqlStr doubles any quotes in the stored condition, so it fits inside the quoted update.
  Database::Exec("update tblRecordset set WhereArea='" + rd::SqlStr(storedWhere) + "'" +
                 " where RsName='SalesBill'");
  auto w = Open();
  QVERIFY(w->RefreshData(filter));
  QCOMPARE(ShownBills(*w), bills);
  QCOMPARE(Panels(*w), panels);
  // Column 2 carries the Bill No. header, and column 1, the ID, is hidden.
  QCOMPARE(w->vsData()->TextMatrix(0, 2), QString("Bill No."));
  QVERIFY(w->vsData()->ColHidden(1));
  QCOMPARE(db.Ui().boxes.size(), 0);
}

void TestMultiTable::deleteBills_data() {
  QTest::addColumn<QStringList>("setup");
  QTest::addColumn<QString>("idText");  // written over column 1 of row 1 when set
  QTest::addColumn<QList<int>>("rows");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QStringList>("bills");
  QTest::addColumn<int>("lines");
  QTest::addColumn<int>("messages");
  const int ok = int(rd::MsgResult::Ok);
  // Rows 1 and 3 take kBill1 and kBill3 with their 3 + 4 lines, leaving kBill2's 2.
  QTest::newRow("two bills with their lines") << QStringList{} << "" << QList<int>{1, 3} << ok
      << QStringList{kBill2} << 2 << 1;
  QTest::newRow("cancel") << QStringList{} << "" << QList<int>{1} << int(rd::MsgResult::Cancel)
      << QStringList{kBill1, kBill2, kBill3} << 9 << 1;
  // An empty selection still shows the confirmation but deletes nothing.
  QTest::newRow("nothing selected still asks") << QStringList{} << "" << QList<int>{} << ok
      << QStringList{kBill1, kBill2, kBill3} << 9 << 1;
  // Bill 3 gets a number containing quotes; it is deleted with its 4 lines, leaving 3 + 2 = 5, so
  // the quotes were matched as data.
  QTest::newRow("a quote in the master value stays data")
      << QStringList{"update SalesBillLine set BillNo='X'' or ''a''=''a' where BillNo='" + kBill3 +
                         "'",
                     "update SalesBill set BillNo='X'' or ''a''=''a' where ID=3"}
      << "" << QList<int>{3} << ok << QStringList{kBill1, kBill2} << 5 << 1;
  // @BillNoOld and @IDRef are not replaced as @BillNo and @ID, so each 'like' compares text
  // beginning with @ and holds; bill 1 and its 3 lines go, leaving 6.
  QTest::newRow("longer placeholders stay as written")
      << QStringList{"update tblRecordset set DeleteSQL='Delete from SalesBillLine where "
                     "BillNo=''@BillNo'' and ''@BillNoOld'' like ''@%''' where RsName='SalesBillLine'",
                     "update tblRecordset set DeleteSQL='Delete from SalesBill where ID=@ID and "
                     "''@IDRef'' like ''@%''' where RsName='SalesBill'"}
      << "" << QList<int>{1} << ok << QStringList{kBill2, kBill3} << 6 << 1;
  // IDs are shown and matched as zero-padded text, so @ID must be replaced by the cell's text as
  // shown for rows 1 and 3 to be found.
  QTest::newRow("bills keyed by numbers with leading zeros")
      << QStringList{"update tblRecordset set SelectSQL='select printf(''%03d'', ID) as ID,BillNo,"
                     "BillDate,CustCode,CustName,Total,Remark from SalesBill', DeleteSQL='Delete "
                     "from SalesBill where printf(''%03d'', ID)=''@ID''' where RsName='SalesBill'"}
      << "" << QList<int>{1, 3} << ok << QStringList{kBill2} << 2 << 1;
  // Row 1's ID cell is overwritten with text that is no record number. That bill and its lines
  // stay, with one more message; only row 2's bill goes, leaving 9 - 2 = 7 lines.
  QTest::newRow("a row without a record number keeps its lines") << QStringList{} << "0 or 1=1"
      << QList<int>{1, 2} << ok << QStringList{kBill1, kBill3} << 7 << 2;
}

void TestMultiTable::deleteBills() {
  QFETCH(QStringList, setup);
  QFETCH(QString, idText);
  QFETCH(QList<int>, rows);
  QFETCH(int, answer);
  QFETCH(QStringList, bills);
  QFETCH(int, lines);
  QFETCH(int, messages);
  Database db;
  for (const QString& sql : setup) Database::Exec(sql);
  auto w = Open();
  if (!idText.isEmpty()) w->vsData()->SetTextMatrix(1, 1, idText);
  Select(*w->vsData(), rows);
  // The queued answer is what the confirmation box returns.
  db.Ui().answers << rd::MsgResult(answer);
  Click(*w, "Delete");
  QCOMPARE(db.Ui().boxes.size(), messages);
  // Every case shows the confirmation first, titled with the window's caption.
  QCOMPARE(db.Ui().boxes[0].text, QString("Delete the selected records?"));
  QCOMPARE(db.Ui().boxes[0].title, QString("Sales Bills"));
  QCOMPARE(StoredBills(), bills);
  QCOMPARE(StoredLines(), lines);
  QCOMPARE(ShownBills(*w), bills);
}

void TestMultiTable::deleteRunsDetailsBeforeEachMaster() {
  Database db;
  Database::Exec("create table DeleteLog (ID integer primary key autoincrement, Entry text)");
  Database::Exec(
      "create trigger logLine after delete on SalesBillLine"
      " begin insert into DeleteLog (Entry) values ('line ' || old.BillNo); end");
  Database::Exec(
      "create trigger logBill after delete on SalesBill"
      " begin insert into DeleteLog (Entry) values ('bill ' || old.BillNo); end");
  auto w = Open();
  // Selected as rows 3 then 1, yet the log shows bill 1 first, so bills are deleted in grid order
  // and not in selection order.
  Select(*w->vsData(), {3, 1});
  Click(*w, "Delete");
  QStringList log;
  rd::Recordset rs;
  QVERIFY(rd::OpenRecordset("select Entry from DeleteLog order by ID", rs));
  // The line trigger fires once per line, so bill 1's three "line" entries are folded into one;
  // the compare then sees one line entry and one bill entry per bill.
  for (; !rs.Eof(); rs.MoveNext())
    if (log.isEmpty() || log.last() != rs.Fields(0).Value.toString())
      log << rs.Fields(0).Value.toString();
  QCOMPARE(log, (QStringList{"line " + kBill1, "bill " + kBill1, "line " + kBill3,
                             "bill " + kBill3}));
}

void TestMultiTable::failedDeleteLeavesEveryRecordWhole_data() {
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QStringList>("bills");
  QTest::addColumn<int>("lines");
  QTest::addColumn<QString>("error");
  // Bill 1 goes with its 3 lines, bill 2 refuses and bill 3 is not attempted, leaving 6 lines:
  // each bill goes whole and the run stops at the first failure.
  QTest::newRow("the second master refuses")
      << "create trigger keep2 before delete on SalesBill when old.ID=2"
         " begin select raise(abort, 'bill 2 is paid'); end"
      << QStringList{kBill2, kBill3} << 6 << "bill 2 is paid";
  // The lines statement fails for the first bill, so no bill and no line is deleted.
  QTest::newRow("the detail statement fails")
      << "update tblRecordset set DeleteSQL='Delete from NoSuchLine where BillNo=''@BillNo'''"
         " where RsName='SalesBillLine'"
      << QStringList{kBill1, kBill2, kBill3} << 9 << "NoSuchLine";
}

void TestMultiTable::failedDeleteLeavesEveryRecordWhole() {
  QFETCH(QString, setup);
  QFETCH(QStringList, bills);
  QFETCH(int, lines);
  QFETCH(QString, error);
  Database db;
  Database::Exec(setup);
  auto w = Open();
  // Sets a filter, so that WhereArea can later show it was kept.
  w->RefreshData("CustCode<>'none'");
  Select(*w->vsData(), {1, 2, 3});
  Click(*w, "Delete");
  QCOMPARE(StoredBills(), bills);
  QCOMPARE(StoredLines(), lines);
  // Shown once; no refresh: the filter stays, and the grid's next look at
  // the database shows what is left.
  QCOMPARE(db.Ui().boxes.size(), 2);
  QVERIFY2(db.Ui().boxes[1].text.contains(error), qPrintable(db.Ui().boxes[1].text));
  QCOMPARE(db.Ui().boxes[1].icon, rd::MsgIcon::Critical);
  QVERIFY(!w->WhereArea().isEmpty());
  QCOMPARE(w->vsData()->ReadAgainIfDatabaseChanged(), rd::PagedQuery::Status::Read);
  QCOMPARE(ShownBills(*w), bills);
  // No transaction is left open after the failure.
  QCOMPARE(rd::DbConnection->TransactionDepth(), 0);
}

void TestMultiTable::relationIsCheckedBeforeAnyStatement_data() {
  QTest::addColumn<QString>("relation");
  QTest::addColumn<QList<int>>("rows");
  QTest::addColumn<QString>("refusal");  // empty: the delete runs
  QTest::newRow("no equals sign") << "BillNo" << QList<int>{1} << "relation \"BillNo\"";
  QTest::newRow("no equals sign, nothing selected") << "BillNo" << QList<int>{}
      << "relation \"BillNo\"";
  QTest::newRow("no detail field") << "BillNo=" << QList<int>{1} << "relation \"BillNo=\"";
  QTest::newRow("master field not a column") << "Code=BillNo" << QList<int>{1}
      << "master field \"Code\"";
  QTest::newRow("SQL in the relation") << "BillNo=BillNo or 1=1 or BillNo" << QList<int>{1}
      << "relation \"BillNo=BillNo or 1=1 or BillNo\"";
  // Leading blanks and a lower-case master column are accepted, and the delete runs.
  QTest::newRow("case and blanks do not matter") << " billno = BillNo" << QList<int>{1} << "";
}

void TestMultiTable::relationIsCheckedBeforeAnyStatement() {
  QFETCH(QString, relation);
  QFETCH(QList<int>, rows);
  QFETCH(QString, refusal);
  Database db;
  auto w = Open();
  // Set after Open has passed InitControl's check, so the Delete click itself must check the
  // relation.
  w->SetRelation(relation);
  Select(*w->vsData(), rows);
  Click(*w, "Delete");
  if (refusal.isEmpty()) {
    // Only the confirmation: bill 1 and its 3 lines are gone.
    QCOMPARE(db.Ui().boxes.size(), 1);
    QCOMPARE(StoredBills(), (QStringList{kBill2, kBill3}));
    QCOMPARE(StoredLines(), 6);
    return;
  }
  // Confirmation, then the refusal, even with no row selected, and nothing is deleted.
  QCOMPARE(db.Ui().boxes.size(), 2);
  QVERIFY2(db.Ui().boxes[1].text.contains(refusal), qPrintable(db.Ui().boxes[1].text));
  QCOMPARE(StoredBills(), (QStringList{kBill1, kBill2, kBill3}));
  QCOMPARE(StoredLines(), 9);
}

// A relation that is not two columns of the record sources keeps the
// window shut with one message naming the module and what is wrong.
void TestMultiTable::windowWithoutTwoColumnNamesDoesNotOpen_data() {
  QTest::addColumn<QString>("relation");
  QTest::addColumn<QString>("message");
  QTest::newRow("SQL in it")
      << "BillNo=BillNo or 1=1 or BillNo"
      << "The relation \"BillNo=BillNo or 1=1 or BillNo\" of the module Sales Bills is not two "
         "column names joined by \"=\": the master's column, then the detail's column, such as "
         "BillNo=BillNo.";
  QTest::newRow("blank") << ""
                         << rd::ReplaceParams(rd::GetLangString(rd::LangKey::RelationNotTwoColumns),
                                              {"Sales Bills", ""});
  QTest::newRow("detail column missing")
      << "BillNo=NoSuchColumn"
      << rd::ReplaceParams(rd::GetLangString(rd::LangKey::RelationColumnMissing),
                           {"Sales Bills", "BillNo=NoSuchColumn", "NoSuchColumn", "SalesBillLine"});
  QTest::newRow("master column missing")
      << "NoSuchColumn=BillNo"
      << rd::ReplaceParams(rd::GetLangString(rd::LangKey::RelationColumnMissing),
                           {"Sales Bills", "NoSuchColumn=BillNo", "NoSuchColumn", "SalesBill"});
}

void TestMultiTable::windowWithoutTwoColumnNamesDoesNotOpen() {
  QFETCH(QString, relation);
  QFETCH(QString, message);
  Database db;
  // The window is never shown: InitControl must refuse before that, with exactly one message.
  rd::frmMultiTable w;
  w.SetModuleName("SalesBills");
  w.SetRsName("SalesBill");
  w.SetRsName2("SalesBillLine");
  w.SetRelation(relation);
  w.setWindowTitle("Sales Bills");
  QVERIFY(!w.InitControl());
  QCOMPARE(db.Ui().texts(), QStringList{message});
}

void TestMultiTable::editorGetsItsMembersInOrder() {
  Database db;
  FakesOn fakes;
  auto w = Open();
  FakeMasterDetail::lastModal.clear();
  // Add gives EditMode 0, no ID and a caption ending in "- Add".
  Click(*w, "Add");
  QCOMPARE(FakeMasterDetail::lastModal, Members(0, 0, "Sales Bills - Add") << "modal Sales Bills - Add");

  FakeMasterDetail::lastModal.clear();
  // Rows 3 and 2 are selected, yet the editor gets ID 2: Modify takes the lower selected row.
  Select(*w->vsData(), {3, 2});
  Click(*w, "Modify");
  QCOMPARE(FakeMasterDetail::lastModal, Members(1, 2, "Sales Bills - Modify") << "modal Sales Bills - Modify");

  // A double click goes by the current row.
  FakeMasterDetail::lastModal.clear();
  w->vsData()->SetRow(3);
  emit w->vsData()->DblClick(3);
  QCOMPARE(FakeMasterDetail::lastModal, Members(1, 3, "Sales Bills - Modify") << "modal Sales Bills - Modify");

  FakeMasterDetail::lastModal.clear();
  // Row 0 is the header, so double-clicking it opens nothing, ModifyData fails and no message is
  // shown.
  w->vsData()->SetRow(0);
  emit w->vsData()->DblClick(-1);
  QVERIFY(!w->ModifyData());
  QVERIFY(FakeMasterDetail::lastModal.isEmpty());
  QCOMPARE(db.Ui().boxes.size(), 0);
}

void TestMultiTable::viewerIsModelessAndReused() {
  Database db;
  FakesOn fakes;
  viewers.clear();
  auto w = Open();
  // With no row selected, View makes no viewer at all.
  Select(*w->vsData(), {});
  Click(*w, "View");
  QVERIFY(viewers.isEmpty());

  Select(*w->vsData(), {2});
  Click(*w, "View");
  QCOMPARE(viewers.size(), 1);
  QPointer<FakeMasterDetail> viewer = viewers[0];
  // The viewer is built and shown but not exec'd, so its calls have no "modal" entry.
  QCOMPARE(viewer->calls, Members(1, 2, "Sales Bills - View"));
  QCOMPARE(viewer->form, static_cast<rd::ModuleWindow*>(w.get()));
  QVERIFY(viewer->isVisible());
  QVERIFY(!viewer->isModal());
  QCOMPARE(viewer->windowTitle(), QString("Sales Bills - View"));

  // A second View sets the next record on the open viewer and builds it again.
  Select(*w->vsData(), {3});
  Click(*w, "View");
  QCOMPARE(viewers.size(), 1);
  QCOMPARE(viewer->calls,
           Members(1, 2, "Sales Bills - View") + Members(1, 3, "Sales Bills - View"));

  // It reads the grid of its window and goes with it.
  w.reset();
  QVERIFY(viewer.isNull());
}

void TestMultiTable::unregisteredEditorsDoNothing() {
  Database db;
  auto w = Open();
  Select(*w->vsData(), {1});
  // Without FakesOn the registry returns null for each editor, so these clicks and the double
  // click must do nothing, show no message and leave the window enabled.
  for (const char* key : {"Add", "Modify", "View"}) Click(*w, key);
  emit w->vsData()->DblClick(1);
  QCOMPARE(db.Ui().boxes.size(), 0);
  QVERIFY(w->isEnabled());
}

// 1,203 bills, all selected: Delete finds them in one short read of the
// list, before the first statement; another user's save between that read
// and the first write goes through and does not stop the delete; every bill
// goes with its lines.
void TestMultiTable::deleteFindsBillsInOneShortRead() {
  Database db;
  // Adds 1,200 bills to the 3 already there, giving the 1,203 of the comment, each with one line.
  Database::Exec(
      "insert into SalesBill (BillNo, CustCode) select printf('B%05d', x), 'C001' from (with "
      "recursive c(x) as (select 1 union all select x + 1 from c where x < 1200) select x from c)");
  Database::Exec("insert into SalesBillLine (BillNo, ItemCode) select BillNo, 'I1' from SalesBill");
  auto w = Open();
  QVERIFY(w->RefreshData());
  w->vsData()->selectAll();
  std::unique_ptr<rd::Connection> other =
      rd::Connection::OpenSqlite(db.Folder().DatabasePath());
  QVERIFY(other);
  // With a zero busy timeout, the other connection's write fails at once if the database is
  // locked, so otherWrote also shows that no lock was held between transactions.
  QVERIFY(other->Execute("PRAGMA busy_timeout = 0"));
  bool otherWrote = false;
  std::vector<ProgramTransactions::One> done;
  {
    ProgramTransactions traced;
    QVERIFY(traced.Watching());
    traced.atBegin = [&] {
      // Runs when the second transaction begins, so the write falls between the first transaction
      // and the next.
      if (traced.done.size() == 1)
        otherWrote = other->Execute("update Customer set Remark = 'between' where Code = 'C001'");
    };
    Click(*w, "Delete");
    done = traced.done;
  }
  QVERIFY(otherWrote);
  QCOMPARE(db.Ui().boxes.size(), 1);
  QCOMPARE(StoredBills(), QStringList());
  QCOMPARE(StoredLines(), 0);
  int reads = 0;
  // Counts the transactions before the first write: exactly one read, of at most 4 statements.
  for (const ProgramTransactions::One& t : done) {
    if (t.writes) break;
    ++reads;
    QVERIFY2(t.statements <= 4, qPrintable(QString::number(t.statements)));
  }
  QCOMPARE(reads, 1);
}

void TestMultiTable::billGoesWithItsLinesWhenChangedMidDelete_data() {
  QTest::addColumn<QStringList>("change");  // another user's, in one transaction
  QTest::addColumn<QStringList>("bills");
  QTest::addColumn<int>("lines");
  QTest::newRow("renamed with its lines: both deleted")
      << QStringList{"update SalesBill set BillNo = 'RENAMED' where ID = 3",
                     "update SalesBillLine set BillNo = 'RENAMED' where BillNo = '" + kBill3 + "'"}
      << QStringList{} << 0;
  QTest::newRow("its key changed: gone, both kept")
      << QStringList{"update SalesBill set ID = 100000 where ID = 3"} << QStringList{kBill3} << 4;
}

// 303 bills, all selected, deleted in batches; between two batches another
// user changes the last bill, which is still to go: the bill goes with its
// lines or stays with them, no line without its bill, and nothing is told.
void TestMultiTable::billGoesWithItsLinesWhenChangedMidDelete() {
  QFETCH(QStringList, change);
  QFETCH(QStringList, bills);
  QFETCH(int, lines);
  Database db;
  // 300 new bills plus the 3 existing make the 303 of the comment, so a batch size of 100 gives
  // several batches.
  Database::Exec(
      "insert into SalesBill (BillNo, CustCode) select printf('B%05d', x), 'C001' from (with "
      "recursive c(x) as (select 1 union all select x + 1 from c where x < 300) select x from c)");
  // Two lines for each new bill. The existing bills' numbers do not start with B, so they keep
  // their own 9 lines.
  Database::Exec("insert into SalesBillLine (BillNo, ItemCode) select BillNo, 'I' || k from "
                 "SalesBill, (select 1 as k union all select 2) where BillNo like 'B%'");
  auto w = Open();
  w->vsData()->selectAll();
  std::unique_ptr<rd::Connection> other =
      rd::Connection::OpenSqlite(db.Folder().DatabasePath());
  QVERIFY(other);
  QVERIFY(other->Execute("PRAGMA busy_timeout = 0"));
  // Batches of 100 records with no pause, so the change can fall between batches without slowing
  // the test.
  rd::DeleteRun::DefaultTiming() = {.pauseMs = 0, .progressAfterMs = 0, .batchRecords = 100};
  bool changed = false;
  {
    ProgramTransactions traced;
    QVERIFY(traced.Watching());
    // Once a write transaction ended, before the next begins.
    traced.atBegin = [&] {
      // Makes the change once, right after the first write transaction has ended.
      if (changed || traced.done.empty() || !traced.done.back().writes) return;
      changed = other->BeginTrans();
      for (const QString& sql : change) changed = changed && other->Execute(sql);
      changed = changed && other->CommitTrans();
    };
    Click(*w, "Delete");
  }
  QVERIFY(changed);
  QCOMPARE(db.Ui().boxes.size(), 1);
  QCOMPARE(StoredBills(), bills);
  QCOMPARE(StoredLines(), lines);
  // No line is left without its bill in either case.
  QCOMPARE(Database::Count("select count(*) from SalesBillLine where BillNo not in "
                           "(select BillNo from SalesBill)"),
           0);
}

QTEST_MAIN(TestMultiTable)
#include "tst_multitable.moc"
