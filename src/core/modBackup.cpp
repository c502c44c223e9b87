/*
 * Backs up, restores and creates the program's database, talking to the user through file dialogs
 * and message boxes. Two server types are handled, both read from the settings: SQLSERVER through
 * statements built by ServerBackupSql, and ACCESS by copying the database file. BackupDatabase and
 * RestoreDatabase ask for a file, check it, and then pass it to the helper for the current
 * ServerType. Each helper reports its own outcome, so callers only see true or false. Server
 * restores and CreateDatabase first move the global connection to the server's "master" database,
 * and the WaitCursor passed down is reset before any failure message.
 */
#include "core/modBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

#include "core/DatabaseConnector.h"
#include "core/DatabaseFile.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/OpenDataWindows.h"
#include "core/ServerBackupSql.h"
#include "core/frmConnect.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteBackup.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Ui.h"
#include "platform/ui/WaitCursor.h"

namespace rd {
namespace {

// A file-dialog filter in Qt's form, with entries separated by ";;"; the first entry is the one
// the dialog selects by default.
const char* const kFilter = "Backup Files(*.bak);;All Files(*.*)";
const char* const kDefaultSuffix = ".bak";

// Shows the translated text of key under the program's title and returns the button pressed, which
// the confirmations compare with MsgResult::Ok.
MsgResult Tell(LangKey key, MsgIcon icon, MsgButtons buttons = MsgButtons::OkOnly) {
  return MsgBox(GetLangString(key), icon, buttons, AppTitle);
}

void ShowError(const QString& description) {
  // An empty description means the failing read has shown its own box.
  if (!description.isEmpty()) MsgBox(description, MsgIcon::Critical, MsgButtons::OkOnly, AppTitle);
}

// The connection settings from [System] in ConfigFile are read together, so that a restore can
// reopen the configured database after the connection has been moved to master.
struct Settings {
  QString serverName, userID, password, dataBaseName;

  static Settings Read() {
    return {GetIniString("System", "ServerName", ConfigFile),
            GetIniString("System", "UserID", ConfigFile),
            GetIniString("System", "Password", ConfigFile),
            GetIniString("System", "DataBaseName", ConfigFile)};
  }
};

// Opens the database the settings name as DbConnection again.
bool Reopen(const Settings& s) {
  return DatabaseConnector::Open(ServerType, s.dataBaseName, s.password, s.serverName, s.userID);
}

// The backup folder, then the database name stamped with the server's current time, then ".bak".
// For ACCESS a setting "Data.db" becomes "Data", and completeBaseName also drops any folder part.
// When the server date cannot be read, the stamp is empty.
QString SuggestedFile() {
  QString name = GetIniString("System", "DataBaseName", ConfigFile);
  // A database file's own extension would hide the backup from the filter.
  if (ServerType == "ACCESS") name = QFileInfo(name).completeBaseName();
  return BackupFolder() + ProposedBackupName(name, GetServerDate(ServerType)) + kDefaultSuffix;
}

// On the server's "master" database: ends every process on the database
// and builds the statement that restores file into it. False with the
// reason in *error ("" when a failed read showed it already).
bool PrepareServerRestore(const QString& database, const QString& file, QString* sql,
                          QString* error) {
  Recordset rs;
  // Every failed read has already shown its box and leaves *error as it was, so callers pass it in
  // empty.
  if (!OpenRecordset(ServerBackupSql::DataFolderQuery(), rs)) return false;
  // The folder of the server's data file is passed to Restore together with the backup's own file
  // names.
  const QString folder = ServerBackupSql::FolderOf(rs.Text("filename"));

  // Reusing rs is possible because OpenRecordset closes it first.
  if (!OpenRecordset(ServerBackupSql::ProcessesQuery(database), rs)) return false;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    bool isNumber = false;
    // A spid that is not a number is skipped. A failing Kill stops the preparation, and the
    // server's error is left in *error.
    const qint64 spid = rs.Text("spid").toLongLong(&isNumber);
    if (isNumber && !ExecuteSQL(ServerBackupSql::Kill(spid), error)) return false;
  }

