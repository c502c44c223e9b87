/*
 * Tests the helpers that fill, format and check editor fields. ExecCalculate runs a semicolon list
 * of Field=expression items over a TestWindow's fields, replacing @Name with field values and
 * expanding <Function:arg> tags. SetDefaultValue and SetDisplayFormat apply each field's
 * definition, CheckInputRange tests a value against a named rule, and the evaluation, spec-field
 * and SQL helpers are tested on their own. One fixture database serves the whole case, while a
 * fresh ScriptedUi is installed before each test and removed after it, so every test counts only
 * its own boxes.
 */
#include <QtTest>

#include "support/ExprFixture.h"
#include "support/LangKeyData.h"
#include "core/modCommon.h"
#include "expressions/modExpressions.h"

using exprfixture::Def;
using exprfixture::TestWindow;

class TestExpressions : public QObject {
  Q_OBJECT

  std::unique_ptr<exprfixture::Database> db_;
  ScriptedUi* ui_ = nullptr;

  // Fields A, B, N, Qty, QtyMax, Total, X (text), C (check), D (picker).
  static void addFields(TestWindow& w) {
    for (const char* name : {"A", "B", "N", "Qty", "QtyMax", "Total", "X"}) w.Add(name, "Text");
    w.Add("C", "Check");
    w.Add("D", "DateTime");
  }

 private slots:
  // The database is opened once for all tests, which is why execCalculate checks that no
  // expression changed the Item table.
  void initTestCase() {
    db_ = std::make_unique<exprfixture::Database>();
    QVERIFY(db_->Ok());
  }
  void init() { ui_ = ScriptedUi::Install(); }
  void cleanup() { ScriptedUi::Uninstall(); }

