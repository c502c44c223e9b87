#pragma once
// Customers enough for a paged browse window, another user of the same
// file, and the database's own order of the rows, for the paged-grid tests.
#include <sqlite3.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "core/modCommon.h"
#include "platform/widgets/FlexGridModel.h"
#include "support/ProgramTrace.h"
#include "tst_editor_support.h"

namespace pagedfixture {

// The customers of most cases, the sample's ten and 300 added: read in
// pages of SmallPages, they cross many pages, seams and pages let go.
inline constexpr int kSampleCustomers = 10;
inline constexpr int kAdded = 300;
inline constexpr int kCustomers = kSampleCustomers + kAdded;
inline constexpr const char* kColumns = "ID,Code,Name,City,Phone,Email,CreditLimit,Active,Remark";

// Pages of pageRows rows, maxPages held beyond those asked for and shown,
// for the queries opened while it lives.
struct SmallPages {
  rd::PagedQuery::Paging kept = rd::PagedQuery::DefaultPaging();
  explicit SmallPages(int pageRows = 5, int maxPages = 2) {
    rd::PagedQuery::DefaultPaging() = {pageRows, maxPages};
  }
  ~SmallPages() { rd::PagedQuery::DefaultPaging() = kept; }
  SmallPages(const SmallPages&) = delete;
  SmallPages& operator=(const SmallPages&) = delete;
};

// Names in mixed case, some cities empty, limits with repeats: sorts that
// need the ID to settle ties. Codes P00001 on, after the sample's.
inline void AddCustomers(int count = kAdded) {
  browsefixture::Database::Exec(
      "insert into Customer (Code, Name, City, Phone, Email, CreditLimit, Active, Remark) "
      "select printf('P%05d', x), (case x % 3 when 0 then 'alder ' when 1 then 'Birch ' "
      "else 'CEDAR ' end) || (x * 7919 % 10000), case when x % 5 = 0 then null "
      "else 'Town ' || (x % 40) end, '01 ' || x, 'p' || x || '@example.com', (x % 13) * 250, "
      "x % 2, 'Paged customer ' || x from (with recursive c(x) as (select 1 union all "
      "select x + 1 from c where x < " + QString::number(count) + ") select x from c)");
}

// The Customer source keyed by key (an expression over Customer), deleted
// by that key as text; four customers get keys that read as numbers,
// '007', '0012', '8' and '12', the first four by name.
inline void KeyCustomersByText(const QString& key) {
  browsefixture::Database::Exec(
      "update Customer set Code = case ID when 1 then '007' when 2 then '0012' when 3 then '8' "
      "when 4 then '12' else Code end");
  browsefixture::Database::Exec(
      "update tblRecordset set SelectSQL = 'select " + rd::SqlStr(key) +
      " as ID,Code,Name,City,Phone,Email,CreditLimit,Active,Remark from Customer', "
      "DeleteSQL = 'Delete from Customer where Code=''@ID''' where RsName = 'Customer'");
}

// The grid column of the field name; 0 when none.
inline int ColumnOf(rd::FlexGrid& grid, const QString& name) {
  for (int c = 1; c < grid.Cols(); ++c)
    if (grid.ColKey(c) == name) return c;
  return 0;
}

inline rd::FlexGridModel& Model(rd::FlexGrid& grid) {
  return *static_cast<rd::FlexGridModel*>(grid.model());
}
inline int RowsRead(rd::FlexGrid& grid) { return grid.Paged()->HeldRows(); }

// Column texts of the database's own query, in its order.
inline QStringList Expected(const QString& column, const QString& orderBy) {
  rd::Recordset rs;
  if (!rd::OpenRecordset(QString("select %1 from Customer %2").arg(column, orderBy), rs))
    return {};
  QStringList texts;
  for (; !rs.Eof(); rs.MoveNext()) texts << rs.Fields(0).Text();
  return texts;
}
inline QStringList Shown(rd::FlexGrid& grid, int col) {
  if (grid.ReadRows(1, grid.Rows() - 1) != rd::PagedQuery::Status::Read) return {};
  QStringList texts;
  for (int r = 1; r < grid.Rows(); ++r) texts << grid.TextMatrix(r, col);
  return texts;
}
inline QString Dump() {
  return Expected(QString("quote(ID)||quote(Code)||quote(Name)||quote(City)||quote(Phone)||"
                          "quote(Email)||quote(CreditLimit)||quote(Active)||quote(Remark)"),
                  "order by ID")
      .join('\n');
}

// Every customer's cells by ID, as the database holds them now.
inline QMap<QString, QString> RowsById() {
  rd::Recordset rs;
  QMap<QString, QString> rows;
  if (!rd::OpenRecordset(QString("select %1 from Customer").arg(kColumns), rs)) return rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    QStringList cells;
    for (int c = 0; c < rs.FieldCount(); ++c) cells << rs.Fields(c).Text();
    rows.insert(cells[0], cells.join('|'));
  }
  return rows;
}
inline QString ShownRow(rd::FlexGrid& grid, int row) {
  QStringList cells;
  for (int c = 1; c < grid.Cols(); ++c) cells << grid.TextMatrix(row, c);
  return cells.join('|');
}

// The browse window shown at 600 x 400, its first rows read.
inline bool Shown(editorsupport::Bench& bench) {
  bench.browse->resize(600, 400);
  bench.browse->show();
  if (!QTest::qWaitForWindowExposed(bench.browse.get())) return false;
  QCoreApplication::processEvents();
  return true;
}

// The sample's customers keyed by key (KeyCustomersByText) in a browse
// window shown, sorted by name where byName.
inline bool ShownKeyedByText(editorsupport::Bench& bench, const QString& key, bool byName) {
  KeyCustomersByText(key);
  bench.Browse("Customers", "Customer");
  if (!bench.browse || !Shown(bench)) return false;
  rd::FlexGrid& grid = *bench.browse->vsData();
  if (byName) {
    // The header counts from grid column 1.
    grid.horizontalHeader()->setSortIndicator(ColumnOf(grid, "Name") - 1, Qt::AscendingOrder);
    QCoreApplication::processEvents();
  }
  return true;
}

// Another user on a connection of its own, with a short wait for locks on
// the program's connection.
inline std::unique_ptr<rd::Connection> OtherUser(editorsupport::Bench& bench) {
  QString error;
  std::unique_ptr<rd::Connection> other =
      rd::Connection::OpenSqlite(bench.db.Folder().DatabasePath(), &error);
  if (!other) qFatal("%s", qPrintable(error));
  if (!rd::DbConnection->Execute("PRAGMA busy_timeout = 50")) qFatal("no busy timeout");
  return other;
}

inline void CtrlEnd(rd::FlexGrid& grid) {
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  QCoreApplication::processEvents();
}

}  // namespace pagedfixture