  // Each file in the backup gives its logical and physical name, which Restore uses to place the
  // files.
  if (!OpenRecordset(ServerBackupSql::FileListQuery(file), rs)) return false;
  QList<ServerBackupSql::BackupFile> files;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    files.append({rs.Text("LogicalName"), rs.Text("PhysicalName")});
  *sql = ServerBackupSql::Restore(database, file, folder, files);
  return true;
}

// overwrite tells Backup whether the chosen file already existed; BackupDatabase only passes true
// after the user has confirmed the replacement.
bool BackupServer(const QString& database, const QString& file, bool overwrite) {
  QString error;
  if (!ExecuteSQL(ServerBackupSql::Backup(database, file, overwrite), &error)) {
    ShowError(error);
    return false;
  }
  Tell(LangKey::BackupDone, MsgIcon::Information);
  return true;
}

// Why a copy failed, in the program's words, naming what stood in the way.
QString FailureReason(const DatabaseFile::CopyFailure& failure) {
  using Cause = DatabaseFile::CopyFailure::Cause;
  const QStringList path = {QDir::toNativeSeparators(failure.path)};
  switch (failure.cause) {
    case Cause::DiskFull: return ReplaceParams(GetLangString(LangKey::DiskFullReason), path);
    case Cause::NotPermitted:
      return ReplaceParams(GetLangString(LangKey::NotPermittedReason), path);
    case Cause::Missing: return ReplaceParams(GetLangString(LangKey::PathMissingReason), path);
    // Any other cause falls back to the failure's own detail text. Busy is handled earlier by
    // BackupFile.
    default: return failure.detail;
  }
}

// The configured database name is resolved inside the program folder, and the connection's busy
// wait is passed on to the copy.
bool BackupFile(const QString& database, const QString& file) {
  const QString live = ProgramFolder::File(database);
  // Never write onto the open database itself.
  if (DatabaseFile::IsSameFile(file, live)) {
    Tell(LangKey::DatabaseFileNotCopied, MsgIcon::Information);
    return false;
  }
  DatabaseFile::CopyFailure failure;
  if (!DatabaseFile::BackUp(live, file, Connection::BusyWait(), &failure)) {
    // A Busy failure gets the short "database busy" message. Any other failure names the target
    // file and the reason from FailureReason.
    if (failure.cause == DatabaseFile::CopyFailure::Cause::Busy)
      Tell(LangKey::DatabaseBusy, MsgIcon::Exclamation);
    else
      MsgBox(ReplaceParams(GetLangString(LangKey::BackupNotWritten),
                           {QDir::toNativeSeparators(file), FailureReason(failure)}),
             MsgIcon::Critical, MsgButtons::OkOnly, AppTitle);
    return false;
  }
  Tell(LangKey::BackupDone, MsgIcon::Information);
  return true;
}

// The connection moves to master, since SQL Server cannot restore a database that the session
// itself is using. Every path afterwards reopens the configured database, so the program is never
// left on master.
bool RestoreServer(const Settings& s, const QString& file, WaitCursor& wait) {
  if (!DatabaseConnector::Open(ServerType, "master", s.password, s.serverName, s.userID)) {
    Reopen(s);
    wait.Reset();
    Tell(LangKey::MasterDatabaseUnreachable, MsgIcon::Exclamation);
    return false;
  }
  QString sql, error;
  // The prepared restore statement runs only when the preparation succeeded, and either failure
  // ends in the same cleanup.
  if (!PrepareServerRestore(s.dataBaseName, file.trimmed(), &sql, &error) ||
      !ExecuteSQL(sql, &error)) {
    wait.Reset();
    Reopen(s);
    ShowError(error);
    return false;
  }
  // Even a restore that worked is reported as failed when the database cannot be reopened
  // afterwards.
  if (!Reopen(s)) {
    wait.Reset();
    Tell(LangKey::DatabaseNotOpened, MsgIcon::Exclamation);
    return false;
  }
  Tell(LangKey::RestoreDone, MsgIcon::Information);
  return true;
}

// Why SQLite could not copy the backup over the database.
QString RestoreFailureReason(const SqliteBackup::Failure& failure) {
  // When the page sizes clash, @1 is filled with the backup's page size and @2 with the database's
  // page size.
  if (failure.PageSizeRefused())
    return ReplaceParams(GetLangString(LangKey::PageSizeRefused),
                         {QString::number(failure.sourcePageSize),
                          QString::number(failure.targetPageSize)});
  return failure.detail;
}

// The backup is copied into the database through SQLite, under its locks:
// other users' connections stay open and see the restored records.
bool RestoreFile(const Settings& s, const QString& file, WaitCursor& wait) {
  const QString live = ProgramFolder::File(s.dataBaseName);
  // A backup that is the live file itself, or one that IsUsableBackup rejects, is refused before
  // anything is copied.
  if (DatabaseFile::IsSameFile(file, live) || !DatabaseFile::IsUsableBackup(file)) {
    wait.Reset();
    Tell(LangKey::RestoreCopyFailed, MsgIcon::Information);
    return false;
  }
  SqliteBackup::Failure failure;
  if (!SqliteBackup::Copy(file, live, Connection::BusyWait(), &failure)) {
    wait.Reset();
    if (failure.Busy())
      Tell(LangKey::DatabaseBusy, MsgIcon::Exclamation);
    else
      MsgBox(GetLangString(LangKey::RestoreCopyFailed) + "\n" + RestoreFailureReason(failure),
             MsgIcon::Information, MsgButtons::OkOnly, AppTitle);
    return false;
  }
  // Reopening replaces DbConnection, so this program's own connection reads the restored data.
  if (!Reopen(s)) {
    wait.Reset();
    Tell(LangKey::DatabaseNotOpened, MsgIcon::Exclamation);
    return false;
  }
  Tell(LangKey::RestoreDone, MsgIcon::Information);
  return true;
}

}  // namespace

