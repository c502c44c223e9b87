/*
 * A Qt table model over a grid whose row 0 and column 0 are a caption row and a fixed column. Each
 * data row is a record of a shared query result, a list of its own texts, or an empty row, and
 * rows_ maps grid rows to these; a paged binding replaces that map with a PagedQuery that reads
 * pages on demand and tells the model of count and state changes through a listener. Any edit of
 * the data rows first calls Detach, which reads every row and turns the paged binding into an
 * ordinary bound result. Sorting first asks the database for an ordered query and otherwise
 * reorders rows_ in memory with SQLite-like keys.
 */
#include "platform/widgets/FlexGridModel.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <algorithm>
#include <functional>
#include <numeric>

#include "platform/db/RecordFinder.h"
#include "platform/ui/FreedMemory.h"
#include "platform/ui/WaitCursor.h"

namespace rd {

namespace {

// A cell as a sort sees it, in SQLite's order: NULL, empty, a number, or
// a text as NOCASE compares it (UTF-8 bytes, ASCII letters folded to lower
// case).
struct CellKey {
  // The enumerator order is the sort order: a key of a lower kind sorts first whatever its value.
  enum Kind { Null, Empty, Number, Text } kind = Empty;
  double value = 0;
  // Integers compare as integers, exactly beyond 2^53.
  bool isInteger = false;
  qint64 integer = 0;
  QByteArray text;
  // Tie-break taken from the grid's ID column; it stays 0 when there is none or the sort is by
  // that column.
  qint64 id = 0;
};

// Two integer keys compare exactly, so 2^53 + 1 sorts after 2^53 even though both become the same
// double; any mix falls back to comparing the doubles.
int CompareNumbers(const CellKey& a, const CellKey& b) {
  if (a.isInteger && b.isInteger) return a.integer < b.integer ? -1 : (a.integer > b.integer);
  return a.value < b.value ? -1 : (a.value > b.value ? 1 : 0);
}

// Only bytes 'A' to 'Z' change, so a non-ASCII letter such as 'Ä' keeps its case and its UTF-8
// byte order.
QByteArray NoCaseBytes(const QString& text) {
  QByteArray bytes = text.toUtf8();
  for (char& c : bytes)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return bytes;
}

// Kind first, then value within a kind, then id, so only keys equal in all three compare as 0 and
// keep their order under the stable sort.
int CompareKeys(const CellKey& a, const CellKey& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  int c = 0;
  if (a.kind == CellKey::Number) c = CompareNumbers(a, b);
  if (a.kind == CellKey::Text) c = a.text.compare(b.text);
  return c != 0 ? c : (a.id < b.id ? -1 : (a.id > b.id));
}

}  // namespace

// Starts with just the fixed column, so Cols() is 1 and columnCount() is 0 before anything is
// bound.
FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) { cols_.resize(1); }

void FlexGridModel::Bind(std::shared_ptr<const QueryResult> rows) {
  beginResetModel();
  Take(std::move(rows));
  endResetModel();
}

// Must run between a begin and end of a model reset: it drops the paged binding, own texts and
// sort key, then rebuilds the columns behind the fixed one.
void FlexGridModel::Take(std::shared_ptr<const QueryResult> rows) {
  // What is replaced goes first, so that two bindings are never held at once.
  if (paged_) paged_->SetListener({});
  paged_.reset();
  sortKey_.clear();
  rows_ = {};
  own_ = {};
  bound_ = std::move(rows);
  cols_.assign(1, Column());
  if (bound_) {
    for (int f = 0; f < bound_->columns.size(); ++f)
      cols_.push_back({bound_->columns[f], bound_->columns[f], f, {}});
    // Identity map: data row r shows record r, e.g. 3 records give rows_ = {0, 1, 2}.
    rows_.resize(size_t(bound_->rowCount()));
    std::iota(rows_.begin(), rows_.end(), 0);
  }
}

void FlexGridModel::BindPaged(std::shared_ptr<PagedQuery> rows) {
  if (!rows) return Bind(nullptr);
  beginResetModel();
  Take(nullptr);
  const QStringList& names = rows->Columns();
  for (int f = 0; f < names.size(); ++f) cols_.push_back({names[f], names[f], f, {}});
  paged_ = std::move(rows);
  ListenTo(*paged_);
  endResetModel();
}

