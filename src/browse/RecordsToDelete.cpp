#include "browse/RecordsToDelete.h"

#include <QHash>
#include <numeric>

#include "platform/widgets/FlexGrid.h"

namespace rd {

namespace {
// The ID a delete statement is given: the key as a whole number.
bool AsId(const QString& key, qlonglong* id) {
  bool ok = false;
  *id = key.trimmed().toLongLong(&ok);
  return ok;
}

// A grid of its own rows: the selected rows as they stand.
bool FindInRows(FlexGrid& grid, int column, RecordsToDelete* found) {
  std::vector<int> rows;
  if (!grid.FindSelectedRows(&rows, &found->gone)) return false;
  for (int row : rows) {
    qlonglong id = 0;
    if (!AsId(grid.TextMatrix(row, 1), &id)) {
      ++found->refused;
      continue;
    }
    found->ids.push_back(id);
    if (column > 0) found->values << grid.TextMatrix(row, column);
  }
  return true;
}

// Looks each ID up by key a chunk at a time, each chunk a short read of
// its own, with its value in column; an ID no longer in the list goes to
// *gone.
bool LookUp(PagedQuery& paged, int column, RecordsToDelete* found) {
  QStringList values;
  std::vector<qlonglong> ids;
  for (size_t first = 0; first < found->ids.size(); first += RecordsToDelete::kChunkKeys) {
    QStringList keys;
    for (size_t i = first; i < std::min(found->ids.size(), first + RecordsToDelete::kChunkKeys);
         ++i)
      keys << QString::number(found->ids[i]);
    QHash<QString, QString> chunk;
    if (!paged.ValuesOf(keys, std::max(column - 1, 0), &chunk)) return false;
    for (const QString& key : keys) {
      const auto it = chunk.constFind(key);
      if (it == chunk.constEnd()) {
        found->gone << key;
      } else {
        ids.push_back(key.toLongLong());
        if (column > 0) values << *it;
      }
    }
  }
  found->ids = std::move(ids);
  found->values = std::move(values);
  return true;
}
}  // namespace

bool RecordsToDelete::Find(FlexGrid& grid, int column, RecordsToDelete* found) {
  *found = {};
  const std::shared_ptr<PagedQuery> paged = grid.Query();
  if (!paged) return FindInRows(grid, column, found);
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
  found->ids.reserve(order.size());
  for (int i : order) {
    qlonglong id = 0;
    if (AsId(keys.At(i), &id))
      found->ids.push_back(id);
    else
      ++found->refused;
  }
  return LookUp(*paged, column, found);
}

}  // namespace rd