// The trailing slash lets a file name be appended directly, as SuggestedFile does.
QString BackupFolder() { return ProgramFolder::File("Backup/"); }

// Three formats are tried in turn: "yyyy-MM-dd hh:mm:ss", then ISO, then a date alone taken at
// midnight. A parsed time becomes 14 digits, yyyyMMddhhmmss, appended with no separator. A value
// matching none of them leaves the name unstamped.
QString ProposedBackupName(const QString& dataBaseName, const QString& serverDate) {
  QDateTime at = QDateTime::fromString(serverDate, "yyyy-MM-dd hh:mm:ss");
  if (!at.isValid()) at = QDateTime::fromString(serverDate, Qt::ISODate);
  if (!at.isValid()) at = QDateTime(QDate::fromString(serverDate, "yyyy-MM-dd"), QTime(0, 0));
  return dataBaseName + (at.isValid() ? at.toString("yyyyMMddhhmmss") : QString());
}

QString TemplateBackupPath(const QString& languageID) {
  const QString own = ProgramFolder::File("Database/SQLSERVER/" + languageID + ".bak");
  // Uses the template backup of the current language when it exists, otherwise the one for 1033;
  // the second path is not checked.
  return QFileInfo(own).isFile() ? own : ProgramFolder::File("Database/SQLSERVER/1033.bak");
}

bool BackupDatabase(QWidget* owner) {
  // A damaged file makes no backup.
  if (DbConnection && DbConnection->Damaged()) {
    MsgBox(DbConnection->DamagedText(), MsgIcon::Critical, MsgButtons::OkOnly, AppTitle, owner);
    return false;
  }
  QString file = Ui::Instance().GetSaveFileName(QString(), SuggestedFile(), kFilter, owner);
  if (file.isEmpty()) return false;  // cancelled
  const QFileInfo chosen(file);
  // Refuses a name made only of blanks, CR, LF or NUL, and also refuses a directory.
  if (TrimAll(chosen.fileName()).isEmpty() || chosen.isDir()) {
    Tell(LangKey::BackupWithoutFileName, MsgIcon::Exclamation);
    return false;
  }
  // ".bak" is added only when there is no suffix, so "Data" becomes "Data.bak" while "Data.old" is
  // kept. Existence is checked after this step, so the confirmation is about the file that will
  // really be written.
  if (chosen.suffix().isEmpty()) file += kDefaultSuffix;
  const bool overwrite = QFileInfo::exists(file);
  if (overwrite &&
      Tell(LangKey::ConfirmReplaceFile, MsgIcon::Question, MsgButtons::OkCancel) != MsgResult::Ok)
    return false;

  const QString database = GetIniString("System", "DataBaseName", ConfigFile);
  if (ServerType == "SQLSERVER") return BackupServer(database, file, overwrite);
  if (ServerType == "ACCESS") return BackupFile(database, file);
  // Any other server type makes no backup and still reports true.
  return true;
}

