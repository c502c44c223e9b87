/*
 * Checks that the connected database holds the system tables and columns the program reads, and
 * names the first thing missing in a language message. The login tables are checked together. The
 * later tables are checked by name: CheckSystemTables takes a list such as ModuleTables,
 * DesignerTables or PrivilegeTables and shows its message once. Every check goes through the
 * global DbConnection and asks only for column names.
 */
#include "core/SystemTables.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "core/Globals.h"
#include "core/HeldMessages.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/db/QueryResult.h"
#include "platform/ui/Ui.h"

namespace rd {

namespace {
// A table and the columns that must be found in it; other columns may exist beside them.
struct Table {
  const char* name;
  QStringList columns;
};

// What login and the menu bar read.
const Table kStartupTables[] = {
    {"tblUser", {"UserName", "Password", "IsEnable", "IsAdmin"}},
    {"tblMenu", {"ID", "MenuIndex", "Language", "Parent", "FormTemplateName"}},
    {"tblPrivilege", {"UserName", "ModuleID"}},
};

// What the windows read once the program runs.
const Table kLaterTables[] = {
    {"tblMenu",
     {"ID", "MenuIndex", "Language", "Parent", "RsName", "RsName2", "Relation",
      "FormTemplateName", "BrowseToolbar", "ViewToolbar", "AddToolbar", "ModifyToolbar"}},
    {"tblRecordset",
     {"ID", "RsName", "SelectSQL", "WhereArea", "OrderArea", "InsertSQL", "UpdateSQL",
      "DeleteSQL", "PrintLines", "Field", "ControlType", "Language", "IsKey", "IsShow",
      "IsReadOnly", "IsInput", "InputRange", "InputExp", "MaxLength", "DefaultValue",
      "DisplayFormat", "SaveFormat", "OptionRs", "ReturnField", "TotalSQL", "TotalFormat",
      "TotalLanguage", "Calculate", "IsBillID", "CustomBillID", "SpecField", "GridCalculate"}},
    {"tblToolbar",
     {"ID", "MenuID", "ButtonType", "Text", "ToolTipText", "Image", "ButtonFunction",
      "ButtonIndex", "Mode", "Parameter1", "Parameter2", "Parameter3"}},
    {"tblPrivilegeID", {"MenuID", "PriName", "PriDesc", "Mode"}},
    {"tblTable",
     {"ID", "TableName", "FieldIndex", "FieldName", "FieldType", "FieldLength", "IsKey",
      "IsAuto", "AllowEmpty", "DefaultValue"}},
    {"tblBillID", {"RsName", "RsField", "CurrID"}},
    {"tblClass", {"ID", "Language", "ClassIndex"}},
    {"tblFieldType", {"ID", "TypeIndex"}},
    {"tblControlType", {"ID", "TypeIndex"}},
    {"tblInputRange", {"ID", "InputIndex"}},
    {"tblSpecField", {"ID", "FieldIndex"}},
    {"tblFormTemplate", {"FormTemplateName", "FormIndex"}},
};

// The message naming what of table is missing; empty when nothing is.
QString Missing(const QString& name, const QStringList& columns) {
  QueryResult result;
  // The condition 1=0 gives no rows, only column names, so a large table is checked as quickly as
  // an empty one.
  if (!DbConnection->Query("select * from " + name + " where 1=0", &result)) {
    // Another user's lock hides the table without its being missing.
    if (Connection::IsBusyCode(DbConnection->LastErrorCode())) return ReadFailureText();
    // Failing that, a damaged file gives its damage text, and only a failure on a sound file
    // counts as a missing table.
    return DbConnection->Damaged()
               ? DbConnection->DamagedText()
               : ReplaceParams(GetLangString(LangKey::SystemTableMissing), {name});
  }
  // Case is ignored, so a column named Username satisfies UserName. The first column not found is
  // the one named.
  for (const QString& column : columns)
    if (!result.columns.contains(column, Qt::CaseInsensitive))
      return ReplaceParams(GetLangString(LangKey::SystemColumnMissing), {name, column});
  return QString();
}

// Stops at the first table with anything missing, in the order of the list.
QString FirstMissing(std::span<const Table> tables) {
  for (const Table& table : tables)
    if (QString missing = Missing(QString::fromLatin1(table.name), table.columns);
        !missing.isEmpty())
      return missing;
  return QString();
}

}  // namespace

QString MissingSystemTable() {
  // With no connection there is nothing to check, and the empty result means nothing is missing.
  if (!DbConnection) return QString();
  return FirstMissing(kStartupTables);
}

QString MissingSystemTable(const QStringList& tables) {
  if (!DbConnection) return QString();
  for (const QString& name : tables) {
    QStringList columns;
    // A name found nowhere in kLaterTables keeps an empty column list and is only checked to
    // exist. tblMenu takes its longer column list here, not the login one.
    for (const Table& table : kLaterTables)
      if (name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0)
        columns = table.columns;
    if (QString missing = Missing(name, columns); !missing.isEmpty()) return missing;
  }
  return QString();
}

bool IsSystemTable(const QString& name) {
  const auto named = [&name](const Table& table) {
    return name.compare(QLatin1String(table.name), Qt::CaseInsensitive) == 0;
  };
  // tblMenu is in both lists. A name in either list counts, case ignored.
  return std::any_of(std::begin(kStartupTables), std::end(kStartupTables), named) ||
         std::any_of(std::begin(kLaterTables), std::end(kLaterTables), named);
}

bool CheckSystemTables(const QStringList& tables, QWidget* parent) {
  const QString missing = MissingSystemTable(tables);
  if (missing.isEmpty()) return true;
  // A damage already told of is not told again.
  if (const QString told = FailureToTell(missing); !told.isEmpty())
    Tell(told, MsgIcon::Critical, AppTitle, parent);
  // False even when FailureToTell gave nothing to show, so the caller stops either way.
  return false;
}

// Names for MissingSystemTable(tables); their columns come from kLaterTables.
const QStringList& ModuleTables() {
  static const QStringList tables = {"tblRecordset", "tblToolbar"};
  return tables;
}

const QStringList& DesignerTables() {
  static const QStringList tables = {"tblMenu",        "tblRecordset", "tblToolbar",
                                     "tblPrivilegeID", "tblTable",     "tblClass",
                                     "tblFieldType",   "tblControlType", "tblInputRange",
                                     "tblSpecField",   "tblFormTemplate"};
  return tables;
}

const QStringList& PrivilegeTables() {
  static const QStringList tables = {"tblPrivilegeID", "tblToolbar"};
  return tables;
}

}  // namespace rd
