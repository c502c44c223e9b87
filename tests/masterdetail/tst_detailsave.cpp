/*
 * Runs the save's detail path and a path of filled statements side by side on one database and
 * compares what each leaves behind. init gives each test a fresh SampleDatabase with a master
 * table m, a detail table d and the TestBill master template, and useTemplate then adds the
 * TestLine detail template the case needs. storesAsFilled writes the same lines through both paths
 * under the keys "before" and "after", so both share the tables while their rows stay apart.
 * stored reads the rows back through SQLite's typeof and quote, so the stored text '42' and the
 * stored integer 42 compare as different. The other tests check that a refused or failing line
 * leaves neither master nor detail rows.
 */
#include <QtTest>

#include "core/Globals.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "expressions/EditorFields.h"
#include "masterdetail/MasterDetailSave.h"
#include "support/SampleDatabase.h"

// The detail lines of a save, stored through their prepared statement and,
// for comparison, through statements filled line by line.
class TestDetailSave : public QObject {
  Q_OBJECT

  // A detail grid of one column "V".
  class Lines : public rd::EditorFields {
   public:
    explicit Lines(QStringList values) : values_(std::move(values)) {}
    int LabelCount() const override { return 1; }
    QString LabelTag(int) const override { return {}; }
    QString FieldValue(rd::ControlKind, int) const override { return {}; }
    bool SetFieldValue(rd::ControlKind, int, const QString&) override { return false; }
    bool SetPickerFormat(int, const QString&) override { return false; }
    // Row 0 is the header, so n values give n+1 rows and line r reads values_[r-1]; for example
    // {"a","b"} gives 3 rows, and row 2 reads "b" in any column.
    int GridRows() const override { return int(values_.size()) + 1; }
    int GridCols() const override { return 2; }
    QString GridColKey(int) const override { return "V"; }
    QString GridTextMatrix(int row, int) const override { return values_[row - 1]; }
    QString Caption() const override { return {}; }

   private:
    QStringList values_;
  };

  // Called once per test, after init has given a fresh database, so TestLine is defined only once.
  static void useTemplate(const QString& detailInsert) {
    QVERIFY(rd::DbConnection->ExecuteBound(
        "insert into tblRecordset(RsName, InsertSQL, DeleteSQL) values (?, ?, ?)",
        {QString("TestLine"), detailInsert, QString("delete from d where k = '@K'")}));
  }

  // The save as the editor runs it: master and lines in one transaction.
  static bool save(const QString& key, const QStringList& values, QString* error) {
    rd::MasterDetailSave writer;
    // The templates load before the transaction opens, so a missing template fails without
    // touching either table.
    if (!writer.LoadTemplates("TestBill", "TestLine", 0, error)) return false;
    // If Write fails, Commit is never reached; the rollback tests below expect the master row that
    // Write already stored to be undone along with the lines.
    rd::Transaction t(*rd::DbConnection);
    return writer.Write({{"K", key}}, 0, {"K", "K", key, {}}, Lines(values), error) &&
           t.Commit();
  }

  // The lines filled into whole statements, as every line was stored before.
  static bool saveFilled(const QString& detailInsert, const QString& key,
                         const QStringList& values, QString* error) {
    rd::Transaction t(*rd::DbConnection);
    // The master row goes in first, as it does in save, so a failing line also leaves a master row
    // to undo.
    if (!rd::ExecuteSQL("insert into m(k) values (" + rd::SqlLiteral(key) + ")", error))
      return false;
    for (const QString& v : values)
      if (!rd::ExecuteSQL(rd::SqlTemplate::Fill(detailInsert, {{"K", key}, {"V", v}}), error))
        return false;
    return t.Commit();
  }

  // The save stores what the filled statements store, or fails alike.
  static void storesAsFilled(const QString& detailInsert, const QStringList& lines) {
    useTemplate(detailInsert);
    QString filledError, error;
    // The filled path runs first under "before", and the save then runs under "after".
    const bool filledOk = saveFilled(detailInsert, "before", lines, &filledError);
    const bool ok = save("after", lines, &error);
    // The result and the exact error text must both match, so a value that breaks the filled SQL
    // must break the save with the same message.
    QCOMPARE(ok, filledOk);
    QCOMPARE(error, filledError);
    QCOMPARE(stored("d", "after"), stored("d", "before"));
    // A failed save must leave no master row under "after"; the "before" master row is not
    // checked.
    QCOMPARE(stored("m", "after").size(), ok ? 1 : 0);
  }

  static QStringList stored(const QString& table, const QString& key) {
    rd::QueryResult r;
    // For d, each row becomes the type and the quoted value of all four columns, for example
    // "integer 42" against "text '42'", so any change of storage type shows up.
    const QString cells =
        table == "m" ? "k"
                     : "typeof(t)||' '||quote(t)||' '||typeof(i)||' '||quote(i)||' '||"
                       "typeof(r)||' '||quote(r)||' '||typeof(n)||' '||quote(n)";
    // A failed query yields one row made of "?" and the database's error text.
    if (!rd::DbConnection->Query("select " + cells + " from " + table + " where k = " +
                                     rd::SqlLiteral(key) + " order by rowid",
                                 &r))
      return {"?" + rd::DbConnection->LastError()};
    QStringList rows;
    for (int i = 0; i < r.rowCount(); ++i) rows << r.Text(i, 0);
    return rows;
  }

 private slots:
  void init() {
    db_ = std::make_unique<SampleDatabase>();
    SampleDatabase::Exec("create table m (k text)");
    // n has no declared type, so SQLite keeps each value in the type it arrives as, while t, i and
    // r apply text, integer and real affinity.
    SampleDatabase::Exec("create table d (k text, t text, i integer, r real, n)");
    // The doubled quotes make the stored InsertSQL read insert into m(k) values ('@K').
    QVERIFY(rd::DbConnection->Execute(
        "insert into tblRecordset(RsName, InsertSQL) values "
        "('TestBill', 'insert into m(k) values (''@K'')')"));
  }
  // Dropping the database after each test lets the next init start from empty tables.
  void cleanup() { db_.reset(); }

