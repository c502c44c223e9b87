#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "platform/db/ErrorWording.h"
#include "platform/db/QueryResult.h"
#include "platform/db/ReadPolicy.h"
#include "platform/db/SqliteStatement.h"
#include "platform/db/Transaction.h"

struct sqlite3;

namespace rd {

struct KeptStatements;

// The one open database: a SQLite file (the "ACCESS" type) or SQL Server
// through ODBC. Statements run one at a time; transactions nest by joining,
// so a routine that must be atomic joins the save that calls it: only the
// outermost commit commits and any rollback rolls the whole back.
// Virtual so that tests can record the statements sent to a server.
// Its work is kept by idea: opening here, then ConnectionExecuting,
// ConnectionReading (under ReadPolicy), ConnectionTransactions,
// ConnectionChangeStamp and ConnectionErrors (in ErrorWording's words).
// How a transaction begins, ends and is marked is each server's own:
// SqliteConnection and OdbcConnection.
class Connection {
 public:
  // Written after the text of a literal 'null' that holds the word null, so
  // that it is not taken for the empty value; removed from every statement
  // before it runs.
  static constexpr char16_t TextMark = 0xFDD0;

  virtual ~Connection();

  // Fails (null) when the file is missing or is not a database; never
  // creates or alters the file. *code gets SQLite's primary result code of
  // the failure (SQLITE_BUSY while another program holds the file locked),
  // 0 when the file is missing.
  static std::unique_ptr<Connection> OpenSqlite(const QString& path, QString* error = nullptr,
                                                int* code = nullptr);
  // How long a SQLite connection waits for another program's lock before
  // it fails with SQLITE_BUSY, read anew at every try of a wait.
  static void SetBusyWait(int milliseconds);
  static int BusyWait();

  // Every SQLite read is stopped once it runs longer than the bound of its
  // kind (0: never) and fails with SQLITE_INTERRUPT and the words set by
  // SetInterruptedText(), having read nothing that stays. A read is a
  // record source's unless a BoundedRead names it otherwise.
  using ReadKind = ReadPolicy::Kind;
  static void SetReadBound(ReadKind kind, int milliseconds);
  static int ReadBound(ReadKind kind);
  static bool IsInterruptedCode(int code);
  // While it lives, the reads of c are of that kind.
  class BoundedRead {
   public:
    BoundedRead(Connection* c, ReadKind kind);
    ~BoundedRead();
    BoundedRead(const BoundedRead&) = delete;
    BoundedRead& operator=(const BoundedRead&) = delete;

   private:
    Connection* c_;
    ReadKind kept_ = ReadKind::RecordSource;
  };
  static std::unique_ptr<Connection> OpenOdbc(const QString& connectionString,
                                              QString* error = nullptr);
  // A FreeTDS connection string; every value brace-quoted.
  static QString SqlServerConnectionString(const QString& server, const QString& database,
                                           const QString& user, const QString& password);

