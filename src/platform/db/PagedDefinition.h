#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace rd {

class Connection;

// What a paged query reads, and the statements that read it: built once
// when the query is opened or sorted, and copied whole.
struct PagedDefinition {
  // SQLite's LIMIT ... OFFSET, or the server's OFFSET ... FETCH.
  enum class Syntax { Limit, OffsetFetch };
  // Asked at every scope, so that a reconnect never leaves a dangling connection.
  using ConnectionSource = std::function<Connection*()>;
  // Rows a page, and pages held at most beyond those asked for and shown.
  struct Paging {
    int pageRows = 100;
    int maxPages = 40;
  };

  ConnectionSource connection;
  Syntax syntax = Syntax::Limit;
  Paging paging;
  // A select with its condition, no order; "" or an ORDER BY clause.
  QString query, orderBy;
  // Of a sorted copy: the query it orders.
  QString unsorted;
  // Named by the first read, even of an empty result; a sorted copy keeps
  // them, as its own are only numbered.
  QStringList columns;

  Connection* Db() const { return connection ? connection() : nullptr; }
  bool IsSorted() const { return !unsorted.isEmpty(); }
  // The column that settles ties of a sort: the one named ID, else the first.
  int TieColumn() const;
  // The same rows in the order of a result column (0-based), then by the
  // tie column.
  PagedDefinition SortedBy(int column, bool descending) const;

  // The statements of this definition: the count, rows [offset, offset +
  // limit), the keys of the whole order in it, a sorted copy's rows of the
  // given keys (whole numbers), and the values of `column` of the records
  // of keys (as ValuesStatement).
  QString CountStatement() const;
  QString PageStatement(int offset, int limit) const;
  QString KeysStatement() const;
  QString SortedRowsStatement(const QStringList& wholeNumberKeys) const;
  QString ValuesStatement(const QStringList& keys, int column) const;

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
};

}  // namespace rd
