#pragma once
// SQL Server behind its ODBC driver, as far as its transactions go, over
// the data of a SQLite file, so that another connection to the file sees
// only what the server committed:
// - with autocommit off (the driver's implicit transactions) the server
//   opens a transaction at the first statement that is not SAVE
//   TRANSACTION; BEGIN TRANSACTION opens one more inside it;
// - SAVE TRANSACTION and ROLLBACK TRANSACTION need an open transaction;
//   ROLLBACK TRANSACTION name undoes to the mark and keeps the
//   transaction; savepoints stay until the transaction ends;
// - a failed statement can doom the transaction (it can then only be
//   rolled back whole) or end it (a trigger's rollback);
// - the driver's commit commits one level of the transactions open.
#include <QStringList>
#include <memory>
#include <utility>

#include "platform/db/OdbcConnection.h"

namespace serverdouble {

class Server : public rd::OdbcConnection {
 public:
  // Every statement and query, in order, and the driver's own calls:
  // "autocommit off", "commit", "rollback".
  QStringList log;
  // Statements that start with one of these fail once each.
  QStringList refuseOnce;
  // A statement that fails leaves the transaction doomed.
  bool failureDooms = false;
  // The next SELECT @@TRANCOUNT fails.
  bool refuseTranCount = false;

  explicit Server(const QString& file) : data_(rd::Connection::OpenSqlite(file)) {}
  ~Server() override {
    if (tranCount_ > 0) data_->Execute(QStringLiteral("ROLLBACK"));
  }
  bool Opened() const { return data_ != nullptr; }
  int TranCount() const { return tranCount_; }

  bool Execute(const QString& sql, int* rowsAffected = nullptr) override {
    log << sql;
    if (Refused(sql)) return false;
    if (sql.startsWith(QLatin1String("BEGIN TRANSACTION"), Qt::CaseInsensitive)) {
      OpenImplicit();
      if (tranCount_++ == 0) data_->Execute(QStringLiteral("BEGIN"));
      return true;
    }
    OpenImplicit();
    if (doomed_) return Fail(QStringLiteral("The current transaction cannot be committed."));
    if (data_->Execute(sql, rowsAffected)) return true;
    Fail(data_->LastError());
    // A trigger's rollback ends the transaction whole.
    if (tranCount_ > 0 && data_->InDatabaseTransaction() == false)
      tranCount_ = 0;
    else if (tranCount_ > 0 && failureDooms)
      doomed_ = true;
    return false;
  }

  bool Query(const QString& sql, rd::QueryResult* out) override {
    log << sql;
    out->Clear();
    if (sql == QLatin1String("SELECT @@TRANCOUNT")) {
      if (std::exchange(refuseTranCount, false)) return Fail(QStringLiteral("The query failed."));
      out->columns = QStringList{QString()};
      out->AppendRow({tranCount_});
      return true;
    }
    if (Refused(sql)) return false;
    OpenImplicit();
    return data_->Query(sql, out) || Fail(data_->LastError());
  }

 protected:
  bool Begin() override {
    log << QStringLiteral("autocommit off");
    implicit_ = true;
    return true;
  }
  bool Commit() override {
    log << QStringLiteral("commit");
    if (doomed_) return Fail(QStringLiteral("The transaction cannot be committed."));
    implicit_ = false;
    if (tranCount_ > 0 && --tranCount_ == 0) return data_->Execute(QStringLiteral("COMMIT"));
    return true;
  }
  void Rollback() override {
    log << QStringLiteral("rollback");
    implicit_ = false;
    doomed_ = false;
    if (std::exchange(tranCount_, 0) > 0) data_->Execute(QStringLiteral("ROLLBACK"));
  }
  bool RunTransactionStatement(const QString& sql) override {
    log << sql;
    if (Refused(sql)) return false;
    const bool save = sql.startsWith(QLatin1String("SAVE TRANSACTION "));
    const QString name = sql.section(' ', 2);
    if (tranCount_ == 0)
      return Fail(save ? QStringLiteral("Cannot issue SAVE TRANSACTION when there is no active "
                                        "transaction.")
                       : QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding "
                                        "BEGIN TRANSACTION."));
    if (doomed_) return Fail(QStringLiteral("The current transaction cannot be committed."));
    const QString undo = save ? QStringLiteral("SAVEPOINT ") : QStringLiteral("ROLLBACK TO ");
    return data_->Execute(undo + name) || Fail(data_->LastError());
  }

 private:
  void OpenImplicit() {
    if (implicit_ && tranCount_ == 0 && data_->Execute(QStringLiteral("BEGIN"))) tranCount_ = 1;
  }
  bool Refused(const QString& sql) {
    for (int i = 0; i < refuseOnce.size(); ++i)
      if (sql.startsWith(refuseOnce[i])) {
        refuseOnce.removeAt(i);
        SetError(QStringLiteral("refused: ") + sql);
        return true;
      }
    return false;
  }
  bool Fail(const QString& error) {
    SetError(error);
    return false;
  }

  std::unique_ptr<rd::Connection> data_;
  bool implicit_ = false;
  bool doomed_ = false;
  int tranCount_ = 0;
};

}  // namespace serverdouble
