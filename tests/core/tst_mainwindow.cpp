/*
 * Exercises the main window under Qt Test: the menus it builds from tblMenu and the privilege
 * table, its status panels and help links, the tool and module windows it opens, the placement
 * helpers, exit, and switching user. Each test gets a fresh program folder, SQLite connection,
 * language file and scripted UI from init, and cleanup destroys every top-level window before
 * releasing the globals. Tool and browse windows are fakes registered once with WindowRegistry,
 * and their factories return nullptr while fakesRegistered is false. Modal windows go to
 * RecordingRunner, which logs them into shown_ instead of blocking. describe flattens a cMenus
 * into one string for comparison.
 */
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QtTest>

#include "core/Globals.h"
#include "core/ModalRunner.h"
#include "core/ModuleWindow.h"
#include "core/WindowRegistry.h"
#include "core/frmChangeUser.h"
#include "core/frmMain.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "core/modSingleTable.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/StatusBar.h"
#include "support/ScriptedUi.h"
#include "support/TestProgramFolder.h"
#include "toolkit/cMenus.h"

using namespace rd;

namespace fake {

// Records what the main window does with a module or tool window.
class Recording : public rd::ModuleWindow {
 public:
  // Each entry is the call name followed by a snapshot of the module members taken at call time,
  // so a test can see which values were set before each call.
  QStringList calls;
  bool InitControl() override {
    calls << "InitControl " + members();
    return true;
  }
  // The filter goes between the parentheses, so "RefreshData()" in the expected lists means an
  // empty filter.
  bool RefreshData(const QString& filter) override {
    calls << "RefreshData(" + filter + ") " + members();
    return true;
  }
  QString SelectSQL() const override { return {}; }
  QString WhereArea() const override { return {}; }
  QString OrderArea() const override { return {}; }
  rd::FlexGrid* vsData() override { return nullptr; }

 protected:
  // Recording is not a QWidget, so each concrete fake supplies the caption from its QWidget base.
  virtual QString caption() const = 0;

 private:
  // Empty values still print their label, e.g. "RsName2= Relation=", and the expected strings in
  // tools_data and modules_data rely on this exact order and spacing.
  QString members() const {
    return QString("ModuleName=%1 RsName=%2 RsName2=%3 Relation=%4 Caption=%5")
        .arg(ModuleName(), RsName(), RsName2(), Relation(), caption());
  }
};

// A dialog so it can go through the modal runner; the factory sets its objectName to the
// registered name, which is what RecordingRunner logs.
class Tool : public QDialog, public Recording {
  Q_OBJECT
 public:
  using QDialog::QDialog;
  QString caption() const override { return windowTitle(); }
};

// Plain widget for the MDI workspace; the modules test checks the subclass's Qt class name, such
// as "fake::frmSingleTable".
class Browse : public QWidget, public Recording {
  Q_OBJECT
 public:
  QString caption() const override { return windowTitle(); }
};

class frmSingleTable : public Browse {
  Q_OBJECT
};

class frmMultiTable : public Browse {
  Q_OBJECT
};

}  // namespace fake

namespace {

// Gates every factory registered in initTestCase. init sets it true, and toolsNotBuiltYetDoNothing
// clears it so the registry yields no window.
bool fakesRegistered = false;

// One modal display. window is a QPointer, so a test can see afterwards whether the window was
// destroyed.
struct Shown {
  QString name;
  QString title;
  QStringList calls;
  QPointer<QWidget> window;
};

// Records each modal window instead of blocking on it.
class RecordingRunner : public ModalRunner {
 public:
  explicit RecordingRunner(QList<Shown>* log) : log_(log) {}
  // Returns at once instead of running an event loop. Windows without an objectName are logged by
  // class name (e.g. "rd::frmAbout"), and calls is copied now, so later calls are not recorded. A
  // window that is not a Recording logs an empty list.
  void Run(QWidget* w) override {
    const auto* recording = dynamic_cast<fake::Recording*>(w);
    log_->append({w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(),
                  w->windowTitle(), recording ? recording->calls : QStringList(), w});
  }

