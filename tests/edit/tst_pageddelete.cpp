// Delete over a paged grid: every record found before the first statement
// in short reads, the records written in short transactions of a batch each,
// ending where deleting them one by one ends, with how far it is shown and
// no gesture of the user reaching the program meanwhile.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QThread>
#include <QtTest>
#include <optional>

#include "browse/BrowseWindows.h"
#include "browse/DeleteRun.h"
#include "core/frmMain.h"
#include "edit/EditWindows.h"
#include "edit/frmEdit.h"
#include "toolkit/cMenus.h"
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

// Runs act at each statement of the program that matches while it lives.
class AtStatement {
 public:
  using Matches = std::function<bool(const QByteArray& sql)>;
  AtStatement(Matches matches, std::function<void()> act)
      : handle_(ProgramHandle()), matches_(std::move(matches)), act_(std::move(act)) {
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &Traced, this);
  }
  ~AtStatement() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }

  static bool IsDelete(const QByteArray& sql) {
    return sql.trimmed().toLower().startsWith("delete");
  }

 private:
  static int Traced(unsigned, void* self, void*, void* sql) {
    auto* at = static_cast<AtStatement*>(self);
    if (at->matches_(QByteArray(static_cast<const char*>(sql)))) at->act_();
    return 0;
  }
  sqlite3* handle_;
  Matches matches_;
  std::function<void()> act_;
};

// Ticks as a run processes events: follows the progress window, whether
// it stays shown where it first showed, hands each tick to deliver (false
// once nothing is left to deliver), and closes any editor that opens.
class RunWatch : public QObject {
 public:
  using Deliver = std::function<bool(int step, QProgressDialog* progress)>;
  explicit RunWatch(Deliver deliver) : deliver_(std::move(deliver)) {
    connect(&timer_, &QTimer::timeout, this, &RunWatch::Tick);
    timer_.start(0);
  }

  int delivered = 0, ticksAfter = 0;
  bool stayed = true, editorOpened = false;

 private:
  void Tick() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!progress_ && (progress_ = qobject_cast<QProgressDialog*>(top)))
        progress_->installEventFilter(this);
      if (auto* editor = qobject_cast<rd::frmEdit*>(top); editor && editor->isVisible()) {
        editorOpened = true;
        editor->reject();
      }
    }
    if (!progress_) return;
    if (shownAt_.isNull()) shownAt_ = progress_->pos();
    stayed = stayed && !hidden_ && progress_->isVisible() && progress_->pos() == shownAt_;
    // Delivered after this tick, so that a window the gesture opens ticks on.
    QTimer::singleShot(0, this, [this, progress = progress_] {
      if (!progress) return;
      if (deliver_(delivered, progress))
        ++delivered;
      else
        ++ticksAfter;
    });
  }
  bool eventFilter(QObject*, QEvent* event) override {
    hidden_ = hidden_ || event->type() == QEvent::Hide;
    return false;
  }

  Deliver deliver_;
  QTimer timer_;
  QPointer<QProgressDialog> progress_;
  QPoint shownAt_;
  bool hidden_ = false;
};

// What a user may do while a Delete runs, each delivered straight to the
// window it is meant for.
enum Gesture {
  EscapeOnProgress,
  CloseProgress,   // its close box, or Alt+F4
  CloseModule,     // the module window's close box
  CloseMain,       // the main window's close box, or Alt+F4
  Exit,            // File > Exit
  ActivateModule,  // a click on the module window's title: the desktop makes it active
  DeleteKey,
  ModifyKey,
};

// The main window with Customers opened from its menu.
struct MainScene {
  QPointer<rd::frmMain> main = new rd::frmMain;
  QPointer<QMdiSubWindow> sub;
  QPointer<rd::BrowseWindow> module;

