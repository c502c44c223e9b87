#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "DesignerFixture.h"
#include "designer/DesignedTables.h"
#include "designer/TableDdl.h"
#include "support/LangKeyData.h"

using rd::DesignedColumn;
using rd::LangKey;
using rd::TableDdl;

namespace {

// "Name:type:length:flags:default" per column, flags K key, A auto, E allow empty.
std::vector<DesignedColumn> Columns(const QString& table, const QString& spec) {
  // Worked example: "Name:varchar:50:E:'x'" gives fieldName Name, fieldType varchar, fieldLength
  // 50, allowEmpty only, and defaultValue 'x'.
  std::vector<DesignedColumn> columns;
  // An empty spec still yields one column with empty fields, because split returns one empty
  // string.
  for (const QString& c : spec.split('|')) {
    const QStringList p = c.split(':');
    DesignedColumn d;
    d.tableName = table;
    // p.value gives an empty string for a missing part, so short specs such as
    // "Name:varchar:MAX::" still fill every field.
    d.fieldName = p.value(0);
    d.fieldType = p.value(1);
    d.fieldLength = p.value(2);
    // Flags are tested with contains, so their order is free: "KA" sets isKey and isAuto, and "KE"
    // sets isKey and allowEmpty.
    d.isKey = p.value(3).contains('K');
    d.isAuto = p.value(3).contains('A');
    d.allowEmpty = p.value(3).contains('E');
    // Everything after the fourth colon is joined back, so a default holding colons stays whole:
    // "A:int:::x:y" gives "x:y". With four parts or fewer the default is empty.
    d.defaultValue = p.mid(4).join(':');
    columns.push_back(d);
  }
  return columns;
}

// A plain SQLite connection, without the functions the program registers.
class PlainSqlite {
 public:
  PlainSqlite() {
    // The fixed connection name "plain" means two instances must not live at once; the destructor
    // removes the connection.
    db_ = QSqlDatabase::addDatabase("QSQLITE", "plain");
    db_.setDatabaseName(":memory:");
    db_.open();
  }
  ~PlainSqlite() {
    db_.close();
    // The handle is dropped before removeDatabase so that no QSqlDatabase still refers to the
    // connection when Qt removes it.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase("plain");
  }
  QString Run(const QString& sql) {
    QSqlQuery q(db_);
    // Returns an empty string on success and the driver's error text otherwise, so QCOMPARE
    // against QString() prints the error on failure.
    return q.exec(sql) ? QString() : q.lastError().text();
  }
  QStringList Rows(const QString& sql) {
    QSqlQuery q(db_);
    QStringList rows;
    // A failed query comes back as a single row holding the error text, so any comparison of rows
    // fails and shows it.
    if (!q.exec(sql)) return {q.lastError().text()};
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
      // Cells are joined with '|', the same form the sample-table test builds from
      // rd::QueryResult.
      rows << cells.join('|');
    }
    return rows;
  }

 private:
  QSqlDatabase db_;
};

// Column name, type, not-null, default and key place of a table.
QStringList Shape(const QStringList& pragmaRows) {
  QStringList shape;
  // Drops the first cell, the cid index, and keeps name|type|notnull|dflt_value|pk. For example,
  // "0|ID|INTEGER|1||1" becomes "ID|INTEGER|1||1".
  for (const QString& row : pragmaRows) shape << row.section('|', 1);
  return shape;
}

}  // namespace

class TableDdlTest : public QObject {
  Q_OBJECT
 private slots:
  void statements_data();
  void statements();
  void refusals_data();
  void refusals();
  void sampleTablesAsDesigned_data();
  void sampleTablesAsDesigned();
  void defaultsThatBreakOut_data();
  void defaultsThatBreakOut();
};