  // Runs a statement; a failure leaves the text in LastError().
  virtual bool Execute(const QString& sql, int* rowsAffected = nullptr);
  // Runs a statement with "?" placeholders bound to values.
  virtual bool ExecuteBound(const QString& sql, const QVariantList& values,
                            int* rowsAffected = nullptr);
  // Runs a statement as ExecuteBound does; inside a transaction it stays
  // prepared for further runs of the same text until the outermost
  // transaction ends.
  virtual bool ExecuteRepeated(const QString& sql, const QVariantList& values,
                               int* rowsAffected = nullptr);
  // Whether ExecuteRepeated reaches a database of this connection's own; a
  // stand-in that only records text says no, and is sent whole statements.
  virtual bool CanRepeat() const;
  // Runs a query and fetches every row. SQLite refuses a statement that
  // would write.
  virtual bool Query(const QString& sql, QueryResult* out);
  // As Query, but adds the rows to those out holds; a result of another
  // number of columns is refused. The rows read before a failure stay.
  virtual bool QueryAppend(const QString& sql, QueryResult* out);
  // The names of the columns a query returns, as typed, without reading a
  // row; what Query refuses is refused alike. A stand-in with no database
  // of its own answers with the columns of its Query.
  virtual bool QueryColumns(const QString& sql, QStringList* names);
  // What a reader compares to learn whether the database changed since it
  // last looked: SQLite's data_version (another connection committed) and
  // this connection's own change count. Unknown (Known() false) where the
  // database keeps no such counter. False, the error set, when the file
  // cannot be read (another program locks it).
  struct ChangeStamp {
    qint64 version = -1, changes = -1;
    bool Known() const { return version >= 0; }
    bool operator==(const ChangeStamp&) const = default;
  };
  virtual bool ReadChangeStamp(ChangeStamp* stamp);
  // Several reads of one state of the database: on SQLite, where no
  // transaction is open, a read transaction that EndRead ends; no other
  // connection's commit is seen until then. Elsewhere nothing is begun.
  // Nested reads join the outermost. Never held across the event loop or
  // a write: a write ends it. EndRead is false, the error set, when the
  // read transaction could not be committed; it is rolled back then, so
  // that the connection is never left inside it.
  virtual void BeginRead();
  virtual bool EndRead();
  // For tests: SQLite refuses the next COMMIT this connection sends, as a
  // COMMIT that fails, and the transaction stays open.
  void RefuseNextCommit() { readPolicy_.RefuseNextCommit(); }

  // On SQLite the outermost BeginTrans takes the write lock at once,
  // waiting for another program's at most the busy wait: a transaction
  // meets another user's lock once, before it has written anything. On a
  // file that cannot be written it begins without it.
  virtual bool BeginTrans();
  virtual bool CommitTrans();
  virtual void RollbackTrans();
  // Inside a transaction, a point the transaction can go back to: undoing
  // it takes back what was written since and leaves the transaction
  // usable, even after a failed statement; releasing it keeps the writes.
  virtual bool Savepoint(const QString& name);
  virtual bool RollbackToSavepoint(const QString& name);
  virtual bool ReleaseSavepoint(const QString& name);
  // Whether the database still holds this connection's transaction open:
  // some failures (a full disk, an I/O error, a trigger's rollback) undo
  // the whole of it. Nothing, the error set, when the database cannot tell.
  virtual std::optional<bool> InDatabaseTransaction() = 0;
  int TransactionDepth() const { return depth_; }
  // True inside a transaction that an inner rollback has doomed.
  bool RollbackOnly() const { return depth_ > 0 && failed_; }

  QString LastError() const { return lastError_; }
  // SQLite's primary result code of the last failure (SQLITE_BUSY,
  // SQLITE_CORRUPT, ...); 0 where the program refused the statement itself
  // or the database is reached through ODBC. A write refused because the
  // file is damaged keeps SQLITE_CORRUPT.
  int LastErrorCode() const { return lastErrorCode_; }
  // Whether a result code says another program holds the database
  // (SQLITE_BUSY or SQLITE_LOCKED).
  static bool IsBusyCode(int code);
  // Set once a statement found the file damaged (SQLITE_CORRUPT,
  // SQLITE_NOTADB). From then on every write and every transaction is
  // refused with DamagedText(), as is every read that meets the damage;
  // other reads still run.
  bool Damaged() const { return damaged_; }
  // True the first time it is asked after the damage was found: whoever
  // tells the user of it tells once.
  bool TakeDamageNotice();
  // The owner's words for the damage and for a NUL in a read.
  void SetDamagedText(const QString& text) { words_.damaged = text; }
  QString DamagedText() const { return words_.damaged; }
  void SetNulText(const QString& text) { words_.nul = text; }
  // The owner's words for a write refused because the file or its folder
  // cannot be written (SQLITE_READONLY, SQLITE_CANTOPEN), the disk is
  // full (SQLITE_FULL) or another program holds the database past the busy
  // wait (SQLITE_BUSY, SQLITE_LOCKED; LastErrorCode() keeps the code).
  void SetReadOnlyText(const QString& text) { words_.readOnly = text; }
  void SetFullText(const QString& text) { words_.full = text; }
  void SetBusyText(const QString& text) { words_.busy = text; }
  // The owner's words for a read stopped at its bound; @1 is the seconds.
  void SetInterruptedText(const QString& text) { words_.interrupted = text; }
  bool IsSqlite() const { return sqlite_; }
  // The SQLite connection itself (null elsewhere), for a statement trace.
  sqlite3* SqliteHandle() const { return handle_; }
  QString FilePath() const { return filePath_; }
  // The statement as this database must see it (SQLite rewrites a few
  // forms its parser lacks).
  QString Dialect(const QString& sql) const;