 private:
  QList<Shown>* log_;
};

// The fixed Help menu as describe prints it; every expected menu string ends with it, including
// the one for an empty or unreadable tblMenu.
const QString kHelp =
    "0>mnuHelp mnuHelp>mnuContents mnuHelp>mnuSupport mnuHelp>mnuFeedback mnuHelp>mnuUpdate "
    "mnuHelp>mnuHelpBar0 mnuHelp>mnuAbout";

// Every item as "parent>key", "(off)" when disabled, in item order.
QString describe(const cMenus& m) {
  QStringList out;
  // Menu items are numbered from 1 up to ItemCount inclusive.
  for (int i = 1; i <= m.ItemCount(); ++i) {
    const int parentID = m.Record(i)->ParentID;
    // A ParentID of 0 marks a top-level item and prints as "0"; otherwise the parent's key is
    // found through its index, giving entries like "A>A1".
    const QString parent = parentID ? m.ItemKey(m.IndexForID(parentID)) : "0";
    out << parent + ">" + m.ItemKey(i) + (m.ItemEnabled(i) ? "" : "(off)");
  }
  return out.join(' ');
}

// ID and Parent use nocase collation, which is why a row whose Parent is 'a' attaches to 'A' in
// menuTree.
const char* kMenuTable =
    "create table tblMenu (ID text collate nocase, MenuIndex integer, [Language] text,"
    " Parent text collate nocase, RsName text, RsName2 text, Relation text, FormTemplateName text)";

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT
  std::unique_ptr<TestProgramFolder> folder_;
  ScriptedUi* ui_ = nullptr;
  // RecordingRunner keeps a pointer to this list, so it must outlive every frmMain made by
  // openMain; init clears it.
  QList<Shown> shown_;

  // Replaces the global user; menuTree calls it before openMain because the menus and status panel
  // reflect the user at construction.
  void login(const QString& user, bool admin) {
    UserInfo = std::make_unique<clsUserInfo>();
    UserInfo->LoginUser = user;
    UserInfo->IsAdmin = admin;
  }
  // tblMenu holds just these rows: (ID, MenuIndex, Language, Parent[, RsName, RsName2,
  // Relation, FormTemplateName]) tuples.
  void useMenus(const QString& values, bool withModules = false) {
    // Dropping and recreating leaves only the given rows; with no values the table stays empty.
    QVERIFY(DbConnection->Execute("drop table tblMenu"));
    QVERIFY(DbConnection->Execute(kMenuTable));
    const QString columns = withModules ? "ID, MenuIndex, [Language], Parent, RsName, RsName2, "
                                          "Relation, FormTemplateName"
                                        : "ID, MenuIndex, [Language], Parent";
    if (!values.isEmpty())
      QVERIFY2(DbConnection->Execute("insert into tblMenu (" + columns + ") values " + values),
               qPrintable(DbConnection->LastError()));
  }
  // QVERIFY inside a helper only leaves the helper; the calling test is still marked failed.
  void grant(const QString& user, const QStringList& modules) {
    for (const QString& m : modules)
      QVERIFY(DbConnection->ExecuteBound("insert into tblPrivilege (UserName, ModuleID) values (?, ?)",
                                         {user, m}));
  }
  frmMain* openMain() {
    auto* w = new frmMain;
    // Modal windows from this point on are logged into shown_ instead of shown. The caller owns
    // the window.
    w->SetModalRunner(std::make_unique<RecordingRunner>(&shown_));
    return w;
  }
  static void click(frmMain* w, const QString& key) {
    // Index 0 means the key was not found, so the check names the missing key. The click handler
    // is called directly rather than through a menu action.
    const int index = w->Menus()->IndexForKey(key);
    QVERIFY2(index > 0, qPrintable(key));
    w->m_Menus_Click(index);
  }

