/*
 * Evaluates the expression parts of field tags for editor windows: default values, display
 * formats, calculated assignments, input rules and bill-number templates. Expressions without
 * fields are parsed once and cached by kind and text, while assignment lists are compiled per
 * window through EditorFields::Compiled. Tag functions run through a TagRunner, whose missing
 * result each caller turns into a false flag or an unchanged value.
 */
#include "expressions/modExpressions.h"

#include <QHash>
#include <memory>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "expressions/BoundExpression.h"
#include "expressions/CompiledAssignments.h"
#include "expressions/TagRunner.h"
#include "expressions/TagSpan.h"
#include "platform/db/Recordset.h"
#include "platform/format/Format.h"
#include "platform/ui/Ui.h"

namespace rd {

namespace {

enum class Kind { Plain, WithTags, InputCondition };

// Parsed expressions without fields, by kind and text.
std::shared_ptr<const BoundExpression> cached(Kind kind, const QString& text) {
  static QHash<QString, std::shared_ptr<const BoundExpression>> cache;
  // The kind's digit prefixes the text so the same text parsed as Plain and as WithTags gets
  // separate entries, e.g. kind 1 and "x" give "1x".
  const QString key = QChar(u'0' + int(kind)) + text;
  auto it = cache.constFind(key);
  if (it != cache.constEnd()) return it.value();
  // Over 1024 entries the whole cache is dropped; entries already returned live on through their
  // shared pointers.
  if (cache.size() > 1024) cache.clear();
  BoundExpression::Options options;
  QList<BoundExpression::Name> names;
  options.tags = kind == Kind::WithTags;
  // An input condition sees the checked value as placeholder "1" and may read the server time.
  if (kind == Kind::InputCondition) {
    options.now = true;
    names << BoundExpression::Name{QStringLiteral("1"), true};
  }
  auto compiled = std::make_shared<const BoundExpression>(BoundExpression::Compile(text, names, options));
  cache.insert(key, compiled);
  return compiled;
}

void showRangeFailure(LangKey key, const QString& caption) {
  MsgBox(ReplaceParams(GetLangString(key), {caption}), MsgIcon::Exclamation, MsgButtons::OkOnly,
         AppTitle);
}

// The converter's result for a text: its tags, or a "Name(argument)" call
// with "@1" standing for the text, its quotes doubled since the argument
// may be a query; nothing when it has neither. *ok turns false when it
// names a function that does not exist.
std::optional<QString> convert(const QString& converter, const QString& text, bool* ok) {
  // A converter with any tags is applied as a save format to the text; otherwise it has to take
  // the form Name(arguments).
  if (!TagSpan::Find(converter, TagArgument::Rest).isEmpty())
    return ApplyFormatTags(nullptr, converter, text, FormatUse::Save, ok);
  const int open = converter.indexOf(QLatin1Char('('));
  if (open < 0) return std::nullopt;
  const QString name = converter.left(open);
  const QString rest = converter.mid(open + 1);
  // Quotes are doubled before the text is put in, e.g. O'Neil becomes O''Neil inside a query
  // argument.
  const QString quoted = QString(text).replace(QLatin1Char('\''), QLatin1String("''"));
  // The last character of rest, the closing parenthesis, is cut off before "@1" in it is replaced;
  // an empty rest stays empty.
  const QString argument = ReplaceParams(rest.isEmpty() ? rest : rest.chopped(1), {quoted});
  TagRunner runner;
  const std::optional<QString> result = runner.Call(name, TagCall::Value(nullptr, argument));
  if (!result) *ok = false;
  return result.value_or(QString());
}

// The custom rule's answer; nothing when the converter failed (its message
// shown).
std::optional<bool> customRule(const QString& value, const QString& inputExp,
                               const QString& converter) {
  // The server time goes through the same converter as the value and becomes the condition's now.
  const QString serverTime = GetServerDate(ServerType);
  QString convertedValue = value, convertedTime = serverTime;
  if (!converter.isEmpty()) {
    bool ok = true;
    const auto v = convert(converter, value, &ok);
    if (!ok) return std::nullopt;
    if (!v) return EvalCondition(QString());
    convertedValue = *v;
    convertedTime = convert(converter, serverTime, &ok).value_or(QString());
    if (!ok) return std::nullopt;
  }
  const QStringList values{convertedValue};
  BoundExpression::Inputs inputs;
  inputs.values = &values;
  inputs.now = convertedTime;
  return cached(Kind::InputCondition, inputExp)->EvaluateCondition(inputs);
}

bool storeValue(EditorFields& window, const FieldDef& field, const QString& value) {
  if (field.kind == ControlKind::Other) return false;
  return window.SetValue(field, value);
}

}  // namespace

QString GetSqlValue(const QString& sql, const QString& format, QString* failure) {
  if (failure) failure->clear();
  if (!DbConnection) return QString();
  const Connection::BoundedRead bound(DbConnection.get(), Connection::ReadKind::Lookup);
  Recordset rs;
  // With no failure out-parameter, OpenRecordset deals with the error; with one, the reason goes
  // back through *failure.
  if (!failure) {
    if (!OpenRecordset(sql, rs)) return QString();
  } else if (!rs.Open(sql, *DbConnection)) {
    *failure = ReadFailureText();
    return QString();
  }
  if (rs.Eof() || rs.FieldCount() == 0) return QString();
  const QVariant value = rs.Fields(0).Value;
  // A null first field gives empty text before any format is tried; without a format the field's
  // own text is used.
  if (value.isNull()) return QString();
  if (format.isEmpty()) return rs.Fields(0).Text();
  return Format(VbValue::FromVariant(value), format);
}

bool CheckInputRange(const QString& value, const QString& inputRange, const QString& inputExp,
                     const QString& converter, const QString& caption) {
  std::optional<LangKey> failure;
  if (inputRange == QLatin1String("Any")) {
    return true;
  } else if (inputRange == QLatin1String("Digital")) {
    double number = 0;
    // Blank text passes as a number; only non-blank text that TextToNumber rejects fails.
    if (!value.trimmed().isEmpty() && !VbValue::TextToNumber(value, &number))
      failure = LangKey::FieldNotNumber;
  } else if (inputRange == QLatin1String("Letter")) {
    if (!IsLetter(value)) failure = LangKey::FieldNotLetters;
  } else if (inputRange == QLatin1String("DigitalOrLetter")) {
    if (!IsDigitalOrLetter(value)) failure = LangKey::FieldNotLettersOrDigits;
  } else if (inputRange == QLatin1String("Email")) {
    if (!IsEmail(value)) failure = LangKey::FieldNotEmail;
  } else if (inputRange == QLatin1String("Custom")) {
    const std::optional<bool> passes = customRule(value, inputExp, converter);
    // A converter failure already showed its message, so no range message follows.
    if (!passes) return false;
    if (!*passes) failure = LangKey::FieldBreaksInputRule;
  } else {
    return false;
  }
  if (!failure) return true;
  showRangeFailure(*failure, caption);
  return false;
}

bool IsLetter(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    // Besides ASCII letters, backspace, tab, line feed and carriage return (8, 9, 10, 13) pass; an
    // empty string passes too.
    if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == 8 || u == 9 || u == 10 ||
          u == 13))
      return false;
  }
  return true;
}

