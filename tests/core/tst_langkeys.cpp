/*
 * Checks the catalogue of language keys in LangKeyEntries three ways. Each key must have text in
 * the shipped language file, read through the Ini reader by number. No two entries may share a
 * number, and every name must be used somewhere in the program sources. The kSamples table then
 * ties each key to what its shipped text says, so a name pointing at another message's number
 * fails on its text. A last test makes sure every catalogue entry has a sample. All paths come
 * from TestProgramFolder::SourceDir, so the tests read the source tree itself.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/ini/Ini.h"
#include "support/LangKeyData.h"
#include "support/TestProgramFolder.h"

using rd::LangKey;
using rd::LangKeyEntries;

namespace {

// What the English text of each name says: the text itself, or the words
// it begins with.
struct Sample {
  // The key whose shipped text is looked up through GetLangString.
  LangKey key;
  // Either the whole expected text or its opening words. A shortened sample such as the
  // AdministratorHoldsAll one matches only when the real text continues with a space after it.
  const char* text;
};
// Each entry becomes one data row of textIsWhatItsNameSays. Texts are compared as stored:
// placeholders such as @1 and @2 stay unfilled, because no arguments are passed. Accelerator marks
// stay too, so "&Help" and "Save && Add" are compared literally, ampersands included.
const Sample kSamples[] = {
    {LangKey::ProgramName, "RecordDesk"},
    {LangKey::FieldRequired, "@1 must not be empty."},
    {LangKey::FieldValueTaken, "The @1 you entered is already in use. Enter a different one."},
    {LangKey::RecordCount, "Records: @1"},
    {LangKey::FieldTooLong, "@1 is too long."},
    {LangKey::FieldNotNumber, "@1 must be a number."},
    {LangKey::FieldNotLetters, "@1 may contain letters only."},
    {LangKey::FieldNotLettersOrDigits, "@1 may contain letters and digits only."},
    {LangKey::FieldBreaksInputRule, "@1 does not meet its input rule."},
    {LangKey::QueryConditionCaption, "Condition @1"},
    {LangKey::QueryConditionIncomplete, "This condition is incomplete."},
    {LangKey::AddButton, "Add"},
    {LangKey::ModifyButton, "Modify"},
    {LangKey::DeleteButton, "Delete"},
    {LangKey::QueryButton, "Query"},
    {LangKey::PrintButton, "Print"},
    {LangKey::CloseButton, "Close"},
    {LangKey::RefreshButton, "Refresh"},
    {LangKey::AddCaption, "@1 - Add"},
    {LangKey::ModifyCaption, "@1 - Modify"},
    {LangKey::ConfirmDelete, "Delete the selected records?"},
    {LangKey::QueryCaption, "@1 - Query"},
    {LangKey::PrintPreviewCaption, "@1 - Print Preview"},
    {LangKey::SelectCaption, "@1 - Select"},
    {LangKey::ViewButton, "View"},
    {LangKey::ViewCaption, "@1 - View"},
    {LangKey::DatabaseNotOpened, "The database cannot be opened."},
    {LangKey::WrongUserOrPassword, "The user name or password is not correct."},
    {LangKey::LoginNameMissing, "Please enter a user name."},
    {LangKey::LoginCaption, "Log In"},
    {LangKey::LoginNameLabel, "User name:"},
    {LangKey::LoginPasswordLabel, "Password:"},
    {LangKey::OkButton, "OK"},
    {LangKey::CancelButton, "Cancel"},
    {LangKey::LoggedInUserPanel, "User: @1"},
    {LangKey::OldPasswordWrong, "The old password is not correct."},
    {LangKey::NewPasswordsDiffer, "The new password and its confirmation do not match."},
    {LangKey::HelpMenu, "&Help"},
    {LangKey::HelpContentsMenu, "&Contents"},
    {LangKey::HelpSupportMenu, "&Support"},
    {LangKey::HelpFeedbackMenu, "Send &Feedback"},
    {LangKey::HelpAboutMenu, "&About"},
    {LangKey::HelpUpdatesMenu, "Check for &Updates"},
    {LangKey::PrivilegesSaved, "The privileges have been saved."},
    {LangKey::UserIdField, "ID"},
    {LangKey::UserNameField, "User Name"},
    {LangKey::UserPasswordField, "Password"},
    {LangKey::UserEnabledField, "Enabled"},
    {LangKey::UserAdministratorField, "Administrator"},
    {LangKey::SaveButton, "Save"},
    {LangKey::SaveAndAddButton, "Save && Add"},
    {LangKey::UserNameMissing, "Please enter a user name."},
    {LangKey::SelectAllButton, "Select All"},
    {LangKey::DeselectAllButton, "Deselect All"},
    {LangKey::InvertSelectionButton, "Invert Selection"},
    {LangKey::SavePrivilegesButton, "Save"},
    {LangKey::AdministratorHoldsAll, "An administrator holds every privilege; this cannot be"},
    {LangKey::ConnectCaption, "Database Connection"},
    {LangKey::ServerNameLabel, "Server:"},
    {LangKey::ServerUserIdLabel, "User ID:"},
    {LangKey::ServerPasswordLabel, "Password:"},
    {LangKey::DatabaseNameLabel, "Database:"},
    {LangKey::TableNamePrompt, "Enter the name of the table:"},
    {LangKey::TableNameMissing, "Please enter a table name."},
    {LangKey::ConfirmReplaceTable, "The table @1 already exists."},
    {LangKey::TableCreated, "The table has been created."},
    {LangKey::TableNotCreated, "The table could not be created."},
    {LangKey::SelectStatementFailed, "The select statement could not be run. Check the SQL text."},
    {LangKey::AboutVersionLabel, "Version:"},
    {LangKey::AboutHomePageLabel, "Home page:"},
    {LangKey::AboutSalesLabel, "Sales:"},
    {LangKey::ReportHeading, "@1@2"},
    {LangKey::OldPasswordLabel, "Old password:"},
    {LangKey::NewPasswordLabel, "New password:"},
    {LangKey::ConfirmPasswordLabel, "Confirm password:"},
    {LangKey::AboutSupportLabel, "Support:"},
    {LangKey::FieldNotEmail, "@1 must be a valid e-mail address."},
    {LangKey::AutomaticItemFixed, "Automatic items cannot be modified."},
    {LangKey::BackupWithoutFileName, "No file name was given. The backup was not made."},
    {LangKey::BackupDone, "The database has been backed up."},
    {LangKey::DatabaseFileNotCopied, "The database file could not be copied."},
    {LangKey::ConfirmReplaceFile, "The file already exists. Replace it?"},
    {LangKey::BackupFileMissing, "The backup file was not found."},
    {LangKey::RestoreDone, "The database has been restored."},
    {LangKey::RestoreCopyFailed, "The backup file could not be copied over the database."},
    {LangKey::MasterDatabaseUnreachable, "Cannot connect to the master database of the server."},
    {LangKey::ConfirmRestore, "Restoring replaces all current data with the backup."},
    {LangKey::ConfirmCreateDatabase, "Create a new database?"},
    {LangKey::DatabaseExists, "A database with this name already exists."},
    {LangKey::DatabaseCreated, "The database has been created."},
    {LangKey::LoginPrompt, "Enter your user name and password."},
    {LangKey::CreateDatabaseButton, "Create Database"},
    {LangKey::DetailsFrame, "Details"},
    {LangKey::SelectBillCaption, "Select Bill"},
    {LangKey::PrivilegeAutomaticField, "Automatic"},
    {LangKey::PrivilegeNameField, "Name"},
    {LangKey::PrivilegeDescriptionField, "Description"},
    {LangKey::PrivilegeModeField, "Mode"},
    {LangKey::PrivilegeKindField, "Kind"},
    {LangKey::PageOrientation, "Page Orientation"},
    {LangKey::PrinterDefaultOrientation, "Printer Default"},
    {LangKey::PortraitOrientation, "Portrait"},
    {LangKey::LandscapeOrientation, "Landscape"},
    {LangKey::RecordSourceUndefined, "The record source \"@1\" is not defined."},
    {LangKey::RowsWithoutNumberKept, "@1 of the selected rows have no record number and were"},
    {LangKey::DeleteRelationInvalid, "The relation \"@1\" of this module does not name a master"},
    {LangKey::DeleteMasterFieldMissing,
     "The master field \"@1\" is not among the columns of this window."},
    {LangKey::ButtonFunctionInvalid, "The function of the button \"@1\" is not valid."},
    {LangKey::ToolbarFunctionMissing, "The toolbar function \"@1\" does not exist."},
    {LangKey::TagFunctionMissing, "The tag <@1:...> names no function."},
    {LangKey::BillNumberUnavailable, "The bill number of @1.@2 cannot be taken: @3"},
    {LangKey::NoConnection, "There is no connection to the database."},
    {LangKey::RecordWithoutNumber, "The record has no record number and cannot be saved."},
    {LangKey::RecordSourceWithoutFields, "The record source \"@1\" has no fields."},
    {LangKey::RowToModifyGone, "The row to modify is no longer in the list."},
    {LangKey::RowNotAdded, "The row could not be added to the list."},
    {LangKey::RelationUnlinked, "The relation \"@1\" of this module does not link a master"},
    {LangKey::RecordGone, "The record no longer exists."},
    {LangKey::SettingsNotSaved, "The settings could not be saved to @1."},
    {LangKey::UserNameTaken, "A user named \"@1\" already exists. Please enter another name."},
    {LangKey::BillQueryColumnMissing, "The query has no column \"@1\"."},
    {LangKey::BillMappingWithoutEquals, "The mapping \"@1\" has no \"=\"."},
    {LangKey::BillQueriesIncomplete, "The button needs a list, a header and a detail query"},
    {LangKey::BillToCopyMissing, "The bill to copy was not found."},
    {LangKey::BillCopyWithoutDetailList, "This window has no detail list to copy the rows into."},
    {LangKey::BillCopyNotTaken, "This window cannot take a copied bill."},
    {LangKey::BillValueRefused, "The field @1 cannot take the value \"@2\" of the bill to copy."},
    {LangKey::CellNotNumber, "The column @1 of the list holds \"@3\" in row @2, which"},
    {LangKey::BadTableOrColumnName, "The name \"@1\" cannot be used for a table or a column."},
    {LangKey::BadColumnType, "The type \"@2\" of the column @1 is not a type name."},
    {LangKey::VarcharWithoutLength, "The varchar column @1 needs a whole number as its length."},
    {LangKey::BadColumnDefault, "The default value of the column @1 must be one value:"},
    {LangKey::EmptyKeyColumn, "The key column @1 cannot allow empty values."},
    {LangKey::BadAutoNumberColumn, "The auto-number column @1 must be the table's only key"},
    {LangKey::ReservedName, "The name \"@1\" is a word the database reserves and"},
    {LangKey::SystemTableName, "The name @1 belongs to the program's own tables or to"},
    {LangKey::BadServerAutoNumberColumn, "The auto-number column @1 must be of type int, bigint,"},
    {LangKey::ConfirmReplaceRecordSource, "A record source named \"@1\" already exists."},
    {LangKey::FieldRowMissing, "The field list has no row @1 to edit."},
    {LangKey::FieldRowsNotMade, "Press Execute to make the field rows before saving."},
    {LangKey::ModuleIdMissing, "Please enter the ID of the module."},
    {LangKey::ModuleParentCycle, "The module @1 cannot be placed under @2: @2 is the"},
    {LangKey::ModuleIdTaken, "The ID \"@1\" is already used by another menu item."},
    {LangKey::LineBreakInValue, "@1 must not contain a line break."},
    {LangKey::NulCharacter, "A value holds the character NUL, which cannot be stored."},
    {LangKey::LanguageFileUnreadable, "The language file @1 cannot be read."},
    {LangKey::SystemTableMissing, "The database has no table @1."},
    {LangKey::SystemColumnMissing, "The table @1 of the database has no column @2."},
    {LangKey::DatabaseBusy, "The database is busy (another user is writing)."},
    {LangKey::ListReread, "The list changed while it was read and has been read again."},
    {LangKey::DatabaseDamaged, "The database file @1 is damaged."},
    {LangKey::RecordSourceUnreadable, "The module @1 cannot read its record source @2: @3"},
    {LangKey::LanguageFileIncomplete, "The language file @1 lacks @2 of the program's messages."},
    {LangKey::SystemTableKept, "The design of @1 was deleted."},
    {LangKey::RelationNotTwoColumns, "The relation \"@2\" of the module @1 is not two column"},
    {LangKey::ReadStopped, "The read took longer than @1 seconds and was stopped."},
    {LangKey::ValueUnreadable, "The value of @1 cannot be read from its expression @2: @3"},
    {LangKey::DatabaseReadOnly, "The database file @1 cannot be written: the file or its"},
    {LangKey::DatabaseDiskFull, "The disk that holds the database file @1 is full."},
    {LangKey::BackupNotWritten, "The backup @1 could not be written: @2."},
    {LangKey::AddressNotOpened, "@1 could not be opened: there is no web browser (or,"},
    {LangKey::RecordsGoneNothingDeleted, "@1 of the selected records are no longer in the list"},
    {LangKey::RecordGoneNothingOpened, "The selected record is no longer in the list (another"},
    {LangKey::ListKeepsChanging, "The list keeps changing while it is read (another user"},
    {LangKey::RelationColumnMissing, "The relation \"@2\" of the module @1 names the column @3,"},
    {LangKey::DiskFullReason, "the disk that holds @1 is full"},
    {LangKey::NotPermittedReason, "you may not write to @1"},
    {LangKey::PathMissingReason, "@1 does not exist"},
    {LangKey::ClickedRecordGone, "The record clicked is no longer in the list (another"},
    {LangKey::CurrentRecordGone, "The current record is no longer in the list (another"},
    {LangKey::KeylessRowsUnselected, "The list was read again."},
    {LangKey::DeleteProgress, "Deleting the selected records: @1 of @2 deleted."},
    {LangKey::UnreadWindowNotSaved, "This window could not read everything it shows when it"},
    {LangKey::StatementFailed, "The database did not run a statement and gave no reason."},
    {LangKey::PageSizeRefused, "The backup is stored in pages of @1 bytes; this"},
    {LangKey::RecordGoneNothingDeleted, "One of the selected records is no longer in the list"},
};

// The shipped language file under resources in the source tree. It is read directly by the Ini
// reader and also passed to GetLangString, so both checks see the same file.
QString ShippedFile() {
  return TestProgramFolder::SourceDir() + "/resources/Language/1033.ini";
}

}  // namespace

// The catalogue of language keys against the shipped language file and
// against the sources that show its texts.
class TestLangKeys : public QObject {
  Q_OBJECT

  // Every source file of the program but the catalogue, as one text.
  static QString programSources() {
    // Walks every .cpp and .h file below src, subfolders included.
    const QString root = TestProgramFolder::SourceDir() + "/src";
    const QString catalogue = QDir(root).filePath("core/LangKeys.h");
    QString all;
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      // The catalogue is skipped because every name appears in it and would always count as used.
      // Comparing QFileInfo objects compares the files rather than the spelling of the two path
      // strings.
      if (QFileInfo(path) == QFileInfo(catalogue)) continue;
      QFile f(path);
      // A newline follows each file, so a name at the end of one file cannot join the first word
      // of the next and spoil a word-boundary match.
      if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll()) + '\n';
    }
    return all;
  }

 private slots:
  // A key counts as missing when reading its number under section Language gives an empty string.
  // An entry that is present but empty therefore fails as well. Each missing key is listed as its
  // name with its number in brackets.
  void everyKeyHasShippedText() {
    const QString file = ShippedFile();
    QVERIFY(QFile::exists(file));
    QStringList missing;
    for (const auto& entry : LangKeyEntries)
      if (rd::Ini::Read(file, "Language", QString::number(rd::LangKeyNumber(entry.key))).isEmpty())
        missing << QString("%1 (%2)").arg(entry.name).arg(rd::LangKeyNumber(entry.key));
    QVERIFY2(missing.isEmpty(), qPrintable("no text in 1033.ini: " + missing.join(", ")));
  }

  // Numbers, not enum names, are compared, so two names that share one number are caught. The
  // first name seen keeps the number, and every later one is listed.
  void everyKeyHasOneName() {
    QSet<int> seen;
    QStringList again;
    for (const auto& entry : LangKeyEntries) {
      const int number = rd::LangKeyNumber(entry.key);
      if (seen.contains(number))
        again << QString("%1 (%2)").arg(entry.name).arg(number);
      else
        seen << number;
    }
    QVERIFY2(again.isEmpty(), qPrintable("key named twice: " + again.join(", ")));
  }

  void everyKeyIsShown() {
    const QString sources = programSources();
    // Guards the search below: if the source root were wrong or empty, every key would be reported
    // unused for that reason alone.
    QVERIFY(sources.contains("GetLangString"));
    QStringList unused;
    for (const auto& entry : LangKeyEntries) {
      // Word boundaries at both ends stop a short name from matching inside a longer one. Without
      // the closing boundary, RecordGone would be found inside RecordGoneNothingDeleted even if
      // never used itself. A mention inside a comment in src still counts as a use.
      const QRegularExpression use(QString("\\bLangKey::%1\\b").arg(entry.name));
      if (!sources.contains(use)) unused << entry.name;
    }
    QVERIFY2(unused.isEmpty(), qPrintable("not used under src/: " + unused.join(", ")));
  }

  // A name whose number is another's shows the other's text.
  void textIsWhatItsNameSays_data() {
    QTest::addColumn<LangKey>("key");
    QTest::addColumn<QString>("sample");
    // Rows are named after the key through langkeydata::NameOf, so a failing row names the key
    // whose text is wrong.
    for (const Sample& s : kSamples)
      QTest::newRow(qPrintable(langkeydata::NameOf(s.key))) << s.key << QString::fromUtf8(s.text);
  }
  void textIsWhatItsNameSays() {
    QFETCH(LangKey, key);
    QFETCH(QString, sample);
    // The second argument makes GetLangString read the shipped file.
    const QString text = rd::GetLangString(key, ShippedFile());
    // Passes on an exact match, or when the text starts with the sample plus a space. A cut sample
    // like "The relation \"@2\" of the module @1 is not two column" therefore accepts any
    // continuation. Full samples such as "Records: @1" must match whole. The actual text is
    // printed on failure.
    QVERIFY2(text == sample || text.startsWith(sample + ' '), qPrintable(text));
  }

  // Keeps kSamples complete: a key added to the catalogue without a sample fails here, so
  // textIsWhatItsNameSays has a row for every catalogue entry.
  void everyKeyHasASample() {
    QStringList without;
    for (const auto& entry : LangKeyEntries)
      if (std::none_of(std::begin(kSamples), std::end(kSamples),
                       [&entry](const Sample& s) { return s.key == entry.key; }))
        without << entry.name;
    // The failure message lists every name without a sample, not only the first one found.
    QVERIFY2(without.isEmpty(), qPrintable("no sample text: " + without.join(", ")));
  }
};

QTEST_GUILESS_MAIN(TestLangKeys)
#include "tst_langkeys.moc"
