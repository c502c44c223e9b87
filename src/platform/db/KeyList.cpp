/*
 * Appends a key as a number where it reads as one, and otherwise as text kept by its place. At
 * looks for that text first.
 */
#include "platform/db/KeyList.h"

#include "platform/db/RecordKeys.h"

namespace rd {

void KeyList::Append(const QString& key) {
  qint64 value = 0;
  if (KeyAsNumber(key, &value)) {
    numbers_.push_back(value);
    return;
  }
  // The 0 keeps numbers_ one per key, so Size and the places stay in step.
  texts_.insert(Size(), key);
  numbers_.push_back(0);
}

QString KeyList::At(int i) const {
  const auto text = texts_.constFind(i);
  return text != texts_.cend() ? *text : QString::number(numbers_[size_t(i)]);
}

}  // namespace rd