  MainScene() {
    main->show();
    main->m_Menus_Click(main->Menus()->IndexForKey("Customers"));
    sub = main->MdiArea()->subWindowList().value(0);
    if (sub) module = qobject_cast<rd::BrowseWindow*>(sub->widget());
  }
  ~MainScene() { delete main; }
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  void Deliver(Gesture gesture, QProgressDialog* progress) {
    QWidget* grid = module ? module->vsData() : nullptr;
    switch (gesture) {
      case EscapeOnProgress:
        QTest::keyClick(progress, Qt::Key_Escape);
        break;
      case CloseProgress:
        progress->windowHandle()->close();
        break;
      case CloseModule:
        if (sub) sub->close();
        break;
      case CloseMain:
        if (main) main->windowHandle()->close();
        break;
      case Exit:
        if (main) main->m_Menus_Click(main->Menus()->IndexForKey("mnuExit"));
        break;
      case ActivateModule:
        if (module) module->activateWindow();
        break;
      case DeleteKey:
        if (grid) QTest::keyClick(grid, Qt::Key_Delete);
        break;
      case ModifyKey:
        if (grid) QTest::keyClick(grid, Qt::Key_Return);
        break;
    }
  }
};

// The main window over 210 customers, Customers open in it, grid rows 11
// to 70 chosen by a click and a Shift+click.
struct SixtyChosen {
  browsefixture::Database db;
  std::unique_ptr<MainScene> scene;
  QList<qlonglong> chosen;

  bool Open() {
    AddCustomers(200);
    scene = std::make_unique<MainScene>();
    if (!scene->module || !QTest::qWaitForWindowExposed(scene->main)) return false;
    rd::FlexGrid& grid = *scene->module->vsData();
    ClickRow(grid, 11);
    ClickRow(grid, 70, Qt::ShiftModifier);
    chosen = IdsOf(grid, 11, 70);
    return chosen.size() == 60;
  }
  // Delete asked once, then took the sixty and nothing else.
  void CheckDeleted() {
    QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::ConfirmDelete)});
    QCOMPARE(db.Count("select count(*) from Customer where ID in (" + Listed(chosen) + ")"), 0);
    QCOMPARE(db.Count("select count(*) from Customer"), 210 - 60);
  }
};

}  // namespace

class TestPagedDelete : public QObject {
  Q_OBJECT
  std::optional<SmallPages> pages_;
 private slots:
  void initTestCase() {
    rd::RegisterBrowseWindows();
    rd::RegisterEditWindows();
  }
  void init() { pages_.emplace(); }
  void cleanup() {
    rd::DeleteRun::DefaultTiming() = {};
    pages_.reset();
  }
  void readsShortlyAndWritesInBatchesLettingOthersIn();
  void failureEndsWhereOneByOneWouldEnd_data();
  void failureEndsWhereOneByOneWouldEnd();
  void longDeleteShowsHowFarItIs();
  void gesturesDuringTheRunReachNothing_data();
  void gesturesDuringTheRunReachNothing();
  void clickMadeDuringAShortRunIsDiscarded();
  void searchShowsItGoesOnAndTakesNoGesture_data();
  void searchShowsItGoesOnAndTakesNoGesture();
  void recordsGoByTheirKeysAsListed_data();
  void recordsGoByTheirKeysAsListed();
};

// 297 customers of 310, a Shift range in the Name order: every read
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
  ClickRow(grid, 3);
  ClickRow(grid, 299, Qt::ShiftModifier);
  const QList<qlonglong> chosen = IdsOf(grid, 3, 299);
  QCOMPARE(chosen.size(), 297);

  std::unique_ptr<rd::Connection> other = OtherUser(bench);
  QVERIFY(other->Execute("PRAGMA busy_timeout = 0"));
  // No pause between the batches: the other user writes before the next BEGIN.
  rd::DeleteRun::DefaultTiming() = {.pauseMs = 0, .batchRecords = 10};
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

  QCOMPARE(bench.db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::ConfirmDelete)});
  QCOMPARE(bench.Cell("select count(*) from Customer where ID in (" + Listed(chosen) + ")"),
           QString("0"));
  QCOMPARE(bench.Cell("select count(*) from Customer"), QString::number(kCustomers - 297));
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
  rd::DeleteRun::DefaultTiming() = {.pauseMs = 0, .batchRecords = 7};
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

