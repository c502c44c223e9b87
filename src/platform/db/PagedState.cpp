/*
 * Makes a query's next state: a new id from one counter shared by every state, with no row held.
 */
#include "platform/db/PagedState.h"

namespace rd {

PagedState PagedState::Next(const Connection::ChangeStamp& stamp) const {
  static quint64 lastId = 0;
  PagedState next;
  next.id = ++lastId;
  next.stamp = stamp;
  next.count = count;
  next.pages = pages.Emptied();
  return next;
}

}  // namespace rd
