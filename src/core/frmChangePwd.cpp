/*
 * Lets the logged-in user replace their password. The constructor lays out three masked rows in a
 * loop. OK trims all three entries, checks the old password for the current login user with
 * CheckUser, and requires the confirmation to match. It then writes the new value to tblUser
 * through bound parameters and closes the dialog only when the update succeeds.
 */
#include "core/frmChangePwd.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modUser.h"
#include "platform/ui/ScreenCentre.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/PasswordBox.h"
#include "platform/widgets/TabOrder.h"

namespace rd {
namespace {
constexpr int kWidth = 6000, kHeight = 2940, kLabelLeft = 480, kBoxLeft = 2400;
}

frmChangePwd::frmChangePwd(QWidget* parent) : QDialog(parent) {
  setFixedSize(Twips::ToPx(kWidth), Twips::ToPx(kHeight));
  // The three arrays run in the same order, so row i gets its label pointer, its box pointer and
  // its caption from the same index.
  QLabel** labels[] = {&lblOldPwd, &lblNewPwd, &lblConfirmPwd};
  QLineEdit** boxes[] = {&txtOldPwd, &txtNewPwd, &txtConfirmPwd};
  const LangKey keys[] = {LangKey::OldPasswordLabel, LangKey::NewPasswordLabel,
                          LangKey::ConfirmPasswordLabel};
  for (int i = 0; i < 3; ++i) {
    // Rows are 480 twips apart, with tops at 300, 780 and 1260.
    const int top = 300 + i * 480;
    QLabel* label = *labels[i] = new QLabel(GetLangString(keys[i]), this);
    label->setGeometry(Twips::ToPx(kLabelLeft, top + 45, kBoxLeft - kLabelLeft - 60, 300));
    QLineEdit* box = *boxes[i] = new QLineEdit(this);
    MaskAsPassword(box);
    box->setGeometry(Twips::ToPx(kBoxLeft, top, kWidth - kBoxLeft - 480, 375));
  }
  cmdOK = new QPushButton(GetLangString(LangKey::OkButton), this);
  cmdCancel = new QPushButton(GetLangString(LangKey::CancelButton), this);
  // Buttons sit 300 twips above the bottom edge, with Cancel flush right and OK 180 twips to its
  // left.
  const int buttonWidth = 1200, buttonTop = kHeight - 420 - 300;
  cmdCancel->setGeometry(Twips::ToPx(kWidth - 480 - buttonWidth, buttonTop, buttonWidth, 420));
  cmdOK->setGeometry(Twips::ToPx(kWidth - 480 - 2 * buttonWidth - 180, buttonTop, buttonWidth, 420));
  cmdOK->setDefault(true);
  cmdCancel->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &frmChangePwd::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmChangePwd::Warn(const QString& text) {
  MsgBox(text, MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
}

void frmChangePwd::cmdOK_Click() {
  const QString oldPwd = TrimAll(txtOldPwd->text());
  const QString newPwd = TrimAll(txtNewPwd->text());
  const QString confirm = TrimAll(txtConfirmPwd->text());
  // Without UserInfo the check runs against an empty user name.
  const QString user = UserInfo ? UserInfo->LoginUser : QString();
  switch (CheckUser(user, oldPwd)) {
    case UserCheck::Passed:
      break;
    case UserCheck::Refused:
      Warn(GetLangString(LangKey::OldPasswordWrong));
      FocusAndSelect(txtOldPwd);
      return;
    // Unread leaves the dialog open without a message of its own here.
    case UserCheck::Unread:
      return;
  }
  // The comparison is made after trimming, so entries that differ only in outer blanks count as
  // equal.
  if (confirm != newPwd) {
    Warn(GetLangString(LangKey::NewPasswordsDiffer));
    FocusAndSelect(txtNewPwd);
    return;
  }
  // Bound, so that only an empty password becomes NULL.
  const QVariant stored = newPwd.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : newPwd;
  if (!DbConnection ||
      !DbConnection->ExecuteBound("update tblUser set [Password]=? where UserName=?",
                                  {stored, user})) {
    // With no connection the message text is empty. With a connection it shows the connection's
    // last error.
    MsgBox(DbConnection ? DbConnection->LastError() : QString(), MsgIcon::Critical,
           MsgButtons::OkOnly, windowTitle(), this);
    return;
  }
  // accept is reached only after the update succeeds. Every failure above keeps the dialog open
  // with its entries.
  accept();
}

void frmChangePwd::showEvent(QShowEvent* e) {
  CentreOnScreen(this);
  QDialog::showEvent(e);
}

}  // namespace rd
