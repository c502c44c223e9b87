#pragma once

namespace rd {

class Connection;

// Joins or starts a transaction; rolls back unless Commit() succeeded.
class Transaction {
 public:
  explicit Transaction(Connection& c);
  ~Transaction();
  bool Started() const { return ok_; }
  bool Commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Connection& c_;
  bool ok_ = false;
  bool done_ = false;
};

}  // namespace rd
