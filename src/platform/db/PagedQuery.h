#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/PageBook.h"
#include "platform/db/PagedDefinition.h"
#include "platform/db/PagedState.h"
#include "platform/db/QueryResult.h"

namespace rd {

// The rows of a query read a page at a time, only the pages asked for, and
// the one state of the database they are of: its change stamp, the count,
// the order's keys where they were read, and the pages held. A row's key
// is the text of its first column; a row whose first column is NULL has
// none.
//
// Every read runs inside a Scope: on SQLite one read transaction with the
// stamp read inside it, so that what one key, click or action reads is of
// one state and never torn. When a scope finds the stamp moved since the
// held rows were read, the state is replaced by a new one: the rows are
// counted again and the rows shown read again, and the listener is told.
// Where the database keeps no stamp (the server), a page is read with one
// row more at each end, and where a neighbouring page is held that row
// must be the neighbour's row at the seam (the same key); otherwise the
// state is renewed alike.
//
// A sorted copy reads its first page by ORDER BY ... LIMIT; once a page
// beyond is asked for, it reads the keys of the whole order in one
// statement and every page from then on by its keys, so that a sort costs
// one sort, not one per page. Pages far from the rows asked for and shown
// are let go.
//
// What is read is one PagedDefinition, built when the query is opened or
// sorted; finding records by key is RecordFinder's.
class PagedQuery {
 public:
  using Syntax = PagedDefinition::Syntax;
  using ConnectionSource = PagedDefinition::ConnectionSource;
  using Paging = PagedDefinition::Paging;
  enum class Status { Read, Failed };
  // Why a read failed: the database's error and SQLite's result code, or
  // no connection, or (the server) rows that kept moving while read.
  struct Failure {
    enum class Reason { Database, Closed, Moving };
    QString error;
    int code = 0;
    Reason reason = Reason::Database;
    // Another user holds the database.
    bool Busy() const;
    bool IsSet() const { return !error.isEmpty() || code != 0 || reason != Reason::Database; }
  };
  // The paging of the queries opened from now on.
  static Paging& DefaultPaging();
  // Told of every change of the state, so that a model can tell its views:
  // the count goes from `from` to `to` when change() runs; the state was
  // renewed, shownMoved where a row shown is another record now; the
  // outermost scope ended (its read transaction too), with the first
  // failure its reads or the end of its read transaction met, and whether
  // a renewal moved the rows shown.
  struct Listener {
    std::function<void(int from, int to, const std::function<void()>& change)> count;
    std::function<void(bool shownMoved)> renewed;
    std::function<void(const Failure* failure, bool shownMoved)> ended;
  };

  // One state for every read while it lives; scopes nest by joining. A
  // scope of no query reads nothing and is Ok.
  class Scope {
   public:
    explicit Scope(std::shared_ptr<PagedQuery> query);
    explicit Scope(PagedQuery& query);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // False, with LastFailure(), when the state could not be read.
    bool Ok() const;

   private:
    std::shared_ptr<PagedQuery> keep_;
    PagedQuery* query_;
  };

  // Reads the first page of query (a select with its condition, no order)
  // in orderBy ("" or an ORDER BY clause) and counts its rows; null, with
  // *failure, when either fails.
  static std::shared_ptr<PagedQuery> Open(ConnectionSource connection, Syntax syntax,
                                          const QString& query, const QString& orderBy,
                                          Failure* failure, Paging paging = DefaultPaging());
  // The same rows in the order of a result column (0-based), then by the
  // ID column (else the first); counted anew. Null, with *failure, when it
  // fails; *failure stays empty when the query cannot be ordered by that
  // column.
  std::shared_ptr<PagedQuery> Sorted(int column, bool descending, Failure* failure) const;

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // The rows the view shows: read again with every new state, never let go.
  void ShowRows(int first, int last);

  // Which state the held rows are of: another with every renewal and every query.
  quint64 StateId() const { return state_.id; }
  int RowCount() const { return state_.count; }
  int PageRows() const { return def_.paging.pageRows; }
  const QStringList& Columns() const { return def_.columns; }
  // The result holding row (0-based) and the row's index in it; null when
  // the row is not held.
  const QueryResult* Held(int row, int* at) const;
  // Whether every row of [first, last] within the count is held.
  bool Holds(int first, int last) const;
  // Looks at the stamp, then reads the pages of rows [first, last] not held.
  Status Reach(int first, int last);
  // The key of a held row; null where the row is not held or has no key.
  QString KeyAt(int row) const;
  // Reads every row in one statement; they replace the pages.
  Status ReadAll();
  // After ReadAll: keeps the pages of the rows shown and of `around` rows
  // before and after them only.
  void LetGoOfAll(int around);
  // Every row, once ReadAll succeeded; null before.
  std::shared_ptr<const QueryResult> AllRows() const { return state_.all; }
  // The number of rows kept in memory.
  int HeldRows() const;
  const Failure& LastFailure() const { return failure_; }

 private:
  // Finds records by key in the state, and reads a sorted copy's pages by
  // the order's keys it holds.
  friend class RecordFinder;
  explicit PagedQuery(PagedDefinition definition);
  Connection* Db() const { return def_.Db(); }
  bool ReadFirstPage();
  // The state begun by the outermost scope: renewed where the stamp moved.
  void BeginState();
  void EndScope();
  // Replaces the state: counts again and reads the rows shown.
  bool Renew(const Connection::ChangeStamp& stamp);
  // Gives the rows of a sorted query the names of the query's own columns.
  void NameColumns(QueryResult* rows) const;
  bool ReadPages(int firstPage, int lastPage, QueryResult* rows);
  // Sends a statement within the scope; false, with LastFailure(), when it fails.
  bool Read(const QString& statement, QueryResult* rows);
  // Reads the pages of rows [first, last] that are not held; false, with
  // *seamMoved, when a seam row disagrees with a held neighbour.
  bool ReadMissing(int first, int last, bool* seamMoved);
  bool TakePage(int page, const PageBook::Page& read, bool* more);
  bool Count();
  void SetCount(int count);
  // The key of a row of rows read; null where its first column is NULL.
  static QString RowKey(const QueryResult& rows, int row);
  bool Fail(Connection* db);
  bool Fail(const Failure& failure);
  bool FailMoving() { return Fail(Failure{QString(), 0, Failure::Reason::Moving}); }

  PagedDefinition def_;
  Listener listener_;
  int shownFirst_ = 0, shownLast_ = -1;
  bool opened_ = false;

  PagedState state_;

  // The scope under way and what it met.
  int scopes_ = 0;
  bool scopeOk_ = true;
  Connection* scopeDb_ = nullptr;
  bool counting_ = false;
  bool scopeMoved_ = false;
  std::optional<Failure> scopeFailure_;
  Failure failure_;
};

}  // namespace rd
