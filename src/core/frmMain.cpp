/*
 * The main MDI window. It has a status bar with user, contact, date and time panels, and a menu
 * bar built from tblMenu plus a fixed Help menu. Its dispatcher turns each menu click into a tool
 * dialog, an address, a module child window or closing. Tool windows run through the ModalRunner
 * and are deleted afterwards. Module windows come from WindowRegistry by class name, are filled
 * from the menu item's tag and stay as MDI children, reused when FindBrowseForm finds one.
 */
#include "core/frmMain.h"

#include <QCloseEvent>
#include <QDate>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTime>
#include <QTimer>

#include "core/ContactAddresses.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/MenuTree.h"
#include "core/ModalRunner.h"
#include "core/ModuleWindow.h"
#include "core/OpenAddress.h"
#include "core/SystemTables.h"
#include "core/WindowRegistry.h"
#include "core/frmAbout.h"
#include "core/frmChangePwd.h"
#include "core/frmChangeUser.h"
#include "core/frmLockScreen.h"
#include "core/modBackup.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "core/modUser.h"
#include "core/modSingleTable.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/StatusBar.h"
#include "toolkit/cMenus.h"

namespace rd {
namespace {

// Holds the most recently constructed main window. QPointer also turns null once that window is
// destroyed.
QPointer<frmMain>& current() {
  static QPointer<frmMain> w;
  return w;
}

// Twips sizes that CenterForm gets for child windows, height before width.
constexpr int kSingleWidth = 9000, kSingleHeight = 6500;
constexpr int kMasterWidth = 8500, kMasterHeight = 6000;

// Template, record source, detail record source and relation, joined by "|".
QString MenuItemTag(const Recordset& rs) {
  // Null fields become empty text, so a row with only a template and a record source gives
  // "SingleRs|Customers||", which OpenModule splits back into four parts.
  return QStringList{NullToStr(rs.Value("FormTemplateName")), NullToStr(rs.Value("RsName")),
                     NullToStr(rs.Value("RsName2")), NullToStr(rs.Value("Relation"))}
      .join(QLatin1Char('|'));
}

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent),
      stbMain_(new StatusBar(this)),
      mdiArea_(new QMdiArea(this)),
      clock_(new QTimer(this)),
      modal_(std::make_unique<ModalRunner>()) {
  // The window deletes itself when closed, so each change of user builds a fresh one.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(Twips::ToPx(12000), Twips::ToPx(8400));
  setCentralWidget(mdiArea_);
  setStatusBar(stbMain_);
  AddStatusPanels();
  // Current() reports this window until another is built or this one closes.
  current() = this;

  setWindowTitle(AppTitle);
  m_Menus = std::make_unique<cMenus>();
  connect(m_Menus.get(), &cMenus::Click, this, &frmMain::m_Menus_Click);
  BuildMenus();
  // ReplaceParams puts the login name into the language string; without UserInfo the name is
  // empty.
  UserNamePanel()->SetText(ReplaceParams(GetLangString(LangKey::LoggedInUserPanel),
                                         {UserInfo ? UserInfo->LoginUser : QString()}));
}

frmMain::~frmMain() {
  if (current() == this) current() = nullptr;
}

frmMain* frmMain::Current() { return current(); }

StatusBarPanel* frmMain::UserNamePanel() const { return stbMain_->Panel(QStringLiteral("UserName")); }

void frmMain::SetModalRunner(std::unique_ptr<ModalRunner> runner) {
  // A null runner restores the default one, so modal_ is never null.
  modal_ = runner ? std::move(runner) : std::make_unique<ModalRunner>();
}

void frmMain::AddStatusPanels() {
  stbMain_->AddPanel(QString(), QStringLiteral("UserName"))->SetAutoSize(StatusBarPanel::Spring);
  stbMain_->AddPanel(QString::fromLatin1(Contact::HomePage))->SetAutoSize(StatusBarPanel::Contents);
  stbMain_->AddPanel(QString::fromLatin1(Contact::SupportMail))
      ->SetAutoSize(StatusBarPanel::Contents);
  // Panels are numbered from 1, and UpdateClock writes the date and time into these last two, 4
  // and 5.
  stbMain_->AddPanel()->SetAutoSize(StatusBarPanel::Contents);
  stbMain_->AddPanel()->SetAutoSize(StatusBarPanel::Contents);
  // Filled at once, so the panels are not blank before the first tick.
  UpdateClock();
  connect(clock_, &QTimer::timeout, this, &frmMain::UpdateClock);
  clock_->start(1000);
}

void frmMain::UpdateClock() {
  const QLocale locale;
  stbMain_->Panel(4)->SetText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
  stbMain_->Panel(5)->SetText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

// ---- the menu bar ----

void frmMain::BuildMenus() {
  m_Menus->SetDrawStyle(1);
  m_Menus->ImageList = &imlMenus;
  m_Menus->CreateFromForm(this, true);
  // When tblMenu cannot be read and the connection reports damage, a restore is offered. The
  // zero-delay timer waits until the constructor has returned.
  if (!AddMenuItems() && DbConnection && DbConnection->Damaged())
    QTimer::singleShot(0, this, &frmMain::OfferRestore);
}

void frmMain::OfferRestore() {
  if (!RestoreDatabase(this)) return;
  // Item 1 is removed until none are left or a removal fails. The menus are then rebuilt from the
  // restored database, Help included.
  while (m_Menus->ItemCount() > 0 && m_Menus->RemoveItem(1)) {
  }
  AddMenuItems();
}

bool frmMain::AddMenuItems() {
  MenuTree tree;
  QSet<QString> granted;
  // Administrators get every item enabled and skip reading granted keys.
  const bool isAdmin = UserInfo && UserInfo->IsAdmin;
  const bool read = ReadMenuTree(tree);
  if (read) {
    // The lookup below lowercases each menu ID, so a granted key matches only when it is stored in
    // lower case.
    if (!isAdmin) ReadGrantedKeys(UserInfo ? UserInfo->LoginUser : QString(), granted);
    // Children go under the index their parent was added at: an ID made of
    // digits would read as an item position if it were looked up as a key.
    tree.Walk([&](const MenuTree::Row& row, int parentIndex) {
      return m_Menus->AddItem({.Parent = parentIndex,
                               .Caption = row.Caption,
                               .Key = row.ID,
                               .Enabled = isAdmin || granted.contains(row.ID.toLower()),
                               .Tag = row.Tag});
    });
  }
  AddHelpMenu();
  // Help is added even when tblMenu could not be read. The result reports only that read.
  return read;
}

bool frmMain::ReadMenuTree(MenuTree& tree) {
  Recordset rs;
  // Ordering by MenuIndex sets the order of the items.
  if (!OpenRecordset(QStringLiteral("select * from tblMenu order by MenuIndex"), rs, 1))
    return false;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    // Rows without an ID are skipped.
    if (rs.Value("ID").isNull()) continue;
    tree.Append({NullToStr(rs.Value("ID")), NullToStr(rs.Value("Language")),
                 NullToStr(rs.Value("Parent")), MenuItemTag(rs)});
  }
  return true;
}

void frmMain::AddHelpMenu() {
  const int help = m_Menus->AddItem(
      {.Caption = GetLangString(LangKey::HelpMenu), .Key = QStringLiteral("mnuHelp")});
  // The Help entries are added only when the Help menu got a nonzero index.
  if (!help) return;
  // The "-" caption makes a separator.
  const std::pair<const char*, QString> items[] = {
      {"mnuContents", GetLangString(LangKey::HelpContentsMenu)},
      {"mnuSupport", GetLangString(LangKey::HelpSupportMenu)},
      {"mnuFeedback", GetLangString(LangKey::HelpFeedbackMenu)},
      {"mnuUpdate", GetLangString(LangKey::HelpUpdatesMenu)},
      {"mnuHelpBar0", QStringLiteral("-")},
      {"mnuAbout", GetLangString(LangKey::HelpAboutMenu)}};
  for (const auto& [key, caption] : items)
    m_Menus->AddItem({.Parent = help, .Caption = caption, .Key = QString::fromLatin1(key)});
}

// ---- dispatch ----

void frmMain::m_Menus_Click(int index) {
  // Valid indexes run from 1 to ItemCount. Clicks are also ignored once closeEvent has released
  // the menus.
  if (!m_Menus || index < 1 || index > m_Menus->ItemCount()) return;
  const QString key = m_Menus->ItemKey(index);
  const QString caption = m_Menus->ItemCaption(index);
  if (key == QLatin1String("mnuContents")) {
    OpenAddress(QString::fromLatin1(Contact::HelpPage), this);
  } else if (key == QLatin1String("mnuSupport") || key == QLatin1String("mnuUpdate")) {
    OpenAddress(QString::fromLatin1(Contact::HomePage), this);
  } else if (key == QLatin1String("mnuFeedback")) {
    OpenAddress(QStringLiteral("mailto:") + QString::fromLatin1(Contact::SupportMail), this);
  } else if (key == QLatin1String("mnuAbout")) {
    frmAbout about(this);
    // about lives on the stack and is destroyed when this branch ends.
    modal_->Run(&about);
  } else if (key == QLatin1String("mnuToolsUser")) {
    OpenUserWindow(key, caption);
  } else if (key == QLatin1String("mnuToolsBackup")) {
    BackupDatabase(this);
  } else if (key == QLatin1String("mnuToolsRestore")) {
    RestoreDatabase(this);
  } else if (key == QLatin1String("mnuToolsPrint")) {
    RunRegisteredTool(QStringLiteral("frmPrint"), caption);
  } else if (key == QLatin1String("mnuToolsDevelop")) {
    // The designer opens only when its tables are present. Otherwise CheckSystemTables has already
    // shown the first missing one.
    if (CheckSystemTables(DesignerTables(), this))
      RunModal(WindowRegistry::Create(QStringLiteral("frmDevelope"), this));
  } else if (key == QLatin1String("mnuToolsLock")) {
    auto* lock = new frmLockScreen(this);
    // Loading here means the Load from showEvent returns early, so the caption RunTool sets is
    // kept.
    lock->Load();
    RunTool(lock, caption);
  } else if (key == QLatin1String("mnuToolsCU")) {
    // A change of user does not run modally: this window is hidden and the dialog is shown beside
    // it.
    ChangeUser(caption);
  } else if (key == QLatin1String("mnuToolsPwd")) {
    RunTool(new frmChangePwd(this), caption);
  } else if (key == QLatin1String("mnuToolsPri")) {
    if (CheckSystemTables(PrivilegeTables(), this))
      RunRegisteredTool(QStringLiteral("frmPrivilege"), caption);
  } else if (key == QLatin1String("mnuToolsPriList")) {
    if (CheckSystemTables(PrivilegeTables(), this))
      RunRegisteredTool(QStringLiteral("frmPrivilegeList"), caption);
  } else if (key == QLatin1String("mnuExit")) {
    close();
  } else {
    // Any other key opens a module described by the item's tag.
    OpenModule(key, caption, m_Menus->ItemTag(index));
  }
}

void frmMain::RunModal(QWidget* window) {
  if (!window) return;
  // If the window deletes itself while running, alive turns null and the delete does nothing.
  QPointer<QWidget> alive(window);
  modal_->Run(window);
  delete alive.data();
}

void frmMain::RunTool(QWidget* window, const QString& caption) {
  if (!window) return;
  window->setWindowIcon(windowIcon());
  window->setWindowTitle(caption);
  RunModal(window);
}

void frmMain::RunRegisteredTool(const QString& className, const QString& caption) {
  RunTool(WindowRegistry::Create(className, this), caption);
}

void frmMain::OpenUserWindow(const QString& key, const QString& caption) {
  QWidget* window = WindowRegistry::Create(QStringLiteral("frmUser"), this);
  if (!window) return;
  // A frmUser that is not a ModuleWindow is still shown, just without a module name or a data
  // refresh.
  auto* module = dynamic_cast<ModuleWindow*>(window);
  if (module) module->SetModuleName(key);
  window->setWindowIcon(windowIcon());
  window->setWindowTitle(caption);
  if (module) module->RefreshData(QString());
  RunModal(window);
}

void frmMain::ChangeUser(const QString& caption) {
  hide();
  auto* dialog = new frmChangeUser(this);
  dialog->Load();
  dialog->setWindowIcon(windowIcon());
  dialog->setWindowTitle(caption);
  dialog->show();
}

void frmMain::OpenModule(const QString& key, const QString& caption, const QString& tag) {
  const QStringList parts = tag.split(QLatin1Char('|'));
  const QString form = parts.value(0);
  // Only "SingleRs" and "MultiRs" tags open windows. Any other tag, such as an empty one on a
  // parent item, does nothing.
  const bool single = form == QLatin1String("SingleRs");
  if (!single && form != QLatin1String("MultiRs")) return;
  // An open window for the same key is brought forward instead of building a second one.
  QWidget* window = FindBrowseForm(key);
  if (!window) window = CreateModuleWindow(!single, key, caption, parts);
  if (window) ShowChild(window);
}

QWidget* frmMain::CreateModuleWindow(bool master, const QString& key, const QString& caption,
                                     const QStringList& tagParts) {
  QWidget* window = WindowRegistry::Create(
      master ? QStringLiteral("frmMultiTable") : QStringLiteral("frmSingleTable"));
  // A class that is not registered, or is not a ModuleWindow, yields no window.
  auto* module = dynamic_cast<ModuleWindow*>(window);
  if (!module) {
    delete window;
    return nullptr;
  }
  module->SetModuleName(key);
  module->SetRsName(tagParts.value(1));
  if (master) {
    module->SetRsName2(tagParts.value(2));
    module->SetRelation(tagParts.value(3));
  }
  window->setWindowTitle(caption);
  window->setWindowIcon(windowIcon());
  // A window that cannot read what it shows does not open.
  if (!module->InitControl() || !module->RefreshData(QString())) {
    delete window;
    return nullptr;
  }
  // The window joins the MDI area only after it has read its data.
  mdiArea_->addSubWindow(window);
  if (master)
    CenterForm(window, kMasterHeight, kMasterWidth);
  else
    CenterForm(window, kSingleHeight, kSingleWidth);
  return window;
}

void frmMain::ShowChild(QWidget* window) {
  // MDI children are shown and activated through their QMdiSubWindow frame. Any other window is
  // raised on its own.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    sub->show();
    mdiArea_->setActiveSubWindow(sub);
  } else {
    window->show();
    window->raise();
    window->activateWindow();
  }
  window->setFocus();
}

void frmMain::closeEvent(QCloseEvent* e) {
  // Children close first, then the menus are released, then the globals.
  mdiArea_->closeAllSubWindows();
  // The click being handled may come from inside the menu manager.
  if (m_Menus) m_Menus.release()->deleteLater();
  ReleaseGlobals();
  // Cleared here too, so Current() does not return a window that is already closing.
  if (current() == this) current() = nullptr;
  e->accept();
}

}  // namespace rd
