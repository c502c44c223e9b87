/*
 * Holds a set of record keys either as 64-bit numbers or as texts, never both: one key that is not
 * a plainly written whole number sends every key of the set to texts. Each constructor and each
 * derived set fills one vector in the order given and then calls Sort. Sort sorts that vector,
 * drops repeats and builds order_, so GivenAt maps a place in the given order to an index in the
 * sorted vector. Lookups binary-search the sorted vector; Where and Union walk GivenAt to build
 * new sets that keep the given order.
 */
#include "platform/db/RecordKeys.h"

#include <algorithm>
#include <numeric>

#include "platform/db/QueryResult.h"

namespace rd {

bool KeyAsNumber(const QString& key, qint64* number) {
  bool ok = false;
  *number = key.toLongLong(&ok);
  // The round trip refuses "007" or "+7": they parse to 7 but print differently, so they stay
  // texts and keep their exact spelling.
  return ok && QString::number(*number) == key;
}

RecordKeys::RecordKeys(const QStringList& keys) {
  numbers_.reserve(size_t(keys.size()));
  for (const QString& key : keys) {
    qint64 number = 0;
    if (!KeyAsNumber(key, &number)) {
      // Numbers already converted are thrown away; an empty numbers_ is what makes Size, At and
      // IndexOf read texts_.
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
  // One test of column 0 picks the representation for every row in the range.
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

template <typename T>
void RecordKeys::SortKeepingOrder(std::vector<T>* keys) {
  // Trace: keys 5,3,5,1 sort by value to indexes 3,1,0,2; the repeat at 2 is dropped, which leaves
  // sorted 1,3,5 with givenAt 3,1,0, and order_ becomes 2,1,0, so GivenAt yields 5,3,1 again.
  std::vector<int> byValue(keys->size());
  std::iota(byValue.begin(), byValue.end(), 0);
  std::stable_sort(byValue.begin(), byValue.end(),
                   [&](int a, int b) { return (*keys)[size_t(a)] < (*keys)[size_t(b)]; });
  // The first of equal keys stays; its place in the order given is kept.
  std::vector<T> sorted;
  std::vector<int> givenAt;
  sorted.reserve(keys->size());
  for (int given : byValue)
    if (sorted.empty() || !(sorted.back() == (*keys)[size_t(given)])) {
      sorted.push_back((*keys)[size_t(given)]);
      givenAt.push_back(given);
    }
  order_.resize(sorted.size());
  std::iota(order_.begin(), order_.end(), 0);
  std::sort(order_.begin(), order_.end(),
            [&](int a, int b) { return givenAt[size_t(a)] < givenAt[size_t(b)]; });
  *keys = std::move(sorted);
}

void RecordKeys::Sort() {
  if (!numbers_.empty())
    SortKeepingOrder(&numbers_);
  else
    SortKeepingOrder(&texts_);
}

int RecordKeys::IndexOf(const QString& key) const {
  // The place of value in a sorted vector, or -1.
  const auto find = [](const auto& sorted, const auto& value) {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), value);
    return it != sorted.end() && *it == value ? int(it - sorted.begin()) : -1;
  };
  if (numbers_.empty()) return find(texts_, key);
  qint64 number = 0;
  // A number set finds only the plain spelling: "007" gives -1 even when 7 is held.
  return KeyAsNumber(key, &number) ? find(numbers_, number) : -1;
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
  for (int i = 0; i < Size(); ++i) {
    const int at = GivenAt(i);
    if (!keep(at)) continue;
    if (numbers_.empty())
      kept.texts_.push_back(texts_[size_t(at)]);
    else
      kept.numbers_.push_back(numbers_[size_t(at)]);
  }
  kept.Sort();
  return kept;
}

RecordKeys RecordKeys::Union(const std::vector<RecordKeys>& sets) {
  RecordKeys all;
  bool numbers = true;
  // One set holding texts turns every key into text, numbers included, through At; sets with no
  // keys count as numbers.
  for (const RecordKeys& set : sets) numbers = numbers && set.texts_.empty();
  for (const RecordKeys& set : sets)
    for (int i = 0; i < set.Size(); ++i) {
      const int at = set.GivenAt(i);
      if (numbers)
        all.numbers_.push_back(set.numbers_[size_t(at)]);
      else
        all.texts_.push_back(set.At(at));
    }
  all.Sort();
  return all;
}

}  // namespace rd
