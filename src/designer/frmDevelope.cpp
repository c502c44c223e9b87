/*
 * Runs the developer dialog: a tree of classes (a root and the rows of tblClass) beside a grid
 * listing the items of the selected class, a toolbar with Refresh and Close, and a context menu
 * for tables, recordsets and modules. Clicking a node fills the grid from ListQuery. Menu commands
 * open editors modally, delete the selected items, or build real tables from designed structures
 * through TableDdl and DesignedTables. Closing an editor and a delete command both refresh the
 * list. A snapshot of the design taken at construction is compared with a new one when the dialog
 * is done, and the difference goes to FollowDesignChange.
 */
#include "designer/frmDevelope.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStyle>

#include "browse/modToolbar.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/ModalRunner.h"
#include "core/WindowRegistry.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "designer/BareNames.h"
#include "designer/DesignedTables.h"
#include "designer/TableDdl.h"
#include "designer/frmField.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/ToolbarButton.h"
#include "platform/widgets/TreeNode.h"
#include "platform/widgets/TreeView.h"
#include "toolkit/ctlSplitterEx.h"
#include "platform/widgets/EnterKey.h"

namespace rd {

namespace {
// Size in twips, turned into pixels by the resize in the constructor.
constexpr int kWidth = 9600;
constexpr int kHeight = 6600;

// Tree node keys: kRoot is the root's own key, and class nodes are keyed by tblClass IDs. Only the
// IDs equal to the three texts below get a list query and a menu.
const QString kRoot = QStringLiteral("R");
const QString kTable = QStringLiteral("Table");
const QString kRecordset = QStringLiteral("Recordset");
const QString kModule = QStringLiteral("Module");

// An unknown key gives an empty query.
QString ListQuery(const QString& classKey) {
  if (classKey == kRoot) return QStringLiteral("select [Language] from tblClass Order by ClassIndex");
  if (classKey == kTable) return QStringLiteral("select TableName from tbltable group by TableName");
  if (classKey == kRecordset)
    return QStringLiteral("select RsName from tblRecordset group by RsName");
  if (classKey == kModule)
    return QStringLiteral(
        "select ID,MenuIndex,[Language],Parent,RsName,RsName2,Relation,FormTemplateName,"
        "BrowseToolbar,ViewToolbar,AddToolbar,ModifyToolbar from tblMenu order by [ID]");
  return QString();
}

// Runs a loading method of an editor found by name; false when it failed.
template <typename... Args>
bool Loaded(QWidget* editor, const char* method, Args... args) {
  // True only when the method exists, was invoked, and itself returned true; a method the editor
  // lacks counts as a failed load.
  bool loaded = false;
  return QMetaObject::invokeMethod(editor, method, Q_RETURN_ARG(bool, loaded), args...) && loaded;
}

void AddTreeImages(ImageList& images) {
  // Images keyed "1" to "4": file, closed folder, open folder, computer. InitTree uses "4" for the
  // root and "2" for class nodes.
  QStyle* style = QApplication::style();
  const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileIcon, QStyle::SP_DirClosedIcon,
                                             QStyle::SP_DirOpenIcon, QStyle::SP_ComputerIcon};
  for (int i = 0; i < 4; ++i)
    images.Add(QString::number(i + 1), style->standardIcon(pictures[i]).pixmap(16, 16));
}
}  // namespace

