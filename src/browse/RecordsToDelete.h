#pragma once
#include <QStringList>

#include "platform/db/KeyList.h"

namespace rd {

class FlexGrid;

// The records a Delete acts on, all found before it writes anything: each
// selected record by its key, the text of grid column 1 as the list shows
// it, in the list's order. A paged grid's records are looked up by key,
// never by row, in one state of the list: among the order's keys, read once
// (SQLite), else a chunk of keys at a time, in the order of the rows held
// where those show them all, else in the order chosen (a range or Ctrl+A:
// the grid's order then).
struct RecordsToDelete {
  KeyList keys;
  // Selected rows whose key is no whole number: not deleted.
  int refused = 0;
  // Selected records no longer in the list: nothing may be deleted.
  QStringList gone;

  // Keys looked up at once.
  static constexpr int kChunkKeys = 500;
  // False when a read failed (the grid tells).
  static bool Find(FlexGrid& grid, RecordsToDelete* found);
};

}  // namespace rd
