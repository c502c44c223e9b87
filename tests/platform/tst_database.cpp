/*
 * Qt Test cases for the rd database layer: Connection, Recordset, QueryResult, transactions, the
 * read-only guard on queries, bounded reads and paged queries. main runs one TestDatabase on the
 * SQLite file connection and a second through ODBC with SQLite's ODBC driver, combining the two
 * results. Before each test, init makes a new numbered database file holding table t with three
 * rows and opens db_ on it; cleanup closes it. Tests whose rule belongs only to the file
 * connection skip on the ODBC run, and some reach the raw sqlite3 handle to set busy handlers or
 * traces.
 */
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/db/PagedQuery.h"
#include "platform/db/RecordFinder.h"
#include "platform/db/QueryGuard.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlScript.h"
#include "platform/text/AnsiText.h"

using rd::Connection;
using rd::Recordset;

// Runs once on the SQLite file and once through the ODBC path (the one the
// server type "SQLSERVER" takes), here with SQLite's ODBC driver.
class TestDatabase : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // The connection under test, opened anew in each init and released in cleanup.
  std::unique_ptr<Connection> db_;
  QString path_;
  // Counts the files made so far, naming each test's database t1.db, t2.db and so on.
  int files_ = 0;
  // True for the run through ODBC; it decides the skips and how error words are checked.
  const bool odbc_;

 public:
  explicit TestDatabase(bool odbc) : odbc_(odbc) {}

 private:
  // The file connection's own words; a driver words its errors its own way.
  void expectError(const QString& words) {
    // On ODBC only the presence of an error is checked.
    if (odbc_)
      QVERIFY(!db_->LastError().isEmpty());
    else
      QVERIFY2(db_->LastError().contains(words, Qt::CaseInsensitive), qPrintable(db_->LastError()));
  }
  // The SQLite handle of db_, the first connection to its file.
  sqlite3* handle() const {
    for (const QString& name : QSqlDatabase::connectionNames()) {
      const QSqlDatabase db = QSqlDatabase::database(name, false);
      // Connections are matched by file path; database is called with open set to false so the
      // search opens nothing, and the driver handle's data holds the sqlite3 pointer.
      if (db.databaseName() == db_->FilePath())
        return *static_cast<sqlite3* const*>(db.driver()->handle().data());
    }
    // Null when no connection names this file.
    return nullptr;
  }

 private slots:
  void init() {
    // A file of its own per test: two tests can start within one millisecond.
    path_ = dir_.filePath(QString("t%1.db").arg(++files_));
    const QString& path = path_;
    QString error;
    // The one script makes t with a case-insensitive Name and three rows whose names hold a
    // semicolon and a doubled quote, so quoting and splitting are exercised by the data itself.
    QVERIFY2(rd::CreateSqliteDatabase(path,
                                      {"create table t (ID integer primary key, Name text COLLATE NOCASE, "
                                       "Qty integer, Note text);"
                                       "insert into t (Name, Qty, Note) values ('a;b', 1, null);"
                                       "insert into t (Name, Qty, Note) values ('O''Neil', 2, 'x');"
                                       "insert into t (Name, Qty, Note) values ('Zed', 3, 'y');"},
                                      &error),
             qPrintable(error));
    // On the ODBC run the same file is opened through a connection string naming the SQLite3
    // driver.
    db_ = odbc_ ? Connection::OpenOdbc("DRIVER={SQLite3};Database=" + path + ";", &error)
                : Connection::OpenSqlite(path, &error);
    QVERIFY2(db_, qPrintable(error));
  }
  void cleanup() { db_.reset(); }

  // OpenSqlite neither creates a missing file nor alters one that is not a database: the 4096
  // bytes of 'j' are unchanged after the refused open.
  void openRefusesMissingAndForeignFiles() {
    QString missing = dir_.filePath("missing.db");
    QVERIFY(!Connection::OpenSqlite(missing));
    QVERIFY(!QFile::exists(missing));
    QString junk = dir_.filePath("junk.db");
    QFile f(junk);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'j'));
    f.close();
    QVERIFY(!Connection::OpenSqlite(junk));
    QFile g(junk);
    QVERIFY(g.open(QIODevice::ReadOnly));
    QCOMPARE(g.readAll(), QByteArray(4096, 'j'));
  }

  // A new Recordset is at both Eof and Bof and gives invalid values. Once open, field names match
  // without case, SQL NULL reads as a null value and empty text, and AbsolutePosition counts from
  // 1, so after one MoveNext it is 2.
  void recordsetContract() {
    Recordset rs;
    QVERIFY(rs.Eof() && rs.Bof());
    QVERIFY(!rs.Value("Name").isValid());
    QVERIFY(rs.Open("select * from t order by ID", *db_));
    QCOMPARE(rs.RecordCount(), 3);
    QCOMPARE(rs.FieldCount(), 4);
    QCOMPARE(rs.Text("name"), QString("a;b"));
    QCOMPARE(rs.Text("Note"), QString());
    QVERIFY(rs.Value("Note").isNull());
    rs.MoveNext();
    QCOMPARE(rs.Fields(1).Text(), QString("O'Neil"));
    QCOMPARE(rs.AbsolutePosition(), 2);
    // MoveNext past the last record reaches Eof, where values are invalid again.
    rs.MoveLast();
    rs.MoveNext();
    QVERIFY(rs.Eof());
    QVERIFY(!rs.Value("Name").isValid());
    rs.MoveFirst();
    // The NOCASE column lets 'zed' match "Zed"; a Find that matches nothing leaves the recordset
    // at Eof.
    QVERIFY(rs.Find("Name='zed'"));
    QCOMPARE(rs.Text("Qty"), QString("3"));
    QVERIFY(!rs.Find("Name='nobody'"));
    QVERIFY(rs.Eof());
    // The clone keeps its three rows after the original fails to reopen, a failure that also
    // leaves the original closed, empty and with an error.
    Recordset copy = rs.Clone();
    QVERIFY(!rs.Open("select * from nowhere", *db_));
    QVERIFY(!rs.IsOpen());
    QVERIFY(!rs.LastError().isEmpty());
    QCOMPARE(rs.RecordCount(), 0);
    QCOMPARE(copy.RecordCount(), 3);
  }

  // The file connection accepts some server-style SQL: TOP n, also after DISTINCT, and now() and
  // Getdate(), whose result has 19 characters, as long as a timestamp such as 2024-03-05 14:07:09.
  void dialect_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("first");
    QTest::newRow("top") << "select top 1 Name from t order by ID desc" << "Zed";
    QTest::newRow("top distinct") << "SELECT DISTINCT TOP 2 Qty from t order by Qty" << "1";
    QTest::newRow("now") << "select length(now())" << "19";
    QTest::newRow("getdate") << "select length(Getdate())" << "19";
  }
  void dialect() {
    if (odbc_) QSKIP("a matter of the SQLite file connection");
    QFETCH(QString, sql);
    QFETCH(QString, first);
    Recordset rs;
    QVERIFY2(rs.Open(sql, *db_), qPrintable(rs.LastError()));
    QCOMPARE(rs.Fields(0).Text(), first);
  }

  // Each row gives an expression, the QMetaType the cell must carry, its value and its text.
  // Integers come back as LongLong and reals as Double, a whole real 3.0 reads "3", and a blob
  // stays a QByteArray whose text is not compared.
  void cellsKeepTheDriversTypes_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integer") << "42" << int(QMetaType::LongLong) << QVariant(42LL) << "42";
    QTest::newRow("largest integer") << "9223372036854775807" << int(QMetaType::LongLong)
                                     << QVariant(9223372036854775807LL) << "9223372036854775807";
    QTest::newRow("real") << "2.5" << int(QMetaType::Double) << QVariant(2.5) << "2.5";
    QTest::newRow("whole real") << "cast(3 as real)" << int(QMetaType::Double) << QVariant(3.0) << "3";
    QTest::newRow("text") << "'h\u00e9llo'" << int(QMetaType::QString)
                          << QVariant(QString::fromUtf8("h\u00e9llo")) << QString::fromUtf8("h\u00e9llo");
    QTest::newRow("empty text") << "''" << int(QMetaType::QString) << QVariant(QString("")) << "";
    QTest::newRow("blob") << "x'00ff41'" << int(QMetaType::QByteArray)
                          << QVariant(QByteArray("\x00\xff\x41", 3)) << QString();
  }
  void cellsKeepTheDriversTypes() {
    QFETCH(QString, expression);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // SQLite's ODBC driver describes its integer columns as 32-bit.
    if (odbc_ && text.size() > 10) QSKIP("the SQLite ODBC driver reads integers as 32-bit");
    rd::QueryResult r;
    // The second column, null as n, shows how NULL comes back beside a typed value.
    QVERIFY2(db_->Query("select " + expression + " as v, null as n", &r), qPrintable(db_->LastError()));
    QCOMPARE(r.columns, QStringList({"v", "n"}));
    QCOMPARE(r.rowCount(), 1);
    const QVariant cell = r.Cell(0, 0);
    QCOMPARE(cell.typeId(), type);
    QVERIFY(!cell.isNull());
    QCOMPARE(cell, value);
    // The text of a cell equals VariantText of that cell, and empty text is an empty, non-null
    // string.
    QCOMPARE(r.Text(0, 0), rd::VariantText(cell));
    if (type != QMetaType::QByteArray) QCOMPARE(r.Text(0, 0), text);
    QVERIFY(!r.Text(0, 0).isNull());
    // NULL reads as the driver gives it: a null, yet typed, value.
    QVERIFY(r.Cell(0, 1).isValid());
    QVERIFY(r.Cell(0, 1).isNull());
    QVERIFY(r.Text(0, 1).isNull());
    // A null cell is not a number; a cell is a number only when it is LongLong or Double.
    QVERIFY(!r.IsNumber(0, 1));
    QCOMPARE(r.IsNumber(0, 0), type == QMetaType::LongLong || type == QMetaType::Double);
    // Cells outside the result, one row down, one column right or at row -1, are invalid rather
    // than null.
    QVERIFY(!r.Cell(1, 0).isValid());
    QVERIFY(!r.Cell(0, 2).isValid());
    QVERIFY(!r.Cell(-1, 0).isValid());
  }

  // A SQLite column without a declared type can hold a different storage class in each row; every
  // cell keeps its own type, nulls included, and the typed second column beside it must still read
  // right.
  void columnsMixingTypesKeepEveryValue() {
    if (odbc_) QSKIP("ODBC gives a column one type for all its rows");
    QVERIFY(db_->Execute("create table m (v)"));
    QVERIFY(db_->Execute("insert into m values (null), (7), (x'01'), (1.5), ('t'), (null), (8)"));
    rd::QueryResult r;
    QVERIFY(db_->Query("select v, case when v is null then null else 1 end from m order by rowid", &r));
    QCOMPARE(r.rowCount(), 7);
    // QByteArray("\x01") stops at the terminator and holds one byte, matching x'01'.
    const QVariantList expected{QVariant(), 7LL, QByteArray("\x01"), 1.5, QString("t"), QVariant(), 8LL};
    for (int row = 0; row < 7; ++row) {
      const QVariant cell = r.Cell(row, 0);
      QCOMPARE(cell.isNull(), expected[row].isNull());
      if (!cell.isNull()) {
        QCOMPARE(cell.typeId(), expected[row].typeId());
        QCOMPARE(cell, expected[row]);
      }
      QCOMPARE(r.Text(row, 0), rd::VariantText(expected[row]));
      QCOMPARE(r.Cell(row, 1).isNull(), expected[row].isNull());
    }
    QCOMPARE(r.Cell(1, 1), QVariant(1LL));
  }

  // AppendRow normalises hand-built rows as fetched ones are: int and unsigned become LongLong,
  // float becomes Double, and a date is kept and reads as yyyy-MM-dd. A short row is padded with
  // nulls and values past the column count are dropped.
  void appendedRowsReadLikeFetchedOnes() {
    rd::QueryResult r;
    r.columns = QStringList{"ID", "Name", "When", "Rate"};
    r.AppendRow({1, "a", QDate(2024, 2, 29), 0.5f});
    // An invalid variant and a null typed int are both stored as null, as are the two columns not
    // given.
    r.AppendRow({QVariant(), QVariant(QMetaType::fromType<int>())});
    r.AppendRow({2U, "", QDate(2024, 3, 1), 2, "ignored"});
    QCOMPARE(r.rowCount(), 3);
    QCOMPARE(r.Cell(0, 0).typeId(), int(QMetaType::LongLong));
    QCOMPARE(r.Cell(0, 3).typeId(), int(QMetaType::Double));
    QCOMPARE(r.Cell(0, 2), QVariant(QDate(2024, 2, 29)));
    QCOMPARE(r.Text(0, 2), QString("2024-02-29"));
    for (int c = 0; c < 4; ++c) QVERIFY2(r.Cell(1, c).isNull(), qPrintable(QString::number(c)));
    QCOMPARE(r.Cell(2, 0), QVariant(2LL));
    QCOMPARE(r.Cell(2, 1), QVariant(QString("")));
    QVERIFY(!r.Cell(2, 1).isNull());
    QCOMPARE(r.Cell(2, 3), QVariant(2LL));  // a whole number in a column of reals
    // 0.5f is exact as a float, so after widening it equals 0.5.
    QCOMPARE(r.Cell(0, 3), QVariant(0.5));
    QVERIFY(!r.Cell(0, 4).isValid());
    Recordset rs;
    // On rows built by hand, Find matches 'A' to the stored "a", so its comparison here ignores
    // case.
    rs.OpenRows(std::make_shared<rd::QueryResult>(r));
    QVERIFY(rs.Find("Name='A'"));
    QCOMPARE(rs.Value("ID"), QVariant(1LL));
  }

  // Each failing statement must leave an error holding these words on the file connection, and an
  // empty result even though the result held rows before.
  void failedQueriesSayWhyAndKeepNoRows_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing table") << "select * from nowhere" << "no such table";
    QTest::newRow("syntax") << "select from t" << "syntax error";
    QTest::newRow("second statement") << "select 1; delete from t" << "multiple statements";
    QTest::newRow("empty") << " -- nothing" << "empty";
    // Fails while stepping, after some rows were read.
    QTest::newRow("runtime") << "select abs(case when ID = 3 then -9223372036854775807 - 1 else ID end) "
                                "from t order by ID"
                             << "integer overflow";
  }
  void failedQueriesSayWhyAndKeepNoRows() {
    QFETCH(QString, sql);
    QFETCH(QString, error);
    rd::QueryResult r;
    QVERIFY(db_->Query("select * from t", &r));
    // The successful read just before fills r, so the empty result afterwards shows that a failure
    // clears the old rows and columns.
    QVERIFY(!db_->Query(sql, &r));
    expectError(error);
    QCOMPARE(r.rowCount(), 0);
    QVERIFY(r.columns.isEmpty());
    QCOMPARE(rd::Recordset().Open(sql, *db_), false);
    // Sent as written on the ODBC path, where this driver refuses the note.
    QVERIFY(db_->Query(odbc_ ? "select count(*) from t" : "select count(*) from t; -- trailing note", &r));
    QCOMPARE(r.Cell(0, 0), QVariant(3LL));
  }

  // Statements that write, start a transaction or attach a file are refused, including a write
  // behind WITH and an insert that returns rows; Query, Recordset Open and QueryColumns all give
  // an "Only queries" error.
  void readsRefuseStatementsThatWrite_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("delete") << "delete from t";
    QTest::newRow("update") << "update t set Qty=0";
    QTest::newRow("insert returning") << "insert into t (Name) values ('n') returning ID";
    QTest::newRow("with delete") << "with d as (select 1) delete from t";
    QTest::newRow("drop") << "drop table t";
    QTest::newRow("attach") << "attach database 'made.db' as made";
    QTest::newRow("begin") << "begin";
  }
  void readsRefuseStatementsThatWrite() {
    QFETCH(QString, sql);
    rd::QueryResult r;
    QVERIFY(!db_->Query(sql, &r));
    QVERIFY2(db_->LastError().contains("Only queries"), qPrintable(db_->LastError()));
    Recordset rs;
    QVERIFY(!rs.Open(sql, *db_));
    QVERIFY(rs.LastError().contains("Only queries"));
    QStringList names;
    QVERIFY(!db_->QueryColumns(sql, &names));
    QVERIFY2(db_->LastError().contains("Only queries"), qPrintable(db_->LastError()));
    QVERIFY(names.isEmpty());
    // The table is untouched afterwards: three rows whose Qty sums to 6.
    QVERIFY(db_->Query("select count(*), sum(Qty) from t", &r));
    QCOMPARE(r.Cell(0, 0), QVariant(3LL));
    QCOMPARE(r.Cell(0, 1), QVariant(6LL));
  }

  // A read runs only the pragmas that report; every other, however it is
  // written, is refused and changes nothing.
  void readsRunOnlyReportingPragmas_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("runs");
    QTest::newRow("with =") << "pragma max_page_count=1" << false;
    QTest::newRow("mode with =") << "pragma locking_mode=exclusive" << false;
    QTest::newRow("reader given a value") << "pragma user_version(7)" << false;
    QTest::newRow("schema and quotes") << "PRAGMA main.\"max_page_count\" = 1" << false;
    QTest::newRow("writer without value") << "pragma incremental_vacuum" << false;
    QTest::newRow("optimize") << "pragma optimize" << false;
    QTest::newRow("checkpoint") << "pragma wal_checkpoint" << false;
    QTest::newRow("table_info") << "pragma table_info(t)" << true;
    QTest::newRow("user_version") << "pragma user_version" << true;
    QTest::newRow("page_count") << "pragma main.page_count" << true;
  }
  void readsRunOnlyReportingPragmas() {
    if (odbc_) QSKIP("the rule of the SQLite file connection");
    QFETCH(QString, sql);
    QFETCH(bool, runs);
    rd::QueryResult r;
    QCOMPARE(db_->Query(sql, &r), runs);
    if (!runs) QVERIFY2(db_->LastError().contains("Only queries"), qPrintable(db_->LastError()));
    // user_version still reads 0, so the refused user_version(7) changed nothing.
    QVERIFY(db_->Query("pragma user_version", &r));
    QCOMPARE(r.Cell(0, 0), QVariant(0LL));
    // No page limit was set: the file still grows.
    QVERIFY2(db_->Execute("insert into t (Name) values (hex(zeroblob(20000)))"),
             qPrintable(db_->LastError()));
  }

  // Every pragma a read may run, in the statement form and as a table in
  // FROM; any other pragma table is refused before it runs. A table of the
  // schema is read whatever its name.
  void pragmaTablesKeepTheReadingList_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("runs");
    for (const char* named : {"table_info", "table_xinfo", "index_list", "index_info",
                              "index_xinfo", "foreign_key_list"}) {
      const QString name = QString::fromLatin1(named);
      const QString argument = name.startsWith("index_info") || name.startsWith("index_xinfo")
                                   ? "tn" : "t";
      QTest::newRow(qPrintable("pragma " + name))
          << "pragma " + name + "(" + argument + ")" << true;
      QTest::newRow(qPrintable("pragma_" + name))
          << "select * from pragma_" + name + "('" + argument + "')" << true;
    }
    for (const char* bare : {"page_count", "page_size", "user_version", "encoding",
                             "freelist_count", "schema_version", "application_id",
                             "data_version"}) {
      const QString name = QString::fromLatin1(bare);
      QTest::newRow(qPrintable("pragma " + name)) << "pragma " + name << true;
      QTest::newRow(qPrintable("pragma_" + name)) << "select * from pragma_" + name << true;
    }
    QTest::newRow("pragma_optimize") << "select * from pragma_optimize" << false;
    QTest::newRow("pragma_optimize, mask") << "select * from pragma_optimize(0x10002)" << false;
    QTest::newRow("count of pragma_optimize") << "select count(*) from pragma_optimize" << false;
    QTest::newRow("in a subquery")
        << "select Name from t where (select count(*) from \"PRAGMA_OPTIMIZE\") >= 0" << false;
    QTest::newRow("schema named") << "select * from main.pragma_optimize" << false;
    QTest::newRow("pragma_integrity_check") << "select * from pragma_integrity_check" << false;
    QTest::newRow("user table pragma_notes") << "select Note from pragma_notes" << true;
    QTest::newRow("user table, other case") << "select * from main.PRAGMA_Notes" << true;
    QTest::newRow("temporary table") << "select * from temp.pragma_scratch" << true;
    QTest::newRow("user table beside a pragma table")
        << "select n.Note from pragma_notes n, pragma_optimize" << false;
  }
  void pragmaTablesKeepTheReadingList() {
    if (odbc_) QSKIP("the rule of the SQLite file connection");
    QFETCH(QString, sql);
    QFETCH(bool, runs);
    QVERIFY(db_->Execute("create index tn on t(Name)"));
    QVERIFY(db_->Execute("create table pragma_notes (Note text)"));
    QVERIFY(db_->Execute("create temp table pragma_scratch (Note text)"));
    rd::QueryResult r;
    QVERIFY2(db_->Query(sql, &r) == runs, qPrintable(db_->LastError()));
    if (!runs) QVERIFY2(db_->LastError().contains("Only queries"), qPrintable(db_->LastError()));
    QStringList columns;
    QCOMPARE(db_->QueryColumns(sql, &columns), runs);
    // sqlite_stat1 appears only once statistics are gathered, so its absence shows that no refused
    // optimize ran.
    const QString stats = "select count(*) from sqlite_master where name='sqlite_stat1'";
    QVERIFY(db_->Query(stats, &r));
    QCOMPARE(r.Cell(0, 0), QVariant(0LL));
    // The same file analysed on purpose does get its statistics.
    QVERIFY(db_->Execute("analyze"));
    QVERIFY(db_->Query(stats, &r));
    QCOMPARE(r.Cell(0, 0), QVariant(1LL));
  }

  // A read past its bound is stopped with the owner's words; the
  // connection reads on, and the bound of each kind is its own.
  void endlessReadStopsAtItsBound_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("record source") << int(Connection::ReadKind::RecordSource);
    QTest::newRow("lookup") << int(Connection::ReadKind::Lookup);
  }
  void endlessReadStopsAtItsBound() {
    if (odbc_) QSKIP("the bound of the SQLite file connection");
    QFETCH(int, kind);
    const auto readKind = Connection::ReadKind(kind);
    // The other kind's bound is set to 0 so that only the kind under test can stop the read.
    // Bounds are set on the class rather than on db_, so both are put back afterwards.
    const auto other = readKind == Connection::ReadKind::Lookup ? Connection::ReadKind::RecordSource
                                                                : Connection::ReadKind::Lookup;
    const int keptBound = Connection::ReadBound(readKind), keptOther = Connection::ReadBound(other);
    Connection::SetReadBound(readKind, 300);
    Connection::SetReadBound(other, 0);
    // With the bound of 300 set above, @1 in this text becomes 1, giving "stopped after 1 s".
    db_->SetInterruptedText("stopped after @1 s");
    // The recursive count never ends, so only the bound can stop this read.
    const QString endless =
        "select * from t where (with recursive r(i) as (select 1 union all select i+1 from r) "
        "select count(*) from r) > 0";
    QElapsedTimer clock;
    clock.start();
    rd::QueryResult r;
    {
      // The BoundedRead of this kind is alive only around this one query.
      const Connection::BoundedRead bound(db_.get(), readKind);
      QVERIFY(!db_->Query(endless, &r));
    }
    Connection::SetReadBound(readKind, keptBound);
    Connection::SetReadBound(other, keptOther);
    // Five seconds is far above the bound, so a bound that never fired would fail here.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(db_->LastError(), QString("stopped after 1 s"));
    QVERIFY(Connection::IsInterruptedCode(db_->LastErrorCode()));
    // After the interrupt the same connection both reads and writes.
    QVERIFY(db_->Query("select count(*) from t", &r));
    QCOMPARE(r.Cell(0, 0), QVariant(3LL));
    QVERIFY(db_->Execute("update t set Qty = Qty + 1"));
  }

  // A write the file refuses gets the owner's words and leaves the file as
  // it was.
  void readOnlyFileRefusesWritesInTheOwnersWords() {
    if (odbc_) QSKIP("the words of the SQLite file connection");
    db_->SetReadOnlyText("cannot write");
    // query_only makes every write on this connection fail while the file itself stays writable.
    QVERIFY(db_->Execute("pragma query_only = 1"));
    QFile f(path_);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file's bytes are kept to show afterwards that the refused writes changed nothing.
    const QByteArray before = f.readAll();
    f.close();
    QVERIFY(!db_->Execute("update t set Qty = 9"));
    QCOMPARE(db_->LastError(), QString("cannot write"));
    QVERIFY(db_->BeginTrans());
    // Inside a transaction the refused insert makes the commit fail, with the same words.
    QVERIFY(!db_->ExecuteRepeated("insert into t (Name) values (?)", {"n"}));
    QVERIFY(!db_->CommitTrans());
    QCOMPARE(db_->LastError(), QString("cannot write"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
  }

  // QueryColumns must give the names as the query writes them, keeping duplicates, using aliases,
  // and working when no row matches.
  void queryColumnsAsTyped_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("join, same names") << "select t.ID, u.ID, u.Name from t join t u on u.ID = t.ID"
                                      << QStringList{"ID", "ID", "Name"};
    QTest::newRow("aliased expression") << "select Qty * 2 as Twice, Name from t"
                                        << QStringList{"Twice", "Name"};
    QTest::newRow("order by") << "select Name, Qty from t order by Qty desc"
                              << QStringList{"Name", "Qty"};
    QTest::newRow("with") << "with x as (select ID, Name from t) select Name, ID from x"
                          << QStringList{"Name", "ID"};
    QTest::newRow("no rows") << "select Note, ID from t where 1 = 0" << QStringList{"Note", "ID"};
  }
  void queryColumnsAsTyped() {
    QFETCH(QString, sql);
    QFETCH(QStringList, columns);
    // The stale entry shows that QueryColumns replaces the list rather than adding to it.
    QStringList names{"stale"};
    QVERIFY2(db_->QueryColumns(sql, &names), qPrintable(db_->LastError()));
    QCOMPARE(names, columns);
    rd::QueryResult r;
    QVERIFY(db_->Query(sql, &r));
    QCOMPARE(r.columns, columns);
  }

  // QueryColumns succeeds where reading the rows fails on the third, so it reads no row at all.
  void queryColumnsReadNoRow() {
    if (odbc_) QSKIP("SQLite's ODBC driver reads every row as it runs a query");
    // Fails only once the third row is read.
    const QString sql = "select abs(case when ID = 3 then -9223372036854775807 - 1 else ID end) "
                        "as v from t order by ID";
    rd::QueryResult r;
    QVERIFY(!db_->Query(sql, &r));
    QStringList names;
    QVERIFY2(db_->QueryColumns(sql, &names), qPrintable(db_->LastError()));
    QCOMPARE(names, QStringList{"v"});
  }

  // The guard of the server path, which has no prepared statement to ask.
  void singleQueries_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("query");
    // Quoted words and bracketed names are skipped, semicolons inside them ignored, and one
    // trailing semicolon with a note is allowed.
    QTest::newRow("select") << "select ID, [Name] from t where Name='a;b' order by 1" << true;
    QTest::newRow("trailing semicolon and note") << "select 1; -- note" << true;
    QTest::newRow("common table") << "with x as (select ID from t) select * from x" << true;
    QTest::newRow("writing word quoted") << "select 'delete' as [update] from t" << true;
    QTest::newRow("subquery") << "select (select max(ID) from t) from t" << true;
    // Refused: a second statement, SELECT INTO, a write behind WITH, EXEC, a statement run on
    // after a SELECT without a semicolon, nothing at all, and unbalanced parentheses.
    QTest::newRow("two statements") << "select 1; delete from t" << false;
    QTest::newRow("select into") << "select * into copy from t" << false;
    QTest::newRow("with delete") << "with d as (select 1 as a) delete from t" << false;
    QTest::newRow("update") << "update t set Qty=0" << false;
    QTest::newRow("exec") << "exec sp_who" << false;
    QTest::newRow("statement after a select") << "select 1 rollback" << false;
    QTest::newRow("database switch after a select") << "select ID from t use other" << false;
    QTest::newRow("empty") << "  -- nothing" << false;
    QTest::newRow("unbalanced") << "select (1" << false;
  }
  void singleQueries() {
    QFETCH(QString, sql);
    QFETCH(bool, query);
    QCOMPARE(rd::IsSingleQuery(sql), query);
  }

  // Transactions nest by joining the outer one: the inner Commit does not end it, as the depth of
  // 1 shows, and an inner scope left without Commit rolls back the whole, so the outer Commit
  // fails. A failed statement inside a transaction also makes its Commit fail.
  void transactionsNestByJoining() {
    {
      rd::Transaction outer(*db_);
      QVERIFY(db_->Execute("insert into t (Name) values ('outer')"));
      {
        rd::Transaction inner(*db_);
        QVERIFY(db_->Execute("insert into t (Name) values ('inner')"));
        QVERIFY(inner.Commit());
      }
      QCOMPARE(db_->TransactionDepth(), 1);
      QVERIFY(outer.Commit());
    }
    {
      rd::Transaction outer(*db_);
      QVERIFY(db_->Execute("insert into t (Name) values ('lost1')"));
      {
        rd::Transaction inner(*db_);
        QVERIFY(db_->Execute("insert into t (Name) values ('lost2')"));
      }  // inner rolled back: the whole goes
      QVERIFY(!outer.Commit());
    }
    {
      rd::Transaction t(*db_);
      QVERIFY(db_->Execute("insert into t (Name) values ('lost3')"));
      QVERIFY(!db_->Execute("insert into nowhere values (1)"));
      QVERIFY(!t.Commit());
    }
    Recordset rs;
    // Of all the rows inserted, only outer and inner were committed, taking IDs 4 and 5.
    QVERIFY(rs.Open("select Name from t where ID > 3 order by ID", *db_));
    QCOMPARE(rs.RecordCount(), 2);
    QCOMPARE(rs.Text("Name"), QString("outer"));
  }

  // Bound values are stored as given, quote, semicolon and dashes included, and an invalid variant
  // binds NULL. SplitSqlScript ignores semicolons inside single quotes, double quotes, brackets
  // and a -- note, and drops the empty statement, so the script gives three.
  void boundValuesAndScriptSplitting() {
    QVERIFY(db_->ExecuteBound("insert into t (Name, Note) values (?, ?)", {QString("it's; --"), QVariant()}));
    Recordset rs;
    QVERIFY(rs.Open("select Name, Note from t where ID = 4", *db_));
    QCOMPARE(rs.Text("Name"), QString("it's; --"));
    QVERIFY(rs.Value("Note").isNull());
    QCOMPARE(rd::SplitSqlScript("a 'x;y'; -- c;\n b \"q;\"; [c;d];;").size(), 3);
  }

  // Each value with the SQLite storage class it must get and its stored text: a null or invalid
  // value binds NULL while an empty string binds text, bool binds integer 1, a date binds text
  // yyyy-MM-dd, and a blob is read back as hex.
  void boundValuesKeepTheirTypes_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("stored");
    QTest::newRow("invalid") << QVariant() << "null" << QString();
    QTest::newRow("null string") << QVariant(QString()) << "null" << QString();
    QTest::newRow("empty string") << QVariant(QString("")) << "text" << "";
    QTest::newRow("text") << QVariant(QString::fromUtf8("h\u00e9 '?'")) << "text"
                          << QString::fromUtf8("h\u00e9 '?'");
    QTest::newRow("int") << QVariant(-7) << "integer" << "-7";
    QTest::newRow("long long") << QVariant(9223372036854775807LL) << "integer"
                               << "9223372036854775807";
    QTest::newRow("bool") << QVariant(true) << "integer" << "1";
    QTest::newRow("double") << QVariant(2.5) << "real" << "2.5";
    QTest::newRow("blob") << QVariant(QByteArray("\x00\x01", 2)) << "blob" << "0001";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "text" << "2024-02-29";
  }
  void boundValuesKeepTheirTypes() {
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QFETCH(QString, stored);
    // Only the largest-integer row has stored text over 10 characters; its 19 digits do not fit
    // the ODBC driver's 32-bit integers.
    if (odbc_ && stored.size() > 10) QSKIP("the SQLite ODBC driver reads integers as 32-bit");
    QVERIFY(db_->Execute("create table b (v)"));
    int affected = -1;
    QVERIFY2(db_->ExecuteBound("insert into b values (?)", {value}, &affected),
             qPrintable(db_->LastError()));
    QCOMPARE(affected, 1);
    rd::QueryResult r;
    // Blobs are turned into hex so their bytes compare as text; bytes 00 and 01 read "0001".
    QVERIFY(db_->Query("select typeof(v), case when typeof(v) = 'blob' then hex(v) else v end from b", &r));
    QCOMPARE(r.Text(0, 0), type);
    QCOMPARE(r.Text(0, 1), stored);
  }

  // The count is the statement's own: the update matches Qty 2 and 3, giving 2; create table and a
  // delete matching nothing give 0, not the count before; deleting all three rows gives 3.
  void rowsAffectedCountOnlyTheStatementsOwnChanges() {
    int affected = -1;
    QVERIFY(db_->Execute("update t set Qty = Qty + 1 where Qty >= 2", &affected));
    QCOMPARE(affected, 2);
    // Statements that change no rows report none, not the last update's count.
    QVERIFY(db_->Execute("create table e (v)", &affected));
    QCOMPARE(affected, 0);
    QVERIFY(db_->ExecuteBound("delete from t where Name = ?", {QString("nobody")}, &affected));
    QCOMPARE(affected, 0);
    QVERIFY(db_->Execute("delete from t", &affected));
    QCOMPARE(affected, 3);
  }

  // Failures of ExecuteBound: the number of values must match the placeholders in both directions,
  // and ID 1 already exists, so inserting it breaks the primary key.
  void failedStatementsSayWhyAndDoomTheTransaction_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing table") << "insert into nowhere values (1)" << QVariantList() << "no such table";
    QTest::newRow("syntax") << "insert t values (1)" << QVariantList() << "syntax error";
    QTest::newRow("second statement") << "delete from t where ID = 1; delete from t" << QVariantList()
                                      << "multiple statements";
    QTest::newRow("empty") << " -- nothing" << QVariantList() << "empty";
    QTest::newRow("too few values") << "update t set Name = ? where ID = ?" << QVariantList{QString("x")}
                                    << "mismatch";
    QTest::newRow("too many values") << "delete from t where ID = 1" << QVariantList{1} << "mismatch";
    QTest::newRow("constraint") << "insert into t (ID, Name) values (?, 'dup')" << QVariantList{1}
                                << "UNIQUE constraint";
  }
  void failedStatementsSayWhyAndDoomTheTransaction() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, error);
    QVERIFY(!db_->ExecuteBound(sql, values));
    expectError(error);
    {
      // The same failure inside a transaction marks it for rollback only, so the insert before it
      // is lost and Commit fails.
      rd::Transaction t(*db_);
      QVERIFY(db_->Execute("insert into t (Name) values ('kept?')"));
      QVERIFY(!db_->ExecuteBound(sql, values));
      QVERIFY(db_->RollbackOnly());
      QVERIFY(!t.Commit());
    }
    // No transaction stays open after the failed Commit.
    QCOMPARE(db_->TransactionDepth(), 0);
    rd::QueryResult r;
    QVERIFY(db_->Query("select count(*) from t", &r));
    QCOMPARE(r.Cell(0, 0), QVariant(3LL));
    // The connection is usable again and starts clean transactions.
    {
      rd::Transaction t(*db_);
      QVERIFY(db_->Execute("insert into t (Name) values ('after')"));
      QVERIFY(t.Commit());
    }
    QVERIFY(db_->Query("select count(*) from t", &r));
    QCOMPARE(r.Cell(0, 0), QVariant(4LL));
  }

  // Inside a transaction each ExecuteRepeated reports its own affected count, and a failure marks
  // the transaction for rollback, undoing even the runs that succeeded before it.
  void repeatedStatementsKeepRunningUntilTheTransactionEnds() {
    const QString insert = "insert into t (Name, Qty, Note) values (?, ?, ?)";
    int affected = -1;
    {
      rd::Transaction t(*db_);
      for (int i = 4; i <= 6; ++i) {
        QVERIFY2(db_->ExecuteRepeated(insert, {QString("r%1").arg(i), i, QVariant(QString())},
                                      &affected),
                 qPrintable(db_->LastError()));
        QCOMPARE(affected, 1);
      }
      // Rows r5 and r6 have Qty above 4, so the update touches 2.
      QVERIFY(db_->ExecuteRepeated("update t set Note = ? where Qty > ?", {QString("n"), 4},
                                   &affected));
      QCOMPARE(affected, 2);
      // One value for three placeholders fails with a mismatch.
      QVERIFY(!db_->ExecuteRepeated(insert, {QString("few")}));
      expectError("mismatch");
      QVERIFY(db_->RollbackOnly());
      QVERIFY(!t.Commit());
    }
    rd::QueryResult r;
    QVERIFY(db_->Query("select count(*) from t", &r));
    // All three inserts and the update were rolled back, leaving the original 3 rows.
    QCOMPARE(r.Text(0, 0), QString("3"));
    {
      rd::Transaction t(*db_);
      QVERIFY(db_->ExecuteRepeated(insert, {QString("kept"), 7, QString("x")}));
      // A constraint failure in a different statement also dooms the transaction, losing the
      // 'kept' row.
      QVERIFY(!db_->ExecuteRepeated("insert into t (ID, Name) values (?, ?)", {1, QString("dup")}));
      expectError("UNIQUE constraint");
      QVERIFY(db_->RollbackOnly());
      QVERIFY(!t.Commit());
    }
    {
      rd::Transaction t(*db_);
      QVERIFY(db_->ExecuteRepeated(insert, {QString("a"), 8, QVariant(QString())}));
      QVERIFY(db_->ExecuteRepeated(insert, {QString("b"), 9, QString("y")}));
      QVERIFY(t.Commit());
    }
    // Outside a transaction it runs once, as ExecuteBound.
    QVERIFY(db_->ExecuteRepeated(insert, {QString("c"), 10, QString("z")}));
    QVERIFY(db_->Query("select Name, Qty, Note from t where ID > 3 order by ID", &r));
    QCOMPARE(r.rowCount(), 3);
    // The texts join a, 8, b, 9, y and c; the 'a' row's Note was bound as a null string and so is
    // NULL.
    QCOMPARE(r.Text(0, 0) + r.Text(0, 1) + r.Text(1, 0) + r.Text(1, 1) + r.Text(1, 2) +
                 r.Text(2, 0),
             QString("a8b9yc"));
    QVERIFY(r.Cell(0, 2).isNull());
    // Nothing stays prepared that would hold the table.
    QVERIFY2(db_->Execute("drop table t"), qPrintable(db_->LastError()));
  }

  // A committed transaction reaches the file, while one left without Commit is rolled back when
  // its scope ends.
  void committedWorkReachesTheFile() {
    if (odbc_) QSKIP("a matter of the SQLite file connection");
    {
      rd::Transaction t(*db_);
      QVERIFY(db_->Execute("insert into t (Name) values ('saved')"));
      QVERIFY(t.Commit());
    }
    {
      rd::Transaction t(*db_);
      QVERIFY(db_->Execute("insert into t (Name) values ('dropped')"));
    }
    // A second connection sees the committed row only, and no open transaction
    // holds a lock.
    auto other = Connection::OpenSqlite(db_->FilePath());
    QVERIFY(other);
    rd::QueryResult r;
    QVERIFY(other->Query("select Name from t where ID > 3", &r));
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.Text(0, 0), QString("saved"));
    // The delete succeeding shows db_ holds no lock after the transaction that was rolled back.
    QVERIFY2(other->Execute("delete from t where ID = 1"), qPrintable(other->LastError()));
  }

  // A read that meets another user's lock waits for it once, whatever it
  // reads beside its rows, and fails with the lock's code.
  void readDuringALockWaitsOnce_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("a table") << "select Name from t";
    QTest::newRow("a table named like a pragma") << "select Note from pragma_notes";
  }
  void readDuringALockWaitsOnce() {
    if (odbc_) QSKIP("the locks of the SQLite file connection");
    QFETCH(QString, sql);
    QVERIFY(db_->Execute("create table pragma_notes (Note text)"));
    rd::QueryResult r;
    QVERIFY2(db_->Query(sql, &r), qPrintable(db_->LastError()));
    int waits = 0;
    // The busy handler counts only first tries, where tries is 0, and returns 0 so SQLite gives up
    // at once; one read that meets the lock once gives a count of 1.
    sqlite3_busy_handler(
        handle(),
        [](void* count, int tries) {
          if (tries == 0) ++*static_cast<int*>(count);
          return 0;
        },
        &waits);
    auto other = Connection::OpenSqlite(path_);
    // BEGIN EXCLUSIVE on another connection holds the file against db_'s read.
    QVERIFY(other && other->Execute("BEGIN EXCLUSIVE"));
    QVERIFY(!db_->Query(sql, &r));
    QVERIFY2(Connection::IsBusyCode(db_->LastErrorCode()), qPrintable(db_->LastError()));
    QCOMPARE(waits, 1);
    QVERIFY(other->Execute("ROLLBACK"));
    // Once the other connection rolls back, the same read succeeds.
    QVERIFY2(db_->Query(sql, &r), qPrintable(db_->LastError()));
  }

  // A read transaction whose COMMIT fails is rolled back: the connection
  // holds no lock and no transaction, and its next write reaches the file.
  void readWhoseCommitFailsIsRolledBack() {
    if (odbc_) QSKIP("the read transactions of the SQLite file connection");
    rd::QueryResult r;
    db_->BeginRead();
    QVERIFY(db_->Query("select Name from t", &r));
    // RefuseNextCommit makes the COMMIT that ends the read fail, so EndRead returns false.
    db_->RefuseNextCommit();
    QVERIFY(!db_->EndRead());
    QVERIFY(!db_->LastError().isEmpty());
    // sqlite3_get_autocommit is nonzero only when no transaction is open on the handle.
    QVERIFY(sqlite3_get_autocommit(handle()));
    auto other = Connection::OpenSqlite(path_);
    // A busy_timeout of 0 makes BEGIN EXCLUSIVE fail at once if db_ still held a read lock.
    QVERIFY(other && other->Execute("PRAGMA busy_timeout = 0"));
    QVERIFY2(other->Execute("BEGIN EXCLUSIVE"), qPrintable(other->LastError()));
    QVERIFY(other->Execute("ROLLBACK"));
    QVERIFY(db_->Execute("update t set Note='saved' where ID=1"));
    QVERIFY(other->Query("select Note from t where ID=1", &r));
    QCOMPARE(r.Text(0, 0), QString("saved"));
  }

  // Limit syntax adds LIMIT and OFFSET after the order; a limit of -1 means the rest. OffsetFetch
  // needs an ORDER BY, so ORDER BY 1 is supplied when none is given, and with a limit of -1 no
  // FETCH is added.
  void pageStatements_data() {
    using Syntax = rd::PagedQuery::Syntax;
    QTest::addColumn<int>("syntax");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("statement");
    QTest::newRow("file, a page") << int(Syntax::Limit) << "order by ID" << 300 << 100
                                  << "select * from t\norder by ID\nLIMIT 100 OFFSET 300";
    QTest::newRow("file, the rest") << int(Syntax::Limit) << "" << 300 << -1
                                    << "select * from t\nLIMIT -1 OFFSET 300";
    // A LIMIT would make a sorted read of every row several times slower.
    QTest::newRow("file, every row") << int(Syntax::Limit) << "order by ID" << 0 << -1
                                     << "select * from t\norder by ID";
    QTest::newRow("server, a page") << int(Syntax::OffsetFetch) << "order by ID" << 300 << 100
        << "select * from t\norder by ID\nOFFSET 300 ROWS FETCH NEXT 100 ROWS ONLY";
    QTest::newRow("server, unordered rest") << int(Syntax::OffsetFetch) << "" << 300 << -1
        << "select * from t\nORDER BY 1\nOFFSET 300 ROWS";
  }
  void pageStatements() {
    QFETCH(int, syntax);
    QFETCH(QString, orderBy);
    QFETCH(int, offset);
    QFETCH(int, limit);
    QFETCH(QString, statement);
    QCOMPARE(rd::PagedDefinition::PageStatement(rd::PagedQuery::Syntax(syntax),
                                                "select * from t", orderBy, offset, limit),
             statement);
  }

  // The count wraps the query in a subquery named rdCount; with OffsetFetch the derived table also
  // names its columns c1 to cn, here two.
  void countStatements() {
    using Syntax = rd::PagedQuery::Syntax;
    QCOMPARE(rd::PagedDefinition::CountStatement(Syntax::Limit, "select a, b+1 from t", 2),
             QString("select count(*) from (select a, b+1 from t\n) rdCount"));
    QCOMPARE(rd::PagedDefinition::CountStatement(Syntax::OffsetFetch, "select a, b+1 from t", 2),
             QString("select count(*) from (select a, b+1 from t\n) rdCount(c1,c2)"));
  }

  void pagedReadsLeaveNoStatementOpen() {
    // 247 more rows make 250 in all.
    QVERIFY(db_->Execute("insert into t (Name, Qty) select 'n' || x, x from (with recursive "
                         "c(x) as (select 1 union all select x + 1 from c where x < 247) "
                         "select x from c)"));
    using Status = rd::PagedQuery::Status;
    rd::PagedQuery::Failure failure;
    // Open takes a function that yields the connection rather than the connection itself.
    auto paged = rd::PagedQuery::Open([this] { return db_.get(); }, rd::PagedQuery::Syntax::Limit,
                                      "select ID, Name, Note from t", "order by ID", &failure);
    QVERIFY2(paged, qPrintable(failure.error));
    QCOMPARE(paged->RowCount(), 250);
    QCOMPARE(paged->HeldRows(), 100);
    QCOMPARE(paged->Columns(), (QStringList{"ID", "Name", "Note"}));
    // Another user's save while the rows are half read.
    QString error;
    std::unique_ptr<Connection> other = Connection::OpenSqlite(path_, &error);
    QVERIFY2(other, qPrintable(error));
    {
      rd::Transaction save(*other);
      QVERIFY(other->Execute("update t set Note='late' where Name='n200'"));
      QVERIFY(other->Execute("insert into t (Name) values ('added')"));
      QVERIFY2(save.Commit(), qPrintable(other->LastError()));
    }
    // The next read looks at the database first: the rows held before are
    // let go and nothing of two states is held together. Without a change
    // stamp only the seams tell, and none is held.
    QCOMPARE(paged->Reach(202, 202), Status::Read);
    // On the file run the 100 rows held before are let go, leaving the 51 read for row 202; on
    // ODBC they are kept beside the new read, 151 in all.
    QCOMPARE(paged->HeldRows(), odbc_ ? 151 : 51);
    QCOMPARE(paged->RowCount(), 251);
    int at = -1;
    // Held gives the block that holds a row and, through at, the row's place in that block.
    const rd::QueryResult* rows = paged->Held(202, &at);
    QVERIFY(rows);
    QCOMPARE(rows->Text(at, 2), QString("late"));
    QCOMPARE(paged->ReadAll(), Status::Read);
    // The added row is the 251st, at index 250.
    QCOMPARE(paged->AllRows()->Text(250, 1), QString("added"));

    // Sorted on column 1 descending; Name ignores case, so Zed comes before the n rows and added.
    auto sorted = paged->Sorted(1, true, &failure);
    QVERIFY2(sorted, qPrintable(failure.error));
    rows = sorted->Held(0, &at);
    QVERIFY(rows);
    QCOMPARE(rows->Text(at, 1), QString("Zed"));
    QCOMPARE(sorted->RowCount(), 251);
  }

  // A renewal that fails part way leaves a state that says so: the next
  // scope renews it, though the database has not changed since.
  void failedRenewalIsRenewedByTheNextScope() {
    if (odbc_) QSKIP("the change stamp of the SQLite file connection");
    // 47 more rows make 50 in all.
    QVERIFY(db_->Execute("insert into t (Name) select 'n' || x from (with recursive c(x) as "
                         "(select 1 union all select x + 1 from c where x < 47) select x from c)"));
    using Status = rd::PagedQuery::Status;
    rd::PagedQuery::Failure failure;
    auto paged = rd::PagedQuery::Open([this] { return db_.get(); }, rd::PagedQuery::Syntax::Limit,
                                      "select ID, Name from t", "order by ID", &failure, {10, 3});
    QVERIFY2(paged, qPrintable(failure.error));
    paged->ShowRows(0, 9);
    QCOMPARE(paged->RowCount(), 50);
    std::unique_ptr<Connection> other = Connection::OpenSqlite(path_);
    QVERIFY(other && other->Execute("insert into t (Name) values ('added')"));
    // The renewal's count is stopped as it starts.
    struct StopCount {
      sqlite3* handle;
      bool stopped = false;
      static int Traced(unsigned, void* self, void*, void* sql) {
        auto* stop = static_cast<StopCount*>(self);
        const QByteArray statement(static_cast<const char*>(sql));
        if (!stop->stopped && statement.startsWith("select count(*)")) {
          stop->stopped = true;
          sqlite3_interrupt(stop->handle);
        }
        return 0;
      }
    } stop{db_->SqliteHandle()};
    // The trace is removed right after the one Reach, so later statements run as usual.
    sqlite3_trace_v2(stop.handle, SQLITE_TRACE_STMT, &StopCount::Traced, &stop);
    const Status failed = paged->Reach(0, 9);
    sqlite3_trace_v2(stop.handle, 0, nullptr, nullptr);
    QVERIFY(stop.stopped);
    QCOMPARE(failed, Status::Failed);
    QVERIFY(paged->LastFailure().IsSet());
    // The next Reach renews again and now sees the added row, 51 in all.
    QCOMPARE(paged->Reach(0, 9), Status::Read);
    QCOMPARE(paged->RowCount(), 51);
    // The first row's key is its ID, 1.
    QCOMPARE(paged->KeyAt(0), QString("1"));
  }

  // Pages past the first come by the sorted order's IDs where those are
  // whole numbers of one row each, else by their position; either way in
  // the database's order, whichever page is reached first.
  void sortedPagesKeepTheSortedOrder_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("descending");
    QTest::newRow("IDs") << "select ID, Name, Qty from t" << false;
    QTest::newRow("IDs, descending") << "select ID, Name, Qty from t" << true;
    // Joining to two rows gives each ID two rows with different Qty, so an ID no longer picks out
    // one row.
    QTest::newRow("an ID of two rows")
        << "select t.ID, t.Name, t.Qty + d.x as Qty from t join (select 0 as x union all "
           "select 10) d" << false;
    QTest::newRow("IDs not numbers") << "select 'k' || ID as ID, Name, Qty from t" << false;
  }
  void sortedPagesKeepTheSortedOrder() {
    QFETCH(QString, query);
    QFETCH(bool, descending);
    // 347 more rows: a quarter with a NULL Name, a quarter with an empty Name, the rest n0 to n8,
    // so many rows share a name.
    QVERIFY(db_->Execute("insert into t (Name, Qty) select case x % 4 when 0 then null when 1 "
                         "then '' else 'n' || (x % 9) end, x % 5 from (with recursive c(x) as "
                         "(select 1 union all select x + 1 from c where x < 347) select x from c)"));
    rd::PagedQuery::Failure failure;
    auto paged = rd::PagedQuery::Open([this] { return db_.get(); }, rd::PagedQuery::Syntax::Limit,
                                      query, "", &failure);
    QVERIFY2(paged, qPrintable(failure.error));
    auto sorted = paged->Sorted(1, descending, &failure);
    QVERIFY2(sorted, qPrintable(failure.error));
    const int n = sorted->RowCount();
    // The last page is reached first, then middle, start and middle again, before the whole range.
    for (int row : {n - 1, 250, 0, 130})
      QCOMPARE(sorted->Reach(row, row + 20), rd::PagedQuery::Status::Read);
    QCOMPARE(sorted->Reach(0, n - 1), rd::PagedQuery::Status::Read);
    // Rows of one ID and name may come in any order among themselves: the
    // order is compared by ID and name, the rows as a whole once each.
    QStringList shownOrder, shown;
    for (int row = 0; row < n; ++row) {
      int at = -1;
      const rd::QueryResult* rows = sorted->Held(row, &at);
      QVERIFY(rows);
      shownOrder << rows->Text(at, 0) + '|' + rows->Text(at, 1);
      shown << shownOrder.last() + '|' + rows->Text(at, 2);
    }
    const QString direction = descending ? " desc" : "";
    rd::QueryResult expected;
    // The expected order puts NULL and empty names first when ascending and last when descending,
    // then Name without case, then ID, each in the chosen direction.
    QVERIFY(db_->Query("select * from (" + query + ") order by (Name is null or Name = '')" +
                           (descending ? "" : " desc") + ", Name collate nocase" + direction +
                           ", ID" + direction,
                       &expected));
    QStringList wantedOrder, wanted;
    for (int row = 0; row < expected.rowCount(); ++row) {
      wantedOrder << expected.Text(row, 0) + '|' + expected.Text(row, 1);
      wanted << wantedOrder.last() + '|' + expected.Text(row, 2);
    }
    QCOMPARE(shownOrder, wantedOrder);
    // Sorting both lists compares the full rows as a whole, since rows of one ID and name may swap
    // places.
    shown.sort();
    wanted.sort();
    QCOMPARE(shown, wanted);
  }

  // A range over rows not held keeps every record of it, whatever the
  // first column holds and whether or not the database keeps a stamp.
  void rangeKeysReachRowsNotHeld_data() {
    QTest::addColumn<QString>("query");
    QTest::newRow("IDs") << "select ID, Name from t";
    QTest::newRow("keys not named ID") << "select ID * 10 as RecNo, Name from t";
    QTest::newRow("keys not numbers") << "select 'k' || ID as RecNo, Name from t";
    // Every seventh ID gives a NULL key, which KeysBetween must report by its row in keyless.
    QTest::newRow("some keys NULL")
        << "select case when ID % 7 = 0 then null else ID end as RecNo, Name from t";
  }
  void rangeKeysReachRowsNotHeld() {
    QFETCH(QString, query);
    QVERIFY(db_->Execute("insert into t (Name) select 'n' || x from (with recursive c(x) as "
                         "(select 1 union all select x + 1 from c where x < 97) select x from c)"));
    rd::PagedQuery::Failure failure;
    auto paged = rd::PagedQuery::Open([this] { return db_.get(); }, rd::PagedQuery::Syntax::Limit,
                                      query, "order by ID", &failure, {10, 3});
    QVERIFY2(paged, qPrintable(failure.error));
    // The ends as a grid holds them: the rows clicked or moved to.
    QCOMPARE(paged->Reach(85, 85), rd::PagedQuery::Status::Read);
    QCOMPARE(paged->Reach(4, 4), rd::PagedQuery::Status::Read);
    // The rows between the two ends are not held, so KeysBetween must fetch them.
    QVERIFY(!paged->Holds(4, 85));
    rd::RecordKeys keys;
    std::vector<int> keyless;
    QVERIFY2(rd::RecordFinder(*paged).KeysBetween(4, 85, &keys, &keyless),
             qPrintable(paged->LastFailure().error));
    rd::QueryResult expected;
    // Rows 4 to 85 are 82 rows, hence the limit and offset of the expected read.
    QVERIFY(db_->Query(query + " order by ID limit 82 offset 4", &expected));
    std::vector<int> expectedKeyless;
    QStringList expectedKeys;
    for (int row = 0; row < expected.rowCount(); ++row)
      if (expected.IsNull(row, 0))
        expectedKeyless.push_back(row + 4);
      else
        expectedKeys << expected.Text(row, 0);
    QCOMPARE(keys.Size(), int(expectedKeys.size()));
    for (const QString& key : expectedKeys) QVERIFY2(keys.Contains(key), qPrintable(key));
    QCOMPARE(keyless, expectedKeyless);
  }

  // QueryAppend adds rows to a result with the same columns and refuses a read of a different
  // shape, leaving the rows as they were.
  void appendedReadsKeepTheirShape() {
    rd::QueryResult rows;
    QVERIFY(db_->Query("select ID, Name from t where ID < 3", &rows));
    QVERIFY(db_->QueryAppend("select ID, Name from t where ID = 3", &rows));
    QCOMPARE(rows.rowCount(), 3);
    QCOMPARE(rows.Text(2, 1), QString("Zed"));
    QVERIFY(!db_->QueryAppend("select ID from t", &rows));
    QCOMPARE(rows.rowCount(), 3);
  }

  // Values in the ODBC connection string are wrapped in braces and a closing brace inside is
  // doubled, so p;w}d becomes {p;w}}d}.
  void connectionStringQuotesValues() {
    QString s = Connection::SqlServerConnectionString("srv", "db", "sa", "p;w}d");
    QVERIFY(s.contains("PWD={p;w}}d};"));
  }
};

// Both runs share one QCoreApplication; their results are ORed, so main returns nonzero when
// either run failed.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TestDatabase file(false), odbc(true);
  return QTest::qExec(&file, argc, argv) | QTest::qExec(&odbc, argc, argv);
}
#include "tst_database.moc"
