/*
 * Ties a connection's transaction to scope: destruction rolls back unless Commit ran, even a
 * failed Commit.
 */
#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"

namespace rd {

Transaction::Transaction(Connection& c) : c_(c) { ok_ = c_.BeginTrans(); }

Transaction::~Transaction() {
  if (!done_) c_.RollbackTrans();
}

bool Transaction::Commit() {
  done_ = true;
  return c_.CommitTrans();
}

}  // namespace rd
