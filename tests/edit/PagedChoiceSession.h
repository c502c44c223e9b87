#pragma once
// A browse window over forty customers in pages of five, another user of
// the same file, and the reference of what the user saw and chose. Steps
// run on both and are compared after each:
//   click R [ctrl|shift|ctrl+shift]   a click on grid row R, painted now
//   drag R1 R2 [R3] [ctrl]            press on R1, the pointer over R2 (R3), release
//   key Up|Down|PageUp|PageDown|Home|End [shift] [ctrl]
//   selectall | refresh | delete | modify
//   sort C asc|desc | caption C      grid column C sorted; a click on its caption
//   scroll V                          the scroll bar moved to V
//   filter CONDITION                  the window's query filter
//   other SQL                         another user commits between gestures
//   amid N SQL                        ... at the N-th statement of the next gesture's read
//   expect selected|current CODES, expect customers N, expect left CODES,
//   expect boxes KEYS, expect notice KEYS   facts of a case written by hand
//                                     (KEYS: names of language keys)
// After every gesture the status bar's notice is checked too.
#include <sqlite3.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>
#include <memory>
#include <optional>

#include "PagedChoiceReference.h"
#include "PagedFixture.h"
#include "support/CommitAtStatement.h"
#include "browse/RecordSource.h"
#include "core/WindowRegistry.h"
#include "core/modCommon.h"
#include "support/LangKeyData.h"

namespace choice {

inline constexpr int kCustomers = 40;
inline constexpr int kRowsInView = 8;
// Column 1 is no ID, and is NULL for the customers whose Code starts with K.
inline const QString kSource =
    "select case when Code like 'K%' then null else ID end as RecNo, Code, Name, City, Phone, "
    "Email, CreditLimit, Active, Remark from Customer";
inline const QStringList kColumns = {"RecNo", "Code",        "Name",   "City",  "Phone",
                                     "Email", "CreditLimit", "Active", "Remark"};

inline QString Quote(const QString& text) {
  return '\'' + QString(text).replace('\'', "''") + '\'';
}

// Forty customers, every eighth keyless; names, cities and limits repeat
// among the others, so that ties need column 1. A keyless row's sorted
// values are its own: keyless rows never tie with each other.
inline QString CustomersSql() {
  return "insert into Customer (ID, Code, Name, City, CreditLimit, Active) "
         "select x, case when x % 8 = 3 then printf('K%03d', x) else printf('C%03d', x) end, "
         "substr('ABCDEFGH', x * 5 % 8 + 1, 1) || 'name ' || "
         "case when x % 8 = 3 then 'K' || x else x * 37 % 20 end, "
         "case when x % 8 = 3 then 'Kcity ' || x when x % 6 = 0 then null when x % 6 = 1 "
         "then '' else 'Town ' || (x % 4) end, "
         "case when x % 8 = 3 then 7 + 2 * x else x % 7 * 250 end, 1 "
         "from (with recursive c(x) as (select 1 union all select x + 1 from c where x < " +
         QString::number(kCustomers) + ") select x from c)";
}

// Another user's change committed at the n-th statement the program runs
// inside a read, once the read has looked at the change stamp; notes
// whether, before it wrote, the program began another read, which sees the
// change.
struct CommitInsideRead {
  commitat::CommitAtStatement at;
  bool begun = false, wrote = false, readAfter = false;
  CommitInsideRead(int n, std::function<void()> commit)
      : at(commitat::InsideARead(), n, std::move(commit)) {
    at.watch = [this](const QByteArray& statement) {
      if (at.Fired()) NoteAfter(statement);
    };
  }
  void NoteAfter(const QByteArray& statement) {
    if (wrote || readAfter) return;
    wrote = statement.toUpper().startsWith("DELETE");
    readAfter = begun && commitat::IsLook(statement);
    begun = statement.startsWith("BEGIN");
  }
};

class Session {
 public:
  explicit Session(const QString& journal) : wal_(journal == "wal") {
    QVERIFY(rd::DbConnection->Execute("PRAGMA journal_mode = " + journal));
    // Commits need not reach the disk: the file lives as long as the test.
    QVERIFY(rd::DbConnection->Execute("PRAGMA synchronous = OFF"));
    browsefixture::Database::Exec("update tblRecordset set SelectSQL = " + Quote(kSource) +
                                  " where RsName = 'Customer'");
    handle_ = ProgramHandle();
    QVERIFY(handle_);
    other_ = pagedfixture::OtherUser(bench_);
    // A commit the program's read lock keeps out fails at once.
    QVERIFY(other_->Execute("PRAGMA busy_timeout = 0"));
    QVERIFY(other_->Execute("PRAGMA synchronous = OFF"));
    rd::QueryResult source;
    QVERIFY(
        other_->Query("select WhereArea, OrderArea from tblRecordset where RsName = "
                      "'Customer'",
                      &source));
    where_ = source.Text(0, 0);
    order_ = source.Text(0, 1);
    rd::WindowRegistry::Register(
        "frmEdit", [](QWidget* parent) -> QWidget* { return new rd::frmEdit(parent); });
  }

