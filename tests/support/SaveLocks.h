#pragma once
// Another program on the database file of DbConnection while the program
// saves: it holds the write lock, or tries a write of its own while a box
// of the program is shown. And the program's waits for another program's
// lock, counted without sleeping (LockWaits).
#include <sqlite3.h>

#include <QtTest>
#include <functional>
#include <memory>

#include "core/Globals.h"
#include "support/ProgramTrace.h"
#include "support/ScriptedUi.h"

namespace savelocks {

// A connection of another program to the file of DbConnection.
class OtherProgram {
 public:
  OtherProgram() {
    const QByteArray file = rd::DbConnection->FilePath().toUtf8();
    if (sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      qFatal("the other program cannot open %s", file.constData());
    // It gives up on the program's locks after a short wait.
    sqlite3_busy_timeout(db_, 100);
    if (!Run("create table if not exists OtherNotes(Note text)")) qFatal("no table of its own");
  }
  ~OtherProgram() { sqlite3_close(db_); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Holds the write lock until Unlock, as BEGIN IMMEDIATE does.
  bool Lock() { return Run("BEGIN IMMEDIATE"); }
  // Holds the file against reads too until Unlock, as BEGIN EXCLUSIVE does.
  bool LockReads() { return Run("BEGIN EXCLUSIVE"); }
  bool Unlock() { return Run("ROLLBACK"); }
  // Writes and commits a row of its own; false when the program's locks
  // stop it.
  bool Writes() { return Run("insert into OtherNotes values('written')"); }

 private:
  bool Run(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  sqlite3* db_ = nullptr;
};

// The boxes recorded as ScriptedUi records them; onBox runs while a box
// is shown, before it is answered.
class WatchedUi : public ScriptedUi {
 public:
  static WatchedUi* Install() {
    auto* ui = new WatchedUi;
    rd::Ui::Install(std::unique_ptr<rd::Ui>(ui));
    return ui;
  }
  rd::MsgResult MsgBox(const QString& text, rd::MsgIcon icon, rd::MsgButtons buttons,
                       const QString& title, QWidget* parent) override {
    if (onBox) onBox();
    return ScriptedUi::MsgBox(text, icon, buttons, title, parent);
  }
  std::function<void()> onBox;
};

// Installs a WatchedUi whose every box tries a write of the other program
// ("written" or "refused" in *writes, one per box).
inline WatchedUi* WriteAtEveryBox(OtherProgram& other, QStringList* writes) {
  WatchedUi* ui = WatchedUi::Install();
  ui->onBox = [&other, writes] { *writes << (other.Writes() ? "written" : "refused"); };
  return ui;
}

}  // namespace savelocks
