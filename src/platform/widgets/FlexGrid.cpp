/*
 * A table view over a FlexGridModel, numbered from 1. Row 0 is the header row, column 0 is the
 * vertical header, and column c is model column c-1. It binds either a plain recordset or a paged
 * query. For a paged query, every scroll, key, wheel, click and resize reads the shown rows; a
 * failed read blocks reading until the user acts again and returns the scroll bar to the rows last
 * shown. Of a paged source, the chosen records are kept by the grid in records_ rather than by
 * Qt's selection. Column widths are fitted from the header and the first rows unless sized by
 * hand, and hidden columns remember their width.
 */
#include "platform/widgets/FlexGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "platform/db/StatementPulse.h"
#include "platform/ui/Twips.h"

namespace rd {

namespace {
// The width of the vertical header, in twips.
constexpr int kFixedColumnTwips = 255;
// Only this many leading rows are measured when fitting columns.
constexpr int kRowsMeasured = 50;
constexpr int kMaxFittedPx = 320;
constexpr int kMinFittedPx = 40;
// Room for the sort arrow in a fitted header.
constexpr int kSortIndicatorPx = 16;

// Keys that move the current row; left and right are not among them.
bool IsMoveKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}
}  // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent),
      model_(new FlexGridModel(this)),
      selection_(new GridSelectionModel(
          // Of a paged source the choice is the grid's own: Qt only shows it.
          model_, this, [this](const QItemSelection&, QItemSelectionModel::SelectionFlags) {
            return model_->IsPaged();
          })) {
  setModel(model_);
  setSelectionModel(selection_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves to the next control, not to the next cell.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  QHeaderView* heads = horizontalHeader();
  heads->setSectionResizeMode(QHeaderView::Interactive);
  heads->setStretchLastSection(true);
  heads->setHighlightSections(false);
  heads->setSortIndicator(-1, Qt::AscendingOrder);
  heads->setSortIndicatorShown(true);
  setSortingEnabled(true);

  QHeaderView* fixed = verticalHeader();
  fixed->setSectionResizeMode(QHeaderView::Interactive);
  // Row heights follow the view's font.
  fixed->setMinimumSectionSize(fontMetrics().height() / 2);
  fixed->setDefaultSectionSize(fontMetrics().height() + 6);
  fixed->setFixedWidth(Twips::ToPx(kFixedColumnTwips));
  fixed->setHighlightSections(false);

  // A width the user drags is kept from later fitting. Code-driven resizes set fitting_, and the
  // stretched last section changes with the view, so neither counts.
  connect(heads, &QHeaderView::sectionResized, this, [this](int section, int, int newSize) {
    if (fitting_ || newSize <= 0 || section >= int(sizedByHand_.size())) return;
    if (section != horizontalHeader()->logicalIndex(horizontalHeader()->count() - 1))
      sizedByHand_[section] = true;
  });
  // Any selection change makes the cached selected-row list stale.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { selectedStale_ = true; });
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // Emits the 1-based row, or -1 when there is no current row.
            emit RowColChange(current.isValid() ? current.row() + 1 : -1);
          });
  auto stale = [this] { selectedStale_ = true; };
  connect(model_, &QAbstractItemModel::rowsRemoved, this, stale);
  connect(model_, &QAbstractItemModel::rowsInserted, this, stale);
  connect(model_, &QAbstractItemModel::rowsMoved, this, stale);
  connect(model_, &QAbstractItemModel::layoutChanged, this, stale);
  connect(model_, &QAbstractItemModel::modelReset, this, stale);
  // Sorted: the view shows the first rows, the selection stays on its records.
  connect(model_, &FlexGridModel::RowsReplaced, this, [this] {
    verticalScrollBar()->setValue(0);
    ReadShown();
  });
  connect(model_, &FlexGridModel::StateRenewed, this, &FlexGrid::StateRenewed);
  connect(model_, &FlexGridModel::ReadFailed, this, [this](const PagedQuery::Failure& failure) {
    // Nothing more is read until the user acts again.
    readBlocked_ = true;
    // A box opened during a drag would take the scroll bar's release.
    if (verticalScrollBar()->isSliderDown())
      dragFailure_ = failure;
    else
      emit ReadFailed(failure);
  });
  connect(model_, &FlexGridModel::RowsReread, this, &FlexGrid::RowsReread);
  connect(model_, &FlexGridModel::RecordCountChanged, this, &FlexGrid::RecordCountChanged);
  // A sort that could not be read leaves the caption's sign as it was.
  connect(model_, &FlexGridModel::SortRefused, this, [this] { sortRefused_ = true; });
  // The view's own sort slot, connected by setSortingEnabled, runs before this one, so a refusal
  // from that sort is already flagged here. The indicator is then put back with signals blocked,
  // so that no second sort starts.
  connect(heads, &QHeaderView::sortIndicatorChanged, this,
          [this](int section, Qt::SortOrder order) {
            if (!sortRefused_) {
              sortSection_ = section;
              sortOrder_ = order;
              return;
            }
            sortRefused_ = false;
            const QSignalBlocker block(horizontalHeader());
            horizontalHeader()->setSortIndicator(sortSection_, sortOrder_);
          });
  QScrollBar* bar = verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, &FlexGrid::ScrolledTo);
  // Pressing the slider is a new user action and lifts the read block.
  connect(bar, &QScrollBar::sliderPressed, this, [this] { readBlocked_ = false; });
  connect(bar, &QScrollBar::sliderReleased, this, [this] {
    if (!dragFailure_) return;
    // The pending failure is cleared before the emit, so a handler running inside it finds none
    // left.
    emit ReadFailed(*std::exchange(dragFailure_, std::nullopt));
  });
  connect(bar, &QScrollBar::actionTriggered, this, [this](int action) {
    // SliderMove repeats throughout a drag that sliderPressed already counted, so only other
    // actions lift the block.
    if (action != QAbstractSlider::SliderMove) readBlocked_ = false;
  });
  // Keeps the per-column state sized to the column count, keeping existing entries.
  connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { ResetColumnState(); });
  connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] { ResetColumnState(); });
}