void TableDdlTest::statements_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("columns");
  QTest::addColumn<QString>("server");
  QTest::addColumn<QString>("sqlite");

  // SQL Server keeps its doubled blanks and a trailing blank before ')'. SQLite turns an int key
  // with auto number into INTEGER … PRIMARY KEY AUTOINCREMENT and adds COLLATE NOCASE to varchar.
  QTest::newRow("worked example") << "Customer" << "ID:int::KA:|Name:varchar:50:E:'x'"
      << "CREATE TABLE Customer(ID int IDENTITY(1,1) NOT NULL  PRIMARY KEY,Name varchar (50)  NULL  default('x') )"
      << "CREATE TABLE Customer(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,Name varchar (50) COLLATE NOCASE NULL default('x'))";
  // The getdate() default becomes datetime('now','localtime') for SQLite, so the statement runs on
  // a connection that has no getdate function.
  QTest::newRow("date default") << "Stamp" << "ID:int::KA:|Made:datetime::E:getdate()"
      << "CREATE TABLE Stamp(ID int IDENTITY(1,1) NOT NULL  PRIMARY KEY,Made datetime  NULL  default(getdate()) )"
      << "CREATE TABLE Stamp(ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,Made datetime NULL default(datetime('now','localtime')))";
  // The table name " Line " is trimmed. Qty is an int with length 50 but is written without a
  // length, because only varchar takes one.
  QTest::newRow("varchar in any case, length only for varchar") << " Line " << "Code:VARCHAR:10::|Qty:int:50:E:1"
      << "CREATE TABLE Line(Code VARCHAR (10)  NOT NULL  ,Qty int  NULL  default(1) )"
      << "CREATE TABLE Line(Code VARCHAR (10) COLLATE NOCASE NOT NULL,Qty int NULL default(1))";
  QTest::newRow("key without auto number") << "Unit" << "Code:varchar:20:K:|Rate:money::E:"
      << "CREATE TABLE Unit(Code varchar (20)  NOT NULL  PRIMARY KEY,Rate money  NULL  )"
      << "CREATE TABLE Unit(Code varchar (20) COLLATE NOCASE NOT NULL PRIMARY KEY,Rate money NULL)";
  // Two key columns give one table-level PRIMARY KEY(Item,Unit) in place of per-column PRIMARY
  // KEY.
  QTest::newRow("several keys make one table key") << "Price" << "Item:int::K:|Unit:varchar:5:K:|Value:float::E:0"
      << "CREATE TABLE Price(Item int  NOT NULL  ,Unit varchar (5)  NOT NULL  ,Value float  NULL  default(0) ,PRIMARY KEY(Item,Unit))"
      << "CREATE TABLE Price(Item int NOT NULL,Unit varchar (5) COLLATE NOCASE NOT NULL,Value float NULL default(0),PRIMARY KEY(Item,Unit))";
}

void TableDdlTest::statements() {
  QFETCH(QString, table);
  QFETCH(QString, columns);
  QFETCH(QString, server);
  QFETCH(QString, sqlite);
  const std::vector<DesignedColumn> design = Columns(table, columns);
  // The same design is built for both servers; only the SQLite text is then executed.
  QCOMPARE(TableDdl::Create(design, "SQLSERVER").statement, server);
  const TableDdl::Result r = TableDdl::Create(design, "ACCESS");
  QCOMPARE(r.statement, sqlite);

  // The SQLite text runs on a connection that knows no functions of ours,
  // and a row that names only the columns without defaults takes the rest.
  PlainSqlite db;
  QCOMPARE(db.Run(r.statement), QString());
  QStringList names, values;
  for (const DesignedColumn& c : design)
    if (!c.isAuto && c.defaultValue.isEmpty()) names << c.fieldName, values << "'7'";
  const QString name = table.trimmed();
  // When no column is named, the insert uses "default values", so every default and the auto
  // number must fill the row.
  const QString insert = names.isEmpty() ? " default values"
                                         : '(' + names.join(',') + ") values(" + values.join(',') + ')';
  QCOMPARE(db.Run("insert into " + name + insert), QString());
  QCOMPARE(db.Rows("select count(*) from " + name), QStringList{"1"});
  // For Stamp, the first auto number must be 1 and Made must parse as yyyy-MM-dd hh:mm:ss, which
  // shows the translated default ran.
  if (name == "Stamp") {
    QCOMPARE(db.Rows("select ID from Stamp"), QStringList{"1"});
    const QString made = db.Rows("select Made from Stamp").value(0);
    QVERIFY2(QDateTime::fromString(made, "yyyy-MM-dd hh:mm:ss").isValid(), qPrintable(made));
  }
}

