/*
 * User list window built on BrowseWindow. It shows tblUser in the vsData grid with translated
 * heads and the ID column hidden, opens frmUserEdit for adding or modifying a user, prints the
 * list, and deletes users through UserStore.
 */
#include "users/frmUser.h"

#include <iterator>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "masterdetail/ListPrint.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/FlexGrid.h"
#include "users/CentredWindow.h"
#include "users/UserStore.h"
#include "users/frmUserEdit.h"

namespace rd {

namespace {
// Column heads of the user grid, columns 1 to 5.
constexpr LangKey kColumnHeads[] = {LangKey::UserIdField, LangKey::UserNameField,
                                    LangKey::UserPasswordField, LangKey::UserEnabledField,
                                    LangKey::UserAdministratorField};
constexpr int kColumns = int(std::size(kColumnHeads));
// The window opens modally with this size, in twips.
constexpr int kWidth = 9000;
// Both sizes are in twips and are converted to pixels in the constructor.
constexpr int kHeight = 6000;
}  // namespace

frmUser::frmUser(QWidget* parent) : BrowseWindow(parent) {
  setObjectName(QStringLiteral("frmUser"));
  resize(Twips::ToPx(kWidth), Twips::ToPx(kHeight));
  CentreOnFirstShow(this, kHeight, kWidth);
  InitControl();
  CloseOnEscape();
}

bool frmUser::InitControl() {
  BuildListToolbar();
  return true;
}

bool frmUser::RefreshData(const QString& filter) {
  // The filter is appended as raw SQL; trimmed() drops the trailing space when there is no filter.
  QString sql = QStringLiteral("select * from tblUser ");
  if (!filter.isEmpty()) sql += QStringLiteral(" WHERE ") + filter;
  FlexGrid* grid = vsData();
  // If ShowRecords fails, the grid is not retitled.
  if (!ShowRecords(sql.trimmed(), QString())) return false;
  grid->setUpdatesEnabled(false);
  // Column 1 is the ID: it is hidden, but ModifyData still reads it.
  grid->SetColHidden(1, true);
  // Heads are set only on columns that exist, starting at column 1.
  for (int c = 1; c <= kColumns && c < grid->Cols(); ++c)
    grid->SetTextMatrix(0, c, GetLangString(kColumnHeads[c - 1]));
  for (int c = 1; c < grid->Cols(); ++c) grid->SetColAlignment(c, Qt::AlignCenter);
  // The count leaves out the heading row.
  ShowRecordCount(grid->Rows() - 1);
  grid->Refresh();
  grid->setUpdatesEnabled(true);
  return true;
}

bool frmUser::AddData() {
  frmUserEdit editor(this);
  editor.SetForm(this);
  editor.SetEditMode(0);
  editor.setWindowIcon(windowIcon());
  editor.setWindowTitle(CaptionFor(LangKey::AddCaption));
  RunEditor(editor);
  return true;
}

bool frmUser::ModifyData() {
  const int row = ActionRecordRow();
  // Below row 1 no user is chosen for the action.
  if (row < 1) return false;
  frmUserEdit editor(this);
  editor.SetForm(this);
  // The ID comes from the hidden column 1. The old name from column 2 lets UserStore::Modify
  // rename the user's grants.
  editor.SetID(vsData()->TextMatrix(row, 1).trimmed().toLongLong());
  editor.SetOldUserName(vsData()->TextMatrix(row, 2));
  editor.SetEditMode(1);
  editor.setWindowIcon(windowIcon());
  editor.setWindowTitle(CaptionFor(LangKey::AddCaption));
  if (!editor.GetData()) {
    // The user is gone: show the list as it is now.
    RefreshData(QString());
    return false;
  }
  RunEditor(editor);
  return true;
}

bool frmUser::HandleOwnButton(const QString& key) {
  // Every other key returns false.
  if (key != QLatin1String("Print")) return false;
  PrintEveryRow([this] {
    return ListPrint::Print(
        *this, *vsData(), *stbTemplate(),
        ReplaceParams(GetLangString(LangKey::ReportHeading), {QString(), windowTitle()}));
  });
  return true;
}

void frmUser::RunEditor(frmUserEdit& editor) { editor.exec(); }

bool frmUser::DeleteRecord(const QString& key, QString* error) {
  // The key text becomes the ID; text that is not a number gives 0.
  return UserStore::Delete(key.toLongLong(), error);
}

}  // namespace rd