  void execCalculate_data() {
    QTest::addColumn<QString>("calculate");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    // 3*2 gives 6. An empty B becomes null, so A ends up empty. A bare word is kept as text, while
    // date-like text with a time is a syntax error and leaves X empty.
    QTest::newRow("number operand") << "A=@B*2" << "3" << "A" << "6";
    QTest::newRow("empty is null") << "A=@B*2" << "" << "A" << "";
    QTest::newRow("bare word") << "X=abc" << "" << "X" << "abc";
    QTest::newRow("date text fails") << "X=2008-09-06 10:00" << "" << "X" << "";
    // With a blank before "=", no field named "Total" is targeted, so Total keeps its "keep"
    // value.
    QTest::newRow("blank before =") << "Total =@B" << "3" << "Total" << "keep";
    // A lone @B copies the value as data, even when it looks like a tag, a list, a condition or a
    // function name; none of these is evaluated.
    QTest::newRow("lone value is data") << "X=@B" << "a-b" << "X" << "a-b";
    QTest::newRow("date value copied") << "X=@B" << "2008-09-06" << "X" << "2008-09-06";
    QTest::newRow("empty value copied") << "X=@B" << "" << "X" << "";
    QTest::newRow("tag typed") << "X=@B" << "<GetSysInfo:UserName>" << "X" << "<GetSysInfo:UserName>";
    QTest::newRow("list typed") << "X=@B" << "1;B=2" << "X" << "1;B=2";
    QTest::newRow("condition typed") << "X=@B" << "0 or 1=1" << "X" << "0 or 1=1";
    QTest::newRow("function name typed") << "X=@B" << "Date" << "X" << "Date";
    // Inside quotes the value goes in as literal text, so its apostrophe and double quotes
    // survive: UCase gives O'NEIL, and the concatenation gives <say "hi">.
    QTest::newRow("quote in literal") << "N=UCase(\"@B\")" << "O'Neil" << "N" << "O'NEIL";
    QTest::newRow("double quote in literal") << "N=\"<\" & \"@B\" & \">\"" << "say \"hi\""
                                             << "N" << "<say \"hi\">";
    QTest::newRow("empty in literal") << "N=\"John @B\"" << "" << "N" << "John ";
    // @QtyMax reads QtyMax (10) rather than Qty followed by "Max", and @Qty+1 gives 3+1=4. The
    // user-name tag alone yields Mary-Ann.
    QTest::newRow("longest name") << "X=@QtyMax" << "" << "X" << "10";
    QTest::newRow("shorter name") << "X=@Qty+1" << "" << "X" << "4";
    QTest::newRow("lone tag kept") << "X=<GetSysInfo:UserName>" << "" << "X" << "Mary-Ann";
    // The value put into a GetDBValue query stays quoted data. I003 finds Stapler, while the
    // injection-like value matches no row and gives empty.
    QTest::newRow("query tag by value") << "X=<GetDBValue:select Name from Item where Code='@B'>"
                                        << "I003" << "X" << "Stapler";
    QTest::newRow("query tag quote") << "X=<GetDBValue:select Name from Item where Code='@B'>"
                                     << "x' or '1'='1" << "X" << "";
    // Commas inside the query are not treated as argument separators. A tag's result is not
    // expanded again, and two tags in one expression are each replaced and then summed to 3.
    QTest::newRow("query keeps commas") << "X=<GetDBValue:select 'a' || ',' || 'b', 2>" << ""
                                        << "X" << "a,b";
    QTest::newRow("result not expanded") << "X=<GetDBValue:select '<GetSysInfo' || char(58) || 'UserName' || char(62)>" << ""
                                         << "X" << "<GetSysInfo:UserName>";
    QTest::newRow("two tags") << "X=<GetDBValue:select 1>+<GetDBValue:select 2>" << "" << "X" << "3";
    // "<5 And 7>" is not a tag, so with B=3 the whole comparison evaluates to True.
    QTest::newRow("less than is no tag") << "X=@B<5 And 7>@B" << "3" << "X" << "True";
    // A check field takes 1 from a true condition, keeps 2 (grey) and turns text into 0.
    QTest::newRow("check from condition") << "C=@B>1" << "5" << "C" << "1";
    QTest::newRow("check grey") << "C=2" << "" << "C" << "2";
    QTest::newRow("check refuses text") << "C=abc" << "" << "C" << "0";
    // A date picker takes valid date text and keeps its earlier 2020-01-01 value when given bad
    // text.
    QTest::newRow("picker from text") << "D=\"2024-02-03 04:05:06\"" << "" << "D"
                                      << "2024-02-03 04:05:06";
    QTest::newRow("picker keeps bad") << "D=abc" << "" << "D" << "2020-01-01 00:00:00";
    // A tag without an argument gives empty, and a trailing semicolon adds no item.
    QTest::newRow("tag without argument") << "X=<GetSysInfo>" << "" << "X" << "";
    QTest::newRow("trailing semicolon") << "X=1;" << "" << "X" << "1";
  }
  void execCalculate() {
    QFETCH(QString, calculate);
    QFETCH(QString, b);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    TestWindow w;
    addFields(w);
    // Every row starts from the same values: B set per row, Qty 3, QtyMax 10, Total "keep" and D
    // 2020-01-01. The run must succeed, leave the Item count unchanged (so substituted data never
    // ran as SQL) and show no box.
    w.Set("B", b);
    w.Set("Qty", "3");
    w.Set("QtyMax", "10");
    w.Set("Total", "keep");
    w.Set("D", "2020-01-01");
    const QString items = exprfixture::Scalar("select count(*) from Item");
    QVERIFY(rd::ExecCalculate(w.fields, calculate));
    QCOMPARE(w.Value(target), expected);
    QCOMPARE(exprfixture::Scalar("select count(*) from Item"), items);
    QVERIFY(ui_->boxes.isEmpty());
  }

