#include "platform/db/RecordKeys.h"

#include <algorithm>

#include "platform/db/QueryResult.h"

namespace rd {

namespace {
// The key as a whole number where it is written as one.
bool AsNumber(const QString& key, qint64* number) {
  bool ok = false;
  *number = key.toLongLong(&ok);
  return ok && QString::number(*number) == key;
}
}  // namespace

RecordKeys::RecordKeys(const QStringList& keys) {
  numbers_.reserve(size_t(keys.size()));
  for (const QString& key : keys) {
    qint64 number = 0;
    if (!AsNumber(key, &number)) {
      numbers_.clear();
      texts_.assign(keys.begin(), keys.end());
      break;
    }
    numbers_.push_back(number);
  }
  Sort();
}

RecordKeys::RecordKeys(const QueryResult& ids, int first, int last, std::vector<int>* keyless) {
  first = std::max(first, 0);
  last = std::min(last, ids.rowCount() - 1);
  if (last < first) return;
  const bool numbers = ids.IsWholeNumbersOrNull(0);
  if (numbers)
    numbers_.reserve(size_t(last - first + 1));
  else
    texts_.reserve(size_t(last - first + 1));
  for (int row = first; row <= last; ++row) {
    if (ids.IsNull(row, 0)) {
      if (keyless) keyless->push_back(row);
    } else if (numbers) {
      numbers_.push_back(ids.Cell(row, 0).toLongLong());
    } else {
      texts_.push_back(ids.Text(row, 0));
    }
  }
  Sort();
}

void RecordKeys::Sort() {
  std::sort(numbers_.begin(), numbers_.end());
  numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
  std::sort(texts_.begin(), texts_.end());
  texts_.erase(std::unique(texts_.begin(), texts_.end()), texts_.end());
}

int RecordKeys::IndexOf(const QString& key) const {
  // The place of value in a sorted vector, or -1.
  const auto find = [](const auto& sorted, const auto& value) {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), value);
    return it != sorted.end() && *it == value ? int(it - sorted.begin()) : -1;
  };
  if (numbers_.empty()) return find(texts_, key);
  qint64 number = 0;
  return AsNumber(key, &number) ? find(numbers_, number) : -1;
}

QString RecordKeys::At(int i) const {
  return numbers_.empty() ? texts_[size_t(i)] : QString::number(numbers_[size_t(i)]);
}

bool RecordKeys::ContainsAt(const RecordKeys& other, int i) const {
  if (!numbers_.empty() && !other.numbers_.empty())
    return std::binary_search(numbers_.begin(), numbers_.end(), other.numbers_[size_t(i)]);
  return Contains(other.At(i));
}

RecordKeys RecordKeys::Where(const std::function<bool(int i)>& keep) const {
  RecordKeys kept;
  for (int i = 0; i < int(numbers_.size()); ++i)
    if (keep(i)) kept.numbers_.push_back(numbers_[size_t(i)]);
  for (int i = 0; i < int(texts_.size()); ++i)
    if (keep(i)) kept.texts_.push_back(texts_[size_t(i)]);
  return kept;
}

RecordKeys RecordKeys::Union(const std::vector<RecordKeys>& sets) {
  RecordKeys all;
  bool numbers = true;
  for (const RecordKeys& set : sets) numbers = numbers && set.texts_.empty();
  for (const RecordKeys& set : sets) {
    if (numbers) {
      all.numbers_.insert(all.numbers_.end(), set.numbers_.begin(), set.numbers_.end());
    } else {
      for (int i = 0; i < set.Size(); ++i) all.texts_.push_back(set.At(i));
    }
  }
  all.Sort();
  return all;
}

}  // namespace rd