 private slots:
  void initTestCase() {
    auto tool = [](const QString& name) {
      // The name is captured so each tool's objectName matches the name it was registered under.
      WindowRegistry::Register(name, [name](QWidget* parent) -> QWidget* {
        if (!fakesRegistered) return nullptr;
        auto* w = new fake::Tool(parent);
        w->setObjectName(name);
        return w;
      });
    };
    for (const char* name : {"frmUser", "frmPrint", "frmDevelope", "frmPrivilege", "frmPrivilegeList"})
      tool(name);
    // The parent is ignored; these fakes are placed by the main window into its workspace.
    WindowRegistry::Register("frmSingleTable", [](QWidget*) -> QWidget* {
      return fakesRegistered ? new fake::frmSingleTable : nullptr;
    });
    WindowRegistry::Register("frmMultiTable", [](QWidget*) -> QWidget* {
      return fakesRegistered ? new fake::frmMultiTable : nullptr;
    });
  }

  void init() {
    // Config, language and database paths all come from the folder, so it is created first;
    // AppTitle is read only after LanguageFile is set.
    folder_ = std::make_unique<TestProgramFolder>();
    QVERIFY2(folder_->Ok(), qPrintable(folder_->Error()));
    ui_ = ScriptedUi::Install();
    ConfigFile = folder_->File("Config.ini");
    LanguageFile = folder_->File("Language/1033.ini");
    AppTitle = GetLangString(LangKey::ProgramName);
    ServerType = "ACCESS";
    DbConnection = Connection::OpenSqlite(folder_->DatabasePath());
    QVERIFY(DbConnection);
    login("admin", true);
    shown_.clear();
    // Reset every test because toolsNotBuiltYetDoNothing leaves it false.
    fakesRegistered = true;
  }
  void cleanup() {
    // deleteLater followed by delivering DeferredDelete events destroys the windows now, before
    // ReleaseGlobals takes the connection they may use.
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReleaseGlobals();
    ScriptedUi::Uninstall();
    folder_.reset();
  }

  void sampleMenuBar() {
    std::unique_ptr<frmMain> w(openMain());
    QStringList top;
    // Only items with no parent are top-level, in item order.
    for (int i = 1; i <= w->Menus()->ItemCount(); ++i)
      if (!w->Menus()->Record(i)->ParentID) top << w->Menus()->ItemKey(i);
    QCOMPARE(top, QStringList({"mnuFile", "mnuBasic", "mnuSales", "mnuTools", "mnuHelp"}));
    QCOMPARE(w->windowTitle(), AppTitle);
    QCOMPARE(w->Menus()->DrawStyle(), 1);
    QCOMPARE(w->menuBar()->actions().size(), 5);
    QVERIFY(ui_->boxes.isEmpty());
  }

