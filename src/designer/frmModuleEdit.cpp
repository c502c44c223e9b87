/*
 * Edits one module. Its fields cover ID, menu index, language, parent menu, two record source
 * names, relation and form template, plus one ToolbarTab per toolbar mode holding that mode's
 * buttons in a grid. The caller sets Form, EditMode and SelectRow, then calls InitControl, which
 * fills the lists and binds every tab to an empty toolbar result. To modify, it then calls
 * GetData, which copies the module's fields from the caller's "lvDetail" grid and reads each
 * mode's toolbar rows through ModuleStore. Saving builds a ModuleDefinition, lets
 * ModuleStore::Check refuse it, then saves and warns about a relation that does not link. Any
 * failed read sets unread_, which blocks saving.
 */
#include "designer/frmModuleEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "browse/RelationCheck.h"
#include "core/LangKeys.h"
#include "core/ModuleRelation.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "designer/ModuleStore.h"
#include "designer/QueryLists.h"
#include "designer/ToolbarTab.h"
#include "designer/frmToolbarEdit.h"
#include "edit/ModalShow.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/ButtonRow.h"
#include "platform/widgets/ComboPick.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/TabOrder.h"

namespace rd {

namespace {
// The first parent item, which Definition saves as parent "0" and GetData chooses for a stored
// "0".
const QString kTop = QStringLiteral("Top");

// For each toolbar mode: the object names of its option and grid, and the prefix of its commands.
struct TabNames {
  const char* option;
  const char* grid;
  const char* commandPrefix;
};
constexpr TabNames kTabNames[kToolbarModeCount] = {
    {"optToolbar", "vsData", ""},
    {"optView", "vsView", "View"},
    {"optAdd", "vsAdd", "Add"},
    {"optModify", "vsModify", "Modify"},
};
// The index of the Modify tab, the only tab built with false as ToolbarTab's fourth argument.
constexpr int kModifyMode = 3;

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setBuddy(buddy);
  return label;
}

// An editable list with NoInsert shows typed text without adding it as an item.
QComboBox* List(const char* name, bool editable, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(editable);
  if (editable) box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

}  // namespace

frmModuleEdit::frmModuleEdit(QWidget* parent)
    : QDialog(parent),
      txtID_(new QLineEdit(this)),
      txtMenuIndex_(new QLineEdit(this)),
      txtLanguage_(new QLineEdit(this)),
      cboParent_(List("cboParent", false, this)),
      txtRsName_(List("txtRsName", true, this)),
      txtRsName2_(List("txtRsName2", true, this)),
      txtRelation_(new QLineEdit(this)),
      cboFormTemplate_(List("cboFormTemplate", false, this)),
      SSTab1_(new QTabWidget(this)),
      cmdSave_(new QPushButton(QStringLiteral("&Save"), this)),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("frmModuleEdit"));
  txtID_->setObjectName(QStringLiteral("txtID"));
  txtMenuIndex_->setObjectName(QStringLiteral("txtMenuIndex"));
  txtLanguage_->setObjectName(QStringLiteral("txtLanguage"));
  txtRelation_->setObjectName(QStringLiteral("txtRelation"));
  SSTab1_->setObjectName(QStringLiteral("SSTab1"));
  cmdSave_->setObjectName(QStringLiteral("cmdSave"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));

  auto* fields = new QGridLayout;
  fields->addWidget(Caption("ID", txtID_, this), 0, 0);
  fields->addWidget(txtID_, 0, 1);
  fields->addWidget(Caption("Menu Index", txtMenuIndex_, this), 0, 2);
  fields->addWidget(txtMenuIndex_, 0, 3);
  fields->addWidget(Caption("Language", txtLanguage_, this), 1, 0);
  fields->addWidget(txtLanguage_, 1, 1);
  fields->addWidget(Caption("Parent", cboParent_, this), 1, 2);
  fields->addWidget(cboParent_, 1, 3);
  fields->addWidget(Caption("RsName", txtRsName_, this), 2, 0);
  fields->addWidget(txtRsName_, 2, 1);
  fields->addWidget(Caption("RsName2", txtRsName2_, this), 2, 2);
  fields->addWidget(txtRsName2_, 2, 3);
  fields->addWidget(Caption("Relation", txtRelation_, this), 3, 0);
  fields->addWidget(txtRelation_, 3, 1);
  fields->addWidget(Caption("FormTemplate", cboFormTemplate_, this), 3, 2);
  fields->addWidget(cboFormTemplate_, 3, 3);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 1);

  for (int mode = 0; mode < kToolbarModeCount; ++mode) {
    const TabNames& names = kTabNames[mode];
    tabs_[mode] = new ToolbarTab(QString::fromLatin1(names.option),
                                 QString::fromLatin1(names.grid),
                                 QString::fromLatin1(names.commandPrefix), mode != kModifyMode,
                                 SSTab1_);
    SSTab1_->addTab(tabs_[mode], QString::fromLatin1(kToolbarModes[mode]));
    // Row -1 tells OpenButtonEditor to add a new button.
    connect(tabs_[mode], &ToolbarTab::AddRequested, this,
            [this](FlexGrid* grid) { OpenButtonEditor(grid, -1); });
    connect(tabs_[mode], &ToolbarTab::ChangeRequested, this, &frmModuleEdit::OpenButtonEditor);
  }
  auto* toolbar = new QGroupBox(QStringLiteral("Toolbar"), this);
  auto* toolbarLayout = new QVBoxLayout(toolbar);
  toolbarLayout->addWidget(SSTab1_);

  QHBoxLayout* buttons = ButtonRow({cmdSave_, cmdCancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(toolbar, 1);
  layout->addLayout(buttons);
  // With autoDefault off, Enter in a field does not press Save or Cancel.
  cmdSave_->setAutoDefault(false);
  cmdCancel_->setAutoDefault(false);
  resize(720, 520);

  // Row by row as laid out, the toolbar's controls before the window's buttons.
  std::vector<QWidget*> tabStops = {txtID_,      txtMenuIndex_, txtLanguage_, cboParent_,
                                    txtRsName_,  txtRsName2_,   txtRelation_, cboFormTemplate_,
                                    SSTab1_->tabBar()};
  // Each tab's controls follow in mode order, after the tab bar.
  for (const ToolbarTab* tab : tabs_)
    for (QWidget* control : tab->TabStops()) tabStops.push_back(control);
  tabStops.push_back(cmdSave_);
  tabStops.push_back(cmdCancel_);
  ChainTabOrder(tabStops);

  connect(cmdSave_, &QPushButton::clicked, this, &frmModuleEdit::cmdSave_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmModuleEdit::InitControl() {
  cboParent_->clear();
  cboParent_->addItem(kTop);
  cboFormTemplate_->clear();
  txtRsName_->clear();
  txtRsName2_->clear();
  Recordset empty;
  // The reads run in order and stop at the first failure, so any lists after it stay unfilled. The
  // last read gives an empty toolbar result that the tabs are bound to for a new module.
  unread_ = !AddQueryRows(QStringLiteral("select * from tblMenu order by ID"), {cboParent_}) ||
            !AddQueryRows(
                QStringLiteral("select FormTemplateName from tblFormTemplate order by FormIndex"),
                {cboFormTemplate_}) ||
            !AddQueryRows(QStringLiteral("select RsName from tblRecordset group by RsName"),
                          {txtRsName_, txtRsName2_}) ||
            !OpenRecordset(ModuleStore::EmptyToolbarQuery(), empty, 1);
  // The first items are chosen even after a failed read, so the lists never show a blank choice.
  cboParent_->setCurrentIndex(0);
  if (cboFormTemplate_->count() > 0) cboFormTemplate_->setCurrentIndex(0);
  txtRsName_->setEditText(QString());
  txtRsName2_->setEditText(QString());
  // After a failed read the tabs stay unbound, and SaveData refuses to save.
  if (unread_) return false;
  for (ToolbarTab* tab : tabs_) tab->Bind(empty);
  return true;
}

bool frmModuleEdit::GetData() {
  // The caller's grid is found through its "lvDetail" property, which frmDevelope exposes. Without
  // it, nothing is loaded.
  auto* list = form_ ? qobject_cast<FlexGrid*>(form_->property("lvDetail").value<QObject*>())
                     : nullptr;
  if (!list) return false;
  auto column = [&](int c) { return list->TextMatrix(selectRow_, c); };
  txtID_->setText(column(1));
  // The ID as loaded is kept, so that a modify that changes the ID is checked and saved against
  // the original.
  loadedID_ = txtID_->text();
  txtMenuIndex_->setText(column(2));
  txtLanguage_->setText(column(3));
  // A stored parent "0" means the top level, the "Top" item.
  if (column(4) == QLatin1String("0"))
    cboParent_->setCurrentIndex(0);
  else
    ShowStoredItem(cboParent_, column(4), 1);
  txtRsName_->setEditText(column(5));
  txtRsName2_->setEditText(column(6));
  txtRelation_->setText(column(7));
  // A module without a template shows the first template.
  if (column(8).isEmpty()) {
    if (cboFormTemplate_->count() > 0) cboFormTemplate_->setCurrentIndex(0);
  } else {
    ShowStoredItem(cboFormTemplate_, column(8));
  }
  for (int mode = 0; mode < kToolbarModeCount; ++mode)
    tabs_[mode]->SetCustom(column(9 + mode).toLower() == QLatin1String("custom"));
  for (int mode = 0; mode < kToolbarModeCount; ++mode) {
    Recordset rows;
    // The rows are read for the ID as shown, one query per mode. A failure leaves the remaining
    // tabs unbound and blocks saving.
    if (!OpenRecordset(
            ModuleStore::ToolbarQuery(txtID_->text(), QString::fromLatin1(kToolbarModes[mode])),
            rows, 1)) {
      unread_ = true;
      return false;
    }
    tabs_[mode]->Bind(rows);
  }
  return true;
}

void frmModuleEdit::OpenButtonEditor(FlexGrid* grid, int row) {
  frmToolbarEdit editor(this);
  editor.setWindowIcon(windowIcon());
  // Row -1 adds a button and any other row modifies that row.
  editor.SetEditMode(row == -1 ? 0 : 1);
  editor.SetGird(grid);
  editor.SetFormTemplateName(cboFormTemplate_->currentText());
  // The menu ID is the ID as currently typed, not loadedID_.
  editor.SetMenuID(txtID_->text());
  if (row != -1) editor.SetID(row);
  editor.InitControl();
  // The button editor is not shown when its row can't be read.
  if (row != -1 && !editor.GetData()) return;
  ModalShow::Exec(&editor);
}

ModuleDefinition frmModuleEdit::Definition() const {
  ModuleDefinition m;
  m.id = txtID_->text().trimmed();
  m.menuIndex = txtMenuIndex_->text().trimmed();
  m.language = txtLanguage_->text().trimmed();
  // The "Top" item is saved as "0". Any other choice is saved as the item's text.
  m.parent = cboParent_->currentIndex() == 0 ? QStringLiteral("0") : cboParent_->currentText();
  m.rsName = txtRsName_->currentText().trimmed();
  m.rsName2 = txtRsName2_->currentText().trimmed();
  m.relation = txtRelation_->text().trimmed();
  m.formTemplateName = cboFormTemplate_->currentText().trimmed();
  for (int mode = 0; mode < kToolbarModeCount; ++mode) {
    // Saved as "Custom" or "Standard", which GetData reads back by comparing in lower case.
    m.toolbarKinds[mode] =
        tabs_[mode]->IsCustom() ? QStringLiteral("Custom") : QStringLiteral("Standard");
    m.buttons[mode] = tabs_[mode]->Rows();
  }
  return m;
}

bool frmModuleEdit::SaveData() {
  // Save rewrites every toolbar row of the module: never from grids not read whole.
  if (unread_) {
    MsgBox(GetLangString(LangKey::UnreadWindowNotSaved), MsgIcon::Exclamation, MsgButtons::OkOnly,
           windowTitle(), this);
    return false;
  }
  const ModuleDefinition m = Definition();
  // A new module passes an empty loaded ID. A modify passes the ID it was loaded with, so Check
  // and Save can tell a kept ID from a changed one.
  const QString loadedId = editMode_ != 0 ? loadedID_ : QString();
  QString error;
  // Each refusal shows its message and puts the cursor in the field at fault, except an unreadable
  // check, which shows the database error.
  switch (ModuleStore::Check(m, loadedId, &error)) {
    case ModuleStore::Refusal::None:
      break;
    case ModuleStore::Refusal::EmptyId:
      Refuse(GetLangString(LangKey::ModuleIdMissing), txtID_);
      return false;
    case ModuleStore::Refusal::BadRelation:
      Refuse(ModuleRelation::RefusalText(m.id, m.relation), txtRelation_);
      return false;
    case ModuleStore::Refusal::IdInUse:
      Refuse(ReplaceParams(GetLangString(LangKey::ModuleIdTaken), {m.id}), txtID_);
      return false;
    case ModuleStore::Refusal::Cycle:
      Refuse(ReplaceParams(GetLangString(LangKey::ModuleParentCycle), {m.id, m.parent}),
             cboParent_);
      return false;
    case ModuleStore::Refusal::Unreadable:
      MsgBox(error, MsgIcon::Critical, MsgButtons::OkOnly, windowTitle(), this);
      return false;
  }
  if (!ModuleStore::Save(m, loadedId, &error)) {
    MsgBox(error, MsgIcon::Critical, MsgButtons::OkOnly, windowTitle(), this);
    return false;
  }
  // This runs only after a successful save. It warns but doesn't undo the save.
  WarnOfRelation(m);
  return true;
}

void frmModuleEdit::WarnOfRelation(const ModuleDefinition& m) {
  // A module without details needs no relation.
  if (m.relation.isEmpty() && m.rsName2.isEmpty()) return;
  QString problem;
  // A failed link is reported only when it comes with a problem text. A failure without text stays
  // silent.
  if (!RelationCheck::Links(m.id, m.relation, m.rsName, m.rsName2, &problem) &&
      !problem.isEmpty())
    MsgBox(problem, MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
}

void frmModuleEdit::Refuse(const QString& text, QWidget* field) {
  MsgBox(text, MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
  FocusAndSelect(field);
}

void frmModuleEdit::cmdSave_Click() {
  // On a refused or failed save, the dialog stays open with its input kept.
  if (SaveData()) accept();
}

}  // namespace rd
