#pragma once
// The floor of a Delete on the sample's customers: the record source's
// delete statement filled with each ID, run over plain sqlite3 in one
// transaction on a byte copy of the database made before the program's
// Delete ran.
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <vector>

#include "core/SqlTemplate.h"

namespace benchdelete {

// The customers' IDs in the order the grid shows them sorted by Name.
inline constexpr char kIdsByName[] =
    "select ID from Customer order by (Name is null or Name = '') desc,"
    " Name collate nocase, ID";

// count IDs (all with -1) of the order by Name from grid row first (1-based).
inline std::vector<qlonglong> IdsByName(const QString& path, int first, int count) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  std::vector<qlonglong> ids;
  sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_prepare_v2(db, QByteArray(kIdsByName) + " limit ?1 offset ?2", -1, &stmt, nullptr);
  sqlite3_bind_int(stmt, 1, count);
  sqlite3_bind_int(stmt, 2, first - 1);
  while (sqlite3_step(stmt) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return ids;
}

// The statement of the first field row of rsName that has one.
inline QString DeleteStatement(sqlite3* db, const char* rsName) {
  sqlite3_stmt* stmt = nullptr;
  QString statement;
  sqlite3_prepare_v2(db,
                     "select DeleteSQL from tblRecordset where RsName = ?1 and DeleteSQL <> ''"
                     " limit 1",
                     -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, rsName, -1, SQLITE_STATIC);
  if (sqlite3_step(stmt) == SQLITE_ROW)
    statement = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return statement;
}

// Runs rsName's delete statement for each of ids, in their order, in one
// transaction on the database at path; the time in ms from BEGIN to the end
// of COMMIT, -1 when a statement failed or did not delete one record.
inline double SqliteDeleteMs(const QString& path, const char* rsName,
                             const std::vector<qlonglong>& ids) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return -1;
  }
  const QString statement = DeleteStatement(db, rsName);
  std::vector<QByteArray> texts;
  texts.reserve(ids.size());
  for (qlonglong id : ids)
    texts.push_back(
        rd::SqlTemplate::Fill(statement, {{QStringLiteral("ID"), QString::number(id)}}).toUtf8());
  QElapsedTimer timer;
  timer.start();
  bool done = !statement.isEmpty() &&
              sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (size_t i = 0; i < texts.size() && done; ++i)
    done = sqlite3_exec(db, texts[i].constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_changes(db) == 1;
  done = done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  const double ms = timer.nsecsElapsed() / 1e6;
  if (!done) std::fprintf(stderr, "the floor's delete failed: %s\n", sqlite3_errmsg(db));
  sqlite3_close(db);
  return done ? ms : -1;
}

}  // namespace benchdelete