bool RestoreDatabase(QWidget* owner) {
  if (Tell(LangKey::ConfirmRestore, MsgIcon::Question, MsgButtons::OkCancel) != MsgResult::Ok)
    return false;
  const QString file = Ui::Instance().GetOpenFileName(QString(), SuggestedFile(), kFilter, owner);
  if (file.isEmpty()) return false;  // cancelled
  if (!QFileInfo(file).isFile()) {
    Tell(LangKey::BackupFileMissing, MsgIcon::Exclamation);
    return false;
  }

  // ServerType is read again from the settings, replacing the global value, before choosing how to
  // restore.
  ServerType = GetIniString("System", "ServerType", ConfigFile);
  const Settings settings = Settings::Read();
  // An unknown server type restores nothing and still reports true.
  if (ServerType != "SQLSERVER" && ServerType != "ACCESS") return true;
  WaitCursor wait(owner);
  const bool restored = ServerType == "SQLSERVER" ? RestoreServer(settings, file, wait)
                                                  : RestoreFile(settings, file, wait);
  // Open windows are reloaded only after a restore that succeeded, so that they show the restored
  // records.
  if (restored) ReloadOpenWindows();
  return restored;
}

// Creates the database by restoring the language's template backup on the server under the name
// typed in the dialog. Only SQLSERVER does anything; other types return true at once.
bool CreateDatabase(frmConnect& dialog) {
  if (Tell(LangKey::ConfirmCreateDatabase, MsgIcon::Question, MsgButtons::OkCancel) !=
      MsgResult::Ok)
    return false;
  ServerType = GetIniString("System", "ServerType", ConfigFile);
  // Trimmed as OK trims them, so the database made is the one OK opens.
  const QString server = TrimAll(dialog.txtServerName->text());
  const QString user = TrimAll(dialog.txtUserID->text());
  const QString password = TrimAll(dialog.txtPassword->text());
  const QString database = TrimAll(dialog.txtDatabase->text());
  const QString templateFile = TemplateBackupPath(LanguageID);
  if (ServerType != "SQLSERVER") return true;

  WaitCursor wait(&dialog);
  // Every refusal resets the cursor, shows the message, puts the focus back on the server name and
  // gives false.
  auto refuse = [&](LangKey key, MsgIcon icon) {
    wait.Reset();
    Tell(key, icon);
    dialog.txtServerName->setFocus();
    return false;
  };
  if (!DatabaseConnector::Open(ServerType, "master", password, server, user))
    return refuse(LangKey::DatabaseNotOpened, MsgIcon::Exclamation);
  Recordset rs;
  // A failed existence check has already shown its own box, so it returns without moving the
  // focus.
  if (!OpenRecordset(ServerBackupSql::DatabaseExistsQuery(database), rs)) return false;
  // Any record returned means a database of that name already exists, and it must not be
  // overwritten by the template.
  if (rs.RecordCount() > 0) return refuse(LangKey::DatabaseExists, MsgIcon::Critical);

  QString sql, error;
  if (!PrepareServerRestore(database, templateFile, &sql, &error) || !ExecuteSQL(sql, &error)) {
    wait.Reset();
    ShowError(error);
    return false;
  }
  Tell(LangKey::DatabaseCreated, MsgIcon::Information);
  return true;
}

}  // namespace rd
