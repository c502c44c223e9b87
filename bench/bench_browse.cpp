// Refreshes a shown browse window over 10,000, 100,000 and 1,000,000 rows
// x 11 columns, and reads the same rows with plain sqlite3 for comparison:
// all of them, the first 100 and their count. Then the same on the sample
// company's Customers module (its own schema and indexes) with 10,000 and
// 1,000,000 customers, with Ctrl+End to the last row beside the last page
// read by plain sqlite3; then a caption sort from the last row beside the
// grid's own first sorted page read by plain sqlite3, keys and drags while
// another process renames customers (in rollback-journal and in WAL mode),
// and Print. Last, Delete: a Shift range of 2,971 customers of 10,010 and
// every customer but one of 1,000,010, alone and while another process
// renames customers, each beside the same statements run by plain sqlite3,
// with the time from the OK of its question to the first progress painted
// and to the end of its search, beside one read of the chosen keys.
// With --writer it is that other process.
#include <poll.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QProgressDialog>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "BenchDeleteFloor.h"
#include "BenchProbes.h"
#include "BenchSample.h"
#include "browse/frmSingleTable.h"
#include "core/Globals.h"
#include "core/modCommon.h"
#include "platform/db/SqlScript.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/ToolbarButton.h"

#include <QHeaderView>

using benchprobes::PaintWatch;
using benchprobes::RssMb;

namespace {

const char* kSelect =
    "select ID,CustomerID,Quantity,Status,Price,Amount,Discount,Customer,Item,Code,Note from Bills";

// Beside the sample's own tables, so that the window finds every system
// table it checks.
const char* kScript =
    "insert into tblMenu (ID, FormTemplateName, BrowseToolbar, ViewToolbar, AddToolbar,"
    " ModifyToolbar) values ('Bills', 'SingleRs', 'Standard', 'Standard', 'Standard', "
    "'Standard');"
    "create table Bills (ID integer primary key, CustomerID integer, Quantity integer, "
    "Status integer, Price real, Amount real, Discount real, Customer text, Item text, "
    "Code text, Note text);"
    "insert into Bills select x, x % 5000, x % 97, x % 3, (x % 1000) / 7.0, x * 1.25, "
    "(x % 10) / 100.0, 'Customer ' || (x % 5000), 'Item-' || (x % 977), printf('%08d', x * 7), "
    "'Remark on bill number ' || x from (with recursive c(x) as (select 1 union all "
    "select x + 1 from c where x < %1) select x from c);";

QString FieldRows() {
  const QStringList fields = QString(kSelect).mid(7).section(" from", 0, 0).split(',');
  QString sql;
  for (const QString& f : fields) {
    const bool total = f == "Amount";
    sql += QString(
               "insert into tblRecordset (RsName, SelectSQL, OrderArea, DeleteSQL, PrintLines,"
               " Field, [Language], IsShow, TotalSQL, TotalFormat, TotalLanguage) values"
               " ('Bills', '%1', 'ORDER BY ID', 'delete from Bills where ID=@ID', 1, '%2',"
               " 'Caption of %2', %3, %4, '#,##0.00', 'Total');")
               .arg(kSelect, f, f == "ID" ? "0" : "1",
                    total ? "'select sum(Amount) from Bills'" : "null");
  }
  return sql;
}

double SqliteReadMs(const QString& path, const QByteArray& sql, int* rows) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  QElapsedTimer t;
  t.start();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
  *rows = 0;
  size_t bytes = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
          bytes += size_t(sqlite3_column_int64(stmt, c) != 0);
          break;
        case SQLITE_FLOAT:
          bytes += size_t(sqlite3_column_double(stmt, c) != 0);
          break;
        default:
          sqlite3_column_text(stmt, c);
          bytes += size_t(sqlite3_column_bytes(stmt, c));
      }
    }
    ++*rows;
  }
  sqlite3_finalize(stmt);
  const double ms = t.nsecsElapsed() / 1e6;
  sqlite3_close(db);
  return bytes > 0 ? ms : -1;
}


// Keys and drags on a grid while another process writes.
struct WriterFigures {
  double keyMaxMs = -1;
  long long renames = 0, failed = 0;
  // The writer's longest time for one rename.
  double waitMaxMs = 0;
  // How often the window told that the rows shown were read again.
  int rereads = 0;
};

struct Figures {
  // Resident memory before the refresh, in MB.
  double rssBeforeMb = 0;
  double firstScreenMs = -1, extraMb = 0;
  double endMs = -1, endExtraMb = 0;
  double sortedFirstMs = -1, sortedEndMs = -1, sortedPageUpMs = -1;
  double printSortedMs = -1;
  double printExtraMb = 0, previewExtraMb = 0;
  bool printed = false;
  WriterFigures writer, writerWal;
};

