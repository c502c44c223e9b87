/*
 * Checks rd::Format against a table of value, format string and expected text, where each value is
 * a script expression evaluated first so that it reaches Format as a number, date, text, boolean
 * or Null. The data rows cover digit placeholders, semicolon sections, literals, percent and
 * scientific forms, date and time codes, and named formats. The format slot handles one row at a
 * time and stops at the expression if it fails to evaluate. A last slot passes VbValue objects
 * built directly in C++, without the evaluator.
 */
#include <QtTest>

#include "platform/format/Format.h"
#include "platform/script/VbExpression.h"

using rd::VbValue;

class TestFormat : public QObject {
  Q_OBJECT

 private slots:
  // The value column is an expression, so that its type is the one the
  // script gives (numbers, dates, text, Null).
  void format_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // Adds one named row; the three strings must follow the column order value, format, expected.
    auto row = [](const char* name, const char* v, const char* f, const char* r) {
      QTest::newRow(name) << QString(v) << QString::fromUtf8(f) << QString::fromUtf8(r);
    };
    // numbers
    row("zero padding", "1", "0000", "0001");
    row("thousands", "1234.5", "#,##0.00", "1,234.50");
    row("thousands large", "1234567.891", "#,##0.00", "1,234,567.89");
    // Halves round away from zero rather than to even, so 1234.5 under '#' gives 1235.
    row("hash rounds half away", "1234.5", "#", "1235");
    // 2.5 gives 3 here, and -2.5 gives -3 in the next row, where rounding half to even would give
    // 2 and -2.
    row("half away from zero", "2.5", "0", "3");
    row("negative half away", "-2.5", "0", "-3");
    // 1.005 has no exact binary form and its double lies just below it, so this row expects
    // rounding on the decimal digits, giving 1.01 and not 1.00.
    row("decimal digits not binary", "1.005", "0.00", "1.01");
    // '#' writes nothing for a zero integer part, so 0.5 becomes .5, yet the point stays even when
    // no decimals follow.
    row("optional digits", "0.5", "#.##", ".5");
    row("point always written", "5", "#.##", "5.");
    row("optional after required", "1.5", "0.0#", "1.5");
    row("required decimals", "1", "0.0#", "1.0");
    row("zero", "0", "0.00", "0.00");
    // Sections split by ';' apply to positive, negative, zero and Null values in that order; the
    // negative section brings its own brackets, so no minus sign is added.
    row("negative section", "-1234.5", "#,##0.00;(#,##0.00)", "(1,234.50)");
    row("zero section", "0", "0;-0;\"zero\"", "zero");
    // An empty negative section falls back to the first one, and then the minus sign is written:
    // -5 gives -5.
    row("empty negative section", "-5", "0;;\"z\"", "-5");
    row("null section", "Null", "0;-0;0;\"none\"", "none");
    // With no fourth section, Null formats as empty text.
    row("null without section", "Null", "0.00", "");
    row("percent", "0.256", "0.0%", "25.6%");
    row("scientific", "1234.5", "0.00E+00", "1.23E+03");
    row("scientific small", "0.00012", "0.0E-00", "1.2E-04");
    // 'E-' writes a sign only for negative exponents, and a single exponent digit gives no
    // padding, so 1234.5 becomes 1.2E3.
    row("scientific minus sign only", "1234.5", "0.0E-0", "1.2E3");
    // 9.999 rounds to 10.00 at two decimals, so the mantissa must drop back to 1.00 and the
    // exponent rise to 01.
    row("scientific rounds up", "9.999", "0.00E+00", "1.00E+01");
    row("literals between digits", "1234", "00-00", "12-34");
    // Each comma just before the end divides by 1000: two give 1234567890 / 1000000 = 1234.56789,
    // rounded to 1235 and grouped as 1,235.
    row("scaled by thousands", "1234567890", "#,##0,,", "1,235");
    row("escaped literal", "5", "\\$0", "$5");
    row("quoted literal", "5", "\"Qty: \"0", "Qty: 5");
    row("plain literal", "5", "0 pcs.", "5 pcs.");
    // A quoted or backslash-escaped semicolon is a literal, not a section break; an unclosed quote
    // runs to the end and takes the later ';0' with it.
    row("quoted semicolon", "-5", "0;\"a;b\"0", "a;b5");
    row("escaped semicolon", "-5", "0;\\;0", ";5");
    row("unclosed quote to the end", "5", "0\" pcs;0", "5 pcs;0");
    // A trailing backslash has nothing to escape and is dropped.
    row("last backslash", "5", "0\\", "5");
    // Text that reads as a number is formatted as a number, other text comes back unchanged, and
    // True counts as -1.
    row("numeric text", "\"1234.5\"", "#,##0.00", "1,234.50");
    row("text unchanged", "\"abc\"", "0.00", "abc");
    row("boolean as number", "True", "0", "-1");
    // An empty format leaves the value's plain text: the number as written, True, or the date
    // alone.
    row("empty format", "1234.5", "", "1234.5");
    row("empty format boolean", "True", "", "True");
    row("empty format date", "#2008-09-06#", "", "2008-09-06");
    row("bill number", "7", "0000", "0007");
    // dates
    row("stamp keeps minutes", "#2008-09-06 15:04:05#", "yyyy-MM-dd hh:mm:ss", "2008-09-06 15:04:05");
    row("compact date", "#2008-09-06 15:04:05#", "yyyyMMdd", "20080906");
    row("minutes with n", "#2008-09-06 15:04:05#", "hh:nn", "15:04");
    row("month not minute", "#2008-09-06 15:04:05#", "m/d/yy", "9/6/08");
    // Twelve-hour codes turn 15 into 3, keep the case of the AM/PM marker, and show both noon and
    // midnight as 12.
    row("twelve hour", "#2008-09-06 15:04:05#", "h:nn AM/PM", "3:04 PM");
    row("twelve hour lower", "#2008-09-06 03:04:05#", "hh:mm am/pm", "03:04 am");
    row("a/p", "#2008-09-06 15:04:05#", "h A/P", "3 P");
    row("noon", "#2008-09-06 12:00#", "h AM/PM", "12 PM");
    row("midnight", "#2008-09-06#", "h AM/PM", "12 AM");
    row("month names", "#2008-09-06#", "mmm d, yyyy", "Sep 6, 2008");
    row("long month", "#2008-09-06#", "mmmm", "September");
    row("day names", "#2008-09-06#", "ddd dddd", "Sat Saturday");
    row("quarter", "#2008-09-06#", "q", "3");
    // Weekdays count from Sunday as 1, so Saturday gives 7.
    row("weekday number", "#2008-09-06#", "w", "7");
    row("week of year", "#2008-09-06#", "ww", "36");
    // Weeks start on Sunday with week 1 holding 1 January: Saturday the 5th is still week 1 and
    // Sunday the 6th starts week 2.
    row("first week", "#2008-01-05#", "ww", "1");
    row("second week starts sunday", "#2008-01-06#", "ww", "2");
    // Day of year in the leap year 2008: 31+29+31+30+31+30+31+31 days before September, plus 6, is
    // 250.
    row("day of year", "#2008-09-06#", "y", "250");
    row("two digit year", "#2008-09-06#", "yy", "08");
    row("single digits", "#2008-01-02 03:04:05#", "d m h:n:s", "2 1 3:4:5");
    row("date text", "\"2008-09-06\"", "dd.mm.yyyy", "06.09.2008");
    // A number stands for a day count when a date format meets it; 39697 gives 2008-09-06.
    row("date from number", "39697", "yyyy-mm-dd", "2008-09-06");
    row("text not a date", "\"abc\"", "yyyy", "abc");
    row("escaped date letters", "#2008-09-06#", "\\d\\a\\y d", "day 6");
    row("quoted date letters", "#2008-09-06#", "\"dd\" d", "dd 6");
    row("unclosed quote in a date", "#2008-09-06#", "d \"mm", "6 mm");
    row("last backslash in a date", "#2008-09-06#", "d\\", "6");
    // In a date format a quoted or escaped 0 or # is plain text, not a digit placeholder.
    row("quoted digit no placeholder", "39697", "yyyy \"0\"", "2008 0");
    row("escaped digit no placeholder", "39697", "yyyy \\#", "2008 #");
    // named formats
    row("currency", "1234.5", "Currency", "$1,234.50");
    // Currency puts negatives in brackets instead of writing a minus sign.
    row("currency negative", "-1234.5", "Currency", "($1,234.50)");
    row("fixed", "1234.5", "Fixed", "1234.50");
    row("standard", "1234.5", "Standard", "1,234.50");
    row("percent named", "0.5", "Percent", "50.00%");
    row("scientific named", "1234.5", "Scientific", "1.23E+03");
    row("general number", "1234.5", "General Number", "1234.5");
    row("yes", "5", "Yes/No", "Yes");
    row("no", "0", "Yes/No", "No");
    row("true false", "1", "True/False", "True");
    row("on off", "0", "On/Off", "Off");
    // Named formats match in any case, and text that is not a number passes through Yes/No
    // unchanged.
    row("named any case", "0", "yes/no", "No");
    row("yes no on text", "\"abc\"", "Yes/No", "abc");
    // Named date and time formats; Short Date drops the time part and Medium Time switches to
    // twelve hours.
    row("short date", "#2008-09-06 15:04:05#", "Short Date", "2008-09-06");
    row("long date", "#2008-09-06 15:04:05#", "Long Date", "Saturday, September 6, 2008");
    row("medium date", "#2008-09-06#", "Medium Date", "06-Sep-08");
    row("short time", "#2008-09-06 15:04:05#", "Short Time", "15:04");
    row("long time", "#2008-09-06 15:04:05#", "Long Time", "15:04:05");
    row("medium time", "#2008-09-06 15:04:05#", "Medium Time", "03:04 PM");
    row("general date", "#2008-09-06 15:04:05#", "General Date", "2008-09-06 15:04:05");
  }
  void format() {
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    rd::VbError error;
    // Eval reports failures through error; checking it first keeps a bad expression from looking
    // like a wrong format result.
    VbValue v = rd::VbExpression::Eval(value, &error);
    QVERIFY2(!error.IsError(), qPrintable(error.description));
    QCOMPARE(rd::Format(v, format), expected);
  }

  // VbValue built directly: date text still formats as a date, and both an empty VbValue and empty
  // text give empty text even under a digit format.
  void plainValuesFormat() {
    QCOMPARE(rd::Format(VbValue(1234.5), "#,##0.00"), QString("1,234.50"));
    QCOMPARE(rd::Format(VbValue("2008-09-06 10:00:00"), "yyyy-MM-dd hh:mm:ss"), QString("2008-09-06 10:00:00"));
    QCOMPARE(rd::Format(VbValue(), "0"), QString());
    QCOMPARE(rd::Format(VbValue(""), "0.00"), QString());
  }
};

// Runs the slots without creating an application object, since formatting needs no event loop.
QTEST_APPLESS_MAIN(TestFormat)
#include "tst_format.moc"