  // The customers as at first and a new window over them, row 1 chosen.
  bool Start() {
    steps_.clear();
    for (const QString& sql :
         {QString("delete from Customer"),
          QString("delete from sqlite_sequence where name = 'Customer'"), CustomersSql()})
      if (!other_->Execute(sql)) return Fail("reset: " + other_->LastError());
    bench_.browse.reset();
    bench_.Browse("Customers", "Customer");
    if (!bench_.browse || !bench_.browse->vsData()->Query()) return Fail("no paged window");
    grid_ = bench_.browse->vsData();
    bench_.browse->resize(600, 300);
    bench_.browse->show();
    if (!QTest::qWaitForWindowExposed(bench_.browse.get())) return Fail("not shown");
    const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
    bench_.browse->resize(600, 300 + (kRowsInView - grid_->PageStep()) * rowHeight);
    bench_.db.Ui().boxes.clear();
    filter_.clear();
    sortColumn_ = 0;
    moved_ = false;
    amid_.reset();
    keys_.clear();
    ref_ = Reference();
    ref_.Restart(ReadList());
    Settle();
    stateId_ = grid_->Query()->StateId();
    return Check({});
  }

  // Every row in every order the tests sort by, as the program reads them
  // and as the reference's own statement orders them.
  bool CheckOrders() {
    if (!Start() || !SameOrder()) return false;
    for (int column : {2, 3, 4, 7})
      for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        grid_->horizontalHeader()->setSortIndicator(column - 1, order);
        sortColumn_ = column;
        sortOrder_ = order;
        if (!SameOrder()) return false;
      }
    return true;
  }