// As ConsoleUi, but Delete's question is counted and answered OK, and
// while a writer runs (rereads not -1) the window's word that the rows
// shown were read again is counted and answered.
class WritingUi : public benchsample::ConsoleUi {
 public:
  static inline int rereads = -1;
  static inline int deleteQuestions = 0;
  // Since the last OK to Delete's question.
  static inline QElapsedTimer answeredOk;
  rd::MsgResult MsgBox(const QString& text, rd::MsgIcon icon, rd::MsgButtons buttons,
                       const QString& title, QWidget* parent) override {
    if (icon == rd::MsgIcon::Question && text == rd::GetLangString(rd::LangKey::ConfirmDelete)) {
      ++deleteQuestions;
      answeredOk.start();
      return rd::MsgResult::Ok;
    }
    if (rereads < 0 || icon != rd::MsgIcon::Information)
      return ConsoleUi::MsgBox(text, icon, buttons, title, parent);
    ++rereads;
    return rd::MsgResult::Ok;
  }
};

// The sample database's scripts and n customers whose codes are not in ID order.
QStringList SampleScripts(int n) {
  QStringList scripts = benchsample::Scripts();
  scripts << QString(
                 "insert into Customer (Code, Name, City, Phone, Email, CreditLimit, Active, Remark)"
                 " select printf('C%07d', x * 7919 % %1), 'Customer ' || x, 'Town ' || (x % 40),"
                 " '01 ' || x, 'c' || x || '@example.com', (x % 13) * 250, x % 2,"
                 " 'Added customer ' || x from (with recursive c(x) as (select 1 union all"
                 " select x + 1 from c where x < %1) select x from c);")
                 .arg(n);
  return scripts;
}

// Runs act and waits until the watched widget has painted; the time in ms.
double UntilPainted(QApplication& app, PaintWatch& watch, const std::function<void()>& act) {
  QElapsedTimer timer;
  timer.start();
  watch.painted = false;
  act();
  while (!watch.painted) app.processEvents();
  return timer.nsecsElapsed() / 1e6;
}

void SendKey(rd::FlexGrid& grid, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&grid, &press);
}

// Presses Ctrl+End on the grid and waits until its last row is painted.
double PressCtrlEnd(QApplication& app, rd::FlexGrid& grid, PaintWatch& watch) {
  const double ms =
      UntilPainted(app, watch, [&grid] { SendKey(grid, Qt::Key_End, Qt::ControlModifier); });
  return grid.Row() == grid.Rows() - 1 ? ms : -1;
}

// Presses Page Up times and waits for the paint after each.
double PressPageUps(QApplication& app, rd::FlexGrid& grid, PaintWatch& watch, int times) {
  double ms = 0;
  for (int i = 0; i < times; ++i)
    ms += UntilPainted(app, watch, [&grid] { SendKey(grid, Qt::Key_PageUp); });
  return ms;
}

// A caption sort by column (grid column) and the wait for its first paint.
double SortByCaption(QApplication& app, rd::FlexGrid& grid, PaintWatch& watch, int column) {
  const double ms = UntilPainted(app, watch, [&grid, column] {
    grid.horizontalHeader()->setSortIndicator(column - 1, Qt::AscendingOrder);
  });
  return grid.horizontalHeader()->sortIndicatorSection() == column - 1 ? ms : -1;
}

// One of Page Down, Page Up, Ctrl+End, Ctrl+Home and a scroll-bar drag,
// drawn among those that move the grid from where it is.
void MoveAtRandom(rd::FlexGrid& grid, std::mt19937& random) {
  QScrollBar* bar = grid.verticalScrollBar();
  const bool down = grid.Row() < grid.Rows() - 1;
  const bool up = grid.Row() > 1;
  for (;;) {
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
      case 0:
        if (down) return SendKey(grid, Qt::Key_PageDown);
        break;
      case 1:
        if (up) return SendKey(grid, Qt::Key_PageUp);
        break;
      case 2:
        if (down) return SendKey(grid, Qt::Key_End, Qt::ControlModifier);
        break;
      case 3:
        if (up) return SendKey(grid, Qt::Key_Home, Qt::ControlModifier);
        break;
      default:
        if (bar->maximum() > 0) {
          // Anywhere but where it is.
          const int step = std::uniform_int_distribution<int>(1, bar->maximum())(random);
          bar->setSliderDown(true);
          bar->setValue((bar->value() + step) % (bar->maximum() + 1));
          bar->setSliderDown(false);
          return;
        }
    }
  }
}