void FlexGridModel::ListenTo(PagedQuery& rows) {
  // Each callback keeps this, so the listener must be cleared (SetListener({})) before the query
  // is dropped or the model is destroyed.
  rows.SetListener({[this](int from, int to, const std::function<void()>& change) {
                      ChangeCount(from, to, change);
                    },
                    [this](bool) {
                      ShowAllChanged();
                      emit StateRenewed();
                    },
                    [this](const PagedQuery::Failure* failure, bool shownMoved) {
                      if (failure) emit ReadFailed(*failure);
                      if (shownMoved) emit RowsReread();
                    }});
}

// The count is read from the query, so change() must run between begin and end: from 10 to 7
// removes model rows 7 to 9, from 7 to 10 inserts rows 7 to 9.
void FlexGridModel::ChangeCount(int from, int to, const std::function<void()>& change) {
  if (to < from) {
    beginRemoveRows(QModelIndex(), to, from - 1);
    change();
    endRemoveRows();
  } else if (to > from) {
    beginInsertRows(QModelIndex(), from, to - 1);
    change();
    endInsertRows();
  } else {
    change();
  }
  if (to != from) emit RecordCountChanged(to);
}

void FlexGridModel::ShowAllChanged() {
  // Skipped with no data rows, since index(-1, ...) would be invalid.
  if (DataRows() > 0) emit dataChanged(index(0, 0), index(DataRows() - 1, columnCount() - 1));
}

std::shared_ptr<const QueryResult> FlexGridModel::BoundRows() const {
  return paged_ ? paged_->AllRows() : bound_;
}

PagedQuery::Status FlexGridModel::FetchRows(int first, int last) {
  // A state renewed here compares the rows the user saw, not those about
  // to be shown.
  PagedQuery::Scope scope(paged_);
  // The scope opened above stays open across the read below, so the state the shown rows come from
  // is settled before Read opens its own.
  if (paged_) paged_->ShowRows(first, last);
  return Read(first, last);
}

PagedQuery::Status FlexGridModel::ReadRows(int first, int last) {
  // Rows held are of the state their reader found them in.
  if (!paged_ || paged_->Holds(first, last)) return PagedQuery::Status::Read;
  return Read(first, last);
}

PagedQuery::Status FlexGridModel::Read(int first, int last) {
  if (!paged_) return PagedQuery::Status::Read;
  PagedQuery::Scope scope(paged_);
  if (!scope.Ok()) return PagedQuery::Status::Failed;
  if (paged_->Holds(first, last)) return PagedQuery::Status::Read;
  WaitCursor wait;
  if (paged_->Reach(first, last) == PagedQuery::Status::Failed) return PagedQuery::Status::Failed;
  // Clamped to the data rows, e.g. first -3 and last 50 with 20 rows tell rows 0 to 19; a range
  // wholly outside tells nothing.
  first = std::max(first, 0);
  last = std::min(last, DataRows() - 1);
  if (first <= last) emit dataChanged(index(first, 0), index(last, columnCount() - 1));
  return PagedQuery::Status::Read;
}

PagedQuery::Status FlexGridModel::ReadAgainIfDatabaseChanged() {
  PagedQuery::Scope scope(paged_);
  return scope.Ok() ? PagedQuery::Status::Read : PagedQuery::Status::Failed;
}

PagedQuery::Status FlexGridModel::FinishRead() {
  // A non-null AllRows means every row is already read, so no scope or database work is needed.
  if (!paged_ || paged_->AllRows()) return PagedQuery::Status::Read;
  PagedQuery::Scope scope(paged_);
  if (!scope.Ok()) return PagedQuery::Status::Failed;
  WaitCursor wait;
  if (paged_->ReadAll() == PagedQuery::Status::Failed) return PagedQuery::Status::Failed;
  ShowAllChanged();
  return PagedQuery::Status::Read;
}

bool FlexGridModel::RowsOf(const RecordSelection& selection, std::vector<int>* rows,
                           QStringList* missing) {
  rows->clear();
  missing->clear();
  if (!paged_) return true;
  PagedQuery::Scope scope(paged_);
  // Rows found by key come first, then rows selected without a key in this state are added; the
  // sort merges both into ascending order.
  if (!scope.Ok() || !RecordFinder(*paged_).RowsOf(selection.Keys(), rows, missing)) return false;
  const std::vector<int> keyless = selection.KeylessRows(paged_->StateId());
  rows->insert(rows->end(), keyless.begin(), keyless.end());
  std::sort(rows->begin(), rows->end());
  return true;
}

void FlexGridModel::LetGoOfRows() {
  // Keeps the pages of PageRows and releases the rest before handing freed memory back.
  if (paged_) paged_->LetGoOfAll(paged_->PageRows());
  ReturnFreedMemory();
}

