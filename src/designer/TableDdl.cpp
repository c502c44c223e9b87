/*
 * Turns a designed table's columns into one CREATE TABLE statement for SQL Server or SQLite, or
 * into a refusal naming the language text, the column and the value at fault. Create trims every
 * name, type, length and default, checks the table name, then checks each column in order and
 * stops at the first fault. Only after every column has passed are the auto-number columns checked
 * against the chosen server's rules. ServerColumn and SqliteColumn each write one column
 * definition. A single key column carries PRIMARY KEY itself; several keys become one table-level
 * clause.
 */
#include "designer/TableDdl.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/LangKeys.h"
#include "designer/BareNames.h"

namespace rd {

namespace {
bool IsVarchar(const QString& type) { return type.compare(QLatin1String("varchar"), Qt::CaseInsensitive) == 0; }

bool IsWholeNumberType(const QString& type) {
  static const QStringList kTypes = {"int", "integer", "bigint", "smallint", "tinyint"};
  return kTypes.contains(type, Qt::CaseInsensitive);
}

// SQLite compares these as SQL Server does: without regard to case.
bool IsTextType(const QString& type) {
  static const QStringList kTypes = {"varchar", "char", "nvarchar", "nchar", "text", "ntext"};
  return kTypes.contains(type, Qt::CaseInsensitive);
}

// SQL Server also takes "(max)" as the size of a type.
bool IsTypeName(const QString& type, bool server) {
  // plain takes a bare name with an optional size, such as "int" or "decimal(10, 2)". max takes
  // "varchar(max)", which passes only for the server.
  static const QRegularExpression plain(
      QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*(\s*\(\s*\d+\s*(,\s*\d+\s*)?\))?$)"));
  static const QRegularExpression max(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]*\s*\(\s*max\s*\)$)"),
                                      QRegularExpression::CaseInsensitiveOption);
  return plain.match(type).hasMatch() || (server && max.match(type).hasMatch());
}

// Only digits make a length, so an empty length is refused; "max" counts only for the server.
bool IsVarcharLength(const QString& text, bool server) {
  static const QRegularExpression re(QStringLiteral("^\\d+$"));
  return re.match(text).hasMatch() ||
         (server && text.compare(QLatin1String("max"), Qt::CaseInsensitive) == 0);
}

// The types SQL Server gives an IDENTITY: whole numbers, and decimal or
// numeric without decimals.
bool IsServerIdentityType(const QString& type) {
  // For example "numeric(18,0)" and "decimal(9)" pass, while "decimal(9,2)" does not.
  static const QRegularExpression decimal(
      QStringLiteral(R"(^(decimal|numeric)(\s*\(\s*\d+\s*(,\s*0+\s*)?\))?$)"),
      QRegularExpression::CaseInsensitiveOption);
  return IsWholeNumberType(type) || decimal.match(type).hasMatch();
}

