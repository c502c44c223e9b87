/*
 * Opens a database connection and gives it the language texts it shows for damage, NUL characters,
 * a read-only file, a full disk, a busy lock and a stopped read. The connection comes from a
 * factory once one is installed, and from ConnectDatabase while none is. The code of a failed
 * ConnectDatabase call stays readable until the next Connect. Open puts the result into
 * DbConnection.
 */
#include "core/DatabaseConnector.h"

#include <QDir>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"

namespace rd {
namespace {
// Empty until Install is called. Connect tests it and uses ConnectDatabase while it is empty.
DatabaseConnector::Factory& installed() {
  static DatabaseConnector::Factory f;
  return f;
}

int& failureCode() {
  static int code = 0;
  return code;
}
}  // namespace

std::unique_ptr<Connection> DatabaseConnector::Connect(const QString& serverType,
                                                       const QString& dataBaseName,
                                                       const QString& password,
                                                       const QString& serverName,
                                                       const QString& userID) {
  // Cleared on every call, so a code left by an earlier failure is never read as this one's. The
  // factory path never writes it, so it stays 0 there.
  failureCode() = 0;
  std::unique_ptr<Connection> c =
      installed() ? installed()(serverType, dataBaseName, password, serverName, userID)
                  : ConnectDatabase(serverType, dataBaseName, password, serverName, userID,
                                    &failureCode());
  if (c) {
    // Texts are set only on a connection that opened, and each names that connection's own file.
    c->SetDamagedText(DamagedDatabaseText(c->FilePath()));
    c->SetNulText(GetLangString(LangKey::NulCharacter));
    // The read-only and disk-full texts show the path with the platform's own separators.
    const QString file = QDir::toNativeSeparators(c->FilePath());
    c->SetReadOnlyText(ReplaceParams(GetLangString(LangKey::DatabaseReadOnly), {file}));
    c->SetFullText(ReplaceParams(GetLangString(LangKey::DatabaseDiskFull), {file}));
    c->SetBusyText(GetLangString(LangKey::DatabaseBusy));
    c->SetInterruptedText(GetLangString(LangKey::ReadStopped));
  }
  return c;
}

int DatabaseConnector::LastFailureCode() { return failureCode(); }

bool DatabaseConnector::Open(const QString& serverType, const QString& dataBaseName,
                             const QString& password, const QString& serverName,
                             const QString& userID) {
  // The old connection is dropped before the new one opens, so a failed Open leaves DbConnection
  // null and never the former connection.
  DbConnection.reset();
  DbConnection = Connect(serverType, dataBaseName, password, serverName, userID);
  return DbConnection != nullptr;
}

void DatabaseConnector::Install(Factory factory) { installed() = std::move(factory); }

}  // namespace rd
