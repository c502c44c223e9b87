/*
 * Tests backup and restore of the program's database, both the local SQLite file and a server
 * database reached through the fake server. Start builds a fixture folder, opens it as after
 * start-up and installs a DialogUi, whose scripted files and answers drive the file dialogs and
 * message boxes. The texts it shows are "#key" strings from the fixture's language file, so
 * expected messages are lists of keys. Peer acts as another program with its own sqlite3
 * connection, Records dumps a file as that program reads it, and DiskRoom and MakeFullDevice make
 * writes run out of room.
 */
#include <sqlite3.h>

#include <QtTest>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <csignal>
#endif

#include "CoreFixture.h"
#include "FakeServer.h"
#include "core/DatabaseConnector.h"
#include "core/DatabaseFile.h"
#include "core/ModuleWindow.h"
#include "core/RecordEditor.h"
#include "core/ServerBackupSql.h"
#include "core/modBackup.h"
#include "core/modDatabase.h"
#include "platform/ini/Ini.h"

using namespace rd;

namespace {

// Counts users over the program's own connection. It gives -1 when there is no connection or the
// query fails, so a closed database is told apart from an empty table; the fixture starts with
// five users.
int UserCount() {
  Recordset rs;
  if (!DbConnection || !OpenRecordset("select count(*) from tblUser", rs)) return -1;
  return rs.Fields(0).Value.toInt();
}

// Records what the file dialogs were offered.
class DialogUi : public ScriptedUi {
 public:
  // Records the proposed name and the filter. With takeProposed set, it answers with the proposal
  // itself instead of a scripted file, so a test can back up to the name the program chose.
  QString GetSaveFileName(const QString& t, const QString& suggested, const QString& filter,
                          QWidget* w) override {
    offered << suggested;
    filters << filter;
    if (takeProposed) return suggested;
    return ScriptedUi::GetSaveFileName(t, suggested, filter, w);
  }
  QString GetOpenFileName(const QString& t, const QString& folder, const QString& filter,
                          QWidget* w) override {
    // The open dialog's starting folder lands in the same list as the save dialog's proposals, in
    // call order.
    offered << folder;
    filters << filter;
    return ScriptedUi::GetOpenFileName(t, folder, filter, w);
  }
  MsgResult MsgBox(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
                   QWidget* parent) override {
    // Before the box is answered, this notes whether the owner widget shows the wait cursor and
    // whether any application-wide override cursor is set; ScriptedUi then gives the scripted
    // answer.
    if (owner) ownerWaiting << (owner->cursor().shape() == Qt::WaitCursor);
    applicationWaited = applicationWaited || QGuiApplication::overrideCursor();
    return ScriptedUi::MsgBox(text, icon, buttons, title, parent);
  }
  QStringList offered, filters;
  bool takeProposed = false;  // the save dialog answers with its proposal
  QWidget* owner = nullptr;    // whose pointer each message box notes
  QList<bool> ownerWaiting;    // per message box: the owner showed the hourglass
  bool applicationWaited = false;  // a message box came with the hourglass everywhere
};

// A browse window that counts its reads.
class ListWindow : public QWidget, public ModuleWindow {
 public:
  bool InitControl() override { return true; }
  // Each refresh appends the user count seen at that moment. backupThenRestoreFromTheList expects
  // exactly one read, after the restore, finding all five users again.
  bool RefreshData(const QString&) override {
    users << UserCount();
    return true;
  }
  QString SelectSQL() const override { return {}; }
  QString WhereArea() const override { return {}; }
  QString OrderArea() const override { return {}; }
  FlexGrid* vsData() override { return nullptr; }
  QList<int> users;  // the users each read found
};

// An editor that only exists as a RecordEditor; the restore test checks that it is hidden
// afterwards.
class EditorWindow : public QWidget, public RecordEditor {
 public:
  void SetForm(ModuleWindow*) override {}
  void SetEditMode(int) override {}
  void SetAllowAdd(bool) override {}
  void SetModuleName(const QString&) override {}
  void SetRsName(const QString&) override {}
  void SetID(int) override {}
  bool Load() override { return true; }
};

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // Gives an empty array when the file cannot be opened, so a missing file compares equal to an
  // empty one.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  // A failed QVERIFY returns only from this helper; the calling test carries on with the failure
  // recorded.
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
}

