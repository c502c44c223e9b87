/*
 * A modal dialog that edits one user's name, password, enabled flag and administrator flag.
 * GetData fills the fields from record id_. SaveData validates the fields, checks that the name is
 * free, then adds a user when editMode_ is 0 or modifies id_ otherwise, and refreshes the list in
 * form_ when one is set. Save closes the dialog after a successful save; Save and Add keeps it
 * open, clears the fields and switches to adding. From the store, an empty error text is warned as
 * a record that is gone, and any other text is shown as an error.
 */
#include "users/frmUserEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/LangKeys.h"
#include "core/ModuleWindow.h"
#include "core/modCommon.h"
#include "core/modUser.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/ButtonRow.h"
#include "platform/widgets/TabOrder.h"
#include "users/UserStore.h"

namespace rd {

frmUserEdit::frmUserEdit(QWidget* parent)
    : QDialog(parent),
      lblUserID_(new QLabel(this)),
      txtUserID_(new QLineEdit(this)),
      lblPassword_(new QLabel(this)),
      txtPassword_(new QLineEdit(this)),
      chkValid_(new QCheckBox(this)),
      chkAdmin_(new QCheckBox(this)),
      cmdSave_(new QPushButton(this)),
      cmdAdd_(new QPushButton(this)),
      cmdCancel_(new QPushButton(this)) {
  // The object names let the controls be found by name with findChild.
  txtUserID_->setObjectName(QStringLiteral("txtUserID"));
  txtPassword_->setObjectName(QStringLiteral("txtPassword"));
  chkValid_->setObjectName(QStringLiteral("chkValid"));
  chkAdmin_->setObjectName(QStringLiteral("chkAdmin"));
  cmdSave_->setObjectName(QStringLiteral("cmdSave"));
  cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  // Pressing a label's shortcut key moves focus to its buddy field.
  lblUserID_->setBuddy(txtUserID_);
  lblPassword_->setBuddy(txtPassword_);

  auto* fields = new QGridLayout;
  fields->addWidget(lblUserID_, 0, 0);
  fields->addWidget(txtUserID_, 0, 1);
  fields->addWidget(lblPassword_, 1, 0);
  fields->addWidget(txtPassword_, 1, 1);
  fields->addWidget(chkValid_, 2, 1);
  fields->addWidget(chkAdmin_, 3, 1);
  QHBoxLayout* buttons = ButtonRow({cmdSave_, cmdAdd_, cmdCancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // Tab goes down the fields, then along the buttons from left to right.
  setTabOrder(txtUserID_, txtPassword_);
  setTabOrder(txtPassword_, chkValid_);
  setTabOrder(chkValid_, chkAdmin_);
  setTabOrder(chkAdmin_, cmdSave_);
  setTabOrder(cmdSave_, cmdAdd_);
  setTabOrder(cmdAdd_, cmdCancel_);
  // Enter presses Save and Add, so the dialog stays open for the next user instead of closing.
  cmdAdd_->setDefault(true);

  connect(cmdSave_, &QPushButton::clicked, this, &frmUserEdit::cmdSave_Click);
  connect(cmdAdd_, &QPushButton::clicked, this, &frmUserEdit::cmdAdd_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

  InitCaptions();
  // A new user starts enabled and not an administrator; ClearFields restores the same defaults.
  chkValid_->setChecked(true);
  chkAdmin_->setChecked(false);
}

void frmUserEdit::InitCaptions() {
  lblUserID_->setText(GetLangString(LangKey::UserNameField));
  lblPassword_->setText(GetLangString(LangKey::UserPasswordField));
  chkValid_->setText(GetLangString(LangKey::UserEnabledField));
  chkAdmin_->setText(GetLangString(LangKey::UserAdministratorField));
  cmdSave_->setText(GetLangString(LangKey::SaveButton));
  cmdAdd_->setText(GetLangString(LangKey::SaveAndAddButton));
  cmdCancel_->setText(GetLangString(LangKey::CancelButton));
}

// On failure the fields keep what they held and the caller gets false.
bool frmUserEdit::GetData() {
  UserRecord user;
  QString error;
  if (!UserStore::Load(id_, user, &error)) {
    if (error.isEmpty())
      Warn(GetLangString(LangKey::RecordGone));
    else
      ShowError(error);
    return false;
  }
  txtUserID_->setText(user.userName);
  txtPassword_->setText(user.password);
  chkValid_->setChecked(user.isEnable);
  chkAdmin_->setChecked(user.isAdmin);
  return true;
}

bool frmUserEdit::ValidateData() {
  if (txtUserID_->text().trimmed().isEmpty()) {
    Warn(GetLangString(LangKey::UserNameMissing));
    FocusAndSelect(txtUserID_);
    return false;
  }
  // The name is written into the settings at login, one line per value.
  const QString name = txtUserID_->text().trimmed();
  // trimmed() removes breaks only at the ends, so " ann\n" passes as "ann", while "an\nn" is
  // refused here.
  if (name.contains('\n') || name.contains('\r')) {
    Warn(ReplaceParams(GetLangString(LangKey::LineBreakInValue), {lblUserID_->text()}));
    FocusAndSelect(txtUserID_);
    return false;
  }
  return true;
}

bool frmUserEdit::SaveData() {
  if (!ValidateData()) return false;
  UserRecord user;
  user.userName = txtUserID_->text().trimmed();
  // The password is trimmed too, so leading and trailing spaces are not stored.
  user.password = txtPassword_->text().trimmed();
  user.isEnable = chkValid_->isChecked();
  user.isAdmin = chkAdmin_->isChecked();
  QString error;
  // The id is 0 when adding and id_ when modifying. An empty optional means the lookup itself
  // failed and nothing is saved.
  const std::optional<bool> taken =
      UserStore::NameTaken(user.userName, editMode_ == 0 ? 0 : id_, &error);
  if (!taken) {
    ShowError(error);
    return false;
  }
  if (*taken) {
    Warn(ReplaceParams(GetLangString(LangKey::UserNameTaken), {user.userName}));
    FocusAndSelect(txtUserID_);
    return false;
  }
  // Modify also gets the name the record had when loaded, oldUserName_.
  const bool saved = editMode_ == 0 ? UserStore::Add(user, &error)
                                    : UserStore::Modify(id_, oldUserName_, user, &error);
  if (!saved) {
    if (error.isEmpty())
      Warn(GetLangString(LangKey::RecordGone));
    else
      ShowError(error);
    return false;
  }
  // Only after a modify is the old name handed over with the new one; a new user has no old name.
  if (editMode_ != 0) RenameLoginUser(oldUserName_, user.userName);
  // The list is read again with no filter, so any filter it had is dropped.
  if (form_) form_->RefreshData(QString());
  return true;
}

void frmUserEdit::ClearFields() {
  txtUserID_->clear();
  txtPassword_->clear();
  chkValid_->setChecked(true);
  chkAdmin_->setChecked(false);
  txtUserID_->setFocus();
}

void frmUserEdit::cmdSave_Click() {
  if (SaveData()) accept();
}

void frmUserEdit::cmdAdd_Click() {
  if (!SaveData()) return;
  ClearFields();
  // After this, the next save adds a new user instead of modifying id_ again, and NameTaken is
  // passed 0.
  editMode_ = 0;
}

// Warnings carry the exclamation icon and errors the critical one, both titled with the dialog's
// title.
void frmUserEdit::Warn(const QString& text) {
  MsgBox(text, MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
}

void frmUserEdit::ShowError(const QString& error) {
  MsgBox(error, MsgIcon::Critical, MsgButtons::OkOnly, windowTitle(), this);
}

}  // namespace rd