frmDevelope::frmDevelope(QWidget* parent)
    : QDialog(parent),
      tbrMain_(new Toolbar(this)),
      imgBar_(new ImageList(this)),
      imgTreeView_(new ImageList(this)),
      trvModule_(new TreeView(this)),
      lvDetail_(new FlexGrid(this)),
      ctlSplitterEx1_(new ctlSplitterEx(this)),
      mnuTable_(new QMenu(QStringLiteral("Table"), this)),
      mnuRs_(new QMenu(QStringLiteral("Recordset"), this)),
      mnuModule_(new QMenu(QStringLiteral("Module"), this)),
      designBefore_(DesignSnapshot::Take()) {
  setObjectName(QStringLiteral("frmDevelope"));
  setWindowTitle(QStringLiteral("Develope Tool"));
  tbrMain_->setObjectName(QStringLiteral("tbrMain"));
  trvModule_->setObjectName(QStringLiteral("trvModule"));
  lvDetail_->setObjectName(QStringLiteral("lvDetail"));
  ctlSplitterEx1_->setObjectName(QStringLiteral("ctlSplitterEx1"));
  resize(Twips::ToPx(kWidth), Twips::ToPx(kHeight));

  AddStandardImages(*imgBar_);
  tbrMain_->SetImageList(imgBar_);
  // Each button uses the same text as its key, its caption and its image key in the standard
  // images.
  for (const QString& key : {QStringLiteral("Refresh"), QStringLiteral("Close")})
    tbrMain_->AddButton(key, key)->SetImage(key);
  AddTreeImages(*imgTreeView_);
  trvModule_->SetImageList(imgTreeView_);
  BuildMenus();

  connect(tbrMain_, &Toolbar::ButtonClick, this, &frmDevelope::tbrMain_ButtonClick);
  connect(trvModule_, &TreeView::NodeClick, this, &frmDevelope::trvModule_NodeClick);
  // The right button, the menu key and Shift+F10 pop the class's menu up.
  for (QWidget* pane : {static_cast<QWidget*>(trvModule_), static_cast<QWidget*>(lvDetail_)}) {
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this,
            [this, pane](QPoint at) { ShowPopup(pane->mapToGlobal(at)); });
  }
  connect(lvDetail_, &FlexGrid::DblClick, this, &frmDevelope::lvDetail_DblClick);
  OnEnterKey(lvDetail_, this, &frmDevelope::lvDetail_DblClick);

  // The tree is built before the splitter attaches its panes. The root is then selected and
  // clicked, so the grid opens on the class list.
  InitTree();
  QMetaObject::invokeMethod(ctlSplitterEx1_, "AttachObjects", Q_ARG(QWidget*, trvModule_),
                            Q_ARG(QWidget*, lvDetail_), Q_ARG(bool, true));
  QMetaObject::invokeMethod(ctlSplitterEx1_, "TileMode", Q_ARG(int, 1));
  TreeNode* root = trvModule_->Node(kRoot);
  trvModule_->SetSelectedItem(root);
  trvModule_NodeClick(root);
}

void frmDevelope::BuildMenus() {
  struct Item {
    QMenu* menu;
    const char* name;
    const char* caption;
    void (frmDevelope::*slot)();
  };
  // Each entry becomes an action with that object name and caption, added to its menu and
  // connected to its slot.
  const Item items[] = {
      {mnuTable_, "mnuAddTable", "New Table Structure", &frmDevelope::mnuAddTable_Click},
      {mnuTable_, "mnuModifyTable", "Modify Table Structure", &frmDevelope::mnuModifyTable_Click},
      {mnuTable_, "mnuCreateTable", "Create Table", &frmDevelope::mnuCreateTable_Click},
      {mnuTable_, "mnuDropTable", "Delete Structure and Table", &frmDevelope::mnuDropTable_Click},
      {mnuRs_, "mnuAddRs", "New Recordset", &frmDevelope::mnuAddRs_Click},
      {mnuRs_, "mnuModifyRs", "Modify Recordset", &frmDevelope::mnuModifyRs_Click},
      {mnuRs_, "mnuDeleteRs", "Delete Recordset", &frmDevelope::mnuDeleteRs_Click},
      {mnuModule_, "mnuAddModule", "New Module", &frmDevelope::mnuAddModule_Click},
      {mnuModule_, "mnuModifyModule", "Modify Module", &frmDevelope::mnuModifyModule_Click},
      {mnuModule_, "mnuDeleteModule", "Delete Module", &frmDevelope::mnuDeleteModule_Click},
  };
  mnuTable_->setObjectName(QStringLiteral("mnuTable"));
  mnuRs_->setObjectName(QStringLiteral("mnuRs"));
  mnuModule_->setObjectName(QStringLiteral("mnuModule"));
  for (const Item& item : items) {
    QAction* action = item.menu->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QString::fromLatin1(item.name));
    connect(action, &QAction::triggered, this, item.slot);
  }
}

