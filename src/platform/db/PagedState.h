#pragma once
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/PageBook.h"
#include "platform/db/QueryResult.h"

namespace rd {

// One state of the database and what a paged query read of it: replaced
// whole by the next state, never renewed member by member.
struct PagedState {
  // Another with every state of every query.
  quint64 id = 0;
  Connection::ChangeStamp stamp;
  // False once a renewal failed part way: the next scope renews it.
  bool whole = true;
  int count = 0;
  PageBook pages;
  std::shared_ptr<const QueryResult> all;
  // The order's keys, once a page past a sorted first page or a row not
  // held was looked for; keysById while reads by key may use them (whole
  // numbers, none on two rows, none NULL).
  std::shared_ptr<const QueryResult> keys;
  bool keysById = false;

  bool HasStamp() const { return stamp.Known(); }
  // A new state of stamp, with no row held and this state's count (the
  // one the views know).
  PagedState Next(const Connection::ChangeStamp& stamp) const;
};

}  // namespace rd
