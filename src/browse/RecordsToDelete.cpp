#include "browse/RecordsToDelete.h"

#include <QHash>

#include "platform/db/RecordFinder.h"
#include "platform/widgets/FlexGrid.h"

namespace rd {

namespace {
// A key a delete statement may be given: a whole number, kept as written.
bool IsWholeNumber(const QString& key) {
  bool ok = false;
  key.trimmed().toLongLong(&ok);
  return ok;
}

// A key a delete statement may be given goes to the keys, any other is refused.
void Take(const QString& key, RecordsToDelete* found) {
  if (IsWholeNumber(key))
    found->keys.Append(key);
  else
    ++found->refused;
}

// A grid of its own rows: the selected rows as they stand.
bool FindInRows(FlexGrid& grid, RecordsToDelete* found) {
  std::vector<int> rows;
  if (!grid.FindSelectedRows(&rows, &found->gone)) return false;
  for (int row : rows) Take(grid.TextMatrix(row, 1), found);
  return true;
}

// Looks each key up a chunk at a time, each chunk a short read of its own;
// a key no longer in the list goes to *gone.
bool LookUp(PagedQuery& paged, RecordsToDelete* found) {
  KeyList listed;
  for (int first = 0; first < found->keys.Size(); first += RecordsToDelete::kChunkKeys) {
    QStringList keys;
    for (int i = first; i < std::min(first + RecordsToDelete::kChunkKeys, found->keys.Size()); ++i)
      keys << found->keys.At(i);
    QHash<QString, QString> chunk;
    if (!RecordFinder(paged).ValuesOf(keys, 0, &chunk)) return false;
    for (const QString& key : keys)
      if (chunk.contains(key))
        listed.Append(key);
      else
        found->gone << key;
  }
  found->keys = std::move(listed);
  return true;
}
}  // namespace

bool RecordsToDelete::Find(FlexGrid& grid, RecordsToDelete* found) {
  *found = {};
  const std::shared_ptr<PagedQuery> paged = grid.Query();
  if (!paged) return FindInRows(grid, found);
  // One state for the whole search: the keys chosen are looked up among the
  // order's keys, read once, never renewed between two lookups.
  PagedQuery::Scope scope(paged);
  if (!scope.Ok()) return false;
  const RecordKeys keys = grid.Selection().Keys();
  found->refused = int(grid.Selection().KeylessRows(paged->StateId()).size());
  KeyList listed;
  QStringList gone;
  RecordFinder finder(*paged);
  if (finder.ListedInOrder(keys, &listed, &gone)) {
    found->keys.Reserve(listed.Size());
    for (int i = 0; i < listed.Size(); ++i) Take(listed.At(i), found);
    for (const QString& key : gone)
      if (IsWholeNumber(key))
        found->gone << key;
      else
        ++found->refused;
    return true;
  }
  if (paged->LastFailure().IsSet()) return false;
  // Without the order's keys: in the order of the rows held where those
  // show all of them, else in the order chosen (a range: the grid's).
  std::vector<int> order = finder.HeldOrder(keys);
  if (order.empty()) {
    order.resize(size_t(keys.Size()));
    for (int i = 0; i < keys.Size(); ++i) order[size_t(i)] = keys.GivenAt(i);
  }
  for (int i : order) Take(keys.At(i), found);
  return LookUp(*paged, found);
}

}  // namespace rd