void TestPagedDelete::gesturesDuringTheRunReachNothing_data() {
  QTest::addColumn<QList<int>>("gestures");
  QTest::newRow("Escape on the progress window") << QList<int>{EscapeOnProgress};
  QTest::newRow("the progress window's close box") << QList<int>{CloseProgress};
  QTest::newRow("the module window's close box") << QList<int>{CloseModule};
  QTest::newRow("the main window's close box") << QList<int>{CloseMain};
  QTest::newRow("File > Exit") << QList<int>{Exit};
  QTest::newRow("Delete again") << QList<int>{ActivateModule, DeleteKey};
  QTest::newRow("Modify") << QList<int>{ActivateModule, ModifyKey};
  QTest::newRow("Escape, then Delete, Modify, the close boxes and Exit")
      << QList<int>{EscapeOnProgress, ActivateModule, DeleteKey, ModifyKey, CloseModule,
                    CloseMain, Exit};
}

// From the first progress on, the user's gestures go to the program's
// windows, one at each progress: none of them reaches its window, then or
// after the run. The progress window stays where it is, every window stays
// open, the run deletes the 60 records chosen and nothing else, and nothing
// asks or opens anything.
void TestPagedDelete::gesturesDuringTheRunReachNothing() {
  QFETCH(QList<int>, gestures);
  SixtyChosen run;
  QVERIFY(run.Open());
  MainScene& scene = *run.scene;

  RunWatch watch([&](int step, QProgressDialog* progress) {
    if (step >= gestures.size()) return false;
    scene.Deliver(Gesture(gestures[step]), progress);
    return true;
  });
  {
    // A batch of one record: the run shows its progress from the first
    // record on, after every record.
    rd::DeleteRun::DefaultTiming() = {.pauseMs = 0, .progressAfterMs = 0, .batchRecords = 1};
    Click(*scene.module, "Delete");
  }
  QCOMPARE(watch.delivered, gestures.size());
  QVERIFY(watch.ticksAfter > 0);
  // Nothing held back reaches a window after the run either.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  QVERIFY(watch.stayed);
  QVERIFY(!watch.editorOpened);
  QVERIFY(scene.main && scene.main->isVisible());
  QVERIFY(scene.sub && scene.sub->isVisible());
  QVERIFY(scene.module && scene.module->isVisible());
  QVERIFY(rd::DbConnection);
  run.CheckDeleted();
}

// A click on Delete made during a run too short to show its progress waits
// for the run's end: it is discarded there, not taken for a second Delete.
void TestPagedDelete::clickMadeDuringAShortRunIsDiscarded() {
  editorsupport::Bench bench;
  AddCustomers(200);
  bench.Browse("Customers", "Customer");
  rd::FlexGrid& grid = *bench.browse->vsData();
  QVERIFY(Shown(bench));
  ClickRow(grid, 1);
  ClickRow(grid, 3, Qt::ShiftModifier);
  rd::Toolbar& toolbar = *bench.browse->tbrMain();
  QWidget* deleteButton = toolbar.widgetForAction(toolbar.Button("Delete"));
  QVERIFY(deleteButton);
  bool clicked = false;
  {
    AtStatement click(AtStatement::IsDelete, [&] {
      if (std::exchange(clicked, true)) return;
      const QPoint centre = deleteButton->rect().center();
      for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            deleteButton,
            new QMouseEvent(type, centre, deleteButton->mapToGlobal(centre), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    });
    Click(*bench.browse, "Delete");
  }
  QCoreApplication::processEvents();
  QVERIFY(clicked);
  QCOMPARE(bench.db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::ConfirmDelete)});
  QCOMPARE(bench.Cell("select count(*) from Customer"), QString::number(210 - 3));
}

void TestPagedDelete::searchShowsItGoesOnAndTakesNoGesture_data() {
  QTest::addColumn<int>("progressAfterMs");
  QTest::addColumn<bool>("progressShown");  // else the busy cursor alone
  QTest::newRow("at once: the busy cursor") << 60000 << false;
  QTest::newRow("once it lasts: the progress window") << 0 << true;
}

