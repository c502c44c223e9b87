/*
 * Formats a double by one section of a custom number format. parse turns the section into an
 * ordered list of items (literal text, digit placeholders, the point, an exponent) along with
 * counts and flags. Apply scales the value for percent and thousands commas, rounds it through
 * VbDecimal, and pads or trims the whole and fraction digits to the placeholder minima. It then
 * walks the items, writing each digit into its place. When grouping is on, the whole part is
 * written as one comma-grouped block at its first placeholder.
 */
#include "platform/format/NumberFormat.h"

#include <QList>
#include <cmath>

#include "platform/format/FormatLiteral.h"
#include "platform/script/VbDecimal.h"

namespace rd {

namespace {

// One piece of the parsed pattern, kept in the order it appears in the format.
struct Item {
  enum Kind { Literal, Digit, Point, Exponent } kind;
  QString text;       // Literal text; Digit "0" or "#"; Exponent "E+", "e-", ...
  // True for a digit placeholder right of the point.
  bool fraction = false;
  // The count of "0"s after an exponent's sign; the exponent is left-padded with zeros to this
  // many digits.
  int exponentMinDigits = 0;
};

// The parsed section: its items and the counts and flags that Apply reads to round, pad and scale.
struct Pattern {
  QList<Item> items;
  int integerPlaceholders = 0;
  int minInteger = 0;   // placeholders from the first "0" of the whole part
  int fractionPlaceholders = 0;
  int minFraction = 0;  // placeholders up to the last "0" of the fraction
  bool grouping = false;
  int scale = 0;        // commas right of the whole part: thousands each
  bool percent = false;
  bool scientific = false;
};

// Merges adjacent literal text into one item, so quoted runs and stray characters are written as
// one piece.
void addLiteral(Pattern& p, const QString& text) {
  if (!p.items.isEmpty() && p.items.last().kind == Item::Literal) p.items.last().text += text;
  else p.items.append(Item{Item::Literal, text});
}

Pattern parse(const QString& f) {
  Pattern p;
  bool afterPoint = false, seenZero = false;
  int pendingCommas = 0;  // commas since the last whole-part placeholder
  const int n = f.size();
  for (int i = 0; i < n; ++i) {
    QChar c = f[i];
    QString text;
    // Literals are checked first, so a quoted "0" or an escaped \# never counts as a placeholder.
    if (int length = FormatLiteralAt(f, i, &text)) {
      addLiteral(p, text);
      i += length - 1;
    } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !p.scientific) {
      Item item{Item::Digit, QString(c)};
      item.fraction = afterPoint;
      if (afterPoint) {
        ++p.fractionPlaceholders;
        if (c == QLatin1Char('0')) p.minFraction = p.fractionPlaceholders;
      } else {
        // A comma between two whole-part placeholders turns on grouping, as in "#,##0". Commas
        // before the first placeholder are dropped.
        if (pendingCommas > 0 && p.integerPlaceholders > 0) p.grouping = true;
        pendingCommas = 0;
        ++p.integerPlaceholders;
        if (c == QLatin1Char('0')) seenZero = true;
        if (seenZero) ++p.minInteger;
      }
      p.items.append(item);
    } else if (c == QLatin1Char('.') && !afterPoint && !p.scientific) {
      afterPoint = true;
      // Commas right before the point scale the value: "0,.00" divides it by 1000.
      p.scale += pendingCommas;
      pendingCommas = 0;
      p.items.append(Item{Item::Point, QString()});
    } else if (c == QLatin1Char(',') && !afterPoint && !p.scientific) {
      ++pendingCommas;
    } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < n &&
               (f[i + 1] == QLatin1Char('+') || f[i + 1] == QLatin1Char('-')) && !p.scientific &&
               p.integerPlaceholders + p.fractionPlaceholders > 0) {
      Item item{Item::Exponent, QString(c) + f[i + 1]};
      i += 2;
      while (i < n && (f[i] == QLatin1Char('0') || f[i] == QLatin1Char('#'))) {
        if (f[i] == QLatin1Char('0')) ++item.exponentMinDigits;
        ++i;
      }
      // Steps back one so that the loop's ++i lands on the first character after the exponent
      // digits.
      --i;
      p.scientific = true;
      p.items.append(item);
    } else {
      // The percent sign is written as text and also multiplies the value by 100.
      if (c == QLatin1Char('%')) p.percent = true;
      addLiteral(p, QString(c));
    }
  }
  // Trailing commas with no point also scale: "0,," divides by a million.
  if (!afterPoint) p.scale += pendingCommas;
  return p;
}

