/*
 * Lists the privilege items of the module chosen in the tree, with the tree on the left and the
 * grid on the right. Each fill reads that one module again through PrivilegeItems::Read and Of.
 * The grid's hidden column 0 marks automatic items, and the remaining columns give name,
 * description, mode and kind. Add, Modify and Delete open frmPrivilegeEdit or call
 * PrivilegeItemStore, but automatic items cannot be modified and are left out of deletes. The tree
 * here is read without items, so its leaves are the modules.
 */
#include "users/frmPrivilegeList.h"

#include <iterator>
#include <vector>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/TreeView.h"
#include "users/ModuleTree.h"
#include "users/PrivilegeItemStore.h"
#include "users/PrivilegeItems.h"
#include "users/frmPrivilegeEdit.h"

namespace rd {

namespace {
// Column 0 is the automatic flag and is hidden; the four columns after it are visible.
constexpr LangKey kColumnHeads[] = {LangKey::PrivilegeAutomaticField, LangKey::PrivilegeNameField,
                                    LangKey::PrivilegeDescriptionField, LangKey::PrivilegeModeField,
                                    LangKey::PrivilegeKindField};
constexpr int kColumns = int(std::size(kColumnHeads));
// The mark that ModifyItem and DeleteItems compare with column 0.
const QString kAutomatic = QStringLiteral("1");

constexpr FixedButton kButtons[] = {{"Add", LangKey::AddButton},
                                    {"Modify", LangKey::ModifyButton},
                                    {"Delete", LangKey::DeleteButton},
                                    {"Refresh", LangKey::RefreshButton},
                                    {"Close", LangKey::CloseButton}};
}  // namespace

frmPrivilegeList::frmPrivilegeList(QWidget* parent) : PrivilegeWindow(parent) {
  setObjectName(QStringLiteral("frmPrivilegeList"));
  connect(lvDetail(), &TreeView::NodeClick, this, &frmPrivilegeList::lvDetail_NodeClick);
  InitToolbar(kButtons);
  // Tree left, grid right, the reverse of frmPrivilege.
  AttachPanes(lvDetail(), trvModule());
  ModuleTree tree;
  // If the read fails the tree stays empty, and the grid still gets its heading.
  if (tree.Read(false)) ShowModuleTree(tree);
  RefreshData();
}

bool frmPrivilegeList::RefreshData() {
  // The grid is reset to its heading even when no node is selected.
  InitItemGrid();
  if (TreeNode* node = lvDetail()->SelectedItem()) FillItemGrid(node);
  return true;
}

void frmPrivilegeList::InitItemGrid() {
  FlexGrid* grid = trvModule();
  // Only the heading row is kept.
  grid->SetRows(1);
  grid->SetCols(kColumns);
  for (int c = 0; c < kColumns; ++c) grid->SetTextMatrix(0, c, GetLangString(kColumnHeads[c]));
  grid->SetColHidden(0, true);
}

void frmPrivilegeList::FillItemGrid(TreeNode* node) {
  InitItemGrid();
  // Nodes whose text is "-", and nodes with children, show an empty grid.
  if (!node || node->Text() == QLatin1String("-") || node->Children() > 0) return;
  FlexGrid* grid = trvModule();
  // A failed read leaves the grid with only its heading.
  const std::optional<PrivilegeItems> items = PrivilegeItems::Read(node->Key());
  if (!items) return;
  for (const PrivilegeItem& item : items->Of(node->Key(), node->Tag())) {
    grid->AddItem(QString());
    const int row = grid->Rows() - 1;
    // A stored item "Export" in mode "Browse" fills "0", "Export", its description, "Browse",
    // "Custom". The kind texts are not translated.
    const QString texts[] = {item.automatic ? kAutomatic : QStringLiteral("0"), item.caption,
                             item.description, item.mode,
                             item.automatic ? QStringLiteral("Auto") : QStringLiteral("Custom")};
    for (int c = 0; c < kColumns; ++c) grid->SetTextMatrix(row, c, texts[c]);
  }
  grid->Refresh();
}

TreeNode* frmPrivilegeList::SelectedLeaf() const {
  TreeNode* node = lvDetail()->SelectedItem();
  // Null when nothing is selected or the node has children.
  return node && node->Children() == 0 ? node : nullptr;
}

void frmPrivilegeList::AddItem() {
  if (TreeNode* node = SelectedLeaf()) OpenEditor(0, node, 0);
}

void frmPrivilegeList::ModifyItem() {
  TreeNode* node = SelectedLeaf();
  // SelectedRow(0) is the first selected row; below 1 there is no item row to edit.
  const int row = trvModule()->SelectedRow(0);
  if (!node || row < 1) return;
  // Automatic items come from the toolbars and cannot be edited here.
  if (trvModule()->TextMatrix(row, 0) == kAutomatic)
    Warn(LangKey::AutomaticItemFixed);
  else
    OpenEditor(1, node, row);
}

void frmPrivilegeList::OpenEditor(int editMode, TreeNode* node, int row) {
  // The editor lives on the stack and runs modally, so it is gone once OpenEditor returns.
  frmPrivilegeEdit editor(this);
  editor.SetForm(this);
  editor.SetEditMode(editMode);
  editor.SetMenuID(node->Key());
  editor.SetNodeTag(node->Tag());
  editor.SetRow(row);
  editor.InitControl();
  // Only modifying copies the grid row into the fields.
  if (editMode != 0) editor.GetData();
  editor.setWindowIcon(windowIcon());
  editor.setWindowTitle(
      ReplaceParams(GetLangString(editMode == 0 ? LangKey::AddCaption : LangKey::ModifyCaption),
                    {windowTitle()}));
  RunEditor(editor);
}

// Runs the editor modally.
void frmPrivilegeList::RunEditor(frmPrivilegeEdit& editor) { editor.exec(); }

void frmPrivilegeList::DeleteItems() {
  TreeNode* node = lvDetail()->SelectedItem();
  if (!node) return;
  if (MsgBox(GetLangString(LangKey::ConfirmDelete), MsgIcon::Question, MsgButtons::OkCancel,
             windowTitle(), this) != MsgResult::Ok)
    return;
  // Names first: the refresh afterwards renumbers the rows.
  FlexGrid* grid = trvModule();
  std::vector<QString> names;
  // Automatic rows are skipped, so only stored items are named for deletion.
  for (int i = 0; i < grid->SelectedRows(); ++i) {
    const int row = grid->SelectedRow(i);
    if (grid->TextMatrix(row, 0) != kAutomatic) names.push_back(grid->TextMatrix(row, 1));
  }
  QString error;
  // The list is refreshed whether or not the delete worked, and any error is shown afterwards.
  PrivilegeItemStore::Delete(node->Key(), names, &error);
  RefreshData();
  if (!error.isEmpty()) ShowError(error);
}

void frmPrivilegeList::tbrMain_ButtonClick(ToolbarButton* button) {
  const QString key = button->Key();
  if (key == QLatin1String("Add"))
    AddItem();
  else if (key == QLatin1String("Modify"))
    ModifyItem();
  else if (key == QLatin1String("Delete"))
    DeleteItems();
  else if (key == QLatin1String("Refresh"))
    RefreshData();
  else if (key == QLatin1String("Close"))
    Unload();
}

}  // namespace rd
