/*
 * Shows the rows of an option record source in a grid and hands the chosen row back to the form
 * that opened it. RefreshData must run before the dialog is shown: it fills the grid from the
 * SELECT of the source's first field row and titles each column from its field row. OK, or a
 * double-click on a data row, writes the values of the columns named in the return field into the
 * form's ReturnValue property, joined by ';', and sets its OKFlag property.
 */
#include "edit/frmOption.h"

#include <QPushButton>

#include "browse/RecordSource.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/FlexGrid.h"

namespace rd {

frmOption::frmOption(QWidget* parent)
    : QDialog(parent),
      vsData_(new FlexGrid(this)),
      cmdOK_(new QPushButton(this)),
      cmdCancel_(new QPushButton(this)) {
  setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
  vsData_->setObjectName(QStringLiteral("vsData"));
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  vsData_->setGeometry(Twips::ToPx(0, 0, 7380, 4560));
  cmdOK_->setGeometry(Twips::ToPx(4440, 4680, 1335, 375));
  cmdCancel_->setGeometry(Twips::ToPx(6000, 4680, 1335, 375));
  resize(Twips::ToPx(7380), Twips::ToPx(5130));
  cmdOK_->setText(GetLangString(LangKey::OkButton));
  cmdCancel_->setText(GetLangString(LangKey::CancelButton));
  cmdOK_->setDefault(true);
  connect(cmdOK_, &QPushButton::clicked, this, &frmOption::cmdOK_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmOption::cmdCancel_Click);
  // Row 0 is the caption row, so a double-click there picks nothing.
  connect(vsData_, &FlexGrid::DblClick, this, [this](int row) {
    if (row > 0) cmdOK_Click();
  });
}

bool frmOption::RefreshData() {
  Recordset source;
  if (!RecordSource::OpenFieldRows(rsName_, source))
    return false;
  Recordset rows;
  // The first field row also carries the SELECT for the whole grid. With no field rows, or a
  // SELECT that cannot be opened, the grid is left as it was and the result is false.
  if (source.Eof() || !OpenRecordset(NullToStr(source.Value("SelectSQL")), rows, 1)) return false;
  vsData_->SetDataSource(rows);
  int i = 1;
  // Field row k titles and shows or hides grid column k. Column 0 is not touched, and field rows
  // beyond the grid's last column are ignored.
  for (source.MoveFirst(); !source.Eof() && i < vsData_->Cols(); source.MoveNext(), ++i) {
    vsData_->SetTextMatrix(0, i, NullToStr(source.Value("Language")));
    vsData_->SetColHidden(i, !VariantToBoolean(source.Value("IsShow")));
  }
  vsData_->Refresh();
  return true;
}

void frmOption::cmdOK_Click() {
  const int row = vsData_->SelectedRow(0);
  if (row > 0 && form_) {
    QStringList values;
    // Each name in the return field is looked up among the column keys, with case ignored. The
    // first match gives the value.
    for (const QString& source : returnField_.split(QLatin1Char(';'))) {
      QString value;
      for (int i = 1; i < vsData_->Cols(); ++i)
        if (vsData_->ColKey(i).compare(source, Qt::CaseInsensitive) == 0) {
          value = vsData_->TextMatrix(row, i);
          break;
        }
      values << value;  // a missing source keeps its place
    }
    form_->setProperty("ReturnValue", values.join(QLatin1Char(';')));
    form_->setProperty("OKFlag", true);
  }
  // The dialog closes even when no data row is chosen. In that case nothing is written to the
  // form.
  accept();
}

void frmOption::cmdCancel_Click() { reject(); }

}  // namespace rd
