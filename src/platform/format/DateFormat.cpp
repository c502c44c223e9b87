/*
 * Reads a date format text into codes and writes a date serial through them. Each code is a run of
 * one date letter, an AM/PM marker or literal text. IsDateFormat only asks whether parse found any
 * date letter. Apply splits the serial through VbDate into a date and seconds of the day, then
 * writes each code, cutting long runs into shorter pieces.
 */
#include "platform/format/DateFormat.h"

#include <QList>

#include "platform/format/FormatLiteral.h"
#include "platform/script/VbDate.h"

namespace rd {

namespace {

struct Code {
  QChar letter;  // lower case: d m y h n s w q, 'a' for AM/PM, 0 for a literal
  int count = 0;
  QString text;  // literal text, or the AM/PM pattern as written
};

bool isCodeLetter(QChar c) { return QStringLiteral("dmyhnswq").contains(c.toLower()); }

// Reads "AM/PM", "am/pm", "A/P", "a/p" or "AMPM" at i.
int ampmLength(const QString& f, int i) {
  static const char* const forms[] = {"AM/PM", "A/P", "AMPM"};
  for (const char* form : forms) {
    QLatin1String s(form);
    if (f.mid(i, s.size()).compare(s, Qt::CaseInsensitive) == 0) return int(s.size());
  }
  return 0;
}

QList<Code> parse(const QString& f) {
  QList<Code> codes;
  auto literal = [&](const QString& text) {
    if (!codes.isEmpty() && codes.last().letter.isNull()) codes.last().text += text;
    else codes.append(Code{QChar(), 0, text});
  };
  const int n = f.size();
  for (int i = 0; i < n; ++i) {
    QChar c = f[i];
    QString text;
    // Quoted and escaped text is tried first, so a quoted d stays literal; AM/PM comes before
    // letters so the M of AMPM is not read as a month.
    if (int length = FormatLiteralAt(f, i, &text)) {
      literal(text);
      i += length - 1;
    } else if (int length = ampmLength(f, i)) {
      codes.append(Code{QLatin1Char('a'), 1, f.mid(i, length)});
      i += length - 1;
    } else if (isCodeLetter(c)) {
      QChar letter = c.toLower();
      // Letters run case-blind: "Dd" is one day code of two letters.
      int count = 1;
      while (i + 1 < n && f[i + 1].toLower() == letter) ++count, ++i;
      codes.append(Code{letter, count, QString()});
    } else {
      literal(QString(c));
    }
  }
  return codes;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

}  // namespace

bool DateFormat::IsDateFormat(const QString& format) {
  for (const Code& code : parse(format)) {
    if (!code.letter.isNull()) return true;
  }
  return false;
}

QString DateFormat::Apply(double serial, const QString& format) {
  QList<Code> codes = parse(format);
  bool twelveHour = false;
  // Any AM/PM code anywhere makes every hour 12-hour: hour 0 shows 12 and hour 13 shows 1.
  for (const Code& code : codes) twelveHour = twelveHour || code.letter == QLatin1Char('a');
  QDate date = VbDate::DatePart(serial);
  int seconds = VbDate::SecondsOfDay(serial);
  // Example: 45296 seconds give 12, 34 and 56.
  int hour = seconds / 3600, minute = seconds / 60 % 60, second = seconds % 60;
  int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;

  QString out;
  QChar previous;  // the last code letter, for m after h
  for (const Code& code : codes) {
    if (code.letter.isNull()) {
      out += code.text;
      continue;
    }
    int count = code.count;
    switch (code.letter.unicode()) {
      case 'd':
        while (count > 0) {
          // Runs of d go in pieces of six at most: seven d write the long date and then the day;
          // five write yyyy-mm-dd by calling Apply again.
          int take = count >= 6 ? 6 : count;
          count -= take;
          switch (take) {
            case 1: out += QString::number(date.day()); break;
            case 2: out += twoDigits(date.day()); break;
            case 3: out += VbDate::DayName(VbDate::Weekday(serial), true); break;
            case 4: out += VbDate::DayName(VbDate::Weekday(serial), false); break;
            case 5: out += Apply(serial, QStringLiteral("yyyy-mm-dd")); break;
            default: out += Apply(serial, QStringLiteral("dddd, mmmm d, yyyy")); break;
          }
        }
        break;
      case 'm':
        while (count > 0) {
          int take = count >= 4 ? 4 : count;
          count -= take;
          // m means minutes only as one or two letters after an h code. Literals between do not
          // reset previous, so "h:mm" shows minutes and "mm/dd" shows months.
          bool minutes = take <= 2 && previous == QLatin1Char('h');
          if (minutes) out += take == 1 ? QString::number(minute) : twoDigits(minute);
          else if (take == 1) out += QString::number(date.month());
          else if (take == 2) out += twoDigits(date.month());
          else out += VbDate::MonthName(date.month(), take == 3);
        }
        break;
      case 'y':
        while (count > 0) {
          // Example for 1 February 2024: "yyyy" is 2024, "yy" is 24, and "yyy" is 24 followed by
          // day 32 of the year, giving "2432".
          if (count >= 4) out += QString::number(date.year()).rightJustified(4, QLatin1Char('0')), count -= 4;
          else if (count >= 2) out += twoDigits(date.year() % 100), count -= 2;
          else out += QString::number(date.dayOfYear()), count -= 1;
        }
        break;
      case 'h':
        // Pairs write two digits and a lone letter writes one: "hhh" for hour 9 is "099".
        for (; count > 0; count -= 2) out += count >= 2 ? twoDigits(shownHour) : QString::number(shownHour);
        break;
      case 'n':
        for (; count > 0; count -= 2) out += count >= 2 ? twoDigits(minute) : QString::number(minute);
        break;
      case 's':
        for (; count > 0; count -= 2) out += count >= 2 ? twoDigits(second) : QString::number(second);
        break;
      case 'w':
        for (; count > 0; count -= 2) {
          // w alone is the weekday, ww the week of the year.
          out += count >= 2 ? QString::number(VbDate::WeekOfYear(serial)) : QString::number(VbDate::Weekday(serial));
        }
        break;
      case 'q':
        for (; count > 0; --count) out += QString::number((date.month() - 1) / 3 + 1);
        break;
      case 'a': {
        bool pm = hour >= 12;
        const QString& t = code.text;
        // Example: "a/P" writes a before noon and P after; "am/pm" writes pm, and "AMPM" writes
        // PM.
        if (t.size() == 3) {  // A/P keeps the case of the letter written
          QChar letter = pm ? t[2] : t[0];
          out += letter;
        } else {
          QString word = pm ? QStringLiteral("PM") : QStringLiteral("AM");
          out += t[0].isLower() ? word.toLower() : word;
        }
        break;
      }
    }
    previous = code.letter;
  }
  return out;
}

}  // namespace rd
