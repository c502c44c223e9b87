#include "platform/db/PagedQuery.h"

#include <QHash>
#include <algorithm>
#include <utility>

#include "platform/db/Connection.h"

namespace rd {

namespace {
// Every state of every query has an id of its own.
quint64 NextStateId() {
  static quint64 last = 0;
  return ++last;
}
}  // namespace

PagedQuery::Paging& PagedQuery::DefaultPaging() {
  static Paging paging;
  return paging;
}

bool PagedQuery::Failure::Busy() const { return Connection::IsBusyCode(code); }

PagedQuery::Scope::Scope(std::shared_ptr<PagedQuery> query)
    : keep_(std::move(query)), query_(keep_.get()) {
  if (query_ && query_->scopes_++ == 0) query_->BeginState();
}

PagedQuery::Scope::Scope(PagedQuery& query) : query_(&query) {
  if (query_->scopes_++ == 0) query_->BeginState();
}

PagedQuery::Scope::~Scope() {
  if (query_ && --query_->scopes_ == 0) query_->EndScope();
}

bool PagedQuery::Scope::Ok() const { return !query_ || query_->scopeOk_; }

void PagedQuery::BeginState() {
  failure_ = {};
  scopeFailure_.reset();
  scopeMoved_ = false;
  scopeOk_ = false;
  scopeDb_ = Db();
  if (!scopeDb_) {
    Fail(nullptr);
    return;
  }
  scopeDb_->BeginRead();
  Connection::ChangeStamp now;
  if (!ReadStamp(&now)) return;
  // The reads of the renewal are of the scope.
  scopeOk_ = true;
  if (!opened_)
    state_ = FreshState(now);
  else if (now != state_.stamp)
    scopeOk_ = Renew(now);
}

void PagedQuery::EndScope() {
  // The database's read ends before anyone is told; an end that failed is
  // the scope's failure.
  if (scopeDb_ && !scopeDb_->EndRead() && !scopeFailure_)
    scopeFailure_ = failure_ = Failure{scopeDb_->LastError(), scopeDb_->LastErrorCode()};
  scopeDb_ = nullptr;
  const std::optional<Failure> failure = std::exchange(scopeFailure_, std::nullopt);
  const bool moved = std::exchange(scopeMoved_, false);
  if (listener_.ended && (failure || moved)) listener_.ended(failure ? &*failure : nullptr, moved);
}

PagedQuery::State PagedQuery::FreshState(const Connection::ChangeStamp& stamp) const {
  State state;
  state.id = NextStateId();
  state.stamp = stamp;
  state.hasStamp = stamp.Known();
  state.count = state_.count;
  state.pages = PageBook(paging_.pageRows, paging_.maxPages);
  return state;
}

bool PagedQuery::Renew(const Connection::ChangeStamp& stamp) {
  QStringList shown;
  for (int row = shownFirst_; row <= shownLast_; ++row) shown << KeyAt(row);
  state_ = FreshState(stamp);
  bool seamMoved = false;
  if (!Count() || !ReadMissing(shownFirst_, shownLast_, &seamMoved)) {
    // Not a whole state: the next scope begins it anew.
    state_.stamp = {-2, -2};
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
  std::shared_ptr<PagedQuery> paged(new PagedQuery);
  paged->connection_ = std::move(connection);
  paged->syntax_ = syntax;
  paged->paging_ = paging;
  paged->query_ = query;
  paged->orderBy_ = orderBy;
  paged->state_.pages = PageBook(paging.pageRows, paging.maxPages);
  if (!paged->ReadFirstPage()) {
    *failure = paged->failure_;
    return nullptr;
  }
  return paged;
}

std::shared_ptr<PagedQuery> PagedQuery::Sorted(int column, bool descending,
                                               Failure* failure) const {
  *failure = {};
  std::shared_ptr<PagedQuery> sorted(new PagedQuery(Unread()));
  sorted->unsorted_ = query_;
  sorted->query_ = SortedQuery(syntax_, query_, int(columns_.size()));
  sorted->orderBy_ = OrderByColumn(syntax_, column + 1, descending, tieColumn_ + 1);
  Connection* db = Db();
  if (!db) {
    failure->reason = Failure::Reason::Closed;
    return nullptr;
  }
  // A query the database cannot order so fails to prepare, and says nothing.
  QStringList names;
  if (!db->QueryColumns(PageStatement(syntax_, sorted->query_, sorted->orderBy_, 0, 1), &names)) {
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
  if (!ReadPages(0, 0, first.get())) return false;
  // The first read names the columns, even of an empty result; a sorted
  // copy keeps them, as its own are only numbered.
  if (columns_.isEmpty()) {
    columns_ = first->columns;
    for (int i = 0; i < columns_.size(); ++i)
      if (columns_[i].compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) {
        tieColumn_ = i;
        break;
      }
  }
  if (!Count()) return false;
  bool more = false;
  TakePage(0, {first, 0, 0}, &more);
  opened_ = true;
  return true;
}

bool PagedQuery::ReadStamp(Connection::ChangeStamp* stamp) {
  Connection* db = Db();
  if (!db) return Fail(nullptr);
  return db->ReadChangeStamp(stamp) || Fail(db);
}

PagedQuery PagedQuery::Unread() const {
  PagedQuery query;
  query.connection_ = connection_;
  query.syntax_ = syntax_;
  query.paging_ = paging_;
  query.query_ = query_;
  query.orderBy_ = orderBy_;
  query.unsorted_ = unsorted_;
  query.columns_ = columns_;
  query.tieColumn_ = tieColumn_;
  query.shownFirst_ = shownFirst_;
  query.shownLast_ = shownLast_;
  query.state_.pages = PageBook(paging_.pageRows, paging_.maxPages);
  return query;
}

bool PagedQuery::Fail(Connection* db) {
  failure_ = db ? Failure{db->LastError(), db->LastErrorCode()}
                : Failure{QString(), 0, Failure::Reason::Closed};
  if (scopes_ > 0 && !scopeFailure_) scopeFailure_ = failure_;
  return false;
}

bool PagedQuery::FailMoving() {
  failure_ = {QString(), 0, Failure::Reason::Moving};
  if (scopes_ > 0 && !scopeFailure_) scopeFailure_ = failure_;
  return false;
}

void PagedQuery::ShowRows(int first, int last) {
  shownFirst_ = std::max(first, 0);
  shownLast_ = last;
}

bool PagedQuery::ReadPages(int firstPage, int lastPage, QueryResult* rows) {
  const int pageRows = paging_.pageRows;
  const int lead = firstPage > 0 ? 1 : 0;
  const int offset = firstPage * pageRows - lead;
  const int limit = (lastPage - firstPage + 1) * pageRows + lead + 1;
  if (ReadsById(firstPage)) {
    bool read = false;
    if (!ReadById(offset, limit, rows, &read)) return false;
    if (read) {
      NameColumns(rows);
      return true;
    }
  }
  Connection* db = Db();
  if (!db) return Fail(nullptr);
  if (!db->Query(PageStatement(syntax_, query_, orderBy_, offset, limit), rows)) return Fail(db);
  NameColumns(rows);
  return true;
}

void PagedQuery::NameColumns(QueryResult* rows) const {
  // A sorted query's own columns are numbered: whoever reads the rows by
  // name (a printout) finds the names the list shows.
  if (!unsorted_.isEmpty() && rows->columns.size() == columns_.size()) rows->columns = columns_;
}

bool PagedQuery::ReadsById(int firstPage) const {
  // The stamp keeps the keys and the pages read by them of one state.
  return !unsorted_.isEmpty() && syntax_ == Syntax::Limit && state_.hasStamp &&
         (state_.keys ? state_.keysById : firstPage > 0);
}

bool PagedQuery::ReadById(int offset, int limit, QueryResult* rows, bool* read) {
  *read = false;
  Connection* db = Db();
  if (!db) return Fail(nullptr);
  if (!HoldKeys()) return false;
  // Keys that are no whole numbers are read by position.
  if (!state_.keysById) return true;
  const QueryResult& keys = *state_.keys;
  QStringList wanted;
  for (int i = offset; i < std::min(keys.rowCount(), offset + limit); ++i)
    wanted << keys.Text(i, 0);
  // Whole numbers only: nothing of the rows' own reaches the statement.
  QueryResult found;
  const QString sql = SortedQuery(syntax_, unsorted_, int(columns_.size())) +
                      QStringLiteral("\nWHERE c1 IN (%1)").arg(wanted.join(','));
  if (!db->Query(sql, &found)) return Fail(db);
  QHash<QString, int> rowOfKey;
  for (int row = 0; row < found.rowCount(); ++row) rowOfKey.insert(found.Text(row, 0), row);
  // In one state no key vanishes: one of two rows (a join) is read by position.
  if (found.rowCount() != wanted.size() || rowOfKey.size() != wanted.size()) {
    state_.keysById = false;
    return true;
  }
  rows->columns = found.columns;
  for (const QString& key : wanted) rows->AppendRowOf(found, rowOfKey.value(key));
  *read = true;
  return true;
}

bool PagedQuery::Count() {
  Connection* db = Db();
  if (!db) return Fail(nullptr);
  QueryResult counted;
  if (!db->Query(CountStatement(syntax_, query_, int(columns_.size())), &counted) ||
      counted.rowCount() != 1)
    return Fail(db);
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
  listener_.count(state_.count, count, [&] { state_.count = count; });
  counting_ = false;
}

QString PagedQuery::RowKey(const QueryResult& rows, int row) {
  return rows.IsNull(row, 0) ? QString() : rows.Text(row, 0);
}

bool PagedQuery::TakePage(int page, const PageBook::Page& read, bool* more) {
  // With a stamp every held row is of the same state: no seam to check.
  const PageBook::RowKey seamKey =
      state_.hasStamp ? PageBook::RowKey() : [](const QueryResult& rows, int row) {
        // A row without a key is known by all its texts.
        if (!rows.IsNull(row, 0)) return rows.Text(row, 0);
        QStringList cells;
        for (int c = 0; c < rows.columns.size(); ++c) cells << rows.Text(row, c);
        return cells.join(QChar(0x1f));
      };
  if (!state_.pages.Take(page, read, seamKey, more)) return false;
  // The rows end here: the count follows.
  if (!*more) SetCount(page * paging_.pageRows + std::max(0, read.rows->rowCount() - read.lead));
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
  const int pageRows = paging_.pageRows;
  const int firstPage = first / pageRows;
  int lastPage = std::min(last, state_.count - 1) / pageRows;
  for (int page = firstPage; page <= lastPage && first < state_.count; ++page) {
    if (state_.pages.HasPage(page)) continue;
    // The pages missing from here on, read in one statement.
    int run = page;
    while (run < lastPage && !state_.pages.HasPage(run + 1)) ++run;
    auto rows = std::make_shared<QueryResult>();
    if (!ReadPages(page, run, rows.get())) return false;
    bool more = true;
    for (int lead = page > 0 ? 1 : 0; page <= run && more; ++page, lead += pageRows) {
      if (!TakePage(page, {rows, lead, 0}, &more)) {
        *seamMoved = true;
        return false;
      }
      // Rows added after the count (the server): counted again.
      if (more && (page + 1) * pageRows >= state_.count && !Count()) return false;
    }
    --page;
    lastPage = std::min(last, state_.count - 1) / pageRows;
  }
  return true;
}

QString PagedQuery::KeysStatement() const {
  if (!unsorted_.isEmpty())
    return SortedQuery(syntax_, unsorted_, int(columns_.size()), QStringLiteral("c1")) + '\n' +
           orderBy_;
  // The LIMIT keeps the inner order.
  QString inner = query_;
  if (!orderBy_.isEmpty()) inner += '\n' + orderBy_;
  return SortedQuery(syntax_, inner + QStringLiteral("\nLIMIT -1"), int(columns_.size()),
                     QStringLiteral("c1"));
}

bool PagedQuery::HoldKeys() {
  if (state_.keys) return true;
  if (syntax_ != Syntax::Limit || !state_.hasStamp) return false;
  Scope scope(*this);
  if (!scope.Ok()) return false;
  if (state_.keys) return true;
  Connection* db = Db();
  auto keys = std::make_shared<QueryResult>();
  if (!db || !db->Query(KeysStatement(), keys.get())) return Fail(db);
  state_.keysById = keys->IsWholeNumbers(0);
  state_.keys = std::move(keys);
  return true;
}

bool PagedQuery::RowOf(const QString& key, int* row) {
  *row = -1;
  Scope scope(*this);
  if (!scope.Ok()) return false;
  if (key.isNull()) return true;
  const auto find = [&](const QueryResult& rows, int first, int count, int base) {
    for (int i = first; i < first + count; ++i)
      if (!rows.IsNull(i, 0) && rows.Text(i, 0) == key) {
        *row = base + i - first;
        return true;
      }
    return false;
  };
  if (state_.all) {
    find(*state_.all, 0, state_.all->rowCount(), 0);
    return true;
  }
  state_.pages.ForEachRow([&](int at, const QueryResult& rows, int index) {
    if (rows.IsNull(index, 0) || rows.Text(index, 0) != key) return true;
    *row = at;
    return false;
  });
  if (*row >= 0) return true;
  failure_ = {};
  if (HoldKeys()) {
    find(*state_.keys, 0, state_.keys->rowCount(), 0);
    return true;
  }
  if (failure_.IsSet()) return false;
  // No stamp: only a read of every row shows every key.
  if (ReadAll() == Status::Failed) return false;
  find(*state_.all, 0, state_.all->rowCount(), 0);
  return true;
}

bool PagedQuery::KeysBetween(int first, int last, RecordKeys* keys, std::vector<int>* keyless) {
  *keys = {};
  keyless->clear();
  Scope scope(*this);
  if (!scope.Ok()) return false;
  first = std::max(first, 0);
  last = std::min(last, state_.count - 1);
  if (last < first) return true;
  if (Holds(first, last)) {
    QStringList held;
    for (int row = first; row <= last; ++row) {
      const QString key = KeyAt(row);
      if (key.isNull())
        keyless->push_back(row);
      else
        held << key;
    }
    *keys = RecordKeys(held);
    return true;
  }
  failure_ = {};
  if (HoldKeys()) {
    *keys = RecordKeys(*state_.keys, first, last, keyless);
    return true;
  }
  if (failure_.IsSet()) return false;
  // No stamp: the rows read by position, and taken only where their ends
  // are the records held there.
  Connection* db = Db();
  QueryResult rows;
  if (!db || !db->Query(PageStatement(syntax_, query_, orderBy_, first, last - first + 1), &rows))
    return Fail(db);
  const auto endMoved = [&](int row, int at) {
    int held = 0;
    const QueryResult* heldRows = Held(row, &held);
    return heldRows && (at >= rows.rowCount() || RowKey(*heldRows, held) != RowKey(rows, at));
  };
  if (rows.rowCount() != last - first + 1 || endMoved(first, 0) || endMoved(last, last - first))
    return FailMoving();
  *keys = RecordKeys(rows, 0, rows.rowCount() - 1, keyless);
  for (int& row : *keyless) row += first;
  return true;
}

bool PagedQuery::RowsOf(const RecordKeys& keys, std::vector<int>* rows, QStringList* missing) {
  rows->clear();
  missing->clear();
  Scope scope(*this);
  if (!scope.Ok()) return false;
  std::vector<char> seen(size_t(keys.Size()), 0);
  int found = 0;
  const auto look = [&](int row, const QueryResult& result, int at) {
    if (result.IsNull(at, 0)) return found < keys.Size();
    const int i = keys.IndexOf(result.Text(at, 0));
    if (i >= 0 && !seen[size_t(i)]) {
      seen[size_t(i)] = 1;
      rows->push_back(row);
      ++found;
    }
    return found < keys.Size();
  };
  const auto lookAll = [&](const QueryResult& result) {
    for (int row = 0; row < result.rowCount() && look(row, result, row);) ++row;
  };
  if (state_.all) {
    lookAll(*state_.all);
  } else {
    state_.pages.ForEachRow(look);
    if (found < keys.Size()) {
      rows->clear();
      std::fill(seen.begin(), seen.end(), 0);
      found = 0;
      failure_ = {};
      if (HoldKeys()) {
        lookAll(*state_.keys);
      } else {
        if (failure_.IsSet() || ReadAll() == Status::Failed) return false;
        lookAll(*state_.all);
      }
    }
  }
  std::sort(rows->begin(), rows->end());
  for (int i = 0; i < keys.Size() && found < keys.Size(); ++i)
    if (!seen[size_t(i)]) *missing << keys.At(i);
  return true;
}

bool PagedQuery::ListedInOrder(const RecordKeys& keys, KeyList* listed, QStringList* gone) {
  *listed = {};
  gone->clear();
  Scope scope(*this);
  if (!scope.Ok()) return false;
  failure_ = {};
  if (!HoldKeys()) return false;
  const QueryResult& order = *state_.keys;
  std::vector<char> seen(size_t(keys.Size()), 0);
  listed->Reserve(keys.Size());
  for (int row = 0; row < order.rowCount() && listed->Size() < keys.Size(); ++row) {
    if (order.IsNull(row, 0)) continue;
    const QString key = order.Text(row, 0);
    const int i = keys.IndexOf(key);
    if (i < 0 || std::exchange(seen[size_t(i)], 1)) continue;
    listed->Append(key);
  }
  for (int given = 0; given < keys.Size(); ++given)
    if (!seen[size_t(keys.GivenAt(given))]) *gone << keys.At(keys.GivenAt(given));
  return true;
}

std::vector<int> PagedQuery::HeldOrder(const RecordKeys& keys) const {
  std::vector<int> order;
  std::vector<char> seen(size_t(keys.Size()), 0);
  const auto look = [&](int, const QueryResult& rows, int at) {
    const int i = rows.IsNull(at, 0) ? -1 : keys.IndexOf(rows.Text(at, 0));
    if (i >= 0 && !seen[size_t(i)]) {
      seen[size_t(i)] = 1;
      order.push_back(i);
    }
    return int(order.size()) < keys.Size();
  };
  if (state_.all) {
    for (int row = 0; row < state_.all->rowCount() && look(row, *state_.all, row);) ++row;
  } else {
    state_.pages.ForEachRow(look);
  }
  if (int(order.size()) < keys.Size()) order.clear();
  return order;
}

bool PagedQuery::ValuesOf(const QStringList& keys, int column, QHash<QString, QString>* values) {
  values->clear();
  if (keys.isEmpty()) return true;
  Scope scope(*this);
  if (!scope.Ok()) return false;
  const QString sql = ValuesStatement(syntax_, unsorted_.isEmpty() ? query_ : unsorted_,
                                      int(columns_.size()), keys, column);
  Connection* db = Db();
  QueryResult found;
  if (!db || !db->Query(sql, &found)) return Fail(db);
  for (int row = 0; row < found.rowCount(); ++row)
    if (!found.IsNull(row, 0)) values->insert(found.Text(row, 0), found.Text(row, 1));
  return true;
}

void PagedQuery::LetGoOfAll(int around) {
  if (!state_.all) return;
  const QueryResult& all = *state_.all;
  const int n = all.rowCount();
  const int pageRows = paging_.pageRows;
  const int last = std::min(shownLast_ + around, n - 1);
  PageBook pages(pageRows, paging_.maxPages);
  for (int page = std::max(shownFirst_ - around, 0) / pageRows; page * pageRows <= last; ++page) {
    auto rows = std::make_shared<QueryResult>();
    rows->columns = all.columns;
    const int end = std::min(n, (page + 1) * pageRows);
    for (int row = page * pageRows; row < end; ++row) rows->AppendRowOf(all, row);
    bool more = false;
    pages.Take(page, {rows, 0, 0}, PageBook::RowKey(), &more);
  }
  state_.pages = std::move(pages);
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
  Connection* db = Db();
  auto rows = std::make_shared<QueryResult>();
  if (!db || !db->Query(PageStatement(syntax_, query_, orderBy_, 0, -1), rows.get())) {
    Fail(db);
    return Status::Failed;
  }
  NameColumns(rows.get());
  // Without a stamp the rows shown may be other records now: a new state.
  bool moved = false;
  for (int row = shownFirst_; row <= shownLast_ && !state_.hasStamp && !moved; ++row) {
    int at = 0;
    const QueryResult* held = Held(row, &at);
    moved = held && (row >= rows->rowCount() || RowKey(*rows, row) != RowKey(*held, at));
  }
  if (moved) state_ = FreshState(state_.stamp);
  state_.pages = PageBook(paging_.pageRows, paging_.maxPages);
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
