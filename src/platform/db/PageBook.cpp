/*
 * Maps page numbers to slices of shared results, so pages read together share one result. Take
 * files a page from a read and can check its seam rows against held neighbours. Held and Holds
 * look rows up, LetGo trims the pages farthest from those asked for and shown, and the ForEach
 * methods walk rows in order.
 */
#include "platform/db/PageBook.h"

#include <algorithm>

namespace rd {

PageBook::PageBook(int pageRows, int maxPages)
    : pageRows_(std::max(pageRows, 1)), maxPages_(std::max(maxPages, 1)) {}

QString PageBook::KeyOrTexts(const QueryResult& rows, int row) {
  if (!rows.IsNull(row, 0)) return rows.Text(row, 0);
  QStringList cells;
  for (int c = 0; c < rows.columns.size(); ++c) cells << rows.Text(row, c);
  return cells.join(QChar(0x1f));
}

const QueryResult* PageBook::Held(int row, int count, int* at) const {
  if (row < 0 || row >= count) return nullptr;
  const auto it = pages_.find(row / pageRows_);
  // A page may hold fewer than pageRows rows (the last one does), so a row past its size is not
  // held.
  if (it == pages_.end() || row % pageRows_ >= it->second.size) return nullptr;
  *at = it->second.lead + row % pageRows_;
  return it->second.rows.get();
}

bool PageBook::Holds(int first, int last, int count) const {
  last = std::min(last, count - 1);
  for (int page = std::max(first, 0) / pageRows_; page * pageRows_ <= last; ++page) {
    if (!pages_.count(page)) return false;
  }
  return true;
}

bool PageBook::Take(int page, const Page& read, const RowKey& seamKey, bool* more) {
  const QueryResult& rows = *read.rows;
  const int lead = read.lead;
  // got counts the rows from lead on, and more than pageRows means a row follows. With pageRows
  // 100, lead 1 and 102 rows read, got is 101, size 100 and more is true.
  const int got = rows.rowCount() - lead;
  if (seamKey) {
    const auto before = pages_.find(page - 1);
    if (before != pages_.end()) {
      const Page& prev = before->second;
      // The row read before the page must equal the last row of the previous page, and that page
      // must be full; for lead 1 that is rows' row 0 against prev's row lead + 99.
      if (lead == 0 || rows.rowCount() < lead || prev.size != pageRows_ ||
          seamKey(rows, lead - 1) != seamKey(*prev.rows, prev.lead + prev.size - 1))
        return false;
    }
    const auto after = pages_.find(page + 1);
    // The row read just past the page must equal the next page's first row; where no such row was
    // read (got <= pageRows) the agreement cannot be shown, so nothing is taken.
    if (after != pages_.end() &&
        (got <= pageRows_ ||
         seamKey(rows, lead + pageRows_) != seamKey(*after->second.rows, after->second.lead)))
      return false;
  }
  *more = got > pageRows_;
  const int size = std::clamp(got, 0, pageRows_);
  if (size > 0)
    pages_[page] = {read.rows, lead, size};
  else
    pages_.erase(page);
  // No row follows this page, so any held page beyond it describes rows that no longer exist.
  if (!*more) pages_.erase(pages_.upper_bound(page), pages_.end());
  return true;
}

void PageBook::TakeRowsOf(const QueryResult& rows, int first, int last) {
  const int n = rows.rowCount();
  last = std::min(last, n - 1);
  for (int page = std::max(first, 0) / pageRows_; page * pageRows_ <= last; ++page) {
    auto copy = std::make_shared<QueryResult>();
    copy->columns = rows.columns;
    const int end = std::min(n, (page + 1) * pageRows_);
    for (int row = page * pageRows_; row < end; ++row) copy->AppendRowOf(rows, row);
    bool more = false;
    // No seam check is made, since every page here is cut from the same result.
    Take(page, {copy, 0, 0}, RowKey(), &more);
  }
}

void PageBook::LetGo(int firstPage, int lastPage, int shownFirst, int shownLast) {
  const int shownFirstPage = std::max(shownFirst, 0) / pageRows_;
  const int shownLastPage = std::max(shownLast, 0) / pageRows_;
  // How far a page lies from those asked for and those shown.
  const auto distance = [&](int page) {
    const auto from = [page](int low, int high) {
      return page < low ? low - page : (page > high ? page - high : 0);
    };
    return std::min(from(firstPage, lastPage), from(shownFirstPage, shownLastPage));
  };
  while (int(pages_.size()) > maxPages_) {
    auto farthest = pages_.begin();
    for (auto it = pages_.begin(); it != pages_.end(); ++it)
      if (distance(it->first) > distance(farthest->first)) farthest = it;
    // The farthest page lies within a range, so every page left stays, even above maxPages.
    if (distance(farthest->first) == 0) return;
    pages_.erase(farthest);
  }
}

void PageBook::ForEachRow(const Visit& visit) const {
  for (const auto& [page, held] : pages_)
    for (int i = 0; i < held.size; ++i)
      if (!visit(page * pageRows_ + i, *held.rows, held.lead + i)) return;
}

void PageBook::ForEachRowOf(const QueryResult& rows, const Visit& visit) {
  for (int row = 0; row < rows.rowCount() && visit(row, rows, row);) ++row;
}

int PageBook::HeldRows() const {
  int rows = 0;
  for (const auto& entry : pages_) rows += entry.second.size;
  return rows;
}

}  // namespace rd
