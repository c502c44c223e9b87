/*
 * Lists the column rows of one designed table, the tblTable rows whose TableName is this window's
 * table, in the inherited browse grid, sorted by FieldIndex. Adding and modifying open a
 * frmFieldEdit modally with this window as its form. The editor saves the row, sets this window's
 * table name and calls RefreshData(TableFilter()) itself, so this window does not refresh after
 * the editor closes. Deleting removes one tblTable row by its ID.
 */
#include "designer/frmField.h"

#include "browse/RecordSource.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "designer/frmFieldEdit.h"
#include "masterdetail/ListPrint.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/FlexGrid.h"

namespace rd {

namespace {
// The window opens modally with this size, in twips.
constexpr int kWidth = 9000;
constexpr int kHeight = 6000;
}  // namespace

frmField::frmField(QWidget* parent) : BrowseWindow(parent) {
  setObjectName(QStringLiteral("frmField"));
  // The twips constants are converted to pixels for the current screen.
  resize(Twips::ToPx(kWidth), Twips::ToPx(kHeight));
  InitControl();
  CloseOnEscape();
}

bool frmField::InitControl() {
  BuildListToolbar();
  return true;
}

QString frmField::TableFilter() const {
  return "TableName='" + SqlStr(tableName_) + "'";
}

bool frmField::RefreshData(const QString& filter) {
  QString sql = QStringLiteral(
      "select ID,TableName,FieldIndex,FieldName,FieldType,FieldLength,IsKey,IsAuto,AllowEmpty,"
      "DefaultValue from tblTable ");
  // An unnamed table, a new one before its first column is saved, gets "where 1=0", so the list
  // stays empty instead of showing every table's rows.
  const QString table = tableName_.isEmpty() ? QStringLiteral("where 1=0")
                                             : "where tablename='" + SqlStr(tableName_) + "'";
  // Bracketed, so that an "Or" of the query dialog stays within this table.
  sql += RecordSource::ApplyFilter(table, filter);
  if (!ShowRecords(sql, QStringLiteral("order by FieldIndex"))) return false;
  FlexGrid* grid = vsData();
  grid->setUpdatesEnabled(false);
  // Column 1 holds the row's ID. It is hidden from view, but ModifyData still reads it.
  grid->SetColHidden(1, true);
  // Less one for the header row 0, which is also why ModifyData refuses any row below 1.
  ShowRecordCount(grid->Rows() - 1);
  grid->Refresh();
  grid->setUpdatesEnabled(true);
  return true;
}

int frmField::GetNextFieldIndex() {
  if (tableName_.isEmpty()) return 0;
  Recordset rs;
  if (!OpenRecordset("select max(FieldIndex) from tblTable where TableName='" +
                         SqlStr(tableName_) + "'",
                     rs, 1) ||
      rs.Eof())
    return 0;
  const QVariant highest = rs.Fields(0).Value;
  // max() gives NULL when the table has no rows yet, so the first index is 0. If the highest is 4,
  // the next is 5.
  return highest.isNull() ? 0 : highest.toInt() + 1;
}

bool frmField::AddData() {
  frmFieldEdit editor(this);
  editor.SetForm(this);
  editor.SetEditMode(0);
  editor.setWindowIcon(windowIcon());
  editor.SetMaxID(QString::number(GetNextFieldIndex()));
  editor.setWindowTitle(CaptionFor(LangKey::AddCaption));
  editor.InitControl();
  // Returns true whether or not the user saved, because the editor refreshes the list on its own.
  RunEditor(editor);
  return true;
}

bool frmField::ModifyData() {
  const int row = ActionRecordRow();
  if (row < 1) return false;
  frmFieldEdit editor(this);
  editor.SetForm(this);
  // The ID comes from the hidden column 1 of the chosen row.
  editor.SetID(vsData()->TextMatrix(row, 1).trimmed().toLongLong());
  editor.SetEditMode(1);
  editor.setWindowIcon(windowIcon());
  editor.setWindowTitle(CaptionFor(LangKey::AddCaption));
  editor.InitControl();
  // The editor is not shown when its row can't be read or has been deleted meanwhile.
  if (!editor.GetData()) return false;
  RunEditor(editor);
  return true;
}

void frmField::vsData_DblClick() {
  if (vsData()->SelectedRows() > 0) ModifyData();
}

void frmField::RunEditor(frmFieldEdit& editor) { editor.exec(); }

bool frmField::HandleOwnButton(const QString& key) {
  if (key == QLatin1String("Print"))
    return PrintEveryRow(
        [this] { return ListPrint::Print(*this, *vsData(), *stbTemplate(), windowTitle()); });
  if (key != QLatin1String("Refresh")) return false;
  // Refreshing an unnamed table passes "1=0", which matches no row.
  RefreshData(tableName_.isEmpty() ? QStringLiteral("1=0") : TableFilter());
  return true;
}

bool frmField::DeleteRecord(const QString& key, QString* error) {
  // A key that is not a number converts to 0 and gives "ID=0".
  return ExecuteSQL("delete from tblTable WHERE ID=" + QString::number(key.toLongLong()), error);
}

}  // namespace rd