void FlexGrid::SetDataSource(const Recordset& recordset) {
  // The indicator is cleared before binding, so no stale sort is applied to the new rows.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  records_.Clear();
  current_ = anchor_ = {};
  setAutoScroll(true);
  model_->Bind(recordset.Rows());
  FitAfterBinding();
  // Chooses the first record, or clears the choice when there are no records.
  SetRow(1);
}

void FlexGrid::SetPagedSource(std::shared_ptr<PagedQuery> rows) {
  // The sort is saved before rebinding, so that it can be restored below on the column with the
  // same key.
  const QString sortKey = model_->SortKey();
  const Qt::SortOrder sortOrder = model_->SortOrder();
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  records_.Clear();
  current_ = anchor_ = {};
  painted_ = {};
  // The grid scrolls to the current record itself, and only when the user moves it.
  setAutoScroll(false);
  model_->BindPaged(std::move(rows));
  readBlocked_ = false;
  shownTop_ = 0;
  FitAfterBinding();
  ReadView(verticalScrollBar()->value());
  // Grid column c is header section c-1.
  for (int c = 1; c < Cols() && !sortKey.isEmpty(); ++c)
    if (ColKey(c) == sortKey) {
      // The view asks the model to sort when the indicator moves.
      horizontalHeader()->setSortIndicator(c - 1, sortOrder);
      break;
    }
  // The first row of the list as it is shown, sorted or not.
  SetRow(1);
}

PagedQuery::Status FlexGrid::ReadRows(int first, int last) {
  // Converts the grid's 1-based rows to the model's 0-based rows.
  return model_->ReadRows(first - 1, last - 1);
}

