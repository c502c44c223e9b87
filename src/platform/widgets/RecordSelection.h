#pragma once
#include <QStringList>
#include <vector>

#include "platform/db/RecordKeys.h"

namespace rd {

// A record the user chose in a paged grid: by its key, or, for a row
// without a key, by its row in one state of the rows (`state`). `row` is
// also where a record with a key was shown last.
struct ChosenRecord {
  QString key;
  int row = -1;
  quint64 state = 0;
  bool IsSet() const { return !key.isNull() || row >= 0; }
  bool HasKey() const { return !key.isNull(); }
};

// The records selected in a paged grid, by key, so that no read of the
// rows again can lose one. As in QItemSelectionModel it is made of steps,
// each selecting, deselecting or toggling its records in turn; the last is
// the current step, which a Shift range replaces as it grows. Rows without
// a key are held by row within one state of the rows and are chosen only
// while it lasts.
class RecordSelection {
 public:
  // What a step does to its records.
  enum class Step { Select, Deselect, Toggle };
  // The records of one step: keys, and rows without a key of one state.
  struct Records {
    RecordKeys keys;
    std::vector<int> keyless;
    quint64 state = 0;
    static Records Of(const ChosenRecord& record);
  };

  void Clear() {
    steps_.clear();
    ++version_;
  }
  // Keeps the current step, then makes records with step the current one.
  void Add(Records records, Step step);
  // Replaces the current step.
  void ReplaceCurrent(Records records, Step step);
  // Takes keys out of every step.
  void Forget(const QStringList& keys);
  // Takes out the rows without a key of states other than state; true when
  // one of them was selected.
  bool ForgetKeylessOutside(quint64 state);

  bool Contains(const QString& key) const;
  bool ContainsKeyless(int row, quint64 state) const;
  bool Contains(const ChosenRecord& record) const;
  // Another with every change, so that what is worked out from the
  // selection knows when to work it out again.
  quint64 Version() const { return version_; }
  // The keys selected.
  RecordKeys Keys() const;
  // The rows without a key selected in state, ascending.
  std::vector<int> KeylessRows(quint64 state) const;

 private:
  // One step: its records and what it does to them.
  struct SelectionStep {
    Records records;
    Step kind = Step::Select;
  };
  // Whether steps, in turn, leave a record selected; covers tells whether a step holds it.
  template <typename Covers>
  bool Selected(Covers covers) const;
  std::vector<SelectionStep> steps_;
  quint64 version_ = 0;
};

}  // namespace rd