QObject* frmDevelope::lvDetailObject() const { return lvDetail_; }

void frmDevelope::InitTree() {
  if (parentWidget()) setWindowIcon(parentWidget()->window()->windowIcon());
  trvModule_->ClearNodes();
  // last starts at the root and moves to each class node added. After a failed read only the root
  // exists and is the one made visible.
  TreeNode* last = trvModule_->Add(QString(), TreeView::Last, kRoot,
                                   GetLangString(LangKey::ProgramName), QStringLiteral("4"));
  Recordset rs;
  if (OpenRecordset(QStringLiteral("select * from tblClass Order by ClassIndex"), rs, 1)) {
    for (; !rs.Eof(); rs.MoveNext()) {
      TreeNode* node = trvModule_->Add(kRoot, TreeView::Child, NullToStr(rs.Fields("ID").Value),
                                       NullToStr(rs.Fields("Language").Value),
                                       QStringLiteral("2"));
      // A null from Add leaves last at the previous node.
      if (node) last = node;
    }
  }
  if (last) last->EnsureVisible();
}

QString frmDevelope::SelectedClass() const {
  const TreeNode* node = trvModule_->SelectedItem();
  return node ? node->Key() : QString();
}

void frmDevelope::trvModule_NodeClick(TreeNode* node) {
  if (!node) return;
  Recordset rs;
  // A failed read keeps the grid's previous rows but still refreshes it.
  if (OpenRecordset(ListQuery(node->Key()), rs, 1)) lvDetail_->SetDataSource(rs);
  // No row is chosen until the user picks one.
  lvDetail_->SetRow(0);
  lvDetail_->Refresh();
}

void frmDevelope::RefreshList() {
  if (TreeNode* node = trvModule_->SelectedItem()) trvModule_NodeClick(node);
}

void frmDevelope::tbrMain_ButtonClick(ToolbarButton* button) {
  if (button->Key() == QLatin1String("Refresh"))
    RefreshList();
  else if (button->Key() == QLatin1String("Close"))
    close();
}

// Only the Table, Recordset and Module nodes have a menu. For the root and any other class
// ShowPopup shows nothing.
QMenu* frmDevelope::PopupMenu() const {
  const QString key = SelectedClass();
  if (key == kTable) return mnuTable_;
  if (key == kRecordset) return mnuRs_;
  if (key == kModule) return mnuModule_;
  return nullptr;
}

void frmDevelope::ShowPopup(QPoint at) {
  if (QMenu* menu = PopupMenu()) menu->popup(at);
}

// Double-click and Enter run the class's modify command, and only while a row is selected.
void frmDevelope::lvDetail_DblClick() {
  if (lvDetail_->SelectedRows() == 0) return;
  const QString key = SelectedClass();
  if (key == kTable)
    mnuModifyTable_Click();
  else if (key == kRecordset)
    mnuModifyRs_Click();
  else if (key == kModule)
    mnuModifyModule_Click();
}

// The name is column 1 of the first selected row. row is the grid row index that the editors later
// receive as ID or SelectRow.
bool frmDevelope::FirstSelected(int* row, QString* name) const {
  if (lvDetail_->SelectedRows() == 0) return false;
  *row = lvDetail_->SelectedRow(0);
  *name = lvDetail_->TextMatrix(*row, 1);
  return true;
}

void frmDevelope::RunEditor(QWidget* editor) { ModalRunner().Run(editor); }

void frmDevelope::ShowLoaded(QWidget* editor, bool loaded) {
  // An editor that could not read what it shows has said so once and is not shown.
  if (loaded)
    Show(editor);
  else
    delete editor;
}

// The QPointer becomes null if the editor deleted itself while running. Deleting a null pointer
// does nothing, so the editor is deleted once either way before the list is refreshed.
void frmDevelope::Show(QWidget* editor) {
  QPointer<QWidget> alive(editor);
  RunEditor(editor);
  delete alive.data();
  RefreshList();
}

