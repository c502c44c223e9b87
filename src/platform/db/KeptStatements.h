#pragma once
#include <QSqlQuery>
#include <QString>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "platform/db/SqliteStatement.h"

namespace rd {

// The statements ExecuteRepeated keeps prepared while a transaction
// lasts, by their text: SQLite's own, and the driver's with the number of
// placeholders its text holds. Past 64 distinct texts of one kind all of
// that kind are dropped at once.
struct KeptStatements {
  struct OdbcQuery {
    QSqlQuery query;
    int placeholders;
  };

  // The one used last is found again by comparing the text alone, so that
  // a statement run line after line is not hashed for every line.
  template <class Statement>
  class ByText {
   public:
    Statement* Find(const QString& sql) {
      if (last_ && *lastText_ == sql) return last_;
      auto it = byText_.find(sql);
      return it == byText_.end() ? nullptr : Remember(*it);
    }
    Statement* Add(const QString& sql, Statement statement) {
      if (byText_.size() >= kMaxKept) Clear();
      return Remember(*byText_.emplace(sql, std::move(statement)).first);
    }
    void Clear() {
      last_ = nullptr;
      lastText_ = nullptr;
      byText_.clear();
    }

   private:
    static constexpr size_t kMaxKept = 64;

    // Elements stay where they are when the map grows.
    Statement* Remember(std::pair<const QString, Statement>& entry) {
      lastText_ = &entry.first;
      return last_ = &entry.second;
    }

    std::unordered_map<QString, Statement> byText_;
    const QString* lastText_ = nullptr;
    Statement* last_ = nullptr;
  };

  ByText<SqliteStatement> sqlite;
  ByText<OdbcQuery> odbc;

  void Clear() {
    sqlite.Clear();
    odbc.Clear();
  }
};

}  // namespace rd
