#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/QueryResult.h"
#include "platform/db/RecordKeys.h"

namespace rd {

// The rows of a query read a page at a time, only the pages asked for, and
// the one state of the database they are of: its change stamp, the count,
// the order's IDs where they were read, and the pages held.
//
// Every read runs inside a Scope: on SQLite one read transaction with the
// stamp read inside it, so that what one key, paint or action reads is of
// one state and never torn. When a scope finds the stamp moved since the
// held rows were read, they are all let go, the rows counted again and the
// rows shown read again, and the follower is told. Where the database keeps
// no stamp (the server), a page is read with one row more at each end, and
// where a neighbouring page is held that row must be the neighbour's row at
// the seam (the same ID); otherwise the state is renewed alike.
//
// A sorted copy reads its first page by ORDER BY ... LIMIT; once a page
// beyond is asked for, it reads the IDs of the whole order in one
// statement and every page from then on by its IDs, so that a sort costs
// one sort, not one per page. Pages far from the rows asked for and shown
// are let go.
class PagedQuery {
 public:
  // SQLite's LIMIT ... OFFSET, or the server's OFFSET ... FETCH.
  enum class Syntax { Limit, OffsetFetch };
  // Asked at every scope, so that a reconnect never leaves a dangling connection.
  using ConnectionSource = std::function<Connection*()>;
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
  // Told of every change of the state, so that a model can tell its views:
  // the count goes from `from` to `to` when change() runs; the state was
  // renewed, shownMoved where a row shown is another record now.
  struct Follower {
    std::function<void(int from, int to, const std::function<void()>& change)> count;
    std::function<void(bool shownMoved)> renewed;
  };

  // One state for every read while it lives; scopes nest by joining.
  class Scope {
   public:
    explicit Scope(PagedQuery& query);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // False, with LastFailure(), when the state could not be read.
    bool Ok() const { return query_.scopeOk_; }

   private:
    PagedQuery& query_;
  };

  // Reads the first page of query (a select with its condition, no order)
  // in orderBy ("" or an ORDER BY clause) and counts its rows; null, with
  // *failure, when either fails.
  static std::shared_ptr<PagedQuery> Open(ConnectionSource connection, Syntax syntax,
                                          const QString& query, const QString& orderBy,
                                          Failure* failure);
  // The same rows in the order of a result column (0-based), then by the
  // ID column; counted anew. Null, with *failure, when it fails; *failure
  // stays empty when the query cannot be ordered by that column.
  std::shared_ptr<PagedQuery> Sorted(int column, bool descending, Failure* failure) const;

  // The statements sent for a count and for rows [offset, offset + limit),
  // limit -1 meaning all the rest (all rows: no LIMIT at all).
  static QString CountStatement(Syntax syntax, const QString& query, int columns);
  static QString PageStatement(Syntax syntax, const QString& query, const QString& orderBy,
                               int offset, int limit);
  // The query with its columns named c1, c2, ... and the ORDER BY of a
  // result column (1-based): on SQLite empty (NULL or '') first, then
  // numbers by value, then texts as NOCASE compares them, then the ID
  // column unless it is 0 or the same; on the server by its own order.
  static QString SortedQuery(Syntax syntax, const QString& query, int columns,
                             const QString& select = QStringLiteral("*"));
  static QString OrderByColumn(Syntax syntax, int column, bool descending, int idColumn);

  void SetFollower(Follower follower) { follower_ = std::move(follower); }
  // The rows the view shows: read again with every new state, never let go.
  void ShowRows(int first, int last);

  int RowCount() const { return count_; }
  const QStringList& Columns() const { return columns_; }
  // The result holding row (0-based) and the row's index in it; null when
  // the row is not held.
  const QueryResult* Held(int row, int* at) const;
  // Whether every row of [first, last] within the count is held.
  bool Holds(int first, int last) const;
  // Looks at the stamp, then reads the pages of rows [first, last] not held.
  Status Reach(int first, int last);
  // The key of a held row (its ID, or all its texts where there is no ID
  // column); null when the row is not held.
  QString KeyAt(int row) const;
  // The keys of rows [first, last]: of the rows held, else of the order's
  // IDs (SQLite); where neither can be had, of the rows held only. False,
  // with LastFailure(), when a read failed.
  bool KeysOf(int first, int last, RecordKeys* keys);
  // The first row holding each of keys, ascending: among the rows held,
  // else among the order's IDs (or every row, where there are none);
  // *missing gets the keys no row holds. False when a read failed.
  bool RowsOf(const RecordKeys& keys, std::vector<int>* rows, QStringList* missing);
  // Every row whose key passes selected, ascending. False when a read failed.
  bool RowsWhere(const std::function<bool(const QString& key)>& selected, std::vector<int>* rows);
  // Reads every row in one statement; they replace the pages.
  Status ReadAll();
  // After ReadAll: keeps the pages of the rows shown and of `around` rows
  // before and after them only.
  void LetGoOfAll(int around);
  // Every row, once ReadAll succeeded; null before.
  std::shared_ptr<const QueryResult> AllRows() const { return all_; }
  // The number of rows kept in memory.
  int HeldRows() const;
  const Failure& LastFailure() const { return failure_; }

