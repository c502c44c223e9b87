#pragma once
#include <QTableView>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/widgets/FlexGridModel.h"
#include "platform/widgets/GridSelectionModel.h"
#include "platform/widgets/RecordSelection.h"

namespace rd {

// The system's grid. Indexes are the grid's own: row 0 the captions (shown
// as the column heads), column 0 the fixed column (shown as the narrow row
// head), data rows 1 to Rows() - 1, columns 1 to Cols() - 1. Whole rows are
// selected, several at a time; a click on a caption sorts by that column;
// cells are not edited in place. Widths are in twips.
//
// Of a paged source the grid owns what the user chose, by record: the
// current record, the anchor of a Shift step and the selection's steps, by
// key (grid column 1); Qt's selection model and current index only show
// them on the rows in view. A click means the record painted under the
// pointer, found before anything is read; a key moves from the current
// record to its neighbour in the order read; a Shift step spans from the
// anchor's record to the target's. Every key, click and wheel turn reads
// what it needs in one state of the database, looked at as it begins.
class FlexGrid : public QTableView {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  // Takes the recordset's rows as the grid's own (shared until changed):
  // one column per field keyed and captioned by the field name, one row per
  // record; the first data row becomes the current, selected row.
  void SetDataSource(const Recordset& recordset);
  // Binds rows that are read as the view and the grid's readers reach
  // them, with as many rows as were counted. The view reads the pages it
  // is about to show when it scrolls or is resized, never while it paints;
  // after a failed read it stays where it was and reads nothing more until
  // the user acts again (a key, the wheel, the scroll bar, a click). Rows
  // in view that could not be read show a dimmed "…". A click on a
  // caption reads the rows again in that column's order; that order is
  // kept when the next paged source has the column.
  void SetPagedSource(std::shared_ptr<PagedQuery> rows);
  // The rows bound last, in the order they came (not as sorted or edited);
  // a paged source is read whole first (empty when that fails).
  Recordset DataSource() const;
  // Reads the rest of a paged source.
  PagedQuery::Status FinishRead() { return model_->FinishRead(); }
  // Whether every row is held (not paged, or read to its end).
  bool AllRowsHeld() const { return model_->AllRowsHeld(); }
  // After FinishRead, a paged source keeps only the rows around the view.
  void LetGoOfRows() { model_->LetGoOfRows(); }
  // Where another connection changed the database, reads the rows in view
  // again; the selection follows its records.
  PagedQuery::Status ReadAgainIfDatabaseChanged() {
    return model_->ReadAgainIfDatabaseChanged();
  }
  // Reads the data rows [first, last] of a paged source not read yet.
  PagedQuery::Status ReadRows(int first, int last);
  // The paged source, for a read scope over it; null when not paged.
  std::shared_ptr<PagedQuery> Query() const { return model_->PagedShared(); }
  const PagedQuery* Paged() const { return model_->Paged(); }
  int Rows() const { return model_->Rows(); }
  bool SetRows(int rows) { return model_->SetRows(rows); }
  int Cols() const { return model_->Cols(); }
  bool SetCols(int cols) { return model_->SetCols(cols); }
  // Never reads: of a paged row not held, "" (read it first with ReadRows).
  QString TextMatrix(int row, int col) const { return model_->TextMatrix(row, col); }
  bool SetTextMatrix(int row, int col, const QString& text) {
    return model_->SetTextMatrix(row, col, text);
  }
  QString ColKey(int col) const { return model_->ColKey(col); }
  bool SetColKey(int col, const QString& key) { return model_->SetColKey(col, key); }
  bool ColHidden(int col) const;
  void SetColHidden(int col, bool hidden);
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  Qt::Alignment ColAlignment(int col) const { return model_->ColAlignment(col); }
  bool SetColAlignment(int col, Qt::Alignment a) { return model_->SetColAlignment(col, a); }

  // The current data row, -1 when there is none.
  int Row() const;
  // Makes a data row current and the only one selected; other values clear both.
  void SetRow(int row);
  // The selected rows; of a paged source the rows now holding the selected
  // records, found in the state of the database now (so it may read).
  int SelectedRows();
  // The i-th selected row (0-based, rows ascending); -1 when there is none.
  int SelectedRow(int i);
  // The selected rows ascending and, of a paged source, the keys of the
  // selected records no row holds now. False when a read failed.
  bool FindSelectedRows(std::vector<int>* rows, QStringList* gone);
  // Takes records that left the list out of the selection.
  void ForgetRecords(const QStringList& keys);
  // Every row; of a paged source the records in the list now.
  void selectAll() override;
  // Of a paged source: what the user chose.
  const RecordSelection& Selection() const { return records_; }
  ChosenRecord CurrentRecord() const { return current_; }
  ChosenRecord AnchorRecord() const { return anchor_; }
  // The rows Page Up and Page Down move.
  int PageStep() const;

