/*
 * Reads one literal (a quoted run or a backslash-escaped character) at a position of a format
 * string, giving its text and length.
 */
#include "platform/format/FormatLiteral.h"

namespace rd {

int FormatLiteralAt(const QString& format, int i, QString* text) {
  const int n = format.size();
  if (format[i] == QLatin1Char('"')) {
    int close = format.indexOf(QLatin1Char('"'), i + 1);
    if (close < 0) close = n;
    *text = format.mid(i + 1, close - i - 1);
    // For "ab" at 0, close is 3, so the text is ab and 4 characters are taken, both quotes
    // included.
    return close - i + 1;
  }
  if (format[i] == QLatin1Char('\\')) {
    *text = i + 1 < n ? QString(format[i + 1]) : QString();
    return i + 1 < n ? 2 : 1;
  }
  return 0;
}

}  // namespace rd