bool FlexGridModel::Detach() {
  if (!paged_) return true;
  if (FinishRead() == PagedQuery::Status::Failed) return false;
  // Every row is read and still its record; the count stays.
  bound_ = paged_->AllRows();
  rows_.resize(size_t(bound_->rowCount()));
  std::iota(rows_.begin(), rows_.end(), 0);
  // The listener is cleared before the query is released so none of its callbacks reaches this
  // model afterwards; the column field indices stay valid against AllRows.
  paged_->SetListener({});
  paged_.reset();
  sortKey_.clear();
  return true;
}

bool FlexGridModel::SetRows(int rows) {
  if (rows < 1 || !Detach()) return false;
  // Counts include the caption row: growing from 3 to 5 inserts model rows 2 and 3 as empty rows,
  // shrinking from 5 to 3 removes them; Detach runs first because its read may change the count.
  const int now = Rows();
  if (rows > now) {
    beginInsertRows(QModelIndex(), now - 1, rows - 2);
    rows_.resize(size_t(rows - 1), kEmptyRow);
    endInsertRows();
  } else if (rows < now) {
    beginRemoveRows(QModelIndex(), rows - 1, now - 2);
    rows_.resize(size_t(rows - 1));
    endRemoveRows();
  }
  return true;
}

bool FlexGridModel::SetCols(int cols) {
  if (cols < 1) return false;
  const int now = Cols();
  if (cols > now) {
    // Grid counts include the fixed column: growing from 3 to 5 inserts model columns 2 and 3,
    // which have no field and so show "".
    beginInsertColumns(QModelIndex(), now - 1, cols - 2);
    cols_.resize(cols);
    endInsertColumns();
  } else if (cols < now) {
    beginRemoveColumns(QModelIndex(), cols - 1, now - 2);
    cols_.resize(cols);
    // Own texts are indexed by grid column, so each list is cut to the new count and a later grow
    // shows "" rather than old texts.
    for (QStringList& texts : own_)
      if (texts.size() > cols) texts.resize(cols);
    endRemoveColumns();
  }
  return true;
}

bool FlexGridModel::IsUnread(int row) const {
  int at = 0;
  return paged_ && !paged_->Held(row, &at);
}

const QueryResult* FlexGridModel::Record(int record, int* at) const {
  if (paged_) return paged_->Held(record, at);
  // Negative indexes are own-text or empty rows, which have no record.
  if (record < 0) return nullptr;
  *at = record;
  return bound_.get();
}

bool FlexGridModel::IsBoundNumber(int row, int col) const {
  const int field = cols_[col].field;
  int at = 0;
  const QueryResult* rows = field >= 0 ? Record(At(row), &at) : nullptr;
  return rows && rows->IsNumber(at, field);
}

bool FlexGridModel::ShowsNumber(int row, int col) const {
  if (At(row) >= 0) return IsBoundNumber(row, col);
  // A text written into a cell lines up as a read value would.
  const QStringList& texts = OwnTexts(row);
  bool number = false;
  // Parsed with the C locale, so "3.5" aligns right and "3,5" left whatever the user's locale.
  if (col < texts.size()) QLocale::c().toDouble(texts[col], &number);
  return number;
}

const QStringList& FlexGridModel::OwnTexts(int row) const {
  static const QStringList none;
  const int at = At(row);
  // An own row stores -1 - index, e.g. -1 is own_[0] and -3 is own_[2].
  return at == kEmptyRow || at >= 0 ? none : own_[size_t(-1 - at)];
}

QString FlexGridModel::CellText(int row, int col) const {
  const int record = At(row);
  if (record >= 0) {
    const int field = cols_[col].field;
    int at = 0;
    const QueryResult* rows = field >= 0 ? Record(record, &at) : nullptr;
    return rows ? rows->Text(at, field) : QString();
  }
  const QStringList& texts = OwnTexts(row);
  return col < texts.size() ? texts[col] : QString();
}

QStringList& FlexGridModel::MakeOwn(int row) {
  // A row already owning texts is returned as it is; otherwise a bound row copies every column's
  // current text so the untouched cells keep their values.
  if (rows_[row] < 0 && rows_[row] != kEmptyRow) return own_[size_t(-1 - rows_[row])];
  QStringList texts;
  if (rows_[row] >= 0) {
    texts.reserve(Cols());
    for (int c = 0; c < Cols(); ++c) texts << CellText(row, c);
  }
  own_.push_back(std::move(texts));
  // With own_ now of size 3 the row stores -3, which OwnTexts maps back to own_[2].
  rows_[row] = -int(own_.size());
  return own_.back();
}

