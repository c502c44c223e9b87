/*
 * Keeps a result column by column. Readers go through Stored, which checks that the row and column
 * are in range and that the column holds that row, so any cell outside gives NULL, empty text or
 * false. Writers fill a row through Column, then EndRow counts the row and pads each shorter
 * column with NULL, which keeps every column rows_ long.
 */
#include "platform/db/QueryResult.h"

namespace rd {

const QueryColumn* QueryResult::Stored(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= int(store_.size())) return nullptr;
  const QueryColumn& column = store_[size_t(col)];
  // A column that Column() added after rows were ended holds none of them until the next EndRow
  // pads it.
  return row < column.size() ? &column : nullptr;
}

QVariant QueryResult::Cell(int row, int col) const {
  const QueryColumn* column = Stored(row, col);
  return column ? column->Value(row) : QVariant();
}

QString QueryResult::Text(int row, int col) const {
  const QueryColumn* column = Stored(row, col);
  return column ? column->Text(row) : QString();
}

bool QueryResult::IsNumber(int row, int col) const {
  const QueryColumn* column = Stored(row, col);
  return column && column->IsNumber(row);
}

bool QueryResult::IsNull(int row, int col) const {
  const QueryColumn* column = Stored(row, col);
  return column && column->IsNull(row);
}

QueryColumn& QueryResult::Column(int col) {
  // Grows the store to the named columns or to col + 1, whichever is more: with 3 names, Column(5)
  // makes 6 columns.
  const size_t wanted = size_t(qMax(int(columns.size()), col + 1));
  if (store_.size() < wanted) store_.resize(wanted);
  return store_[size_t(col)];
}

void QueryResult::AppendRow(const QVariantList& values) {
  const int n = int(qMin(values.size(), columns.size()));
  for (int c = 0; c < n; ++c) Column(c).Append(values[c]);
  EndRow();
}

void QueryResult::AppendRowOf(const QueryResult& from, int row) {
  for (int c = 0; c < columns.size(); ++c)
    if (const QueryColumn* column = from.Stored(row, c)) Column(c).AppendFrom(*column, row);
  EndRow();
}

bool QueryResult::IsWholeNumbers(int col) const {
  // A column never stored is NULL on every row, so it passes only when there are no rows.
  if (col < 0 || col >= int(store_.size())) return rows_ == 0;
  const QueryColumn& column = store_[size_t(col)];
  if (column.kind() != QueryColumn::Kind::Integer && rows_ > 0) return false;
  for (int row = 0; row < column.size(); ++row)
    if (column.IsNull(row)) return false;
  return true;
}

bool QueryResult::IsWholeNumbersOrNull(int col) const {
  if (col < 0 || col >= int(store_.size())) return true;
  const QueryColumn::Kind kind = store_[size_t(col)].kind();
  return kind == QueryColumn::Kind::Integer || kind == QueryColumn::Kind::Null;
}

void QueryResult::EndRow() {
  if (store_.size() < size_t(columns.size())) store_.resize(size_t(columns.size()));
  ++rows_;
  for (QueryColumn& column : store_)
    while (column.size() < rows_) column.AppendNull();
}

void QueryResult::Clear() {
  columns.clear();
  store_.clear();
  rows_ = 0;
}

}  // namespace rd
