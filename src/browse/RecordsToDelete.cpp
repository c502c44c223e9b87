#include "browse/RecordsToDelete.h"

#include <QHash>

#include "platform/widgets/FlexGrid.h"

namespace rd {

namespace {
// The ID a delete statement is given: the key as a whole number.
bool AsId(const QString& key, qlonglong* id) {
  bool ok = false;
  *id = key.trimmed().toLongLong(&ok);
  return ok;
}

// Reads the column's values of ids a chunk at a time; an ID whose record
// left the list since goes to *gone.
bool ReadValues(PagedQuery& paged, int column, const std::vector<qlonglong>& ids,
                QStringList* values, QStringList* gone) {
  for (size_t first = 0; first < ids.size(); first += RecordsToDelete::kChunkKeys) {
    QStringList keys;
    for (size_t i = first; i < std::min(ids.size(), first + RecordsToDelete::kChunkKeys); ++i)
      keys << QString::number(ids[i]);
    QHash<QString, QString> chunk;
    if (!paged.ValuesOf(keys, column - 1, &chunk)) return false;
    for (const QString& key : keys) {
      const auto it = chunk.constFind(key);
      if (it == chunk.constEnd())
        *gone << key;
      else
        *values << *it;
    }
  }
  return true;
}
}  // namespace

bool RecordsToDelete::Find(FlexGrid& grid, int column, RecordsToDelete* found) {
  *found = {};
  const std::shared_ptr<PagedQuery> paged = grid.Query();
  {
    PagedQuery::Scope scope(paged);
    std::vector<int> rows;
    if (!scope.Ok() || !grid.FindSelectedRows(&rows, &found->gone)) return false;
    if (!found->gone.isEmpty()) return true;
    found->ids.reserve(rows.size());
    for (int row : rows) {
      const QString key = paged ? paged->KnownKeyAt(row - 1) : grid.TextMatrix(row, 1);
      qlonglong id = 0;
      if (!AsId(key, &id)) {
        ++found->refused;
        continue;
      }
      found->ids.push_back(id);
      if (!paged && column > 0) found->values << grid.TextMatrix(row, column);
    }
  }
  return !paged || column == 0 || ReadValues(*paged, column, found->ids, &found->values, &found->gone);
}

}  // namespace rd
