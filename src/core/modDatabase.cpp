/*
 * Wraps the global DbConnection for the rest of the program: opening and closing it, reads that
 * show their own errors, writes that hand their errors back, paged queries, and helpers that build
 * SQL text. A damaged database file is reported through DamagedText. Both write failures and
 * FailureToTell take the damage notice, and the damage text is only shown when TakeDamageNotice
 * returns true. SqlStr and NullLiteralsToNull work as a pair: an empty value becomes NULL, while a
 * typed word "null" survives as text.
 */
#include "core/modDatabase.h"

#include <QDir>
#include <algorithm>
#include <functional>

#include "core/DatabaseConnector.h"
#include "core/Globals.h"
#include "core/HeldMessages.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/text/AnsiText.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Ui.h"

namespace rd {
namespace {

// The error of a failed write, which its caller shows: a damage it names
// needs no telling by a later read.
bool WriteFailed(QString* error) {
  if (error) *error = DbConnection->LastError();
  // Taking the notice here means that a later read failing with the damage text does not show it
  // again.
  if (DbConnection->Damaged()) DbConnection->TakeDamageNotice();
  return false;
}

}  // namespace

std::unique_ptr<Connection> ConnectDatabase(const QString& serverType,
                                            const QString& dataBaseName,
                                            const QString& password, const QString& serverName,
                                            const QString& userID, int* errorCode) {
  // errorCode stays zero unless the SQLite open fills it in.
  if (errorCode) *errorCode = 0;
  if (serverType == "SQLSERVER")
    return Connection::OpenOdbc(
        Connection::SqlServerConnectionString(serverName, dataBaseName, userID, password));
  if (serverType == "ACCESS") {
    // An empty name, or any server type other than the two known ones, gives no connection.
    if (dataBaseName.isEmpty()) return nullptr;
    return Connection::OpenSqlite(ProgramFolder::File(dataBaseName), nullptr, errorCode);
  }
  return nullptr;
}

bool OpenConnection(const QString& serverType, const QString& dataBaseName,
                    const QString& password, const QString& serverName, const QString& userID) {
  return DatabaseConnector::Open(serverType, dataBaseName, password, serverName, userID);
}

void CloseConnection() { DbConnection.reset(); }

// DbConnection must exist; ShownRead checks that before calling this.
QString ReadFailureText() {
  // Another user's lock is told in the program's words, whatever the database said.
  if (Connection::IsBusyCode(DbConnection->LastErrorCode()))
    return GetLangString(LangKey::DatabaseBusy);
  return FailureToTell(DbConnection->LastError());
}

QString FailureToTell(const QString& error) {
  // Any error other than the damage text is returned unchanged. The damage text is returned only
  // when TakeDamageNotice returns true, and is "" otherwise.
  if (!DbConnection || !DbConnection->Damaged() || error != DbConnection->DamagedText())
    return error;
  return DbConnection->TakeDamageNotice() ? error : QString();
}

QString DamagedDatabaseText(const QString& file) {
  return ReplaceParams(GetLangString(LangKey::DatabaseDamaged), {QDir::toNativeSeparators(file)});
}

Connection* ConnectionOrError(QString* error) {
  if (!DbConnection && error) *error = GetLangString(LangKey::NoConnection);
  return DbConnection.get();
}

namespace {

// Runs read on DbConnection; a failure shows its error in a critical box,
// except a damage of the file the user was told of already.
bool ShownRead(const std::function<bool()>& read) {
  QString error;
  if (!DbConnection)
    error = GetLangString(LangKey::NoConnection);
  else if (read())
    return true;
  else
    error = ReadFailureText();
  if (!error.isEmpty()) Tell(error, MsgIcon::Critical, AppTitle);
  return false;
}

}  // namespace

bool OpenRecordset(const QString& sql, Recordset& rs, int /*lockType*/) {
  // Closing first drops any previous result, so one Recordset can serve several queries in a row.
  // The lockType argument is ignored.
  rs.Close();
  return ShownRead([&] { return rs.Open(sql, *DbConnection); });
}

bool OpenColumns(const QString& sql, QStringList* names) {
  names->clear();
  return ShownRead([&] { return DbConnection->QueryColumns(sql, names); });
}

namespace {
PagedQuery::Syntax ServerSyntax() {
  // SQL Server pages with OFFSET/FETCH, and every other type with LIMIT.
  return ServerType == QLatin1String("SQLSERVER") ? PagedQuery::Syntax::OffsetFetch
                                                  : PagedQuery::Syntax::Limit;
}
}  // namespace

std::shared_ptr<PagedQuery> OpenPagedQuery(const QString& query, const QString& orderBy,
                                           PagedQuery::Failure* failure) {
  PagedQuery::Failure ignored;
  // failure is always reset, so a query rejected for holding a NUL gives a null result with an
  // empty failure.
  if (!failure) failure = &ignored;
  *failure = {};
  if (query.contains(QChar(0))) return nullptr;
  // The connection is given as a function, so PagedQuery gets whichever DbConnection is current
  // each time it calls it.
  return PagedQuery::Open([] { return DbConnection.get(); }, ServerSyntax(), query, orderBy,
                          failure);
}

QString KeyedValuesStatement(const QString& query, int columns, const QStringList& keys,
                             int column) {
  return PagedDefinition::ValuesStatement(ServerSyntax(), query, columns, keys, column);
}

// Only a literal that is exactly 'null' in lowercase becomes the keyword NULL. For example,
// "a='null', b='it''s'" becomes "a=null, b='it''s'". A literal without a closing quote is copied
// through to the end.
QString NullLiteralsToNull(const QString& sql) {
  QString out;
  out.reserve(sql.size());
  qsizetype i = 0;
  while (i < sql.size()) {
    if (sql[i] != '\'') {
      out += sql[i++];
      continue;
    }
    // A literal runs to the quote that is not doubled.
    qsizetype end = i + 1;
    while (end < sql.size()) {
      if (sql[end] == '\'') {
        // A doubled quote is part of the literal, so the scan steps over both characters.
        if (end + 1 < sql.size() && sql[end + 1] == '\'') {
          end += 2;
          continue;
        }
        break;
      }
      ++end;
    }
    const QString literal = sql.mid(i, end - i + 1);
    out += literal == QLatin1String("'null'") ? QStringLiteral("null") : literal;
    i = end + 1;
  }
  return out;
}

bool ExecuteSQL(const QString& sql, QString* error, int* rowsAffected) {
  if (!DbConnection) {
    if (error) *error = GetLangString(LangKey::NoConnection);
    return false;
  }
  if (sql.contains(QChar(0))) {
    if (error) *error = GetLangString(LangKey::NulCharacter);
    return false;
  }
  if (DbConnection->Execute(NullLiteralsToNull(sql), rowsAffected)) return true;
  return WriteFailed(error);
}

// The NUL check and the conversion are done once, here, so each Execute only has to check its
// values.
RepeatedSQL::RepeatedSQL(const QString& sql) : holdsNul_(sql.contains(QChar(0))) {
  if (!holdsNul_) sql_ = NullLiteralsToNull(sql);
}

bool RepeatedSQL::Execute(const QVariantList& values, QString* error) {
  if (!DbConnection) {
    if (error) *error = GetLangString(LangKey::NoConnection);
    return false;
  }
  // Only string values can hold a NUL, so no other type is checked.
  const auto holdsNul = [](const QVariant& v) {
    return v.typeId() == QMetaType::QString &&
           static_cast<const QString*>(v.constData())->contains(QChar(0));
  };
  if (holdsNul_ || std::any_of(values.cbegin(), values.cend(), holdsNul)) {
    if (error) *error = GetLangString(LangKey::NulCharacter);
    return false;
  }
  if (DbConnection->ExecuteRepeated(sql_, values)) return true;
  return WriteFailed(error);
}

QString SqlStr(const QString& text) {
  QString t = text;
  // TextMark characters typed by the user are removed, so the only one left in the text is the one
  // placed below. Quotes are then doubled, so "O'Neil" becomes "O''Neil".
  t.remove(QChar(Connection::TextMark));
  t.replace("'", "''");
  // An empty value becomes the bare keyword null, with no quotes around it.
  if (t.isEmpty()) return QStringLiteral("null");
  // The typed word stays a word: only an empty value becomes NULL.
  if (t == QLatin1String("null")) t += QChar(Connection::TextMark);
  return t;
}

QString SqlLiteral(const QString& text) {
  // Empty text gives '' here rather than NULL, unlike SqlStr on its own.
  return QLatin1Char('\'') + (text.isEmpty() ? QString() : SqlStr(text)) + QLatin1Char('\'');
}

QString QuoteName(const QString& name) {
  // A closing bracket in the name is doubled, so "a]b" becomes "[a]]b]".
  return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QLatin1String("]]")) +
         QLatin1Char(']');
}

QString NullToStr(const QVariant& value) { return VariantText(value); }

// Asks the server for its current time; an unknown type or a failed read gives "".
QString GetServerDate(const QString& serverType) {
  QString sql;
  if (serverType == "SQLSERVER")
    sql = "select Getdate()";
  else if (serverType == "ACCESS")
    sql = "select now()";
  else
    return QString();
  Recordset rs;
  if (!OpenRecordset(sql, rs, 1)) return QString();
  return NullToStr(rs.Fields(0).Value);
}

QString GetFieldCaption(const QString& field) {
  Recordset rs;
  // Takes the caption from the newest row for the field, the one with the highest id; no row gives
  // "".
  if (!OpenRecordset("select top 1 [Language] from tblRecordset where Field=" + SqlLiteral(field) +
                         " order by id desc",
                     rs, 1))
    return QString();
  return rs.RecordCount() > 0 ? NullToStr(rs.Fields(0).Value) : QString();
}

}  // namespace rd