// The other process of the writer figures: renames a random customer of
// IDs 1 to customers, each rename 10 ms after the last one ended, until
// 'q' or the end of its input; 'p' pauses it between two renames, answered
// by 'a', until 'r'. At the end it writes the renames tried, how many
// failed and the longest time one took, in ms.
int RunWriter(const char* path, int customers) {
  sqlite3* db = nullptr;
  sqlite3_stmt* rename = nullptr;
  // The busy wait covers the read of the schema too.
  if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_busy_timeout(db, 5000) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "update Customer set Name = ?1 where ID = ?2", -1, &rename,
                         nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "the writer cannot rename: %s\n", sqlite3_errmsg(db));
    sqlite3_close(db);
    return 1;
  }
  std::mt19937 random{unsigned(customers)};
  std::uniform_int_distribution<int> customer(1, customers);
  long long renames = 0, failed = 0;
  double longestMs = 0;
  char command = 'r';
  while (command != 'q') {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 10) > 0) {
      if (read(STDIN_FILENO, &command, 1) != 1) break;
      if (command == 'p' &&
          (write(STDOUT_FILENO, "a", 1) != 1 || read(STDIN_FILENO, &command, 1) != 1))
        break;
      continue;
    }
    // Just after "Customer <n>" in the order by Name: the row lands anywhere.
    const std::string name = "Customer " + std::to_string(customer(random)) + "*";
    sqlite3_bind_text(rename, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(rename, 2, customer(random));
    ++renames;
    const auto began = std::chrono::steady_clock::now();
    if (sqlite3_step(rename) != SQLITE_DONE) ++failed;
    longestMs = std::max(
        longestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             began).count());
    sqlite3_reset(rename);
  }
  std::printf("%lld %lld %.1f\n", renames, failed, longestMs);
  sqlite3_finalize(rename);
  sqlite3_close(db);
  return 0;
}

// This program run with --writer, told through its standard input.
class Writer {
 public:
  bool Start(const QString& path, int customers) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(),
                   {"--writer", path, QString::number(customers)});
    return process_.waitForStarted(-1);
  }
  ~Writer() {
    process_.closeWriteChannel();
    process_.waitForFinished(-1);
  }
  // Returns once the rename under way has ended.
  bool Pause() {
    if (!Send('p')) return false;
    while (process_.bytesAvailable() == 0)
      if (!process_.waitForReadyRead(-1)) return false;
    return process_.read(1) == "a";
  }
  bool Resume() { return Send('r'); }
  bool Stop(WriterFigures* figures) {
    if (!Send('q') || !process_.waitForFinished(-1) ||
        process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
      return false;
    const QList<QByteArray> counts = process_.readAllStandardOutput().trimmed().split(' ');
    if (counts.size() != 3) return false;
    figures->renames = counts[0].toLongLong();
    figures->failed = counts[1].toLongLong();
    figures->waitMaxMs = counts[2].toDouble();
    return true;
  }

 private:
  bool Send(char command) {
    const bool sent = process_.write(&command, 1) == 1;
    process_.waitForBytesWritten(-1);
    return sent;
  }
  QProcess process_;
};

// Whether the rows in view hold, from the top, the IDs that the database's
// order by Name puts there now; where not, says so.
bool ShowsNameOrder(rd::FlexGrid& grid, sqlite3* db) {
  const QAbstractItemModel& model = *grid.model();
  const int top = grid.rowAt(0);
  const int below = grid.rowAt(grid.viewport()->height() - 1);
  const int bottom = below < 0 ? model.rowCount() - 1 : below;
  QStringList shown, ordered;
  for (int r = top; r <= bottom; ++r) shown << model.index(r, 0).data().toString();
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, QByteArray(benchdelete::kIdsByName) + " limit ?1 offset ?2", -1, &stmt,
                     nullptr);
  sqlite3_bind_int(stmt, 1, bottom - top + 1);
  sqlite3_bind_int(stmt, 2, top);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    ordered << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  if (top >= 0 && shown == ordered) return true;
  std::fprintf(stderr, "rows %d to %d show IDs %s; the database has %s there\n", top, bottom,
               qPrintable(shown.join(',')), qPrintable(ordered.join(',')));
  return false;
}

// keys keys and drags on the grid while another process renames customers;
// after each, with the writer paused, the grid looks at the database once
// more and the rows in view must be those of the database's order. False
// on a mismatch or when the writer could not be run.
bool KeysWhileWriting(QApplication& app, rd::FlexGrid& grid, PaintWatch& watch,
                      const QString& path, int customers, int keys, WriterFigures* figures) {
  sqlite3* db = nullptr;
  Writer writer;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
          SQLITE_OK ||
      !writer.Start(path, customers)) {
    std::fprintf(stderr, "cannot run the writer\n");
    sqlite3_close(db);
    return false;
  }
  WritingUi::rereads = 0;
  std::mt19937 random{unsigned(keys)};
  bool shown = true, told = true;
  for (int i = 0; i < keys && shown && told; ++i) {
    figures->keyMaxMs = std::max(
        figures->keyMaxMs, UntilPainted(app, watch, [&grid, &random] { MoveAtRandom(grid, random); }));
    told = writer.Pause();
    shown = told && grid.ReadAgainIfDatabaseChanged() == rd::PagedQuery::Status::Read &&
            ShowsNameOrder(grid, db);
    // What the look told is shown before the writer goes on.
    app.processEvents();
    told = told && writer.Resume();
    // A user's pause between two keys, in which the writer renames.
    QElapsedTimer pause;
    pause.start();
    const int pauseMs = std::uniform_int_distribution<int>(5, 20)(random);
    while (pause.elapsed() < pauseMs) app.processEvents(QEventLoop::AllEvents, 1);
  }
  told = writer.Stop(figures) && told;
  if (!told) std::fprintf(stderr, "the writer did not answer\n");
  figures->rereads = std::exchange(WritingUi::rereads, -1);
  sqlite3_close(db);
  return shown && told;
}