  bool Run(const QString& step) {
    steps_ << step;
    const QStringList words = step.split(' ', Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    if (verb == "other") return Commit(step.section(' ', 1));
    if (verb == "amid") {
      amid_ = std::pair{words.value(1).toInt(), step.section(' ', 2)};
      return true;
    }
    if (verb == "expect") return Expect(words.mid(1));
    return Gesture(verb, words.mid(1));
  }

  const QString& Failure() const { return failure_; }
  const QStringList& Steps() const { return steps_; }
  const Reference& Ref() const { return ref_; }
  rd::FlexGrid& Grid() const { return *grid_; }
  // Whether another user committed since the program last read.
  bool Moved() const { return moved_; }
  int SortColumn() const { return sortColumn_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }
  // The rows (0-based) shown whole, where a click lands.
  std::vector<int> ClickableRows() const {
    std::vector<int> rows;
    for (int r = Top(); r <= Top() + grid_->PageStep() && r < ref_.Count(); ++r)
      if (grid_->viewport()->rect().contains(RowRect(r))) rows.push_back(r);
    return rows;
  }

 private:
  // What a gesture is expected to end with.
  struct Expected {
    // How the program tells a commit seen as the gesture begins: the
    // keyless rows that left the choice, then what the gesture met, then
    // the rows painted that became other records; a sort tells no rows
    // painted (the old list is let go unheard); a new list reads nothing
    // of the old one.
    enum class Renewal { Told, KeylessOnly, Untold };
    QList<rd::LangKey> boxKeys;
    QStringList boxes;
    QList<rd::LangKey> notices;  // the status bar's notice, text by text
    Renewal renewal = Renewal::Told;
    bool noticeKnown = true;  // not where the editor read the list again
    bool newList = false;     // another query: a new state
    bool readsAfter = false;  // the new list was read after the gesture's commit
  };

  bool Gesture(const QString& verb, const QStringList& args) {
    if (!grid_->Query() || grid_->Query()->StateId() != stateId_)
      return Fail("the program read between gestures");
    bench_.db.Ui().boxes.clear();
    bench_.browse->stbTemplate()->SetNotice(QString());
    const bool renewed = std::exchange(moved_, false);
    bool keylessLeft = false, paintedMoved = false, paintedMovedAmid = false;
    if (renewed) {
      std::vector<Row> rows = ReadList();
      keylessLeft = ref_.KeylessSelected();
      paintedMoved = ref_.PaintedMoved(rows);
      ref_.Renew(std::move(rows));
    }
    idsBefore_ = Ids();
    bool succeeded = false, committed = false;
    quint64 stateAtCommit = 0;
    const bool traced = amid_.has_value();
    CommitInsideRead hook(traced ? amid_->first : 0, [&, sql = traced ? amid_->second : QString()] {
      int changed = 0;
      succeeded = other_->Execute(sql, &changed);
      committed = succeeded && changed > 0;
      stateAtCommit = grid_->Query()->StateId();
      if (committed) {
        idsAmid_ = Ids();
        listAmid_ = ReadList();
        paintedMovedAmid = ref_.PaintedMoved(listAmid_);
      }
    });
    if (traced) {
      amid_.reset();
      hook.at.Start(handle_);
    }
    Expected e;
    const bool done = Do(verb, args, &e, committed, hook);
    hook.at.Stop();
    if (!done) return false;
    // The read lock of the program's read keeps a rollback journal's writer out.
    if (hook.at.Fired() && wal_ && !succeeded) return Fail("the commit inside the read failed");
    if (hook.at.Fired() && !wal_ && committed) return Fail("a commit got in during the read");
    const quint64 read = grid_->Query()->StateId();
    Settle();
    const quint64 state = grid_->Query()->StateId();
    if (state == stateId_ && (renewed || e.newList)) return Fail("no new state");
    // A commit that fell into the gesture's read is seen by a later read of
    // the gesture (Delete's own after its question, the editor's) or of the
    // view after it (a resize, as a new count shows or hides the scroll
    // bar): the list read again. Otherwise the next gesture sees it.
    const bool pending = committed && !e.readsAfter;
    const bool seen = pending && (state != read || (hook.readAfter && state != stateAtCommit));
    if (state != read && !seen) return Fail("the view read again without a commit");
    if (state != stateId_ && !(renewed || e.newList || seen))
      return Fail("a new state without a commit");
    moved_ = pending && !seen;
    if (seen) {
      ref_.Renew(ReadList());
      e.noticeKnown = false;
      Settle();
    }
    stateId_ = state;
    if (renewed) {
      // A commit inside the read that renews the list may come before that
      // read's snapshot (WAL takes it at the read's first page, not at its
      // look at the stamp): the rows renewed may then hold it.
      const QList<rd::LangKey> told = Told(e, keylessLeft, paintedMoved);
      const QList<rd::LangKey> toldAmid = Told(e, keylessLeft, paintedMovedAmid);
      const bool amidSeen =
          committed && NoticeOf(toldAmid) == bench_.browse->stbTemplate()->Notice();
      e.notices = amidSeen ? toldAmid : told;
    }
    return Check(e);
  }

  static QString NoticeOf(const QList<rd::LangKey>& keys) {
    QStringList texts;
    for (rd::LangKey key : keys) texts << rd::GetLangString(key);
    return texts.join(' ');
  }

  static QList<rd::LangKey> Told(const Expected& e, bool keylessLeft, bool paintedMoved) {
    using Renewal = Expected::Renewal;
    QList<rd::LangKey> told;
    if (e.renewal != Renewal::Untold && keylessLeft) told << rd::LangKey::KeylessRowsUnselected;
    for (rd::LangKey key : e.notices)
      if (!told.contains(key)) told << key;
    if (e.renewal == Renewal::Told && paintedMoved) told << rd::LangKey::ListReread;
    return told;
  }

  bool Do(const QString& verb, const QStringList& args, Expected* e, const bool& committed,
          const CommitInsideRead& hook) {
    const bool ctrl = args.contains("ctrl") || args.contains("ctrl+shift");
    const bool shift = args.contains("shift") || args.contains("ctrl+shift");
    const Qt::KeyboardModifiers modifiers = (ctrl ? Qt::ControlModifier : Qt::NoModifier) |
                                            (shift ? Qt::ShiftModifier : Qt::NoModifier);
    if (verb == "click") return ClickRow(args.value(0).toInt() - 1, ctrl, shift, modifiers, e);
    if (verb == "drag") return Drag(args, ctrl, e);
    if (verb == "key") return Key(args.value(0), ctrl, shift, modifiers, e);
    if (verb == "selectall") {
      ref_.SelectAll();
      QTest::keyClick(grid_, Qt::Key_A, Qt::ControlModifier);
      return true;
    }
    if (verb == "sort" || verb == "caption") return Sort(verb, args, e);
    if (verb == "scroll") {
      if (args.value(0).toInt() == grid_->verticalScrollBar()->value())
        return Fail("the view is there already");
      grid_->verticalScrollBar()->setValue(args.value(0).toInt());
      return true;
    }
    if (verb == "refresh" || verb == "filter") {
      const QString filter = verb == "filter" ? steps_.last().section(' ', 1) : QString();
      if (verb == "refresh")
        browsefixture::Click(*bench_.browse, "Refresh");
      else if (!bench_.browse->RefreshData(filter))
        return Fail("the filter was refused");
      filter_ = filter;
      ref_.Restart(ReadList());
      e->newList = true;
      e->renewal = Expected::Renewal::Untold;
      return true;
    }
    if (verb == "delete") return Delete(e, committed, hook);
    if (verb == "modify") return Modify(e);
    return Fail("no such step");
  }

  bool ClickRow(int row, bool ctrl, bool shift, Qt::KeyboardModifiers modifiers, Expected* e) {
    if (!Clickable(row)) return Fail("the row is not in view");
    if (!ref_.Click(row, ctrl, shift)) e->notices << rd::LangKey::ClickedRecordGone;
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, modifiers, RowRect(row).center());
    return true;
  }

