/*
 * Implements the tag functions, found by lower-cased name in a static table of member pointers.
 * Each reads its arguments from a TagCall and returns text, and a failure that showed a message
 * sets failed_, which CallByName clears before each call. The bill-number helpers read and bump
 * tblBillID rows keyed by RsName and RsField, with takeNumber doing the increment inside a
 * transaction.
 */
#include "expressions/clsCalculate.h"

#include <QHash>

#include "core/Globals.h"
#include "core/HeldMessages.h"
#include "core/LangKeys.h"
#include "core/SystemTables.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "expressions/EditorFields.h"
#include "platform/format/Format.h"
#include "platform/ui/Ui.h"

namespace rd {

namespace {

using Method = QString (clsCalculate::*)(const TagCall&);

// Built once on first use; keys are lower case because CallByName lowers the name before the
// lookup.
const QHash<QString, Method>& methods() {
  static const QHash<QString, Method> table = {
      {"getdbvalue", &clsCalculate::GetDBValue},
      {"getformvalue", &clsCalculate::GetFormValue},
      {"getautovalue", &clsCalculate::GetAutoValue},
      {"getdtvalue", &clsCalculate::GetDTValue},
      {"getdefaultvalue", &clsCalculate::GetDefaultValue},
      {"getformatvalue", &clsCalculate::GetFormatValue},
      {"getgridcolsum", &clsCalculate::GetGridColSum},
      {"getsysinfo", &clsCalculate::GetSysInfo},
  };
  return table;
}

void billNumberError(const QString& rsName, const QString& field, const QString& detail) {
  Tell(ReplaceParams(GetLangString(LangKey::BillNumberUnavailable), {rsName, field, detail}),
       MsgIcon::Critical, AppTitle);
}

// CurrID of the pair: nothing when the row is missing; false when it is
// not a whole number (null counts 0).
bool readCurrID(const QString& rsName, const QString& field, std::optional<qint64>* currID,
                QString* error) {
  QueryResult rows;
  if (!DbConnection->Query("select CurrID from tblBillID where RsName=" + SqlLiteral(rsName) +
                               " and RsField=" + SqlLiteral(field),
                           &rows)) {
    *error = DbConnection->LastError();
    return false;
  }
  // A missing row is not an error: a preview then counts from 0 and shows 1.
  if (rows.rowCount() == 0) {
    currID->reset();
    return true;
  }
  const QVariant value = rows.Cell(0, 0);
  // A null CurrID reads as 0, the same as the coalesce in the update.
  if (value.isNull()) {
    *currID = 0;
    return true;
  }
  bool ok = false;
  const qint64 n = value.toString().trimmed().toLongLong(&ok);
  // Negative or non-numeric text such as "12a" fails, with the text put in the error.
  if (!ok || n < 0) {
    *error = QStringLiteral("CurrID is not a whole number (%1)").arg(value.toString());
    return false;
  }
  *currID = n;
  return true;
}

// Takes the next number of the pair in a transaction that joins the
// caller's. The increment comes first so that the row stays locked until
// the caller's save ends: no two copies of the program take the same
// number. Nothing, with *error, when it fails; a transaction of its own
// has then ended.
std::optional<qint64> takeNumber(const QString& rsName, const QString& field, QString* error) {
  Transaction transaction(*DbConnection);
  std::optional<qint64> currID;
  int rows = 0;
  // Order matters: a read first, which fails on a bad CurrID, then the increment that locks the
  // row; rows counts the rows updated.
  bool ok = transaction.Started() && readCurrID(rsName, field, &currID, error) &&
            DbConnection->ExecuteBound(
                "update tblBillID set CurrID=coalesce(CurrID,0)+1 where RsName=? and RsField=?",
                {rsName, field}, &rows);
  // No row updated means the pair is new, so it is created at 1, the first number taken.
  if (ok && rows == 0)
    ok = DbConnection->ExecuteBound("insert into tblBillID(RsName,RsField,CurrID) values(?,?,1)",
                                    {rsName, field});
  // Read back after the write so the number returned is the one this transaction stored; a row
  // still missing fails.
  if (ok) ok = readCurrID(rsName, field, &currID, error) && currID.has_value();
  if (ok && transaction.Commit()) return currID;
  if (error->isEmpty()) *error = DbConnection->LastError();
  return std::nullopt;
}

// An empty format gives plain digits, e.g. 42 gives "42"; otherwise the number goes through Format
// as a Double.
QString formatNumber(qint64 n, const QString& format) {
  if (format.isEmpty()) return QString::number(n);
  return Format(VbValue::Double(double(n)), format);
}

}  // namespace

QString clsCalculate::GetDBValue(const TagCall& call) {
  // In a format position 1 is what the user typed: it is passed through,
  // never run.
  if (call.context == TagCall::Context::Format) return call.current;
  const QString sql = call.Text(1).value_or(QString());
  if (sql.trimmed().isEmpty() || !DbConnection) return QString();
  const Connection::BoundedRead bound(DbConnection.get(), Connection::ReadKind::Lookup);
  Recordset rs;
  // Without a field name the shared OpenRecordset path reports its own error; with one, the open
  // is done here so the box can name the field and expression and the call is marked failed.
  if (call.valueOf.isEmpty()) {
    if (!OpenRecordset(sql, rs)) return QString();
  } else if (!rs.Open(sql, *DbConnection)) {
    failed_ = true;
    const QString reason = ReadFailureText();
    if (!reason.isEmpty())
      Tell(ReplaceParams(GetLangString(LangKey::ValueUnreadable),
                         {call.valueOf, call.expression, reason}),
           MsgIcon::Critical, call.Window() ? call.Window()->Caption() : AppTitle);
    return QString();
  }
  if (rs.Eof() || rs.FieldCount() == 0) return QString();
  return NullToStr(rs.Fields(0).Value);
}

QString clsCalculate::GetFormValue(const TagCall& call) {
  const EditorFields* window = call.Window();
  const auto name = call.Text(1);
  if (!window || !name) return QString();
  const FieldDef* field = window->FindField(*name);
  if (!field || field->kind == ControlKind::Other) return QString();
  return window->Value(*field);
}

QString clsCalculate::GetAutoValue(const TagCall& call) {
  const auto rsName = call.Text(1), field = call.Text(2), commit = call.Text(3),
             format = call.Text(4);
  // All four positions must be present; a missing one or no connection gives empty text without a
  // message.
  if (!rsName || !field || !commit || !format || !DbConnection) return QString();
  if (!CheckSystemTables({QStringLiteral("tblBillID")})) return QString();
  QString error;
  std::optional<qint64> currID;
  // Any commit text other than exactly "True" is a preview: the stored number plus one is shown
  // and nothing is written, e.g. CurrID 41 previews 42.
  if (*commit != QLatin1String("True")) {
    if (!readCurrID(*rsName, *field, &currID, &error)) {
      billNumberError(*rsName, *field, error);
      return QString();
    }
    return formatNumber(currID.value_or(0) + 1, *format);
  }
  // A commit returns the number this transaction stored, so a preview of 42 and a commit also give
  // 42 when no other copy took it in between.
  currID = takeNumber(*rsName, *field, &error);
  if (!currID) {
    billNumberError(*rsName, *field, error);
    return QString();
  }
  return formatNumber(*currID, *format);
}

QString clsCalculate::GetDTValue(const TagCall& call) {
  const auto format = call.Text(4);
  if (!format) return QString();
  return Format(VbValue(GetServerDate(ServerType)), *format);
}

QString clsCalculate::GetDefaultValue(const TagCall& call) {
  QString text = call.Text(1).value_or(QString());
  if (text.contains(QLatin1String("now()"), Qt::CaseInsensitive))
    text.replace(QLatin1String("now()"), GetServerDate(ServerType), Qt::CaseInsensitive);
  return text;
}

QString clsCalculate::GetFormatValue(const TagCall& call) {
  const auto value = call.Text(1), format = call.Text(2);
  if (!value || !format) return QString();
  return Format(VbValue(*value), *format);
}

QString clsCalculate::GetGridColSum(const TagCall& call) {
  const EditorFields* window = call.Window();
  const auto key = call.Text(1);
  if (!window || !key) return QString();
  int column = -1;
  // The first column whose key matches wins; no match leaves column -1 and the sum stays 0.
  for (int j = 0; j < window->GridCols() && column < 0; ++j)
    if (window->GridColKey(j).compare(*key, Qt::CaseInsensitive) == 0) column = j;
  double sum = 0;
  if (column >= 0) {
    // Row 0 holds the captions, so summing starts at row 1; blank cells are skipped.
    for (int i = 1; i < window->GridRows(); ++i) {
      const QString text = window->GridTextMatrix(i, column);
      double cell = 0;
      if (text.trimmed().isEmpty()) continue;
      // The first cell that is not a number stops the sum, e.g. cells "5", "", "x" in rows 1 to 3
      // report row 3 and fail the call.
      if (!VbValue::TextToNumber(text, &cell)) {
        Tell(ReplaceParams(GetLangString(LangKey::CellNotNumber), {*key, QString::number(i), text}),
             MsgIcon::Exclamation, window->Caption());
        failed_ = true;
        return QString();
      }
      sum += cell;
    }
  }
  return VbValue::NumberText(sum);
}

QString clsCalculate::GetSysInfo(const TagCall& call) {
  const auto key = call.Text(1);
  if (!call.Window() || !key) return QString();
  if (key->toLower() == QLatin1String("username") && UserInfo) return UserInfo->LoginUser;
  return QString();
}

QString clsCalculate::CallByName(const QString& name, const TagCall& call, bool* known) {
  const auto it = methods().constFind(name.toLower());
  // *known is set before failed_ is reset, so an unknown name also leaves Failed false.
  if (known) *known = it != methods().constEnd();
  failed_ = false;
  if (it == methods().constEnd()) return QString();
  return (this->*it.value())(call);
}

}  // namespace rd
