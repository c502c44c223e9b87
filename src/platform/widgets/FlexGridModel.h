#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/PagedQuery.h"
#include "platform/widgets/RecordSelection.h"

namespace rd {

// The cells of a FlexGrid in the grid's own numbering: row 0 holds the
// captions, column 0 is the fixed column; both are counted by Rows() and
// Cols(). As a Qt model it offers the data rows (grid row r is model row
// r - 1) and the columns after the fixed one (grid column c is model column
// c - 1); captions and fixed-column texts are its header data.
//
// Bound rows are read from the query result they came from, which is
// shared and never changed; a row gets texts of its own the first time one
// of its cells is written. Texts are made only when a cell is asked for.
//
// A paged binding holds only the pages it was asked to read, of the one
// state of the database its PagedQuery keeps: FetchRows reads the rows the
// view shows (the view asks before it paints, never while it paints),
// ReadRows those a reader needs; TextMatrix never reads and gives "" for a
// row not held, and a cell of a row not read shows kUnreadMark, dimmed,
// never an empty record. The count is the query's; it changes through row
// inserts and removals. What the reads of a scope met is told once it ends.
// Whatever writes the data rows (a cell of a data row, AddItem,
// RemoveItem, MoveRow, SetRows) first reads every row, and the grid is then
// an ordinary one; a sort reads the rows again in the database's order.
// Sorts order NULL, then empty cells, first, then numbers by value (a text
// written into a cell counts when it is one), then texts by their UTF-8
// bytes with ASCII letters folded, then the ID column; descending is the
// exact reverse.
class FlexGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit FlexGridModel(QObject* parent = nullptr);

  // The DisplayRole of every cell of a paged row not read.
  static constexpr QChar kUnreadMark{0x2026};

  // Columns from the fields (caption and key = field name), one row per
  // record; null rows give an empty grid of one row and one column.
  void Bind(std::shared_ptr<const QueryResult> rows);
  // As Bind, with as many data rows as the query counted.
  void BindPaged(std::shared_ptr<PagedQuery> rows);
  // The rows bound last; of a paged binding only once every row is read.
  std::shared_ptr<const QueryResult> BoundRows() const;
  bool IsPaged() const { return paged_ != nullptr; }
  const PagedQuery* Paged() const { return paged_.get(); }
  std::shared_ptr<PagedQuery> PagedShared() const { return paged_; }
  // The rows [first, last] (0-based data rows) the view shows: read where
  // they are not held, in the state of the database now.
  PagedQuery::Status FetchRows(int first, int last);
  // Reads rows [first, last] for a reader of them, where they are not held.
  PagedQuery::Status ReadRows(int first, int last);
  // One look at the database: where it changed since the held rows were
  // read (another connection committed, or this one saved), the rows are
  // counted and the rows shown read again.
  PagedQuery::Status ReadAgainIfDatabaseChanged();
  // Reads every row of a paged binding.
  PagedQuery::Status FinishRead();
  // The rows now holding the records of selection, ascending; *missing
  // gets the selected keys no row holds. False when a read failed.
  bool RowsOf(const RecordSelection& selection, std::vector<int>* rows, QStringList* missing);
  // Whether every row is held: not paged, or FinishRead done.
  bool AllRowsHeld() const { return !paged_ || paged_->AllRows(); }
  // After FinishRead: a paged binding keeps only the pages around the rows
  // in view; the memory freed goes back to the system.
  void LetGoOfRows();
  // The column key and order of the last sort of a paged binding; the key
  // is empty when it was not sorted.
  QString SortKey() const { return sortKey_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }

  int Rows() const { return DataRows() + 1; }
  int Cols() const { return int(cols_.size()); }
  bool SetRows(int rows);
  bool SetCols(int cols);

  // "" outside the grid; a write outside the grid changes nothing.
  QString TextMatrix(int row, int col) const;
  bool SetTextMatrix(int row, int col, const QString& text);
  QString ColKey(int col) const;
  bool SetColKey(int col, const QString& key);
  Qt::Alignment ColAlignment(int col) const;
  bool SetColAlignment(int col, Qt::Alignment alignment);

  // Tab-separated texts from column 0 on, inserted before grid row
  // position (appended when position is -1 or Rows()).
  bool AddItem(const QString& item, int position = -1);
  bool RemoveItem(int row);
  // Moves a data row to another position, shifting the rows between.
  bool MoveRow(int row, int position);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Sorts the data rows by one column: numbers by value, texts without
  // regard to case, empty cells first; rows of equal keys keep their order.
  // A paged binding is read again in the order of the column instead and
  // emits RowsReplaced; a sort that cannot be read changes nothing and
  // emits SortRefused.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 signals:
  // The data rows hold other records than before (a paged binding sorted).
  void RowsReplaced();
  void SortRefused();
  // A paged read failed.
  void ReadFailed(const PagedQuery::Failure& failure);
  // The rows shown became other records and were read again.
  void RowsReread();
  // The paged binding holds rows of another state of the database (read
  // again, or sorted); told while the state is read, for the selection.
  void StateRenewed();
  // A paged binding found another number of rows than it counted.
  void RecordCountChanged(int records);

 private:
  struct Column {
    QString caption;
    QString key;
    int field = -1;  // index in the bound result, -1 when unbound
    Qt::Alignment alignment;
  };
  // A data row (0-based) is a record of the bound result (its index, 0 up),
  // or a row of texts of its own (-1 - the index in own_), or kEmptyRow.
  // While a paged binding lasts every row is its record and rows_ is empty.
  static constexpr int kEmptyRow = std::numeric_limits<int>::min();
  int DataRows() const { return paged_ ? paged_->RowCount() : int(rows_.size()); }
  int At(int row) const { return paged_ ? row : rows_[size_t(row)]; }

  void Take(std::shared_ptr<const QueryResult> rows);
  // Tells the views of every change of the paged binding's state.
  void ListenTo(PagedQuery& rows);
  // Tells the views that the count goes from `from` to `to` while change runs.
  void ChangeCount(int from, int to, const std::function<void()>& change);
  void ShowAllChanged();
  // The result holding a record and the record's index in it; null when
  // it is not bound or not read.
  const QueryResult* Record(int record, int* at) const;
  // A row of a paged binding that is not held.
  bool IsUnread(int row) const;
  bool IsBoundNumber(int row, int col) const;
  // Whether the cell is shown as a number (right-aligned).
  bool ShowsNumber(int row, int col) const;
  QString CellText(int row, int col) const;
  const QStringList& OwnTexts(int row) const;
  // The row's own texts, made from the bound record the first time.
  QStringList& MakeOwn(int row);
  // Ends a paged binding before the data rows are written; false when its
  // rows cannot be read.
  bool Detach();
  // False when the database cannot order the query by the column.
  bool SortPaged(int col, Qt::SortOrder order);
  void SortInMemory(int col, Qt::SortOrder order);
  // Reads rows [first, last] where they are not held.
  PagedQuery::Status Read(int first, int last);
  bool IsDataRow(int row) const { return row >= 1 && row < Rows(); }
  bool IsColumn(int col) const { return col >= 0 && col < Cols(); }

  std::shared_ptr<const QueryResult> bound_;
  std::shared_ptr<PagedQuery> paged_;
  QString sortKey_;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  std::vector<Column> cols_;
  std::vector<int> rows_;
  std::vector<QStringList> own_;
};

}  // namespace rd