void TableDdlTest::refusals_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("columns");
  // An empty optional means Create accepts the design for that server.
  QTest::addColumn<std::optional<LangKey>>("sqliteRefusal");
  QTest::addColumn<std::optional<LangKey>>("serverRefusal");
  QTest::addColumn<QString>("subject");
  // An empty string here skips the statement comparison.
  QTest::addColumn<QString>("serverStatement");  // checked when given
  const std::optional<LangKey> kAccepted;

  // Each row gives the SQLite refusal, the SQL Server refusal, the expected subject and the SQL
  // Server statement. SQL Server accepts auto number without a key; SQLite does not.
  QTest::newRow("auto number without a key") << "T" << "ID:int::A:"
      << std::optional(LangKey::BadAutoNumberColumn)
      << kAccepted << "ID"
      << "CREATE TABLE T(ID int IDENTITY(1,1) NOT NULL  )";
  QTest::newRow("auto number on text") << "T" << "ID:varchar:10:KA:"
      << std::optional(LangKey::BadAutoNumberColumn)
      << std::optional(LangKey::BadServerAutoNumberColumn) << "ID" << "";
  QTest::newRow("auto number beside another key") << "T" << "ID:int::KA:|B:int::K:"
      << std::optional(LangKey::BadAutoNumberColumn) << kAccepted << "ID"
      << "CREATE TABLE T(ID int IDENTITY(1,1) NOT NULL  ,B int  NOT NULL  ,PRIMARY KEY(ID,B))";
  QTest::newRow("auto number with a default") << "T" << "ID:int::KA:1"
      << std::optional(LangKey::BadAutoNumberColumn)
      << std::optional(LangKey::BadServerAutoNumberColumn) << "ID" << "";
  QTest::newRow("auto number on decimal without decimals") << "T" << "ID:numeric(12,0)::KA:"
      << std::optional(LangKey::BadAutoNumberColumn) << kAccepted
      << "ID" << "CREATE TABLE T(ID numeric(12,0) IDENTITY(1,1) NOT NULL  PRIMARY KEY)";
  QTest::newRow("auto number on decimal with decimals") << "T" << "ID:decimal(12,2)::KA:"
      << std::optional(LangKey::BadAutoNumberColumn)
      << std::optional(LangKey::BadServerAutoNumberColumn)
      << "ID" << "";
  // The subject is B, the second auto-number column.
  QTest::newRow("two auto numbers") << "T" << "A:int::KA:|B:bigint::A:"
      << std::optional(LangKey::BadAutoNumberColumn)
      << std::optional(LangKey::BadServerAutoNumberColumn) << "B" << "";
  QTest::newRow("varchar without a length") << "T" << "ID:int::KA:|Name:varchar:::"
      << std::optional(LangKey::VarcharWithoutLength)
      << std::optional(LangKey::VarcharWithoutLength) << "Name" << "";
  QTest::newRow("varchar length not a number") << "T" << "Name:varchar:5) x::"
      << std::optional(LangKey::VarcharWithoutLength)
      << std::optional(LangKey::VarcharWithoutLength) << "Name" << "";
  // MAX is taken as a varchar length by SQL Server only.
  QTest::newRow("varchar of max length") << "T" << "Name:varchar:MAX::"
      << std::optional(LangKey::VarcharWithoutLength) << kAccepted << "Name"
      << "CREATE TABLE T(Name varchar (MAX)  NOT NULL  )";
  QTest::newRow("type of max size") << "T" << "Doc:nvarchar(max)::E:"
      << std::optional(LangKey::BadColumnType)
      << kAccepted << "Doc"
      << "CREATE TABLE T(Doc nvarchar(max)  NULL  )";
  QTest::newRow("key allowing empty") << "T" << "ID:int::KE:"
      << std::optional(LangKey::EmptyKeyColumn)
      << std::optional(LangKey::EmptyKeyColumn) << "ID" << "";
  QTest::newRow("table name with a quote") << "Cust'omer" << "ID:int::KA:"
      << std::optional(LangKey::BadTableOrColumnName)
      << std::optional(LangKey::BadTableOrColumnName) << "Cust'omer" << "";
  QTest::newRow("table name beginning with a digit") << "1Sales" << "ID:int::KA:"
      << std::optional(LangKey::BadTableOrColumnName)
      << std::optional(LangKey::BadTableOrColumnName) << "1Sales" << "";
  QTest::newRow("column name with a blank") << "T" << "Na me:int:::"
      << std::optional(LangKey::BadTableOrColumnName)
      << std::optional(LangKey::BadTableOrColumnName) << "Na me" << "";
  QTest::newRow("type that ends the statement") << "T" << "A:int); drop table tblMenu:::"
      << std::optional(LangKey::BadColumnType) << std::optional(LangKey::BadColumnType) << "A"
      << "";
  QTest::newRow("default that ends the statement")
      << "T" << "A:int:::0); drop table tblMenu; --" << std::optional(LangKey::BadColumnDefault)
      << std::optional(LangKey::BadColumnDefault) << "A" << "";
  QTest::newRow("keyword as a column") << "T" << "ID:int::KA:|select:int:::"
      << std::optional(LangKey::ReservedName) << std::optional(LangKey::ReservedName) << "select"
      << "";
  QTest::newRow("keyword as the table") << "Order" << "ID:int::KA:"
      << std::optional(LangKey::ReservedName)
      << std::optional(LangKey::ReservedName) << "Order" << "";
  // "if" is refused as a column name for SQL Server only, while "If" as a table name is refused by
  // both.
  QTest::newRow("keyword SQLite takes as a column only") << "T" << "if:int:::" << kAccepted
      << std::optional(LangKey::ReservedName) << "if" << "";
  QTest::newRow("keyword SQLite takes as a column, not as a table") << "If" << "A:int:::"
      << std::optional(LangKey::ReservedName) << std::optional(LangKey::ReservedName)
      << "If" << "";
  // The expected subject is Key, the first of the three columns.
  QTest::newRow("words SQLite builds names of") << "T" << "Key:int::K:|First:int:::|Last:int:::"
      << kAccepted << std::optional(LangKey::ReservedName)
      << "Key" << "";
  QTest::newRow("keyword as a type: primary") << "T" << "A:primary:::"
      << std::optional(LangKey::BadColumnType)
      << std::optional(LangKey::BadColumnType) << "A" << "";
  QTest::newRow("keyword as a type: references") << "T" << "A:References:::"
      << std::optional(LangKey::BadColumnType) << std::optional(LangKey::BadColumnType) << "A"
      << "";
  QTest::newRow("keyword as a type: select, with a size") << "T" << "A:select(10):::"
      << std::optional(LangKey::BadColumnType) << std::optional(LangKey::BadColumnType)
      << "A" << "";
  QTest::newRow("constraint word as a type") << "T" << "A:unique:::"
      << std::optional(LangKey::BadColumnType)
      << std::optional(LangKey::BadColumnType) << "A" << "";
  QTest::newRow("word SQLite takes as a type") << "T" << "A:key:::" << kAccepted
      << std::optional(LangKey::BadColumnType) << "A" << "";
  QTest::newRow("a type SQL Server reserves") << "T" << "A:double:::" << kAccepted
      << std::optional(LangKey::BadColumnType) << "A" << "";
  // The system table name is matched regardless of case.
  QTest::newRow("system table, other case") << "TBLUSER" << "ID:int::KA:"
      << std::optional(LangKey::SystemTableName) << std::optional(LangKey::SystemTableName)
      << "TBLUSER" << "";
  QTest::newRow("SQLite's own table") << "sqlite_stat1" << "tbl:varchar:20::"
      << std::optional(LangKey::SystemTableName) << std::optional(LangKey::SystemTableName)
      << "sqlite_stat1" << "";
}