  void statusPanels() {
    std::unique_ptr<frmMain> w(openMain());
    StatusBar* bar = w->stbMain();
    QCOMPARE(bar->PanelCount(), 5);
    // Panels are numbered from 1, and the first can also be found by its key "UserName".
    QCOMPARE(bar->Panel(1), bar->Panel("UserName"));
    QCOMPARE(bar->Panel(1)->Text(), QString("User: admin"));
    QVERIFY(bar->Panel(2)->Text().startsWith("https://"));
    QVERIFY(bar->Panel(3)->Text().contains('@'));
    QCOMPARE(bar->Panel(4)->Text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    QVERIFY(!bar->Panel(5)->Text().isEmpty());
  }

  void menuTree_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("grants");
    QTest::addColumn<QString>("expected");
    // B sorts after A because its MenuIndex is 10 against 2. Under A, A1 (index 1) comes before A2
    // (index 2), and A1 reaches A only through the nocase Parent match of 'a'.
    const QString tree = "('B',10,'B','0'),('A',2,'A','0'),('A2',2,'A2','A'),('A1',1,'A1','a'),"
                         "('B1',1,'B1','B')";
    QTest::newRow("admin: MenuIndex order, children after their parent")
        << tree << true << QStringList() << "0>A A>A1 A>A2 0>B B>B1 " + kHelp;
    // The grant 'a1' still enables A1, and A1 stays enabled while its parent A is disabled. B is
    // granted but its child B1 is not. The other user's grants have no effect.
    QTest::newRow("clerk: granted child under an ungranted parent")
        << tree << false << QStringList({"a1", "B"})
        << "0>A(off) A>A1 A>A2(off) 0>B B>B1(off) " + kHelp;
    QTest::newRow("clerk without grants keeps only Help")
        << tree << false << QStringList() << "0>A(off) A>A1(off) A>A2(off) 0>B(off) B>B1(off) " + kHelp;
    // Doubled quotes in SQL store O'Neil, and the grant with a single quote matches it.
    QTest::newRow("quote in an ID")
        << "('O''Neil',1,'Q','0'),('Q1',1,'Q1','O''Neil')" << false << QStringList({"O'Neil"})
        << "0>O'Neil O'Neil>Q1(off) " + kHelp;
    // The row with ID '0' and the second 'L' row are both absent from the result, while M still
    // lands under the L that remains.
    QTest::newRow("row that is its own parent")
        << "('0',1,'Zero','0'),('L',2,'L','0'),('L',3,'L again','L'),('M',4,'M','L')" << true
        << QStringList() << "0>L L>M " + kHelp;
    // P and Q name each other as parent, so neither hangs from '0' and only Help is left.
    QTest::newRow("cycle not reached from the bar")
        << "('P',1,'P','Q'),('Q',1,'Q','P')" << true << QStringList() << kHelp;
    // Digit IDs such as '2' and '3' must still work as parent keys for '21' and '31'.
    QTest::newRow("IDs made of digits keep their children")
        << "('2',1,'Two','0'),('21',1,'TwoOne','2'),('3',2,'Three','0'),('31',1,'x','3')" << true
        << QStringList() << "0>2 2>21 0>3 3>31 " + kHelp;
    // The row without an ID is dropped, B with a NULL parent is never reached, and A stays even
    // though its caption is NULL.
    QTest::newRow("NULL ID skipped, NULL parent unreachable")
        << "('A',1,null,'0'),(null,2,'NoId','0'),('B',3,'B',null)" << true << QStringList()
        << "0>A " + kHelp;
  }
  void menuTree() {
    QFETCH(QString, rows);
    QFETCH(bool, admin);
    QFETCH(QStringList, grants);
    QFETCH(QString, expected);
    useMenus(rows);
    login(admin ? "admin" : "clerk", admin);
    grant("clerk", grants);
    // Grants for another user must not enable anything for the one logged in.
    grant("someone else", {"A", "A2", "B1", "Q1"});
    std::unique_ptr<frmMain> w(openMain());
    QCOMPARE(describe(*w->Menus()), expected);
    QVERIFY(ui_->boxes.isEmpty());
  }

  void tagsAndCaptions() {
    useMenus("('Cust',1,'Customers','0','Customer',null,null,'SingleRs'),"
             "('Bills',2,null,'0','SalesBill','SalesBillLine','BillNo=BillNo','MultiRs'),"
             "('T',3,'T','0',null,null,null,null)",
             true);
    std::unique_ptr<frmMain> w(openMain());
    cMenus& m = *w->Menus();
    // The tag joins FormTemplateName, RsName, RsName2 and Relation with '|', and NULLs become
    // empty fields.
    QCOMPARE(m.ItemTag("Cust"), QString("SingleRs|Customer||"));
    QCOMPARE(m.ItemTag("Bills"), QString("MultiRs|SalesBill|SalesBillLine|BillNo=BillNo"));
    QCOMPARE(m.ItemTag("T"), QString("|||"));
    QCOMPARE(m.ItemCaption("Bills"), QString());
    QCOMPARE(m.ItemCaption("mnuHelp"), GetLangString(LangKey::HelpMenu));
    QCOMPARE(m.ItemCaption("mnuAbout"), GetLangString(LangKey::HelpAboutMenu));
    QVERIFY(m.ItemSeparator("mnuHelpBar0"));
  }

