// The user administration's saves beside another program on the same
// file: a failed save lets go of the database before its message is shown,
// and another program's write lock is met once and told in the program's
// words.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/Globals.h"
#include "core/frmChangePwd.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "support/SaveLocks.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/TreeNode.h"
#include "platform/widgets/TreeView.h"
#include "support/SampleDatabase.h"
#include "users/frmPrivilege.h"
#include "users/frmUserEdit.h"

using savelocks::OtherProgram;

namespace {

// The sample database with the user clerk (password "secret", one
// privilege) logged in.
class Database : public SampleDatabase {
 public:
  Database() {
    Exec("insert into tblUser (UserName, [Password], IsEnable, IsAdmin) values "
         "('clerk', 'secret', 1, 0)");
    Exec("insert into tblPrivilege values ('clerk', 'Customers')");
    rd::UserInfo = std::make_unique<rd::clsUserInfo>();
    rd::UserInfo->LoginUser = "clerk";
  }
  // What the saves below may change.
  static QString Stored() {
    rd::Recordset rs;
    QStringList rows;
    if (!rd::OpenRecordset("select UserName||'|'||ifnull([Password],'')||'|'||IsAdmin from tblUser "
                           "union all select UserName||'|'||ModuleID from tblPrivilege order by 1",
                           rs))
      return "?";
    for (; !rs.Eof(); rs.MoveNext()) rows << rs.Fields(0).Text();
    return rows.join(',');
  }
};

qlonglong ClerkId() {
  rd::Recordset rs;
  return rd::OpenRecordset("select ID from tblUser where UserName='clerk'", rs)
             ? rs.Fields(0).Value.toLongLong()
             : -1;
}

// Runs the save a window offers with what a user typed: "add user",
// "modify user", "privileges" or "password". Whether it saved.
class Saving {
 public:
  explicit Saving(const QString& what) : what_(what) {
    if (what == "add user" || what == "modify user") {
      user_ = std::make_unique<rd::frmUserEdit>();
      user_->setWindowTitle("User");
      user_->SetEditMode(what == "add user" ? 0 : 1);
      if (what == "modify user") {
        user_->SetID(ClerkId());
        user_->SetOldUserName("clerk");
        [&] { QVERIFY(user_->GetData()); }();
        user_->chkAdmin()->setChecked(true);
      } else {
        user_->txtUserID()->setText("newcomer");
      }
    } else if (what == "privileges") {
      privileges_ = std::make_unique<rd::frmPrivilege>();
      rd::FlexGrid* users = privileges_->trvModule();
      for (int r = 1; r < users->Rows(); ++r)
        if (users->TextMatrix(r, 2) == "clerk") users->SetRow(r);
      rd::TreeNode* node = privileges_->lvDetail()->Node("Items");
      [&] { QVERIFY(node); }();
      node->setCheckState(0, Qt::Checked);
    } else {
      password_ = std::make_unique<rd::frmChangePwd>();
      password_->txtOldPwd->setText("secret");
      password_->txtNewPwd->setText("other");
      password_->txtConfirmPwd->setText("other");
    }
  }
  bool Save() {
    if (user_) {
      user_->cmdSave()->click();
      return user_->result() == QDialog::Accepted;
    }
    if (password_) {
      password_->cmdOK_Click();
      return password_->result() == QDialog::Accepted;
    }
    const QString before = Database::Stored();
    privileges_->tbrMain()->Button("Save")->trigger();
    return Database::Stored() != before;
  }

 private:
  QString what_;
  std::unique_ptr<rd::frmUserEdit> user_;
  std::unique_ptr<rd::frmPrivilege> privileges_;
  std::unique_ptr<rd::frmChangePwd> password_;
};

}  // namespace

class TestSaveLock : public QObject {
  Q_OBJECT
 private slots:
  // Renaming a user renames its privileges first: refused at the user's
  // row, the save is told once it has rolled back, while another program
  // writes.
  void failedSaveLetsGoBeforeItsMessage() {
    Database db;
    db.Exec("create trigger refuse before update on tblUser "
            "begin select raise(abort, 'refused by the test'); end");
    const QString before = Database::Stored();
    Saving saving("modify user");
    OtherProgram other;
    QStringList writes;
    savelocks::WatchedUi* ui = savelocks::WriteAtEveryBox(other, &writes);
    QVERIFY(!saving.Save());
    QCOMPARE(ui->texts(), QStringList{"refused by the test"});
    QCOMPARE(writes, QStringList{"written"});
    QCOMPARE(Database::Stored(), before);
  }

  // Another program holds the write lock: each save waits for it once and
  // says the database is busy, saves nothing, and saves once it is free.
  void saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("add user") << "add user";
    QTest::newRow("modify user") << "modify user";
    QTest::newRow("privileges") << "privileges";
    QTest::newRow("password") << "password";
  }
  void saveUnderAnotherProgramsLockWaitsOnceAndSaysBusy() {
    QFETCH(QString, what);
    Database db;
    const QString before = Database::Stored();
    Saving saving(what);
    OtherProgram other;
    QVERIFY(other.Lock());
    {
      LockWaits waits;
      QVERIFY(!saving.Save());
      QCOMPARE(waits.Count(), 1);
    }
    QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::DatabaseBusy)});
    QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Critical);
    QVERIFY(other.Unlock());
    QCOMPARE(Database::Stored(), before);
    QVERIFY(saving.Save());
  }
};

QTEST_MAIN(TestSaveLock)
#include "tst_savelock.moc"