// Switches the file's journal mode over a plain connection; false when it stays.
bool SetJournalMode(const QString& path, const QByteArray& mode) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_prepare_v2(db, "PRAGMA journal_mode=" + mode, -1, &stmt, nullptr);
  const bool set = sqlite3_step(stmt) == SQLITE_ROW &&
                   mode.compare(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                Qt::CaseInsensitive) == 0;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (!set) std::fprintf(stderr, "the journal mode stays: not %s\n", mode.constData());
  return set;
}

// What a window does after its first screen.
using Steps = std::function<bool(rd::frmSingleTable& window, PaintWatch& watch)>;

// A shown browse window refreshed over a database of n rows; with then,
// the status-bar totals are left to be read and then runs.
bool MeasureBrowse(QApplication& app, const QString& path, const QString& module,
                   const QString& rsName, int n, Figures* figures, const Steps& then = {}) {
  QString error;
  rd::DbConnection = rd::Connection::OpenSqlite(path, &error);
  if (!rd::DbConnection) {
    std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(error));
    return false;
  }
  rd::frmSingleTable window;
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.SetModuleName(module);
  window.SetRsName(rsName);
  window.setWindowTitle(module);
  window.InitControl();
  window.resize(600, 433);  // 9000 x 6500 twips
  PaintWatch watch;
  window.vsData()->viewport()->installEventFilter(&watch);
  window.show();
  while (!watch.painted) app.processEvents();

  figures->rssBeforeMb = RssMb();
  QElapsedTimer timer;
  timer.start();
  watch.painted = false;
  if (!window.RefreshData()) {
    std::fprintf(stderr, "refresh failed\n");
    return false;
  }
  while (!watch.painted) app.processEvents();
  figures->firstScreenMs = timer.nsecsElapsed() / 1e6;
  figures->extraMb = RssMb() - figures->rssBeforeMb;
  bool done = window.vsData()->Rows() == n + 1;
  if (!done) std::fprintf(stderr, "unexpected rows %d\n", window.vsData()->Rows());
  if (done && then) {
    // The status-bar totals are read after the first paint: not part of what follows.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500) app.processEvents();
    done = then(window, watch);
  }
  window.close();
  rd::DbConnection.reset();
  return done;
}

// Whether the customer of ID id sorts by Name beyond the first page the grid
// reads (a page of 100 rows and one more).
bool SortsBeyondFirstPage(const QString& path, const QString& id) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_prepare_v2(db, QByteArray(benchdelete::kIdsByName) + " limit 101", -1, &stmt, nullptr);
  QStringList first;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    first << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return first.size() == 101 && !id.isEmpty() && !first.contains(id);
}

// Ctrl+End, a sort by Name, keys while another process writes, and Print
// on the Customers window over customers; false on rows that do not match.
bool SortedSteps(QApplication& app, rd::frmSingleTable& window, PaintWatch& watch,
                 const QString& path, int customers, int keys, Figures* figures) {
  rd::FlexGrid& grid = *window.vsData();
  figures->endMs = PressCtrlEnd(app, grid, watch);
  figures->endExtraMb = RssMb() - figures->rssBeforeMb;
  if (figures->endMs < 0) {
    std::fprintf(stderr, "Ctrl+End did not reach the last row\n");
    return false;
  }
  // By Name (the third column) from the last row, whose record sorts far
  // from the first page.
  const QString current = grid.TextMatrix(grid.Row(), 1);
  figures->sortedFirstMs = SortByCaption(app, grid, watch, 3);
  if (!SortsBeyondFirstPage(path, current)) {
    std::fprintf(stderr, "the current record %s sorts onto the first page\n", qPrintable(current));
    return false;
  }
  figures->sortedEndMs = PressCtrlEnd(app, grid, watch);
  figures->sortedPageUpMs = PressPageUps(app, grid, watch, 8);
  if (!KeysWhileWriting(app, grid, watch, path, customers, keys, &figures->writer)) return false;
  // Print's full read, in the state the writer left.
  grid.ReadAgainIfDatabaseChanged();
  QElapsedTimer timer;
  timer.start();
  if (grid.FinishRead() == rd::PagedQuery::Status::Read)
    figures->printSortedMs = timer.nsecsElapsed() / 1e6;
  grid.LetGoOfRows();
  // Print, with a preview closed as soon as it is shown.
  int previews = 0;
  rd::ReportPreview::SetHandler([&previews](const rd::Report&, bool) { ++previews; });
  const double rssBeforePrint = RssMb();
  window.tbrMain()->Button("Print")->trigger();
  app.processEvents();
  figures->printExtraMb = RssMb() - rssBeforePrint;
  rd::ReportPreview::SetHandler({});
  // Print again, into the preview window, closed once it is shown.
  window.tbrMain()->Button("Print")->trigger();
  app.processEvents();
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<QPrintPreviewDialog*>(top) && top->isVisible()) {
      ++previews;
      top->close();
    }
  // Once the event loop has run what is left for it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app.processEvents();
  figures->previewExtraMb = RssMb() - rssBeforePrint;
  figures->printed = previews == 2;
  return true;
}