  bool Drag(const QStringList& args, bool ctrl, Expected* e) {
    QList<int> rows;
    for (const QString& arg : args)
      if (arg != "ctrl") rows << arg.toInt() - 1;
    if (rows.size() < 2 || !Clickable(rows[0])) return Fail("the row is not in view");
    QPoint at = RowRect(rows[0]).center();
    if (!ref_.Press(rows[0], ctrl)) e->notices << rd::LangKey::ClickedRecordGone;
    QTest::mousePress(grid_->viewport(), Qt::LeftButton,
                      ctrl ? Qt::ControlModifier : Qt::NoModifier, at);
    for (int row : rows.mid(1)) {
      Settle();
      if (!Clickable(row)) return Fail("the row is not in view");
      at = RowRect(row).center();
      ref_.DragOver(row);
      QTest::mouseMove(grid_->viewport(), at);
    }
    QTest::mouseRelease(grid_->viewport(), Qt::LeftButton,
                        ctrl ? Qt::ControlModifier : Qt::NoModifier, at);
    ref_.Release();
    return true;
  }

  bool Key(const QString& name, bool ctrl, bool shift, Qt::KeyboardModifiers modifiers,
           Expected* e) {
    using Move = Reference::Move;
    static const QMap<QString, std::pair<Qt::Key, Move>> keys = {
        {"Up", {Qt::Key_Up, Move::Up}},
        {"Down", {Qt::Key_Down, Move::Down}},
        {"PageUp", {Qt::Key_PageUp, Move::PageUp}},
        {"PageDown", {Qt::Key_PageDown, Move::PageDown}},
        {"Home", {Qt::Key_Home, Move::Home}},
        {"End", {Qt::Key_End, Move::End}}};
    if (!keys.contains(name) || (ctrl && name != "Home" && name != "End"))
      return Fail("no such key");
    Move move = keys[name].second;
    if (ctrl) move = move == Move::Home ? Move::First : Move::Last;
    bool currentGone = false;
    const bool keyless = ref_.Current().key.isNull();
    ref_.Key(move, grid_->PageStep(), shift, &currentGone);
    // A keyless current row leaves with its state, not by another's hand.
    if (currentGone)
      e->notices << (keyless ? rd::LangKey::KeylessRowsUnselected : rd::LangKey::CurrentRecordGone);
    QTest::keyClick(grid_, keys[name].first, modifiers);
    return true;
  }