// Makes file a device that is always full: a node of its own where this
// user may make one, else a link to /dev/full. False when neither can be had.
bool MakeFullDevice(const QString& file) {
#ifdef Q_OS_LINUX
  // Making the node needs rights that most users lack; when mknod fails, a symbolic link to
  // /dev/full is tried instead.
  if (::mknod(QFile::encodeName(file).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
    return true;
  return QFileInfo::exists("/dev/full") && QFile::link("/dev/full", file);
#else
  // Other systems get false, and callers skip their test.
  Q_UNUSED(file);
  return false;
#endif
}

#ifdef Q_OS_LINUX
// While it lives, no file this process writes may grow past room bytes, as
// on a disk with that much free space: the write that crosses it is cut
// short and the next one refused.
class DiskRoom {
 public:
  // Only the soft limit changes and rlim_max keeps the value read into saved_, so the destructor
  // can raise it back. SIGXFSZ is ignored first, so a write past the limit returns an error
  // instead of ending the process. ok_ stays false when setrlimit refuses the value.
  explicit DiskRoom(qint64 room) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = rlim_t(room);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // refused writes fail, not the process
    ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~DiskRoom() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  bool Ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
  bool ok_ = false;
};
#endif

// Texts of the backup's failures that show their keys and parameters.
bool WriteMarkedTexts() {
  for (const char* text : {"#1294 @1: @2", "#1301 @1", "#1302 @1", "#1303 @1"})
    if (!Ini::Write(LanguageFile, "Language", QString(text).mid(1, 4), text)) return false;
  return true;
}

// Another program's connection to a database file.
class Peer {
 public:
  explicit Peer(const QString& path) {
    // The file is opened without SQLITE_OPEN_CREATE, so a missing file is not made, and qFatal
    // ends the whole run. A 100 ms busy timeout lets this connection's statements wait briefly for
    // the program's locks.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
      qFatal("the other program cannot open %s", qPrintable(path));
    sqlite3_busy_timeout(db_, 100);
  }
  ~Peer() { sqlite3_close(db_); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  // SQLite's words on failure, "" when it ran.
  QString Run(const QString& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // On failure without a message, "?" is returned, so the result is never empty when the
    // statement failed.
    const QString text = rc == SQLITE_OK ? QString() : QString::fromUtf8(message ? message : "?");
    sqlite3_free(message);
    return text;
  }
  // The first value of a query's first row, as text.
  QString Value(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    // "<failed>" stays when preparing fails or no row comes back, so a comparison with an expected
    // value fails rather than matching an empty text.
    QString value = "<failed>";
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Every row of every table of a database file, as text, read as another
// program would; "" when the file cannot be read or fails its check.
QString Records(const QString& path) {
  // A missing file gives "" before a Peer is made, since Peer would end the run on a file it
  // cannot open.
  if (!QFileInfo(path).isFile()) return {};
  Peer reader(path);
  if (reader.Value("PRAGMA integrity_check") != "ok") return {};
  // Table names are sorted, joined by blanks and split back, so two files with the same tables
  // list them in the same order.
  const QStringList tables =
      reader.Value("select group_concat(name, ' ') from (select name from sqlite_master "
                   "where type='table' and name not like 'sqlite_%' order by name)")
          .split(' ');
  QString dump;
  for (const QString& table : tables) {
    // Builds, from the table's columns, one SQL expression that quotes each column and joins them
    // with commas; for t (ID, Note) it is quote([ID]) || ',' || quote([Note]).
    const QString row = reader.Value(
        "select group_concat('quote([' || name || '])', ' || '','' || ') from "
        "pragma_table_info('" + table + "')");
    // Each table becomes a line "name: N rows: r1; r2", with rows in rowid order, so equal dumps
    // mean the same rows in the same order; an empty table gives "t: 0 rows: ".
    dump += table + ": " +
            reader.Value("select count(*) || ' rows: ' || coalesce(group_concat(r, '; '), '') "
                         "from (select " + row + " as r from [" + table + "] order by rowid)") +
            "\n";
  }
  return dump;
}

// A table t of rows whose notes take many pages, committed.
void FillNotes(Peer& other, int rows) {
  // The recursive CTE counts from 1 to rows and inserts one note per number. With no open
  // transaction on this connection, the insert is committed as soon as it runs.
  QCOMPARE(other.Run(QString("with recursive n(i) as (select 1 union all select i + 1 from n "
                             "where i < %1) insert into t (ID, Note) select i, 'committed ' || i "
                             "from n").arg(rows)),
           QString());
}

// Begins a write of other that changes every note and, with a small cache,
// spills the change into the file (or its log) before any commit.
void HoldSpilledWrite(Peer& other) {
  // A ten-page cache cannot hold the whole update, so SQLite writes changed pages out before any
  // commit. Each note grows to 3000 hex characters from 1500 random bytes, and the BEGIN leaves
  // the transaction open until the test rolls it back.
  QCOMPARE(other.Run("PRAGMA cache_size=10"), QString());
  QCOMPARE(other.Run("BEGIN"), QString());
  QCOMPARE(other.Run("update t set Note = 'uncommitted ' || hex(randomblob(1500))"), QString());
}

using ServerBackupSql::BackupFile;
// The data folder handed to ServerBackupSql::Restore in restoreText; each expected move target is
// this folder plus the database name and an extension.
const QString kDataFolder = "C:\\Data\\";

}  // namespace

// Lets QList<BackupFile> serve as a column of test data.
Q_DECLARE_METATYPE(QList<BackupFile>)

class tst_backup : public QObject {
  Q_OBJECT

  std::unique_ptr<corefixture::Folder> folder_;
  DialogUi* ui_ = nullptr;

  QString Db() { return folder_->Program().DatabasePath(); }
  QString Path(const QString& name) { return folder_->Program().File(name); }

  // Each test gets a fresh folder. Ui::Install takes ownership through the unique_ptr, and ui_
  // only points into it so the test can script and read it.
  void Start(const QMap<QString, QString>& system = {}) {
    folder_ = std::make_unique<corefixture::Folder>(system);
    QVERIFY(folder_->Ok());
    folder_->Open();
    ui_ = new DialogUi;
    Ui::Install(std::unique_ptr<Ui>(ui_));
  }

  // Settings of a server database "Shop", with the fake server connected
  // to it as after start-up.
  void StartServer(fakeserver::Server& server) {
    Start({{"ServerType", "SQLSERVER"},
           {"DataBaseName", "Shop"},
           {"ServerName", "srv"},
           {"UserID", "sa"},
           {"Password", "pw"}});
    // ServerType is set again because Open set it to "ACCESS". The fake connection replaces the
    // SQLite one, and the Getdate answer gives the time stamp that proposedName's first row turns
    // into "Shop20080309140507".
    ServerType = "SQLSERVER";
    server.Install();
    DbConnection = std::make_unique<fakeserver::Connection>(server);
    server.Answer("select Getdate()", {"d"}, {{"2008-03-09 14:05:07"}});
  }

 private slots:
  void cleanup() {
    // Some tests lower the busy wait to 200 ms, so it is put back here. The connector is removed
    // because its lambda points at a Server that lived only inside the finished test.
    Connection::SetBusyWait(5000);
    DatabaseConnector::Install(nullptr);
    ReleaseGlobals();
    ScriptedUi::Uninstall();
    folder_.reset();
  }

  void statements_data() {
    // Each row compares a built statement with its exact text, doubled blanks included. Names are
    // bracketed with "]" doubled and literals quoted with "'" doubled: My]Shop becomes [My]]Shop]
    // and O'Neil becomes O''Neil.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    namespace S = ServerBackupSql;
    QTest::newRow("backup, path with a blank")
        << S::Backup("Shop", "C:\\My Backups\\Shop.bak", false)
        << "BACKUP DATABASE [Shop]   TO DISK = 'C:\\My Backups\\Shop.bak'";
    QTest::newRow("backup over a confirmed file")
        << S::Backup("Shop", "C:\\b.bak", true)
        << "BACKUP DATABASE [Shop]   TO DISK = 'C:\\b.bak' WITH INIT";
    QTest::newRow("backup, bracket and quote")
        << S::Backup("My]Shop", "C:\\O'Neil.bak", false)
        << "BACKUP DATABASE [My]]Shop]   TO DISK = 'C:\\O''Neil.bak'";
    QTest::newRow("data folder") << S::DataFolderQuery() << "select filename from sysfiles";
    QTest::newRow("processes") << S::ProcessesQuery("Shop")
                               << "select spid from  sysprocesses where  dbid=db_id('Shop')";
    QTest::newRow("processes, quote")
        << S::ProcessesQuery("a'b") << "select spid from  sysprocesses where  dbid=db_id('a''b')";
    QTest::newRow("kill") << S::Kill(53) << "kill 53";
    QTest::newRow("file list") << S::FileListQuery("C:\\x'y.bak")
                               << "restore filelistonly from disk='C:\\x''y.bak'";
    QTest::newRow("exists, injection stays a literal")
        << S::DatabaseExistsQuery("x'; drop database Shop--")
        << "select 1 from sysdatabases  where name='x''; drop database Shop--'";
  }
  void statements() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(sql, expected);
  }

  void restoreText_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QList<BackupFile>>("files");
    QTest::addColumn<QString>("moves");
    // Each backup file gets a move into the data folder, named after the database and keeping the
    // extension after the last dot of its physical name. For example, ("B", "E:\old\x_log.ldf")
    // for database D becomes move 'B' to 'C:\Data\D.ldf'. A dot only in a folder, or no dot at
    // all, gives no extension.
    QTest::newRow("no files") << "D" << QList<BackupFile>() << "";
    QTest::newRow("data and log") << "D"
                                  << QList<BackupFile>{{"A", "E:\\old\\x.mdf"},
                                                       {"B", "E:\\old\\x_log.ldf"}}
                                  << ",move 'A' to 'C:\\Data\\D.mdf',move 'B' to 'C:\\Data\\D.ldf'";
    QTest::newRow("three files in listing order, same extension kept")
        << "D" << QList<BackupFile>{{"L", "x.ldf"}, {"A", "x.mdf"}, {"A2", "y.mdf"}}
        << ",move 'L' to 'C:\\Data\\D.ldf',move 'A' to 'C:\\Data\\D.mdf',move 'A2' to "
           "'C:\\Data\\D.mdf'";
    QTest::newRow("no dot") << "D" << QList<BackupFile>{{"A", "E:\\old\\data"}}
                            << ",move 'A' to 'C:\\Data\\D'";
    QTest::newRow("dot only in a folder")
        << "D" << QList<BackupFile>{{"A", "E:\\v1.2\\data"}} << ",move 'A' to 'C:\\Data\\D'";
    QTest::newRow("quotes in names") << "O'Shop" << QList<BackupFile>{{"it's", "x.mdf"}}
                                     << ",move 'it''s' to 'C:\\Data\\O''Shop.mdf'";
  }
  void restoreText() {
    QFETCH(QString, database);
    QFETCH(QList<BackupFile>, files);
    QFETCH(QString, moves);
    // The head goes through QuoteName, so the row for O'Shop expects the same quoting the
    // statement uses.
    const QString head = "restore  database " + QuoteName(database) +
                         " from   disk='F.bak' with REPLACE ";
    QCOMPARE(ServerBackupSql::Restore(database, "F.bak", kDataFolder, files), head + moves);
  }

  void folderOf_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    // The folder keeps everything up to and including the last backslash or slash; a bare name has
    // no folder and gives "".
    QTest::newRow("windows") << "C:\\Program Files\\Data\\master.mdf"
                             << "C:\\Program Files\\Data\\";
    QTest::newRow("linux server") << "/var/opt/mssql/data/master.mdf"
                                  << "/var/opt/mssql/data/";
    QTest::newRow("bare name") << "master.mdf"
                               << "";
  }
  void folderOf() {
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QCOMPARE(ServerBackupSql::FolderOf(file), folder);
  }

  void proposedName_data() {
    QTest::addColumn<QString>("serverDate");
    QTest::addColumn<QString>("name");
    // The digits of the server's date and time are appended to the name. A date alone counts as
    // midnight, giving 000000, and an empty date leaves the name alone.
    QTest::newRow("server time") << "2008-03-09 14:05:07"
                                 << "Shop20080309140507";
    QTest::newRow("midnight shown as a date") << "2008-03-09"
                                              << "Shop20080309000000";
    QTest::newRow("no server time") << ""
                                    << "Shop";
  }
  void proposedName() {
    QFETCH(QString, serverDate);
    QFETCH(QString, name);
    QCOMPARE(ProposedBackupName("Shop", serverDate), name);
  }

  void templateOfLanguage() {
    Start();
    QDir().mkpath(Path("Database/SQLSERVER"));
    // TemplateBackupPath gives 1033.bak while no file exists for the language asked, and the
    // language's own file once it is written.
    QCOMPARE(TemplateBackupPath("2052"), Path("Database/SQLSERVER/1033.bak"));
    WriteFile(Path("Database/SQLSERVER/2052.bak"), "x");
    QCOMPARE(TemplateBackupPath("2052"), Path("Database/SQLSERVER/2052.bak"));
  }

  void backupDialogStartsInBackupFolder() {
    Start();
    // No file is scripted, so the save dialog is cancelled; the backup returns false and shows no
    // message box.
    QVERIFY(!BackupDatabase(nullptr));
    QCOMPARE(ui_->offered.size(), 1);
    // The proposal is the backup folder plus the program's name, fourteen digits and ".bak".
    const QString prefix = Path("Backup/RecordDesk");
    QVERIFY2(ui_->offered[0].startsWith(prefix), qPrintable(ui_->offered[0]));
    QVERIFY(QRegularExpression("^\\d{14}\\.bak$")
                .match(ui_->offered[0].mid(prefix.size()))
                .hasMatch());
    QCOMPARE(ui_->filters[0], QString("Backup Files(*.bak);;All Files(*.*)"));
    QVERIFY2(ui_->boxes.isEmpty(), "cancel is silent");
  }

  // The proposed backup is listed by the restore dialog's filter, and the
  // restore leaves no window on rows of the replaced database.
  void backupThenRestoreFromTheList() {
    Start();
    // The backup goes to the proposed name, which must be the one file the restore dialog's
    // "*.bak" filter then lists.
    ui_->takeProposed = true;
    QVERIFY(BackupDatabase(nullptr));
    const QStringList listed =
        QDir(BackupFolder()).entryList({"*.bak"}, QDir::Files);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(BackupFolder() + listed[0], ui_->offered[0]);

    // Deleting one user gives the restore something to bring back: four users before it, five
    // after.
    QVERIFY(ExecuteSQL("delete from tblUser where UserName='dave'"));
    // Both windows are made before the restore so that they are open while it runs.
    ListWindow browse;
    EditorWindow editor;
    editor.show();
    ui_->files << BackupFolder() + listed[0];
    QVERIFY(RestoreDatabase(nullptr));
    QCOMPARE(ui_->texts(), (QStringList{"#1101", "#1108", "#1105"}));
    QCOMPARE(browse.users, QList<int>{5});
    QVERIFY2(!editor.isVisible(), "an editor of the old rows is closed");
  }

  // Backup of the database file: chosen names are relative to the program
  // folder, "<db>" standing for the database file itself, "locked/" for a
  // folder that may not be written and "full/" for a device that is always
  // full. A failure names its cause and the
  // file or folder ("<file>", "<folder>") it concerns.
  void backupFile_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("existed");
    QTest::addColumn<int>("answer");  // to 1103
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("result");
    QTest::newRow("new file") << "Backup/a.bak" << false << 0 << "Backup/a.bak"
                              << QStringList{"#1101"} << true;
    QTest::newRow("default extension")
        << "Backup/a" << false << 0 << "Backup/a.bak" << QStringList{"#1101"} << true;
    QTest::newRow("replace confirmed") << "Backup/a.bak" << true << int(MsgResult::Ok)
                                       << "Backup/a.bak" << QStringList{"#1103", "#1101"} << true;
    QTest::newRow("replace cancelled")
        << "Backup/a.bak" << true << int(MsgResult::Cancel) << "" << QStringList{"#1103"} << false;
    // A blank name and a folder both end at 1100 with nothing written.
    QTest::newRow("blank name") << "Backup/ " << false << 0 << "" << QStringList{"#1100"} << false;
    QTest::newRow("a folder") << "Backup" << false << 0 << "" << QStringList{"#1100"} << false;
    // Replacing the database file itself is confirmed, then refused with 1102, and the file stays
    // as it was.
    QTest::newRow("onto the database itself")
        << "<db>" << true << int(MsgResult::Ok) << "" << QStringList{"#1103", "#1102"} << false;
    QTest::newRow("folder missing") << "nowhere/a.bak" << false << 0 << ""
                                    << QStringList{"#1294 <file>: #1303 <folder>"} << false;
    QTest::newRow("folder read-only") << "locked/a.bak" << false << 0 << ""
                                      << QStringList{"#1294 <file>: #1302 <folder>"} << false;
    QTest::newRow("disk full") << "full/a.bak" << false << int(MsgResult::Ok) << ""
                               << QStringList{"#1103", "#1294 <file>: #1301 <folder>"} << false;
  }
  void backupFile() {
    QFETCH(QString, chosen);
    QFETCH(bool, existed);
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(QStringList, messages);
    QFETCH(bool, result);
    Start();
    QVERIFY(WriteMarkedTexts());
    const QByteArray database = ReadAll(Db());
    // "<db>" chooses the database file itself as the backup target.
    const QString file = chosen == "<db>" ? Db() : Path(chosen);
    const QString folder = QFileInfo(file).absolutePath();
    if (chosen.startsWith("full/") && !(QDir().mkpath(folder) && MakeFullDevice(file)))
      QSKIP("the system has no device that is always full");
    if (chosen.startsWith("locked/")) {
      QVERIFY(QDir().mkpath(folder));
      // The folder loses its write right; a user who may still write it, such as root, makes the
      // row meaningless, hence the skip.
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
      if (QFileInfo(folder).isWritable()) QSKIP("this user may write to any folder");
    }
    if (existed && chosen != "<db>") WriteFile(file, "old");
    ui_->files << file;
    // The scripted answer is taken as MsgResult; rows with 0 expect no 1103 prompt.
    ui_->answers << MsgResult(answer);

    QCOMPARE(BackupDatabase(nullptr), result);
    // Write rights are given back so the fixture folder can be removed.
    if (chosen.startsWith("locked/"))
      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (QString& text : messages)
      text.replace("<file>", QDir::toNativeSeparators(file))
          .replace("<folder>", QDir::toNativeSeparators(folder));
    QCOMPARE(ui_->texts(), messages);
    for (const auto& box : ui_->boxes) QCOMPARE(box.title, AppTitle);
    // A written backup is compared by its record dump, as another program reads it, not byte by
    // byte.
    if (!written.isEmpty())
      QCOMPARE(Records(Path(written)), Records(Db()));
    else if (existed)
      QCOMPARE(ReadAll(file), chosen == "<db>" ? database : QByteArray("old"));
    // Whatever happened to the backup, the database file keeps its bytes and its five users.
    QCOMPARE(ReadAll(Db()), database);
    QCOMPARE(UserCount(), 5);
  }

  // A backup onto a disk with too little room says the disk is full,
  // however much of the file it took first, and leaves no part of itself:
  // an older backup of that name stays as it was. The disk takes share of
  // the database's size plus bytes.
  void backupOutOfRoom_data() {
    // The room is share times the database size plus bytes, and the backup fits only with the
    // whole file: share 1 and bytes at least 0. Share 1 with bytes -1 leaves exactly one byte too
    // few.
    QTest::addColumn<int>("share");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("existed");
    QTest::newRow("no byte free") << 0 << 0 << false;
    QTest::newRow("some bytes free") << 0 << 1000 << false;
    QTest::newRow("some bytes free, older backup") << 0 << 1000 << true;
    QTest::newRow("all but the last byte, older backup") << 1 << -1 << true;
    QTest::newRow("room for all of it, older backup") << 1 << 0 << true;
  }
  void backupOutOfRoom() {
#ifdef Q_OS_LINUX
    QFETCH(int, share);
    QFETCH(int, bytes);
    QFETCH(bool, existed);
    Start();
    QVERIFY(WriteMarkedTexts());
    const QByteArray database = ReadAll(Db());
    QVERIFY(database.size() > 1000);
    const QString file = Path("Backup/a.bak");
    const QByteArray older = "older backup";
    if (existed) WriteFile(file, older);
    ui_->files << file;
    ui_->answers << MsgResult::Ok;
    const bool fits = share == 1 && bytes >= 0;

    bool result = false;
    {
      // The limit holds only inside this block, around the backup call, and is lifted before the
      // checks run.
      DiskRoom room(share * database.size() + bytes);
      if (!room.Ok()) QSKIP("the file size limit cannot be lowered");
      result = BackupDatabase(nullptr);
    }
    QCOMPARE(result, fits);
    // 1103 is asked only when an older backup exists. The folder in the message is BackupFolder
    // without its trailing separator, as chopped(1) gives.
    QStringList messages = existed ? QStringList{"#1103"} : QStringList();
    messages << (fits ? "#1101"
                      : "#1294 " + QDir::toNativeSeparators(file) + ": #1301 " +
                            QDir::toNativeSeparators(BackupFolder().chopped(1)));
    QCOMPARE(ui_->texts(), messages);
    // Hidden files are listed too, so any file of the backup's own left beside the target is
    // counted.
    const QStringList left = QDir(BackupFolder()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, existed || fits ? QStringList{"a.bak"} : QStringList());
    if (fits) QCOMPARE(Records(file), Records(Db()));
    if (existed && !fits) QCOMPARE(ReadAll(file), older);
    QCOMPARE(ReadAll(Db()), database);
#else
    QSKIP("needs a file size limit");
#endif
  }

  // Another program writes while the backup is taken: the backup holds
  // the last committed state, its log included, whole; where the other
  // program's lock outlasts the busy wait, the program says it is busy and
  // an older backup of that name stays as it was.
  void backupUnderAnotherProgram_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("rollback journal, a write spilled into the file")
        << "delete" << QStringList{"#1103", "#1275"};
    QTest::newRow("log, commits not yet in the file, a write spilled into the log")
        << "wal" << QStringList{"#1103", "#1101"};
  }
  void backupUnderAnotherProgram() {
    QFETCH(QString, mode);
    QFETCH(QStringList, messages);
    Start();
    // A 200 ms busy wait lets the other program's lock outlast it quickly.
    Connection::SetBusyWait(200);
    Peer other(Db());
    // Setting journal_mode returns the mode now in force, which must be the one asked for.
    QCOMPARE(other.Value("PRAGMA journal_mode=" + mode), mode);
    // With automatic checkpoints off, commits stay in the log, so a backup holding all of them
    // must read the log as well as the file.
    QCOMPARE(other.Run("PRAGMA wal_autocheckpoint=0"), QString());
    FillNotes(other, 1000);
    // The dump of the committed state is taken before the open write, which the backup must not
    // contain.
    const QString committed = Records(Db());
    QVERIFY(committed.contains("t: 1000 rows"));
    HoldSpilledWrite(other);
    const QString file = Path("Backup/a.bak");
    WriteFile(file, "older backup");
    ui_->files << file;
    ui_->answers << MsgResult::Ok;

    // The backup succeeds only where the row ends on 1101: the rollback-journal row ends on 1275,
    // the wal row on 1101.
    QCOMPARE(BackupDatabase(nullptr), messages.last() == "#1101");
    QCOMPARE(ui_->texts(), messages);
    if (messages.last() == "#1101") {
      QCOMPARE(Records(file), committed);
      // The backup is one file: it keeps a rollback journal, not a log.
      QCOMPARE(Peer(file).Value("PRAGMA journal_mode"), QString("delete"));
    }
    else
      QCOMPARE(ReadAll(file), QByteArray("older backup"));
    QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bak"});
    // The open write is rolled back, so the Peer closes with nothing pending.
    QCOMPARE(other.Run("ROLLBACK"), QString());
  }

  // Another program's connection stays open through a restore: an open
  // write of it outlasting the busy wait makes the restore say busy and
  // change nothing, and its commit then succeeds; an idle one reads the
  // restored records and writes into them.
  void restoreUnderAnotherProgram_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("writing");
    // Four rows: each journal mode with the other program writing or idle.
    for (const QString mode : {"delete", "wal"}) {
      QTest::addRow("%s, another program writing", qPrintable(mode)) << mode << true;
      QTest::addRow("%s, another program idle", qPrintable(mode)) << mode << false;
    }
  }
  void restoreUnderAnotherProgram() {
    QFETCH(QString, mode);
    QFETCH(bool, writing);
    Start();
    Connection::SetBusyWait(200);
    const QString backup = Path("Backup/good.bak");
    // The backup holds five users; after the deletion the live database and the Peer see four.
    QVERIFY(DatabaseFile::BackUp(Db(), backup, 1000));
    QVERIFY(ExecuteSQL("delete from tblUser where UserName='dave'"));
    Peer other(Db());
    QCOMPARE(other.Value("PRAGMA journal_mode=" + mode), mode);
    QCOMPARE(other.Value("select count(*) from tblUser"), QString("4"));
    if (writing) {
      // BEGIN IMMEDIATE takes the write lock at once, and the insert keeps a write open across the
      // restore.
      QCOMPARE(other.Run("BEGIN IMMEDIATE"), QString());
      QCOMPARE(other.Run("insert into t (ID, Note) values (1, 'before the restore')"), QString());
    }
    ui_->files << backup;

    QCOMPARE(RestoreDatabase(nullptr), !writing);
    QCOMPARE(ui_->texts(), (QStringList{"#1108", writing ? "#1275" : "#1105"}));
    if (writing) {
      // After the refused restore, the other program's commit still succeeds, and the program sees
      // four users, since nothing was restored.
      QCOMPARE(other.Run("COMMIT"), QString());
      QCOMPARE(UserCount(), 4);
    } else {
      // The idle connection sees the five restored users and can write into the restored file.
      QCOMPARE(other.Value("select count(*) from tblUser"), QString("5"));
      QCOMPARE(other.Run("insert into t (ID, Note) values (1, 'after the restore')"), QString());
      QCOMPARE(UserCount(), 5);
    }
    // Row 1 of t exists either way: from the commit after the refusal, or from the insert after
    // the restore.
    Recordset rs;
    QVERIFY(OpenRecordset("select count(*) from t where ID = 1", rs));
    QCOMPARE(rs.Fields(0).Value.toInt(), 1);
    // Records gives "" for a file that fails its integrity check, so the database must still be
    // whole.
    QVERIFY(!Records(Db()).isEmpty());
  }

  // A database that keeps a log takes only pages of its own size.
  void restoreIntoLogOfAnotherPageSize() {
    Start();
    const QString backup = Path("Backup/small-pages.bak");
    QVERIFY(DatabaseFile::BackUp(Db(), backup, 1000));
    {
      Peer small(backup);
      QCOMPARE(small.Run("PRAGMA page_size=1024; VACUUM"), QString());
    }
    QVERIFY(ExecuteSQL("delete from tblUser where UserName='dave'"));
    Peer live(Db());
    // The live database keeps a log and a page size other than 1024, so the restore must be
    // refused.
    QCOMPARE(live.Value("PRAGMA journal_mode=wal"), QString("wal"));
    QVERIFY(live.Value("PRAGMA page_size") != "1024");
    const QString before = Records(Db());
    ui_->files << backup;

    QVERIFY(!RestoreDatabase(nullptr));
    // The refusal shows one text of two keys joined by a line break, and the database's records
    // are left as before.
    QCOMPARE(ui_->texts(), (QStringList{"#1108", "#1106\n#1310"}));
    QCOMPARE(Records(Db()), before);
    QCOMPARE(UserCount(), 4);
  }

  void restoreFile_data() {
    // "<other>" is a SQLite file with none of the program's tables; an empty chosen scripts no
    // file, so the open dialog is cancelled.
    QTest::addColumn<QString>("chosen");  // "<backup>", "<db>", "<junk>" or a name
    QTest::addColumn<int>("confirm");     // answer to 1108
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("restored");
    QTest::newRow("good backup") << "<backup>" << int(MsgResult::Ok)
                                 << QStringList{"#1108", "#1105"} << true;
    QTest::newRow("not confirmed")
        << "<backup>" << int(MsgResult::Cancel) << QStringList{"#1108"} << false;
    QTest::newRow("dialog cancelled") << "" << int(MsgResult::Ok) << QStringList{"#1108"} << false;
    QTest::newRow("missing file") << "Backup/none.bak" << int(MsgResult::Ok)
                                  << QStringList{"#1108", "#1104"} << false;
    QTest::newRow("the database itself")
        << "<db>" << int(MsgResult::Ok) << QStringList{"#1108", "#1106"} << false;
    QTest::newRow("not a database")
        << "<junk>" << int(MsgResult::Ok) << QStringList{"#1108", "#1106"} << false;
    QTest::newRow("database of another program")
        << "<other>" << int(MsgResult::Ok) << QStringList{"#1108", "#1106"} << false;
  }
  void restoreFile() {
    QFETCH(QString, chosen);
    QFETCH(int, confirm);
    QFETCH(QStringList, messages);
    QFETCH(bool, restored);
    Start();
    const QString backup = Path("Backup/good.bak");
    QVERIFY(DatabaseFile::BackUp(Db(), backup, 1000));
    QVERIFY(ExecuteSQL("delete from tblUser where UserName='dave'"));
    // 4096 bytes of "x", a file that is not a database.
    WriteFile(Path("Backup/junk.bak"), QByteArray(4096, 'x'));
    QVERIFY(
        CreateSqliteDatabase(Path("Backup/other.bak"), {"create table t (a integer)"}, nullptr));
    // An empty journal beside the database; a successful restore must remove it.
    WriteFile(Db() + "-journal", QByteArray());
    const QByteArray before = ReadAll(Db());

    const QMap<QString, QString> files{{"<backup>", backup},
                                       {"<db>", Db()},
                                       {"<junk>", Path("Backup/junk.bak")},
                                       {"<other>", Path("Backup/other.bak")}};
    // Placeholders map to their files and any other name is taken relative to the program folder.
    if (!chosen.isEmpty()) ui_->files << files.value(chosen, Path(chosen));
    ui_->answers << MsgResult(confirm);

    QCOMPARE(RestoreDatabase(nullptr), restored);
    QCOMPARE(ui_->texts(), messages);
    // The database is open again after every row, restored or not.
    QVERIFY2(DbConnection, "the database is open afterwards");
    QCOMPARE(UserCount(), restored ? 5 : 4);
    if (restored) {
      QCOMPARE(Records(Db()), Records(backup));
      QVERIFY2(!QFile::exists(Db() + "-journal"), "stale journal removed");
    } else {
      // A refused or cancelled restore leaves the database file byte for byte as it was.
      QCOMPARE(ReadAll(Db()), before);
    }
  }

  // The owner shows the hourglass while the restore runs, not during its
  // refusals; the closing message of a restore comes with it still shown.
  void restoreHourglassOnTheOwner_data() {
    QTest::addColumn<bool>("toItself");
    QTest::addColumn<QList<bool>>("waiting");  // per message box
    // Per message box in order: the 1108 prompt comes without the hourglass, and on success the
    // closing box comes with it.
    QTest::newRow("restored") << false << QList<bool>{false, true};
    QTest::newRow("refused") << true << QList<bool>{false, false};
  }
  void restoreHourglassOnTheOwner() {
    QFETCH(bool, toItself);
    QFETCH(QList<bool>, waiting);
    Start();
    const QString backup = Path("Backup/good.bak");
    QVERIFY(DatabaseFile::BackUp(Db(), backup, 1000));
    QWidget owner;
    ui_->owner = &owner;
    // Choosing the database itself as the backup is refused, as in restoreFile's row for the
    // database itself.
    ui_->files << (toItself ? Db() : backup);
    QCOMPARE(RestoreDatabase(&owner), !toItself);
    QCOMPARE(ui_->ownerWaiting, waiting);
    // No box appears under an application-wide override cursor; the hourglass is the owner's
    // alone, and it is gone afterwards.
    QVERIFY(!ui_->applicationWaited);
    QCOMPARE(owner.cursor().shape(), Qt::ArrowCursor);
  }

  // A backup can be read by whoever could read the one it replaced, or a
  // file newly written there.
  void backupKeepsTheRightsOfItsPlace_data() {
    // Modes are octal; without an older backup, -1 leaves the file to be newly written.
    QTest::addColumn<int>("replaced");  // the older backup's rights, or -1: none
    QTest::addColumn<int>("expected");
    QTest::newRow("new file") << -1 << 0644;
    QTest::newRow("replaces a group's backup") << 0640 << 0640;
    QTest::newRow("replaces a shared backup") << 0664 << 0664;
  }
  void backupKeepsTheRightsOfItsPlace() {
    QFETCH(int, replaced);
    QFETCH(int, expected);
    Start();
    const QString backup = Path("Backup/rights.bak");
    if (replaced >= 0) {
      QVERIFY(DatabaseFile::BackUp(Db(), backup, 1000));
      QVERIFY(::chmod(QFile::encodeName(backup).constData(), mode_t(replaced)) == 0);
    }
    // Under umask 022 a new file is expected at 0644, while a replaced one keeps the older
    // backup's mode whatever the umask would give; the old umask is restored right after.
    const mode_t mask = ::umask(022);
    const bool done = DatabaseFile::BackUp(Db(), backup, 1000);
    ::umask(mask);
    QVERIFY(done);
    struct stat written {};
    QVERIFY(::stat(QFile::encodeName(backup).constData(), &written) == 0);
    // Only the permission bits are compared, not the file type.
    QCOMPARE(int(written.st_mode & 07777), expected);
  }

  void restoreFileReopenFails() {
    Start();
    const QString backup = Path("Backup/good.bak");
    QVERIFY(DatabaseFile::BackUp(Db(), backup, 1000));
    // Every connection the connector makes is null, so reopening after the restore fails; 1031 is
    // shown and DbConnection stays empty.
    DatabaseConnector::Install([](auto&&...) { return std::unique_ptr<Connection>(); });
    ui_->files << backup;
    QVERIFY(!RestoreDatabase(nullptr));
    QCOMPARE(ui_->texts(), QStringList({"#1108", "#1031"}));
    QVERIFY(!DbConnection);
  }

  // A backup that fails says why, naming the file or folder, and leaves a
  // file it would have replaced as it was, and nothing of its own beside it.
  void backupFailureKeepsTarget_data() {
    // path is where the failure points: the missing source for Missing, the target for a source
    // that is not a database, and the folder "full" for DiskFull.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("path");
    using Cause = DatabaseFile::CopyFailure::Cause;
    QTest::newRow("database missing") << "missing" << "target" << int(Cause::Missing) << "missing";
    QTest::newRow("not a database") << "junk" << "target" << int(Cause::Other) << "target";
    QTest::newRow("onto a full device")
        << "<db>" << "full/a.bak" << int(Cause::DiskFull) << "full";
  }
  void backupFailureKeepsTarget() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, cause);
    QFETCH(QString, path);
    Start();
    WriteFile(Path("target"), "kept");
    WriteFile(Path("junk"), QByteArray(4096, 'x'));
    if (to.startsWith("full/") && !(QDir().mkpath(Path("full")) && MakeFullDevice(Path(to))))
      QSKIP("the system has no device that is always full");
    // The target's folder is listed before the attempt, so any file the failed backup leaves
    // beside the target shows up.
    const QStringList before = QDir(QFileInfo(Path(to)).absolutePath()).entryList(QDir::Files);
    DatabaseFile::CopyFailure failure;
    QVERIFY(!DatabaseFile::BackUp(from == "<db>" ? Db() : Path(from), Path(to), 1000, &failure));
    QCOMPARE(int(failure.cause), cause);
    QCOMPARE(failure.path, Path(path));
    QCOMPARE(ReadAll(Path("target")), QByteArray("kept"));
    QCOMPARE(QDir(QFileInfo(Path(to)).absolutePath()).entryList(QDir::Files), before);
  }

  void backupServer_data() {
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("result");
    // %1 is filled with the chosen file. "WITH INIT" appears only where an existing file was
    // confirmed for replacement, and a refused statement's message is the connection's error text.
    QTest::newRow("new file") << false << ""
                              << "BACKUP DATABASE [Shop]   TO DISK = '%1'" << QStringList{"#1101"}
                              << true;
    QTest::newRow("replaced file") << true << ""
                                   << "BACKUP DATABASE [Shop]   TO DISK = '%1' WITH INIT"
                                   << QStringList{"#1103", "#1101"} << true;
    QTest::newRow("server refuses")
        << false << "BACKUP"
        << "BACKUP DATABASE [Shop]   TO DISK = '%1'"
        << QStringList{"refused: BACKUP DATABASE [Shop]   TO DISK = '%1'"} << false;
  }
  void backupServer() {
    QFETCH(bool, existed);
    QFETCH(QString, refused);
    QFETCH(QString, statement);
    QFETCH(QStringList, messages);
    QFETCH(bool, result);
    fakeserver::Server server;
    StartServer(server);
    if (!refused.isEmpty()) server.refusedStatements << refused;
    // A file name with a blank is quoted inside the statement as it stands.
    const QString file = Path("Backup/my shop.bak");
    if (existed) WriteFile(file, "old");
    ui_->files << file;

    QCOMPARE(BackupDatabase(nullptr), result);
    // The proposed name takes its time stamp from the Getdate answer set in StartServer.
    QCOMPARE(ui_->offered.value(0), Path("Backup/Shop20080309140507.bak"));
    // The server sees the Getdate query and then exactly one backup statement.
    QCOMPARE(server.log, QStringList({"select Getdate()", statement.arg(file)}));
    for (QString& m : messages)
      if (m.contains("%1")) m = m.arg(file);
    QCOMPARE(ui_->texts(), messages);
    // A failed server backup ends on a box with the critical icon.
    if (!result) QCOMPARE(ui_->boxes.last().icon, MsgIcon::Critical);
  }

  void restoreServer_data() {
    QTest::addColumn<QStringList>("refusedDatabases");
    QTest::addColumn<QString>("refusedStatement");
    // statementsRun is how much of the sequence ran on the master connection. A refused "kill 52"
    // stops after four; with master refused, no statement runs and 1107 is shown. Every row ends
    // with an attempt to connect to Shop again.
    QTest::addColumn<int>("statementsRun");  // how much of the sequence on "master" ran
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("reopened");
    QTest::addColumn<bool>("result");
    QTest::newRow("restored") << QStringList() << "" << 6 << QStringList{"#1108", "#1105"} << true
                              << true;
    QTest::newRow("no master") << QStringList{"master"} << "" << 0 << QStringList{"#1108", "#1107"}
                               << true << false;
    QTest::newRow("a process cannot be ended")
        << QStringList() << "kill 52" << 4 << QStringList{"#1108", "refused: kill 52"} << true
        << false;
    QTest::newRow("restore refused")
        << QStringList() << "restore  database" << 6
        << QStringList{"#1108", "refused: restore  database"} << true << false;
    QTest::newRow("reopen fails") << QStringList{"Shop"} << "" << 6 << QStringList{"#1108", "#1031"}
                                  << false << false;
  }
  void restoreServer() {
    QFETCH(QStringList, refusedDatabases);
    QFETCH(QString, refusedStatement);
    QFETCH(int, statementsRun);
    QFETCH(QStringList, messages);
    QFETCH(bool, reopened);
    QFETCH(bool, result);
    fakeserver::Server server;
    StartServer(server);
    // The master data file's folder, C:\Data\, becomes the move target. Spids 51 and 52 lead to
    // two kills, and the file list supplies the logical names moved.
    server.Answer("select filename from sysfiles", {"filename"},
                  {{"C:\\Data\\master.mdf"}, {"C:\\Logs\\mastlog.ldf"}});
    server.Answer("select spid", {"spid"}, {{51}, {52}});
    server.Answer(
        "restore filelistonly", {"LogicalName", "PhysicalName", "Type"},
        {{"Shop_Data", "D:\\old\\Shop.mdf", "D"}, {"Shop_Log", "D:\\old\\Shop_log.ldf", "L"}});
    server.refusedDatabases = refusedDatabases;
    if (!refusedStatement.isEmpty()) server.refusedStatements << refusedStatement;
    const QString file = Path("Backup/shop.bak");
    WriteFile(file, "backup");
    ui_->files << file;
    server.log.clear();

    QCOMPARE(RestoreDatabase(nullptr), result);

    // The restore first queries Getdate, then connects to master with the saved server, user and
    // password.
    QStringList expected{"select Getdate()", "connect srv/sa/pw/master"};
    const QStringList sequence{
        "select filename from sysfiles",
        "select spid from  sysprocesses where  dbid=db_id('Shop')",
        "kill 51",
        "kill 52",
        "restore filelistonly from disk='" + file + "'",
        "restore  database [Shop] from   disk='" + file +
            "' with REPLACE ,move 'Shop_Data' to 'C:\\Data\\Shop.mdf',move 'Shop_Log' to "
            "'C:\\Data\\Shop.ldf'"};
    expected << sequence.mid(0, statementsRun);
    expected << "connect srv/sa/pw/Shop";
    QCOMPARE(server.log, expected);
    // Each shown text need only begin with the expected one.
    QCOMPARE(ui_->texts().size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
      QVERIFY2(ui_->texts()[i].startsWith(messages[i]), qPrintable(ui_->texts()[i]));
    // Only the "reopen fails" row, where Shop is refused, ends without a connection.
    QCOMPARE(bool(DbConnection), reopened);
  }
};

QTEST_MAIN(tst_backup)
#include "tst_backup.moc"
