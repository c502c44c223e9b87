// The statements a paged query sends: counts, pages and sorted orders.
#include "platform/db/PagedDefinition.h"

#include "platform/db/RecordKeys.h"

namespace rd {

namespace {
// c1, c2, ...: every result column named anew by its position.
QString ColumnNames(int columns) {
  QStringList names;
  for (int c = 1; c <= columns; ++c) names << QStringLiteral("c%1").arg(c);
  return names.join(',');
}
}  // namespace

int PagedDefinition::TieColumn() const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) return i;
  return 0;
}

PagedDefinition PagedDefinition::SortedBy(int column, bool descending) const {
  PagedDefinition sorted = *this;
  sorted.unsorted = query;
  sorted.query = SortedQuery(syntax, query, int(columns.size()));
  sorted.orderBy = OrderByColumn(syntax, column + 1, descending, TieColumn() + 1);
  return sorted;
}

QString PagedDefinition::CountStatement() const {
  return CountStatement(syntax, query, int(columns.size()));
}

QString PagedDefinition::PageStatement(int offset, int limit) const {
  return PageStatement(syntax, query, orderBy, offset, limit);
}

QString PagedDefinition::KeysStatement() const {
  if (IsSorted())
    return SortedQuery(syntax, unsorted, int(columns.size()), QStringLiteral("c1")) + '\n' +
           orderBy;
  // The LIMIT keeps the inner order.
  QString inner = query;
  if (!orderBy.isEmpty()) inner += '\n' + orderBy;
  return SortedQuery(syntax, inner + QStringLiteral("\nLIMIT -1"), int(columns.size()),
                     QStringLiteral("c1"));
}

QString PagedDefinition::SortedRowsStatement(const QStringList& wholeNumberKeys) const {
  // Whole numbers only: nothing of the rows' own reaches the statement.
  return SortedQuery(syntax, unsorted, int(columns.size())) +
         QStringLiteral("\nWHERE c1 IN (%1)").arg(wholeNumberKeys.join(','));
}

QString PagedDefinition::ValuesStatement(const QStringList& keys, int column) const {
  return ValuesStatement(syntax, IsSorted() ? unsorted : query, int(columns.size()), keys, column);
}

QString PagedDefinition::CountStatement(Syntax syntax, const QString& query, int columns) {
  // On its own line, so that a comment ending the query cannot swallow it.
  QString sql = QStringLiteral("select count(*) from (") + query + QStringLiteral("\n) rdCount");
  if (syntax == Syntax::Limit || columns < 1) return sql;
  // The server takes no unnamed or twice named column in a derived table:
  // every column is named anew.
  return sql + '(' + ColumnNames(columns) + ')';
}

QString PagedDefinition::PageStatement(Syntax syntax, const QString& query, const QString& orderBy,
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

QString PagedDefinition::SortedQuery(Syntax syntax, const QString& query, int columns,
                                     const QString& select) {
  if (syntax != Syntax::Limit) return query;
  // Named by position, so that twice named or unnamed columns sort too.
  return QStringLiteral("WITH rdSorted(%1) AS (\n%2\n)\nSELECT %3 FROM rdSorted")
      .arg(ColumnNames(columns), query, select);
}

QString PagedDefinition::ValuesStatement(Syntax syntax, const QString& query, int columns,
                                         const QStringList& keys, int column) {
  // A key is compared as the text it is. On SQLite a key that is a whole
  // number as SQLite writes one is compared as that number too: a column
  // without a type compares a number with a number only. The server turns
  // the text into the column's number type where it has one.
  QStringList literals;
  for (const QString& key : keys) {
    qint64 number = 0;
    if (syntax == Syntax::Limit && KeyAsNumber(key, &number)) literals << key;
    literals << '\'' + QString(key).replace('\'', QLatin1String("''")) + '\'';
  }
  const QString select = QStringLiteral("c1, c%1").arg(column + 1);
  return (syntax == Syntax::Limit
              ? SortedQuery(syntax, query, columns, select)
              : QStringLiteral("SELECT %1 FROM (\n%2\n) rdValues(%3)")
                    .arg(select, query, ColumnNames(columns))) +
         QStringLiteral("\nWHERE c1 IN (%1)").arg(literals.join(','));
}

QString PagedDefinition::OrderByColumn(Syntax syntax, int column, bool descending, int tieColumn) {
  const bool sqlite = syntax == Syntax::Limit;
  const QString name = sqlite ? QStringLiteral("c%1") : QStringLiteral("%1");
  const QString direction = descending ? QStringLiteral(" DESC") : QString();
  const QString c = name.arg(column);
  QString order = QStringLiteral("ORDER BY ") + c + direction;
  if (sqlite)
    order = QStringLiteral("ORDER BY (%1 IS NULL OR %1 = '')%2, %1 COLLATE NOCASE%3")
                .arg(c, descending ? QString() : QStringLiteral(" DESC"), direction);
  if (tieColumn > 0 && tieColumn != column) order += ", " + name.arg(tieColumn) + direction;
  return order;
}

}  // namespace rd
