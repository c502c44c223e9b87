/*
 * Reads and writes tblUser rows through the global DbConnection, and keeps the tblPrivilege
 * grants, which are keyed by user name, in step when a user is renamed or deleted. Each call
 * checks the connection first. Failure comes back as false, or nullopt from NameTaken, with the
 * text in the optional error out-parameter; an empty text means the user row was not found. Modify
 * and Delete commit only after both of their statements succeed.
 */
#include "users/UserStore.h"

#include <QVariantList>

#include "core/Globals.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace rd {

namespace {

// Flags are written as the texts "1" and "0".
QVariant FlagValue(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// A blank or whitespace-only password is written as NULL; any other password is trimmed first.
QVariant PasswordValue(const QString& password) {
  const QString trimmed = password.trimmed();
  return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// Writes the text only when the caller passed somewhere to put it, and always returns false so
// callers can return its result directly.
bool Fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

bool Run(const QString& sql, const QVariantList& values, QString* error) {
  if (DbConnection->ExecuteBound(sql, values)) return true;
  return Fail(error, DbConnection->LastError());
}

// True when no connection is available; ConnectionOrError is handed the caller's error pointer.
bool NoConnection(QString* error) {
  return ConnectionOrError(error) == nullptr;
}

}  // namespace

bool UserStore::Load(qlonglong id, UserRecord& user, QString* error) {
  if (NoConnection(error)) return false;
  Recordset rs;
  // The ID is a number, so it is concatenated as it stands instead of being quoted.
  if (!rs.Open(QStringLiteral("select * from tblUser where ID=") + QString::number(id),
               *DbConnection))
    return Fail(error, DbConnection->LastError());
  // A missing user fails with an empty error text, which tells it apart from a query failure.
  if (rs.Eof()) return Fail(error, QString());
  user.userName = rs.Value(QStringLiteral("UserName")).toString();
  user.password = rs.Value(QStringLiteral("Password")).toString();
  user.isEnable = VariantToBoolean(rs.Value(QStringLiteral("IsEnable")));
  user.isAdmin = VariantToBoolean(rs.Value(QStringLiteral("IsAdmin")));
  return true;
}

// True when another user has the name, false when it is free, nullopt when the query failed.
// excludeId keeps the edited user's own row from counting.
std::optional<bool> UserStore::NameTaken(const QString& userName, qlonglong excludeId,
                                         QString* error) {
  if (NoConnection(error)) return std::nullopt;
  Recordset rs;
  // The name is trimmed here, just as Add and Modify trim it before storing it.
  if (!rs.Open(QStringLiteral("select ID from tblUser where UserName=") +
                   SqlLiteral(userName.trimmed()) + QStringLiteral(" and ID<>") +
                   QString::number(excludeId),
               *DbConnection)) {
    Fail(error, DbConnection->LastError());
    return std::nullopt;
  }
  return !rs.Eof();
}

bool UserStore::Add(const UserRecord& user, QString* error) {
  if (NoConnection(error)) return false;
  // The name is trimmed, and Password is bracketed in the SQL text.
  return Run(QStringLiteral(
                 "insert into tblUser(UserName,[Password],IsEnable,IsAdmin) values(?,?,?,?)"),
             {user.userName.trimmed(), PasswordValue(user.password), FlagValue(user.isEnable),
              FlagValue(user.isAdmin)},
             error);
}

bool UserStore::Modify(qlonglong id, const QString& oldUserName, const UserRecord& user,
                       QString* error) {
  if (NoConnection(error)) return false;
  const QString name = user.userName.trimmed();
  Transaction transaction(*DbConnection);
  if (!transaction.Started()) return Fail(error, DbConnection->LastError());
  // Grants are renamed first, inside the same transaction; oldUserName is matched exactly as
  // given, without trimming.
  if (!Run(QStringLiteral("update tblPrivilege set UserName=? where UserName=?"),
           {name, oldUserName}, error))
    return false;
  int changed = 0;
  if (!DbConnection->ExecuteBound(
          QStringLiteral(
              "update tblUser set UserName=?,[Password]=?,IsEnable=?,IsAdmin=? where ID=?"),
          {name, PasswordValue(user.password), FlagValue(user.isEnable), FlagValue(user.isAdmin),
           id},
          &changed))
    return Fail(error, DbConnection->LastError());
  // A user deleted meanwhile keeps nothing renamed.
  if (changed == 0) return Fail(error, QString());
  // Nothing is committed unless both updates succeeded and the user row still exists.
  if (!transaction.Commit()) return Fail(error, DbConnection->LastError());
  return true;
}

bool UserStore::Delete(qlonglong id, QString* error) {
  if (NoConnection(error)) return false;
  Transaction transaction(*DbConnection);
  if (!transaction.Started()) return Fail(error, DbConnection->LastError());
  // The grants go first because their subquery finds the name through the user row, which must
  // still exist. If the first statement fails, || skips the second.
  if (!Run(QStringLiteral(
               "delete from tblPrivilege where UserName=(select UserName from tblUser where ID=?)"),
           {id}, error) ||
      !Run(QStringLiteral("delete from tblUser where ID=?"), {id}, error))
    return false;
  if (!transaction.Commit()) return Fail(error, DbConnection->LastError());
  return true;
}

}  // namespace rd