int FlexGrid::TopRow(int value) const {
  // At the end of the list the row above the scroll bar's is partly shown.
  const int shown = rowAt(0);
  // With a scroll value of 95 and row 94 partly shown at the top, reading starts at 94.
  return shown >= 0 ? std::min(shown, value) : value;
}

int FlexGrid::VisibleRows() const {
  // Adds one for a partly shown bottom row: a 200 px viewport with 20 px rows reads 11 rows.
  return viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1;
}

// Gives false only when a fetch fails, or while reading is blocked and the rows are not held. A
// plain source always gives true.
bool FlexGrid::ReadView(int value) {
  const PagedQuery* paged = model_->Paged();
  if (!paged) return true;
  const int first = TopRow(value);
  const int last = value + VisibleRows() - 1;
  // Inside another statement's beat the connection is not free: rows not
  // held show as not read until the next action reads them.
  if (readBlocked_ || StatementPulse::InBeat()) return paged->Holds(first, last);
  if (model_->FetchRows(first, last) != PagedQuery::Status::Failed) return true;
  readBlocked_ = true;
  return false;
}

void FlexGrid::ScrolledTo(int value) {
  // reverting_ stops the setValue below from coming back through valueChanged.
  if (reverting_) return;
  if (ReadView(value)) {
    shownTop_ = value;
    ShowChoice();
    return;
  }
  // The rows there could not be read: the view stays on the rows it showed.
  reverting_ = true;
  verticalScrollBar()->setValue(shownTop_);
  reverting_ = false;
}

// A move key clears the selection and selects the new row, or extends to it with Shift unless the
// mode is single selection. Other events go to Qt.
QItemSelectionModel::SelectionFlags FlexGrid::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
  if (!event || event->type() != QEvent::KeyPress)
    return QTableView::selectionCommand(index, event);
  const auto* key = static_cast<const QKeyEvent*>(event);
  if (!IsMoveKey(key->key())) return QTableView::selectionCommand(index, event);
  if (key->modifiers() & Qt::ShiftModifier && selectionMode() != SingleSelection)
    return QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows;
  return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  // A modifier alone moves nothing and reads nothing.
  switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      // Modifier keys go straight to Qt without lifting the read block.
      return QTableView::keyPressEvent(event);
    default:
      break;
  }
  readBlocked_ = false;
  if (model_->IsPaged() && IsMoveKey(event->key())) return MoveByKey(event);
  PagedQuery::Scope scope(Query());
  const QModelIndex before = currentIndex();
  QTableView::keyPressEvent(event);
  // A move key on the row it would reach (Ctrl+Home on the first row,
  // Ctrl+End on the last scrolled out of view) still shows and selects it.
  if (IsMoveKey(event->key()) && currentIndex() == before && before.isValid()) {
    scrollTo(before);
    if (!(event->modifiers() & Qt::ShiftModifier))
      selectionModel()->select(before, selectionCommand(before, event));
  }
  // Reads any rows the move scrolled into view.
  ReadShown();
}

void FlexGrid::wheelEvent(QWheelEvent* event) {
  readBlocked_ = false;
  PagedQuery::Scope scope(Query());
  QTableView::wheelEvent(event);
  ReadShown();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  // During a left-button drag on a paged source, DragTo handles the move instead of Qt.
  if (model_->IsPaged() && dragging_ && (event->buttons() & Qt::LeftButton))
    return DragTo(event);
  QTableView::mouseMoveEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QTableView::mouseReleaseEvent(event);
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // After a failed read a resize waits for the user's next action, so that
  // dragging a window edge never waits on a lock again and again.
  ReadShown();
}

void FlexGrid::ReadShown() { ScrolledTo(verticalScrollBar()->value()); }

// Resets the by-hand flags and the remembered widths to the new column count, shows the row
// header, then fits.
void FlexGrid::FitAfterBinding() {
  sizedByHand_.assign(model_->columnCount(), false);
  hiddenWidthPx_.assign(model_->columnCount(), 0);
  verticalHeader()->setVisible(true);
  FitColumns();
}