void TableDdlTest::refusals() {
  QFETCH(QString, table);
  QFETCH(QString, columns);
  QFETCH(std::optional<LangKey>, sqliteRefusal);
  QFETCH(std::optional<LangKey>, serverRefusal);
  QFETCH(QString, subject);
  QFETCH(QString, serverStatement);
  // Every row runs against both servers, each compared with its own expected refusal.
  for (const char* server : {"SQLSERVER", "ACCESS"}) {
    const std::optional<LangKey> refusal =
        QByteArray(server) == "SQLSERVER" ? serverRefusal : sqliteRefusal;
    const TableDdl::Result r = TableDdl::Create(Columns(table, columns), server);
    QCOMPARE(r.refusal, refusal);
    // The statement is empty exactly when a refusal is given.
    QCOMPARE(r.statement.isEmpty(), refusal.has_value());
    // The subject is compared only for refused designs.
    if (refusal) QCOMPARE(r.subject, subject);
  }
  if (!serverStatement.isEmpty())
    QCOMPARE(TableDdl::Create(Columns(table, columns), "SQLSERVER").statement, serverStatement);
  // What SQLite's rules accept, SQLite builds.
  const TableDdl::Result sqlite = TableDdl::Create(Columns(table, columns), "ACCESS");
  // A temporary PlainSqlite is made for this one run, after the earlier loop's connections are
  // gone.
  if (sqlite.Ok()) QCOMPARE(PlainSqlite().Run(sqlite.statement), QString());
}