void PrintWriterFigures(const char* mode, const WriterFigures& figures) {
  std::printf("writer_key_max%s_1m: %.1f ms\n", mode, figures.keyMaxMs);
  std::printf("writer_failed_writes%s_1m: %lld\n", mode, figures.failed);
  std::printf("writer_renames%s_1m: %lld\n", mode, figures.renames);
  std::printf("writer_rows_reread%s_1m: %d\n", mode, figures.rereads);
}

// A click on grid row `row` (brought into view first) in its first shown
// column, pressed and released as the user's.
void ClickRow(QApplication& app, rd::FlexGrid& grid, int row,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  int column = 0;
  while (column < grid.model()->columnCount() - 1 && grid.isColumnHidden(column)) ++column;
  const QModelIndex index = grid.model()->index(row - 1, column);
  grid.scrollTo(index);
  app.processEvents();
  const QPointF at = grid.visualRect(index).center();
  const QPointF global = grid.viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    modifiers);
  QApplication::sendEvent(grid.viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      modifiers);
  QApplication::sendEvent(grid.viewport(), &release);
  app.processEvents();
}

// The first cell of sql on the database at path, as text.
QString Cell(const QString& path, const QByteArray& sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  QString cell;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
  if (sqlite3_step(stmt) == SQLITE_ROW)
    cell = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return cell;
}

// A Delete, from the click on Delete (its question answered OK at once) to
// the first paint of the grid read again, beside the same statements run
// by plain sqlite3.
struct DeleteFigures {
  double ms = -1;
  // The highest RSS during the Delete less the RSS just before it.
  double extraMb = 0;
  const char* peakFrom = "";
  double floorMs = -1;
  double firstProgressMs = -1, findMs = -1;
  // One read of the chosen keys in the grid's order by plain sqlite3.
  double keysFloorMs = -1;
  WriterFigures writer;
};

// From the OK of Delete's question: to the first paint of a progress
// window, and to the program's first DELETE, which ends the search.
class DeletePhases : public QObject {
 public:
  double firstProgressMs = -1, findMs = -1;

  DeletePhases() : handle_(rd::DbConnection->SqliteHandle()) {
    qApp->installEventFilter(this);
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &Traced, this);
  }
  ~DeletePhases() override {
    sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
    qApp->removeEventFilter(this);
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (firstProgressMs < 0 && event->type() == QEvent::Paint &&
        qobject_cast<QProgressDialog*>(watched))
      firstProgressMs = WritingUi::answeredOk.nsecsElapsed() / 1e6;
    return false;
  }
  static int Traced(unsigned, void* self, void*, void* sql) {
    auto* phases = static_cast<DeletePhases*>(self);
    if (phases->findMs < 0 &&
        QByteArray(static_cast<const char*>(sql)).trimmed().toLower().startsWith("delete"))
      phases->findMs = WritingUi::answeredOk.nsecsElapsed() / 1e6;
    return 0;
  }
  sqlite3* handle_;
};

// Clicks Delete and waits for the grid read again to paint; false when
// the click did not ask Delete's question.
bool PressDelete(QApplication& app, rd::frmSingleTable& window, PaintWatch& watch,
                 DeleteFigures* figures) {
  rd::ToolbarButton* button = window.tbrMain()->Button("Delete");
  if (!button) {
    std::fprintf(stderr, "the window has no Delete\n");
    return false;
  }
  const int asked = WritingUi::deleteQuestions;
  benchprobes::PeakRss peak;
  const double before = RssMb();
  peak.Start();
  QElapsedTimer timer;
  DeletePhases phases;
  timer.start();
  button->trigger();
  if (WritingUi::deleteQuestions != asked + 1) {
    std::fprintf(stderr, "Delete asked no question\n");
    return false;
  }
  // The Delete has ended; paints while its progress showed came before the
  // grid was read again.
  watch.painted = false;
  while (!watch.painted) app.processEvents();
  figures->ms = timer.nsecsElapsed() / 1e6;
  figures->extraMb = peak.Stop() - before;
  figures->peakFrom = peak.Source();
  figures->firstProgressMs = phases.firstProgressMs;
  figures->findMs = phases.findMs;
  return true;
}

