#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/db/KeyList.h"
#include "platform/db/PageBook.h"
#include "platform/db/RecordKeys.h"

namespace rd {

class PagedQuery;
class QueryResult;

// Finds the records of a paged query by key (the text of a row's first
// column): among the rows held, else among the keys of the whole order,
// read once a state where the database keeps a stamp, else among every
// row read at once. A sorted copy's pages are read by those keys too.
// Every lookup reads in a scope of the query, of its state; a read that
// failed leaves the query's LastFailure().
class RecordFinder {
 public:
  explicit RecordFinder(PagedQuery& query) : query_(query) {}

  // The row holding the record key: among the rows held, else among the
  // order's keys (or every row, where there are none); -1 when no row does.
  // False when a read failed.
  bool RowOf(const QString& key, int* row);
  // The keys of rows [first, last] and, in *keyless, those of its rows
  // that have no key. Where the rows are not held: from the order's keys
  // (SQLite), else read in one statement whose end rows must hold the
  // records held there. False when a read failed.
  bool KeysBetween(int first, int last, RecordKeys* keys, std::vector<int>* keyless);
  // Reads, in one statement, the text of result column `column` (0-based)
  // of the records of keys; a key no row holds gets no value. False when
  // the read failed.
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

  // Reads rows [offset, offset + limit) of a sorted copy by the order's
  // keys where the state allows it (*read), else leaves them to be read by
  // position. False when a read failed.
  bool ReadSortedPage(int firstPage, int offset, int limit, QueryResult* rows, bool* read);

 private:
  // Visits the rows held (every row, once all are read) in order.
  void ForEachHeldRow(const PageBook::Visit& visit) const;
  // Reads the order's keys where they are not held; false where they
  // cannot be (no stamp), with LastFailure() where a read failed.
  bool HoldKeys();
  // The order's keys, null where they cannot be read, and then with
  // LastFailure() set only where a read failed.
  std::shared_ptr<const QueryResult> OrderKeys();
  // The order's keys, else every row; null when a read failed.
  std::shared_ptr<const QueryResult> WholeOrder();

  PagedQuery& query_;
};

}  // namespace rd