  void storesWhatFilledStatementsStore_data() {
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("value");
    const QString mark(QChar(rd::Connection::TextMark));
    // Quoted rows put @V inside a string literal and bare rows put it straight into the SQL; the
    // later rows place @V where a surrounding literal or comment changes its meaning, and the last
    // two use a name the save does not supply.
    const struct {
      const char* name;
      const char* placeholder;
      QString value;
    } rows[] = {
        {"text", "'@V'", "Zed"},
        {"empty", "'@V'", ""},
        {"typed null", "'@V'", "null"},
        {"upper-case null", "'@V'", "NULL"},
        {"quotes", "'@V'", "it's ''x'' '"},
        {"text mark", "'@V'", "a" + mark + "b"},
        {"text mark only", "'@V'", mark},
        {"null with text mark", "'@V'", "nu" + mark + "ll"},
        {"quoted digits", "'@V'", "042"},
        {"quoted decimal", "'@V'", "2.50"},
        {"quoted negative", "'@V'", "-5"},
        {"quoted huge", "'@V'", "9223372036854775808"},
        {"comment in the value", "'@V'", "x'); -- y"},
        {"NUL", "'@V'", QString("a") + QChar(0) + "b"},
        {"bare digits", "@V", "42"},
        {"bare zero-padded", "@V", "00000000000000000000042"},
        {"bare largest integer", "@V", "9223372036854775807"},
        {"bare huge", "@V", "9223372036854775808"},
        {"bare decimal", "@V", "2.50"},
        {"bare exponent", "@V", "1e3"},
        {"bare negative", "@V", "-5"},
        {"bare empty", "@V", ""},
        {"bare typed null", "@V", "null"},
        {"bare other digits", "@V", QString::fromUtf8("\u0663")},
        {"bare text", "@V", "abc"},
        {"bare in an expression", "-(@V+1)", "41"},
        {"bare after a name", "1@V", "5"},
        {"inside a longer literal", "'x@V'", ""},
        {"completing a null literal", "'nu@V'", "ll"},
        {"blob literal", "x'@V'", "41"},
        {"quote in a comment", "/* it's */ '@V'", ""},
        {"unknown placeholder", "'@Nope'", "5"},
        {"bare unknown placeholder", "@Nope", "5"},
    };
    for (const auto& row : rows) QTest::newRow(row.name) << row.placeholder << row.value;
  }
  // Every value is stored byte for byte as before, into text, integer,
  // real and untyped columns; a statement that fails fails alike.
  void storesWhatFilledStatementsStore() {
    QFETCH(QString, placeholder);
    QFETCH(QString, value);
    // The second line runs the statement the first one prepared.
    storesAsFilled(QString("insert into d(k, t, i, r, n) values ('@K', %1, %1, %1, %1)")
                       .arg(placeholder),
                   {value, value});
  }

  void linesOfMixedShapes_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("stores");
    QTest::newRow("stored") << QStringList{"42", "2.50", "", "7", "42"} << true;
    QTest::newRow("text that is no value fails")
        << QStringList{"42", "2.50", "", "abc", "42"} << false;
  }
  // Lines that bind and lines that fill their bare value into the text
  // take turns in one save, beside a quoted value and a 'null' literal.
  void linesOfMixedShapes() {
    QFETCH(QStringList, lines);
    QFETCH(bool, stores);
    // t gets the literal text 'null', i and r the bare value, and n the quoted value; with "abc"
    // bare, the filled SQL names a column that does not exist, so both paths must fail.
    storesAsFilled("insert into d(k, t, i, r, n) values ('@K', 'null', @V, @V, '@V')", lines);
    // On success all five lines are stored under "after"; on failure none are, not even the lines
    // before "abc".
    QCOMPARE(stored("d", "after").size(), stores ? lines.size() : 0);
  }

  void nulIsRefusedAndNothingKept() {
    useTemplate("insert into d(k, t) values ('@K', '@V')");
    QString error;
    // The first line is valid, so an empty detail table shows that the whole save was undone, not
    // just the line holding the NUL.
    QVERIFY(!save("b1", {"fine", QString("a") + QChar(0)}, &error));
    QCOMPARE(error, rd::GetLangString(rd::LangKey::NulCharacter));
    // This guards against both sides being empty, which would let the QCOMPARE above pass.
    QVERIFY(!error.isEmpty());
    QCOMPARE(stored("m", "b1"), QStringList());
    QCOMPARE(stored("d", "b1"), QStringList());
  }

  void failingLineRollsBackTheWholeSave() {
    // With a unique index on i, the third line repeats 1 and fails.
    SampleDatabase::Exec("create unique index d_i on d(i)");
    useTemplate("insert into d(k, i) values ('@K', @V)");
    QString error;
    QVERIFY(!save("b1", {"1", "2", "1", "3"}, &error));
    QVERIFY2(error.contains("UNIQUE"), qPrintable(error));
    QCOMPARE(stored("m", "b1"), QStringList());
    QCOMPARE(stored("d", "b1"), QStringList());
    // The next save prepares and runs the statement afresh.
    QVERIFY2(save("b2", {"1", "2"}, &error), qPrintable(error));
    QCOMPARE(stored("d", "b2").size(), 2);
  }

 private:
  // Holds the database for one test; set in init and reset in cleanup.
  std::unique_ptr<SampleDatabase> db_;
};

QTEST_MAIN(TestDetailSave)
#include "tst_detailsave.moc"
