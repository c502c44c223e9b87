/*
 * Turns a value and a format text into display text. Format tries paths in a fixed order: Null and
 * Empty, an empty format, the yes/no names, General Date, General Number, date codes, then numeric
 * sections. Each path gives the value's own text when the value cannot be read as what that path
 * needs. Sections split by semicolons hold the positive, negative, zero and Null formats.
 */
#include "platform/format/Format.h"

#include <QStringList>

#include "platform/format/DateFormat.h"
#include "platform/format/FormatLiteral.h"
#include "platform/format/NumberFormat.h"
#include "platform/script/VbDate.h"

namespace rd {

namespace {

using Type = VbValue::Type;

// Splits at ";" outside quotes and escapes.
QStringList sections(const QString& f) {
  // Literals are copied as written, quotes included, so the later parsers still see them; a
  // semicolon inside quotes does not split.
  QStringList out;
  QString current, literal;
  for (int i = 0; i < f.size(); ++i) {
    if (const int length = FormatLiteralAt(f, i, &literal)) {
      current += f.mid(i, length);
      i += length - 1;
    } else if (f[i] == QLatin1Char(';')) {
      out.append(current);
      current.clear();
    } else {
      current += f[i];
    }
  }
  out.append(current);
  return out;
}

bool numberOf(const VbValue& v, double* number) {
  if (v.IsString()) {
    // A string that is not a number but reads as a date gives its serial.
    return VbValue::ParseNumber(v.RawText(), number) || VbDate::Parse(v.RawText(), number);
  }
  if (!v.IsNumericType()) return false;
  *number = v.ToDouble();
  return true;
}

bool dateOf(const VbValue& v, double* serial) {
  if (v.IsString()) {
    if (VbDate::Parse(v.RawText(), serial)) return true;
    // A numeric string counts as a date only inside VbDate's range.
    return VbValue::ParseNumber(v.RawText(), serial) && VbDate::InRange(*serial);
  }
  if (!v.IsNumericType()) return false;
  *serial = v.ToDouble();
  return VbDate::InRange(*serial);
}

QString formatNumber(double number, const QString& format) {
  QStringList parts = sections(format);
  // A negative number takes the second section without its sign, so -5 with "0;(0)" applies "(0)"
  // to 5; with "0" alone a minus goes before the first section's text for 5. Empty sections fall
  // back to the first.
  if (number < 0 && parts.size() >= 2 && !parts[1].isEmpty()) return NumberFormat::Apply(-number, parts[1]);
  if (number == 0 && parts.size() >= 3 && !parts[2].isEmpty()) return NumberFormat::Apply(0, parts[2]);
  QString text = NumberFormat::Apply(number < 0 ? -number : number, parts[0]);
  return number < 0 ? QLatin1Char('-') + text : text;
}

// The named formats, English locale; dates as the program writes them.
bool namedFormat(const QString& name, QString* code) {
  static const char* const table[][2] = {
      {"general number", ""},          {"currency", "$#,##0.00;($#,##0.00)"},
      {"fixed", "0.00"},               {"standard", "#,##0.00"},
      {"percent", "0.00%"},            {"scientific", "0.00E+00"},
      {"long date", "dddd, mmmm d, yyyy"}, {"medium date", "dd-mmm-yy"},
      {"short date", "yyyy-mm-dd"},    {"long time", "hh:nn:ss"},
      {"medium time", "hh:nn AM/PM"},  {"short time", "hh:nn"},
  };
  // Names match case-blind after trimming; the empty code marks General Number.
  QString key = name.trimmed().toLower();
  for (const auto& row : table) {
    if (key == QLatin1String(row[0])) {
      *code = QString::fromLatin1(row[1]);
      return true;
    }
  }
  return false;
}

bool yesNoFormat(const QString& name, const VbValue& value, QString* text) {
  static const char* const table[][3] = {
      {"yes/no", "Yes", "No"}, {"true/false", "True", "False"}, {"on/off", "On", "Off"}};
  QString key = name.trimmed().toLower();
  for (const auto& row : table) {
    if (key != QLatin1String(row[0])) continue;
    double number = 0;
    // A value that is no number keeps its own text; a number gives the first word unless it is 0.
    if (!numberOf(value, &number)) {
      *text = value.ToText();
      return true;
    }
    *text = QString::fromLatin1(number != 0 ? row[1] : row[2]);
    return true;
  }
  return false;
}

// A format with date codes and digit placeholders ("0 pcs") formats numbers
// as numbers and dates as dates.
bool hasDigitPlaceholder(const QString& f) {
  QString literal;
  for (int i = 0; i < f.size(); ++i) {
    if (const int length = FormatLiteralAt(f, i, &literal)) i += length - 1;
    else if (f[i] == QLatin1Char('0') || f[i] == QLatin1Char('#')) return true;
  }
  return false;
}

bool isDateFirst(const VbValue& value, const QString& format) {
  // Without 0 or # the date codes win; with them, only a Date or a string that is no number is
  // formatted as a date.
  if (!hasDigitPlaceholder(format)) return true;
  if (value.type() == Type::Date) return true;
  double number = 0;
  return value.IsString() && !VbValue::ParseNumber(value.RawText(), &number);
}

}  // namespace

QString Format(const VbValue& value, const QString& format) {
  if (value.IsNull() || value.IsEmpty()) {
    QStringList parts = sections(format);
    // Null takes the fourth section formatted as 0 when there is one; Empty always gives empty
    // text.
    return value.IsNull() && parts.size() >= 4 ? NumberFormat::Apply(0, parts[3]) : QString();
  }
  if (format.isEmpty()) return value.ToText();
  QString text;
  if (yesNoFormat(format, value, &text)) return text;
  // A format that is no name is used as written; a matching name replaces it with its code.
  QString code = format;
  // General Date is not in the table and is handled before it.
  if (format.trimmed().compare(QLatin1String("general date"), Qt::CaseInsensitive) == 0) {
    double serial = 0;
    return dateOf(value, &serial) ? VbDate::Text(serial) : value.ToText();
  }
  if (namedFormat(format, &code) && code.isEmpty()) {  // General Number
    double number = 0;
    return numberOf(value, &number) ? VbValue::NumberText(number) : value.ToText();
  }
  if (DateFormat::IsDateFormat(code) && isDateFirst(value, code)) {
    double serial = 0;
    return dateOf(value, &serial) ? DateFormat::Apply(serial, code) : value.ToText();
  }
  double number = 0;
  if (!numberOf(value, &number)) return value.ToText();
  return formatNumber(number, code);
}

}  // namespace rd
