// Every user window's Tab order is one ring: the user editor's in the
// order its fields are named, the others' in the order of the layout.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "core/Globals.h"
#include "support/SampleDatabase.h"
#include "support/TabStops.h"
#include "users/frmPrivilege.h"
#include "users/frmPrivilegeEdit.h"
#include "users/frmPrivilegeList.h"
#include "users/frmUser.h"
#include "users/frmUserEdit.h"

namespace {

struct Window {
  std::unique_ptr<QWidget> widget;
  // The ring the window should have; the layout's when empty.
  std::function<QList<QWidget*>()> order;
  // Presses Save with a field the window refuses; none when it has no Save.
  std::function<void()> refuse;
};

// Any name not matched below opens the privilege item editor for the Customers menu.
Window Open(const QString& name) {
  if (name == "user list") {
    auto list = std::make_unique<rd::frmUser>();
    list->setAttribute(Qt::WA_DeleteOnClose, false);
    list->RefreshData();
    // With no refuse function, only rows whose refused flag is false may open this window.
    return {std::move(list), {}, {}};
  }
  if (name == "user editor") {
    auto editor = std::make_unique<rd::frmUserEdit>();
    rd::frmUserEdit* e = editor.get();
    return {std::move(editor),
            [e] {
              // The user editor's ring follows its fields' names rather than the layout.
              return QList<QWidget*>{e->txtUserID(), e->txtPassword(), e->chkValid(),
                                     e->chkAdmin(),  e->cmdSave(),     e->cmdAdd(),
                                     e->cmdCancel()};
            },
            [e] { e->cmdSave()->click(); }};
  }
  if (name == "privilege assignment") return {std::make_unique<rd::frmPrivilege>(), {}, {}};
  if (name == "privilege item list") return {std::make_unique<rd::frmPrivilegeList>(), {}, {}};
  auto editor = std::make_unique<rd::frmPrivilegeEdit>();
  rd::frmPrivilegeEdit* e = editor.get();
  e->SetMenuID("Customers");
  e->InitControl();
  // The trigger is created only when refuse runs, so unrefused rows save normally. It makes any
  // insert into tblPrivilegeID abort, so Save fails with a message.
  return {std::move(editor), {}, [e] {
            SampleDatabase::Exec("create trigger noItems before insert on tblPrivilegeID "
                                 "begin select raise(abort, 'no new items'); end");
            e->txtName()->setText("Export");
            e->cmdSave()->click();
          }};
}

}  // namespace

class TestTabOrder : public QObject {
  Q_OBJECT
 private slots:
  void ringGoesRoundTheWindow_data();
  void ringGoesRoundTheWindow();
};

void TestTabOrder::ringGoesRoundTheWindow_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<bool>("refused");  // after a Save refused with a message
  for (const char* window : {"user list", "user editor", "privilege assignment",
                             "privilege item list", "privilege item editor"})
    QTest::newRow(window) << window << false;
  QTest::newRow("user editor, refused") << "user editor" << true;
  QTest::newRow("privilege item editor, refused") << "privilege item editor" << true;
}

void TestTabOrder::ringGoesRoundTheWindow() {
  QFETCH(QString, window);
  QFETCH(bool, refused);
  SampleDatabase db;
  // Logged in as an administrator, so the windows open with nothing withheld.
  rd::UserInfo = std::make_unique<rd::clsUserInfo>();
  rd::UserInfo->LoginUser = "admin";
  rd::UserInfo->IsAdmin = true;
  Window w = Open(window);
  w.widget->show();
  if (refused) {
    w.refuse();
    // Exactly one message box shows the refusal, and the ring is checked after it closes.
    QCOMPARE(db.Ui().boxes.size(), 1);
  }
  const QList<QWidget*> expected = w.order ? w.order() : tabstops::LayoutOrder(w.widget.get());
  // A ring of two or fewer widgets would prove little about the order.
  QVERIFY(expected.size() > 2);
  TABRING_WALK(ring, expected.first());
  // Names are compared first so a failure prints a readable order. The pointer comparison then
  // catches distinct widgets that share a name.
  QCOMPARE(tabring::Names(ring).join(", "), tabring::Names(expected).join(", "));
  QCOMPARE(ring, expected);
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