void frmDevelope::OpenTableStructure(int editMode, const QString& tableName,
                                     const QString& command) {
  auto* window = new frmField(this);
  window->SetEditMode(editMode);
  window->SetTableName(tableName);
  window->setWindowIcon(windowIcon());
  window->setWindowTitle(windowTitle() + " - " + command);
  // A new structure loads with the filter 1=0, so no rows; a modified one loads with the editor's
  // own filter for that table.
  window->RefreshData(tableName.isEmpty() ? QStringLiteral("1=0") : window->TableFilter());
  // The Window flag makes the editor a top-level window; it is then centred on this dialog.
  window->setWindowFlag(Qt::Window, true);
  window->move(frameGeometry().center() - window->rect().center());
  Show(window);
}

void frmDevelope::mnuAddTable_Click() {
  OpenTableStructure(0, QString(), QStringLiteral("New Table Structure"));
}

void frmDevelope::mnuModifyTable_Click() {
  int row = 0;
  QString name;
  if (FirstSelected(&row, &name))
    OpenTableStructure(1, name, QStringLiteral("Modify Table Structure"));
}

// The editor is made by class name through WindowRegistry; an unknown name gives null, and the
// calling command then does nothing. The properties are set before any loading method runs.
QWidget* frmDevelope::CreateEditor(const QString& className, int editMode, LangKey captionKey) {
  QWidget* editor = WindowRegistry::Create(className, this);
  if (!editor) return nullptr;
  editor->setProperty("Form", QVariant::fromValue<QObject*>(this));
  editor->setProperty("EditMode", editMode);
  editor->setWindowIcon(windowIcon());
  editor->setWindowTitle(ReplaceParams(GetLangString(captionKey), {windowTitle()}));
  return editor;
}

void frmDevelope::mnuAddRs_Click() {
  QWidget* editor = CreateEditor(QStringLiteral("frmRecordset"), 0, LangKey::AddCaption);
  if (!editor) return;
  // The 1=0 filter opens the recordset editor with no rows for a new entry.
  ShowLoaded(editor, Loaded(editor, "RefreshData", Q_ARG(QString, QStringLiteral("1=0"))));
}

void frmDevelope::mnuModifyRs_Click() {
  int row = 0;
  QString name;
  if (!FirstSelected(&row, &name)) return;
  QWidget* editor = CreateEditor(QStringLiteral("frmRecordset"), 1, LangKey::ModifyCaption);
  if (!editor) return;
  editor->setProperty("ID", row);
  editor->setProperty("RsName", name);
  ShowLoaded(editor,
             Loaded(editor, "RefreshData", Q_ARG(QString, "RsName='" + SqlStr(name) + "'")));
}

void frmDevelope::mnuAddModule_Click() {
  QWidget* editor = CreateEditor(QStringLiteral("frmModuleEdit"), 0, LangKey::AddCaption);
  if (!editor) return;
  ShowLoaded(editor, Loaded(editor, "InitControl"));
}

void frmDevelope::mnuModifyModule_Click() {
  int row = 0;
  QString name;
  if (!FirstSelected(&row, &name)) return;
  QWidget* editor = CreateEditor(QStringLiteral("frmModuleEdit"), 1, LangKey::AddCaption);
  if (!editor) return;
  editor->setProperty("SelectRow", row);
  // GetData runs only after InitControl has succeeded.
  ShowLoaded(editor, Loaded(editor, "InitControl") && Loaded(editor, "GetData"));
}

// Names are gathered before anything is deleted. Each name gets its own confirmation: Cancel skips
// only that name, and a failed delete shows its error and moves on to the next. The list is
// refreshed once at the end.
void frmDevelope::DeleteSelected(
    const std::function<bool(const QString&, QString*)>& deleteOne) {
  const int selected = lvDetail_->SelectedRows();
  if (selected == 0) return;
  QStringList names;
  for (int i = 0; i < selected; ++i) names << lvDetail_->TextMatrix(lvDetail_->SelectedRow(i), 1);
  for (const QString& name : names) {
    if (MsgBox(GetLangString(LangKey::ConfirmDelete), MsgIcon::Question, MsgButtons::OkCancel,
               windowTitle(), this) != MsgResult::Ok)
      continue;
    QString error;
    if (!deleteOne(name, &error)) Say(error, MsgIcon::Critical);
  }
  RefreshList();
}