// The server's clock as a default every SQLite connection can compute.
QString SqliteDefault(const QString& value) {
  // Spaces are removed before comparing, so "getdate ( )" matches too. Any other default is
  // returned exactly as written.
  QString bare = value;
  bare.remove(QLatin1Char(' '));
  if (bare.compare(QLatin1String("getdate()"), Qt::CaseInsensitive) == 0 ||
      bare.compare(QLatin1String("now()"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("datetime('now','localtime')");
  return value;
}

struct Column {
  QString name, type, length, defaultValue;
  bool isKey, isAuto, allowEmpty;
};

// A refusal leaves statement empty; value stays empty for faults that name no value.
TableDdl::Result Refused(LangKey key, const QString& subject, const QString& value = QString()) {
  TableDdl::Result r;
  r.refusal = key;
  r.subject = subject;
  r.value = value;
  return r;
}

// Empty parts keep their separating spaces. A plain "id int" column that allows no NULL gives "id
// int  NOT NULL  "; SQL ignores the extra whitespace.
QString ServerColumn(const Column& c, bool columnKey) {
  QString s = c.name + ' ' + c.type;
  if (IsVarchar(c.type)) s += " (" + c.length + ')';
  s += ' ';
  s += c.isAuto ? QStringLiteral("IDENTITY(1,1)") : QString();
  s += ' ';
  s += c.allowEmpty ? QStringLiteral("NULL") : QStringLiteral("NOT NULL");
  s += ' ';
  if (!c.defaultValue.isEmpty()) s += " default(" + c.defaultValue + ')';
  s += ' ';
  if (columnKey) s += QStringLiteral("PRIMARY KEY");
  return s;
}

QString SqliteColumn(const Column& c, bool columnKey) {
  // An auto column is written as INTEGER whatever its designed type and length, since SQLite's
  // AUTOINCREMENT needs an INTEGER PRIMARY KEY. Returning here also keeps PRIMARY KEY from being
  // added a second time when it is the single key.
  if (c.isAuto) return c.name + " INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT";
  QString s = c.name + ' ' + c.type;
  if (IsVarchar(c.type)) s += " (" + c.length + ')';
  if (IsTextType(c.type)) s += QStringLiteral(" COLLATE NOCASE");
  s += c.allowEmpty ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
  if (!c.defaultValue.isEmpty()) s += " default(" + SqliteDefault(c.defaultValue) + ')';
  if (columnKey) s += QStringLiteral(" PRIMARY KEY");
  return s;
}

}  // namespace

// For example "_tbl1" passes, while "1tbl", "my table" and "" do not.
bool TableDdl::IsPlainName(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(name).hasMatch();
}

// One pass keeps the open quote character and the bracket depth. Inside quotes every character is
// skipped until the same quote comes again. A doubled quote closes and reopens, so 'it''s' ends
// outside any quote. Empty text gives false. "'a;b'" gives false, since the ";" is quoted.
// "(1+(2)" gives true, because one bracket is left open at the end.
bool TableDdl::DefaultBreaksOut(const QString& value) {
  QChar quote;
  int depth = 0;
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar ch = value[i];
    if (!quote.isNull()) {
      if (ch == quote) quote = QChar();  // a doubled quote closes and opens again
      continue;
    }
    const QChar next = i + 1 < value.size() ? value[i + 1] : QChar();
    if (ch == '\'' || ch == '"')
      quote = ch;
    else if (ch == ';' || (ch == '-' && next == '-') || (ch == '/' && next == '*'))
      return true;
    else if (ch == '(')
      ++depth;
    else if (ch == ')' && --depth < 0)
      return true;
  }
  return !quote.isNull() || depth != 0;
}

TableDdl::Result TableDdl::Create(const std::vector<DesignedColumn>& columns,
                                  const QString& serverType) {
  using BareNames::Place;
  // Only the exact text "SQLSERVER" gets the server's rules; any other type, empty included, gets
  // SQLite's.
  const bool server = serverType == QLatin1String("SQLSERVER");
  // The table name comes from the first column only, and an empty list gives "", which IsPlainName
  // refuses.
  const QString table = columns.empty() ? QString() : columns.front().tableName.trimmed();
  if (!IsPlainName(table)) return Refused(LangKey::BadTableOrColumnName, table, table);
  if (BareNames::IsSystemTable(table)) return Refused(LangKey::SystemTableName, table, table);
  if (!BareNames::Takes(table, Place::Table, server))
    return Refused(LangKey::ReservedName, table, table);

  std::vector<Column> cols;
  QStringList keys;
  for (const DesignedColumn& d : columns) {
    // Each column's own tableName is not read; every column goes into the first one's table.
    Column c{d.fieldName.trimmed(), d.fieldType.trimmed(), d.fieldLength.trimmed(),
             d.defaultValue.trimmed(), d.isKey, d.isAuto, d.allowEmpty};
    if (!IsPlainName(c.name)) return Refused(LangKey::BadTableOrColumnName, c.name, c.name);
    if (!BareNames::Takes(c.name, Place::Column, server))
      return Refused(LangKey::ReservedName, c.name, c.name);
    if (!IsTypeName(c.type, server) || !BareNames::Takes(c.type, Place::Type, server))
      return Refused(LangKey::BadColumnType, c.name, c.type);
    if (IsVarchar(c.type) && !IsVarcharLength(c.length, server))
      return Refused(LangKey::VarcharWithoutLength, c.name, c.length);
    if (DefaultBreaksOut(c.defaultValue))
      return Refused(LangKey::BadColumnDefault, c.name, c.defaultValue);
    // A key column must be NOT NULL; this check comes after the name, type, length and default
    // checks of the same column.
    if (c.isKey && c.allowEmpty) return Refused(LangKey::EmptyKeyColumn, c.name);
    if (c.isKey) keys << c.name;
    cols.push_back(c);
  }
  // This second pass runs only after every column has passed its checks, so a bad name in a later
  // column is reported before an auto-number fault in an earlier one.
  int autoNumbers = 0;
  for (const Column& c : cols) {
    if (!c.isAuto) continue;
    // SQL Server takes one IDENTITY of any key shape; SQLite's auto number is the key.
    if (server && (++autoNumbers > 1 || !IsServerIdentityType(c.type) || !c.defaultValue.isEmpty()))
      return Refused(LangKey::BadServerAutoNumberColumn, c.name);
    // On SQLite the auto column must itself be the only key, of a whole-number type and without a
    // default. Two key columns are refused even when one of them is the auto column.
    if (!server && (!c.isKey || keys.size() > 1 || !IsWholeNumberType(c.type) ||
                    !c.defaultValue.isEmpty()))
      return Refused(LangKey::BadAutoNumberColumn, c.name);
  }

  // One key goes with its column; several make one table-level key.
  const bool columnKey = keys.size() == 1;
  QStringList parts;
  for (const Column& c : cols)
    parts << (server ? ServerColumn(c, columnKey && c.isKey) : SqliteColumn(c, columnKey && c.isKey));
  // Key names follow column order: keys A then B give "PRIMARY KEY(A,B)".
  if (keys.size() > 1) parts << "PRIMARY KEY(" + keys.join(',') + ')';
  Result r;
  // For example, on SQLite: "CREATE TABLE T(id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,name
  // varchar (50) COLLATE NOCASE NULL)".
  r.statement = "CREATE TABLE " + table + '(' + parts.join(',') + ')';
  return r;
}

}  // namespace rd
