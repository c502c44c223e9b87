/*
 * Exercises the module editor of the development tool, which loads one tblMenu entry and its
 * tblToolbar rows into four mode tabs (Browse, View, Add, Modify), each holding a button grid with
 * commands, and writes them all back on Save. ModuleDatabase seeds a logged-in administrator and
 * four out-of-order buttons per mode for Customers; Develope is the development window with its
 * editor launch replaced by a callback; Open repeats the window's opening sequence of properties,
 * InitControl and GetData. Dialogs opened through ModalShow are answered by a runner that each
 * case installs and cleanup removes. The cases check reordering, new modules and the toolbars
 * built from them, the button editor, deleting, renaming cascades, refused IDs, parents and
 * relations, rollback of failed saves, and behaviour under another program's lock.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "DesignerFixture.h"
#include "browse/modToolbar.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "designer/DesignerWindows.h"
#include "designer/ToolbarTab.h"
#include "designer/frmDevelope.h"
#include "designer/frmModuleEdit.h"
#include "designer/frmToolbarEdit.h"
#include "support/SaveLocks.h"
#include "edit/ModalShow.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/TreeNode.h"
#include "platform/widgets/TreeView.h"

namespace {

// The values are the tab indices passed to Tab(); kModeNames lists, in the same order, the text
// stored in tblToolbar.Mode.
enum Mode { Browse, View, Add, Modify };
const char* kModeNames[] = {"Browse", "View", "Add", "Modify"};

// The sample database with the administrator logged in, and the sample
// module "Customers" given the buttons A to D (stored out of sequence) in
// every mode and a custom toolbar in Browse and Modify.
class ModuleDatabase : public DesignerDatabase {
 public:
  ModuleDatabase() {
    // A logged-in user must exist before the editor or the development window touches the
    // database.
    rd::UserInfo = std::make_unique<rd::clsUserInfo>();
    rd::UserInfo->LoginUser = "admin";
    // Modify is given in lower case; the cases expect it still to load as a custom tab and to be
    // saved back as "Custom".
    Exec("update tblMenu set BrowseToolbar='Custom',ModifyToolbar='custom' where ID='Customers'");
    for (const char* mode : kModeNames) {
      // Each insert first subtracts 10, so D, C, B and A get 30, 20, 10 and 0. They are inserted
      // as D first, but ordering by ButtonIndex reads them as A,B,C,D.
      int index = 40;
      for (const char* text : {"D", "C", "B", "A"})
        Exec(QString("insert into tblToolbar(MenuID,ButtonType,Text,ToolTipText,Image,"
                     "ButtonFunction,ButtonIndex,Mode) values('Customers','Custom','%1','','',"
                     "'',%2,'%3')")
                 .arg(text)
                 .arg(index -= 10)
                 .arg(mode));
    }
  }

  // The texts of a module's buttons of one mode, in button order.
  static QString Order(const QString& menuId, const QString& mode) {
    // The mode is always one of kModeNames, which is concatenated into the query as it stands.
    return Column("select Text from tblToolbar where MenuID=" + rd::SqlLiteral(menuId) +
                  " and Mode='" + mode + "' order by ButtonIndex")
        .join(',');
  }
  // Every stored row of both tables, to compare before and after.
  static QStringList Dump() {
    // In SQLite a NULL inside || turns the whole string NULL, so ifnull keeps rows with empty
    // columns comparable.
    return Column("select ID||'|'||ifnull(MenuIndex,'')||'|'||ifnull([Language],'')||'|'||"
                  "ifnull(Parent,'') from tblMenu order by ID") +
           Column("select ID||'|'||MenuID||'|'||Text||'|'||ButtonIndex||'|'||Mode from "
                  "tblToolbar order by ID");
  }
};

// The development window listing the modules, never shown.
class Develope : public rd::frmDevelope {
 public:
  Develope() {
    // Clicking the Module node fills lvDetail with the modules, which RowOf and Open depend on.
    rd::TreeNode* node = trvModule()->Node("Module");
    trvModule()->SetSelectedItem(node);
    trvModule_NodeClick(node);
  }
  int RowOf(const QString& id) const {
    // Starts at row 1 because row 0 is the header; column 1 holds the module ID, and -1 means the
    // ID was not found.
    for (int r = 1; r < lvDetail()->Rows(); ++r)
      if (lvDetail()->TextMatrix(r, 1) == id) return r;
    return -1;
  }
  std::function<void(QWidget*)> onEditor;

 protected:
  // Replaces showing the editor that the development window creates, so the callback runs it
  // synchronously.
  void RunEditor(QWidget* editor) override {
    if (onEditor) onEditor(editor);
  }
};

// Opened as the development window opens it: members by name, then
// InitControl and, for an existing module, GetData.
std::unique_ptr<rd::frmModuleEdit> Open(Develope& dev, const QString& id = QString()) {
  auto edit = std::make_unique<rd::frmModuleEdit>();
  // The members are set by property name and the two methods are called through invokeMethod, so
  // they must be known to the meta-object system as the development window expects. EditMode 0
  // means a new module and 1 an existing one, and SelectRow is that module's lvDetail row.
  edit->setProperty("Form", QVariant::fromValue<QObject*>(&dev));
  edit->setProperty("EditMode", id.isEmpty() ? 0 : 1);
  edit->setWindowTitle("Develope Tool - Add");
  if (!id.isEmpty()) edit->setProperty("SelectRow", dev.RowOf(id));
  QMetaObject::invokeMethod(edit.get(), "InitControl");
  if (!id.isEmpty()) QMetaObject::invokeMethod(edit.get(), "GetData");
  return edit;
}

rd::FlexGrid& Grid(rd::frmModuleEdit& edit, int mode) { return *edit.Tab(mode)->Grid(); }

QString GridOrder(rd::frmModuleEdit& edit, int mode) {
  QStringList texts;
  // Grid rows start at 1 under the header, and column 4 holds the button text.
  for (int r = 1; r < Grid(edit, mode).Rows(); ++r) texts << Grid(edit, mode).TextMatrix(r, 4);
  return texts.join(',');
}

void Select(rd::FlexGrid& grid, const QList<int>& rows) {
  grid.selectionModel()->clear();
  for (int row : rows)
    grid.selectionModel()->select(grid.model()->index(row - 1, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool Saved(rd::frmModuleEdit& edit) {
  edit.cmdSave()->click();
  // The dialog is accepted only when the save went through; a refused or failed save leaves it
  // open.
  return edit.result() == QDialog::Accepted;
}

// Answers the next button editor with a function of the dialog.
void WhenButtonEditorOpens(const std::function<void(rd::frmToolbarEdit&)>& answer) {
  // The runner stays in place until it is replaced or cleared. A failing QVERIFY inside it only
  // returns from the lambda, and the caller's checks then report the failure.
  rd::ModalShow::SetRunner([answer](QDialog* dialog) {
    auto* editor = qobject_cast<rd::frmToolbarEdit*>(dialog);
    QVERIFY(editor);
    answer(*editor);
  });
}

void ChooseType(rd::frmToolbarEdit& e, const QString& type) {
  e.cboButtonType()->setCurrentIndex(e.cboButtonType()->findText(type));
  // Like setCurrentIndex, this emits the activated signal, which the editor's type handler listens
  // to.
  emit e.cboButtonType()->activated(e.cboButtonType()->currentIndex());
}

// Adds a button to a tab through the button editor.
void AddButton(rd::frmModuleEdit& edit, int mode, const QString& type, const QString& text,
               const QString& toolTip = QString(), const QString& function = QString()) {
  // The answer captures this call's arguments by reference, so the runner is cleared below before
  // they go out of scope.
  WhenButtonEditorOpens([&](rd::frmToolbarEdit& e) {
    ChooseType(e, type);
    e.cboText()->setEditText(text);
    e.txtToolTipText()->setText(toolTip);
    e.txtFunction()->setText(function);
    e.cmdOK()->click();
  });
  edit.Tab(mode)->Command("Add")->click();
  rd::ModalShow::SetRunner({});
}

// A window as the toolbar builder sees one.
class Host : public QWidget {
 public:
  Host() : images(new rd::ImageList(this)), bar(new rd::Toolbar(this)) {
    // The toolbar carries the object name tbrMain and the standard image list, as the toolbar
    // builder is given this widget.
    bar->setObjectName("tbrMain");
    rd::AddStandardImages(*images);
    bar->SetImageList(images);
  }
  QString Keys() const {
    QStringList keys;
    // Toolbar buttons are numbered from 1.
    for (int i = 1; i <= bar->ButtonCount(); ++i) keys << bar->Button(i)->Key();
    return keys.join(',');
  }
  rd::ImageList* images;
  rd::Toolbar* bar;
};

}  // namespace

class ModuleEditTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs after every case, so a runner left by a failing case cannot answer the next case's
  // dialog.
  void cleanup() { rd::ModalShow::SetRunner({}); }
  void movesSaveAndReload_data();
  void movesSaveAndReload();
  void newModuleIsBuiltAsSaved();
  void buttonEditor();
  void deleteRemovesEverySelectedRow();
  void changedIdTakesItsToolbarRows();
  void refusals_data();
  void refusals();
  void relationMustBeTwoColumnNames_data();
  void relationMustBeTwoColumnNames();
  void failedSaveKeepsOldRowsAndWindow();
  void failedSaveLetsGoBeforeItsMessage();
  void saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy();
  void openedByTheDevelopmentWindow();
  void unreadModuleIsNeverSaved_data();
  void unreadModuleIsNeverSaved();
  void openingUnderALockSaysBusyOnce_data();
  void openingUnderALockSaysBusyOnce();
};

void ModuleEditTest::movesSaveAndReload_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("selected");  // -1 none
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("order");
  // Each row gives the mode, the grid row selected (1 is A), the command and the order expected
  // after saving. For example, Top on row 3 lifts C above A,B to give C,A,B,D, and a move at
  // either end or without a selection changes nothing.
  QTest::newRow("top from 3") << int(Browse) << 3 << "Top" << "C,A,B,D";
  QTest::newRow("top on the first row") << int(View) << 1 << "Top" << "A,B,C,D";
  QTest::newRow("up from 3") << int(Add) << 3 << "Previous" << "A,C,B,D";
  QTest::newRow("up on the first row") << int(Modify) << 1 << "Previous" << "A,B,C,D";
  QTest::newRow("down from 2") << int(Browse) << 2 << "Next" << "A,C,B,D";
  QTest::newRow("down on the last row") << int(View) << 4 << "Next" << "A,B,C,D";
  QTest::newRow("bottom from 2") << int(Modify) << 2 << "Bottom" << "A,C,D,B";
  QTest::newRow("bottom without a selection") << int(Add) << -1 << "Bottom" << "A,B,C,D";
}

void ModuleEditTest::movesSaveAndReload() {
  QFETCH(int, mode);
  QFETCH(int, selected);
  QFETCH(QString, command);
  QFETCH(QString, order);
  ModuleDatabase db;
  Develope dev;
  auto edit = Open(dev, "Customers");
  for (int m = Browse; m <= Modify; ++m) QCOMPARE(GridOrder(*edit, m), QString("A,B,C,D"));
  // Browse and Modify are custom despite the case difference in the seeded Modify value.
  QVERIFY(edit->Tab(Browse)->IsCustom() && edit->Tab(Modify)->IsCustom());
  QVERIFY(!edit->Tab(View)->IsCustom() && !edit->Tab(Add)->IsCustom());
  Select(Grid(*edit, mode), selected == -1 ? QList<int>{} : QList<int>{selected});
  edit->Tab(mode)->Command(command)->click();
  QVERIFY(Saved(*edit));

  // Every mode is written again, numbered 1 to n in the grid's order,
  // the standard ones too.
  for (int m = Browse; m <= Modify; ++m) {
    // The seeded indices 0, 10, 20 and 30 are renumbered 1 to 4, in every mode.
    QCOMPARE(db.Order("Customers", kModeNames[m]), m == mode ? order : QString("A,B,C,D"));
    QCOMPARE(db.Column(QString("select group_concat(ButtonIndex) from (select ButtonIndex from "
                               "tblToolbar where MenuID='Customers' and Mode='%1' order by "
                               "ButtonIndex)")
                           .arg(kModeNames[m])),
             QStringList{"1,2,3,4"});
  }
  // The menu columns joined: the toolbar kinds per mode, then Parent mnuBasic, template SingleRs
  // and record source RsCustomer, with Modify now written as "Custom".
  QCOMPARE(db.Column("select BrowseToolbar||ViewToolbar||AddToolbar||ModifyToolbar||Parent||"
                     "FormTemplateName||RsName from tblMenu where ID='Customers'"),
           QStringList{"CustomStandardStandardCustommnuBasicSingleRsCustomer"});
  // Reloads the module list so the editor opened again reads the saved rows.
  dev.trvModule_NodeClick(dev.trvModule()->Node("Module"));
  auto again = Open(dev, "Customers");
  QCOMPARE(GridOrder(*again, mode), order);
  QCOMPARE(again->cboParent()->currentText(), QString("mnuBasic"));
}

void ModuleEditTest::newModuleIsBuiltAsSaved() {
  ModuleDatabase db;
  Develope dev;
  auto edit = Open(dev);
  // A new module starts under Top with the SingleRs template.
  QCOMPARE(edit->cboParent()->currentText(), QString("Top"));
  QCOMPARE(edit->cboFormTemplate()->currentText(), QString("SingleRs"));
  // Saved as the trimmed "Suppliers".
  edit->txtID()->setText(" Suppliers ");
  edit->txtMenuIndex()->setText("4");
  edit->txtLanguage()->setText("Suppliers");
  AddButton(*edit, Browse, "Standard", "Add");
  AddButton(*edit, Modify, "Custom", "Hello", "Say it's done", "SystemFunction=<Test>");
  // The Modify tab's option 1 makes that toolbar custom; Browse keeps its Standard kind even
  // though a button was added to it.
  edit->Tab(Modify)->Option(1)->setChecked(true);
  QVERIFY(Saved(*edit));
  QCOMPARE(db.Ui().boxes.size(), 0);

  QCOMPARE(db.Column("select ID||'|'||MenuIndex||'|'||[Language]||'|'||Parent||'|'||"
                     "ifnull(RsName,'<null>')||'|'||FormTemplateName||'|'||BrowseToolbar||"
                     "ViewToolbar||AddToolbar||ModifyToolbar from tblMenu where ID='Suppliers'"),
           QStringList{"Suppliers|4|Suppliers|0|<null>|SingleRs|StandardStandardStandardCustom"});
  // Type, key, tooltip, image and function are empty text, the parameters NULL.
  QCOMPARE(db.Column("select Mode||'|'||ButtonIndex||'|'||ButtonType||'|'||Text||'|'||"
                     "ToolTipText||'|'||Image||'|'||ButtonFunction||'|'||"
                     "ifnull(Parameter1,'<null>') from tblToolbar where MenuID='Suppliers' "
                     "order by Mode"),
           (QStringList{"Browse|1|Standard|Add||||<null>",
                        "Modify|1|Custom|Hello|Say it's done||SystemFunction=<Test>|<null>"}));

  // The browse and editor windows build these toolbars.
  Host host;
  rd::BuildToolbar(&host, "Suppliers", "Browse");
  // A Standard mode receives the full standard button set, not only the one stored Add row.
  QCOMPARE(host.Keys(), QString("Add,Modify,Delete,Query,Print,Refresh,Close"));
  rd::BuildToolbar(&host, "Suppliers", "Modify");
  // The custom Modify toolbar holds its single stored button followed by Close.
  QCOMPARE(host.Keys(), QString("Hello,Close"));
  rd::ToolbarButton* hello = host.bar->Button("Hello");
  QCOMPARE(hello->ToolTipText(), QString("Say it's done"));
  QVERIFY(rd::ExecuteButtonFunction(&host, "Suppliers", hello));
  // Running the button's function shows exactly one message box, whose text is "Function".
  QCOMPARE(db.Ui().texts(), QStringList{"Function"});
}

void ModuleEditTest::buttonEditor() {
  ModuleDatabase db;
  Develope dev;
  auto edit = Open(dev, "Customers");
  rd::FlexGrid& grid = Grid(*edit, Browse);
  // With its type cleared, row 2 (B) opens in the editor as Custom.
  grid.SetTextMatrix(2, 3, QString());  // a row without a type

  QStringList seen;
  WhenButtonEditorOpens([&](rd::frmToolbarEdit& e) {
    QCOMPARE(e.windowTitle(), QString("Toolbar Edit"));
    QCOMPARE(e.cboButtonType()->currentText(), QString("Custom"));
    QCOMPARE(e.cboText()->currentText(), QString("B"));
    ChooseType(e, "Standard");
    // Choosing Standard a second time does not repeat the list entries, as the list collected
    // below shows.
    ChooseType(e, "Standard");
    for (int i = 0; i < e.cboText()->count(); ++i) seen << e.cboText()->itemText(i);
    QVERIFY(e.txtToolTipText()->isReadOnly() && e.txtPara(3)->isReadOnly());
    QVERIFY(!e.cmdImage()->isEnabled());
    ChooseType(e, "Custom");
    QCOMPARE(e.cboText()->count(), 0);
    QVERIFY(!e.txtFunction()->isReadOnly() && e.cmdImage()->isEnabled());
    // The first file dialog returns a path and the second returns nothing, which counts as a
    // cancel.
    db.Ui().files = QStringList{"/tmp/icons/mail.png", ""};
    e.cmdImage()->click();
    e.cmdImage()->click();  // cancelled: the path stays
    QCOMPARE(e.txtImage()->text(), QString("/tmp/icons/mail.png"));
    e.txtPara(1)->setPlainText("line 1\nline 2");
    e.cmdOK()->click();
  });
  grid.SetRow(2);
  edit->Tab(Browse)->Command("Modify")->click();
  QCOMPARE(seen.join(','), QString("Add,Modify,Delete,Query,Print"));
  // Changing a row adds none: still the header plus four buttons.
  QCOMPARE(grid.Rows(), 5);
  // The module ID is written into column 2, and column 8 holds the first parameter with its line
  // break.
  QCOMPARE(grid.TextMatrix(2, 2), QString("Customers"));
  QCOMPARE(grid.TextMatrix(2, 3), QString("Custom"));
  QCOMPARE(grid.TextMatrix(2, 6), QString("/tmp/icons/mail.png"));
  QCOMPARE(grid.TextMatrix(2, 8), QString("line 1\nline 2"));

  // A master-detail module offers View first; Cancel adds nothing.
  edit->cboFormTemplate()->setCurrentIndex(edit->cboFormTemplate()->findText("MultiRs"));
  seen.clear();
  WhenButtonEditorOpens([&](rd::frmToolbarEdit& e) {
    seen << e.cboText()->itemText(0);
    e.cmdCancel()->click();
  });
  edit->Tab(View)->Command("Add")->click();
  QCOMPARE(seen, QStringList{"View"});
  // Cancel leaves the grid at five rows.
  QCOMPARE(Grid(*edit, View).Rows(), 5);

  // Double-clicks change a button, except on the Modify tab.
  int opened = 0;
  WhenButtonEditorOpens([&](rd::frmToolbarEdit& e) {
    ++opened;
    e.cmdCancel()->click();
  });
  Grid(*edit, Add).SetRow(1);
  emit Grid(*edit, Add).DblClick(1);
  Grid(*edit, Modify).SetRow(1);
  emit Grid(*edit, Modify).DblClick(1);
  // Only the Add tab's double-click opened the editor; the Modify tab ignores it.
  QCOMPARE(opened, 1);
}

void ModuleEditTest::deleteRemovesEverySelectedRow() {
  ModuleDatabase db;
  Develope dev;
  auto edit = Open(dev, "Customers");
  rd::FlexGrid& grid = Grid(*edit, View);
  Select(grid, {});
  edit->Tab(View)->Command("Delete")->click();
  // Delete with no selection asks nothing.
  QCOMPARE(db.Ui().boxes.size(), 0);

  Select(grid, {1, 3, 4});
  // Rows 1, 3 and 4 are A, C and D. The first answer is Cancel, so nothing is removed; the second
  // press receives the fixture's next answer and removes all three, leaving B.
  db.Ui().answers = {rd::MsgResult::Cancel};
  edit->Tab(View)->Command("Delete")->click();
  QCOMPARE(GridOrder(*edit, View), QString("A,B,C,D"));
  edit->Tab(View)->Command("Delete")->click();
  QCOMPARE(GridOrder(*edit, View), QString("B"));
  QCOMPARE(db.Ui().boxes.size(), 2);
  QCOMPARE(db.Ui().boxes[1].text, QString("Delete the selected records?"));
  // The box takes the editor's window title, which Open set.
  QCOMPARE(db.Ui().boxes[1].title, QString("Develope Tool - Add"));
  QVERIFY(Saved(*edit));
  QCOMPARE(db.Order("Customers", "View"), QString("B"));
}

void ModuleEditTest::changedIdTakesItsToolbarRows() {
  ModuleDatabase db;
  // Grants of the module, of its buttons, and of a module whose ID starts
  // with the renamed one's.
  db.Exec("insert into tblMenu (ID, Parent, [Language]) values ('customers-old', 'mnuBasic', 'x')");
  for (const char* key : {"customers", "Customers-Add-Browse", "Customers-Print-View",
                          "customers-old", "customers-old-Add-Browse", "Items"})
    db.Exec(QString("insert into tblPrivilege values ('O''Brien', '%1')").arg(key));
  db.Exec("insert into tblPrivilegeID (MenuID, PriName, PriDesc, Mode) "
          "values ('customers', 'Approve', 'Approve', 'Browse')");
  Develope dev;
  auto edit = Open(dev, "Customers");
  edit->txtID()->setText("Clients");
  QVERIFY(Saved(*edit));
  QCOMPARE(db.Column("select ID from tblMenu where ID in ('Customers','Clients')"),
           QStringList{"Clients"});
  QCOMPARE(db.Column("select count(*) from tblToolbar where MenuID='Customers'"),
           QStringList{"0"});
  QCOMPARE(db.Column("select count(*) from tblToolbar where MenuID='Clients'"),
           QStringList{"16"});
  QCOMPARE(db.Column("select ModuleID from tblPrivilege where UserName='O''Brien' order by 1"),
           (QStringList{"Clients", "Clients-Add-Browse", "Clients-Print-View", "customers-old",
                        "customers-old-Add-Browse", "Items"}));
  QCOMPARE(db.Column("select MenuID from tblPrivilegeID where PriName='Approve'"),
           QStringList{"Clients"});

  // The entries below a renamed menu entry move along with it.
  auto menu = Open(dev, "mnuBasic");
  menu->txtID()->setText("mnuMasterData");
  QVERIFY(Saved(*menu));
  // No entry remains under the old menu ID; Customers, renamed Clients above, moves with it.
  QCOMPARE(db.Column("select count(*) from tblMenu where Parent='mnuBasic'"), QStringList{"0"});
  QCOMPARE(db.Column("select Parent from tblMenu where ID='Clients'"),
           QStringList{"mnuMasterData"});
}

void ModuleEditTest::refusals_data() {
  QTest::addColumn<QString>("module");  // empty: a new one
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("message");  // empty: saved
  // Each row gives the module opened (empty means new), the ID and parent entered, and the refusal
  // text expected (empty means the save goes through).
  QTest::newRow("empty ID") << "Customers" << "  " << "mnuBasic"
                            << "Please enter the ID of the module.";
  QTest::newRow("ID of another module, other case")
      << "Customers" << "items" << "mnuBasic"
      << "The ID \"items\" is already used by another menu item. Please enter another ID.";
  QTest::newRow("new module with a used ID")
      << "" << "Units" << "Top"
      << "The ID \"Units\" is already used by another menu item. Please enter another ID.";
  QTest::newRow("parent is the module itself")
      << "Customers" << "Customers" << "Customers"
      << "The module Customers cannot be placed under Customers: Customers is the module "
         "itself or lies below it.";
  // Customers lies under mnuBasic, so mnuBasic cannot move beneath it; the message names the new
  // ID mnuBase.
  QTest::newRow("parent below it, ID changed")
      << "mnuBasic" << "mnuBase" << "Customers"
      << "The module mnuBase cannot be placed under Customers: Customers is the module itself "
         "or lies below it.";
  // A module's own ID in other case is no clash.
  QTest::newRow("own ID in other case") << "Customers" << "CUSTOMERS" << "mnuBasic" << "";
  QTest::newRow("parent in another branch") << "mnuBasic" << "mnuBasic" << "mnuSales" << "";
}

void ModuleEditTest::refusals() {
  QFETCH(QString, module);
  QFETCH(QString, id);
  QFETCH(QString, parent);
  QFETCH(QString, message);
  ModuleDatabase db;
  const QStringList before = db.Dump();
  Develope dev;
  auto edit = Open(dev, module);
  edit->txtID()->setText(id);
  edit->cboParent()->setCurrentIndex(edit->cboParent()->findText(parent));
  // Confirms findText found the parent, since an index of -1 would leave the combo empty.
  QCOMPARE(edit->cboParent()->currentText(), parent);
  QCOMPARE(Saved(*edit), message.isEmpty());
  if (message.isEmpty()) {
    QCOMPARE(db.Ui().boxes.size(), 0);
    QCOMPARE(db.Column("select Parent from tblMenu where ID=" + rd::SqlLiteral(id)),
             QStringList{parent});
    return;
  }
  QCOMPARE(db.Ui().texts(), QStringList{message});
  QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Exclamation);
  // A refused save writes nothing to either table.
  QCOMPARE(db.Dump(), before);
}

// A relation that is not two column names is refused; one whose columns
// the record sources lack, or a blank one beside details, is saved with a
// warning: a module may be made before its record sources.
void ModuleEditTest::relationMustBeTwoColumnNames_data() {
  QTest::addColumn<QString>("module");
  QTest::addColumn<QString>("relation");
  QTest::addColumn<bool>("saved");
  QTest::addColumn<QString>("warning");
  // SalesBills is the master-detail module: its master record source is SalesBill and its detail
  // SalesBillLine, as the warning arguments below show.
  QTest::newRow("SQL in it") << "SalesBills" << "BillNo=BillNo or 1=1 or BillNo" << false << "";
  QTest::newRow("statement after it")
      << "SalesBills" << "BillNo=BillNo;delete from SalesBillLine" << false << "";
  QTest::newRow("no equals sign") << "SalesBills" << "BillNo" << false << "";
  QTest::newRow("no master field") << "SalesBills" << "=BillNo" << false << "";
  QTest::newRow("blank inside a name") << "SalesBills" << "Bill No=BillNo" << false << "";
  QTest::newRow("quoted name") << "SalesBills" << "BillNo=[BillNo]" << false << "";
  // Names may differ in case from the columns and may have blanks around them; trimmed() below
  // shows the stored form keeps the inner blanks.
  QTest::newRow("two names, blanks around") << "SalesBills" << " billno = BillNo " << true << "";
  QTest::newRow("blank beside details")
      << "SalesBills"
      << "" << true
      << rd::ReplaceParams(rd::GetLangString(rd::LangKey::RelationNotTwoColumns),
                           {"SalesBills", ""});
  QTest::newRow("blank: no details") << "Customers" << "" << true << "";
  QTest::newRow("detail column missing")
      << "SalesBills"
      << "BillNo=NoSuchColumn" << true
      << rd::ReplaceParams(rd::GetLangString(rd::LangKey::RelationColumnMissing),
                           {"SalesBills", "BillNo=NoSuchColumn", "NoSuchColumn", "SalesBillLine"});
  QTest::newRow("master column missing")
      << "SalesBills"
      << "NoSuchColumn=BillNo" << true
      << rd::ReplaceParams(rd::GetLangString(rd::LangKey::RelationColumnMissing),
                           {"SalesBills", "NoSuchColumn=BillNo", "NoSuchColumn", "SalesBill"});
}

void ModuleEditTest::relationMustBeTwoColumnNames() {
  QFETCH(QString, module);
  QFETCH(QString, relation);
  QFETCH(bool, saved);
  QFETCH(QString, warning);
  ModuleDatabase db;
  const QStringList before = db.Dump();
  Develope dev;
  auto edit = Open(dev, module);
  edit->txtRelation()->setText(relation);
  QCOMPARE(Saved(*edit), saved);
  if (saved) {
    QCOMPARE(db.Ui().texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    for (const auto& box : db.Ui().boxes) QCOMPARE(box.icon, rd::MsgIcon::Exclamation);
    // coalesce turns a stored NULL into the empty string, so a blank relation compares equal.
    QCOMPARE(db.Column("select coalesce(Relation, '') from tblMenu where ID=" +
                       rd::SqlLiteral(module)),
             QStringList{relation.trimmed()});
    return;
  }
  // Every refused relation gets the same fixed text, showing the trimmed input.
  QCOMPARE(db.Ui().texts(),
           QStringList{QString("The relation \"%1\" of the module SalesBills is not two column "
                               "names joined by \"=\": the master's column, then the detail's "
                               "column, such as BillNo=BillNo.")
                           .arg(relation.trimmed())});
  QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Exclamation);
  QCOMPARE(db.Dump(), before);
  // Selected, so that typing replaces the refused relation.
  QCOMPARE(edit->txtRelation()->selectedText(), relation);
}

void ModuleEditTest::failedSaveKeepsOldRowsAndWindow() {
  ModuleDatabase db;
  // The trigger fails the save only when it reaches the Modify toolbar rows, after the menu row
  // and the other modes' rows were already written.
  db.Exec("create trigger refuse before insert on tblToolbar when new.Mode='Modify' "
          "begin select raise(abort, 'no modify buttons'); end");
  const QStringList before = db.Dump();
  Develope dev;
  auto edit = Open(dev, "Customers");
  edit->txtID()->setText("Clients");
  edit->txtLanguage()->setText("Clients");
  QVERIFY(!Saved(*edit));
  QCOMPARE(db.Ui().boxes.size(), 1);
  QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Critical);
  QVERIFY(db.Ui().boxes[0].text.contains("no modify buttons"));
  // The rename and the earlier rows are all rolled back.
  QCOMPARE(db.Dump(), before);
  // The input stays for another try.
  QCOMPARE(edit->txtLanguage()->text(), QString("Clients"));
  db.Exec("drop trigger refuse");
  // The same editor, with the same input, saves once the trigger is gone.
  QVERIFY(Saved(*edit));
  QCOMPARE(db.Column("select [Language] from tblMenu where ID='Clients'"),
           QStringList{"Clients"});
}

// A save refused after its first rows is told once it has rolled back:
// another program writes while the box is open.
void ModuleEditTest::failedSaveLetsGoBeforeItsMessage() {
  ModuleDatabase db;
  db.Exec("create trigger refuse before insert on tblToolbar when new.Mode='Modify' "
          "begin select raise(abort, 'no modify buttons'); end");
  Develope dev;
  auto edit = Open(dev, "Customers");
  edit->txtLanguage()->setText("Clients");
  savelocks::OtherProgram other;
  QStringList writes;
  // Makes the other program write each time a message box appears, recording the outcome in
  // writes.
  savelocks::WatchedUi* ui = savelocks::WriteAtEveryBox(other, &writes);
  QVERIFY(!Saved(*edit));
  QCOMPARE(ui->texts(), QStringList{"no modify buttons"});
  // That write succeeded, so the database was free again before the box was shown.
  QCOMPARE(writes, QStringList{"written"});
}

void ModuleEditTest::saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy() {
  ModuleDatabase db;
  const QStringList before = db.Dump();
  Develope dev;
  auto edit = Open(dev, "Customers");
  edit->txtLanguage()->setText("Clients");
  savelocks::OtherProgram other;
  // The other program holds the lock for the whole save attempt.
  QVERIFY(other.Lock());
  {
    LockWaits waits;
    QVERIFY(!Saved(*edit));
    // Exactly one wait before giving up.
    QCOMPARE(waits.Count(), 1);
  }
  QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::DatabaseBusy)});
  QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Critical);
  QVERIFY(other.Unlock());
  // Nothing was written, and after the lock is released the same editor saves.
  QCOMPARE(db.Dump(), before);
  QVERIFY(Saved(*edit));
}

void ModuleEditTest::openedByTheDevelopmentWindow() {
  ModuleDatabase db;
  // Registration lets the development window create the editor that the menu command opens.
  rd::RegisterDesignerWindows();
  Develope dev;
  QString loaded;
  dev.onEditor = [&](QWidget* w) {
    auto* edit = qobject_cast<rd::frmModuleEdit*>(w);
    QVERIFY(edit);
    loaded = edit->txtID()->text() + ":" + GridOrder(*edit, Modify);
    edit->txtLanguage()->setText("Our customers");
    edit->cmdSave()->click();
  };
  dev.lvDetail()->SetRow(dev.RowOf("Customers"));
  dev.mnuModifyModule_Click();
  QCOMPARE(loaded, QString("Customers:A,B,C,D"));
  // After the save the module list shows the new language in column 3.
  QCOMPARE(dev.lvDetail()->TextMatrix(dev.RowOf("Customers"), 3), QString("Our customers"));
}

// A module whose lists or buttons could not be read (another program held
// the file) is never saved, not even once the file is free: its grids would
// replace toolbar rows they never held.
void ModuleEditTest::unreadModuleIsNeverSaved_data() {
  // listsRead true means InitControl runs before the lock and only GetData runs under it; false
  // means both run under the lock.
  QTest::addColumn<bool>("listsRead");
  QTest::newRow("lists unread") << false;
  QTest::newRow("buttons unread") << true;
}

void ModuleEditTest::unreadModuleIsNeverSaved() {
  QFETCH(bool, listsRead);
  ModuleDatabase db;
  const QStringList before = db.Dump();
  Develope dev;
  auto edit = std::make_unique<rd::frmModuleEdit>();
  edit->SetForm(&dev);
  edit->SetEditMode(1);
  edit->SetSelectRow(dev.RowOf("Customers"));
  savelocks::OtherProgram other;
  {
    LockWaits waits;
    if (listsRead) QVERIFY(edit->InitControl());
    QVERIFY(other.LockReads());
    // As the Part's opener has it: both called, whatever they give.
    if (!listsRead) edit->InitControl();
    edit->GetData();
  }
  QVERIFY(other.Unlock());
  // Clears the busy messages from the failed reads, so only the save's refusal remains.
  db.Ui().boxes.clear();
  QVERIFY(!Saved(*edit));
  QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::UnreadWindowNotSaved)});
  // The refusal stands after the lock is gone, and nothing is written.
  QCOMPARE(db.Dump(), before);
}

// New Module and Modify Module under another program's lock: one wait, one
// busy message, no editor.
void ModuleEditTest::openingUnderALockSaysBusyOnce_data() {
  QTest::addColumn<bool>("modify");
  QTest::newRow("New Module") << false;
  QTest::newRow("Modify Module") << true;
}

void ModuleEditTest::openingUnderALockSaysBusyOnce() {
  QFETCH(bool, modify);
  ModuleDatabase db;
  rd::RegisterDesignerWindows();
  Develope dev;
  int shown = 0;
  // Counts the editors that reach the callback; none should.
  dev.onEditor = [&](QWidget*) { ++shown; };
  dev.lvDetail()->SetRow(dev.RowOf("Customers"));
  savelocks::OtherProgram other;
  QVERIFY(other.LockReads());
  {
    LockWaits waits;
    if (modify)
      dev.mnuModifyModule_Click();
    else
      dev.mnuAddModule_Click();
    // One wait, after which the command gives up without opening an editor.
    QCOMPARE(waits.Count(), 1);
  }
  QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::DatabaseBusy)});
  QCOMPARE(shown, 0);
  QVERIFY(other.Unlock());
}

QTEST_MAIN(ModuleEditTest)
#include "tst_moduleedit.moc"
