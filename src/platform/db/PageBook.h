#pragma once
#include <functional>
#include <map>
#include <memory>

#include "platform/db/QueryResult.h"

namespace rd {

// Which rows of a paged query are held: pages of a fixed number of rows,
// each a slice of a result as it was read. Knows nothing of the database.
class PageBook {
 public:
  // A page's rows as read, after its leading seam row (lead 1) or not
  // (lead 0, the first page); size rows of them belong to the page.
  struct Page {
    std::shared_ptr<const QueryResult> rows;
    int lead = 0, size = 0;
  };
  // The key of a row of a result, to compare the rows at two pages' seam.
  using RowKey = std::function<QString(const QueryResult& rows, int row)>;
  // A row's key, or where it has none all its texts: what the rows at a
  // seam are compared by.
  static QString KeyOrTexts(const QueryResult& rows, int row);
  // Told of a row (0-based) and where it is held: its index in rows; false
  // to stop.
  using Visit = std::function<bool(int row, const QueryResult& rows, int at)>;

  explicit PageBook(int pageRows = 100, int maxPages = 40);
  // A book of the same paging, holding no page.
  PageBook Emptied() const { return PageBook(pageRows_, maxPages_); }

  int PageOf(int row) const { return row / pageRows_; }
  // The result holding row (0-based) and the row's index in it; null when
  // the row is not held or not below count.
  const QueryResult* Held(int row, int count, int* at) const;
  bool HasPage(int page) const { return pages_.count(page) > 0; }
  // Whether every page of rows [first, last] below count is held.
  bool Holds(int first, int last, int count) const;
  // Takes page `page` from rows read, its first row at read.lead, up to a
  // page of rows. With seamKey, the rows read beside it must agree with a
  // held neighbour's first or last row; false, nothing taken, where they
  // do not. *more tells whether a row follows the page; where none does,
  // the pages beyond it are let go.
  bool Take(int page, const Page& read, const RowKey& seamKey, bool* more);
  // Takes the pages of rows [first, last] of rows, row 0 the first page's
  // first, each page a copy of its rows.
  void TakeRowsOf(const QueryResult& rows, int first, int last);
  // Lets go of the pages farthest from both [firstPage, lastPage] and the
  // rows shown until no more than the most pages are held; pages within
  // either stay.
  void LetGo(int firstPage, int lastPage, int shownFirst, int shownLast);
  // Visits the held rows in order until visit returns false.
  void ForEachRow(const Visit& visit) const;
  // Visits every row of rows, in order, until visit returns false.
  static void ForEachRowOf(const QueryResult& rows, const Visit& visit);
  int HeldRows() const;

 private:
  int pageRows_;
  int maxPages_;
  std::map<int, Page> pages_;
};

}  // namespace rd
