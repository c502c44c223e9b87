#pragma once
#include <QString>
#include <functional>

namespace rd {

class DeleteProgress;

// The writes of a Delete. The records go in their order, in short
// transactions of a batch of records, each record after a batch's first a
// savepoint, so that the run ends where deleting them one by one would:
// the records before a failing one deleted, none after it touched. The
// first record's own statement opens the transaction where a server opens
// one only at a statement that is not a savepoint. Between two transactions the
// database is left free long enough for another user's waiting write;
// progress shows how far it is. No gesture of the user reaches the program
// while progress lives: nothing closes under the run and nothing enters it
// again.
class DeleteRun {
 public:
  struct Result {
    int deleted = 0;
    QString error;  // of the record that failed; empty when none did
    bool busy = false;
  };
  // Deletes record i; false, with *error, when a statement failed.
  using DeleteOne = std::function<bool(int i, QString* error)>;
  struct Timing {
    int batchMs = 300;  // the work of one transaction
    // A writer that waits on SQLite's busy handler tries again at most
    // every 100 ms: the pause lets it find the database free, with room
    // for a sleep that wakes late on a busy machine.
    int pauseMs = 150;
    int progressAfterMs = 1000;
    // When above 0, a transaction holds this many records, however long
    // they take, in place of batchMs.
    int batchRecords = 0;
  };
  static Timing& DefaultTiming();

  static Result Run(DeleteProgress& progress, int count, const DeleteOne& deleteOne);
};

}  // namespace rd