 protected:
  Connection();
  void SetError(const QString& e, int code = 0) {
    lastError_ = e;
    lastErrorCode_ = code;
  }

  // The server's own BEGIN, COMMIT and ROLLBACK of the outermost
  // transaction.
  virtual bool Begin() = 0;
  virtual bool Commit() = 0;
  virtual void Rollback() = 0;
  // Takes a savepoint, goes back to it, or lets go of it.
  enum class Mark { Take, Undo, Release };
  virtual bool RunMark(Mark mark, const QString& name) = 0;

  // For the servers' own classes. A write's failure: a file that cannot
  // be written or a full disk get the owner's words.
  void SetWriteError(const QString& e);
  bool RepeatSqlite(const QString& sql, const QVariantList& values, int* rowsAffected);
  void ReleaseKept();
  sqlite3* handle_ = nullptr;
  QSqlDatabase db_;

 private:
  // Failures (ConnectionErrors.cpp).
  // Sets the error with the result code SQLite holds for it.
  void SetSqliteError(const QString& e);
  // The error of a read: a refused pragma, a read stopped at its bound, or
  // what SQLite said.
  void SetReadError(const QString& e);
  // False, with DamagedText() as the error, once the file is damaged.
  bool RefuseWhenDamaged();

  // Statements that write (ConnectionExecuting.cpp).
  bool Prepare(class QSqlQuery& q, const QString& sql);
  bool ExecuteSqlite(const QString& sql, const QVariantList& values, int* rowsAffected);
  bool ExecuteOdbc(const QString& sql, const QVariantList& values, int* rowsAffected);
  bool RepeatOdbc(const QString& sql, const QVariantList& values, int* rowsAffected);
  bool CheckPlaceholders(int placeholders, const QVariantList& values);
  // Reads what an executed ODBC query answered.
  bool Finish(class QSqlQuery& q, bool executed, int* rowsAffected);

  // Queries (ConnectionReading.cpp).
  // False, the error set, when the database is closed or sql holds a NUL.
  bool CanRead(const QString& sql);
  bool Read(const QString& sql, QueryResult* out);
  bool QuerySqlite(const QString& sql, QueryResult* out);
  bool QueryOdbc(const QString& sql, QueryResult* out);
  // Prepares a read as it stands; null, the error set, when it fails.
  SqliteStatement PrepareReading(const QString& sql);
  // The statement of a query that only reads; null, the error set, otherwise.
  SqliteStatement PrepareQuery(const QString& sql);
  // Runs a single query forward-only; false, the error set, otherwise.
  bool ExecOdbcQuery(class QSqlQuery& q, const QString& sql);
  // Names the result's columns in an empty out; false when out has another number.
  bool TakeColumns(const QStringList& names, QueryResult* out);

  // Transactions (ConnectionTransactions.cpp).
  // Ends the read transaction under way, if any; as EndRead.
  bool EndReadNow();

  QString name_;
  bool sqlite_ = false;
  QString filePath_;
  QString lastError_;
  int lastErrorCode_ = 0;
  ErrorWording words_;
  bool damaged_ = false;
  bool damageTold_ = false;
  ReadPolicy readPolicy_;
  int depth_ = 0;
  bool failed_ = false;
  int readDepth_ = 0;
  bool readBegun_ = false;
  std::unique_ptr<KeptStatements> kept_;
};

}  // namespace rd