// Puts a comma before each group of three digits counted from the right: "1234567" gives
// "1,234,567".
QString grouped(const QString& digits) {
  QString out;
  const int n = digits.size();
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
    out += digits[i];
  }
  return out;
}

}  // namespace

QString NumberFormat::Apply(double value, const QString& section) {
  Pattern p = parse(section);
  if (p.percent) value *= 100.0;
  // Comma scaling is skipped for scientific patterns.
  if (!p.scientific) value /= std::pow(1000.0, p.scale);

  QString whole, fraction;
  int exponent = 0;
  VbDecimal decimal = VbDecimal::FromDouble(value);
  if (p.scientific) {
    // At least one whole digit is kept, even for a pattern such as ".00E+00".
    int wholeDigits = p.integerPlaceholders > 0 ? p.integerPlaceholders : 1;
    if (!decimal.IsZero()) {
      // Shifts the value by a power of ten so that its whole part fills the whole placeholders.
      // When rounding carries into one more digit, the shift grows by one and the rounding is
      // redone.
      exponent = decimal.Exponent() - wholeDigits;
      decimal = VbDecimal::FromDouble(value / std::pow(10.0, exponent));
      decimal.RoundTo(p.fractionPlaceholders, false);
      if (decimal.Exponent() > wholeDigits) {  // 9.99 rounded up to 10.0
        ++exponent;
        decimal = VbDecimal::FromDouble(value / std::pow(10.0, exponent));
        decimal.RoundTo(p.fractionPlaceholders, false);
      }
    }
  } else {
    decimal.RoundTo(p.fractionPlaceholders, false);
  }
  whole = decimal.IntegerDigits();
  // The fraction is padded to all its placeholders, then trailing zeros beyond minFraction are
  // dropped. For "0.0#" and 1.5, "5" becomes "50" and then "5", which prints 1.5.
  fraction = decimal.FractionDigits().leftJustified(p.fractionPlaceholders, QLatin1Char('0'));
  while (fraction.size() > p.minFraction && fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  // Zero-pads the whole part: "000" with 7 gives "007".
  if (whole.size() < p.minInteger) whole = QString(p.minInteger - whole.size(), QLatin1Char('0')) + whole;

  QString out;
  int wholeIndex = 0, fractionIndex = 0;
  // Counts the placeholders left of the first digit. "###0" with 42 gives 2, so the first two
  // print nothing. "0" with 123 gives -2, so the first placeholder writes all three digits.
  const int offset = p.integerPlaceholders - int(whole.size());  // < 0: more digits than places
  bool wholeWritten = false;
  for (const Item& item : p.items) {
    switch (item.kind) {
      case Item::Literal: out += item.text; break;
      case Item::Digit:
        if (item.fraction) {
          if (fractionIndex < fraction.size()) out += fraction[fractionIndex];
          ++fractionIndex;
        } else if (p.grouping) {
          if (!wholeWritten) out += grouped(whole);
          wholeWritten = true;
        } else {
          int digit = wholeIndex - offset;
          if (wholeIndex == 0 && offset < 0) out += whole.left(1 - offset);
          else if (digit >= 0 && digit < whole.size()) out += whole[digit];
          ++wholeIndex;
        }
        break;
      case Item::Point:
        // With no whole placeholder, the whole digits are written before the point so that they
        // are not lost.
        if (p.integerPlaceholders == 0) out += whole;
        out += QLatin1Char('.');
        break;
      case Item::Exponent: {
        // A negative exponent always gets a "-"; a "+" is written only for "E+". "E+00" with 5
        // gives E+05.
        QString digits = QString::number(std::abs(exponent));
        if (digits.size() < item.exponentMinDigits)
          digits = QString(item.exponentMinDigits - digits.size(), QLatin1Char('0')) + digits;
        out += item.text[0];
        if (exponent < 0) out += QLatin1Char('-');
        else if (item.text[1] == QLatin1Char('+')) out += QLatin1Char('+');
        out += digits;
        break;
      }
    }
  }
  return out;
}

}  // namespace rd
