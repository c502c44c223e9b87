#include "browse/RecordsToDelete.h"

#include <QHash>

#include "platform/widgets/FlexGrid.h"

namespace rd {

namespace {
// A key a delete statement may be given: a whole number, kept as written.
bool IsWholeNumber(const QString& key) {
  bool ok = false;
  key.trimmed().toLongLong(&ok);
  return ok;
}

// A grid of its own rows: the selected rows as they stand.
bool FindInRows(FlexGrid& grid, RecordsToDelete* found) {
  std::vector<int> rows;
  if (!grid.FindSelectedRows(&rows, &found->gone)) return false;
  for (int row : rows) {
    const QString key = grid.TextMatrix(row, 1);
    if (IsWholeNumber(key))
      found->keys << key;
    else
      ++found->refused;
  }
  return true;
}

// A key to *into where a delete statement may be given it, else refused.
void Take(QString key, QStringList* into, RecordsToDelete* found) {
  if (IsWholeNumber(key))
    *into << std::move(key);
  else
    ++found->refused;
}

// Looks each key up a chunk at a time, each chunk a short read of its own;
// a key no longer in the list goes to *gone.
bool LookUp(PagedQuery& paged, RecordsToDelete* found) {
  QStringList listed;
  for (qsizetype first = 0; first < found->keys.size(); first += RecordsToDelete::kChunkKeys) {
    const QStringList keys = found->keys.mid(first, RecordsToDelete::kChunkKeys);
    QHash<QString, QString> chunk;
    if (!paged.ValuesOf(keys, 0, &chunk)) return false;
    for (const QString& key : keys) (chunk.contains(key) ? listed : found->gone) << key;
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
  QStringList listed, gone;
  if (paged->ListedInOrder(keys, &listed, &gone)) {
    found->keys.reserve(listed.size());
    for (QString& key : listed) Take(std::move(key), &found->keys, found);
    for (QString& key : gone) Take(std::move(key), &found->gone, found);
    return true;
  }
  if (paged->LastFailure().IsSet()) return false;
  // Without the order's keys: in the order of the rows held where those
  // show all of them, else in the order chosen (a range: the grid's).
  std::vector<int> order = paged->HeldOrder(keys);
  if (order.empty()) {
    order.resize(size_t(keys.Size()));
    for (int i = 0; i < keys.Size(); ++i) order[size_t(i)] = keys.GivenAt(i);
  }
  for (int i : order) Take(keys.At(i), &found->keys, found);
  return LookUp(*paged, found);
}

}  // namespace rd