  bool Sort(const QString& verb, const QStringList& args, Expected* e) {
    const int column = args.value(0).toInt();
    QHeaderView* heads = grid_->horizontalHeader();
    const bool same = heads->sortIndicatorSection() == column - 1;
    Qt::SortOrder order = args.value(1) == "desc" ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (verb == "caption")
      order = same && heads->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                        : Qt::AscendingOrder;
    else if (same && heads->sortIndicatorOrder() == order)
      return Fail("sorted so already");
    sortColumn_ = column;
    sortOrder_ = order;
    if (ref_.KeylessSelected()) e->notices << rd::LangKey::KeylessRowsUnselected;
    ref_.Renew(ReadList());
    e->newList = true;
    e->renewal = Expected::Renewal::KeylessOnly;
    if (verb == "caption") {
      const int x = heads->sectionViewportPosition(column - 1) + heads->sectionSize(column - 1) / 2;
      if (x <= 0 || x >= heads->viewport()->width()) return Fail("the caption is not in view");
      QTest::mouseClick(heads->viewport(), Qt::LeftButton, {}, QPoint(x, heads->height() / 2));
    } else {
      heads->setSortIndicator(column - 1, order);
    }
    if (heads->sortIndicatorSection() != column - 1 || heads->sortIndicatorOrder() != order)
      return Fail("the grid sorted otherwise");
    return true;
  }

  // Delete answered OK: every selected record, or nothing where one left.
  bool Delete(Expected* e, const bool& committed, const CommitInsideRead& hook) {
    const std::vector<int> rows = ref_.SelectedRows();
    QStringList gone = ref_.SelectedGone();
    browsefixture::Click(*bench_.browse, "Delete");
    QCoreApplication::processEvents();
    // Delete looks its records up in reads of their own: those after the
    // commit find what it took.
    if (committed && hook.readAfter) {
      Reference after = ref_;
      after.Renew(listAmid_);
      gone = after.SelectedGone();
    }
    e->boxKeys << rd::LangKey::ConfirmDelete;
    e->boxes << rd::GetLangString(rd::LangKey::ConfirmDelete);
    QSet<qint64> deleted;
    int keyless = 0;
    if (!gone.isEmpty()) {
      if (gone.size() == 1)
        Box(e, rd::LangKey::RecordGoneNothingDeleted);
      else
        Box(e, rd::LangKey::RecordsGoneNothingDeleted, int(gone.size()));
      ref_.Forget(gone);
    } else {
      for (int row : rows) {
        const QString& key = ref_.Rows()[size_t(row)].key;
        if (key.isNull())
          ++keyless;
        else
          deleted << key.toLongLong();
      }
    }
    const QSet<qint64> left = (committed ? idsAmid_ : idsBefore_) - deleted;
    if (Ids() != left) return Fail("deleted other records than those chosen");
    if (!deleted.isEmpty()) {
      filter_.clear();
      ref_.Restart(ReadList());
      e->newList = e->readsAfter = true;
    }
    if (keyless > 0) Box(e, rd::LangKey::RowsWithoutNumberKept, keyless);
    return true;
  }

  // Modify opens the first selected record still in the list; those gone
  // stay selected.
  bool Modify(Expected* e) {
    const std::vector<int> rows = ref_.SelectedRows();
    const QStringList gone = ref_.SelectedGone();
    QStringList expected, opened;
    if (!rows.empty()) expected << ref_.Rows()[size_t(rows.front())].code;
    if (rows.empty() && !gone.isEmpty()) Box(e, rd::LangKey::RecordGoneNothingOpened);
    QObject waiting;
    QTimer::singleShot(0, &waiting, [&opened] {
      auto* editor = dynamic_cast<rd::frmEdit*>(QApplication::activeModalWidget());
      if (!editor) return;
      opened << editor->Fields().Value(*editor->Fields().FindField("Code"));
      editor->close();
    });
    browsefixture::Click(*bench_.browse, "Modify");
    QCoreApplication::processEvents();
    if (opened != expected)
      return Fail(
          QString("the editor opened %1, not %2").arg(opened.join(','), expected.join(',')));
    return true;
  }

  bool Commit(const QString& sql) {
    int changed = 0;
    if (!other_->Execute(sql, &changed)) return Fail("the commit failed: " + other_->LastError());
    if (changed > 0) moved_ = true;
    return true;
  }

