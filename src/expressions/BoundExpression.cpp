/*
 * Compiles an expression once into script text in which each placeholder, tag and now() is
 * replaced by a slot token "@_k", and evaluates it by binding each slot to its current raw text.
 * Compile also keeps the text as written, in segments, so rawText can rebuild it with the values
 * put in for EvaluateText's fallbacks. evaluate runs every tag function first, then feeds the
 * parsed program one value for each name it reads; programSlots_ maps those names to slots.
 */
#include "expressions/BoundExpression.h"

#include <algorithm>

#include "core/modDatabase.h"
#include "expressions/OperandText.h"

namespace rd {

namespace {

const QLatin1String kNow("now()");

// Lets now() match only where no name character comes before it, so "xnow()" stays as written.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The longest name that follows the "@" at pos; -1 when none does.
int matchName(const QString& text, int pos, const QList<BoundExpression::Name>& names,
              const QList<int>& longestFirst) {
  const QStringView rest = QStringView(text).mid(pos + 1);
  for (int i : longestFirst) {
    const QString& name = names[i].name;
    // Empty names are skipped, because they would match at every "@".
    if (!name.isEmpty() && rest.startsWith(name)) return i;
  }
  return -1;
}

}  // namespace

BoundExpression BoundExpression::Compile(const QString& text, const QList<Name>& names,
                                         const Options& options) {
  BoundExpression e;
  QList<int> longestFirst;
  for (int i = 0; i < names.size(); ++i) longestFirst << i;
  // Longest names come first, so "@Total2" binds Total2 rather than Total. The sort is stable, so
  // names of equal length keep their given order.
  std::stable_sort(longestFirst.begin(), longestFirst.end(),
                   [&](int a, int b) { return names[a].name.size() > names[b].name.size(); });

  const QList<TagSpan> spans =
      options.tags ? TagSpan::Find(text, options.argument) : QList<TagSpan>();
  int nextSpan = 0;
  QString code;
  bool inLiteral = false, literalHasSlot = false;
  int literalStart = 0;

  auto addText = [&](std::vector<Segment>& segments, QStringView piece) {
    if (segments.empty() || segments.back().kind != Kind::Text)
      segments.push_back({Kind::Text, QString(), 0});
    segments.back().text += piece;
  };
  auto addSlot = [&](Kind kind, int ref) {
    // Slot k gets the token "@_k". Inside a literal, the literal is closed and reopened around the
    // token: "Ab@x" becomes "Ab" & @_0 & "", so the value stays text.
    const QString token = QStringLiteral("@_") + QString::number(int(e.slots_.size()));
    e.slots_.push_back({kind, ref, inLiteral});
    e.segments_.push_back({kind, QString(), ref});
    if (inLiteral) {
      code += QLatin1String("\" & ") + token + QLatin1String(" & \"");
      literalHasSlot = true;
    } else {
      code += QLatin1Char(' ') + token + QLatin1Char(' ');
    }
  };
  auto useName = [&](int i) {
    if (!e.namesUsed_.contains(i)) e.namesUsed_ << i;
  };

  const int n = text.size();
  for (int p = 0; p < n;) {
    // A tag span is consumed whole. In its argument only substituted names become parts;
    // everything else, including unsubstituted names, stays text.
    if (nextSpan < spans.size() && spans[nextSpan].start == p) {
      const TagSpan& span = spans[nextSpan++];
      Tag tag{span.name, span.argumentStart >= 0, {}};
      const QString argument = span.Argument(text);
      for (int a = 0; a < argument.size();) {
        const int i = argument[a] == QLatin1Char('@')
                          ? matchName(argument, a, names, longestFirst) : -1;
        if (i >= 0 && names[i].substituted) {
          tag.argument.push_back({Kind::Name, QString(), i});
          useName(i);
          a += 1 + names[i].name.size();
        } else {
          const int len = i >= 0 ? 1 + names[i].name.size() : 1;
          addText(tag.argument, QStringView(argument).mid(a, len));
          a += len;
        }
      }
      e.tags_.push_back(tag);
      addSlot(Kind::Tag, int(e.tags_.size()) - 1);
      p += span.length;
      continue;
    }
    const QChar c = text[p];
    if (c == QLatin1Char('"')) {
      // A doubled quote inside a literal is an escaped quote and does not end the literal.
      if (inLiteral && p + 1 < n && text[p + 1] == QLatin1Char('"')) {
        code += QLatin1String("\"\"");
        addText(e.segments_, QStringView(text).mid(p, 2));
        p += 2;
        continue;
      }
      if (inLiteral) {
        code += c;
        if (literalHasSlot) {
          // Parentheses keep the pieces of the literal together. Without them, an operator in
          // front of the literal would apply only to its first piece.
          code.insert(literalStart, QLatin1Char('('));
          code += QLatin1Char(')');
        }
      } else {
        literalStart = int(code.size());
        literalHasSlot = false;
        code += c;
      }
      inLiteral = !inLiteral;
      addText(e.segments_, QStringView(text).mid(p, 1));
      ++p;
      continue;
    }
    if (c == QLatin1Char('@')) {
      const int i = matchName(text, p, names, longestFirst);
      if (i >= 0) {
        const int len = 1 + names[i].name.size();
        if (names[i].substituted) {
          addSlot(Kind::Name, i);
          useName(i);
        } else {
          code += QStringView(text).mid(p, len);
          addText(e.segments_, QStringView(text).mid(p, len));
        }
        p += len;
        continue;
      }
    }
    if (options.now && (p == 0 || !isNameChar(text[p - 1])) &&
        QStringView(text).mid(p, kNow.size()).compare(kNow, Qt::CaseInsensitive) == 0) {
      addSlot(Kind::Now, 0);
      p += kNow.size();
      continue;
    }
    code += c;
    addText(e.segments_, QStringView(text).mid(p, 1));
    ++p;
  }

  e.program_ = VbExpression::Parse(code);
  // programSlots_ follows Names() position by position, which is the order evaluate fills the
  // values in.
  for (const QString& name : e.program_.Names()) {
    bool ok = false;
    const int slot = name.startsWith(QLatin1String("@_")) ? name.mid(2).toInt(&ok) : -1;
    if (ok && slot >= 0 && slot < int(e.slots_.size())) {
      e.programSlots_ << slot;
    } else {
      // An "@" name of no field can never be bound: the expression fails.
      if (name.startsWith(QLatin1Char('@'))) e.unbound_ = true;
      e.programSlots_ << -1;
    }
  }
  return e;
}

const QString& BoundExpression::inputText(Kind kind, int ref, const Inputs& inputs,
                                          const QStringList& tagResults) {
  // A static empty string, so that a missing value can still be returned by reference.
  static const QString none;
  switch (kind) {
    case Kind::Name:
      return inputs.values && ref < inputs.values->size() ? inputs.values->at(ref) : none;
    case Kind::Tag: return ref < tagResults.size() ? tagResults.at(ref) : none;
    case Kind::Now: return inputs.now;
    case Kind::Text: break;
  }
  return none;
}

VbValue BoundExpression::evaluate(const Inputs& inputs, QStringList* tagResults,
                                  VbError* error) const {
  tagResults->reserve(int(tags_.size()));
  for (const Tag& tag : tags_) {
    QString argument;
    for (const Segment& piece : tag.argument)
      argument += piece.kind == Kind::Name ? SqlStr(inputs.values->value(piece.ref)) : piece.text;
    *tagResults << (inputs.tag && tag.hasArgument ? inputs.tag(tag.name, argument) : QString());
  }
  if (unbound_ || !program_.IsValid()) {
    *error = program_.IsValid() ? VbError::Make(VbError::VariableUndefined) : program_.ParseError();
    return VbValue();
  }
  QList<VbValue> values(programSlots_.size());
  for (int i = 0; i < programSlots_.size(); ++i) {
    if (programSlots_[i] < 0) continue;  // a bare name: Empty
    const Slot& slot = slots_[programSlots_[i]];
    const QString& raw = inputText(slot.kind, slot.ref, inputs, *tagResults);
    // Inside a literal the raw text stays a string. Outside a literal it goes through ToOperand.
    values[i] = slot.inLiteral ? VbValue(raw) : OperandText::ToOperand(raw);
  }
  return program_.Evaluate(values, error);
}

QString BoundExpression::rawText(const Inputs& inputs, const QStringList& tagResults) const {
  QString text;
  for (const Segment& segment : segments_)
    text += segment.kind == Kind::Text ? segment.text
                                       : inputText(segment.kind, segment.ref, inputs, tagResults);
  return text;
}

QString BoundExpression::EvaluateText(const Inputs& inputs) const {
  QStringList tagResults;
  VbError error;
  const VbValue result = evaluate(inputs, &tagResults, &error);
  if (!error.IsError() && !result.IsNull()) {
    bool ok = false;
    const QString text = OperandText::FromResult(result, &ok);
    // An empty text result gives back the expression with its values put in, not an empty field.
    if (ok) return text.isEmpty() ? rawText(inputs, tagResults) : text;
  }
  const QString raw = rawText(inputs, tagResults);
  // On failure, a Null result or a result that will not convert, raw text with an arithmetic sign
  // is dropped. For example, "A-1" gives "", while "AB" gives "AB".
  for (QChar op : {u'-', u'+', u'*', u'/', u'%'})
    if (raw.contains(op)) return QString();
  return raw;
}

bool BoundExpression::EvaluateCondition(const Inputs& inputs) const {
  QStringList tagResults;
  VbError error;
  const VbValue result = evaluate(inputs, &tagResults, &error);
  if (error.IsError()) return false;
  int conversion = 0;
  const bool value = result.ToBoolean(&conversion);
  // A result that converts to Boolean only with a conversion code other than 0 counts as false.
  return conversion == 0 && value;
}

}  // namespace rd