 private:
  // A page's rows as read, after its leading seam row (lead 1) or not
  // (lead 0, the first page); size rows of them belong to the page.
  struct Page {
    std::shared_ptr<const QueryResult> rows;
    int lead = 0, size = 0;
  };
  PagedQuery() = default;
  // The same query with no row read.
  PagedQuery Unread() const;
  Connection* Db() const { return connection_ ? connection_() : nullptr; }
  // Reads the first page and counts the rows; false when either fails.
  bool ReadFirstPage();
  // The state begun by the outermost scope: renewed where the stamp moved.
  void BeginState();
  // Lets go of every row held, counts again and reads the rows shown.
  bool Renew(const Connection::ChangeStamp& stamp);
  // Pages [firstPage, lastPage] read in one statement with a seam row at
  // each end; false when it fails.
  bool ReadPages(int firstPage, int lastPage, QueryResult* rows);
  // Whether pages from firstPage on are read by their IDs in the sorted
  // order: a sorted copy on SQLite, past its first page or once the IDs
  // are held.
  bool ReadsById(int firstPage) const;
  // Rows [offset, offset + limit) read by their IDs; *read false, with
  // nothing taken, where the IDs are no whole numbers or repeat.
  bool ReadById(int offset, int limit, QueryResult* rows, bool* read);
  // The IDs of the whole order, in it.
  QString IdsStatement() const;
  // Reads the order's IDs where they are not held; false where they cannot
  // be (no ID column, no stamp), with LastFailure() where a read failed.
  bool HoldIds();
  // Whether every row's key can be visited: the order's IDs or every row held.
  bool CanScanAll();
  // Visits the key of every row held or (heldOnly false) of every row, in
  // the order, until visit returns false.
  void ForEachKey(bool heldOnly, const std::function<bool(int row, const QString& key)>& visit);
  // Reads the pages of rows [first, last] that are not held; false, with
  // *seamMoved, when a seam row disagrees with a held neighbour.
  bool ReadMissing(int first, int last, bool* seamMoved);
  bool ReadStamp(Connection::ChangeStamp* stamp);
  // Takes a page from rows read, its first row at read.lead; false when
  // the seam rows disagree with a held neighbour. *more tells whether a row
  // follows the page.
  bool TakePage(int page, const Page& read, bool* more);
  bool Count();
  void SetCount(int count);
  void LetGo(int firstPage, int lastPage);
  QString RowKey(const QueryResult& rows, int row) const;
  bool Fail(Connection* db);
  bool FailMoving();

  ConnectionSource connection_;
  Syntax syntax_ = Syntax::Limit;
  QString query_, orderBy_;
  // Of a sorted copy: the query it orders.
  QString unsorted_;
  QStringList columns_;
  int idColumn_ = -1;
  Follower follower_;
  int shownFirst_ = 0, shownLast_ = -1;

  // The state the held rows are of.
  Connection::ChangeStamp stamp_;
  bool hasStamp_ = false;
  bool opened_ = false;
  int count_ = 0;
  std::map<int, Page> pages_;
  std::shared_ptr<const QueryResult> all_;
  // The order's IDs, 8 bytes a row, once a page past a sorted first page
  // or a row not held was looked for; idsById_ while reads by ID may use
  // them (whole numbers, none on two rows).
  std::shared_ptr<const QueryResult> ids_;
  bool idsById_ = false;

  // The scope under way.
  int scopes_ = 0;
  bool scopeOk_ = true;
  Connection* scopeDb_ = nullptr;
  bool counting_ = false;
  Failure failure_;
};

}  // namespace rd
