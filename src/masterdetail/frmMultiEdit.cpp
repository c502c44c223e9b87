/*
 * Master-detail editor: the master's fields above, the detail rows in vsData. Rows are edited one
 * at a time in a row-editor dialog, opened by the list buttons, a double-click, Insert, F2 or
 * Delete, and those edits change only the grid before GridCalculate runs. BuildForm lays out the
 * window and, in mode 1, loads the opener's row and the detail rows carrying its relation value.
 * SaveData writes the master and all rows through MasterDetailSave inside SaveRecord, and
 * loadedRelationValue_ lets a modify delete the stored rows even after the relation field changed.
 */
#include "masterdetail/frmMultiEdit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <exception>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/ModuleRelation.h"
#include "core/ModuleWindow.h"
#include "core/WindowRegistry.h"
#include "core/modCommon.h"
#include "expressions/modExpressions.h"
#include "edit/ModalShow.h"
#include "edit/RecordForm.h"
#include "core/SqlTemplate.h"
#include "masterdetail/DetailGrid.h"
#include "masterdetail/MasterDetailSave.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/FlexGrid.h"

namespace rd {

frmMultiEdit::frmMultiEdit(QWidget* parent)
    : MasterDetailWindow(parent),
      cmdListAdd_(MakeButton(frame1_, "cmdListAdd", 6720, 240)),
      cmdListModify_(MakeButton(frame1_, "cmdListModify", 8160, 240)),
      cmdListDelete_(MakeButton(frame1_, "cmdListDelete", 9600, 240)) {
  fields_->Label1[0]->resize(Twips::ToPx(1095), Twips::ToPx(495));
  vsData_->setGeometry(Twips::ToPx(120, 720, 10815, 2400));
  AddEditButtons(6840);

  connect(cmdListAdd_, &QPushButton::clicked, this, &frmMultiEdit::cmdListAdd_Click);
  connect(cmdListModify_, &QPushButton::clicked, this, &frmMultiEdit::cmdListModify_Click);
  connect(cmdListDelete_, &QPushButton::clicked, this, &frmMultiEdit::cmdListDelete_Click);
  // Row 0 is the heading; double-clicking it does nothing.
  connect(vsData_, &FlexGrid::DblClick, this, [this](int row) {
    if (row > 0) cmdListModify_Click();
  });
  // The detail grid's keys press the list buttons; Enter stays with the
  // default button.
  new QShortcut(Qt::Key_Insert, vsData_, this, &frmMultiEdit::cmdListAdd_Click,
                Qt::WidgetShortcut);
  new QShortcut(Qt::Key_F2, vsData_, this, &frmMultiEdit::cmdListModify_Click,
                Qt::WidgetShortcut);
  new QShortcut(QKeySequence::Delete, vsData_, this, &frmMultiEdit::cmdListDelete_Click,
                Qt::WidgetShortcut);
}

frmMultiEdit::~frmMultiEdit() = default;

bool frmMultiEdit::BuildForm() {
  frame1_->setTitle(GetLangString(LangKey::DetailsFrame));
  const std::optional<int> frameTop =
      BuildMasterArea(editMode_ != 0 ? QStringLiteral("Modify") : QStringLiteral("Add"), false);
  if (!frameTop) return false;

  cmdListAdd_->setText(GetLangString(LangKey::AddButton));
  cmdListModify_->setText(GetLangString(LangKey::ModifyButton));
  cmdListDelete_->setText(GetLangString(LangKey::DeleteButton));
  // The edit buttons sit 200 twips below the frame's bottom.
  const int buttonTop = *frameTop + kFrameHeight + 200;
  SetEditButtonTexts();
  MoveEditButtons(buttonTop);
  setFixedSize(Twips::ToPx(kClientWidth), Twips::ToPx(buttonTop + 880 - kBorderHeight));

  loadedRelationValue_.clear();
  // "1=0" matches no row, so an add starts with an empty grid that still has the detail query's
  // columns.
  QString filter = QStringLiteral("1=0");
  // Only mode 1 loads the opener's row; any other mode takes default values and leaves
  // loadedRelationValue_ empty.
  if (editMode_ == 1) {
    LoadOpenerRow();
    loadedRelationValue_ = MasterRelationValue();
    filter = DetailGrid::RelationFilter(relation_, loadedRelationValue_);
  } else {
    SetDefaultValue(*fields_);
  }
  // Without the detail query's columns, lines could not be saved: stored
  // ones would be lost, new ones written with their placeholders.
  return RefreshData(filter);
}

// The grid's tag holds the GridCalculate expression set by DetailGrid::Refresh. Its assignments
// run first, then every field recalculates and its display format is applied again.
void frmMultiEdit::GridCalculate() {
  ExecCalculate(*fields_, vsData_->Tag());
  fields_->RecalculateAll();
  SetDisplayFormat(*fields_);
}

bool frmMultiEdit::linksMasterField(QString* masterField, QString* detailField) const {
  const std::optional<ModuleRelation> link = ModuleRelation::Parse(relation_);
  if (!link) return false;
  *masterField = link->masterField;
  *detailField = link->detailField;
  // A new master linked by its ID takes the ID the database gives it.
  if (editMode_ == 0 && masterField->compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
    return true;
  // Otherwise the master field must be one of the editor's fields.
  return fields_->FindField(*masterField) != nullptr;
}

bool frmMultiEdit::SaveData() {
  if (!ReadyToSave()) return false;
  QString masterField, detailField;
  if (!linksMasterField(&masterField, &detailField)) {
    showError(ReplaceParams(GetLangString(LangKey::RelationUnlinked), {relation_}));
    return false;
  }
  if (!CheckData()) return false;

  MasterDetailSave save;
  QString error;
  // *error is set only for a source without field rows; a failed read has shown its own message.
  if (!save.LoadTemplates(rsName_, rsName2_, editMode_, &error)) {
    if (!error.isEmpty()) showError(error);
    return false;
  }
  // Bill numbers, master and detail rows are written together or not at all.
  return SaveRecord([&](const SqlTemplate::Values& values, QString* writeError) {
    QString relationValue;
    if (const FieldDef* field = fields_->FindField(masterField)) {
      relationValue = fields_->Value(*field);
      // For a date field, the value from the save values replaces the shown text, so the detail
      // rows carry what the master row stores.
      if (field->kind == ControlKind::DateTime)
        for (const auto& [name, value] : values)
          if (name == field->Field()) {
            relationValue = value;
            break;
          }
    }
    MasterDetailSave::Link link{masterField, detailField, relationValue,
                                editMode_ != 0 ? loadedRelationValue_ : QString()};
    return save.Write(values, editMode_, link, *fields_, writeError);
  });
}

bool frmMultiEdit::ClearData() {
  fields_->ClearData(rsName_);
  RefreshData(QStringLiteral("1=0"));
  return true;
}

void frmMultiEdit::OpenRowEditor(int mode, int row) {
  // The row editor is created by name and must be both a DetailRowEditor and a QDialog; otherwise
  // it is discarded without a message.
  QPointer<QWidget> window = WindowRegistry::Create(QStringLiteral("frmListEdit"), this);
  auto* editor = dynamic_cast<DetailRowEditor*>(window.data());
  auto* dialog = qobject_cast<QDialog*>(window.data());
  if (!editor || !dialog) {
    delete window;
    return;
  }
  try {
    editor->SetForm(this);
    editor->SetEditMode(mode);
    editor->SetRsName(rsName2_);
    // An add sets no row; the editor appends one to the grid on save.
    if (mode == 1) editor->SetID(row);
    dialog->setWindowIcon(windowIcon());
    dialog->setWindowTitle(ReplaceParams(
        GetLangString(mode == 1 ? LangKey::ModifyCaption : LangKey::AddCaption), {windowTitle()}));
    if (editor->Load()) ModalShow::Exec(dialog);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
  // Runs after the dialog closes and after an exception. QPointer gives null if the window has
  // already gone, and deleting null does nothing.
  delete window;
}

void frmMultiEdit::cmdListAdd_Click() { OpenRowEditor(0, 0); }

void frmMultiEdit::cmdListModify_Click() {
  // Row 0 is the heading, so it never opens the editor.
  const int row = vsData_->SelectedRow(0);
  if (row > 0) OpenRowEditor(1, row);
}

void frmMultiEdit::cmdListDelete_Click() {
  if (vsData_->SelectedRows() == 0) return;
  try {
    if (MsgBox(GetLangString(LangKey::ConfirmDelete), MsgIcon::Question, MsgButtons::OkCancel,
               windowTitle(), this) != MsgResult::Ok)
      return;
    std::vector<int> rows;
    for (int i = 0; i < vsData_->SelectedRows(); ++i) rows.push_back(vsData_->SelectedRow(i));
    // Removing from the highest row down keeps the indices still to remove valid: for rows 2 and
    // 5, row 5 goes first, then row 2.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) vsData_->RemoveItem(row);
    GridCalculate();
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

}  // namespace rd
