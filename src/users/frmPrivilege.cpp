/*
 * The grant window. The constructor reads the full module tree with its privilege items and loads
 * the users into the grid only if that read worked. Choosing a grid row reads the user's name and
 * administrator flag from the grid and checks the tree from the user's grants; an administrator
 * gets everything checked. Checking a node cascades down to its descendants and up to its
 * ancestors. Save sends every checked key to PrivilegeStore::Save, but treeRead_ and loaded_ stop
 * it from writing a set that was not read in full.
 */
#include "users/frmPrivilege.h"

#include <QSet>
#include <QSignalBlocker>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "core/modUser.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/TreeView.h"
#include "users/ModuleTree.h"
#include "users/PrivilegeStore.h"

namespace rd {

namespace {
// Column heads of the user grid, columns 1 to 4.
constexpr LangKey kColumnHeads[] = {LangKey::UserIdField, LangKey::UserNameField,
                                    LangKey::UserEnabledField, LangKey::UserAdministratorField};
// Column 3 holds the enabled flag and is not read here.
constexpr int kIdColumn = 1;
constexpr int kUserNameColumn = 2;
constexpr int kAdminColumn = 4;

// These keys match the images added by PrivilegeWindow and the branches in tbrMain_ButtonClick.
constexpr FixedButton kButtons[] = {{"SelectAll", LangKey::SelectAllButton},
                                    {"Deselect", LangKey::DeselectAllButton},
                                    {"InverseSel", LangKey::InvertSelectionButton},
                                    {"Save", LangKey::SavePrivilegesButton},
                                    {"Refresh", LangKey::RefreshButton},
                                    {"Close", LangKey::CloseButton}};
}  // namespace

frmPrivilege::frmPrivilege(QWidget* parent) : PrivilegeWindow(parent) {
  setObjectName(QStringLiteral("frmPrivilege"));
  lvDetail()->SetCheckboxes(true);
  connect(trvModule(), &FlexGrid::RowColChange, this, &frmPrivilege::trvModule_RowColChange);
  connect(lvDetail(), &TreeView::NodeCheck, this, &frmPrivilege::lvDetail_NodeCheck);
  InitToolbar(kButtons);
  // Users on the left, the tree on the right.
  AttachPanes(trvModule(), lvDetail());
  BuildModuleTree();
  // Opening stops at its first failed read.
  if (treeRead_) LoadUsers();
}

void frmPrivilege::BuildModuleTree() {
  ModuleTree tree;
  // true also reads each module's privilege items, so saved keys can include items as well as
  // entries.
  treeRead_ = tree.Read(true);
  if (treeRead_) ShowModuleTree(tree);
}

void frmPrivilege::LoadUsers() {
  Recordset rs;
  // If the query fails, the grid and the chosen user stay as they were.
  if (!OpenRecordset(QStringLiteral("select ID,UserName,IsEnable,IsAdmin from tbluser"), rs, 1))
    return;
  FlexGrid* grid = trvModule();
  // The ID is taken before the reload replaces the grid's rows; with no user chosen there is
  // nothing to look for.
  const QString shownId = currentRow_ > 0 ? grid->TextMatrix(currentRow_, kIdColumn) : QString();
  {
    // Blocking signals stops SetDataSource and SetRow from firing RowColChange, so the user is
    // chosen once, by the forced call below.
    const QSignalBlocker quiet(grid);
    grid->SetDataSource(rs);
    // Heads are set only on columns that exist, and column 0 is left alone.
    for (int c = 1; c <= 4 && c < grid->Cols(); ++c)
      grid->SetTextMatrix(0, c, GetLangString(kColumnHeads[c - 1]));
    // The ID stays in its hidden column, where the reselection loop reads it.
    grid->SetColHidden(kIdColumn, true);
    grid->Refresh();
    // The user shown before stays chosen while that user is still there.
    for (int r = 1; !shownId.isEmpty() && r < grid->Rows(); ++r)
      if (grid->TextMatrix(r, kIdColumn) == shownId) grid->SetRow(r);
  }
  // Forced, so the grants are read again even when the row number did not change, as after
  // Refresh.
  OnUserRowChange(grid->Row(), true);
}

void frmPrivilege::OnUserRowChange(int row, bool force) {
  // A row change to the row already shown does nothing unless forced.
  if (force || row != currentRow_) SelectUser(row);
}

void frmPrivilege::SelectUser(int row) {
  // Row 0 is the heading, so no user is chosen for row 0 or below.
  userName_ = row > 0 ? trvModule()->TextMatrix(row, kUserNameColumn) : QString();
  // Read as the login reads it: an empty or NULL mark is no administrator.
  admin_ = row > 0 && TextToBoolean(trvModule()->TextMatrix(row, kAdminColumn));
  LoadPrivileges();
  currentRow_ = row;
}

void frmPrivilege::LoadPrivileges() {
  // An administrator counts as loaded, because the tree is simply all checked.
  loaded_ = admin_;
  if (admin_) {
    SelectAll();
    return;
  }
  QSet<QString> granted;
  // With no user, or when the read fails, loaded_ stays false and the tree is fully unchecked.
  loaded_ = !userName_.isEmpty() && ReadGrantedKeys(userName_, granted);
  if (!loaded_) granted.clear();
  lvDetail()->SetAllChecked(
      [&granted](const TreeNode& node) { return granted.contains(node.Key().toLower()); });
}

void frmPrivilege::SavePrivileges() {
  // No user is chosen.
  if (currentRow_ < 1) return;
  // Save rewrites all of the user's grants: never from a tree not read whole.
  if (!treeRead_) return Warn(LangKey::UnreadWindowNotSaved);
  // Unread grants are not saved as none: read again (a failure is shown).
  if (!loaded_) return LoadPrivileges();
  QStringList keys;
  // Node indexes run from 1 to NodeCount, and keys are saved with their own case.
  for (int i = 1; i <= lvDetail()->NodeCount(); ++i)
    if (lvDetail()->NodeAt(i)->Checked()) keys << lvDetail()->NodeAt(i)->Key();
  QString error;
  if (PrivilegeStore::Save(userName_, keys, &error))
    Inform(LangKey::PrivilegesSaved);
  else
    ShowError(error);
}

void frmPrivilege::SetAllChecked(bool checked) {
  // Every node gets the same state.
  lvDetail()->SetAllChecked([checked](const TreeNode&) { return checked; });
}

void frmPrivilege::InvertChecked() {
  // Each node takes the opposite of its own current state.
  lvDetail()->SetAllChecked([](const TreeNode& node) { return !node.Checked(); });
}

void frmPrivilege::CheckDescendants(TreeNode* node) {
  // The whole cascade runs inside one TreeBatch of the node's tree.
  const TreeBatch batch(node->treeWidget());
  SetDescendants(node, node->Checked());
}

void frmPrivilege::SetDescendants(TreeNode* node, bool checked) {
  for (int i = 0; i < node->Children(); ++i) {
    TreeNode* child = node->ChildAt(i);
    child->SetChecked(checked);
    SetDescendants(child, checked);
  }
}

void frmPrivilege::CheckAncestors(TreeNode* node) {
  // Walks up to the root; unchecking a node never unchecks its ancestors.
  for (TreeNode* parent = node->Parent(); parent; parent = parent->Parent())
    parent->SetChecked(true);
}

void frmPrivilege::lvDetail_NodeCheck(TreeNode* node) {
  // An administrator's tree stays all checked, by mouse or keyboard alike.
  if (admin_) node->SetChecked(true);
  // Descendants follow the node's state, after any administrator override.
  CheckDescendants(node);
  // Only checking spreads upward, so a checked node is always reachable from the root through
  // checked entries.
  if (node->Checked()) CheckAncestors(node);
}

void frmPrivilege::tbrMain_ButtonClick(ToolbarButton* button) {
  const QString key = button->Key();
  const bool changesChecks = key == QLatin1String("SelectAll") ||
                             key == QLatin1String("Deselect") ||
                             key == QLatin1String("InverseSel") || key == QLatin1String("Save");
  // For an administrator, the four buttons that change or save checks only warn; Refresh and Close
  // still work.
  if (changesChecks && admin_)
    Warn(LangKey::AdministratorHoldsAll);
  else if (key == QLatin1String("SelectAll"))
    SelectAll();
  else if (key == QLatin1String("Deselect"))
    DeselectAll();
  else if (key == QLatin1String("InverseSel"))
    InvertChecked();
  else if (key == QLatin1String("Save"))
    SavePrivileges();
  else if (key == QLatin1String("Refresh"))
    LoadUsers();
  else if (key == QLatin1String("Close"))
    Unload();
}

}  // namespace rd