  // Items read field values as they were before the list started: B=@A+1 sees A as 5, not the 1
  // just stored, and gives 6.
  void itemsReadValuesBeforeTheFirstItem() {
    TestWindow w;
    addFields(w);
    w.Set("A", "5");
    rd::ExecCalculate(w.fields, "A=1;B=@A+1");
    QCOMPARE(w.Value("A"), "1");
    QCOMPARE(w.Value("B"), "6");
  }

  // Three runs in a row must still give O'NEIL, so the stored value gains no extra quotes from one
  // run to the next.
  void recalculatingKeepsTheValue() {
    TestWindow w;
    addFields(w);
    w.Set("N", "O'Neil");
    for (int i = 0; i < 3; ++i) rd::ExecCalculate(w.fields, "N=UCase(\"@N\")");
    QCOMPARE(w.Value("N"), "O'NEIL");
  }

  // Lists run in turn each keep their own reads, and a list run before
  // reads by the names the labels give now.
  void calculateFollowsItsTextAndTheLabels() {
    TestWindow w;
    addFields(w);
    w.Set("B", "2");
    w.Set("N", "3");
    for (int i = 0; i < 2; ++i) {
      rd::ExecCalculate(w.fields, "A=@N*10");
      QCOMPARE(w.Value("A"), "30");
      rd::ExecCalculate(w.fields, "A=@B*10");
      QCOMPARE(w.Value("A"), "20");
    }
    // rename rewrites the field-name part (FieldDef::kField) of a label's pipe-separated tag.
    // After B and N swap names, @B reads the field that holds 3, so A becomes 30.
    const int b = w.Field("B").label, n = w.Field("N").label;
    auto rename = [&](int label, const QString& name) {
      QStringList parts = w.fields.Label1.Tag(label).split('|');
      parts[rd::FieldDef::kField] = name;
      w.fields.Label1.SetTag(label, parts.join('|'));
    };
    rename(b, "N");
    rename(n, "B");
    rd::ExecCalculate(w.fields, "A=@B*10");
    QCOMPARE(w.Value("A"), "30");
    // A field added after earlier lists have run is read as well. Once its label is unloaded,
    // FindField no longer finds it.
    const int m = w.Add("M", "Text");
    rd::ExecCalculate(w.fields, "M=@B*10");
    QCOMPARE(w.Value("M"), "30");
    w.fields.Label1.Unload(m);
    QVERIFY(!w.fields.FindField("M"));
  }

  // CalculateField runs the calculate part of the given label's tag, here Total=@Q2*@B, so 4*2.5
  // gives 10.
  void calculateFieldRunsTheTagsCalculate() {
    TestWindow w;
    addFields(w);
    const int qty = w.Add("Q2", "Text", Def{"Total=@Q2*@B", "", "", ""});
    w.Set("Q2", "4");
    w.Set("B", "2.5");
    rd::CalculateField(w.fields, w.fields.Label1.Tag(qty));
    QCOMPARE(w.Value("Total"), "10");
  }

  void unknownTagShowsOneMessage() {
    TestWindow w;
    addFields(w);
    w.Set("X", "old");
    // The call returns false and only one box appears, even though both items use unknown tags.
    // The box text names the tag with its argument elided.
    QVERIFY(!rd::ExecCalculate(w.fields, "X=<Nothing:1>;A=<Nothing:2>"));
    QCOMPARE(w.Value("X"), "old");  // a failed tag stores nothing
    QCOMPARE(ui_->boxes.size(), 1);
    QCOMPARE(ui_->boxes[0].text, "The tag <Nothing:...> names no function.");
    QCOMPARE(ui_->boxes[0].title, "Test Editor");
  }

