#pragma once
#include <QHash>
#include <QString>
#include <vector>

namespace rd {

// Record keys in an order, each as the list shows it: a key written as a
// whole number takes 8 bytes, any other ('007', 'C001') keeps its text, so
// that a million keys stay small and none changes its spelling.
class KeyList {
 public:
  void Append(const QString& key);
  void Reserve(int count) { numbers_.reserve(size_t(count)); }
  int Size() const { return int(numbers_.size()); }
  bool IsEmpty() const { return numbers_.empty(); }
  QString At(int i) const;

 private:
  std::vector<qint64> numbers_;
  QHash<int, QString> texts_;  // by place: the keys not written as a number
};

}  // namespace rd
