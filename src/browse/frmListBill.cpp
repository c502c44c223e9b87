/*
 * A modal picker that lists the rows of a query in a grid. GetData fills the grid from the first
 * statement of the SQL and captions its columns. OK, or a double click on a data row, finds the
 * selected row's value in the key column and passes it, together with the form, module, button and
 * full SQL, to FillBillForm. The setters must run before GetData, and GetData before exec.
 */
#include "browse/frmListBill.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "browse/FillBillForm.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/ButtonRow.h"
#include "platform/widgets/FlexGrid.h"

namespace rd {

frmListBill::frmListBill(QWidget* parent)
    : QDialog(parent),
      vsData_(new FlexGrid(this)),
      cmdOK_(new QPushButton(GetLangString(LangKey::OkButton), this)),
      cmdCancel_(new QPushButton(GetLangString(LangKey::CancelButton), this)) {
  setObjectName(QStringLiteral("frmListBill"));
  setWindowTitle(GetLangString(LangKey::SelectBillCaption));
  vsData_->setObjectName(QStringLiteral("vsData"));
  cmdOK_->setDefault(true);
  QHBoxLayout* buttons = ButtonRow({cmdOK_, cmdCancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(vsData_);
  layout->addLayout(buttons);
  resize(640, 400);
  connect(cmdOK_, &QPushButton::clicked, this, &frmListBill::cmdOK_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &frmListBill::cmdCancel_Click);
  // Row 0 is the heading, so a double click on it does nothing.
  connect(vsData_, &FlexGrid::DblClick, this, [this](int row) {
    if (row > 0) cmdOK_Click();
  });
}

void frmListBill::GetData() {
  Recordset rs;
  // Only the text before the first semicolon is run, so "select A from T;x" runs "select A from
  // T". A failed open leaves the grid empty.
  if (!OpenRecordset(sql_.section(QLatin1Char(';'), 0, 0), rs)) return;
  vsData_->SetDataSource(rs);
  // Column 0 is skipped; each heading cell takes the field caption of its column key.
  for (int col = 1; col < vsData_->Cols(); ++col)
    vsData_->SetTextMatrix(0, col, GetFieldCaption(vsData_->ColKey(col)));
  vsData_->Refresh();
}

void frmListBill::cmdOK_Click() {
  const int row = vsData_->SelectedRow(0);
  if (row > 0) {
    QString picked;
    for (int col = 1; col < vsData_->Cols(); ++col) {
      // The key column is matched by name ignoring case; if no column matches, an empty value is
      // passed.
      if (vsData_->ColKey(col).compare(key_, Qt::CaseInsensitive) == 0) {
        picked = vsData_->TextMatrix(row, col);
        break;
      }
    }
    FillBillForm(form_, moduleName_, button_, sql_, key_, picked);
  }
  // OK closes the picker even when no data row is selected, and nothing is filled in that case.
  accept();
}

void frmListBill::cmdCancel_Click() { reject(); }

}  // namespace rd
