// What the user chose in a grid over a paged source: kept by record and
// shown by Qt's selection model on the rows in view only.
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/db/RecordFinder.h"
#include "platform/widgets/FlexGrid.h"

namespace rd {

namespace {
using Step = RecordSelection::Step;
}  // namespace

int FlexGrid::PageStep() const {
  return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

void FlexGrid::paintEvent(QPaintEvent* event) {
  if (const PagedQuery* paged = model_->Paged()) {
    // What a click means is what was painted under it, where it was
    // painted: a scroll since then moves nothing the user saw.
    painted_.first = TopRow(verticalScrollBar()->value());
    painted_.state = paged->StateId();
    painted_.keys.clear();
    painted_.tops.clear();
    painted_.geometry = true;
    const int last = std::min(painted_.first + VisibleRows(), paged->RowCount()) - 1;
    // A row not held was painted as "…": it means no record. The current
    // record's row is where the user last saw it.
    for (int row = painted_.first; row <= last; ++row) {
      painted_.keys.push_back(paged->Holds(row, row) ? std::optional(paged->KeyAt(row))
                                                     : std::nullopt);
      painted_.tops.push_back(rowViewportPosition(row));
      if (current_.HasKey() && painted_.keys.back() == current_.key) current_.row = row;
    }
    const int rows = int(painted_.keys.size());
    painted_.bottom = rows > 0 ? painted_.tops.back() + rowHeight(painted_.first + rows - 1) : 0;
  }
  QTableView::paintEvent(event);
}

ChosenRecord FlexGrid::PaintedRecordAt(int y) const {
  if (painted_.geometry) {
    // The last painted row whose top is at or above y; nothing below them.
    if (painted_.keys.empty() || y < painted_.tops.front() || y >= painted_.bottom) return {};
    const auto next = std::upper_bound(painted_.tops.begin(), painted_.tops.end(), y);
    const size_t i = size_t(next - painted_.tops.begin()) - 1;
    if (!painted_.keys[i]) return {};
    return {*painted_.keys[i], painted_.first + int(i), painted_.state};
  }
  // Never painted (a grid not shown): the row as held, before anything is read.
  const int row = rowAt(y);
  if (row < 0) return {};
  return model_->Paged()->Holds(row, row) ? RecordAtRow(row) : ChosenRecord();
}

ChosenRecord FlexGrid::RecordAtRow(int row) const {
  const PagedQuery* paged = model_->Paged();
  return {paged->KeyAt(row), row, paged->StateId()};
}

bool FlexGrid::RowOfRecord(const ChosenRecord& record, int* row) {
  *row = -1;
  const std::shared_ptr<PagedQuery> paged = Query();
  if (!record.IsSet()) return true;
  if (!record.HasKey()) {
    if (record.state == paged->StateId()) *row = record.row;
    return true;
  }
  // Where it was last shown first, then wherever it is.
  if (record.row >= 0 && paged->KeyAt(record.row) == record.key) {
    *row = record.row;
    return true;
  }
  return RecordFinder(*paged).RowOf(record.key, row);
}

void FlexGrid::PressRecord(QMouseEvent* event) {
  const ChosenRecord target = PaintedRecordAt(event->position().toPoint().y());
  if (!target.IsSet()) return;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  PagedQuery::Scope scope(Query());
  int row = -1;
  if (!scope.Ok() || !RowOfRecord(target, &row)) return;
  if (row < 0) {
    emit ClickedRecordGone();
    return;
  }
  const ChosenRecord record{target.key, row, Query()->StateId()};
  const bool ctrl = modifiers & Qt::ControlModifier;
  dragging_ = event->button() == Qt::LeftButton;
  dragStep_ = Step::Select;
  if (modifiers & Qt::ShiftModifier) {
    ExtendTo(record, row, ctrl, Step::Select);
  } else if (ctrl) {
    dragStep_ = Step::Toggle;
    records_.Add(RecordSelection::Records::Of(record), Step::Toggle);
    anchor_ = record;
    PlaceCurrent(record, row);
  } else {
    ChooseAlone(record, row);
  }
}

void FlexGrid::DragTo(QMouseEvent* event) {
  const ChosenRecord target = PaintedRecordAt(event->position().toPoint().y());
  if (!target.IsSet() || (target.key == current_.key && target.row == current_.row)) return;
  PagedQuery::Scope scope(Query());
  int row = -1;
  if (!scope.Ok() || !RowOfRecord(target, &row) || row < 0) return;
  ExtendTo({target.key, row, Query()->StateId()}, row, true, dragStep_);
}

void FlexGrid::MoveByKey(QKeyEvent* event) {
  PagedQuery::Scope scope(Query());
  if (!scope.Ok()) return;
  const int count = model_->rowCount();
  if (count == 0) return;
  int base = -1;
  if (!RowOfRecord(current_, &base)) return;
  if (base < 0 && current_.IsSet()) {
    // The current record left the list: the current row keeps its place. A
    // row without a key leaves with the state it was chosen in, not by
    // another user's hand.
    base = std::clamp(current_.row, 0, count - 1);
    if (current_.HasKey())
      emit CurrentRecordGone();
    else
      emit KeylessRowsUnselected();
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  int target = std::max(base, 0);
  switch (event->key()) {
    case Qt::Key_Up: target = base - 1; break;
    case Qt::Key_Down: target = base + 1; break;
    case Qt::Key_PageUp: target = base - PageStep(); break;
    case Qt::Key_PageDown: target = base + PageStep(); break;
    case Qt::Key_Home: target = ctrl ? 0 : target; break;
    case Qt::Key_End: target = ctrl ? count - 1 : target; break;
    default: break;
  }
  if (base < 0) target = event->key() == Qt::Key_End && ctrl ? count - 1 : 0;
  target = std::clamp(target, 0, count - 1);
  // The view moves to the target first: one read brings the rows it shows
  // and the target among them.
  scrollTo(model_->index(target, ShownColumn()));
  if (readBlocked_ || model_->ReadRows(target, target) == PagedQuery::Status::Failed) return;
  const ChosenRecord record = RecordAtRow(target);
  if (event->modifiers() & Qt::ShiftModifier)
    ExtendTo(record, target, true, Step::Select);
  else
    ChooseAlone(record, target);
}

void FlexGrid::selectAll() {
  if (!model_->IsPaged()) return QTableView::selectAll();
  PagedQuery::Scope scope(Query());
  if (!scope.Ok()) return;
  RecordSelection::Records all;
  if (!RecordFinder(*Query()).KeysBetween(0, model_->rowCount() - 1, &all.keys, &all.keyless))
    return;
  all.state = Query()->StateId();
  records_.Clear();
  records_.Add(std::move(all), Step::Select);
  ShowChoice();
}

void FlexGrid::ChooseAlone(const ChosenRecord& record, int row) {
  records_.Clear();
  records_.Add(RecordSelection::Records::Of(record), Step::Select);
  anchor_ = record;
  PlaceCurrent(record, row);
}

void FlexGrid::ExtendTo(const ChosenRecord& target, int targetRow, bool keepOthers, Step step) {
  // From the anchor's record; where it left the list, from the current
  // record's, found by key; where that left too, the target alone. Never
  // from a row where a record was in an older state of the list.
  int anchorRow = -1;
  if (!RowOfRecord(anchor_, &anchorRow)) return;
  if (anchorRow < 0) {
    if (!RowOfRecord(current_, &anchorRow)) return;
    anchor_ = anchorRow < 0 ? target : ChosenRecord{current_.key, anchorRow, Query()->StateId()};
    if (anchorRow < 0) anchorRow = targetRow;
  }
  RecordSelection::Records range;
  if (!RecordFinder(*Query()).KeysBetween(std::min(anchorRow, targetRow),
                                          std::max(anchorRow, targetRow), &range.keys,
                                          &range.keyless))
    return;
  range.state = Query()->StateId();
  if (keepOthers) {
    records_.ReplaceCurrent(std::move(range), step);
  } else {
    records_.Clear();
    records_.Add(std::move(range), step);
  }
  PlaceCurrent(target, targetRow);
}

void FlexGrid::PlaceCurrent(const ChosenRecord& record, int row) {
  current_ = record;
  current_.row = row;
  const QModelIndex index = model_->index(row, ShownColumn());
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  scrollTo(index);
  ReadShown();
  ShowChoice();
}

int FlexGrid::ShownColumn() const {
  int column = std::max(currentIndex().column(), 0);
  while (column < model_->columnCount() - 1 && isColumnHidden(column)) ++column;
  return column;
}

void FlexGrid::ShowChoice() {
  const PagedQuery* paged = model_->Paged();
  if (!paged || model_->columnCount() == 0) return;
  const quint64 state = paged->StateId();
  QItemSelection shown;
  const int top = TopRow(verticalScrollBar()->value());
  const int last = std::min(top + VisibleRows(), model_->rowCount()) - 1;
  int run = -1;  // the first row of the run of selected rows
  int currentRow = -1;
  for (int row = top; row <= last + 1; ++row) {
    const bool held = row <= last && paged->Holds(row, row);
    const bool selected = held && records_.Contains(RecordAtRow(row));
    if (held && current_.HasKey() && paged->KeyAt(row) == current_.key) currentRow = row;
    if (selected && run < 0) run = row;
    if (!selected && run >= 0) {
      shown.select(model_->index(run, 0), model_->index(row - 1, model_->columnCount() - 1));
      run = -1;
    }
  }
  selection_->Show(shown);
  if (!current_.HasKey() && current_.state == state) currentRow = current_.row;
  // Shown where it is in view; where it is not, no row is current.
  const QModelIndex index =
      currentRow >= 0 ? model_->index(currentRow, std::max(currentIndex().column(), 0))
                      : QModelIndex();
  if (index != currentIndex())
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void FlexGrid::StateRenewed() {
  if (records_.ForgetKeylessOutside(model_->Paged()->StateId())) emit KeylessRowsUnselected();
  ShowChoice();
}

}  // namespace rd
