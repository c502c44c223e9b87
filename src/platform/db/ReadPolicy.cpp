#include "platform/db/ReadPolicy.h"

#include <sqlite3.h>

#include "platform/db/SqliteStatement.h"
#include "platform/db/StatementPulse.h"

namespace rd {
namespace {

// Pragmas a read may run: those that only report. The first take a table
// or index name as their argument; the others set a value when given one.
const QStringList kNamedReadingPragmas = {"table_info", "table_xinfo", "index_list",
                                          "index_info", "index_xinfo", "foreign_key_list"};
const QStringList kBareReadingPragmas = {"page_count",     "page_size",      "user_version",
                                         "encoding",       "freelist_count", "schema_version",
                                         "application_id", "data_version"};

bool isReadingPragma(const char* name, const char* value) {
  const QString pragma = QString::fromUtf8(name).toLower();
  return kNamedReadingPragmas.contains(pragma) || (!value && kBareReadingPragmas.contains(pragma));
}

// A table-valued pragma ("select * from pragma_optimize") reaches the
// authorizer as a read of a table of that name; its own PRAGMA is prepared
// only when the read is stepped, and is checked then as well. A table of
// the schema by that name is the user's and is read instead.
bool isRefusedPragmaTable(const char* table, const char* database,
                          const QStringList& schemaTables) {
  static const QLatin1String prefix("pragma_");
  const QString name = QString::fromUtf8(table).toLower();
  if (!name.startsWith(prefix)) return false;
  const QString pragma = name.mid(prefix.size());
  if (kNamedReadingPragmas.contains(pragma) || kBareReadingPragmas.contains(pragma)) return false;
  // SQLite names a table of the schema as it was created.
  return !schemaTables.contains(QString::fromUtf8(database) + '.' + QString::fromUtf8(table));
}

// The schema's tables a table-valued pragma could be taken for, as
// "schema.table".
const char* const kPragmaNamedTables =
    "select 'main.' || name from main.sqlite_master"
    " where type = 'table' and name like 'pragma\\_%' escape '\\'"
    " union all select 'temp.' || name from temp.sqlite_master"
    " where type = 'table' and name like 'pragma\\_%' escape '\\'";

// Virtual-machine steps between two looks at a read's deadline.
constexpr int kStepsPerLook = 1000;

int& readBound(ReadPolicy::Kind kind) {
  static int lookup = 10000;
  static int recordSource = 60000;
  return kind == ReadPolicy::Kind::Lookup ? lookup : recordSource;
}

}  // namespace

void ReadPolicy::SetBound(Kind kind, int milliseconds) { readBound(kind) = milliseconds; }

int ReadPolicy::Bound(Kind kind) { return readBound(kind); }

void ReadPolicy::Install(sqlite3* handle) {
  sqlite3_set_authorizer(handle, &ReadPolicy::Authorize, this);
  sqlite3_progress_handler(handle, kStepsPerLook, &ReadPolicy::Progress, this);
}

int ReadPolicy::Authorize(void* self, int action, const char* name, const char* value,
                          const char* database, const char*) {
  auto* p = static_cast<ReadPolicy*>(self);
  if (action == SQLITE_TRANSACTION && p->refuseCommit_ && qstrcmp(name, "COMMIT") == 0) {
    p->refuseCommit_ = false;
    return SQLITE_DENY;
  }
  if (!p->reading_) return SQLITE_OK;
  const bool pragmaTable =
      action == SQLITE_READ && isRefusedPragmaTable(name, database, p->pragmaNamedTables_);
  if (!pragmaTable && !(action == SQLITE_PRAGMA && !isReadingPragma(name, value)))
    return SQLITE_OK;
  p->pragmaRefused_ = true;
  p->pragmaTableRefused_ = p->pragmaTableRefused_ || pragmaTable;
  return SQLITE_DENY;
}

int ReadPolicy::Progress(void* self) {
  auto* p = static_cast<ReadPolicy*>(self);
  if (p->reading_ && p->deadline_.hasExpired()) return 1;
  StatementPulse::Beat();
  return 0;
}

ReadPolicy::Reading::Reading(ReadPolicy& policy) : policy_(policy) {
  policy_.reading_ = true;
  policy_.pragmaRefused_ = false;
  policy_.pragmaTableRefused_ = false;
  const int bound = policy_.BoundNow();
  policy_.deadline_ = bound > 0 ? QDeadlineTimer(bound) : QDeadlineTimer(QDeadlineTimer::Forever);
}

ReadPolicy::Reading::~Reading() { policy_.reading_ = false; }

bool ReadPolicy::ReadPragmaNamedTables(sqlite3* handle, QString* error) {
  pragmaNamedTables_.clear();
  SqliteStatement stmt = PrepareSqlite(handle, QString::fromLatin1(kPragmaNamedTables), error);
  if (!stmt) return false;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    pragmaNamedTables_ << QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
  if (rc == SQLITE_DONE) return true;
  *error = QString::fromUtf8(sqlite3_errmsg(handle));
  return false;
}

}  // namespace rd
