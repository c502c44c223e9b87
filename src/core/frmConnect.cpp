/*
 * Asks for the server, user, password and database, prefilled from the System section of the
 * configuration file, and opens the database with them. On success OK writes the trimmed values
 * back to the configuration and accepts. Cancel closes any connection. A further button hands the
 * dialog to CreateDatabase.
 */
#include "core/frmConnect.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DatabaseConnector.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modBackup.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/PasswordBox.h"
#include "platform/widgets/TabOrder.h"

namespace rd {
namespace {
constexpr int kWidth = 5280, kHeight = 3195;
constexpr int kLabelLeft = 120, kBoxLeft = 1440, kRowHeight = 375;
constexpr int kLabelWidth = 1335, kBoxWidth = 3015;
}  // namespace

frmConnect::frmConnect(QWidget* parent) : QDialog(parent) {
  setFixedSize(Twips::ToPx(kWidth), Twips::ToPx(kHeight));
  setWindowTitle(GetLangString(LangKey::ConnectCaption));

  QLabel** labels[] = {&lblServerName, &lblUserID, &lblPassword, &lblDatabase};
  QLineEdit** boxes[] = {&txtServerName, &txtUserID, &txtPassword, &txtDatabase};
  const LangKey texts[] = {LangKey::ServerNameLabel, LangKey::ServerUserIdLabel,
                           LangKey::ServerPasswordLabel, LangKey::DatabaseNameLabel};
  // The setting keys run in the same order as the labels and boxes, so each row's box is read
  // from, and later written to, the same setting.
  const char* keys[] = {"ServerName", "UserID", "Password", "DataBaseName"};
  for (int row = 0; row < 4; ++row) {
    // Rows are 600 twips apart, with tops at 240, 840, 1440 and 2040.
    const int top = 240 + row * 600;
    auto* label = new QLabel(GetLangString(texts[row]), this);
    label->setGeometry(Twips::ToPx(kLabelLeft, top, kLabelWidth, kRowHeight));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    *labels[row] = label;
    // The password box is prefilled from the configuration like the others, then masked below.
    auto* box = new QLineEdit(GetIniString("System", keys[row], ConfigFile), this);
    box->setGeometry(Twips::ToPx(kBoxLeft, top, kBoxWidth, kRowHeight));
    *boxes[row] = box;
  }
  MaskAsPassword(txtPassword);

  cmdCreateDB = new QPushButton(GetLangString(LangKey::CreateDatabaseButton), this);
  cmdCreateDB->setGeometry(Twips::ToPx(240, 2640, 1575, kRowHeight));
  cmdOK = new QPushButton(GetLangString(LangKey::OkButton), this);
  cmdOK->setGeometry(Twips::ToPx(2040, 2640, 1335, kRowHeight));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(GetLangString(LangKey::CancelButton), this);
  cmdCancel->setGeometry(Twips::ToPx(3720, 2640, 1335, kRowHeight));
  // Only OK takes Enter. Create and Cancel must be clicked or activated with the keyboard.
  for (QPushButton* b : {cmdCreateDB, cmdCancel}) b->setAutoDefault(false);

  // Tab runs through the four boxes, then OK and Cancel, and reaches the create button last even
  // though it was built first.
  setTabOrder(txtServerName, txtUserID);
  setTabOrder(txtUserID, txtPassword);
  setTabOrder(txtPassword, txtDatabase);
  setTabOrder(txtDatabase, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, cmdCreateDB);
  txtServerName->setFocus();

  connect(cmdOK, &QPushButton::clicked, this, &frmConnect::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmConnect::reject);
  connect(cmdCreateDB, &QPushButton::clicked, this, &frmConnect::cmdCreateDB_Click);
}

void frmConnect::cmdOK_Click() {
  const QString server = TrimAll(txtServerName->text());
  const QString user = TrimAll(txtUserID->text());
  const QString password = TrimAll(txtPassword->text());
  const QString database = TrimAll(txtDatabase->text());
  // The server type is the global ServerType. This form does not ask for it.
  if (!DatabaseConnector::Open(ServerType, database, password, server, user)) {
    MsgBox(GetLangString(LangKey::DatabaseNotOpened), MsgIcon::Exclamation, MsgButtons::OkOnly,
           AppTitle, this);
    // On failure, focus goes back to the server box with its text selected.
    FocusAndSelect(txtServerName);
    return;
  }
  const std::pair<const char*, QString> saved[] = {
      {"ServerName", server}, {"UserID", user}, {"Password", password}, {"DataBaseName", database}};
  // Saving stops at the first setting that fails to write, leaving the later ones unchanged. The
  // dialog still accepts, because the connection is already open.
  for (const auto& [key, value] : saved)
    if (!SaveSetting("System", key, value, this)) break;
  accept();
}

// CreateDatabase is given the dialog itself.
void frmConnect::cmdCreateDB_Click() { CreateDatabase(*this); }

void frmConnect::reject() {
  // Only a successful OK leaves a connection for start-up to go on with.
  CloseConnection();
  QDialog::reject();
}

}  // namespace rd
