/*
 * Keeps a grid's selection as an ordered list of steps and answers whether a record is selected by
 * replaying them in turn. Each step that covers a record selects it, deselects it, or toggles
 * whatever the earlier steps left. Keys are matched in any step, while rows without a key match
 * only in steps of the same state. Each change bumps version_ so that anything worked out from the
 * selection can tell it is stale.
 */
#include "platform/widgets/RecordSelection.h"

#include <algorithm>

namespace rd {

RecordSelection::Records RecordSelection::Records::Of(const ChosenRecord& record) {
  Records records;
  // A record with a key is held by its key alone and its row is ignored; a keyless record with row
  // -1 gives a step with no records.
  if (record.HasKey())
    records.keys = RecordKeys(QStringList{record.key});
  else if (record.row >= 0)
    records.keyless = {record.row};
  records.state = record.state;
  return records;
}

void RecordSelection::Add(Records records, Step step) {
  // Sorted here so that ContainsKeyless can look rows up with binary_search.
  std::sort(records.keyless.begin(), records.keyless.end());
  steps_.push_back({std::move(records), step});
  ++version_;
}

void RecordSelection::ReplaceCurrent(Records records, Step step) {
  // With no steps yet, this is the same as Add.
  if (!steps_.empty()) steps_.pop_back();
  Add(std::move(records), step);
}

void RecordSelection::Forget(const QStringList& keys) {
  if (keys.isEmpty()) return;
  const RecordKeys gone(keys);
  // Each step keeps only the keys not in gone; the version is bumped even when nothing matched.
  for (SelectionStep& step : steps_)
    step.records.keys =
        step.records.keys.Where([&](int i) { return !gone.ContainsAt(step.records.keys, i); });
  ++version_;
}

bool RecordSelection::ForgetKeylessOutside(quint64 state) {
  bool selected = false;
  // Worked out before the clearing below, because ContainsKeyless replays the very steps that are
  // about to lose their rows.
  for (const SelectionStep& step : steps_)
    if (step.records.state != state)
      for (int row : step.records.keyless)
        selected = selected || ContainsKeyless(row, step.records.state);
  for (SelectionStep& step : steps_)
    if (step.records.state != state && !step.records.keyless.empty()) {
      step.records.keyless.clear();
      ++version_;
    }
  return selected;
}

template <typename Covers>
bool RecordSelection::Selected(Covers covers) const {
  bool selected = false;
  for (const SelectionStep& step : steps_) {
    if (!covers(step.records)) continue;
    // A later covering step overrides the earlier ones: Select then Toggle leaves false, Toggle
    // alone leaves true, and Deselect always leaves false.
    selected = step.kind == Step::Select || (step.kind == Step::Toggle && !selected);
  }
  return selected;
}

bool RecordSelection::Contains(const QString& key) const {
  // A null key stands for a keyless record, so it never matches a step's keys.
  if (key.isNull()) return false;
  return Selected([&](const Records& records) { return records.keys.Contains(key); });
}

bool RecordSelection::ContainsKeyless(int row, quint64 state) const {
  return Selected([&](const Records& records) {
    return records.state == state &&
           std::binary_search(records.keyless.begin(), records.keyless.end(), row);
  });
}

bool RecordSelection::Contains(const ChosenRecord& record) const {
  return record.HasKey() ? Contains(record.key) : ContainsKeyless(record.row, record.state);
}

RecordKeys RecordSelection::Keys() const {
  // A single Select or Toggle step selects all of its keys, so no replay is needed.
  if (steps_.size() == 1 && steps_[0].kind != Step::Deselect) return steps_[0].records.keys;
  std::vector<RecordKeys> kept;
  for (const SelectionStep& step : steps_) {
    if (step.kind == Step::Deselect) continue;
    const RecordKeys& keys = step.records.keys;
    // Keys come only from non-Deselect steps and are kept only when a replay of all steps leaves
    // them selected. Deselect steps can only take keys away, so they are never a source.
    kept.push_back(keys.Where([&](int i) {
      return Selected([&](const Records& records) { return records.keys.ContainsAt(keys, i); });
    }));
  }
  return RecordKeys::Union(kept);
}

std::vector<int> RecordSelection::KeylessRows(quint64 state) const {
  std::vector<int> rows;
  for (const SelectionStep& step : steps_)
    if (step.kind != Step::Deselect && step.records.state == state)
      for (int row : step.records.keyless)
        if (ContainsKeyless(row, state)) rows.push_back(row);
  // One row can come from several steps, so the list is sorted and then deduplicated.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

}  // namespace rd
