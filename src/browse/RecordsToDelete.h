#pragma once
#include <QStringList>
#include <vector>

namespace rd {

class FlexGrid;

// The records a Delete acts on, all found before it writes anything: each
// selected record in the grid's order with its ID (grid column 1) and,
// where the window needs it, its text in one more grid column. A paged
// grid's records are looked up by key, never by row, a chunk of keys at a
// time, each chunk in a short read of its own; their order is that of the
// rows held where those show them all, else the order they were chosen in
// (a range or Ctrl+A: the grid's order then).
struct RecordsToDelete {
  std::vector<qlonglong> ids;
  // Of the column asked for, one per ID.
  QStringList values;
  // Selected rows whose column 1 is no whole number: not deleted.
  int refused = 0;
  // Selected records no longer in the list: nothing may be deleted.
  QStringList gone;

  // Keys looked up at once.
  static constexpr int kChunkKeys = 500;
  // column 0 asks for no value. False when a read failed (the grid tells).
  static bool Find(FlexGrid& grid, int column, RecordsToDelete* found);
};

}  // namespace rd
