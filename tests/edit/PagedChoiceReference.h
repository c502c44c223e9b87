#pragma once
// What the user of a paged grid saw and chose, kept beside the program by
// the rules of the grid's choice: the list as the program last read it,
// the rows painted, the selection as steps, the anchor and the current
// record with the row where it was last shown.
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace choice {

// A row of the list: its key (null where column 1 is NULL) and its Code.
struct Row {
  QString key;
  QString code;
};

// A record chosen: by key, or a keyless row of one state of the list.
struct Record {
  QString key;
  int row = -1;
  int state = -1;
  bool IsSet() const { return !key.isNull() || row >= 0; }
};

class Reference {
 public:
  enum class Kind { Select, Toggle };
  enum class Move { Up, Down, PageUp, PageDown, Home, End, First, Last };

  // Whether rows renewed would leave the choice: a selected keyless row
  // goes with its state; a painted row holding a record (a key) shows
  // another or none.
  bool KeylessSelected() const {
    for (int r = 0; r < Count(); ++r)
      if (rows_[size_t(r)].key.isNull() && SelectedKeyless(r)) return true;
    return false;
  }
  bool PaintedMoved(const std::vector<Row>& rows) const {
    for (int i = 0; i < int(painted_.size()); ++i) {
      const int r = paintedFirst_ + i;
      const QString& key = painted_[size_t(i)].key;
      if (!key.isNull() && (r >= int(rows.size()) || rows[size_t(r)].key != key)) return true;
    }
    return false;
  }

  // The list read again in a new state (another user's commit seen, or
  // another order): keys stay chosen, keyless rows of the old state go.
  void Renew(std::vector<Row> rows) {
    ++state_;
    rows_ = std::move(rows);
  }
  // A new list (Refresh, a filter, the refresh after a delete): row 1 chosen.
  void Restart(std::vector<Row> rows) {
    Renew(std::move(rows));
    steps_.clear();
    current_ = anchor_ = {};
    if (!rows_.empty()) ChooseAlone(0);
  }
  // Rows [first, last] painted; the current record, where among them, is
  // shown there.
  void Painted(int first, int last) {
    paintedFirst_ = first;
    painted_.clear();
    for (int r = first; r <= last && r < Count(); ++r) {
      painted_.push_back(At(r));
      if (!current_.key.isNull() && rows_[size_t(r)].key == current_.key) current_.row = r;
    }
  }
  bool IsPainted(int row) const {
    return row >= paintedFirst_ && row - paintedFirst_ < int(painted_.size());
  }

  // A click on a painted row; false, with nothing changed, when its record
  // left the list.
  bool Click(int row, bool ctrl, bool shift) {
    const int target = RowOf(Painted(row));
    if (target < 0) return false;
    if (shift)
      Extend(target, ctrl, Kind::Select);
    else if (ctrl)
      Toggle(target);
    else
      ChooseAlone(target);
    return true;
  }
  // The press of a drag, then the pointer over painted rows.
  bool Press(int row, bool ctrl) {
    dragKind_ = ctrl ? Kind::Toggle : Kind::Select;
    dragging_ = Click(row, ctrl, false);
    return dragging_;
  }
  void DragOver(int row) {
    const int target = RowOf(Painted(row));
    if (dragging_ && target >= 0) Extend(target, true, dragKind_);
  }
  void Release() { dragging_ = false; }

  // A move key; *currentGone when the current record had left the list.
  void Key(Move move, int pageStep, bool shift, bool* currentGone) {
    *currentGone = false;
    const int n = Count();
    if (n == 0) return;
    int base = RowOf(current_);
    if (base < 0 && current_.IsSet()) {
      base = std::clamp(current_.row, 0, n - 1);
      *currentGone = true;
    }
    // By Move: Home and End without Ctrl stay on the current row.
    const int targets[] = {base - 1, base + 1, base - pageStep, base + pageStep, base, base,
                           0,        n - 1};
    int target = targets[int(move)];
    if (base < 0) target = move == Move::Last ? n - 1 : 0;
    target = std::clamp(target, 0, n - 1);
    if (shift)
      Extend(target, true, Kind::Select);
    else
      ChooseAlone(target);
  }
  void SelectAll() {
    steps_.clear();
    if (Count() > 0) steps_.push_back(Range(0, Count() - 1, Kind::Select));
  }

  // The rows holding selected records, ascending, and the selected keys no
  // row holds.
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (int r = 0; r < Count(); ++r)
      if (rows_[size_t(r)].key.isNull() ? SelectedKeyless(r) : Selected(rows_[size_t(r)].key))
        rows.push_back(r);
    return rows;
  }
  QStringList SelectedGone() const {
    QSet<QString> keys;
    for (const Step& step : steps_) keys.unite(step.keys);
    QStringList gone;
    for (const QString& key : keys)
      if (Selected(key) && RowOfKey(key) < 0) gone << key;
    gone.sort();
    return gone;
  }
  void Forget(const QStringList& keys) {
    for (Step& step : steps_)
      for (const QString& key : keys) step.keys.remove(key);
  }

  bool Selected(const QString& key) const {
    bool selected = false;
    for (const Step& step : steps_)
      if (step.keys.contains(key)) selected = step.kind == Kind::Select || !selected;
    return selected;
  }
  bool SelectedKeyless(int row) const {
    bool selected = false;
    for (const Step& step : steps_)
      if (step.state == state_ && step.keyless.contains(row))
        selected = step.kind == Kind::Select || !selected;
    return selected;
  }
  const Record& Current() const { return current_; }
  const Record& Anchor() const { return anchor_; }
  const std::vector<Row>& Rows() const { return rows_; }
  int Count() const { return int(rows_.size()); }
  int State() const { return state_; }
  int RowOf(const Record& record) const {
    if (!record.IsSet()) return -1;
    if (record.key.isNull()) return record.state == state_ ? record.row : -1;
    return RowOfKey(record.key);
  }

 private:
  struct Step {
    QSet<QString> keys;
    QSet<int> keyless;
    int state = 0;
    Kind kind = Kind::Select;
  };
  Record At(int row) const { return {rows_[size_t(row)].key, row, state_}; }
  Record Painted(int row) const {
    return IsPainted(row) ? painted_[size_t(row - paintedFirst_)] : Record();
  }
  int RowOfKey(const QString& key) const {
    for (int r = 0; r < Count(); ++r)
      if (rows_[size_t(r)].key == key) return r;
    return -1;
  }
  Step Range(int from, int to, Kind kind) const {
    Step step;
    step.state = state_;
    step.kind = kind;
    for (int r = std::min(from, to); r <= std::max(from, to); ++r) {
      if (rows_[size_t(r)].key.isNull())
        step.keyless.insert(r);
      else
        step.keys.insert(rows_[size_t(r)].key);
    }
    return step;
  }
  void ChooseAlone(int row) {
    steps_ = {Range(row, row, Kind::Select)};
    anchor_ = current_ = At(row);
  }
  void Toggle(int row) {
    steps_.push_back(Range(row, row, Kind::Toggle));
    anchor_ = current_ = At(row);
  }
  // A Shift step from the anchor to target: the current step or the whole
  // selection. Where the anchor left, from the current record, which is the
  // anchor from then on; where that left too, the target alone.
  void Extend(int target, bool keepOthers, Kind kind) {
    int anchor = RowOf(anchor_);
    if (anchor < 0) {
      anchor = RowOf(current_) >= 0 ? RowOf(current_) : target;
      anchor_ = At(anchor);
    }
    Step range = Range(anchor, target, kind);
    if (!keepOthers) steps_.clear();
    if (!steps_.empty()) steps_.pop_back();
    steps_.push_back(std::move(range));
    current_ = At(target);
  }

  int state_ = 0;
  std::vector<Row> rows_;
  std::vector<Step> steps_;
  Record current_, anchor_;
  int paintedFirst_ = 0;
  std::vector<Record> painted_;
  bool dragging_ = false;
  Kind dragKind_ = Kind::Select;
};

}  // namespace choice
