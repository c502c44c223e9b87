/*
 * Looks up a paged query's records by the text of their first column, working on the query's
 * private state as its friend. Most lookups open a Scope before reading, so the held pages, the
 * order's keys and any rows read are of one state; a scope that is not Ok ends the lookup with
 * false. A lookup tries the rows held first, then the order's keys, which are read once per state
 * and only on the Limit syntax with a stamp, then every row read by ReadAll.
 */
#include "platform/db/RecordFinder.h"

#include <algorithm>
#include <utility>

#include "platform/db/PagedQuery.h"

namespace rd {

bool RecordFinder::RowOf(const QString& key, int* row) {
  *row = -1;
  PagedQuery::Scope scope(query_);
  if (!scope.Ok()) return false;
  if (key.isNull()) return true;
  // The visitor returns false to stop at the first match. The IsNull test keeps a NULL cell, whose
  // text is empty, from matching an empty key.
  const PageBook::Visit find = [&](int at, const QueryResult& rows, int index) {
    if (rows.IsNull(index, 0) || rows.Text(index, 0) != key) return true;
    *row = at;
    return false;
  };
  ForEachHeldRow(find);
  // With every row held, a miss is final. Otherwise the whole order is searched, where a match's
  // index is its row.
  if (*row >= 0 || query_.state_.all) return true;
  const std::shared_ptr<const QueryResult> order = WholeOrder();
  if (!order) return false;
  PageBook::ForEachRowOf(*order, find);
  return true;
}

bool RecordFinder::KeysBetween(int first, int last, RecordKeys* keys, std::vector<int>* keyless) {
  *keys = {};
  keyless->clear();
  PagedQuery::Scope scope(query_);
  if (!scope.Ok()) return false;
  first = std::max(first, 0);
  // Clamps the range to the count: first -3 and last 50 of 20 rows become [0, 19].
  last = std::min(last, query_.RowCount() - 1);
  if (last < first) return true;
  if (query_.Holds(first, last)) {
    QStringList held;
    for (int row = first; row <= last; ++row) {
      const QString key = query_.KeyAt(row);
      if (key.isNull())
        keyless->push_back(row);
      else
        held << key;
    }
    *keys = RecordKeys(held);
    return true;
  }
  if (const std::shared_ptr<const QueryResult> order = OrderKeys()) {
    *keys = RecordKeys(*order, first, last, keyless);
    return true;
  }
  // A failure set here means a read failed. None means the keys cannot be read at all.
  if (query_.failure_.IsSet()) return false;
  // No stamp: the rows read by position, and taken only where their ends
  // are the records held there.
  QueryResult rows;
  if (!query_.Read(query_.def_.PageStatement(first, last - first + 1), &rows)) return false;
  // An end counts as moved only where it is held and the row read there is missing or has another
  // key.
  const auto endMoved = [&](int row, int at) {
    int held = 0;
    const QueryResult* heldRows = query_.Held(row, &held);
    return heldRows && (at >= rows.rowCount() ||
                        PagedQuery::RowKey(*heldRows, held) != PagedQuery::RowKey(rows, at));
  };
  if (rows.rowCount() != last - first + 1 || endMoved(first, 0) || endMoved(last, last - first))
    return query_.FailMoving();
  *keys = RecordKeys(rows, 0, rows.rowCount() - 1, keyless);
  // The keyless rows were counted from the start of rows; with first 10, index 2 becomes row 12.
  for (int& row : *keyless) row += first;
  return true;
}

bool RecordFinder::RowsOf(const RecordKeys& keys, std::vector<int>* rows, QStringList* missing) {
  rows->clear();
  missing->clear();
  PagedQuery::Scope scope(query_);
  if (!scope.Ok()) return false;
  std::vector<char> seen(size_t(keys.Size()), 0);
  int found = 0;
  const PageBook::Visit look = [&](int row, const QueryResult& result, int at) {
    if (result.IsNull(at, 0)) return found < keys.Size();
    const int i = keys.IndexOf(result.Text(at, 0));
    if (i >= 0 && !seen[size_t(i)]) {
      seen[size_t(i)] = 1;
      rows->push_back(row);
      ++found;
    }
    return found < keys.Size();
  };
  ForEachHeldRow(look);
  // The whole order also holds the rows held, so the first pass is dropped before the order is
  // searched, lest a row be taken twice.
  if (found < keys.Size() && !query_.state_.all) {
    rows->clear();
    std::fill(seen.begin(), seen.end(), 0);
    found = 0;
    const std::shared_ptr<const QueryResult> order = WholeOrder();
    if (!order) return false;
    PageBook::ForEachRowOf(*order, look);
  }
  std::sort(rows->begin(), rows->end());
  for (int i = 0; i < keys.Size() && found < keys.Size(); ++i)
    if (!seen[size_t(i)]) *missing << keys.At(i);
  return true;
}

bool RecordFinder::ListedInOrder(const RecordKeys& keys, KeyList* listed, QStringList* gone) {
  *listed = {};
  gone->clear();
  PagedQuery::Scope scope(query_);
  if (!scope.Ok()) return false;
  const std::shared_ptr<const QueryResult> order = OrderKeys();
  if (!order) return false;
  std::vector<char> seen(size_t(keys.Size()), 0);
  listed->Reserve(keys.Size());
  // NULL keys are skipped, and std::exchange marks a key while skipping one seen before, so each
  // key is listed once, at its first row.
  for (int row = 0; row < order->rowCount() && listed->Size() < keys.Size(); ++row) {
    if (order->IsNull(row, 0)) continue;
    const QString key = order->Text(row, 0);
    const int i = keys.IndexOf(key);
    if (i < 0 || std::exchange(seen[size_t(i)], 1)) continue;
    listed->Append(key);
  }
  // GivenAt maps a position in the order given to the set's index, so *gone keeps the caller's
  // order.
  for (int given = 0; given < keys.Size(); ++given)
    if (!seen[size_t(keys.GivenAt(given))]) *gone << keys.At(keys.GivenAt(given));
  return true;
}

std::vector<int> RecordFinder::HeldOrder(const RecordKeys& keys) const {
  std::vector<int> order;
  std::vector<char> seen(size_t(keys.Size()), 0);
  ForEachHeldRow([&](int, const QueryResult& rows, int at) {
    const int i = rows.IsNull(at, 0) ? -1 : keys.IndexOf(rows.Text(at, 0));
    if (i >= 0 && !seen[size_t(i)]) {
      seen[size_t(i)] = 1;
      order.push_back(i);
    }
    return int(order.size()) < keys.Size();
  });
  // A key not among the held rows empties the result rather than leaving a partial order.
  if (int(order.size()) < keys.Size()) order.clear();
  return order;
}

bool RecordFinder::ValuesOf(const QStringList& keys, int column, QHash<QString, QString>* values) {
  values->clear();
  if (keys.isEmpty()) return true;
  PagedQuery::Scope scope(query_);
  if (!scope.Ok()) return false;
  QueryResult found;
  if (!query_.Read(query_.def_.ValuesStatement(keys, column), &found)) return false;
  for (int row = 0; row < found.rowCount(); ++row)
    if (!found.IsNull(row, 0)) values->insert(found.Text(row, 0), found.Text(row, 1));
  return true;
}

bool RecordFinder::ReadSortedPage(int firstPage, int offset, int limit, QueryResult* rows,
                                  bool* read) {
  *read = false;
  // Keys are used only by a sorted copy on the Limit syntax with a stamp: once held, only while
  // keysById holds; before that, only for pages past the first, which ORDER BY ... LIMIT reads.
  // Any other page is left to be read by position, with *read false.
  const PagedDefinition& def = query_.def_;
  const PagedState& state = query_.state_;
  // The stamp keeps the keys and the pages read by them of one state.
  if (!def.IsSorted() || def.syntax != PagedDefinition::Syntax::Limit || !state.HasStamp() ||
      !(state.keys ? state.keysById : firstPage > 0))
    return true;
  if (!query_.Db()) return query_.Fail(nullptr);
  if (!HoldKeys()) return false;
  // Keys that are no whole numbers are read by position.
  if (!state.keysById) return true;
  const QueryResult& keys = *state.keys;
  QStringList wanted;
  // The range is clamped to the keys: with 250 keys, offset 200 and limit 100 ask for keys 200 to
  // 249.
  for (int i = offset; i < std::min(keys.rowCount(), offset + limit); ++i)
    wanted << keys.Text(i, 0);
  QueryResult found;
  if (!query_.Read(def.SortedRowsStatement(wanted), &found)) return false;
  QHash<QString, int> rowOfKey;
  // rowOfKey keeps one row per key, so fewer entries than keys wanted means a key came back twice.
  for (int row = 0; row < found.rowCount(); ++row) rowOfKey.insert(found.Text(row, 0), row);
  // In one state no key vanishes: one of two rows (a join) is read by position.
  if (found.rowCount() != wanted.size() || rowOfKey.size() != wanted.size()) {
    query_.state_.keysById = false;
    return true;
  }
  rows->columns = found.columns;
  // The rows are put in the order's sequence, whatever order the statement returned them in.
  for (const QString& key : wanted) rows->AppendRowOf(found, rowOfKey.value(key));
  *read = true;
  return true;
}

void RecordFinder::ForEachHeldRow(const PageBook::Visit& visit) const {
  const PagedState& state = query_.state_;
  if (state.all)
    PageBook::ForEachRowOf(*state.all, visit);
  else
    state.pages.ForEachRow(visit);
}

bool RecordFinder::HoldKeys() {
  PagedState& state = query_.state_;
  if (state.keys) return true;
  if (query_.def_.syntax != PagedDefinition::Syntax::Limit || !state.HasStamp()) return false;
  PagedQuery::Scope scope(query_);
  if (!scope.Ok()) return false;
  // state names the member itself, so it is checked again after the scope begins, since that may
  // replace the state.
  if (state.keys) return true;
  auto keys = std::make_shared<QueryResult>();
  if (!query_.Read(query_.def_.KeysStatement(), keys.get())) return false;
  // Reading by id needs every key to be a non-NULL integer. Duplicate keys are caught only when a
  // page is read.
  state.keysById = keys->IsWholeNumbers(0);
  state.keys = std::move(keys);
  return true;
}

std::shared_ptr<const QueryResult> RecordFinder::OrderKeys() {
  // Cleared first, so that a null result with no failure set tells callers the keys cannot be
  // read, rather than that a read failed.
  query_.failure_ = {};
  return HoldKeys() ? query_.state_.keys : nullptr;
}

std::shared_ptr<const QueryResult> RecordFinder::WholeOrder() {
  if (std::shared_ptr<const QueryResult> keys = OrderKeys()) return keys;
  // Where no failure is set, every row is read instead.
  if (query_.failure_.IsSet() || query_.ReadAll() == PagedQuery::Status::Failed) return nullptr;
  return query_.state_.all;
}

}  // namespace rd