QString FlexGridModel::TextMatrix(int row, int col) const {
  if (!IsColumn(col) || row < 0 || row >= Rows()) return QString();
  return row == 0 ? cols_[col].caption : CellText(row - 1, col);
}

bool FlexGridModel::SetTextMatrix(int row, int col, const QString& text) {
  if (!IsColumn(col) || row < 0 || row >= Rows()) return false;
  if (row == 0) {
    cols_[col].caption = text;
    // Column 0 is not a model column and has no horizontal header to refresh.
    if (col > 0) emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    return true;
  }
  // Detach may read rows that change the count, so the row is checked again before it is written.
  if (!Detach() || row >= Rows()) return false;
  QStringList& texts = MakeOwn(row - 1);
  while (texts.size() <= col) texts << QString();
  texts[col] = text;
  // The fixed column is the vertical header, so its texts change header data rather than a cell.
  if (col == 0)
    emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
  else
    emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
  return true;
}

QString FlexGridModel::ColKey(int col) const { return IsColumn(col) ? cols_[col].key : QString(); }

bool FlexGridModel::SetColKey(int col, const QString& key) {
  if (!IsColumn(col)) return false;
  cols_[col].key = key;
  return true;
}

Qt::Alignment FlexGridModel::ColAlignment(int col) const {
  return IsColumn(col) ? cols_[col].alignment : Qt::Alignment();
}

bool FlexGridModel::SetColAlignment(int col, Qt::Alignment alignment) {
  if (!IsColumn(col)) return false;
  cols_[col].alignment = alignment;
  if (col > 0 && DataRows() > 0)
    emit dataChanged(index(0, col - 1), index(DataRows() - 1, col - 1),
                     {Qt::TextAlignmentRole});
  return true;
}

bool FlexGridModel::AddItem(const QString& item, int position) {
  if (!Detach()) return false;
  // Position is a grid row, so -1 becomes Rows() and appends after the last data row.
  if (position == -1) position = Rows();
  if (position < 1 || position > Rows()) return false;
  int row = kEmptyRow;
  if (!item.isEmpty()) {
    // Texts beyond the column count are dropped, e.g. "a\tb\tc\td" with Cols() 3 keeps a, b and c.
    own_.push_back(item.split('\t').mid(0, Cols()));
    row = -int(own_.size());
  }
  beginInsertRows(QModelIndex(), position - 1, position - 1);
  rows_.insert(rows_.begin() + (position - 1), row);
  endInsertRows();
  return true;
}

bool FlexGridModel::RemoveItem(int row) {
  if (!Detach() || !IsDataRow(row)) return false;
  beginRemoveRows(QModelIndex(), row - 1, row - 1);
  rows_.erase(rows_.begin() + (row - 1));
  endRemoveRows();
  return true;
}

bool FlexGridModel::MoveRow(int row, int position) {
  if (!Detach() || !IsDataRow(row) || !IsDataRow(position)) return false;
  if (row == position) return true;
  const int from = row - 1, to = position - 1;
  // Qt wants the destination before the move: moving model row 1 to 3 passes 4, and the rotate
  // then shifts rows 2 and 3 up by one.
  beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
  if (to > from)
    std::rotate(rows_.begin() + from, rows_.begin() + from + 1, rows_.begin() + to + 1);
  else
    std::rotate(rows_.begin() + to, rows_.begin() + from, rows_.begin() + from + 1);
  endMoveRows();
  return true;
}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : DataRows();
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Cols() - 1;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return QVariant();
  const int row = index.row();
  const int col = index.column() + 1;
  // An unread row shows the mark in the disabled text colour and has no tooltip or alignment.
  if (IsUnread(row)) {
    if (role == Qt::DisplayRole) return QString(kUnreadMark);
    if (role == Qt::ForegroundRole)
      return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    return QVariant();
  }
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return CellText(row, col);
    case Qt::TextAlignmentRole: {
      // A nonzero alignment set by SetColAlignment wins; otherwise numbers align right and
      // everything else left.
      if (cols_[col].alignment) return QVariant::fromValue(cols_[col].alignment);
      const Qt::Alignment horizontal = ShowsNumber(row, col) ? Qt::AlignRight : Qt::AlignLeft;
      return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    default:
      return QVariant();
  }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (orientation == Qt::Horizontal)
    return section >= 0 && section + 1 < Cols() ? cols_[section + 1].caption : QVariant();
  return section >= 0 && section < DataRows() ? CellText(section, 0) : QVariant();
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void FlexGridModel::sort(int column, Qt::SortOrder order) {
  const int col = column + 1;
  if (column < 0 || col >= Cols()) return;
  // Unbound columns and queries the database cannot order fall through to detaching and sorting in
  // memory.
  if (paged_ && cols_[col].field >= 0 && SortPaged(col, order)) return;
  if (!Detach()) {
    emit SortRefused();
    return;
  }
  SortInMemory(col, order);
}