void TableDdlTest::sampleTablesAsDesigned_data() {
  QTest::addColumn<QString>("table");
  // These are the five tables of the sample database whose stored designs must rebuild it.
  for (const char* t : {"Unit", "Customer", "Item", "SalesBill", "SalesBillLine"})
    QTest::newRow(t) << t;
}

void TableDdlTest::sampleTablesAsDesigned() {
  QFETCH(QString, table);
  // The fixture must outlive both DesignedTables::Read and the rd::DbConnection query below.
  DesignerDatabase database;
  const auto design = rd::DesignedTables::Read(table);
  QVERIFY(design && !design->empty());
  const TableDdl::Result r = TableDdl::Create(*design, "ACCESS");
  QVERIFY2(r.Ok(), qPrintable(QString::number(rd::LangKeyNumber(*r.refusal)) + ' ' + r.subject));

  rd::QueryResult sample;
  // Reads the real table's layout through the program's own connection, for comparison with the
  // rebuilt one.
  QVERIFY(rd::DbConnection->Query("pragma table_info(" + table + ")", &sample));
  QStringList sampleRows;
  for (int i = 0; i < sample.rowCount(); ++i) {
    QStringList cells;
    for (int c = 0; c < sample.columns.size(); ++c) cells << sample.Text(i, c);
    sampleRows << cells.join('|');
  }
  PlainSqlite db;
  QCOMPARE(db.Run(r.statement), QString());
  // Compares name, type, not-null, default and key position, ignoring cid, between the rebuilt
  // table and the sample.
  QCOMPARE(Shape(db.Rows("pragma table_info(" + table + ")")), Shape(sampleRows));
}

void TableDdlTest::defaultsThatBreakOut_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("breaksOut");
  // breaksOut is true when the value could close or escape the surrounding default(...): a
  // semicolon outside quotes, an unclosed quote, unbalanced or misordered brackets, or a comment.
  QTest::newRow("number") << "0" << false;
  QTest::newRow("text with a doubled quote") << "'O''Brien'" << false;
  QTest::newRow("function") << "getdate()" << false;
  QTest::newRow("semicolon inside quotes") << "'a;b'" << false;
  QTest::newRow("semicolon") << "0;" << true;
  QTest::newRow("open quote") << "'abc" << true;
  // Brackets balance by count here, but the ')' comes first, so order counts and not only totals.
  QTest::newRow("closing bracket first") << "0) x (" << true;
  QTest::newRow("open bracket") << "(1" << true;
  QTest::newRow("line comment") << "0 --" << true;
  QTest::newRow("block comment") << "0 /* x */" << true;
}

void TableDdlTest::defaultsThatBreakOut() {
  QFETCH(QString, value);
  QFETCH(bool, breaksOut);
  // Checks the static test directly, without building a statement.
  QCOMPARE(TableDdl::DefaultBreaksOut(value), breaksOut);
}

// QTEST_MAIN runs every private slot, once per data row for slots with a _data partner. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TableDdlTest)
#include "tst_tableddl.moc"
