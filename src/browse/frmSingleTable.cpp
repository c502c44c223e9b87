/*
 * Adds record editing to a one-source browse window. Add and Modify create the frmEdit window from
 * the registry, set it up with this window, the module, the record source and the row, and run it
 * as a modal dialog when it loads. The totals query gets the window's current where area appended,
 * so the totals follow the filter.
 */
#include "browse/frmSingleTable.h"

#include <QDialog>
#include <QPointer>

#include "core/LangKeys.h"
#include "core/RecordEditor.h"
#include "core/WindowRegistry.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Toolbar.h"

namespace rd {

frmSingleTable::frmSingleTable(QWidget* parent) : BrowseWindow(parent) {}

QString frmSingleTable::TotalQuery(const QString& totalSQL) const {
  // For example, "select sum(A) from T" with "where B=2" gives "select sum(A) from T where B=2".
  return totalSQL + ' ' + WhereArea();
}

bool frmSingleTable::ModifyData() {
  const int row = ActionRecordRow();
  return row > 0 && OpenEditor(1, row, LangKey::ModifyCaption);
}

bool frmSingleTable::AddData() { return OpenEditor(0, 0, LangKey::AddCaption); }

bool frmSingleTable::OpenEditor(int editMode, int row, LangKey captionKey) {
  QPointer<QWidget> window = WindowRegistry::Create(QStringLiteral("frmEdit"), this);
  auto* editor = dynamic_cast<RecordEditor*>(window.data());
  if (!editor) {
    delete window;
    return false;
  }
  editor->SetForm(this);
  editor->SetEditMode(editMode);
  editor->SetAllowAdd(CanAdd());
  editor->SetModuleName(ModuleName());
  editor->SetRsName(RsName());
  // Edit mode 1 modifies the given row; mode 0 adds a record and sets no row.
  if (editMode == 1) editor->SetID(row);
  // Messages shown while the editor builds carry its caption.
  window->setWindowIcon(windowIcon());
  window->setWindowTitle(CaptionFor(captionKey));
  const bool loaded = editor->Load();
  // A window that loaded but is not a QDialog is deleted without being shown.
  if (loaded)
    if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->exec();
  // The editor is deleted here in every case; through the QPointer this does nothing if the window
  // is already gone.
  delete window;
  return loaded;
}

// Adding from inside the editor is allowed only while the toolbar has an Add button.
bool frmSingleTable::CanAdd() const { return tbrMain()->Button(QStringLiteral("Add")) != nullptr; }

void frmSingleTable::vsData_DblClick() {
  if (vsData()->SelectedRows() > 0 && CanModify()) ModifyData();
}

}  // namespace rd