// While Delete reads the list for its records, the user sees that it goes
// on, and a close of the module window made then reaches nothing. Once the
// Delete has ended, another user may lock the database at once.
void TestPagedDelete::searchShowsItGoesOnAndTakesNoGesture() {
  QFETCH(int, progressAfterMs);
  QFETCH(bool, progressShown);
  // The default paging: the sixty lie on the first page, so that Delete's
  // search, not the Shift+click, reads the order.
  pages_.reset();
  SixtyChosen run;
  QVERIFY(run.Open());
  MainScene& scene = *run.scene;

  rd::DeleteRun::DefaultTiming().progressAfterMs = progressAfterMs;
  int reads = 0;
  bool busyCursor = false, progress = false, writing = false;
  {
    AtStatement atSearch(
        [&](const QByteArray& sql) {
          writing = writing || AtStatement::IsDelete(sql);
          return !writing && sql.contains("rdSorted");
        },
        [&] {
          if (reads++ > 0) return;
          const QCursor* cursor = QGuiApplication::overrideCursor();
          busyCursor = cursor && cursor->shape() == Qt::WaitCursor;
          auto* shown = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
          progress = shown && shown->isVisible();
          scene.Deliver(CloseModule, nullptr);
        });
    Click(*scene.module, "Delete");
  }
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  QVERIFY(reads > 0);
  QVERIFY(busyCursor);
  QCOMPARE(progress, progressShown);
  QVERIFY(!QGuiApplication::overrideCursor());
  QVERIFY(scene.sub && scene.sub->isVisible());
  run.CheckDeleted();
  if (QTest::currentTestFailed()) return;

  QString error;
  std::unique_ptr<rd::Connection> other =
      rd::Connection::OpenSqlite(run.db.Folder().DatabasePath(), &error);
  QVERIFY2(other, qPrintable(error));
  QVERIFY(other->Execute("PRAGMA busy_timeout = 0"));
  QVERIFY2(other->Execute("BEGIN EXCLUSIVE"), qPrintable(other->LastError()));
  other->Execute("ROLLBACK");
}

void TestPagedDelete::recordsGoByTheirKeysAsListed_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<bool>("byName");  // else in the source's order, by Code
  QTest::addColumn<bool>("range");   // else Ctrl+clicks
  QTest::newRow("a text column") << "Code" << false << false;
  QTest::newRow("a text column sorted by name, a range") << "Code" << true << true;
  QTest::newRow("an expression of no type") << "'' || Code" << false << false;
  QTest::newRow("an expression sorted by name, a range") << "'' || Code" << true << true;
}

// Keys that read as numbers, '007', '0012' and '8', selected: Delete finds
// each by its text and gives it to the statement as it stands; '12' stays.
void TestPagedDelete::recordsGoByTheirKeysAsListed() {
  QFETCH(QString, key);
  QFETCH(bool, byName);
  QFETCH(bool, range);
  editorsupport::Bench bench;
  QVERIFY(ShownKeyedByText(bench, key, byName));
  rd::FlexGrid& grid = *bench.browse->vsData();
  QList<int> rows;
  for (const char* text : {"007", "0012", "8"}) rows << bench.GridRow(1, text);
  std::sort(rows.begin(), rows.end());
  if (range) {
    QCOMPARE(rows.last() - rows.first(), 2);
    ClickRow(grid, rows.first());
    ClickRow(grid, rows.last(), Qt::ShiftModifier);
  } else {
    browsefixture::Select(grid, rows);
  }
  Click(*bench.browse, "Delete");
  QCOMPARE(bench.db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::ConfirmDelete)});
  QCOMPARE(bench.Cell("select group_concat(Code) from Customer where ID <= 4"), QString("12"));
  QCOMPARE(bench.Cell("select count(*) from Customer"), QString("7"));
}

QTEST_MAIN(TestPagedDelete)
#include "tst_pageddelete.moc"
