#pragma once
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace rd {

// What a read of a SQLite connection may do, and for how long; reads
// through ODBC are held to queries by their text (QueryGuard). While a
// read is prepared or stepped, SQLite's authorizer refuses every pragma
// but those that only report, in either form, and its progress handler
// stops the read once it runs longer than the bound of its kind. Every
// statement's progress beats the StatementPulse under way.
// The authorizer is the connection's only one: it also refuses the next
// COMMIT when a test asks it to.
class ReadPolicy {
 public:
  enum class Kind { RecordSource, Lookup };
  // The bound of a kind for every connection, in milliseconds (0: never).
  static void SetBound(Kind kind, int milliseconds);
  static int Bound(Kind kind);

  // Hands SQLite this policy's authorizer and progress handler; the
  // policy outlives the connection's handle.
  void Install(sqlite3* handle);
  Kind KindNow() const { return kind_; }
  void SetKindNow(Kind kind) { kind_ = kind; }
  int BoundNow() const { return Bound(kind_); }
  void RefuseNextCommit() { refuseCommit_ = true; }

  // Marks a read under way and starts its clock.
  class Reading {
   public:
    explicit Reading(ReadPolicy& policy);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    ReadPolicy& policy_;
  };
  // Whether the last read refused a pragma, and whether it was a table
  // named like one.
  bool PragmaRefused() const { return pragmaRefused_; }
  bool PragmaTableRefused() const { return pragmaTableRefused_; }

  // The schema's tables that the authorizer could take for pragmas, read
  // beforehand since the authorizer may run no SQL itself; a table of the
  // schema is read whatever its name. Taken for one read, forgotten before
  // the next. False, with *error, when they cannot be read.
  bool ReadPragmaNamedTables(sqlite3* handle, QString* error);
  void ForgetPragmaNamedTables() { pragmaNamedTables_.clear(); }

 private:
  static int Authorize(void* self, int action, const char* name, const char* value,
                       const char* database, const char* trigger);
  static int Progress(void* self);

  bool reading_ = false;
  Kind kind_ = Kind::RecordSource;
  QDeadlineTimer deadline_;
  bool pragmaRefused_ = false;
  bool pragmaTableRefused_ = false;
  bool refuseCommit_ = false;
  QStringList pragmaNamedTables_;  // "schema.table"
};

}  // namespace rd
