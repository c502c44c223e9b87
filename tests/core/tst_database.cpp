/*
 * Tests the core database helpers on a fixture program folder that is opened again before each
 * test. The areas covered are running statements and the error text they report, record sets and
 * column lists, rewriting quoted null literals, field captions, the server date and opening a
 * connection. Each test also reads the boxes that ScriptedUi recorded, to check which failures
 * reached the user and how often. cleanup undoes init in reverse order: globals first, then the
 * folder, then the scripted UI.
 */
#include "CoreFixture.h"

using namespace rd;

class TestCoreDatabase : public QObject {
  Q_OBJECT
  std::unique_ptr<corefixture::Folder> folder_;
  ScriptedUi* ui_ = nullptr;

 private slots:
  void init() {
    folder_ = std::make_unique<corefixture::Folder>();
    // QVERIFY ends the test at once if the fixture folder could not be made, before anything is
    // opened on it.
    QVERIFY(folder_->Ok());
    folder_->Open();
    ui_ = ScriptedUi::Install();
  }
  void cleanup() {
    // Globals go before the folder is reset, so whatever they hold into it is released before the
    // files disappear.
    ReleaseGlobals();
    folder_.reset();
    ScriptedUi::Uninstall();
  }

  // Only the empty input is expected back as SQL NULL. The word null is stored as typed in any
  // spelling or quoting, for example typed null stays the four letters and 'null' keeps its
  // quotes.
  void storedAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("storedNull");
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("typed null") << "null" << false << "null";
    QTest::newRow("apostrophe") << "it's" << false << "it's";
    QTest::newRow("quoted null") << "'null'" << false << "'null'";
    QTest::newRow("quoted null inside") << "a 'null' b" << false << "a 'null' b";
    QTest::newRow("capital Null") << "Null" << false << "Null";
    QTest::newRow("null and quote") << "null'" << false << "null'";
  }
  void storedAsTyped() {
    QFETCH(QString, typed);
    QFETCH(bool, storedNull);
    QFETCH(QString, stored);
    QString error;
    // SqlStr escapes the typed text for use inside the single quotes. The apostrophe rows check
    // that the escaped text still forms one literal and the insert succeeds.
    QVERIFY2(ExecuteSQL("insert into t (ID, Note) values (1, '" + SqlStr(typed) + "')", &error),
             qPrintable(error));
    Recordset rs;
    QVERIFY(OpenRecordset("select Note from t where ID=1", rs));
    // isNull tells a stored NULL from stored text. NullToStr then shows NULL as an empty string,
    // so the empty row expects both a null value and the text "".
    QCOMPARE(rs.Fields(0).Value.isNull(), storedNull);
    QCOMPARE(NullToStr(rs.Fields(0).Value), stored);
  }

  void nullLiteralsOnlyWhole_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    // Only a literal whose whole content is lower-case null becomes the bare keyword. NULL in
    // capitals, a literal holding quoted null through doubled quotes, and an unclosed literal are
    // left as written. A literal earlier in the text, such as 'x', does not upset the match that
    // follows it.
    QTest::newRow("two values") << "values ('null', 'null')" << "values (null, null)";
    QTest::newRow("upper case kept") << "values ('NULL')" << "values ('NULL')";
    QTest::newRow("doubled quotes kept") << "values ('''null''')" << "values ('''null''')";
    QTest::newRow("after a literal") << "where a='x' and b='null'" << "where a='x' and b=null";
    QTest::newRow("unclosed") << "values ('null" << "values ('null";
  }
  void nullLiteralsOnlyWhole() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(NullLiteralsToNull(sql), expected);
  }

  void executeFailureReported() {
    QString error;
    // A statement carrying a NUL character fails, and the error is exactly the language text for
    // NulCharacter.
    QVERIFY(!ExecuteSQL(QString("insert into t (ID, Note) values (2, 'a") + QChar(0) + "b')", &error));
    QCOMPARE(error, GetLangString(LangKey::NulCharacter));
    // A database error comes back as text that names the missing table.
    QVERIFY(!ExecuteSQL("insert into missing values (1)", &error));
    QVERIFY(error.contains("missing"));
    // With the global connection gone, ExecuteSQL still returns false with some error text.
    DbConnection.reset();
    QVERIFY(!ExecuteSQL("delete from t", &error));
    QVERIFY(!error.isEmpty());
  }

  void openRecordsetFailureShownOnceAndReopens() {
    Recordset rs;
    // A failed open shows exactly one critical box titled AppTitle and leaves the set closed and
    // at Eof. The same Recordset object then opens a good query, which returns the fixture's five
    // users.
    QVERIFY(!OpenRecordset("select * from nowhere", rs));
    QCOMPARE(ui_->boxes.size(), 1);
    QCOMPARE(ui_->boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(ui_->boxes[0].title, AppTitle);
    QVERIFY(!rs.IsOpen());
    QVERIFY(rs.Eof());
    QVERIFY(OpenRecordset("select * from tblUser", rs));
    QCOMPARE(rs.RecordCount(), 5);
  }

  void openColumnsShowsFailuresAsOpenRecordset() {
    Recordset rs;
    QVERIFY(!OpenRecordset("select * from nowhere", rs));
    QStringList names{"stale"};
    // On failure OpenColumns empties a list that already held a name and repeats OpenRecordset's
    // box text, icon and title. On success a repeated column name is kept twice, in order.
    QVERIFY(!OpenColumns("select * from nowhere", &names));
    QVERIFY(names.isEmpty());
    QCOMPARE(ui_->boxes.size(), 2);
    QCOMPARE(ui_->boxes[1].text, ui_->boxes[0].text);
    QCOMPARE(ui_->boxes[1].icon, MsgIcon::Critical);
    QCOMPARE(ui_->boxes[1].title, AppTitle);
    QVERIFY(OpenColumns("select ID, ID from tblUser", &names));
    QCOMPARE(names, (QStringList{"ID", "ID"}));
  }

  void fieldCaption_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    // Lookups ignore case and take the newer of two captions defined for one field. The field name
    // is bound as a value, so an apostrophe works and the injection text simply finds nothing. An
    // unknown field gives an empty caption, and no row shows a box.
    QTest::newRow("newest of two") << "Qty" << "Amount";
    QTest::newRow("case ignored") << "qty" << "Amount";
    QTest::newRow("apostrophe") << "O'Brien" << "Irish";
    QTest::newRow("undefined") << "Nothing" << "";
    QTest::newRow("injection stays a value") << "x' or '1'='1" << "";
  }
  void fieldCaption() {
    QFETCH(QString, field);
    QFETCH(QString, caption);
    QCOMPARE(GetFieldCaption(field), caption);
    QVERIFY(ui_->boxes.isEmpty());
  }

  void readsWithoutConnectionNeverCrash() {
    // With no connection both reads return an empty string, and each shows one box, two in all.
    DbConnection.reset();
    QCOMPARE(GetFieldCaption("Qty"), QString());
    QCOMPARE(GetServerDate("ACCESS"), QString());
    QCOMPARE(ui_->boxes.size(), 2);
  }

  void serverDate() {
    // The server type must match in upper case exactly; lower case gives an empty string. The
    // returned text must parse in the given format and lie within a minute of local time.
    const QDateTime date = QDateTime::fromString(GetServerDate("ACCESS"), "yyyy-MM-dd hh:mm:ss");
    QVERIFY(date.isValid());
    QVERIFY(qAbs(date.secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(GetServerDate("access"), QString());
    QVERIFY(ui_->boxes.isEmpty());
  }

  void openConnection_data() {
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::newRow("access") << "ACCESS" << "RecordDesk.db" << true;
    QTest::newRow("lower-case type") << "access" << "RecordDesk.db" << false;
    QTest::newRow("empty type") << "" << "RecordDesk.db" << false;
    QTest::newRow("missing file") << "ACCESS" << "absent.db" << false;
    QTest::newRow("no file name") << "ACCESS" << "" << false;
    QTest::newRow("not a database") << "ACCESS" << "Config.ini" << false;
  }
  void openConnection() {
    QFETCH(QString, serverType);
    QFETCH(QString, file);
    QFETCH(bool, opens);
    // The file is read before opening and again after closing. This proves that no case creates,
    // removes or changes it, even the non-database file. Only the upper-case type with the fixture
    // database opens, and no failure shows a box.
    const QString path = folder_->Program().File(file);
    const bool existed = QFileInfo(path).isFile();
    QByteArray before;
    if (existed) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      before = f.readAll();
    }
    QCOMPARE(OpenConnection(serverType, file, "", "", ""), opens);
    QCOMPARE(DbConnection != nullptr, opens);
    CloseConnection();
    QCOMPARE(QFileInfo(path).isFile(), existed);
    if (existed) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), before);
    }
    QVERIFY(ui_->boxes.isEmpty());
  }
};

QTEST_MAIN(TestCoreDatabase)
#include "tst_database.moc"