bool SortByName(QApplication& app, rd::FlexGrid& grid, PaintWatch& watch) {
  if (SortByCaption(app, grid, watch, 3) >= 0) return true;
  std::fprintf(stderr, "the sort by Name did not reach its rows\n");
  return false;
}

// In the order by Name, a click on row first and a Shift+click on the row
// count - 1 below it, then Delete; its floor on a byte copy made before it.
bool DeleteRange(QApplication& app, rd::frmSingleTable& window, PaintWatch& watch,
                 const QString& path, int customers, int first, int count,
                 DeleteFigures* figures) {
  rd::FlexGrid& grid = *window.vsData();
  if (!SortByName(app, grid, watch)) return false;
  ClickRow(app, grid, first);
  ClickRow(app, grid, first + count - 1, Qt::ShiftModifier);
  const QString ends = grid.AnchorRecord().key + ',' + grid.CurrentRecord().key;
  const QString copy = path + ".copy";
  if (!QFile::copy(path, copy) || !PressDelete(app, window, watch, figures)) return false;
  const std::vector<qlonglong> ids = benchdelete::IdsByName(copy, first, count);
  figures->floorMs = benchdelete::SqliteDeleteMs(copy, "Customer", ids);
  QFile::remove(copy);
  QStringList listed;
  for (qlonglong id : ids) listed << QString::number(id);
  const bool deleted =
      listed.size() == count && listed.front() + ',' + listed.back() == ends &&
      Cell(path, "select count(*) from Customer") == QString::number(customers - count) &&
      Cell(path, "select count(*) from Customer where ID in (" + listed.join(',').toUtf8() +
                     ")") == "0";
  if (!deleted)
    std::fprintf(stderr, "Delete did not delete the range chosen (%s)\n", qPrintable(ends));
  return deleted && figures->floorMs >= 0;
}

// Ctrl+A, then a Ctrl+click that takes a row in view out; *kept is its record's key.
void ChooseAllButOne(QApplication& app, rd::FlexGrid& grid, QString* kept) {
  SendKey(grid, Qt::Key_A, Qt::ControlModifier);
  app.processEvents();
  ClickRow(app, grid, 5, Qt::ControlModifier);
  *kept = grid.CurrentRecord().key;
}

// Whether the customers left are the one of ID kept alone.
bool KeptAlone(const QString& path, const QString& kept) {
  const QString left = Cell(path, "select group_concat(ID) from Customer");
  if (!kept.isEmpty() && left == kept) return true;
  std::fprintf(stderr, "Delete left customers %s, not %s alone\n", qPrintable(left.left(80)),
               qPrintable(kept));
  return false;
}

// In the order by Name, Delete of every customer but one, beside its floor
// on a byte copy made before it; fresh becomes one more such copy.
bool DeleteAllButOne(QApplication& app, rd::frmSingleTable& window, PaintWatch& watch,
                     const QString& path, const QString& fresh, DeleteFigures* figures) {
  rd::FlexGrid& grid = *window.vsData();
  if (!SortByName(app, grid, watch)) return false;
  QString kept;
  ChooseAllButOne(app, grid, &kept);
  const QString copy = path + ".copy";
  if (!QFile::copy(path, copy) || !QFile::copy(path, fresh) ||
      !PressDelete(app, window, watch, figures))
    return false;
  QElapsedTimer keysRead;
  keysRead.start();
  std::vector<qlonglong> ids = benchdelete::IdsByName(copy, 1, -1);
  figures->keysFloorMs = keysRead.nsecsElapsed() / 1e6;
  ids.erase(std::remove(ids.begin(), ids.end(), kept.toLongLong()), ids.end());
  figures->floorMs = benchdelete::SqliteDeleteMs(copy, "Customer", ids);
  QFile::remove(copy);
  return KeptAlone(path, kept) && figures->floorMs >= 0;
}

