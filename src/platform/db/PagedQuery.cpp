/*
 * Reads a query's rows for a list page by page, holding some pages or, after ReadAll, every row.
 * The outermost Scope begins a database read and reads the change stamp; where the held rows are
 * not whole or the stamp changed, it renews by counting again, rereading the shown rows and
 * telling whether they moved. Reach reads the missing pages in runs and checks their seams. The
 * scope's end closes the read and tells the listener of a failure or of moved rows. A sorted copy
 * runs the same reads on a sorted definition.
 */
#include "platform/db/PagedQuery.h"

#include <algorithm>
#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/RecordFinder.h"

namespace rd {

PagedQuery::Paging& PagedQuery::DefaultPaging() {
  static Paging paging;
  return paging;
}

bool PagedQuery::Failure::Busy() const { return Connection::IsBusyCode(code); }

PagedQuery::Scope::Scope(std::shared_ptr<PagedQuery> query)
    : keep_(std::move(query)), query_(keep_.get()) {
  // Only the outermost scope begins the state, and nested scopes share its read and its outcome.
  if (query_ && query_->scopes_++ == 0) query_->BeginState();
}

PagedQuery::Scope::Scope(PagedQuery& query) : query_(&query) {
  if (query_->scopes_++ == 0) query_->BeginState();
}

PagedQuery::Scope::~Scope() {
  // Only the last scope to end closes the read and reports.
  if (query_ && --query_->scopes_ == 0) query_->EndScope();
}

bool PagedQuery::Scope::Ok() const { return !query_ || query_->scopeOk_; }

void PagedQuery::BeginState() {
  failure_ = {};
  scopeFailure_.reset();
  scopeMoved_ = false;
  // scopeOk_ stays false until the stamp is read, so a failed begin makes every scope of it not
  // Ok.
  scopeOk_ = false;
  scopeDb_ = Db();
  if (!scopeDb_) {
    Fail(nullptr);
    return;
  }
  scopeDb_->BeginRead();
  Connection::ChangeStamp now;
  if (!scopeDb_->ReadChangeStamp(&now)) {
    Fail(scopeDb_);
    return;
  }
  // The reads of the renewal are of the scope.
  scopeOk_ = true;
  // A query not yet opened has nothing to renew and just takes a new state with the stamp. An
  // opened one renews when its rows are not whole or the stamp differs.
  if (!opened_)
    state_ = state_.Next(now);
  else if (!state_.whole || now != state_.stamp)
    scopeOk_ = Renew(now);
}

void PagedQuery::EndScope() {
  // The database's read ends before anyone is told; an end that failed is
  // the scope's failure.
  if (scopeDb_ && !scopeDb_->EndRead() && !scopeFailure_)
    scopeFailure_ = failure_ = Failure{scopeDb_->LastError(), scopeDb_->LastErrorCode()};
  scopeDb_ = nullptr;
  // Both are cleared before the listener runs, so a scope it opens starts fresh.
  const std::optional<Failure> failure = std::exchange(scopeFailure_, std::nullopt);
  const bool moved = std::exchange(scopeMoved_, false);
  if (listener_.ended && (failure || moved)) listener_.ended(failure ? &*failure : nullptr, moved);
}

bool PagedQuery::Renew(const Connection::ChangeStamp& stamp) {
  QStringList shown;
  // The keys are taken before the state is replaced. A row not held gives a null key, and a null
  // key is never counted as moved.
  for (int row = shownFirst_; row <= shownLast_; ++row) shown << KeyAt(row);
  state_ = state_.Next(stamp);
  bool seamMoved = false;
  if (!Count() || !ReadMissing(shownFirst_, shownLast_, &seamMoved)) {
    state_.whole = false;
    if (seamMoved) FailMoving();
    return false;
  }
  bool moved = false;
  for (int i = 0; i < shown.size() && !moved; ++i)
    moved = !shown[i].isNull() && shown[i] != KeyAt(shownFirst_ + i);
  scopeMoved_ = scopeMoved_ || moved;
  if (listener_.renewed) listener_.renewed(moved);
  return true;
}

std::shared_ptr<PagedQuery> PagedQuery::Open(ConnectionSource connection, Syntax syntax,
                                             const QString& query, const QString& orderBy,
                                             Failure* failure, Paging paging) {
  std::shared_ptr<PagedQuery> paged(
      new PagedQuery({std::move(connection), syntax, paging, query, orderBy}));
  if (!paged->ReadFirstPage()) {
    *failure = paged->failure_;
    return nullptr;
  }
  return paged;
}

std::shared_ptr<PagedQuery> PagedQuery::Sorted(int column, bool descending,
                                               Failure* failure) const {
  *failure = {};
  std::shared_ptr<PagedQuery> sorted(new PagedQuery(def_.SortedBy(column, descending)));
  sorted->ShowRows(shownFirst_, shownLast_);
  Connection* db = Db();
  if (!db) {
    failure->reason = Failure::Reason::Closed;
    return nullptr;
  }
  // A query the database cannot order so fails to prepare, and says nothing.
  QStringList names;
  // Preparing a one-row page tests whether the database accepts the order. Only a busy refusal is
  // passed to the caller; any other refusal leaves failure empty.
  if (!db->QueryColumns(sorted->def_.PageStatement(0, 1), &names)) {
    const Failure refused{db->LastError(), db->LastErrorCode()};
    if (refused.Busy()) *failure = refused;
    return nullptr;
  }
  if (!sorted->ReadFirstPage()) {
    *failure = sorted->failure_;
    return nullptr;
  }
  return sorted;
}

bool PagedQuery::ReadFirstPage() {
  Scope scope(*this);
  if (!scope.Ok()) return false;
  auto first = std::make_shared<QueryResult>();
  // Page 0 alone: with 100 rows a page this reads offset 0, limit 101, and the extra row tells
  // whether more follow.
  if (!ReadPages(0, 0, first.get())) return false;
  // The definition's last part: the columns the first read names.
  if (def_.columns.isEmpty()) def_.columns = first->columns;
  if (!Count()) return false;
  bool more = false;
  TakePage(0, {first, 0, 0}, &more);
  opened_ = true;
  return true;
}

PagedQuery::PagedQuery(PagedDefinition definition) : def_(std::move(definition)) {
  state_.pages = PageBook(def_.paging.pageRows, def_.paging.maxPages);
}

bool PagedQuery::Fail(Connection* db) {
  return Fail(db ? Failure{db->LastError(), db->LastErrorCode()}
                 : Failure{QString(), 0, Failure::Reason::Closed});
}

bool PagedQuery::Fail(const Failure& failure) {
  failure_ = failure;
  if (scopes_ > 0 && !scopeFailure_) scopeFailure_ = failure_;
  return false;
}

void PagedQuery::ShowRows(int first, int last) {
  shownFirst_ = std::max(first, 0);
  shownLast_ = last;
}

bool PagedQuery::ReadPages(int firstPage, int lastPage, QueryResult* rows) {
  const int pageRows = def_.paging.pageRows;
  // Every page but the first starts one row early at the seam row, and one row past the last page
  // is read. For pages 2 to 3 of 100 rows: lead 1, offset 199, limit 202.
  const int lead = firstPage > 0 ? 1 : 0;
  const int offset = firstPage * pageRows - lead;
  const int limit = (lastPage - firstPage + 1) * pageRows + lead + 1;
  bool read = false;
  if (!RecordFinder(*this).ReadSortedPage(firstPage, offset, limit, rows, &read)) return false;
  // RecordFinder may read a sorted page its own way, and the page statement is sent only where it
  // read nothing.
  if (!read && !Read(def_.PageStatement(offset, limit), rows)) return false;
  NameColumns(rows);
  return true;
}

void PagedQuery::NameColumns(QueryResult* rows) const {
  // A sorted query's own columns are numbered: whoever reads the rows by
  // name (a printout) finds the names the list shows.
  if (def_.IsSorted() && rows->columns.size() == def_.columns.size()) rows->columns = def_.columns;
}

bool PagedQuery::Count() {
  QueryResult counted;
  if (!Read(def_.CountStatement(), &counted)) return false;
  // A count that is not exactly one row fails with the connection's last error.
  if (counted.rowCount() != 1) return Fail(Db());
  SetCount(std::max(0, counted.Cell(0, 0).toInt()));
  return true;
}

void PagedQuery::SetCount(int count) {
  if (count == state_.count) return;
  if (!listener_.count) {
    state_.count = count;
    return;
  }
  // The listener tells its views; what they ask meanwhile reads nothing.
  counting_ = true;
  // The new count takes effect only when the listener runs the callback. Meanwhile counting_ makes
  // Reach answer Read without reading.
  listener_.count(state_.count, count, [&] { state_.count = count; });
  counting_ = false;
}

QString PagedQuery::RowKey(const QueryResult& rows, int row) {
  return rows.IsNull(row, 0) ? QString() : rows.Text(row, 0);
}

bool PagedQuery::TakePage(int page, const PageBook::Page& read, bool* more) {
  // With a stamp every held row is of the same state: no seam to check.
  const PageBook::RowKey seamKey = state_.HasStamp() ? PageBook::RowKey() : PageBook::KeyOrTexts;
  if (!state_.pages.Take(page, read, seamKey, more)) return false;
  // The rows end here: the count follows.
  const int pageRows = def_.paging.pageRows;
  // Page 4 of 100 rows read with lead 1 and 31 rows gives a count of 400 + 30 = 430.
  if (!*more) SetCount(page * pageRows + std::max(0, read.rows->rowCount() - read.lead));
  return true;
}

PagedQuery::Status PagedQuery::Reach(int first, int last) {
  Scope scope(*this);
  if (!scope.Ok()) return Status::Failed;
  if (counting_ || Holds(first, last)) return Status::Read;
  bool seamMoved = false;
  if (!ReadMissing(first, last, &seamMoved)) {
    // Rows moved on the server: every held row goes, and the rows are read once more.
    if (!seamMoved || !Renew(state_.stamp)) return Status::Failed;
    if (!ReadMissing(first, last, &seamMoved)) {
      if (seamMoved) FailMoving();
      return Status::Failed;
    }
  }
  const PageBook& pages = state_.pages;
  state_.pages.LetGo(pages.PageOf(std::max(first, 0)), pages.PageOf(std::max(last, 0)),
                     shownFirst_, shownLast_);
  return Status::Read;
}

bool PagedQuery::ReadMissing(int first, int last, bool* seamMoved) {
  *seamMoved = false;
  first = std::max(first, 0);
  if (last < first) return true;
  const int pageRows = def_.paging.pageRows;
  const int firstPage = first / pageRows;
  // lastPage is capped by the count, and it is computed again after each run because Count may
  // have changed it.
  int lastPage = std::min(last, state_.count - 1) / pageRows;
  for (int page = firstPage; page <= lastPage && first < state_.count; ++page) {
    if (state_.pages.HasPage(page)) continue;
    // The pages missing from here on, read in one statement.
    int run = page;
    while (run < lastPage && !state_.pages.HasPage(run + 1)) ++run;
    auto rows = std::make_shared<QueryResult>();
    if (!ReadPages(page, run, rows.get())) return false;
    bool more = true;
    // Each page of the run lies pageRows further into the same rows, after the seam row except for
    // page 0. A page with nothing after it ends the run.
    for (int lead = page > 0 ? 1 : 0; page <= run && more; ++page, lead += pageRows) {
      if (!TakePage(page, {rows, lead, 0}, &more)) {
        *seamMoved = true;
        return false;
      }
      // Rows added after the count (the server): counted again.
      if (more && (page + 1) * pageRows >= state_.count && !Count()) return false;
    }
    // The inner loop stopped one past the last page it handled, and the outer ++page resumes right
    // after that page.
    --page;
    lastPage = std::min(last, state_.count - 1) / pageRows;
  }
  return true;
}

bool PagedQuery::Read(const QString& statement, QueryResult* rows) {
  Connection* db = Db();
  // A missing connection fails as Closed, through Fail(nullptr).
  return (db && db->Query(statement, rows)) || Fail(db);
}

void PagedQuery::LetGoOfAll(int around) {
  if (!state_.all) return;
  // Only the pages within `around` rows of the shown rows are kept, copied out of the full result,
  // and then the full result is dropped.
  state_.pages.TakeRowsOf(*state_.all, std::max(shownFirst_ - around, 0), shownLast_ + around);
  state_.all.reset();
}

QString PagedQuery::KeyAt(int row) const {
  int at = 0;
  const QueryResult* rows = Held(row, &at);
  return rows ? RowKey(*rows, at) : QString();
}

PagedQuery::Status PagedQuery::ReadAll() {
  Scope scope(*this);
  if (!scope.Ok()) return Status::Failed;
  if (state_.all) return Status::Read;
  auto rows = std::make_shared<QueryResult>();
  if (!Read(def_.PageStatement(0, -1), rows.get())) return Status::Failed;
  NameColumns(rows.get());
  // Without a stamp the rows shown may be other records now: a new state.
  bool moved = false;
  // With a stamp the state is known to be the same, so no rows are compared.
  for (int row = shownFirst_; row <= shownLast_ && !state_.HasStamp() && !moved; ++row) {
    int at = 0;
    const QueryResult* held = Held(row, &at);
    // A held shown row has moved if the full read lacks it or gives it another key.
    moved = held && (row >= rows->rowCount() || RowKey(*rows, row) != RowKey(*held, at));
  }
  if (moved) state_ = state_.Next(state_.stamp);
  // Held pages are dropped, and every row now comes from state_.all.
  state_.pages = state_.pages.Emptied();
  state_.all = std::move(rows);
  SetCount(state_.all->rowCount());
  if (moved) {
    scopeMoved_ = true;
    if (listener_.renewed) listener_.renewed(true);
  }
  return Status::Read;
}

const QueryResult* PagedQuery::Held(int row, int* at) const {
  if (row < 0 || row >= state_.count) return nullptr;
  if (state_.all) {
    *at = row;
    return state_.all.get();
  }
  return state_.pages.Held(row, state_.count, at);
}

bool PagedQuery::Holds(int first, int last) const {
  return state_.all || state_.pages.Holds(first, last, state_.count);
}

int PagedQuery::HeldRows() const {
  return state_.all ? state_.all->rowCount() : state_.pages.HeldRows();
}

}  // namespace rd
