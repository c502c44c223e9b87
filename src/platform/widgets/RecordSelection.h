#pragma once
#include <QStringList>
#include <vector>

#include "platform/db/RecordKeys.h"

namespace rd {

// The records selected in a paged grid, by key, so that no read of the
// rows again can lose one. As in QItemSelectionModel it is made of steps,
// each selecting, deselecting or toggling its keys (or every row, for
// Ctrl+A) in turn; the last is the current step, which a Shift range
// replaces as it grows.
class RecordSelection {
 public:
  enum class Step { Select, Deselect, Toggle };

  void Clear() { steps_.clear(); }
  // Keeps the current step, then makes keys with step the current one.
  void Add(RecordKeys keys, Step step) { steps_.push_back({std::move(keys), false, step}); }
  // Every row, whatever records it holds, as a new step.
  void AddEveryRow(Step step) { steps_.push_back({{}, true, step}); }
  // Replaces the current step.
  void ReplaceCurrent(RecordKeys keys, Step step);
  // Takes keys out of every step.
  void Forget(const QStringList& keys);

  bool Contains(const QString& key) const;
  // Every row and nothing else (Ctrl+A).
  bool IsEveryRow() const;
  // Whether a step is of every row, so that rows are found by looking at each.
  bool HasEveryRowStep() const;
  // The keys selected, where no step is of every row.
  RecordKeys Keys() const;

 private:
  struct Part {
    RecordKeys keys;
    bool everyRow = false;
    Step step = Step::Select;
  };
  std::vector<Part> steps_;
};

}  // namespace rd
