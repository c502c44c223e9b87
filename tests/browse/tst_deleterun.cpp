// The writes of a Delete on both servers: SQLite, and the server's
// transaction rules through ODBC. Whatever fails, the run ends where
// deleting the records one by one would, and the records the database
// holds afterwards are those the run reports.
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QtTest>

#include "browse/DeleteProgress.h"
#include "browse/DeleteRun.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "support/ServerDouble.h"

namespace {

constexpr int kItems = 60;
constexpr int kFirstChosen = 11;  // items 11..50 are chosen, in batches of 7

enum class Fault {
  None,
  StatementFails,     // the record's statement fails with a text
  StatementSilent,    // it fails and gives no text
  TransactionEnds,    // it fails and the database undoes the transaction whole
  TransactionDoomed,  // it fails and the transaction can only be rolled back
  RollbackToFails,    // it fails, and so does going back to its savepoint
  ReleaseFails,       // it is deleted, and letting go of its savepoint fails
  TranCountFails,     // it fails, and the server cannot tell its transaction
};

// Denies the first savepoint statement of one kind ("RELEASE" or
// "ROLLBACK") that SQLite prepares from now on; installing it expires the
// statements kept prepared, so that the next run of one is prepared anew.
class RefuseSavepoint {
 public:
  RefuseSavepoint(sqlite3* handle, const char* operation) : operation_(operation) {
    sqlite3_set_authorizer(handle, &Authorize, this);
  }

 private:
  static int Authorize(void* self, int action, const char* operation, const char*, const char*,
                       const char*) {
    auto* r = static_cast<RefuseSavepoint*>(self);
    if (action != SQLITE_SAVEPOINT || r->done_ || qstrcmp(operation, r->operation_) != 0)
      return SQLITE_OK;
    r->done_ = true;
    return SQLITE_DENY;
  }
  const char* operation_;
  bool done_ = false;
};

}  // namespace

class TestDeleteRun : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    rd::LanguageFile = QStringLiteral(RD_SOURCE_DIR "/resources/Language/1033.ini");
    QVERIFY(!rd::GetLangString(rd::LangKey::StatementFailed).isEmpty());
  }
  void init();
  void cleanup();
  void deletesTheChosenRecords_data();
  void deletesTheChosenRecords();
  void failureEndsWhereOneByOneWouldEnd_data();
  void failureEndsWhereOneByOneWouldEnd();

 private:
  // The program's connection to the items: the file itself, or the
  // server's rules over it.
  void Connect(bool server);
  serverdouble::Server* Server() {
    return dynamic_cast<serverdouble::Server*>(rd::DbConnection.get());
  }
  // The items the file holds, as another connection reads them.
  QList<int> Committed();
  void CheckLeftOpen();

  QTemporaryDir dir_;
  QString file_;
  // Outlives the connection whose authorizer it is.
  std::unique_ptr<RefuseSavepoint> refuse_;
};

