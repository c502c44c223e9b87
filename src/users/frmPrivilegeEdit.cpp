/*
 * Dialog for adding or changing one stored privilege item of a module: its name, description and
 * mode. The caller sets the owning list, edit mode, menu ID, node tag and row, then calls
 * InitControl, and also GetData when modifying, before running the dialog. Save writes through
 * PrivilegeItemStore and refreshes the owning list. Edit mode 0 adds; any other value modifies.
 */
#include "users/frmPrivilegeEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/ButtonRow.h"
#include "platform/widgets/ComboPick.h"
#include "platform/widgets/FlexGrid.h"
#include "users/ModuleNodeTag.h"
#include "users/PrivilegeItemStore.h"
#include "users/frmPrivilegeList.h"

namespace rd {

frmPrivilegeEdit::frmPrivilegeEdit(QWidget* parent)
    : QDialog(parent),
      Label1_(new QLabel(GetLangString(LangKey::PrivilegeNameField), this)),
      Label2_(new QLabel(GetLangString(LangKey::PrivilegeDescriptionField), this)),
      Label3_(new QLabel(GetLangString(LangKey::PrivilegeModeField), this)),
      txtName_(new QLineEdit(this)),
      txtDesc_(new QLineEdit(this)),
      cboMode_(new QComboBox(this)),
      cmdSave_(new QPushButton(GetLangString(LangKey::SavePrivilegesButton), this)),
      cmdCancel_(new QPushButton(GetLangString(LangKey::CancelButton), this)) {
  txtName_->setObjectName(QStringLiteral("txtName"));
  txtDesc_->setObjectName(QStringLiteral("txtDesc"));
  cboMode_->setObjectName(QStringLiteral("cboMode"));
  cmdSave_->setObjectName(QStringLiteral("cmdSave"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  // Each label's mnemonic moves focus to its field.
  Label1_->setBuddy(txtName_);
  Label2_->setBuddy(txtDesc_);
  Label3_->setBuddy(cboMode_);

  auto* fields = new QGridLayout;
  fields->addWidget(Label1_, 0, 0);
  fields->addWidget(txtName_, 0, 1);
  fields->addWidget(Label2_, 1, 0);
  fields->addWidget(txtDesc_, 1, 1);
  fields->addWidget(Label3_, 2, 0);
  fields->addWidget(cboMode_, 2, 1);
  QHBoxLayout* buttons = ButtonRow({cmdSave_, cmdCancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // Enter presses Save.
  cmdSave_->setDefault(true);

  connect(cmdSave_, &QPushButton::clicked, this, &frmPrivilegeEdit::cmdSave_Click);
  // Cancel closes without writing anything.
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmPrivilegeEdit::InitControl() {
  // The modes follow PrivilegeItems::Of: View appears only for master-detail modules. Browse comes
  // first and is preselected.
  const ModuleNodeTag tag(nodeTag_);
  cboMode_->clear();
  cboMode_->addItem(ModuleNodeTag::ModeName(ModuleNodeTag::Browse));
  if (tag.IsMultiRs()) cboMode_->addItem(ModuleNodeTag::ModeName(ModuleNodeTag::View));
  cboMode_->addItem(ModuleNodeTag::ModeName(ModuleNodeTag::Add));
  cboMode_->addItem(ModuleNodeTag::ModeName(ModuleNodeTag::Modify));
  cboMode_->setCurrentIndex(0);
  return true;
}

bool frmPrivilegeEdit::GetData() {
  // Without an owning list there is no row to copy, and the fields stay blank.
  if (!form_) return true;
  const FlexGrid* grid = form_->trvModule();
  // Columns 1 to 3 hold the name, description and mode, as frmPrivilegeList fills them; column 0
  // is the hidden automatic flag.
  txtName_->setText(grid->TextMatrix(row_, 1));
  txtDesc_->setText(grid->TextMatrix(row_, 2));
  // ShowStoredItem is handed the stored mode text for the combo.
  ShowStoredItem(cboMode_, grid->TextMatrix(row_, 3));
  // The name goes to PrivilegeItemStore::Modify together with the menu ID, so it stays fixed. The
  // field is shaded with the window colour to look read-only.
  txtName_->setReadOnly(true);
  QPalette locked = txtName_->palette();
  locked.setColor(QPalette::Base, palette().color(QPalette::Window));
  txtName_->setPalette(locked);
  return true;
}

bool frmPrivilegeEdit::SaveItem() {
  const QString name = txtName_->text();
  const QString description = txtDesc_->text();
  const QString mode = cboMode_->currentText();
  QString error;
  // Edit mode 0 adds, and any other value modifies.
  const bool saved = editMode_ == 0
                         ? PrivilegeItemStore::Add(menuId_, name, description, mode, &error)
                         : PrivilegeItemStore::Modify(menuId_, name, description, mode, &error);
  // On failure the dialog stays open, because cmdSave_Click accepts only after a successful save.
  if (!saved) {
    MsgBox(error, MsgIcon::Critical, MsgButtons::OkOnly, windowTitle(), this);
    return false;
  }
  // The owning list is refreshed so its grid shows the saved item.
  if (form_) form_->RefreshData();
  return true;
}

void frmPrivilegeEdit::cmdSave_Click() {
  if (SaveItem()) accept();
}

}  // namespace rd
