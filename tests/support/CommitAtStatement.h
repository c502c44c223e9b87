#pragma once
// Another user's commit placed at a statement of the program's connection:
// a rule counts the program's statements, and the commit runs once, at the
// n-th counted.
#include <sqlite3.h>

#include <QByteArray>
#include <functional>

namespace commitat {

// What a statement is to the count; Stop: the place can no longer come.
enum class Place { Pass, Count, Stop };
using Rule = std::function<Place(const QByteArray& statement)>;

inline bool IsLook(const QByteArray& statement) {
  return statement.startsWith("PRAGMA data_version");
}

// Every statement of a read after its look at the change stamp; a read
// that commits first ends the count.
inline Rule InsideARead() {
  return [reading = false](const QByteArray& statement) mutable {
    if (IsLook(statement)) {
      reading = true;
      return Place::Pass;
    }
    if (!reading) return Place::Pass;
    return statement.startsWith("COMMIT") ? Place::Stop : Place::Count;
  };
}

// Every BEGIN, the write's BEGIN IMMEDIATE too.
inline Rule AtABegin() {
  return [](const QByteArray& statement) {
    return statement.startsWith("BEGIN") ? Place::Count : Place::Pass;
  };
}

// The statement after each look at the change stamp: inside the read's
// state, at its end at the latest.
inline Rule AfterALook() {
  return [looked = false](const QByteArray& statement) mutable {
    const Place place = looked ? Place::Count : Place::Pass;
    looked = IsLook(statement);
    return place;
  };
}

class CommitAtStatement {
 public:
  CommitAtStatement(Rule rule, int n, std::function<void()> commit)
      : rule_(std::move(rule)), n_(n), commit_(std::move(commit)) {}
  ~CommitAtStatement() { Stop(); }
  CommitAtStatement(const CommitAtStatement&) = delete;
  CommitAtStatement& operator=(const CommitAtStatement&) = delete;

  // Told of every statement traced while on, before the rule.
  std::function<void(const QByteArray& statement)> watch;
  // Statements are traced only while on.
  bool on = true;

  // Traces the connection of handle until Stop.
  void Start(sqlite3* handle) {
    handle_ = handle;
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &Traced, this);
  }
  void Stop() {
    if (handle_) sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
    handle_ = nullptr;
  }
  bool Fired() const { return fired_; }

 private:
  static int Traced(unsigned, void* self, void*, void* sql) {
    auto* at = static_cast<CommitAtStatement*>(self);
    const QByteArray statement(static_cast<const char*>(sql));
    if (!at->on) return 0;
    if (at->watch) at->watch(statement);
    if (at->fired_ || at->n_ <= 0) return 0;
    const Place place = at->rule_(statement);
    if (place == Place::Stop) at->n_ = 0;
    if (place == Place::Count && --at->n_ == 0) {
      at->fired_ = true;
      at->commit_();
    }
    return 0;
  }

  Rule rule_;
  int n_;
  std::function<void()> commit_;
  sqlite3* handle_ = nullptr;
  bool fired_ = false;
};

}  // namespace commitat
