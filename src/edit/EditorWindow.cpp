/*
 * Base dialog for record editors. It owns the RecordForm fields_ and lays out Save, Save-and-Add
 * and Cancel buttons in twips. Field-leave and choice events become recalculations and
 * display-format updates. Load calls BuildForm, sets the tab order and recalculates; Save and Add
 * first call FinishEditing, so the focused field's leave logic runs before SaveData reads the
 * values. Every handler catches std::exception and shows its text as a critical message, which
 * keeps an exception from crossing Qt's event loop.
 */
#include "edit/EditorWindow.h"

#include <QPushButton>
#include <exception>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "expressions/modExpressions.h"
#include "edit/modForm.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/TabOrder.h"

namespace rd {

namespace {
// Sizes are in twips: buttons 1335 wide placed 1440 apart leave a gap of 105 twips.
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;
constexpr int kButtonPitch = 1440;
}  // namespace

EditorWindow::EditorWindow(QWidget* parent) : QDialog(parent), fields_(new RecordForm(this)) {
  setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
}

EditorWindow::~EditorWindow() {
  // Hiding a window that is being deleted moves the focus out of its field;
  // what leaving a field runs must not reach this half-deleted window.
  fields_->disconnect(this);
}

QPushButton* EditorWindow::MakeButton(QWidget* parent, const char* name, int left, int top) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  // A focused button takes Enter; elsewhere Enter goes to the default one.
  button->setAutoDefault(true);
  button->setGeometry(Twips::ToPx(left, top, kButtonWidth, kButtonHeight));
  return button;
}

void EditorWindow::AddEditButtons(int saveLeft) {
  cmdSave_ = MakeButton(this, "cmdSave", saveLeft, 0);
  // With saveLeft 3000, Save starts at 3000, Add at 4440 and Cancel at 5880, all at top 0 until
  // MoveEditButtons.
  cmdAdd_ = MakeButton(this, "cmdAdd", saveLeft + kButtonPitch, 0);
  cmdCancel_ = MakeButton(this, "cmdCancel", saveLeft + 2 * kButtonPitch, 0);
  // Add is the default, so Enter saves and starts a new record.
  cmdAdd_->setDefault(true);

  connect(cmdSave_, &QPushButton::clicked, this, &EditorWindow::cmdSave_Click);
  connect(cmdAdd_, &QPushButton::clicked, this, &EditorWindow::cmdAdd_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &EditorWindow::cmdCancel_Click);
  connect(fields_, &RecordForm::SelectClicked, this, &EditorWindow::cmdSelect_Click);
  connect(fields_, &RecordForm::FieldEvent, this,
          [this](int label, ControlKind kind, bool lostFocus) {
            // The base RecalculatesOn always returns true; subclasses can filter by control kind
            // or by focus loss.
            if (!RecalculatesOn(kind, lostFocus)) return;
            try {
              // The label's tag carries the field definition that CalculateField evaluates.
              CalculateField(*fields_, fields_->Label1.Tag(label));
              SetDisplayFormat(*fields_);
            } catch (const std::exception& e) {
              showError(QString::fromUtf8(e.what()));
            }
          });
  // Enter makes a new line in a text area, elsewhere it presses the enter button.
  connect(fields_, &RecordForm::TextAreaFocus, this,
          [this](bool entered) { EnterButton()->setDefault(!entered); });
}

void EditorWindow::SetEditButtonTexts() {
  cmdSave_->setText(GetLangString(LangKey::SaveButton));
  cmdAdd_->setText(GetLangString(LangKey::SaveAndAddButton));
  cmdCancel_->setText(GetLangString(LangKey::CancelButton));
}

void EditorWindow::MoveEditButtons(int top) {
  // Only the vertical position changes; each button keeps its x.
  for (QPushButton* button : {cmdSave_, cmdAdd_, cmdCancel_})
    button->move(button->x(), Twips::ToPx(top));
}

bool EditorWindow::RecalculatesOn(ControlKind, bool) const { return true; }

void EditorWindow::showError(const QString& text) {
  MsgBox(text, MsgIcon::Critical, MsgButtons::OkOnly, windowTitle(), this);
}

bool EditorWindow::Load() {
  if (!BuildForm()) return false;
  // Focus starts on the first control of the visual tab order, when there is one.
  if (QWidget* first = SetVisualTabOrder(this)) first->setFocus();
  // Calculated fields get values before the first display.
  fields_->RecalculateAll();
  SetDisplayFormat(*fields_);
  return true;
}

bool EditorWindow::CheckData() {
  const std::optional<RecordForm::KeyScope> scope = CheckScope();
  // Without a scope, for example when the record source cannot load, the check fails.
  return scope && fields_->CheckData(*scope);
}

void EditorWindow::cmdSave_Click() {
  try {
    // The leave event of the focused field is forced first, so its recalculation lands in the
    // saved values.
    fields_->FinishEditing();
    if (SaveData()) accept();
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

void EditorWindow::cmdAdd_Click() {
  try {
    fields_->FinishEditing();
    if (!SaveData()) return;
    // The cleared form is a new record, also for what clearing runs.
    editMode_ = 0;
    ClearData();
    // Defaults are applied after clearing and before recalculation, so calculated fields can use
    // them.
    SetDefaultValue(*fields_);
    fields_->RecalculateAll();
    SetDisplayFormat(*fields_);
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

void EditorWindow::cmdCancel_Click() { reject(); }

void EditorWindow::cmdSelect_Click(int index) {
  try {
    // The select button's tag holds the label index, option record source and return field, as
    // RecordForm::Build sets it.
    SelectOption(this, *fields_, fields_->cmdSelect.Tag(index));
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  }
}

}  // namespace rd