  // A read that fails names the field its item works out and the whole
  // list; that field keeps its value and the other items run.
  void failedReadNamesItsFieldAndList() {
    TestWindow w;
    addFields(w);
    w.Set("X", "old");
    const QString list = "A=1;X=<GetDBValue:select Nothing from Nowhere>;N=2";
    QVERIFY(!rd::ExecCalculate(w.fields, list));
    QCOMPARE(w.Value("A"), "1");
    QCOMPARE(w.Value("X"), "old");
    QCOMPARE(w.Value("N"), "2");
    QCOMPARE(ui_->boxes.size(), 1);
    // The third parameter is left empty in named, and the box text must be longer than that, so it
    // carries more than the filled-in message.
    const QString named =
        rd::ReplaceParams(rd::GetLangString(rd::LangKey::ValueUnreadable), {"X", list, ""});
    QVERIFY2(ui_->boxes[0].text.startsWith(named), qPrintable(ui_->boxes[0].text));
    QVERIFY(ui_->boxes[0].text.size() > named.size());
    QCOMPARE(ui_->boxes[0].title, "Test Editor");
  }

  // The default text is evaluated, so 2008-01-01 is arithmetic and gives 2006; a combo gets 7*6=42
  // the same way. A word stays as it is, tags expand, and a check takes 1. With an empty default,
  // even a createdby field keeps "before". CreatedBy, in any case, takes the user name whatever
  // its default, and modifiedby empties the field.
  void defaultValues_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("specField");
    QTest::addColumn<QString>("expected");
    QTest::newRow("evaluated") << "Text" << "2008-01-01" << "" << "2006";
    QTest::newRow("word") << "Text" << "abc" << "" << "abc";
    QTest::newRow("user name tag") << "Text" << "<GetSysInfo:UserName>" << "" << "Mary-Ann";
    QTest::newRow("two tags") << "Text" << "<GetDBValue:select 1>+<GetDBValue:select 2>" << "" << "3";
    QTest::newRow("no default") << "Text" << "" << "createdby" << "before";
    QTest::newRow("created by") << "Text" << "x" << "CreatedBy" << "Mary-Ann";
    QTest::newRow("modified by") << "Text" << "x" << "modifiedby" << "";
    QTest::newRow("check") << "Check" << "1" << "" << "1";
    QTest::newRow("combo") << "Combo" << "7*6" << "" << "42";
  }
  void defaultValues() {
    QFETCH(QString, type);
    QFETCH(QString, defaultValue);
    QFETCH(QString, specField);
    QFETCH(QString, expected);
    TestWindow w;
    Def def;
    def.defaultValue = defaultValue;
    def.specField = specField;
    w.Add("F", type, def);
    // Only text fields get an earlier value, so their rows show whether the default replaces or
    // keeps it.
    if (type == "Text") w.Set("F", "before");
    QVERIFY(rd::SetDefaultValue(w.fields));
    QCOMPARE(w.Value("F"), expected);
  }

  // The value from a now() tag on a text field, and a date picker's bad default, must both fall
  // between two server-time readings taken around the call. The check compares strings, so it
  // relies on both being in the year-first form GetServerDate returns.
  void defaultTimesAreTheServerTime() {
    TestWindow w;
    w.Add("Created", "Text", Def{"", "<GetDefaultValue:now()>", "", ""});
    w.Add("When", "DateTime", Def{"", "abc", "", ""});
    const QString before = rd::GetServerDate("ACCESS");
    rd::SetDefaultValue(w.fields);
    const QString after = rd::GetServerDate("ACCESS");
    for (const char* field : {"Created", "When"}) {
      QVERIFY2(w.Value(field) >= before && w.Value(field) <= after, qPrintable(w.Value(field)));
    }
  }

  void displayFormats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // GetFormatValue applies a number format. Two tags apply one after the other, so 2.345 becomes
    // 2.3 and then 2.30. Non-numeric text, a format with no tag, or an unknown function leaves the
    // text unchanged.
    QTest::newRow("thousands") << "<GetFormatValue:#,##0.00>" << "1234.5" << "1,234.50";
    QTest::newRow("fixed") << "<GetFormatValue:0.00>" << "3" << "3.00";
    QTest::newRow("two tags in turn") << "<GetFormatValue:0.0><GetFormatValue:0.00>" << "2.345"
                                      << "2.30";
    QTest::newRow("text kept") << "<GetFormatValue:0.00>" << "abc" << "abc";
    QTest::newRow("no tag") << "0.00" << "3" << "3";
    QTest::newRow("unknown function") << "<Nothing:0.00>" << "3" << "3";
  }
  void displayFormats() {
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TestWindow w;
    w.Add("F", "Text", Def{"", "", format, ""});
    w.Set("F", text);
    QVERIFY(rd::SetDisplayFormat(w.fields));
    QCOMPARE(w.Value("F"), expected);
  }

  void pickerDisplayFormat() {
    TestWindow w;
    const int label = w.Add("D", "DateTime", Def{"", "", "<GetFormatValue:yyyy-MM-dd hh:mm:ss>", ""});
    w.Add("Short", "Text");
    // The date picker gets the tag's format as its custom format before the cut-down tag of the
    // next label stops the pass. The pass returns false, but the picker keeps the format it was
    // given.
    w.fields.Label1.SetTag(label + 1, "Short|Text|1");  // too few parts: ends the pass
    QVERIFY(!rd::SetDisplayFormat(w.fields));
    QCOMPARE(w.fields.DTPicker1[1]->CustomFormat(), "yyyy-MM-dd hh:mm:ss");
  }

  void inputRanges_data() {
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("inputExp");
    QTest::addColumn<QString>("converter");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<std::optional<rd::LangKey>>("message");  // when refused
    const std::optional<rd::LangKey> kNoMessage;
    // Digital accepts blanks and a padded, signed decimal but refuses 12a. Letter refuses a space
    // and an accented letter yet accepts a tab. DigitalOrLetter refuses a dash. Email needs a dot
    // as well as an @ and refuses an empty value.
    QTest::newRow("any") << "Any" << "" << "" << "x" << true << kNoMessage;
    QTest::newRow("digital blanks") << "Digital" << "" << "" << "  " << true << kNoMessage;
    QTest::newRow("digital number") << "Digital" << "" << "" << " -1.5 " << true << kNoMessage;
    QTest::newRow("digital text") << "Digital" << "" << "" << "12a" << false
        << std::optional(rd::LangKey::FieldNotNumber);
    QTest::newRow("letter blank") << "Letter" << "" << "" << "a b" << false
        << std::optional(rd::LangKey::FieldNotLetters);
    QTest::newRow("letter tab") << "Letter" << "" << "" << "a\tb" << true << kNoMessage;
    QTest::newRow("letter accent") << "Letter" << "" << "" << "caf\u00e9" << false
        << std::optional(rd::LangKey::FieldNotLetters);
    QTest::newRow("digit or letter") << "DigitalOrLetter" << "" << "" << "ab12" << true
        << kNoMessage;
    QTest::newRow("digit or letter dash") << "DigitalOrLetter" << "" << "" << "ab-1" << false
        << std::optional(rd::LangKey::FieldNotLettersOrDigits);
    QTest::newRow("email empty") << "Email" << "" << "" << "" << false
        << std::optional(rd::LangKey::FieldNotEmail);
    QTest::newRow("email no dot") << "Email" << "" << "" << "a@b" << false
        << std::optional(rd::LangKey::FieldNotEmail);
    QTest::newRow("email") << "Email" << "" << "" << "a@b.c" << true << kNoMessage;
    // In a Custom rule, @1 is replaced by the value, after the converter when one is given, and
    // always as data. So "0 or 1=1" fails @1>0, a quoted "@1" compares as text, and dates compare
    // against now(). A save format turns 3.6 into 4. A converter that is no call ("abc") fails the
    // rule. The user-count query finds admin once and counts the injection-like value as 0. An
    // unclosed call gives an empty value, so "@1"="" holds.
    QTest::newRow("custom passes") << "Custom" << "@1>0" << "" << "5" << true << kNoMessage;
    QTest::newRow("custom fails") << "Custom" << "@1>0" << "" << "0" << false
        << std::optional(rd::LangKey::FieldBreaksInputRule);
    QTest::newRow("custom value is data") << "Custom" << "@1>0" << "" << "0 or 1=1" << false
        << std::optional(rd::LangKey::FieldBreaksInputRule);
    QTest::newRow("custom empty literal") << "Custom" << "\"@1\"<>\"\"" << "" << "" << false
        << std::optional(rd::LangKey::FieldBreaksInputRule);
    QTest::newRow("custom literal") << "Custom" << "\"@1\"<>\"\"" << "" << "x" << true
        << kNoMessage;
    QTest::newRow("custom past") << "Custom" << "@1<=now()" << "" << "2000-01-01" << true
        << kNoMessage;
    QTest::newRow("custom future") << "Custom" << "@1<=now()" << "" << "2999-01-01" << false
        << std::optional(rd::LangKey::FieldBreaksInputRule);
    QTest::newRow("custom dates") << "Custom" << "CDate(\"@1\")<=CDate(\"now()\")" << ""
                                  << "2000-01-01 10:00:00" << true << kNoMessage;
    QTest::newRow("custom save format") << "Custom" << "@1=4" << "<GetFormatValue:0>" << "3.6"
        << true << kNoMessage;
    QTest::newRow("custom call") << "Custom" << "@1=\"x\"" << "GetDefaultValue(@1)" << "x" << true
        << kNoMessage;
    QTest::newRow("custom no converter") << "Custom" << "@1>0" << "abc" << "5" << false
        << std::optional(rd::LangKey::FieldBreaksInputRule);
    const QString countUsers = "GetDBValue(select count(*) from tblUser where UserName='@1')";
    QTest::newRow("custom query finds the value") << "Custom" << "@1=1" << countUsers << "admin"
        << true << kNoMessage;
    QTest::newRow("custom query value stays data")
        << "Custom" << "@1=0" << countUsers << "x' or '1'='1" << true << kNoMessage;
    QTest::newRow("custom call without argument") << "Custom" << "\"@1\"=\"\"" << "GetDefaultValue("
        << "x" << true << kNoMessage;
    // A lower-case rule name and an empty rule both fail, and neither shows a box.
    QTest::newRow("lower case rule") << "digital" << "" << "" << "5" << false << kNoMessage;
    QTest::newRow("empty rule") << "" << "" << "" << "5" << false << kNoMessage;
  }
  void inputRanges() {
    QFETCH(QString, range);
    QFETCH(QString, inputExp);
    QFETCH(QString, converter);
    QFETCH(QString, value);
    QFETCH(bool, passes);
    QFETCH(std::optional<rd::LangKey>, message);
    // Every refusal must show exactly one exclamation box titled RecordDesk, carrying the rule's
    // message for the field name Price. A pass must show none.
    QCOMPARE(rd::CheckInputRange(value, range, inputExp, converter, "Price"), passes);
    if (message) {
      QCOMPARE(ui_->boxes.size(), 1);
      QCOMPARE(ui_->boxes[0].text, rd::ReplaceParams(rd::GetLangString(*message), {"Price"}));
      QCOMPARE(ui_->boxes[0].icon, rd::MsgIcon::Exclamation);
      QCOMPARE(ui_->boxes[0].title, "RecordDesk");
    } else {
      QVERIFY(ui_->boxes.isEmpty());
    }
  }

  void evalExpression_data() {
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("expected");
    // 0.1+0.2 must come back as 0.3 and 7/2 as 3.5. A word, or a syntax error without an operator,
    // returns the text itself, while one with an operator gives empty. 2008-01-01 is arithmetic
    // giving 2006, null makes the result empty, and an empty string literal comes back with its
    // quotes.
    QTest::newRow("sum") << "1+2" << "3";
    QTest::newRow("decimals") << "0.1+0.2" << "0.3";
    QTest::newRow("division") << "7/2" << "3.5";
    QTest::newRow("word") << "abc" << "abc";
    QTest::newRow("leading zeros") << "2008-01-01" << "2006";
    QTest::newRow("syntax error with operator") << "2008-09-06 10:00" << "";
    QTest::newRow("syntax error without") << "a b" << "a b";
    QTest::newRow("null") << "null*2" << "";
    QTest::newRow("empty string") << "\"\"" << "\"\"";
  }
  void evalExpression() {
    QFETCH(QString, expr);
    QFETCH(QString, expected);
    QCOMPARE(rd::EvalExpression(expr), expected);
  }

  void evalCondition_data() {
    QTest::addColumn<QString>("expr");
    QTest::addColumn<bool>("expected");
    // "1"=1 holds, so text and a number compare by value. Null, empty input, plain text and errors
    // such as division by zero all give false.
    QTest::newRow("true") << "\"1\"=1" << true;
    QTest::newRow("false") << "2<1" << false;
    QTest::newRow("null") << "null=1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("text") << "\"abc\"" << false;
    QTest::newRow("division by zero") << "1/0>1" << false;
  }
  void evalCondition() {
    QFETCH(QString, expr);
    QFETCH(bool, expected);
    QCOMPARE(rd::EvalCondition(expr), expected);
  }

  void specFields_data() {
    QTest::addColumn<QString>("specField");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");  // "user", "time" or a value
    // Judging by the row names: new (mode 0) and insert (mode 1) fill CreatedBy and creationdate,
    // written in any case, with the user or the time. Update (mode 3) fills ModifiedBy and
    // modifieddate and keeps a created field's value. ModifiedBy is emptied for a new record but
    // kept on insert. Load (mode 2) and an empty spec field keep the value.
    QTest::newRow("created new") << "CreatedBy" << 0 << "user";
    QTest::newRow("created insert") << "createdby" << 1 << "user";
    QTest::newRow("created update") << "CreatedBy" << 3 << "v";
    QTest::newRow("creation date new") << "creationdate" << 0 << "time";
    QTest::newRow("modified new") << "modifiedby" << 0 << "";
    QTest::newRow("modified insert") << "modifiedby" << 1 << "v";
    QTest::newRow("modified update") << "ModifiedBy" << 3 << "user";
    QTest::newRow("modified date update") << "modifieddate" << 3 << "time";
    QTest::newRow("load") << "createdby" << 2 << "v";
    QTest::newRow("other field") << "" << 0 << "v";
  }
  void specFields() {
    QFETCH(QString, specField);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    QString value = "v";
    const QString result = rd::GetSpecFieldValue(value, specField, mode);
    // GetSpecFieldValue must also write its result into the argument passed in. A time result is
    // checked only as a valid yyyy-MM-dd hh:mm:ss value.
    QCOMPARE(value, result);
    if (expected == "user")
      QCOMPARE(result, "Mary-Ann");
    else if (expected == "time")
      QVERIFY(QDateTime::fromString(result, "yyyy-MM-dd hh:mm:ss").isValid());
    else
      QCOMPARE(result, expected);
  }

  void sqlValue_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The value is formatted when a format is given. A null or no row gives empty, and 59.9 is the
    // highest Item price in the fixture.
    QTest::newRow("formatted") << "select 1234.5" << "#,##0.00" << "1,234.50";
    QTest::newRow("plain") << "select max(Price) from Item" << "" << "59.9";
    QTest::newRow("null") << "select null" << "0.00" << "";
    QTest::newRow("no row") << "select 1 from Item where 1=0" << "" << "";
  }
  void sqlValue() {
    QFETCH(QString, sql);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(rd::GetSqlValue(sql, format), expected);
  }
};

QTEST_MAIN(TestExpressions)
#include "tst_expressions.moc"