// The same choice and Delete while another process renames customers,
// from the end of the sort by Name to the grid's paint after the Delete.
bool DeleteAllButOneWhileWriting(QApplication& app, rd::frmSingleTable& window,
                                 PaintWatch& watch, const QString& path, int customers,
                                 DeleteFigures* figures) {
  rd::FlexGrid& grid = *window.vsData();
  if (!SortByName(app, grid, watch)) return false;
  Writer writer;
  // Once it renames.
  if (!writer.Start(path, customers) || !writer.Pause() || !writer.Resume()) {
    std::fprintf(stderr, "cannot run the writer\n");
    return false;
  }
  WritingUi::rereads = 0;
  QString kept;
  ChooseAllButOne(app, grid, &kept);
  const bool deleted = PressDelete(app, window, watch, figures);
  figures->writer.rereads = std::exchange(WritingUi::rereads, -1);
  if (!writer.Stop(&figures->writer)) {
    std::fprintf(stderr, "the writer did not answer\n");
    return false;
  }
  return deleted && KeptAlone(path, kept);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--writer") return RunWriter(argv[2], std::atoi(argv[3]));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QTemporaryDir dir;
  rd::LanguageFile = QStringLiteral(RD_SOURCE_DIR "/resources/Language/1033.ini");
  rd::ServerType = "ACCESS";
  rd::ConfigFile = dir.filePath("Config.ini");
  rd::UserInfo = std::make_unique<rd::clsUserInfo>();
  rd::UserInfo->LoginUser = "admin";
  rd::Ui::Install(std::make_unique<WritingUi>());
  // A small run (RD_BENCH_SMALL) only shows that the bench runs to its end.
  const bool small = !qEnvironmentVariableIsEmpty("RD_BENCH_SMALL");
  const int writerKeys = small ? 5 : 50;

  const std::vector<std::pair<int, const char*>> sizes =
      small ? std::vector<std::pair<int, const char*>>{{1000, "1k"}}
            : std::vector<std::pair<int, const char*>>{{10000, "10k"}, {100000, "100k"},
                                                       {1000000, "1m"}};
  QString largest;
  for (const auto& [n, name] : sizes) {
    const QString path = dir.filePath(QStringLiteral("bench_%1.db").arg(name));
    QString error;
    QStringList scripts = benchsample::Scripts();
    scripts << QString::fromLatin1(kScript).arg(n) << FieldRows();
    if (!rd::CreateSqliteDatabase(path, scripts, &error)) {
      std::fprintf(stderr, "cannot build the database: %s\n", qPrintable(error));
      return 1;
    }
    Figures figures;
    if (!MeasureBrowse(app, path, "Bills", "Bills", n, &figures)) return 1;
    std::printf("first_screen_%s: %.1f ms\n", name, figures.firstScreenMs);
    std::printf("extra_memory_%s: %.1f MB\n", name, figures.extraMb);
    largest = path;
  }

  int rows = 0;
  const double countMs = SqliteReadMs(largest, QByteArray("select count(*) from (") + kSelect + ")",
                                      &rows);
  const double firstMs =
      SqliteReadMs(largest, QByteArray(kSelect) + " ORDER BY ID LIMIT 100", &rows);
  const double readMs = SqliteReadMs(largest, QByteArray(kSelect) + " ORDER BY ID", &rows);
  std::printf("sqlite_count_1m: %.1f ms\n", countMs);
  std::printf("sqlite_first_100: %.1f ms\n", firstMs);
  std::printf("sqlite_read: %.1f ms (%d rows)\n", readMs, rows);

  // The sample's Customers module; the sample itself holds 10 customers.
  const QByteArray customers =
      "select ID,Code,Name,City,Phone,Email,CreditLimit,Active,Remark from Customer";
  const std::vector<std::pair<int, const char*>> samples =
      small ? std::vector<std::pair<int, const char*>>{{100, "100"}, {1000, "1k"}}
            : std::vector<std::pair<int, const char*>>{{10000, "10k"}, {1000000, "1m"}};
  for (const auto& [n, name] : samples) {
    const QString path = dir.filePath(QStringLiteral("sample_%1.db").arg(name));
    QString error;
    if (!rd::CreateSqliteDatabase(path, SampleScripts(n), &error)) {
      std::fprintf(stderr, "cannot build the sample database: %s\n", qPrintable(error));
      return 1;
    }
    Figures figures;
    const bool large = &n == &samples.back().first;
    const Steps sorted = [&](rd::frmSingleTable& window, PaintWatch& watch) {
      return SortedSteps(app, window, watch, path, n + 10, writerKeys, &figures);
    };
    // Delete of a Shift range on the smaller sample.
    DeleteFigures range;
    const Steps deleteRange = [&](rd::frmSingleTable& window, PaintWatch& watch) {
      return DeleteRange(app, window, watch, path, n + 10, small ? 11 : 30, small ? 29 : 2971,
                         &range);
    };
    if (!MeasureBrowse(app, path, "Customers", "Customer", n + 10, &figures,
                       large ? sorted : deleteRange))
      return 1;
    std::printf("first_screen_sample_%s: %.1f ms\n", name, figures.firstScreenMs);
    if (!large) {
      std::printf("delete_2971: %.1f ms\n", range.ms);
      std::printf("sqlite_delete_2971: %.1f ms\n", range.floorMs);
      continue;
    }
    // The same keys in WAL mode, in a window opened once the file is switched.
    Figures wal;
    const Steps walKeys = [&](rd::frmSingleTable& window, PaintWatch& watch) {
      if (SortByCaption(app, *window.vsData(), watch, 3) < 0) {
        std::fprintf(stderr, "the sort by Name did not reach its rows\n");
        return false;
      }
      return KeysWhileWriting(app, *window.vsData(), watch, path, n + 10, writerKeys,
                              &figures.writerWal);
    };
    if (!SetJournalMode(path, "wal") ||
        !MeasureBrowse(app, path, "Customers", "Customer", n + 10, &wal, walKeys) ||
        !SetJournalMode(path, "delete"))
      return 1;
    std::printf("end_1m: %.1f ms\n", figures.endMs);
    std::printf("extra_memory_end_1m: %.1f MB\n", figures.endExtraMb);
    using Syntax = rd::PagedDefinition::Syntax;
    const QString sortedRows =
        rd::PagedDefinition::SortedQuery(Syntax::Limit, QString::fromLatin1(customers), 9) +
        '\n' + rd::PagedDefinition::OrderByColumn(Syntax::Limit, 3, false, 1);
    std::printf("sorted_first_screen_1m: %.1f ms\n", figures.sortedFirstMs);
    // The grid's own statement for its first sorted page: 100 rows and one.
    std::printf("sqlite_grid_sorted_first_1m: %.1f ms\n",
                SqliteReadMs(path, (sortedRows + "\nLIMIT 101 OFFSET 0").toUtf8(), &rows));
    std::printf("sorted_end_1m: %.1f ms\n", figures.sortedEndMs);
    std::printf("sorted_page_up_1m: %.1f ms\n", figures.sortedPageUpMs);
    std::printf("extra_memory_print_1m: %.1f MB\n", figures.printExtraMb);
    std::printf("extra_memory_preview_1m: %.1f MB\n", figures.previewExtraMb);
    std::printf("print_sorted_1m: %.1f ms\n", figures.printSortedMs);
    std::printf("sqlite_sorted_rows_1m: %.1f ms\n",
                SqliteReadMs(path, sortedRows.toUtf8(), &rows));
    std::printf("sqlite_sorted_first_100_1m: %.1f ms\n",
                SqliteReadMs(path, customers + " ORDER BY Name LIMIT 100", &rows));
    std::printf("sqlite_sorted_ids_1m: %.1f ms\n",
                SqliteReadMs(path, "select ID from Customer order by Name, ID", &rows));
    PrintWriterFigures("", figures.writer);
    PrintWriterFigures("_wal", figures.writerWal);
    if (figures.endMs < 0 || figures.sortedFirstMs < 0 || figures.sortedEndMs < 0 ||
        figures.printSortedMs < 0 || !figures.printed) {
      std::fprintf(stderr, "a jump, a sort or the print did not reach its rows\n");
      return 1;
    }
    const QByteArray total = QByteArray::number(n + 10);
    std::printf("sqlite_count_sample_1m: %.1f ms\n",
                SqliteReadMs(path, "select count(*) from (" + customers + ")", &rows));
    std::printf("sqlite_first_100_sample_1m: %.1f ms\n",
                SqliteReadMs(path, customers + " ORDER BY Code LIMIT 100", &rows));
    std::printf("sqlite_last_page_offset_1m: %.1f ms\n",
                SqliteReadMs(path,
                             customers + " ORDER BY Code LIMIT 100 OFFSET " +
                                 QByteArray::number(n + 10 - 100),
                             &rows));
    std::printf("sqlite_last_page_desc_1m: %.1f ms\n",
                SqliteReadMs(path, customers + " ORDER BY Code DESC LIMIT 100", &rows));

    // Delete of every customer but one, alone and then, on a copy made
    // before it, while another process renames customers.
    const QString fresh = path + ".fresh";
    DeleteFigures all, writing;
    Figures opened;
    const Steps deleteAll = [&](rd::frmSingleTable& window, PaintWatch& watch) {
      return DeleteAllButOne(app, window, watch, path, fresh, &all);
    };
    const Steps deleteWriting = [&](rd::frmSingleTable& window, PaintWatch& watch) {
      return DeleteAllButOneWhileWriting(app, window, watch, fresh, n + 10, &writing);
    };
    if (!MeasureBrowse(app, path, "Customers", "Customer", n + 10, &opened, deleteAll) ||
        !MeasureBrowse(app, fresh, "Customers", "Customer", n + 10, &opened, deleteWriting))
      return 1;
    std::printf("delete_1m: %.1f ms\n", all.ms);
    std::printf("sqlite_delete_1m: %.1f ms\n", all.floorMs);
    std::printf("extra_memory_delete_1m: %.1f MB (peak: %s)\n", all.extraMb, all.peakFrom);
    std::printf("delete_1m_writer_failed: %lld\n", writing.writer.failed);
    std::printf("delete_1m_writer_wait_max: %.1f ms\n", writing.writer.waitMaxMs);
    std::printf("delete_1m_writer: %.1f ms\n", writing.ms);
    std::printf("delete_1m_first_progress: %.1f ms (alone: %.1f ms)\n",
                writing.firstProgressMs, all.firstProgressMs);
    std::printf("delete_1m_find: %.1f ms (alone: %.1f ms)\n", writing.findMs, all.findMs);
    std::printf("sqlite_selected_keys_1m: %.1f ms\n", all.keysFloorMs);
  }
  return 0;
}
