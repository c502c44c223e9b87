/*
 * Fills a detail grid from a record source's field rows. Each field row gives the detail query's
 * parts and one column's heading and visibility, and the grid's tag keeps the grid-calculate
 * expression. RelationFilter turns a module relation and a master value into the where clause that
 * picks that master's detail rows.
 */
#include "masterdetail/DetailGrid.h"

#include "browse/RecordSource.h"
#include "core/LangKeys.h"
#include "core/ModuleRelation.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/FlexGrid.h"

namespace rd {

bool DetailGrid::Refresh(FlexGrid& grid, const QString& rsName, const QString& filter,
                         Query* query) {
  Recordset rs;
  // A failed open leaves only the heading row and shows nothing here.
  if (!RecordSource::OpenFieldRows(rsName, rs)) {
    grid.SetRows(1);
    return false;
  }
  if (rs.Eof()) {
    grid.SetRows(1);
    MsgBox(ReplaceParams(GetLangString(LangKey::RecordSourceWithoutFields), {rsName}),
           MsgIcon::Critical, MsgButtons::OkOnly, QString(), grid.window());
    return false;
  }
  Query q;
  q.selectSQL = NullToStr(rs.Value("SelectSQL"));
  q.whereArea = RecordSource::ApplyFilter(NullToStr(rs.Value("WhereArea")), filter);
  q.orderArea = NullToStr(rs.Value("OrderArea"));
  q.gridCalculate = NullToStr(rs.Value("GridCalculate"));
  if (query) *query = q;

  Recordset rows;
  const bool opened =
      OpenRecordset(RecordSource::Query(q.selectSQL, q.whereArea, q.orderArea), rows, 1);
  // The grid takes the rows whether or not the query opened; the result reports the open.
  grid.SetDataSource(rows);
  grid.SetTag(q.gridCalculate);
  int col = 1;
  // Column 0 is skipped: field row n titles grid column n, and rows beyond the grid's columns are
  // ignored. With 3 field rows and 5 columns, columns 1 to 3 get headings and column 4 keeps its
  // own.
  for (rs.MoveFirst(); !rs.Eof() && col < grid.Cols(); rs.MoveNext(), ++col) {
    grid.SetTextMatrix(0, col, NullToStr(rs.Value("Language")));
    grid.SetColHidden(col, !VariantToBoolean(rs.Value("IsShow")));
  }
  grid.Refresh();
  return opened;
}

QString DetailGrid::RelationFilter(const QString& relation, const QString& masterValue) {
  const std::optional<ModuleRelation> link = ModuleRelation::Parse(relation);
  // A relation that cannot be parsed gives a filter matching no row, so the grid comes up empty.
  if (!link) return QStringLiteral("1=0");
  return link->detailField + '=' + SqlLiteral(masterValue);
}

}  // namespace rd
