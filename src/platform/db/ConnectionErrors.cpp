// How a connection records its failures, in ErrorWording's words.
#include "platform/db/Connection.h"

#include <sqlite3.h>

namespace rd {

bool Connection::IsInterruptedCode(int code) { return code == SQLITE_INTERRUPT; }

bool Connection::IsBusyCode(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

void Connection::SetSqliteError(const QString& e) {
  // The mask keeps the primary code of an extended one. A damaged file also sets damaged_ for good
  // and replaces the text with the owner's words.
  const int code = sqlite3_errcode(handle_) & 0xff;
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
    damaged_ = true;
    SetError(words_.damaged, code);
    return;
  }
  SetError(e, code);
}

void Connection::SetWriteError(const QString& e) {
  const int code = sqlite3_errcode(handle_) & 0xff;
  // Checked in this order. A code none of them matches, such as SQLITE_CORRUPT, still marks the
  // file damaged through SetSqliteError.
  if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN)
    SetError(words_.readOnly, code);
  else if (code == SQLITE_FULL)
    SetError(words_.full, code);
  else if (IsBusyCode(code))
    SetError(words_.busy, code);
  else
    SetSqliteError(e);
}

void Connection::SetReadError(const QString& e) {
  if (readPolicy_.PragmaRefused()) {
    SetError(ErrorWording::OnlyQueries());
    return;
  }
  if ((sqlite3_errcode(handle_) & 0xff) == SQLITE_INTERRUPT) {
    SetError(words_.Interrupted(readPolicy_.BoundNow()), SQLITE_INTERRUPT);
    return;
  }
  SetSqliteError(e);
}

bool Connection::TakeDamageNotice() {
  if (!damaged_ || damageTold_) return false;
  damageTold_ = true;
  return true;
}

bool Connection::RefuseWhenDamaged() {
  if (!damaged_) return false;
  // The code is SQLITE_CORRUPT even when the damage was found as SQLITE_NOTADB.
  SetError(words_.damaged, SQLITE_CORRUPT);
  return true;
}

}  // namespace rd