Recordset FlexGrid::DataSource() const {
  Recordset rs;
  model_->FinishRead();
  // With no bound rows, the recordset comes back unopened.
  if (model_->BoundRows()) rs.OpenRows(model_->BoundRows());
  return rs;
}

void FlexGrid::ResetColumnState() {
  sizedByHand_.resize(model_->columnCount(), false);
  // New columns get the default section size as their remembered width.
  hiddenWidthPx_.resize(model_->columnCount(), horizontalHeader()->defaultSectionSize());
}

bool FlexGrid::ColHidden(int col) const {
  // Column 0 is the row header; an out-of-range column reads as shown.
  if (col == 0) return verticalHeader()->isHidden();
  return col > 0 && col < Cols() && isColumnHidden(col - 1);
}

void FlexGrid::SetColHidden(int col, bool hidden) {
  if (col == 0)
    verticalHeader()->setVisible(!hidden);
  else if (col > 0 && col < Cols() && hidden != isColumnHidden(col - 1)) {
    // The width is remembered before hiding, because Qt reports a hidden section's size as 0.
    if (hidden) hiddenWidthPx_[col - 1] = horizontalHeader()->sectionSize(col - 1);
    setColumnHidden(col - 1, hidden);
    if (hidden) MoveCurrentOffHiddenColumn();
  }
}

// The view's arrow keys do not move a current cell that lies in a hidden
// column: it moves to the first shown column of its row, the selection kept.
void FlexGrid::MoveCurrentOffHiddenColumn() {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !isColumnHidden(current.column())) return;
  for (int c = 0; c < model_->columnCount(); ++c)
    if (!isColumnHidden(c)) {
      selectionModel()->setCurrentIndex(model_->index(current.row(), c),
                                        QItemSelectionModel::NoUpdate);
      return;
    }
}

int FlexGrid::ColWidth(int col) const {
  if (col == 0) return Twips::FromPx(verticalHeader()->width());
  if (col < 0 || col >= Cols()) return 0;
  // A hidden column reports its remembered width, in twips.
  if (isColumnHidden(col - 1)) return Twips::FromPx(hiddenWidthPx_[col - 1]);
  return Twips::FromPx(horizontalHeader()->sectionSize(col - 1));
}

void FlexGrid::SetColWidth(int col, int twips) {
  // Negative twips become 0. Column 0 sets the row header's width.
  const int px = std::max(0, Twips::ToPx(twips));
  if (col == 0) {
    verticalHeader()->setFixedWidth(px);
  } else if (col > 0 && col < Cols()) {
    // fitting_ keeps the resize handler out. The column is then marked by hand here, the last
    // column included.
    fitting_ = true;
    horizontalHeader()->resizeSection(col - 1, px);
    fitting_ = false;
    hiddenWidthPx_[col - 1] = px;
    sizedByHand_[col - 1] = true;
  }
}

int FlexGrid::Row() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() + 1 : -1;
}