void frmDevelope::mnuDeleteModule_Click() {
  DeleteSelected([](const QString& name, QString* error) {
    return ExecuteSQL("delete from tblMenu where ID='" + SqlStr(name) + "'", error);
  });
}

void frmDevelope::mnuDeleteRs_Click() {
  DeleteSelected([](const QString& name, QString* error) {
    return ExecuteSQL("delete from tblRecordset where RsName='" + SqlStr(name) + "'", error);
  });
}

void frmDevelope::mnuDropTable_Click() {
  DeleteSelected([this](const QString& name, QString* error) {
    // The structure and the table are deleted first. A system table name still counts as done,
    // with a note that the table itself was kept.
    if (!DesignedTables::DeleteWithTable(name, error)) return false;
    if (BareNames::IsSystemTable(name.trimmed()))
      Say(ReplaceParams(GetLangString(LangKey::SystemTableKept), {name.trimmed()}),
          MsgIcon::Information);
    return true;
  });
}

// Each selected name is built in turn, each with its own messages; with no selection nothing
// happens.
void frmDevelope::mnuCreateTable_Click() {
  const int selected = lvDetail_->SelectedRows();
  QStringList names;
  for (int i = 0; i < selected; ++i) names << lvDetail_->TextMatrix(lvDetail_->SelectedRow(i), 1);
  for (const QString& name : names) CreateTable(name);
}

void frmDevelope::CreateTable(const QString& tableName) {
  const std::optional<std::vector<DesignedColumn>> columns = DesignedTables::Read(tableName);
  // A design that cannot be read, or has no columns, is skipped here without a message.
  if (!columns || columns->empty()) return;
  const TableDdl::Result ddl = TableDdl::Create(*columns, ServerType);
  if (!ddl.Ok()) {
    Say(GetLangString(LangKey::TableNotCreated) + "\n\n" +
            ReplaceParams(GetLangString(*ddl.refusal), {ddl.subject, ddl.value}),
        MsgIcon::Exclamation);
    return;
  }
  const QString name = columns->front().tableName.trimmed();
  const bool exists = DesignedTables::TableExists(name);
  // Only an existing table asks first; Cancel leaves it as it is. exists is passed on to Replace.
  if (exists &&
      MsgBox(ReplaceParams(GetLangString(LangKey::ConfirmReplaceTable), {name}), MsgIcon::Question,
             MsgButtons::OkCancel, windowTitle(), this) != MsgResult::Ok)
    return;
  QString error;
  if (DesignedTables::Replace(name, ddl.statement, exists, &error))
    Say(GetLangString(LangKey::TableCreated), MsgIcon::Information);
  else
    Say(GetLangString(LangKey::TableNotCreated) + "\n\n" + error, MsgIcon::Exclamation);
}

// Every message box is titled with this dialog's title and parented to it.
void frmDevelope::Say(const QString& text, MsgIcon icon) {
  MsgBox(text, icon, MsgButtons::OkOnly, windowTitle(), this);
}

void frmDevelope::done(int result) {
  QDialog::done(result);
  DesignSnapshot now = DesignSnapshot::Take();
  const DesignChange change = designBefore_.ChangesTo(now);
  // The new snapshot becomes the baseline, so a later done passes on only the changes made after
  // this one.
  designBefore_ = std::move(now);
  FollowDesignChange(change);
}

void frmDevelope::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int toolbarHeight = tbrMain_->sizeHint().height();
  // The toolbar spans the top at its hinted height, and the splitter fills the rest below it.
  tbrMain_->setGeometry(0, 0, width(), toolbarHeight);
  ctlSplitterEx1_->FillParentBelow(toolbarHeight);
}

}  // namespace rd