void FlexGridModel::SortInMemory(int col, Qt::SortOrder order) {
  // With fewer than two rows the order cannot change, so no layout signals are sent.
  if (rows_.size() < 2) return;
  int idCol = 0;
  // The first column from 1 on whose key is "ID" in any case supplies the tie-break.
  for (int c = 1; c < Cols() && idCol == 0; ++c)
    if (cols_[c].key.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) idCol = c;
  const int n = int(rows_.size());
  std::vector<CellKey> keys(n);
  for (int r = 0; r < n; ++r) {
    CellKey& key = keys[r];
    // toLongLong gives 0 for a non-numeric ID, so such rows tie with each other on id.
    if (idCol > 0 && idCol != col) key.id = CellText(r, idCol).toLongLong();
    const QString text = CellText(r, col);
    int at = 0;
    const QueryResult* bound = cols_[col].field >= 0 ? Record(At(r), &at) : nullptr;
    // An empty cell is Null only when its bound value is SQL NULL; an empty own text or unbound
    // cell stays Empty.
    if (text.isEmpty()) {
      if (bound && bound->Cell(at, cols_[col].field).isNull()) key.kind = CellKey::Null;
      continue;
    }
    bool number = IsBoundNumber(r, col);
    if (number) {
      const QVariant cell = bound->Cell(at, cols_[col].field);
      key.value = cell.toDouble();
      // Only Int and LongLong cells compare as exact integers; other numeric cells compare by
      // double.
      key.isInteger = cell.typeId() == QMetaType::LongLong || cell.typeId() == QMetaType::Int;
      key.integer = cell.toLongLong();
    } else if (!bound) {
      key.value = QLocale::c().toDouble(text, &number);
      key.integer = QLocale::c().toLongLong(text, &key.isInteger);
    }
    key.kind = number ? CellKey::Number : CellKey::Text;
    if (!number) key.text = NoCaseBytes(text);
  }
  std::vector<int> perm(n);
  std::iota(perm.begin(), perm.end(), 0);
  // The permutation is sorted rather than rows_ so keys stay aligned with their original row
  // indexes.
  std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
    const int c = CompareKeys(keys[a], keys[b]);
    return order == Qt::AscendingOrder ? c < 0 : c > 0;
  });

  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<int> newRowOf(n);
  std::vector<int> sorted(n);
  for (int i = 0; i < n; ++i) {
    // newRowOf inverts perm: old row perm[i] now sits at row i, which remaps the persistent
    // indexes below.
    newRowOf[perm[i]] = i;
    sorted[i] = rows_[perm[i]];
  }
  rows_ = std::move(sorted);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& i : before) after << index(newRowOf[i.row()], i.column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool FlexGridModel::SortPaged(int col, Qt::SortOrder order) {
  // The sort and the first screen it shows are of one state; a state that
  // cannot be read is told as the scope ends.
  PagedQuery::Scope state(paged_);
  // A state that cannot be read refuses the sort without falling back to memory, since detaching
  // would need the same reads.
  if (!state.Ok()) {
    emit SortRefused();
    return true;
  }
  PagedQuery::Failure failure;
  std::shared_ptr<PagedQuery> sorted;
  {
    // The cursor returns before any signal is emitted.
    WaitCursor wait;
    sorted = paged_->Sorted(cols_[col].field, order == Qt::DescendingOrder, &failure);
  }
  if (!sorted) {
    // A query the database cannot order by the column is sorted here.
    if (failure.error.isEmpty() && failure.reason == PagedQuery::Failure::Reason::Database)
      return false;
    emit ReadFailed(failure);
    emit SortRefused();
    return true;
  }
  paged_->SetListener({});
  // The old query stops listening before the swap, and the swap runs inside ChangeCount so views
  // see the old count removed or extended to the new one.
  ChangeCount(paged_->RowCount(), sorted->RowCount(), [&] { paged_ = std::move(sorted); });
  ListenTo(*paged_);
  // Recorded only here, so SortKey stays empty after an in-memory sort.
  sortKey_ = cols_[col].key;
  sortOrder_ = order;
  ShowAllChanged();
  emit StateRenewed();
  emit RowsReplaced();
  return true;
}

}  // namespace rd