  bool Expect(const QStringList& args) {
    const QString what = args.value(0);
    QStringList wanted = args.mid(1), found;
    if (what == "selected") {
      for (int row : ref_.SelectedRows()) found << ref_.Rows()[size_t(row)].code;
    } else if (what == "current") {
      const int row = ref_.RowOf(ref_.Current());
      if (row >= 0) found << ref_.Rows()[size_t(row)].code;
    } else if (what == "customers") {
      found << QString::number(Ids().size());
    } else if (what == "left") {
      rd::QueryResult codes;
      other_->Query("select Code from Customer", &codes);
      for (int r = 0; r < codes.rowCount(); ++r) found << codes.Text(r, 0);
    } else if (what == "boxes") {
      for (rd::LangKey key : lastBoxKeys_) found << langkeydata::NameOf(key);
    } else if (what == "notice") {
      // In the order told.
      QList<rd::LangKey> keys;
      for (const QString& name : wanted) {
        const std::optional<rd::LangKey> key = langkeydata::Named(name);
        if (!key) return Fail("no such language key: " + name);
        keys << *key;
      }
      const QString notice = bench_.browse->stbTemplate()->Notice();
      if (notice != NoticeOf(keys)) return Fail("the notice is: " + notice);
      return true;
    } else {
      return Fail("no such fact");
    }
    found.sort();
    wanted.sort();
    if (found != wanted) return Fail("found " + found.join(' '));
    return true;
  }

  // The program's list, painted rows, choice and boxes against the reference's.
  bool Check(const Expected& e) {
    const std::shared_ptr<rd::PagedQuery> query = grid_->Query();
    if (query->RowCount() != ref_.Count())
      return Fail(QString("%1 rows, not %2").arg(query->RowCount()).arg(ref_.Count()));
    for (int r = Top(); r <= Top() + grid_->PageStep() && r < ref_.Count(); ++r) {
      const QString& key = ref_.Rows()[size_t(r)].key;
      if (!query->Holds(r, r) || query->KeyAt(r) != key || query->KeyAt(r).isNull() != key.isNull())
        return Fail(QString("row %1 shows %2, not %3").arg(r + 1).arg(query->KeyAt(r), key));
    }
    const rd::RecordSelection& chosen = grid_->Selection();
    for (const QString& key : keys_)
      if (chosen.Contains(key) != ref_.Selected(key))
        return Fail(QString("record %1 is %2selected in the grid")
                        .arg(key, ref_.Selected(key) ? "not " : ""));
    for (int r = 0; r < ref_.Count(); ++r)
      if (ref_.Rows()[size_t(r)].key.isNull() &&
          chosen.ContainsKeyless(r, query->StateId()) != ref_.SelectedKeyless(r))
        return Fail(QString("keyless row %1 is %2selected in the grid")
                        .arg(r + 1)
                        .arg(ref_.SelectedKeyless(r) ? "not " : ""));
    if (!SameRecord(grid_->CurrentRecord(), ref_.Current(), query->StateId()))
      return Fail("current " + grid_->CurrentRecord().key + ", not " + ref_.Current().key);
    if (!SameRecord(grid_->AnchorRecord(), ref_.Anchor(), query->StateId()))
      return Fail("anchor " + grid_->AnchorRecord().key + ", not " + ref_.Anchor().key);
    lastBoxKeys_ = e.boxKeys;
    if (bench_.db.Ui().texts() != e.boxes)
      return Fail("boxes: " + bench_.db.Ui().texts().join(" | "));
    const QString notice = bench_.browse->stbTemplate()->Notice();
    if (e.noticeKnown && notice != NoticeOf(e.notices))
      return Fail(QString("notice \"%1\", not \"%2\"").arg(notice, NoticeOf(e.notices)));
    return true;
  }

  bool SameRecord(const rd::ChosenRecord& program, const Record& reference, quint64 state) const {
    if (program.key != reference.key || program.key.isNull() != reference.key.isNull())
      return false;
    if (!reference.key.isNull() || reference.state != ref_.State()) return true;
    return program.row == reference.row && program.state == state;
  }

