#include "platform/db/PagedQuery.h"

#include <algorithm>

#include "platform/db/Connection.h"

namespace rd {

namespace {
constexpr int kPageRows = 100;
// Pages held at once beyond those asked for last: 4,000 rows.
constexpr size_t kMaxPages = 40;
}  // namespace

bool PagedQuery::Failure::Busy() const { return Connection::IsBusyCode(code); }

QString PagedQuery::CountStatement(Syntax syntax, const QString& query, int columns) {
  // On its own line, so that a comment ending the query cannot swallow it.
  QString sql = QStringLiteral("select count(*) from (") + query + QStringLiteral("\n) rdCount");
  if (syntax == Syntax::Limit || columns < 1) return sql;
  // The server takes no unnamed or twice named column in a derived table:
  // every column is named anew.
  QStringList names;
  for (int c = 1; c <= columns; ++c) names << QStringLiteral("c%1").arg(c);
  return sql + '(' + names.join(',') + ')';
}

QString PagedQuery::PageStatement(Syntax syntax, const QString& query, const QString& orderBy,
                                  int offset, int limit) {
  QString sql = query;
  if (!orderBy.isEmpty()) sql += QLatin1Char('\n') + orderBy;
  if (syntax == Syntax::Limit) {
    // All rows: a LIMIT would cost a sorted read several times over.
    if (offset == 0 && limit < 0) return sql;
    return sql + QStringLiteral("\nLIMIT %1 OFFSET %2").arg(limit).arg(offset);
  }
  // The server pages only an ordered query; the first column (most often
  // the ID) keeps the pages apart.
  if (orderBy.isEmpty()) sql += QStringLiteral("\nORDER BY 1");
  sql += QStringLiteral("\nOFFSET %1 ROWS").arg(offset);
  if (limit >= 0) sql += QStringLiteral(" FETCH NEXT %1 ROWS ONLY").arg(limit);
  return sql;
}

QString PagedQuery::SortedQuery(Syntax syntax, const QString& query, int columns,
                                const QString& select) {
  if (syntax != Syntax::Limit) return query;
  // Named by position, so that twice named or unnamed columns sort too.
  QStringList names;
  for (int c = 1; c <= columns; ++c) names << QStringLiteral("c%1").arg(c);
  return QStringLiteral("WITH rdSorted(%1) AS (\n%2\n)\nSELECT %3 FROM rdSorted")
      .arg(names.join(','), query, select);
}

QString PagedQuery::OrderByColumn(Syntax syntax, int column, bool descending, int idColumn) {
  const bool sqlite = syntax == Syntax::Limit;
  const QString name = sqlite ? QStringLiteral("c%1") : QStringLiteral("%1");
  const QString direction = descending ? QStringLiteral(" DESC") : QString();
  const QString c = name.arg(column);
  QString order = QStringLiteral("ORDER BY ") + c + direction;
  if (sqlite)
    order = QStringLiteral("ORDER BY (%1 IS NULL OR %1 = '')%2, %1 COLLATE NOCASE%3")
                .arg(c, descending ? QString() : QStringLiteral(" DESC"), direction);
  if (idColumn > 0 && idColumn != column) order += ", " + name.arg(idColumn) + direction;
  return order;
}

PagedQuery::Scope::Scope(PagedQuery& query) : query_(query) {
  if (query_.scopes_++ == 0) query_.BeginState();
}

PagedQuery::Scope::~Scope() {
  if (--query_.scopes_ > 0) return;
  if (query_.scopeDb_) query_.scopeDb_->EndRead();
  query_.scopeDb_ = nullptr;
}

void PagedQuery::BeginState() {
  failure_ = {};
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
  hasStamp_ = now.Known();
  if (!opened_)
    stamp_ = now;
  else if (now != stamp_)
    scopeOk_ = Renew(now);
}

bool PagedQuery::Renew(const Connection::ChangeStamp& stamp) {
  QStringList shown;
  for (int row = shownFirst_; row <= shownLast_; ++row) shown << KeyAt(row);
  pages_.clear();
  all_.reset();
  ids_.reset();
  idsById_ = false;
  stamp_ = stamp;
  bool seamMoved = false;
  if (!Count() || !ReadMissing(shownFirst_, shownLast_, &seamMoved)) {
    // Not a whole state: the next scope begins it anew.
    stamp_ = {-2, -2};
    if (seamMoved) FailMoving();
    return false;
  }
  bool moved = false;
  for (int i = 0; i < shown.size() && !moved; ++i)
    moved = !shown[i].isNull() && shown[i] != KeyAt(shownFirst_ + i);
  if (follower_.renewed) follower_.renewed(moved);
  return true;
}

std::shared_ptr<PagedQuery> PagedQuery::Open(ConnectionSource connection, Syntax syntax,
                                             const QString& query, const QString& orderBy,
                                             Failure* failure) {
  std::shared_ptr<PagedQuery> paged(new PagedQuery);
  paged->connection_ = std::move(connection);
  paged->syntax_ = syntax;
  paged->query_ = query;
  paged->orderBy_ = orderBy;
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
  sorted->orderBy_ = OrderByColumn(syntax_, column + 1, descending, idColumn_ + 1);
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
    for (int i = 0; i < columns_.size() && idColumn_ < 0; ++i)
      if (columns_[i].compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) idColumn_ = i;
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
  query.query_ = query_;
  query.orderBy_ = orderBy_;
  query.unsorted_ = unsorted_;
  query.columns_ = columns_;
  query.idColumn_ = idColumn_;
  query.shownFirst_ = shownFirst_;
  query.shownLast_ = shownLast_;
  return query;
}

bool PagedQuery::Fail(Connection* db) {
  failure_ = db ? Failure{db->LastError(), db->LastErrorCode()}
                : Failure{QString(), 0, Failure::Reason::Closed};
  return false;
}

bool PagedQuery::FailMoving() {
  failure_ = {QString(), 0, Failure::Reason::Moving};
  return false;
}

void PagedQuery::ShowRows(int first, int last) {
  shownFirst_ = std::max(first, 0);
  shownLast_ = last;
}

bool PagedQuery::ReadPages(int firstPage, int lastPage, QueryResult* rows) {
  const int lead = firstPage > 0 ? 1 : 0;
  const int offset = firstPage * kPageRows - lead;
  const int limit = (lastPage - firstPage + 1) * kPageRows + lead + 1;
  if (ReadsById(firstPage)) {
    bool read = false;
    if (!ReadById(offset, limit, rows, &read)) return false;
    if (read) return true;
  }
  Connection* db = Db();
  if (!db) return Fail(nullptr);
  return db->Query(PageStatement(syntax_, query_, orderBy_, offset, limit), rows) || Fail(db);
}

bool PagedQuery::ReadsById(int firstPage) const {
  // The stamp keeps the IDs and the pages read by them of one state.
  return !unsorted_.isEmpty() && syntax_ == Syntax::Limit && idColumn_ >= 0 && hasStamp_ &&
         (ids_ ? idsById_ : firstPage > 0);
}

bool PagedQuery::ReadById(int offset, int limit, QueryResult* rows, bool* read) {
  *read = false;
  Connection* db = Db();
  if (!db) return Fail(nullptr);
  if (!HoldIds()) return false;
  // IDs that are no whole numbers are read by position.
  if (!idsById_) return true;
  QStringList wanted;
  for (int i = offset; i < std::min(ids_->rowCount(), offset + limit); ++i)
    wanted << ids_->Text(i, 0);
  // Whole numbers only: nothing of the rows' own reaches the statement.
  QueryResult found;
  const QString sql = SortedQuery(syntax_, unsorted_, int(columns_.size())) +
                      QStringLiteral("\nWHERE c%1 IN (%2)").arg(idColumn_ + 1).arg(wanted.join(','));
  if (!db->Query(sql, &found)) return Fail(db);
  QHash<QString, int> rowOfId;
  for (int row = 0; row < found.rowCount(); ++row) rowOfId.insert(found.Text(row, idColumn_), row);
  // In one state no ID vanishes: one of two rows (a join) is read by position.
  if (found.rowCount() != wanted.size() || rowOfId.size() != wanted.size()) {
    idsById_ = false;
    return true;
  }
  rows->columns = found.columns;
  for (const QString& key : wanted) rows->AppendRowOf(found, rowOfId.value(key));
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
  if (count == count_) return;
  if (!follower_.count) {
    count_ = count;
    return;
  }
  // The follower tells its views; what they ask meanwhile reads nothing.
  counting_ = true;
  follower_.count(count_, count, [&] { count_ = count; });
  counting_ = false;
}

QString PagedQuery::RowKey(const QueryResult& rows, int row) const {
  if (idColumn_ >= 0) return rows.Text(row, idColumn_);
  QStringList cells;
  for (int c = 0; c < rows.columns.size(); ++c) cells << rows.Text(row, c);
  return cells.join(QChar(0x1f));
}

bool PagedQuery::TakePage(int page, const Page& read, bool* more) {
  const QueryResult& rows = *read.rows;
  const int lead = read.lead;
  const int got = rows.rowCount() - lead;
  // With a stamp every held row is of the same state: no seam to check.
  const bool seams = !hasStamp_;
  const auto before = pages_.find(page - 1);
  if (seams && before != pages_.end()) {
    const Page& prev = before->second;
    if (lead == 0 || rows.rowCount() < lead || prev.size != kPageRows ||
        RowKey(rows, lead - 1) != RowKey(*prev.rows, prev.lead + prev.size - 1))
      return false;
  }
  const auto after = pages_.find(page + 1);
  if (seams && after != pages_.end() &&
      (got <= kPageRows ||
       RowKey(rows, lead + kPageRows) != RowKey(*after->second.rows, after->second.lead)))
    return false;
  *more = got > kPageRows;
  const int size = std::clamp(got, 0, kPageRows);
  if (size > 0) pages_[page] = {read.rows, lead, size};
  if (!*more) {
    // The rows end here: the count and the pages beyond follow.
    pages_.erase(pages_.upper_bound(page), pages_.end());
    SetCount(page * kPageRows + size);
  }
  return true;
}

PagedQuery::Status PagedQuery::Reach(int first, int last) {
  Scope scope(*this);
  if (!scope.Ok()) return Status::Failed;
  if (counting_ || Holds(first, last)) return Status::Read;
  bool seamMoved = false;
  if (!ReadMissing(first, last, &seamMoved)) {
    // Rows moved on the server: every held row goes, and the rows are read once more.
    if (!seamMoved || !Renew(stamp_)) return Status::Failed;
    if (!ReadMissing(first, last, &seamMoved)) {
      if (seamMoved) FailMoving();
      return Status::Failed;
    }
  }
  LetGo(std::max(first, 0) / kPageRows, std::max(last, 0) / kPageRows);
  return Status::Read;
}

bool PagedQuery::ReadMissing(int first, int last, bool* seamMoved) {
  *seamMoved = false;
  first = std::max(first, 0);
  if (last < first) return true;
  const int firstPage = first / kPageRows;
  int lastPage = std::min(last, count_ - 1) / kPageRows;
  for (int page = firstPage; page <= lastPage && first < count_; ++page) {
    if (pages_.count(page)) continue;
    // The pages missing from here on, read in one statement.
    int run = page;
    while (run < lastPage && !pages_.count(run + 1)) ++run;
    auto rows = std::make_shared<QueryResult>();
    if (!ReadPages(page, run, rows.get())) return false;
    bool more = true;
    for (int lead = page > 0 ? 1 : 0; page <= run && more; ++page, lead += kPageRows) {
      if (!TakePage(page, {rows, lead, 0}, &more)) {
        *seamMoved = true;
        return false;
      }
      // Rows added after the count (the server): counted again.
      if (more && (page + 1) * kPageRows >= count_ && !Count()) return false;
    }
    --page;
    lastPage = std::min(last, count_ - 1) / kPageRows;
  }
  return true;
}

QString PagedQuery::IdsStatement() const {
  if (!unsorted_.isEmpty())
    return SortedQuery(syntax_, unsorted_, int(columns_.size()),
                       QStringLiteral("c%1").arg(idColumn_ + 1)) +
           '\n' + orderBy_;
  // The order's own names stay those of the query's columns; the LIMIT
  // keeps the inner order.
  QString inner = query_;
  if (!orderBy_.isEmpty()) inner += '\n' + orderBy_;
  return QStringLiteral("SELECT \"%1\" FROM (\n%2\nLIMIT -1\n)")
      .arg(QString(columns_[idColumn_]).replace('"', QLatin1String("\"\"")), inner);
}

bool PagedQuery::HoldIds() {
  if (ids_) return true;
  if (idColumn_ < 0 || syntax_ != Syntax::Limit || !hasStamp_) return false;
  Scope scope(*this);
  if (!scope.Ok()) return false;
  if (ids_) return true;
  Connection* db = Db();
  auto ids = std::make_shared<QueryResult>();
  if (!db || !db->Query(IdsStatement(), ids.get())) return Fail(db);
  idsById_ = ids->IsWholeNumbers(0);
  ids_ = std::move(ids);
  return true;
}

bool PagedQuery::CanScanAll() {
  if (all_) return true;
  Scope scope(*this);
  if (!scope.Ok()) return false;
  if (HoldIds()) return true;
  // Without the order's IDs only a read of every row shows every key.
  const bool noIds = idColumn_ < 0 || syntax_ != Syntax::Limit || !hasStamp_;
  return noIds && ReadAll() == Status::Read;
}

void PagedQuery::ForEachKey(bool heldOnly, const std::function<bool(int, const QString&)>& visit) {
  if (all_) {
    for (int row = 0; row < all_->rowCount(); ++row)
      if (!visit(row, RowKey(*all_, row))) return;
    return;
  }
  if (heldOnly || !ids_) {
    for (const auto& [page, held] : pages_)
      for (int i = 0; i < held.size; ++i)
        if (!visit(page * kPageRows + i, RowKey(*held.rows, held.lead + i))) return;
    return;
  }
  for (int row = 0; row < ids_->rowCount(); ++row)
    if (!visit(row, ids_->Text(row, 0))) return;
}

bool PagedQuery::KeysOf(int first, int last, RecordKeys* keys) {
  Scope scope(*this);
  if (!scope.Ok()) return false;
  failure_ = {};
  first = std::max(first, 0);
  last = std::min(last, count_ - 1);
  if (!Holds(first, last) && HoldIds()) {
    *keys = RecordKeys(*ids_, first, last);
    return true;
  }
  QStringList held;
  for (int row = first; row <= last; ++row)
    if (const QString key = KeyAt(row); !key.isNull()) held << key;
  *keys = RecordKeys(held);
  return !failure_.IsSet();
}

bool PagedQuery::RowsOf(const RecordKeys& keys, std::vector<int>* rows, QStringList* missing) {
  Scope scope(*this);
  rows->clear();
  missing->clear();
  if (!scope.Ok()) return false;
  failure_ = {};
  std::vector<char> seen(size_t(keys.Size()), 0);
  int found = 0;
  const auto look = [&](int row, const QString& key) {
    const int i = keys.IndexOf(key);
    if (i >= 0 && !seen[size_t(i)]) {
      seen[size_t(i)] = 1;
      rows->push_back(row);
      ++found;
    }
    return found < keys.Size();
  };
  ForEachKey(true, look);
  if (found < keys.Size()) {
    if (!CanScanAll()) return false;
    rows->clear();
    std::fill(seen.begin(), seen.end(), 0);
    found = 0;
    ForEachKey(false, look);
  }
  std::sort(rows->begin(), rows->end());
  for (int i = 0; i < keys.Size() && found < keys.Size(); ++i)
    if (!seen[size_t(i)]) *missing << keys.At(i);
  return true;
}

bool PagedQuery::RowsWhere(const std::function<bool(const QString& key)>& selected,
                           std::vector<int>* rows) {
  Scope scope(*this);
  rows->clear();
  if (!scope.Ok()) return false;
  failure_ = {};
  if (!CanScanAll()) return false;
  ForEachKey(false, [&](int row, const QString& key) {
    if (selected(key)) rows->push_back(row);
    return true;
  });
  return true;
}

void PagedQuery::LetGoOfAll(int around) {
  if (!all_) return;
  const int n = all_->rowCount();
  const int last = std::min(shownLast_ + around, n - 1);
  for (int page = std::max(shownFirst_ - around, 0) / kPageRows; page * kPageRows <= last;
       ++page) {
    auto rows = std::make_shared<QueryResult>();
    rows->columns = all_->columns;
    const int end = std::min(n, (page + 1) * kPageRows);
    for (int row = page * kPageRows; row < end; ++row) rows->AppendRowOf(*all_, row);
    pages_[page] = {rows, 0, end - page * kPageRows};
  }
  all_.reset();
}

QString PagedQuery::KeyAt(int row) const {
  int at = 0;
  const QueryResult* rows = Held(row, &at);
  return rows ? RowKey(*rows, at) : QString();
}

void PagedQuery::LetGo(int firstPage, int lastPage) {
  const int shownFirstPage = shownFirst_ / kPageRows;
  const int shownLastPage = std::max(shownLast_, 0) / kPageRows;
  // How far a page lies from those asked for and those shown.
  const auto distance = [&](int page) {
    const auto from = [page](int low, int high) {
      return page < low ? low - page : (page > high ? page - high : 0);
    };
    return std::min(from(firstPage, lastPage), from(shownFirstPage, shownLastPage));
  };
  while (pages_.size() > kMaxPages) {
    auto farthest = pages_.begin();
    for (auto it = pages_.begin(); it != pages_.end(); ++it)
      if (distance(it->first) > distance(farthest->first)) farthest = it;
    if (distance(farthest->first) == 0) return;
    pages_.erase(farthest);
  }
}

PagedQuery::Status PagedQuery::ReadAll() {
  Scope scope(*this);
  if (!scope.Ok()) return Status::Failed;
  if (all_) return Status::Read;
  Connection* db = Db();
  auto rows = std::make_shared<QueryResult>();
  if (!db || !db->Query(PageStatement(syntax_, query_, orderBy_, 0, -1), rows.get())) {
    Fail(db);
    return Status::Failed;
  }
  // Without a stamp the rows shown may be other records now.
  bool moved = false;
  for (int row = shownFirst_; row <= shownLast_ && !hasStamp_ && !moved; ++row) {
    const QString was = KeyAt(row);
    moved = !was.isNull() && (row >= rows->rowCount() || RowKey(*rows, row) != was);
  }
  pages_.clear();
  all_ = std::move(rows);
  SetCount(all_->rowCount());
  if (moved && follower_.renewed) follower_.renewed(true);
  return Status::Read;
}

const QueryResult* PagedQuery::Held(int row, int* at) const {
  if (row < 0 || row >= count_) return nullptr;
  if (all_) {
    *at = row;
    return all_.get();
  }
  const auto it = pages_.find(row / kPageRows);
  if (it == pages_.end() || row % kPageRows >= it->second.size) return nullptr;
  *at = it->second.lead + row % kPageRows;
  return it->second.rows.get();
}

bool PagedQuery::Holds(int first, int last) const {
  if (all_) return true;
  last = std::min(last, count_ - 1);
  for (int page = std::max(first, 0) / kPageRows; page * kPageRows <= last; ++page)
    if (!pages_.count(page)) return false;
  return true;
}

int PagedQuery::HeldRows() const {
  if (all_) return all_->rowCount();
  int rows = 0;
  for (const auto& entry : pages_) rows += entry.second.size;
  return rows;
}

}  // namespace rd
