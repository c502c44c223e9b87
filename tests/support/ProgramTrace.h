#pragma once
// The program's own SQLite connection, to watch the statements it runs.
#include <sqlite3.h>

#include <QByteArray>
#include <functional>
#include <vector>

#include "core/Globals.h"

// The SQLite handle of the program's connection, for a statement hook.
inline sqlite3* ProgramHandle() { return rd::DbConnection->SqliteHandle(); }

// Counts how often the program's connection waits for another user's lock
// while it lives; each wait gives up after `tries` more tries, without
// sleeping, as a busy wait that ran out.
class LockWaits {
 public:
  explicit LockWaits(int tries = 0) : handle_(ProgramHandle()), tries_(tries) {
    sqlite3_busy_handler(handle_, &Try, this);
  }
  ~LockWaits() { sqlite3_busy_handler(handle_, nullptr, nullptr); }
  LockWaits(const LockWaits&) = delete;
  LockWaits& operator=(const LockWaits&) = delete;
  int Count() const { return waits_; }

 private:
  static int Try(void* self, int tries) {
    auto* waits = static_cast<LockWaits*>(self);
    if (tries == 0) ++waits->waits_;
    return tries < waits->tries_;
  }
  sqlite3* handle_;
  int tries_;
  int waits_ = 0;
};

// The program's statements grouped by transaction, while it lives: the
// statements between a BEGIN and its COMMIT or ROLLBACK, and whether they
// wrote. atBegin is told before each BEGIN runs.
class ProgramTransactions {
 public:
  struct One {
    int statements = 0;
    bool writes = false;
  };
  std::vector<One> done;
  std::function<void()> atBegin;

  ProgramTransactions() : handle_(ProgramHandle()) {
    if (handle_) sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &Traced, this);
  }
  ~ProgramTransactions() {
    if (handle_) sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
  }
  bool Watching() const { return handle_ != nullptr; }

 private:
  static int Traced(unsigned, void* self, void*, void* sql) {
    auto* t = static_cast<ProgramTransactions*>(self);
    const QByteArray statement = QByteArray(static_cast<const char*>(sql)).trimmed().toUpper();
    if (statement.startsWith("BEGIN")) {
      if (t->atBegin) t->atBegin();
      t->open_ = true;
      t->done.push_back({});
    } else if (statement.startsWith("COMMIT") || statement == "ROLLBACK") {
      t->open_ = false;
    } else if (t->open_) {
      ++t->done.back().statements;
      t->done.back().writes = t->done.back().writes || statement.startsWith("DELETE");
    }
    return 0;
  }
  sqlite3* handle_;
  bool open_ = false;
};
