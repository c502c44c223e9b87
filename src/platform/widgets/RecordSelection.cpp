#include "platform/widgets/RecordSelection.h"

#include <QSet>

namespace rd {

void RecordSelection::ReplaceCurrent(RecordKeys keys, Step step) {
  if (!steps_.empty()) steps_.pop_back();
  Add(std::move(keys), step);
}

void RecordSelection::Forget(const QStringList& keys) {
  if (keys.isEmpty()) return;
  const QSet<QString> gone(keys.begin(), keys.end());
  for (Part& part : steps_) {
    QStringList kept;
    for (int i = 0; i < part.keys.Size(); ++i)
      if (!gone.contains(part.keys.At(i))) kept << part.keys.At(i);
    part.keys = RecordKeys(kept);
  }
}

bool RecordSelection::Contains(const QString& key) const {
  bool selected = false;
  for (const Part& part : steps_) {
    if (!part.everyRow && !part.keys.Contains(key)) continue;
    selected = part.step == Step::Select || (part.step == Step::Toggle && !selected);
  }
  return selected;
}

bool RecordSelection::IsEveryRow() const {
  return steps_.size() == 1 && steps_[0].everyRow && steps_[0].step == Step::Select;
}

bool RecordSelection::HasEveryRowStep() const {
  for (const Part& part : steps_)
    if (part.everyRow) return true;
  return false;
}

RecordKeys RecordSelection::Keys() const {
  if (steps_.size() == 1 && steps_[0].step != Step::Deselect) return steps_[0].keys;
  QStringList keys;
  for (const Part& part : steps_)
    if (part.step != Step::Deselect)
      for (int i = 0; i < part.keys.Size(); ++i)
        if (Contains(part.keys.At(i))) keys << part.keys.At(i);
  return RecordKeys(keys);
}

}  // namespace rd