bool IsDigitalOrLetter(const QString& text) {
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')))
      return false;
  }
  return true;
}

bool IsEmail(const QString& text) {
  return text.contains(QLatin1Char('@')) && text.contains(QLatin1Char('.'));
}

bool EvalCondition(const QString& expr) {
  return cached(Kind::Plain, expr)->EvaluateCondition(BoundExpression::Inputs());
}

QString GetBillID(const QString& billTemplate, const QString& rsName, const QString& field,
                  bool commit, bool* ok) {
  const QString text = billTemplate.trimmed();
  if (text.isEmpty()) return QString();
  TagRunner runner;
  QString result;
  int done = 0;
  // Text between tags is copied as it is; each tag with an argument is replaced by its function's
  // result, and one without is dropped.
  for (const TagSpan& tag : TagSpan::Find(text, TagArgument::SecondItem)) {
    result += QStringView(text).mid(done, tag.start - done);
    if (tag.argumentStart >= 0) {
      const std::optional<QString> part =
          runner.Call(tag.name, TagCall::BillID(text, rsName, field, commit, tag.Argument(text)));
      // A failed tag adds nothing and clears *ok, but the remaining tags still run.
      if (!part && ok) *ok = false;
      result += part.value_or(QString());
    }
    done = tag.start + tag.length;
  }
  return result + text.mid(done);
}

void CalculateField(EditorFields& window, const QString& labelTag) {
  const QStringList parts = labelTag.split(QLatin1Char('|'));
  // Tags with fewer than 12 "|" parts have no calculate part and are skipped.
  if (parts.size() >= 12) ExecCalculate(window, parts[FieldDef::kCalculate]);
}

QString EvalExpression(const QString& expr) {
  return cached(Kind::Plain, expr)->EvaluateText(BoundExpression::Inputs());
}