  bool AddItem(const QString& item, int position = -1) { return model_->AddItem(item, position); }
  bool RemoveItem(int row) { return model_->RemoveItem(row); }
  bool SetRowPosition(int row, int position) { return model_->MoveRow(row, position); }
  // Repaints and fits the columns that were not sized by hand to their texts.
  void Refresh();

  QString Tag() const { return tag_; }
  void SetTag(const QString& tag) { tag_ = tag; }

 signals:
  void DblClick(int row);       // row under the mouse, -1 below the rows
  void RowColChange(int row);   // the new current row, -1 when none
  void MouseDown(Qt::MouseButton button, int row);
  // Of a paged source: a read failed; rows shown became other records and
  // were read again; it found another number of records than it counted.
  void ReadFailed(const rd::PagedQuery::Failure& failure);
  void RowsReread();
  void RecordCountChanged(int records);
  // Of a paged source: the record clicked left the list, and nothing
  // changed; the current record left the list, and the current row took
  // the record shown there; rows without a key left the selection, or the
  // current row, as the list was read again. What one gesture meets is
  // told in the order met, a read again (RowsReread) last.
  void ClickedRecordGone();
  void CurrentRecordGone();
  void KeylessRowsUnselected();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Every key that moves the current row selects it; Shift extends the
  // selection from where it started, with or without Ctrl.
  QItemSelectionModel::SelectionFlags selectionCommand(
      const QModelIndex& index, const QEvent* event = nullptr) const override;

 private:
  // Reads the rows the view shows at the scroll bar's value, a row partly
  // shown above it too; false when that failed or reading waits for the
  // user's next action.
  bool ReadView(int value);
  // The first row in view at the scroll bar's value, partly shown or not.
  int TopRow(int value) const;
  void ScrolledTo(int value);
  // Reads the rows in view not read yet, unless reading waits for the user.
  void ReadShown();
  int VisibleRows() const;
  void FitColumns();
  void FitAfterBinding();
  void ResetColumnState();
  void MoveCurrentOffHiddenColumn();
  const std::vector<int>& SelectedRowList();

  // The paged choice (FlexGridChoice.cpp).
  // The record painted at y of the viewport; not set below the rows.
  ChosenRecord PaintedRecordAt(int y) const;
  // The record of a held row, in the state now.
  ChosenRecord RecordAtRow(int row) const;
  // The row of record in the state now; -1 when it left the list. False
  // when a read failed.
  bool RowOfRecord(const ChosenRecord& record, int* row);
  void PressRecord(QMouseEvent* event);
  void DragTo(QMouseEvent* event);
  void MoveByKey(QKeyEvent* event);
  // Makes record, at row, the one selected, the anchor and the current.
  void ChooseAlone(const ChosenRecord& record, int row);
  // A Shift step from the anchor (the current record where the anchor's
  // left the list) to target at targetRow, as the current step
  // (keepOthers) or the whole selection.
  void ExtendTo(const ChosenRecord& target, int targetRow, bool keepOthers,
                RecordSelection::Step step);
  void PlaceCurrent(const ChosenRecord& record, int row);
  // The current column, or the first shown after it.
  int ShownColumn() const;
  // Shows the choice on the rows in view.
  void ShowChoice();
  void StateRenewed();

  FlexGridModel* model_;
  QString tag_;
  std::vector<bool> sizedByHand_;   // by model column
  std::vector<int> hiddenWidthPx_;  // width of a hidden column when shown again
  bool fitting_ = false;
  bool readBlocked_ = false;  // after a failed read, until the user acts
  // A failure met during a scroll-bar drag, told when the drag ends.
  std::optional<PagedQuery::Failure> dragFailure_;
  GridSelectionModel* selection_;
  RecordSelection records_;
  ChosenRecord current_, anchor_;
  // The rows as last painted: their first row, state and keys, and where
  // each was painted (the viewport's y of its top; bottom ends the last).
  struct PaintedRows {
    bool geometry = false;  // painted since the source was bound
    int first = 0;
    quint64 state = 0;
    std::vector<std::optional<QString>> keys;  // none where a row was not held
    std::vector<int> tops;
    int bottom = 0;
  } painted_;
  bool dragging_ = false;
  RecordSelection::Step dragStep_ = RecordSelection::Step::Select;
  bool reverting_ = false;
  int shownTop_ = 0;  // the top row of the last rows read for the view
  int sortSection_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool sortRefused_ = false;
  // The selected rows as last found, and of what: Qt's selection (of a
  // grid of its own rows), or the choice in one state of a paged source.
  std::vector<int> selected_;
  bool selectedStale_ = true;
  struct FoundFor {
    const PagedQuery* query = nullptr;
    quint64 state = 0, choice = 0;
    bool operator==(const FoundFor&) const = default;
  } selectedFor_;
};

}  // namespace rd
