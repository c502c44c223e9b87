#pragma once
#include <functional>

struct sqlite3;

namespace rd {

// While a pulse lives, a SQLite statement that runs long, or waits for
// another program's lock, calls its beat about every interval, so that
// whoever waits for it can show that it goes on. A beat runs inside the
// statement: it must not use the database. Pulses do not nest.
class StatementPulse {
 public:
  StatementPulse(std::function<void()> beat, int intervalMs);
  ~StatementPulse();
  StatementPulse(const StatementPulse&) = delete;
  StatementPulse& operator=(const StatementPulse&) = delete;

  // Called from a statement's progress: beats when one is due.
  static void Beat();
  // Whether a beat runs now, inside a statement: nothing may read then.
  static bool InBeat();
  // Makes a connection wait for another program's lock at most
  // Connection::BusyWait(), beating meanwhile.
  static void WaitForLocks(sqlite3* handle);
};

}  // namespace rd