bool ExecCalculate(EditorFields& window, const QString& expr) {
  if (expr.isEmpty()) return true;
  const std::shared_ptr<const CompiledAssignments> compiled = window.Compiled(expr);
  const std::vector<FieldDef>& fields = compiled->Fields();
  // Only fields that some item reads are fetched; the others stay empty in values.
  QStringList values(int(fields.size()));
  for (int i : compiled->FieldsRead()) values[i] = window.Value(fields[i]);

  TagRunner runner(&window);
  bool tagFailed = false;
  int target = -1;  // of the item being worked out, named by a tag that fails
  BoundExpression::Inputs inputs;
  inputs.values = &values;
  inputs.tag = [&](const QString& name, const QString& argument) {
    // The tag is told which field it computes, so its failure message can name that field.
    const QString valueOf = target >= 0 ? fields[target].Field() : QString();
    const std::optional<QString> result =
        runner.Call(name, TagCall::Value(&window, argument, valueOf, expr));
    if (!result) tagFailed = true;
    return result.value_or(QString());
  };
  // A result a failed tag stood in for leaves its field as it was.
  bool allStored = true;
  for (const CompiledAssignments::Item& item : compiled->Items()) {
    // Reset per item, so a failing tag keeps only its own target unchanged; every item reads the
    // values fetched before the loop, not results stored by earlier items.
    tagFailed = false;
    target = item.target;
    const QString result = item.expression.EvaluateText(inputs);
    if (tagFailed)
      allStored = false;
    else if (item.target >= 0)
      storeValue(window, fields[item.target], result);
  }
  return allStored;
}

bool SetDefaultValue(EditorFields& window) {
  TagRunner runner(&window);
  QString valueOf, expression;
  BoundExpression::Inputs inputs;
  inputs.tag = [&](const QString& name, const QString& argument) {
    return runner.Call(name, TagCall::Value(&window, argument, valueOf, expression))
        .value_or(QString());
  };
  // A copy, because tag functions such as GetFormValue call Fields() again, which can rebuild the
  // list a reference would point to.
  const std::vector<FieldDef> fields = window.Fields();
  for (const FieldDef& field : fields) {
    // Date pickers always get the server time, whatever their default part says.
    if (field.kind == ControlKind::DateTime) {
      window.SetValue(field, GetServerDate(ServerType));
      continue;
    }
    const QString defaultValue = field.Part(FieldDef::kDefaultValue);
    if (defaultValue.isEmpty()) continue;
    valueOf = field.Field();
    expression = defaultValue;
    QString value = cached(Kind::WithTags, defaultValue)->EvaluateText(inputs);
    // Audit fields overwrite the evaluated default: on a new form creation fields get the user or
    // time and modification fields are cleared.
    GetSpecFieldValue(value, field.Part(FieldDef::kSpecField), kSpecNewForm);
    // Only text-like and Check controls take the value; other kinds are evaluated but left alone.
    if (field.IsTextLike() || field.kind == ControlKind::Check) window.SetValue(field, value);
  }
  return true;
}

bool SetDisplayFormat(EditorFields& window) {
  const std::vector<FieldDef> fields = window.Fields();
  for (const FieldDef& field : fields) {
    // A field with fewer than 11 parts ends the pass with false, leaving later fields unformatted.
    if (field.parts.size() < 11) return false;
    const QString format = field.Part(FieldDef::kDisplayFormat);
    if (field.IsTextLike()) {
      if (format.contains(QLatin1Char('<')))
        window.SetValue(field,
                        ApplyFormatTags(&window, format, window.Value(field), FormatUse::Display));
    } else if (field.kind == ControlKind::DateTime) {
      // For a date picker each tag's argument is set as the picker format, so the last one wins.
      for (const TagSpan& tag : TagSpan::Find(format, TagArgument::Rest))
        if (tag.argumentStart >= 0) window.SetPickerFormat(field.index, tag.Argument(format));
    }
  }
  return true;
}

QString ApplyFormatTags(EditorFields* window, const QString& format, const QString& value,
                        FormatUse use, bool* ok) {
  TagRunner runner(window);
  QString text = value;
  for (const TagSpan& tag : TagSpan::Find(format, TagArgument::Rest)) {
    if (tag.argumentStart < 0) continue;
    // Display formats chain, each tag reading the previous tag's output; save formats give each
    // tag the original value, so the last successful tag's result wins.
    const QString input = use == FormatUse::Display ? text : value;
    const std::optional<QString> result =
        runner.Call(tag.name, TagCall::Format(window, input, tag.Argument(format)));
    if (!result && ok) *ok = false;
    text = result.value_or(text);
  }
  return text;
}

QString GetSpecFieldValue(QString& value, const QString& specField, int mode) {
  const QString audit = specField.toLower();
  const bool creation = audit == QLatin1String("createdby") || audit == QLatin1String("creationdate");
  const bool modification =
      audit == QLatin1String("modifiedby") || audit == QLatin1String("modifieddate");
  const bool user = audit == QLatin1String("createdby") || audit == QLatin1String("modifiedby");
  // New forms and inserts fill creation fields and updates fill modification fields, e.g.
  // modifiedby on an update gets the login user; a new form empties modification fields.
  if ((mode == kSpecNewForm && creation) || (mode == kSpecInsert && creation) ||
      (mode == kSpecUpdate && modification))
    value = user ? (UserInfo ? UserInfo->LoginUser : QString()) : GetServerDate(ServerType);
  else if (mode == kSpecNewForm && modification)
    value.clear();
  return value;
}

}  // namespace rd