  // With tblMenu gone, reading the menus fails: one critical box is shown, but Help and the user
  // panel are still set up.
  void failedMenuReadLeavesHelp() {
    QVERIFY(DbConnection->Execute("drop table tblMenu"));
    std::unique_ptr<frmMain> w(openMain());
    QCOMPARE(describe(*w->Menus()), kHelp);
    QCOMPARE(ui_->boxes.size(), 1);
    QCOMPARE(ui_->boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(w->UserNamePanel()->Text(), QString("User: admin"));
  }

  void helpAddresses_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("opens");  // whether a program here opens the address
    QTest::newRow("contents") << "mnuContents" << "https://recorddesk.example/help/" << true;
    QTest::newRow("support") << "mnuSupport" << "https://recorddesk.example/" << true;
    QTest::newRow("feedback") << "mnuFeedback" << "mailto:support@recorddesk.example" << true;
    QTest::newRow("update") << "mnuUpdate" << "https://recorddesk.example/" << true;
    QTest::newRow("contents, no browser")
        << "mnuContents" << "https://recorddesk.example/help/" << false;
    QTest::newRow("feedback, no mail program")
        << "mnuFeedback" << "mailto:support@recorddesk.example" << false;
  }
  void helpAddresses() {
    QFETCH(QString, key);
    QFETCH(QString, url);
    QFETCH(bool, opens);
    // Decides whether the scripted UI reports the address as opened.
    ui_->opensUrls = opens;
    std::unique_ptr<frmMain> w(openMain());
    click(w.get(), key);
    QCOMPARE(ui_->urls, QStringList({url}));
    // Help items open no window, either way.
    QVERIFY(shown_.isEmpty());
    // Where nothing opens it, the user is told, with the address to open.
    QCOMPARE(ui_->boxes.size(), opens ? 0 : 1);
    if (opens) return;
    QCOMPARE(ui_->boxes[0].icon, MsgIcon::Exclamation);
    QCOMPARE(ui_->boxes[0].text,
             url + " could not be opened: there is no web browser (or, for a mail address, no mail "
                   "program) to open it. Open the address yourself.");
  }