  bool SameOrder() {
    rd::PagedQuery::Scope scope(grid_->Query());
    const std::vector<Row> rows = ReadList();
    if (grid_->Rows() - 1 != int(rows.size())) return Fail("another count");
    for (int r = 0; r < int(rows.size()); ++r) {
      if (grid_->ReadRows(r + 1, r + 1) != rd::PagedQuery::Status::Read) return Fail("unread");
      if (grid_->TextMatrix(r + 1, 2) != rows[size_t(r)].code)
        return Fail(QString("sorted by %1 %2: row %3 is %4, not %5")
                        .arg(sortColumn_)
                        .arg(sortOrder_)
                        .arg(r + 1)
                        .arg(grid_->TextMatrix(r + 1, 2), rows[size_t(r)].code));
    }
    return true;
  }

  // The list in the window's filter and order, as the database holds it now.
  std::vector<Row> ReadList() {
    const QString query =
        rd::RecordSource::Query(kSource, rd::RecordSource::ApplyFilter(where_, filter_), QString());
    QString sql = query + ' ' + order_;
    if (sortColumn_ > 0) {
      const QString c = kColumns[sortColumn_ - 1];
      const bool down = sortOrder_ == Qt::DescendingOrder;
      sql = QString("select * from (%1) order by (%2 is null or %2 = '')%3, %2 collate nocase%4")
                .arg(query, c, down ? "" : " desc", down ? " desc" : "");
      if (sortColumn_ > 1) sql += QString(", RecNo") + (down ? " desc" : "");
    }
    rd::QueryResult result;
    if (!other_->Query(sql, &result)) qFatal("%s", qPrintable(other_->LastError()));
    std::vector<Row> rows;
    for (int r = 0; r < result.rowCount(); ++r) {
      rows.push_back({result.IsNull(r, 0) ? QString() : result.Text(r, 0), result.Text(r, 1)});
      if (!rows.back().key.isNull()) keys_.insert(rows.back().key);
    }
    return rows;
  }

  QSet<qint64> Ids() const {
    rd::QueryResult ids;
    if (!other_->Query("select ID from Customer", &ids)) qFatal("no IDs");
    QSet<qint64> set;
    for (int r = 0; r < ids.rowCount(); ++r) set << ids.Cell(r, 0).toLongLong();
    return set;
  }

  // The events of the gesture handled and the rows in view painted.
  void Settle() {
    QCoreApplication::processEvents();
    grid_->viewport()->repaint();
    // At the end of the list a row above the scroll bar's is partly shown.
    const int shown = grid_->rowAt(0);
    ref_.Painted(shown >= 0 ? std::min(shown, Top()) : Top(), Top() + grid_->PageStep());
  }
  int Top() const { return grid_->verticalScrollBar()->value(); }
  QRect RowRect(int row) const {
    return QRect(grid_->viewport()->width() / 2 - 10, grid_->rowViewportPosition(row), 20,
                 grid_->rowHeight(row));
  }
  bool Clickable(int row) const {
    return ref_.IsPainted(row) && grid_->viewport()->rect().contains(RowRect(row));
  }
  void Box(Expected* e, rd::LangKey key, int count = -1) {
    e->boxKeys << key;
    e->boxes << (count < 0 ? rd::GetLangString(key)
                           : rd::ReplaceParams(rd::GetLangString(key), {QString::number(count)}));
  }
  bool Fail(const QString& why) {
    failure_ = (steps_.isEmpty() ? QString("start") : steps_.last()) + ": " + why;
    return false;
  }

  // Pages of five rows, two held beyond those shown.
  pagedfixture::SmallPages pages_{5, 2};
  editorsupport::Bench bench_;
  std::unique_ptr<rd::Connection> other_;
  // The SQLite handle of the program's connection, found before another opens the file.
  sqlite3* handle_ = nullptr;
  bool wal_ = false;
  QString where_, order_;
  rd::FlexGrid* grid_ = nullptr;
  Reference ref_;
  QString filter_;
  int sortColumn_ = 0;  // grid column; 0 for the source's own order
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool moved_ = false;
  quint64 stateId_ = 0;
  std::optional<std::pair<int, QString>> amid_;
  QSet<QString> keys_;  // every key the list held
  QSet<qint64> idsBefore_, idsAmid_;
  std::vector<Row> listAmid_;  // the list as the commit inside a read left it
  QList<rd::LangKey> lastBoxKeys_;
  QStringList steps_;
  QString failure_;
};

}  // namespace choice
