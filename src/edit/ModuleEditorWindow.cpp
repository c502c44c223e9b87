/*
 * Editor opened from a ModuleWindow. It carries that module's toolbar, with standard images, and
 * sends its clicks to the module's button functions. The opener is tracked through a QPointer, so
 * Form() turns null once the opener is destroyed. LoadOpenerRow shows grid row id_ and remembers
 * its record number, which later saves use. SaveRecord writes the values inside one transaction,
 * holds messages until it ends, then refreshes the opener.
 */
#include "edit/ModuleEditorWindow.h"

#include <exception>

#include "browse/GridRecordID.h"
#include "browse/RecordSource.h"
#include "browse/modToolbar.h"
#include "core/Globals.h"
#include "core/HeldMessages.h"
#include "core/LangKeys.h"
#include "core/ModuleWindow.h"
#include "core/modCommon.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Toolbar.h"

namespace rd {

ModuleEditorWindow::ModuleEditorWindow(QWidget* parent)
    : EditorWindow(parent), tbrMain_(new Toolbar(this)), imgBar_(new ImageList(this)) {
  tbrMain_->setObjectName(QStringLiteral("tbrMain"));
  imgBar_->setObjectName(QStringLiteral("imgBar"));
  AddStandardImages(*imgBar_);
  tbrMain_->SetImageList(imgBar_);
  tbrMain_->setFixedHeight(Twips::ToPx(kToolbarHeight));
  connect(tbrMain_, &Toolbar::ButtonClick, this, &ModuleEditorWindow::tbrMain_ButtonClick);
}

ModuleEditorWindow::~ModuleEditorWindow() = default;

void ModuleEditorWindow::SetOpener(ModuleWindow* form) {
  opener_ = form;
  // The QPointer tracks destruction only when the opener is a QObject; otherwise Form() always
  // returns null.
  openerObject_ = dynamic_cast<QObject*>(form);
}

ModuleWindow* ModuleEditorWindow::Form() const { return openerObject_ ? opener_ : nullptr; }

std::optional<int> ModuleEditorWindow::PlaceToolbar(const QString& mode, int clientWidth) {
  if (!BuildToolbar(this, moduleName_, mode)) return std::nullopt;
  tbrMain_->setGeometry(0, 0, Twips::ToPx(clientWidth), Twips::ToPx(kToolbarHeight));
  // The design height in twips is returned, not the height the buttons' size hints would give.
  return kToolbarHeight;
}

bool ModuleEditorWindow::RunsButton(const QString&) const { return true; }

void ModuleEditorWindow::tbrMain_ButtonClick(ToolbarButton* button) {
  if (!button) return;
  try {
    // Close always closes, whatever RunsButton says.
    if (button->Key() == QLatin1String("Close"))
      reject();
    else if (RunsButton(button->Key()))
      ExecuteButtonFunction(this, moduleName_, button);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

void ModuleEditorWindow::LoadOpenerRow() {
  ModuleWindow* opener = Form();
  if (!opener || !opener->vsData()) return;
  // The record number is kept only when the load succeeds, so a failed load leaves the earlier
  // one.
  if (fields_->LoadData(*opener->vsData(), id_)) loadedId_ = GridRecordID(*opener->vsData(), id_);
}

std::optional<RecordForm::KeyScope> ModuleEditorWindow::CheckScope() const {
  RecordSource source;
  if (!source.Load(rsName_)) return std::nullopt;
  RecordForm::KeyScope scope;
  scope.editMode = editMode_;
  // Without a loaded record the ID is 0; key checks in add mode do not use it.
  scope.recordId = RecordID().value_or(0);
  scope.selectSQL = source.SelectSQL();
  scope.whereArea = source.WhereArea();
  return scope;
}

bool ModuleEditorWindow::ReadyToSave() {
  if (!DbConnection) return false;
  // In modify mode a save must know which record to write.
  if (editMode_ != 0 && !RecordID()) {
    showError(GetLangString(LangKey::RecordWithoutNumber));
    return false;
  }
  return true;
}

bool ModuleEditorWindow::SaveRecord(const RecordWriter& write) {
  // What the steps of the save tell waits until its transaction has ended.
  HeldMessages held;
  QString error;
  const bool saved = WriteRecord(write, &error);
  // Messages from the steps come out once the transaction object has gone; the error then follows
  // them.
  held.Release();
  if (!saved) {
    // An empty error means a step has already shown its own message.
    if (!error.isEmpty()) showError(error);
    return false;
  }
  if (ModuleWindow* opener = Form()) opener->RefreshData(QString());
  return true;
}

bool ModuleEditorWindow::WriteRecord(const RecordWriter& write, QString* error) {
  // Returning without Commit leaves the transaction uncommitted as it goes out of scope.
  Transaction transaction(*DbConnection);
  if (!transaction.Started()) {
    *error = DbConnection->LastError();
    return false;
  }
  std::optional<SqlTemplate::Values> values = fields_->SaveValues(editMode_, rsName_);
  if (!values) {
    // The edits go back to the texts they had before bill numbers were written into them.
    fields_->RestoreBillTexts();
    return false;
  }
  if (editMode_ != 0)
    values->insert(values->begin(), {QStringLiteral("ID"), QString::number(RecordID().value_or(0))});
  if (write(*values, error) && transaction.Commit()) return true;
  fields_->RestoreBillTexts();
  // The database's error is used only when the writer left none.
  if (error->isEmpty()) *error = DbConnection->LastError();
  return false;
}

}  // namespace rd
