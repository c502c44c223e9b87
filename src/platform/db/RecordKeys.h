#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace rd {

class QueryResult;

// Whether a key is written as a whole number ("7", not "007"), and which.
bool KeyAsNumber(const QString& key, qint64* number);

// A set of records by their keys (the value of a row's first column). Keys
// that are whole numbers are held as 8 bytes each, others as texts; a key
// given twice is held once. The set looks keys up in an order of its own
// and remembers the order they were given in (a range: the grid's order).
class RecordKeys {
 public:
  RecordKeys() = default;
  explicit RecordKeys(const QStringList& keys);
  // Rows [first, last] of the first column of ids; the rows whose cell is
  // NULL hold no key and go to *keyless, when given.
  RecordKeys(const QueryResult& ids, int first, int last, std::vector<int>* keyless = nullptr);

  bool Contains(const QString& key) const { return IndexOf(key) >= 0; }
  // The key's place in the set's own order; -1 when it is not in the set.
  int IndexOf(const QString& key) const;
  bool IsEmpty() const { return Size() == 0; }
  int Size() const { return int(numbers_.empty() ? texts_.size() : numbers_.size()); }
  // The i-th key in the set's own order.
  QString At(int i) const;
  // The set's own index of the i-th key in the order the keys were given.
  int GivenAt(int i) const { return order_[size_t(i)]; }
  // Whether the set holds the i-th key of other, without making its text.
  bool ContainsAt(const RecordKeys& other, int i) const;
  // The keys whose index passes keep, in the order they were given.
  RecordKeys Where(const std::function<bool(int i)>& keep) const;
  // Every key of any of sets, once, in the order of the sets and of each.
  static RecordKeys Union(const std::vector<RecordKeys>& sets);

 private:
  // Sorts the keys given and drops repeats, keeping the order given.
  void Sort();
  template <typename T>
  void SortKeepingOrder(std::vector<T>* keys);

  std::vector<qint64> numbers_;
  std::vector<QString> texts_;
  std::vector<int> order_;
};

}  // namespace rd