void FlexGrid::SetRow(int row) {
  // Row 0, negative rows and rows past the end clear the choice.
  if (row < 1 || row >= Rows()) {
    records_.Clear();
    current_ = anchor_ = {};
    selectionModel()->clear();
    return;
  }
  if (model_->IsPaged()) {
    PagedQuery::Scope scope(Query());
    // A paged row is read first. The count is checked again after the read, since it can change
    // during the read.
    if (!scope.Ok() || model_->ReadRows(row - 1, row - 1) == PagedQuery::Status::Failed) return;
    if (row < Rows()) ChooseAlone(RecordAtRow(row - 1), row - 1);
    return;
  }
  int column = 0;
  while (column < model_->columnCount() - 1 && isColumnHidden(column)) ++column;
  const QModelIndex index = model_->index(row - 1, column);
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

bool FlexGrid::FindSelectedRows(std::vector<int>* rows, QStringList* gone) {
  rows->clear();
  gone->clear();
  if (!model_->IsPaged()) {
    // Merges the ranges into 1-based rows without duplicates: 0-based ranges 2-4 and 3-5 give 3,
    // 4, 5, 6.
    for (const QItemSelectionRange& range : selectionModel()->selection())
      for (int r = range.top(); r <= range.bottom(); ++r) rows->push_back(r + 1);
    std::sort(rows->begin(), rows->end());
    rows->erase(std::unique(rows->begin(), rows->end()), rows->end());
    return true;
  }
  PagedQuery::Scope scope(Query());
  // Maps the kept records to their rows; the keys no longer found go to gone. Gives false when the
  // query cannot be reached or the lookup fails.
  if (!scope.Ok() || !model_->RowsOf(records_, rows, gone)) return false;
  for (int& row : *rows) ++row;
  return true;
}

void FlexGrid::ForgetRecords(const QStringList& keys) { records_.Forget(keys); }

const std::vector<int>& FlexGrid::SelectedRowList() {
  // A look at the database first: a new state finds the rows anew.
  PagedQuery::Scope scope(Query());
  const PagedQuery* paged = model_->Paged();
  const FoundFor now{paged, paged ? paged->StateId() : 0, records_.Version()};
  // A paged list stays valid for the same query, state and record version; a plain list stays
  // valid until a change marks it stale.
  if (paged ? now == selectedFor_ : !selectedStale_) return selected_;
  QStringList gone;
  // On failure the old list is returned and the cache stays stale, so the next call tries again.
  if (FindSelectedRows(&selected_, &gone)) {
    selectedFor_ = now;
    selectedStale_ = false;
  }
  return selected_;
}

int FlexGrid::SelectedRows() { return int(SelectedRowList().size()); }

int FlexGrid::SelectedRow(int i) {
  const std::vector<int>& rows = SelectedRowList();
  // i is 0-based into the list; out of range gives -1.
  return i >= 0 && i < int(rows.size()) ? rows[i] : -1;
}

void FlexGrid::Refresh() {
  FitColumns();
  viewport()->update();
}

void FlexGrid::FitColumns() {
  QHeaderView* heads = horizontalHeader();
  const QFontMetrics metrics = fontMetrics();
  const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
  const int measured = std::min(model_->rowCount(), kRowsMeasured);
  fitting_ = true;
  for (int c = 0; c < model_->columnCount(); ++c) {
    if (c < int(sizedByHand_.size()) && sizedByHand_[c]) continue;
    // The width is the larger of the header text plus margin and sort arrow, and the widest
    // measured cell plus margin, clamped to 40-320 px. Columns sized by hand are skipped.
    int px = heads->fontMetrics().horizontalAdvance(model_->TextMatrix(0, c + 1)) + margin +
             kSortIndicatorPx;
    for (int r = 0; r < measured; ++r)
      px = std::max(px, metrics.horizontalAdvance(model_->TextMatrix(r + 1, c + 1)) + margin);
    px = std::clamp(px, kMinFittedPx, kMaxFittedPx);
    heads->resizeSection(c, px);
    hiddenWidthPx_[c] = px;
  }
  fitting_ = false;
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // Of a paged source the press before chose the record.
  if (!model_->IsPaged()) QTableView::mouseDoubleClickEvent(event);
  const int row = rowAt(event->position().toPoint().y());
  emit DblClick(row >= 0 ? row + 1 : -1);
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  // A click lifts the read block. MouseDown reports the button and the 1-based row under it, or -1
  // off the rows.
  readBlocked_ = false;
  if (model_->IsPaged())
    PressRecord(event);
  else
    QTableView::mousePressEvent(event);
  const int row = rowAt(event->position().toPoint().y());
  emit MouseDown(event->button(), row >= 0 ? row + 1 : -1);
}

}  // namespace rd
