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
  RecordKeys keys;
  std::vector<int> order;
  {
    // The keys chosen, in the order of the rows held where those show all
    // of them, else in the order they were chosen (a range: the grid's).
    PagedQuery::Scope scope(paged);
    if (!scope.Ok()) return false;
    keys = grid.Selection().Keys();
    found->refused = int(grid.Selection().KeylessRows(paged->StateId()).size());
    order = paged->HeldOrder(keys);
  }
  if (order.empty()) {
    order.resize(size_t(keys.Size()));
    for (int i = 0; i < keys.Size(); ++i) order[size_t(i)] = keys.GivenAt(i);
  }
  found->keys.reserve(qsizetype(order.size()));
  for (int i : order) {
    if (IsWholeNumber(keys.At(i)))
      found->keys << keys.At(i);
    else
      ++found->refused;
  }
  return LookUp(*paged, found);
}

}  // namespace rd
