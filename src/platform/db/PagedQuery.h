#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/PageBook.h"
#include "platform/db/QueryResult.h"
#include "platform/db/KeyList.h"
#include "platform/db/KeyList.h"
#include "platform/db/RecordKeys.h"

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
  // Rows a page, and pages held at most beyond those asked for and shown.
  struct Paging {
    int pageRows = 100;
    int maxPages = 40;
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

  // The statements sent for a count and for rows [offset, offset + limit),
  // limit -1 meaning all the rest (all rows: no LIMIT at all).
  static QString CountStatement(Syntax syntax, const QString& query, int columns);
  static QString PageStatement(Syntax syntax, const QString& query, const QString& orderBy,
                               int offset, int limit);
  // The query with its columns named c1, c2, ... and the ORDER BY of a
  // result column (1-based): on SQLite empty (NULL or '') first, then
  // numbers by value, then texts as NOCASE compares them, then the tie
  // column unless it is 0 or the same; on the server by its own order.
  static QString SortedQuery(Syntax syntax, const QString& query, int columns,
                             const QString& select = QStringLiteral("*"));
  static QString OrderByColumn(Syntax syntax, int column, bool descending, int tieColumn);
  // The statement that reads the key and the text of result column
  // `column` (0-based) of query's records whose key is one of keys, each
  // key the text of column 1 as read.
  static QString ValuesStatement(Syntax syntax, const QString& query, int columns,
                                 const QStringList& keys, int column);

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // The rows the view shows: read again with every new state, never let go.
  void ShowRows(int first, int last);

  // Which state the held rows are of: another with every renewal and every query.
  quint64 StateId() const { return state_.id; }
  int RowCount() const { return state_.count; }
  int PageRows() const { return paging_.pageRows; }
  const QStringList& Columns() const { return columns_; }
  // The result holding row (0-based) and the row's index in it; null when
  // the row is not held.
  const QueryResult* Held(int row, int* at) const;
  // Whether every row of [first, last] within the count is held.
  bool Holds(int first, int last) const;
  // Looks at the stamp, then reads the pages of rows [first, last] not held.
  Status Reach(int first, int last);
  // The key of a held row; null where the row is not held or has no key.
  QString KeyAt(int row) const;
  // The row holding the record key: among the rows held, else among the
  // order's keys (or every row, where there are none); -1 when no row does.
  // False, with LastFailure(), when a read failed.
  bool RowOf(const QString& key, int* row);
  // The keys of rows [first, last] and, in *keyless, those of its rows
  // that have no key. Where the rows are not held: from the order's keys
  // (SQLite), else read in one statement whose end rows must hold the
  // records held there. False, with LastFailure(), when a read failed.
  bool KeysBetween(int first, int last, RecordKeys* keys, std::vector<int>* keyless);
  // Reads, in one statement, the text of result column `column` (0-based)
  // of the records of keys; a key no row holds gets no value. False, with
  // LastFailure(), when the read failed.
  bool ValuesOf(const QStringList& keys, int column, QHash<QString, QString>* values);
  // The set's own indexes of keys in the order of the rows held, or empty
  // where a key is not among them. Reads nothing.
  std::vector<int> HeldOrder(const RecordKeys& keys) const;
  // Of keys, those the list holds, in its order, and in *gone those it no
  // longer holds, in the order given: one read of the order's keys, of the
  // scope's state. False where that read cannot be made (no stamp), and
  // then with LastFailure() set only where a read failed.
  bool ListedInOrder(const RecordKeys& keys, KeyList* listed, QStringList* gone);
  // The first row holding each of keys, ascending; *missing gets the keys
  // no row holds. False when a read failed.
  bool RowsOf(const RecordKeys& keys, std::vector<int>* rows, QStringList* missing);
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
  // One state of the database and what was read of it.
  struct State {
    quint64 id = 0;
    Connection::ChangeStamp stamp;
    bool hasStamp = false;
    int count = 0;
    PageBook pages;
    std::shared_ptr<const QueryResult> all;
    // The order's keys, once a page past a sorted first page or a row not
    // held was looked for; keysById while reads by key may use them (whole
    // numbers, none on two rows, none NULL).
    std::shared_ptr<const QueryResult> keys;
    bool keysById = false;
  };
  PagedQuery() = default;
  // The same query with no row read.
  PagedQuery Unread() const;
  // A new state of stamp, with no row held and the count the views know.
  State FreshState(const Connection::ChangeStamp& stamp) const;
  Connection* Db() const { return connection_ ? connection_() : nullptr; }
  bool ReadFirstPage();
  // The state begun by the outermost scope: renewed where the stamp moved.
  void BeginState();
  void EndScope();
  // Replaces the state: counts again and reads the rows shown.
  bool Renew(const Connection::ChangeStamp& stamp);
  // Gives the rows of a sorted query the names of the query's own columns.
  void NameColumns(QueryResult* rows) const;
  bool ReadPages(int firstPage, int lastPage, QueryResult* rows);
  bool ReadsById(int firstPage) const;
  bool ReadById(int offset, int limit, QueryResult* rows, bool* read);
  // The keys of the whole order, in it.
  QString KeysStatement() const;
  // Reads the order's keys where they are not held; false where they
  // cannot be (no stamp), with LastFailure() where a read failed.
  bool HoldKeys();
  // Reads the pages of rows [first, last] that are not held; false, with
  // *seamMoved, when a seam row disagrees with a held neighbour.
  bool ReadMissing(int first, int last, bool* seamMoved);
  bool ReadStamp(Connection::ChangeStamp* stamp);
  bool TakePage(int page, const PageBook::Page& read, bool* more);
  bool Count();
  void SetCount(int count);
  // The key of a row of rows read; null where its first column is NULL.
  static QString RowKey(const QueryResult& rows, int row);
  bool Fail(Connection* db);
  bool FailMoving();

  ConnectionSource connection_;
  Syntax syntax_ = Syntax::Limit;
  Paging paging_;
  QString query_, orderBy_;
  // Of a sorted copy: the query it orders.
  QString unsorted_;
  QStringList columns_;
  // The column that settles ties of a sort: the one named ID, else the first.
  int tieColumn_ = 0;
  Listener listener_;
  int shownFirst_ = 0, shownLast_ = -1;
  bool opened_ = false;

  State state_;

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
