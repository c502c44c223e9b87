/*
 * Keeps one Beating, shared by all threads, while a StatementPulse lives. Statement progress and
 * SQLite's busy handler both call Beat, which runs the callback at most once an interval and never
 * inside itself.
 */
#include "platform/db/StatementPulse.h"

#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <utility>

#include "platform/db/Connection.h"

namespace rd {

namespace {
struct Beating {
  std::function<void()> beat;
  int intervalMs = 0;
  QDeadlineTimer next;
  bool inBeat = false;
};

Beating*& current() {
  static Beating* beating = nullptr;
  return beating;
}

// SQLite's own steps between two tries for a lock, in ms.
constexpr int kTryAfterMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// SQLite passes how many tries came before, and 0 restarts the clock; returning 0 gives up with a
// busy error. Example: a 30 ms wait sleeps about 1, 2, 5 and 10 ms, then the 12 ms left, then
// gives up.
int WaitForLock(void* clock, int tries) {
  auto* waited = static_cast<QElapsedTimer*>(clock);
  if (tries == 0) waited->start();
  const int left = Connection::BusyWait() - int(waited->elapsed());
  if (left <= 0) return 0;
  const int step = tries < int(std::size(kTryAfterMs)) ? kTryAfterMs[tries] : 100;
  QThread::msleep(std::min(step, left));
  StatementPulse::Beat();
  return 1;
}
}  // namespace

StatementPulse::StatementPulse(std::function<void()> beat, int intervalMs) {
  current() = new Beating{std::move(beat), intervalMs, QDeadlineTimer(intervalMs)};
}

StatementPulse::~StatementPulse() { delete std::exchange(current(), nullptr); }

void StatementPulse::Beat() {
  Beating* beating = current();
  if (!beating || beating->inBeat || !beating->next.hasExpired()) return;
  beating->inBeat = true;
  beating->beat();
  beating->inBeat = false;
  // The next deadline starts after the beat ends, so a slow beat does not cause another at once.
  beating->next = QDeadlineTimer(beating->intervalMs);
}

bool StatementPulse::InBeat() { return current() && current()->inBeat; }

void StatementPulse::WaitForLocks(sqlite3* handle) {
  // One clock for the connection's wait under way; SQLite waits for one
  // lock at a time.
  static thread_local QElapsedTimer clock;
  sqlite3_busy_handler(handle, &WaitForLock, &clock);
}

}  // namespace rd