void TestDeleteRun::init() {
  QVERIFY(dir_.isValid());
  file_ = dir_.filePath(QString("items%1.db").arg(QRandomGenerator::global()->generate()));
  sqlite3* handle = nullptr;
  QCOMPARE(sqlite3_open(file_.toUtf8().constData(), &handle), SQLITE_OK);
  const QByteArray create =
      QString("create table Item (ID integer primary key, Name text);"
              "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
              "insert into Item select i, 'item ' || i from n;")
          .arg(kItems)
          .toUtf8();
  QCOMPARE(sqlite3_exec(handle, create.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(handle);
  rd::DeleteRun::DefaultTiming() = {.pauseMs = 0, .progressAfterMs = 60000, .batchRecords = 7};
}

void TestDeleteRun::cleanup() {
  rd::DbConnection.reset();
  refuse_.reset();
  rd::DeleteRun::DefaultTiming() = {};
}

void TestDeleteRun::Connect(bool server) {
  if (server) {
    auto double_ = std::make_unique<serverdouble::Server>(file_);
    QVERIFY(double_->Opened());
    rd::DbConnection = std::move(double_);
  } else {
    rd::DbConnection = rd::Connection::OpenSqlite(file_);
    QVERIFY(rd::DbConnection);
  }
}

QList<int> TestDeleteRun::Committed() {
  std::unique_ptr<rd::Connection> other = rd::Connection::OpenSqlite(file_);
  rd::QueryResult rows;
  if (!other || !other->Query("select ID from Item order by ID", &rows)) return {-1};
  QList<int> ids;
  for (int row = 0; row < rows.rowCount(); ++row) ids << rows.Cell(row, 0).toInt();
  return ids;
}

// The program's connection holds no transaction, nor does the server.
void TestDeleteRun::CheckLeftOpen() {
  QCOMPARE(rd::DbConnection->TransactionDepth(), 0);
  QCOMPARE(rd::DbConnection->InDatabaseTransaction(), std::optional<bool>(false));
  if (serverdouble::Server* server = Server()) {
    QCOMPARE(server->TranCount(), 0);
    QVERIFY2(!server->log.join('\n').contains("BEGIN TRANSACTION", Qt::CaseInsensitive),
             qPrintable(server->log.join('\n')));
  }
}

namespace {

QList<int> ItemsBut(int first, int last) {
  QList<int> ids;
  for (int id = 1; id <= kItems; ++id)
    if (id < first || id > last) ids << id;
  return ids;
}

rd::DeleteRun::DeleteOne DeleteItems(int first) {
  return [first](int i, QString* error) {
    return rd::ExecuteSQL(QString("delete from Item where ID = %1").arg(first + i), error);
  };
}

}  // namespace

void TestDeleteRun::deletesTheChosenRecords_data() {
  QTest::addColumn<bool>("server");
  QTest::addColumn<int>("count");
  for (bool server : {false, true}) {
    const char* name = server ? "server" : "sqlite";
    QTest::addRow("%s: a range of 40 records", name) << server << 40;
    QTest::addRow("%s: one record", name) << server << 1;
  }
}

// Every chosen record is deleted and committed; on the server each
// batch's transaction is the one its first statement opened.
void TestDeleteRun::deletesTheChosenRecords() {
  QFETCH(bool, server);
  QFETCH(int, count);
  Connect(server);
  rd::DeleteProgress progress(nullptr);
  const rd::DeleteRun::Result run = rd::DeleteRun::Run(progress, count, DeleteItems(kFirstChosen));
  QCOMPARE(run.error, QString());
  QCOMPARE(run.deleted, count);
  QCOMPARE(Committed(), ItemsBut(kFirstChosen, kFirstChosen + count - 1));
  CheckLeftOpen();
}

void TestDeleteRun::failureEndsWhereOneByOneWouldEnd_data() {
  QTest::addColumn<bool>("server");
  QTest::addColumn<Fault>("fault");
  QTest::addColumn<int>("failing");  // the index of the failing record among the chosen
  QTest::addColumn<QString>("told");  // what the error holds; empty: any text
  const QString inUse = "item in use";
  const QString ownWords = rd::GetLangString(rd::LangKey::StatementFailed);
  struct Case {
    const char* name;
    Fault fault;
    QString told;
    bool sqlite, server;
  };
  const Case cases[] = {
      {"the statement fails", Fault::StatementFails, inUse, true, true},
      {"the statement fails without a text", Fault::StatementSilent, ownWords, true, true},
      {"the transaction is undone whole", Fault::TransactionEnds, inUse, true, true},
      {"the transaction is doomed", Fault::TransactionDoomed, inUse, false, true},
      {"going back to the savepoint fails", Fault::RollbackToFails, inUse, true, true},
      {"letting go of the savepoint fails", Fault::ReleaseFails, QString(), true, false},
      {"the transaction count cannot be read", Fault::TranCountFails, inUse, false, true},
  };
  for (const Case& c : cases)
    for (bool server : {false, true}) {
      if (!(server ? c.server : c.sqlite)) continue;
      const char* on = server ? "server" : "sqlite";
      QTest::addRow("%s: %s amid a batch", on, c.name) << server << c.fault << 19 << c.told;
      if (c.fault == Fault::StatementFails || c.fault == Fault::StatementSilent) {
        QTest::addRow("%s: %s first in a batch", on, c.name) << server << c.fault << 21 << c.told;
        QTest::addRow("%s: %s first of all", on, c.name) << server << c.fault << 0 << c.told;
      }
    }
}

// 40 records in batches of 7, one failing: the records before it are
// deleted, it and those after it are kept and never tried, the run says
// how many it deleted and why it stopped.
void TestDeleteRun::failureEndsWhereOneByOneWouldEnd() {
  QFETCH(bool, server);
  QFETCH(Fault, fault);
  QFETCH(int, failing);
  QFETCH(QString, told);
  const int failingId = kFirstChosen + failing;
  if (fault != Fault::StatementSilent && fault != Fault::ReleaseFails) {
    const char* raise = fault == Fault::TransactionEnds ? "rollback" : "abort";
    sqlite3* handle = nullptr;
    sqlite3_open(file_.toUtf8().constData(), &handle);
    const QByteArray trigger = QString("create trigger keep before delete on Item when old.ID = %1 "
                                       "begin select raise(%2, 'item in use'); end")
                                   .arg(failingId)
                                   .arg(raise)
                                   .toUtf8();
    QCOMPARE(sqlite3_exec(handle, trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
  }
  Connect(server);
  serverdouble::Server* onServer = Server();
  if (onServer) onServer->failureDooms = fault == Fault::TransactionDoomed;

  QList<int> tried;
  const rd::DeleteRun::DeleteOne deleteItem = DeleteItems(kFirstChosen);
  rd::DeleteProgress progress(nullptr);
  const rd::DeleteRun::Result run = rd::DeleteRun::Run(progress, 40, [&](int i, QString* error) {
    tried << i;
    const bool first = tried.count(i) == 1;
    if (i != failing || !first) return deleteItem(i, error);
    switch (fault) {
      case Fault::StatementSilent:
        error->clear();
        return false;
      case Fault::RollbackToFails:
        if (onServer)
          onServer->refuseOnce << "ROLLBACK TRANSACTION";
        else
          refuse_ = std::make_unique<RefuseSavepoint>(rd::DbConnection->SqliteHandle(), "ROLLBACK");
        break;
      case Fault::ReleaseFails:
        refuse_ = std::make_unique<RefuseSavepoint>(rd::DbConnection->SqliteHandle(), "RELEASE");
        break;
      case Fault::TranCountFails:
        onServer->refuseTranCount = true;
        break;
      default:
        break;
    }
    return deleteItem(i, error);
  });

  QCOMPARE(run.deleted, failing);
  QCOMPARE(Committed(), ItemsBut(kFirstChosen, failingId - 1));
  QVERIFY2(!run.error.isEmpty(), "the run tells why it stopped");
  if (!told.isEmpty()) QVERIFY2(run.error.contains(told), qPrintable(run.error));
  QCOMPARE(tried.count(failing), 1);
  QVERIFY2(*std::max_element(tried.cbegin(), tried.cend()) == failing,
           "no record after the failing one is tried");
  CheckLeftOpen();
}

QTEST_MAIN(TestDeleteRun)
#include "tst_deleterun.moc"