  void tools_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("calls");
    // frmAbout sets no objectName or title, so it is logged by class name with an empty title.
    QTest::newRow("about") << "mnuAbout" << "rd::frmAbout" << "" << QStringList();
    // The title is the one the window has when the runner receives it.
    QTest::newRow("lock: caption after its load") << "mnuToolsLock" << "rd::frmLockScreen"
                                                  << "Lock Screen" << QStringList();
    QTest::newRow("password") << "mnuToolsPwd" << "rd::frmChangePwd" << "Change Password"
                              << QStringList();
    // Only the users tool gets RefreshData, with an empty filter and ModuleName set to the menu
    // key; no tool receives InitControl.
    QTest::newRow("users") << "mnuToolsUser" << "frmUser" << "Users"
                           << QStringList({"RefreshData() ModuleName=mnuToolsUser RsName= RsName2= "
                                           "Relation= Caption=Users"});
    QTest::newRow("print") << "mnuToolsPrint" << "frmPrint" << "Print Setup" << QStringList();
    QTest::newRow("designer: nothing set") << "mnuToolsDevelop" << "frmDevelope" << ""
                                           << QStringList();
    QTest::newRow("privileges") << "mnuToolsPri" << "frmPrivilege" << "Privileges" << QStringList();
    QTest::newRow("privilege items") << "mnuToolsPriList" << "frmPrivilegeList"
                                     << "Privilege Items" << QStringList();
  }
  void tools() {
    QFETCH(QString, key);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QStringList, calls);
    std::unique_ptr<frmMain> w(openMain());
    click(w.get(), key);
    QCOMPARE(shown_.size(), 1);
    QCOMPARE(shown_[0].name, window);
    QCOMPARE(shown_[0].title, title);
    QCOMPARE(shown_[0].calls, calls);
    // The pointer is null once the main window has destroyed the tool after the runner returned.
    QVERIFY2(!shown_[0].window, "released after closing");
    QVERIFY(ui_->boxes.isEmpty());
    // Opening a tool must leave the global connection in place.
    QVERIFY(DbConnection);
  }

  void toolsNotBuiltYetDoNothing_data() {
    QTest::addColumn<QString>("key");
    for (const char* key : {"mnuToolsPrint", "mnuToolsUser"})
      QTest::newRow(key) << key;
  }
  void toolsNotBuiltYetDoNothing() {
    QFETCH(QString, key);
    // Every factory now returns nullptr; the click must neither show a window, raise a box nor add
    // a sub-window.
    fakesRegistered = false;
    std::unique_ptr<frmMain> w(openMain());
    click(w.get(), key);
    QVERIFY(shown_.isEmpty());
    QVERIFY(ui_->boxes.isEmpty());
    QVERIFY(w->MdiArea()->subWindowList().isEmpty());
  }

  void restoreAsksFirst() {
    std::unique_ptr<frmMain> w(openMain());
    // The queued Cancel answers the confirmation, so only that one text appears and the connection
    // survives.
    ui_->answers << MsgResult::Cancel;
    click(w.get(), "mnuToolsRestore");
    QCOMPARE(ui_->texts(), QStringList{GetLangString(LangKey::ConfirmRestore)});
    QVERIFY(DbConnection);
  }

  void modules_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QSize>("twips");
    // SingleRs windows expect 9000 x 6500 twips and MultiRs windows 8500 x 6000.
    const QString single = "ModuleName=Cust RsName=Customer RsName2= Relation= Caption=Customers";
    QTest::newRow("single source") << "Cust" << "fake::frmSingleTable"
                                   << QStringList({"InitControl " + single, "RefreshData() " + single})
                                   << QSize(9000, 6500);
    const QString master = "ModuleName=Bills RsName=SalesBill RsName2=SalesBillLine "
                           "Relation=BillNo=BillNo Caption=Bills";
    QTest::newRow("master-detail") << "Bills" << "fake::frmMultiTable"
                                   << QStringList({"InitControl " + master, "RefreshData() " + master})
                                   << QSize(8500, 6000);
    const QString notExit = "ModuleName=mnuexit RsName=Customer RsName2= Relation= Caption=Not exit";
    // 'mnuexit' differs from the exit item only in case, so it must open as a module rather than
    // exit.
    QTest::newRow("key differing from a tool only in case")
        << "mnuexit" << "fake::frmSingleTable"
        << QStringList({"InitControl " + notExit, "RefreshData() " + notExit}) << QSize(9000, 6500);
    // Template 'singlers' does not exactly match SingleRs, so nothing opens and the sub-window
    // count stays the same.
    QTest::newRow("template compared exactly") << "Lower" << "" << QStringList() << QSize();
  }
  void modules() {
    QFETCH(QString, key);
    QFETCH(QString, className);
    QFETCH(QStringList, calls);
    QFETCH(QSize, twips);
    useMenus("('Cust',1,'Customers','0','Customer',null,null,'SingleRs'),"
             "('Bills',2,'Bills','0','SalesBill','SalesBillLine','BillNo=BillNo','MultiRs'),"
             "('mnuexit',3,'Not exit','0','Customer',null,null,'SingleRs'),"
             "('Lower',4,'Lower','0','Customer',null,null,'singlers'),"
             "('Other',5,'Other','0','Customer',null,null,'SingleRs')",
             true);
    QPointer<frmMain> w = openMain();
    w->resize(1400, 1000);
    w->show();
    // Another module is opened first, so the count has a baseline and the new window must become
    // active over an existing one.
    click(w, "Other");
    const int others = w->MdiArea()->subWindowList().size();
    click(w, key);
    // The second click must reuse the open window, so only one sub-window is added.
    click(w, key);
    QVERIFY(w);
    const QList<QMdiSubWindow*> subs = w->MdiArea()->subWindowList();
    if (className.isEmpty()) {
      QCOMPARE(subs.size(), others);
      return;
    }
    QCOMPARE(subs.size(), others + 1);
    QMdiSubWindow* sub = subs.last();
    QCOMPARE(sub->widget()->metaObject()->className(), qPrintable(className));
    QCOMPARE(dynamic_cast<fake::Recording*>(sub->widget())->calls, calls);
    QCOMPARE(w->MdiArea()->activeSubWindow(), sub);
    QVERIFY(sub->isVisible());
    // The expected size is the template's twips converted to pixels.
    QCOMPARE(sub->size(), QSize(Twips::ToPx(twips.width()), Twips::ToPx(twips.height())));
    // Centred on the screen, 600 twips above its middle.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(sub->pos(), QPoint((screen.width() - sub->width()) / 2,
                                (screen.height() - sub->height()) / 2 - Twips::ToPx(600)));
  }

  // The open browse window of a module, of either kind, by its exact name;
  // a tool window of that name never counts.
  void findBrowseForm_data() {
    // master picks frmMultiTable over frmSingleTable; closed closes the window before the lookup;
    // found says whether the browse window is returned.
    QTest::addColumn<bool>("master");
    QTest::addColumn<bool>("child");  // in the main window's workspace
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("found");
    QTest::newRow("single-table window") << false << false << "Customers" << false << true;
    QTest::newRow("master window") << true << false << "Customers" << false << true;
    QTest::newRow("single-table child") << false << true << "Customers" << false << true;
    QTest::newRow("master child") << true << true << "Customers" << false << true;
    QTest::newRow("case differs") << false << true << "customers" << false << false;
    QTest::newRow("case differs, master") << true << false << "CUSTOMERS" << false << false;
    QTest::newRow("closed child") << false << true << "Customers" << true << false;
    QTest::newRow("closed master window") << true << false << "Customers" << true << false;
  }
  void findBrowseForm() {
    QFETCH(bool, master);
    QFETCH(bool, child);
    QFETCH(QString, key);
    QFETCH(bool, closed);
    QFETCH(bool, found);
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    // A tool with the same module name that must never be returned.
    auto* tool = new fake::Tool(&main);
    tool->SetModuleName("Customers");
    // A second browse window under another name, so the lookup has to match by name.
    auto* other = new fake::frmSingleTable;
    other->SetModuleName("Orders");
    area->addSubWindow(other);
    fake::Browse* browse = master ? static_cast<fake::Browse*>(new fake::frmMultiTable)
                                  : new fake::frmSingleTable;
    // Closing destroys the browse window, so a closed window cannot be found afterwards.
    browse->setAttribute(Qt::WA_DeleteOnClose);
    browse->SetModuleName("Customers");
    QWidget* frame = child ? static_cast<QWidget*>(area->addSubWindow(browse)) : browse;
    main.show();
    frame->show();
    if (closed) {
      frame->close();
      // Delivering the deferred deletes makes the close take effect before the lookup.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(FindBrowseForm(key), found ? static_cast<QWidget*>(browse) : nullptr);
    // A top-level browse window has no parent to delete it; children belong to the workspace, and
    // closed ones are already gone.
    if (!closed && !child) delete browse;
  }

  // A frame centred on the screen moves only as far as keeps its title bar
  // (20 pixels high here) reachable in the workspace.
  void centerFormKeepsTheTitleBarReachable_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("workspace");
    QTest::addColumn<QPoint>("place");
    const QSize screen(800, 600), frame(600, 433);
    // x = (800 - 600) / 2 = 100; centred y would be (600 - 433) / 2 = 83, and the expected 43 is
    // 40 pixels higher.
    QTest::newRow("inside") << frame << screen << QRect(0, 0, 1000, 800) << QPoint(100, 43);
    QTest::newRow("a taller screen") << frame << QSize(800, 800) << QRect(0, 0, 800, 800)
                                     << QPoint(100, 143);
    // Centred and raised, y = (600 - 800) / 2 - 40 = -140, which is clamped to the workspace top
    // at 0.
    QTest::newRow("taller than the screen") << QSize(600, 800) << screen << QRect(0, 0, 1000, 1000)
                                            << QPoint(100, 0);
    // y = (600 - 560) / 2 - 40 = -20 would hide the title bar above the workspace, so it moves
    // down to 30.
    QTest::newRow("below a panel") << QSize(600, 560) << screen << QRect(0, 30, 800, 570)
                                   << QPoint(100, 30);
    // A negative x is accepted when enough of the frame stays inside the workspace.
    QTest::newRow("wider than the screen, partly left of it")
        << QSize(1000, 433) << screen << QRect(0, 0, 1000, 800) << QPoint(-100, 43);
    // Centred x would be 325, left of the workspace at 400; it moves to 350 so 100 pixels (350 to
    // 500 before the right edge ends at 800, and from 400 to 500) lie inside.
    QTest::newRow("workspace right of the middle: 100 pixels inside")
        << QSize(150, 433) << screen << QRect(400, 0, 400, 800) << QPoint(350, 43);
    // Centred x is 100, but the workspace ends at 150, so x moves to 50 to keep 100 pixels inside.
    QTest::newRow("narrow workspace") << frame << screen << QRect(0, 0, 150, 800) << QPoint(50, 43);
    // The workspace is 40 high, so the 20-pixel title bar must start at y = 20 at the latest.
    QTest::newRow("low workspace") << frame << screen << QRect(0, 0, 1000, 40) << QPoint(100, 20);
  }
  void centerFormKeepsTheTitleBarReachable() {
    QFETCH(QSize, frame);
    QFETCH(QSize, screen);
    QFETCH(QRect, workspace);
    QFETCH(QPoint, place);
    QCOMPARE(CenteredPlace(frame, screen, workspace, 20), place);
  }

  void exitReleasesEverything() {
    useMenus("('mnuExit',1,'Exit','0',null,null,null,null),"
             "('Cust',2,'Customers','0','Customer',null,null,'SingleRs')",
             true);
    QPointer<frmMain> w = openMain();
    w->show();
    click(w, "Cust");
    QPointer<QMdiSubWindow> child = w->MdiArea()->subWindowList().value(0);
    QVERIFY(child);
    // Exit must drop the menus at once; the window, its child and the globals go once deferred
    // deletes run.
    click(w, "mnuExit");
    QVERIFY(!w->Menus());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QVERIFY(!child);
    QVERIFY(!DbConnection);
    QVERIFY(!UserInfo);
    QVERIFY(!frmMain::Current());
  }

  void changeUserRebuildsMenus() {
    QVERIFY(DbConnection->Execute("insert into tblUser (UserName, [Password], IsEnable, IsAdmin)"
                                  " values ('clerk', null, 1, 0)"));
    // 'MNUEXIT' differs in case from mnuExit, yet the item below must be enabled.
    grant("clerk", {"mnuFile", "MNUEXIT"});
    QPointer<frmMain> old = openMain();
    old->show();
    click(old, "mnuToolsCU");
    // The main window hides while the change-user dialog is up, which is then found among visible
    // top-level widgets.
    QVERIFY(!old->isVisible());
    frmChangeUser* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<frmChangeUser*>(top); d && d->isVisible()) dialog = d;
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Change User"));
    dialog->txtUserName->setText("clerk");
    dialog->txtPassword->clear();
    // The OK handler is called directly; the old main window is destroyed once deferred deletes
    // run.
    dialog->cmdOK_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ui_->boxes.isEmpty());
    QVERIFY(!old);
    // Current now returns the replacement window, whose menus are built for clerk.
    frmMain* fresh = frmMain::Current();
    QVERIFY(fresh && fresh->isVisible());
    const cMenus& m = *fresh->Menus();
    QVERIFY(m.ItemEnabled("mnuFile"));
    QVERIFY(m.ItemEnabled("mnuExit"));
    // Not granted, so changing user is disabled for clerk along with the whole Tools menu, while
    // Help stays enabled.
    QVERIFY(!m.ItemEnabled("mnuToolsCU"));
    QVERIFY(!m.ItemEnabled("mnuTools"));
    QVERIFY(m.ItemEnabled("mnuAbout"));
    QCOMPARE(fresh->UserNamePanel()->Text(), QString("User: clerk"));
  }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
