// Which rows a paged query holds: pages of three rows, taken from reads
// whose rows are keyed "r<row>" in their first column.
#include <QtTest>
#include <memory>

#include "platform/db/PageBook.h"
#include "platform/db/QueryResult.h"

namespace {

// Every book here uses pages of three rows; the keys and counts expected below rely on it.
constexpr int kPageRows = 3;

// One read's rows, keyed in their first column; an empty key, or one
// that starts with "~", is NULL (the row's name still tells it).
std::shared_ptr<const rd::QueryResult> Read(const QStringList& keys) {
  // Each row's second column reads 'Name of <key>', so even a NULL key leaves a row text that the
  // keyless seam cases compare.
  auto rows = std::make_shared<rd::QueryResult>();
  rows->columns = {"ID", "Name"};
  for (const QString& key : keys) {
    const bool keyless = key.isEmpty() || key.startsWith('~');
    rows->AppendRow({keyless ? QVariant() : QVariant(key), "Name of " + key});
  }
  return rows;
}

// The keys of rows first to first + count - 1.
QStringList Keys(int first, int count) {
  QStringList keys;
  for (int row = first; row < first + count; ++row) keys << QString("r%1").arg(row);
  return keys;
}

// A page as the grid reads it: the seam row before it (none before the
// first page), then got rows from the page's first row on.
rd::PageBook::Page PageRead(int page, int got) {
  // Page 0 has no row before it; later pages start one row early, so page 2 read with got 4 holds
  // r5 to r9, with lead 1 marking r5 as the seam row.
  const int lead = page > 0 ? 1 : 0;
  return {Read(Keys(page * kPageRows - lead, lead + got)), lead, 0};
}

// Takes pages as read, without looking at their seams; the last take's more.
bool TakeAll(rd::PageBook& book, const QList<int>& pages, const QList<int>& got) {
  // Passes an empty seam check, which the takeAtSeams test expects to take any read, so a refusal
  // can only mean broken setup and aborts the run.
  bool more = false;
  for (int i = 0; i < pages.size(); ++i) {
    if (!book.Take(pages[i], PageRead(pages[i], got[i]), {}, &more))
      qFatal("a page read without seams was refused");
  }
  return more;
}

// Lists the pages from 0 to pages - 1 that HasPage reports held, to compare with expected page
// lists.
QList<int> HeldPages(const rd::PageBook& book, int pages) {
  QList<int> held;
  for (int page = 0; page < pages; ++page)
    if (book.HasPage(page)) held << page;
  return held;
}

}  // namespace

class TestPageBook : public QObject {
  Q_OBJECT
 private slots:
  // got 4 reads one row past a page of three, which the rows expect to set more; got 3 or fewer
  // leaves more false.
  void heldRows_data() {
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QList<int>>("got");  // rows read from each page's first row on
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("held");  // rows Held finds below count
    QTest::addColumn<int>("heldRows");
    QTest::addColumn<bool>("more");
    QTest::newRow("first page, a row after it")
        << QList<int>{0} << QList<int>{4} << 10 << QList<int>{0, 1, 2} << 3 << true;
    QTest::newRow("pages apart")
        << QList<int>{0, 2} << QList<int>{4, 4} << 10 << QList<int>{0, 1, 2, 6, 7, 8} << 6 << true;
    // Page 0 reads r0 to r3 and page 1 reads seam r2 then r3 and r4, so rows 0 to 4 are held, five
    // rows, and more ends false.
    QTest::newRow("short last page")
        << QList<int>{0, 1} << QList<int>{4, 2} << 5 << QList<int>{0, 1, 2, 3, 4} << 5 << false;
    QTest::newRow("short page, counted beyond it")
        << QList<int>{0, 1} << QList<int>{4, 2} << 6 << QList<int>{0, 1, 2, 3, 4} << 5 << false;
    QTest::newRow("full last page, no row after it")
        << QList<int>{0, 1} << QList<int>{4, 3} << 6 << QList<int>{0, 1, 2, 3, 4, 5} << 6
        << false;
    // Held answers only for rows below count, so count 4 hides rows 4 and 5 though HeldRows still
    // counts six.
    QTest::newRow("count below the rows held")
        << QList<int>{0, 1} << QList<int>{4, 4} << 4 << QList<int>{0, 1, 2, 3} << 6 << true;
    // Page 1 reads only its seam row, so nothing of page 1 is held and HeldRows stays at page 0's
    // three.
    QTest::newRow("page of 0 rows after a full one")
        << QList<int>{0, 1} << QList<int>{4, 0} << 3 << QList<int>{0, 1, 2} << 3 << false;
    QTest::newRow("first page of 0 rows")
        << QList<int>{0} << QList<int>{0} << 0 << QList<int>{} << 0 << false;
  }
  void heldRows() {
    QFETCH(QList<int>, pages);
    QFETCH(QList<int>, got);
    QFETCH(int, count);
    QFETCH(QList<int>, held);
    QFETCH(int, heldRows);
    QFETCH(bool, more);
    rd::PageBook book(kPageRows);
    QCOMPARE(TakeAll(book, pages, got), more);
    QCOMPARE(book.HeldRows(), heldRows);
    // HasPage over the first six pages must agree with HeldRows on whether anything is held.
    QCOMPARE(HeldPages(book, 6).isEmpty(), heldRows == 0);
    // Rows -1 and 14 probe both edges; neither is on any held page.
    for (int row = -1; row < 15; ++row) {
      int at = -1;
      // Held returns the result holding the row and the row's index in it through at; the key in
      // column 0 proves that index skips the seam row.
      const rd::QueryResult* rows = book.Held(row, count, &at);
      QVERIFY2(bool(rows) == held.contains(row), qPrintable(QString("row %1").arg(row)));
      if (rows) QCOMPARE(rows->Text(at, 0), QString("r%1").arg(row));
    }
  }

  // Pages 0 and 2 full, page 3 short: rows 0-2 and 6-10.
  void holds_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("holds");
    // Holds is expected true when every row from first to last that is at least 0 and below count
    // lies on a held page.
    QTest::newRow("one held page") << 0 << 2 << 11 << true;
    QTest::newRow("into a page not held") << 0 << 3 << 11 << false;
    QTest::newRow("within a page not held") << 4 << 4 << 11 << false;
    QTest::newRow("held pages side by side") << 6 << 10 << 11 << true;
    // With count 11, rows 6 to 40 shrink to rows 6 to 10, all on pages 2 and 3.
    QTest::newRow("last beyond the count") << 6 << 40 << 11 << true;
    QTest::newRow("first before row 0") << -5 << 1 << 11 << true;
    // count 3 cuts rows 0 to 5 down to rows 0 to 2 on page 0; count 4 brings in row 3 of the
    // missing page 1.
    QTest::newRow("missing page at and past the count") << 0 << 5 << 3 << true;
    QTest::newRow("missing page below the count") << 0 << 5 << 4 << false;
    QTest::newRow("no rows") << 0 << 10 << 0 << true;
  }
  void holds() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, count);
    QFETCH(bool, holds);
    rd::PageBook book(kPageRows);
    // Page 3 reads two rows, so the book holds rows 0 to 2 and 6 to 10 and none after them.
    TakeAll(book, {0, 2, 3}, {4, 4, 2});
    QCOMPARE(book.Holds(first, last, count), holds);
  }

  // Page 1 read beside page 0 (before) and page 2 (after), with its seam
  // rows; a refused read takes nothing and lets nothing go.
  void takeAtSeams_data() {
    QTest::addColumn<QStringList>("before");  // page 0's read; none held when empty
    QTest::addColumn<QStringList>("after");   // page 2's read, its seam row first
    QTest::addColumn<int>("lead");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("taken");
    // Page 0's read has a, b, c, then d as its row after; page 2's read has seam f, then g, h, i,
    // then j.
    const QStringList before{"a", "b", "c", "d"}, after{"f", "g", "h", "i", "j"};
    // Read with lead 1: seam c must match page 0's last row, d to f are page 1's rows, and g must
    // match page 2's first row.
    const QStringList agrees{"c", "d", "e", "f", "g"};
    QTest::newRow("agrees with the page before")
        << before << QStringList() << 1 << agrees << true << true;
    QTest::newRow("disagrees with the page before")
        << before << QStringList() << 1 << QStringList{"x", "d", "e", "f", "g"} << true << false;
    // With lead 0 no seam row is read, and this row expects a refusal when page 0's last row has a
    // NULL key.
    QTest::newRow("no seam row read, the page before ends keyless")
        << QStringList{"a", "b", "", "d"} << QStringList() << 0 << QStringList{"d", "e", "f", "g"}
        << true << false;
    // Page 0 read only two rows, so rows end inside it, and a page 1 that has rows is refused.
    QTest::newRow("page before is short")
        << QStringList{"a", "b"} << QStringList() << 1 << QStringList{"b", "c", "d", "e", "f"}
        << true << false;
    QTest::newRow("agrees with the page after")
        << QStringList() << after << 1 << agrees << true << true;
    QTest::newRow("disagrees with the page after")
        << QStringList() << after << 1 << QStringList{"c", "d", "e", "f", "x"} << true << false;
    // A read with no row after page 1 says the rows end there, which a held page 2 contradicts.
    QTest::newRow("no row read after, a page held there")
        << QStringList() << after << 1 << QStringList{"c", "d", "e", "f"} << true << false;
    QTest::newRow("no row read after, the page there keyless first")
        << QStringList() << QStringList{"f", "", "h", "i", "j"} << 1
        << QStringList{"c", "d", "e", "f"} << true << false;
    QTest::newRow("agrees on both sides") << before << after << 1 << agrees << true << true;
    QTest::newRow("disagrees after only")
        << before << after << 1 << QStringList{"c", "d", "e", "f", "x"} << true << false;
    // Two NULL keys count as matching only when the rows' texts match: 'Name of ~c' against itself
    // is taken, 'Name of ~x' is refused.
    QTest::newRow("keyless seam row, the same texts")
        << QStringList{"a", "b", "~c", "d"} << QStringList() << 1
        << QStringList{"~c", "d", "e", "f", "g"} << true << true;
    QTest::newRow("keyless seam row, other texts")
        << QStringList{"a", "b", "~c", "d"} << QStringList() << 1
        << QStringList{"~x", "d", "e", "f", "g"} << true << false;
    // A default RowKey in place of KeyOrTexts skips the seam comparison, so mismatches at both
    // ends are still taken.
    QTest::newRow("seams not looked at")
        << before << after << 1 << QStringList{"x", "d", "e", "f", "y"} << false << true;
  }
  void takeAtSeams() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, lead);
    QFETCH(QStringList, read);
    QFETCH(bool, checked);
    QFETCH(bool, taken);
    rd::PageBook book(kPageRows);
    bool more = false;
    if (!before.isEmpty()) QVERIFY(book.Take(0, {Read(before), 0, 0}, {}, &more));
    // Page 2's read is taken with lead 1, so its first row f is only the seam row.
    if (!after.isEmpty()) QVERIFY(book.Take(2, {Read(after), 1, 0}, {}, &more));
    const int heldBefore = book.HeldRows();

    QCOMPARE(book.Take(1, {Read(read), lead, 0}, checked ? rd::PageBook::KeyOrTexts : rd::PageBook::RowKey(),
                       &more),
             taken);
    QCOMPARE(book.HasPage(1), taken);
    QCOMPARE(book.HasPage(0), !before.isEmpty());
    QCOMPARE(book.HasPage(2), !after.isEmpty());
    // A refused Take must leave the held pages and row count exactly as they were.
    QCOMPARE(book.HeldRows(), heldBefore + (taken ? kPageRows : 0));
    if (!taken) return;
    // Each taken read in these rows has a row after page 1, so more must be set.
    QVERIFY(more);
    for (int i = 0; i < kPageRows; ++i) {
      int at = -1;
      const rd::QueryResult* rows = book.Held(kPageRows + i, 100, &at);
      QVERIFY(rows);
      // Page row i is read row lead + i, since the first lead rows are seam rows.
      QCOMPARE(rows->Text(at, 0), read[lead + i]);
    }
  }

  // Pages 0 to 3 held but for the one taken now.
  void pageWithoutARowAfterLetsGoOfThoseBeyond_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("got");
    QTest::addColumn<bool>("more");
    QTest::addColumn<QList<int>>("held");
    // A read with no row after its page marks where rows end, so held pages beyond it are let go;
    // a 0-row read loses its own page too, while got 4 keeps all four.
    QTest::newRow("a row after") << 1 << 4 << true << QList<int>{0, 1, 2, 3};
    QTest::newRow("full, no row after") << 1 << 3 << false << QList<int>{0, 1};
    QTest::newRow("short") << 1 << 2 << false << QList<int>{0, 1};
    QTest::newRow("0 rows") << 1 << 0 << false << QList<int>{0};
    QTest::newRow("first page short") << 0 << 1 << false << QList<int>{0};
    QTest::newRow("last page short") << 3 << 2 << false << QList<int>{0, 1, 2, 3};
  }
  void pageWithoutARowAfterLetsGoOfThoseBeyond() {
    QFETCH(int, page);
    QFETCH(int, got);
    QFETCH(bool, more);
    QFETCH(QList<int>, held);
    rd::PageBook book(kPageRows);
    QList<int> others{0, 1, 2, 3};
    others.removeOne(page);
    TakeAll(book, others, {4, 4, 4});
    // Starts moreAfter at the opposite of the expected value, so the check proves Take writes it.
    bool moreAfter = !more;
    QVERIFY(book.Take(page, PageRead(page, got), {}, &moreAfter));
    QCOMPARE(moreAfter, more);
    QCOMPARE(HeldPages(book, 6), held);
  }

  // Pages 0 to 9 held; the rows shown are rows, the range asked is pages.
  void letGo_data() {
    QTest::addColumn<int>("maxPages");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<int>("shownFirst");
    QTest::addColumn<int>("shownLast");
    QTest::addColumn<QList<int>>("kept");
    // The book holds at most maxPages pages, yet asked and shown pages stay even past that; with
    // max 5, asked page 8 and rows 0 to 2 shown, pages 0 and 8 stay, and 1, 7 and 9 next to them
    // fill the five.
    QTest::newRow("asked and shown at the start")
        << 4 << 0 << 0 << 0 << 2 << QList<int>{0, 1, 2, 3};
    QTest::newRow("asked and shown at the end")
        << 4 << 9 << 9 << 27 << 29 << QList<int>{6, 7, 8, 9};
    QTest::newRow("asked far from the rows shown")
        << 5 << 8 << 8 << 0 << 2 << QList<int>{0, 1, 7, 8, 9};
    QTest::newRow("rows shown across two pages")
        << 6 << 9 << 9 << 3 << 8 << QList<int>{0, 1, 2, 3, 8, 9};
    QTest::newRow("asked pages stay beyond the most")
        << 4 << 2 << 7 << 0 << 0 << QList<int>{0, 2, 3, 4, 5, 6, 7};
    QTest::newRow("shown pages stay beyond the most")
        << 2 << 9 << 9 << 6 << 20 << QList<int>{2, 3, 4, 5, 6, 9};
    QTest::newRow("no more than the most held")
        << 10 << 0 << 0 << 0 << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  }
  void letGo() {
    QFETCH(int, maxPages);
    QFETCH(int, firstPage);
    QFETCH(int, lastPage);
    QFETCH(int, shownFirst);
    QFETCH(int, shownLast);
    QFETCH(QList<int>, kept);
    rd::PageBook book(kPageRows, maxPages);
    // Each page reads a row after it, so taking them one by one never lets earlier pages go.
    for (int page = 0; page < 10; ++page) TakeAll(book, {page}, {4});
    book.LetGo(firstPage, lastPage, shownFirst, shownLast);
    QCOMPARE(HeldPages(book, 10), kept);
    // Every kept page is full, so the held rows are three per page.
    QCOMPARE(book.HeldRows(), int(kept.size()) * kPageRows);
  }

  // Rows r0 to r9 taken as pages of three, each a copy of its rows.
  void takeRowsOf_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<int>("heldRows");
    QTest::newRow("within the first page") << 0 << 1 << QList<int>{0} << 3;
    QTest::newRow("across two pages") << 2 << 4 << QList<int>{0, 1} << 6;
    QTest::newRow("before row 0") << -5 << 0 << QList<int>{0} << 3;
    // Rows 8 to 20 clipped to r0 to r9 touch page 2 (r6 to r8) and page 3 with r9 alone, four rows
    // in all.
    QTest::newRow("past the last row") << 8 << 20 << QList<int>{2, 3} << 4;
    QTest::newRow("beyond every row") << 12 << 15 << QList<int>{} << 0;
  }
  void takeRowsOf() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QList<int>, pages);
    QFETCH(int, heldRows);
    rd::PageBook book(kPageRows);
    // TakeRowsOf splits one result into the whole pages that cover rows first to last.
    book.TakeRowsOf(*Read(Keys(0, 10)), first, last);
    QCOMPARE(HeldPages(book, 6), pages);
    QCOMPARE(book.HeldRows(), heldRows);
    for (int row = 0; row < 10; ++row) {
      int at = -1;
      const rd::QueryResult* rows = book.Held(row, 10, &at);
      QCOMPARE(bool(rows), pages.contains(row / kPageRows));
      // Column 1 checks each held row carries its own text, not only the right key.
      if (rows) QCOMPARE(rows->Text(at, 1), QString("Name of r%1").arg(row));
    }
  }

  void forEachRowVisitsInOrderUntilTold() {
    rd::PageBook book(kPageRows);
    // Pages taken out of order, with page 3 holding only rows 9 and 10, eight rows in all.
    TakeAll(book, {2, 0, 3}, {4, 4, 2});
    QCOMPARE(book.HeldRows(), 8);
    QList<int> visited;
    book.ForEachRow([&](int row, const rd::QueryResult& rows, int at) {
      visited << row;
      return rows.Text(at, 0) == QString("r%1").arg(row);
    });
    // Rows come in row order whatever the taking order, skipping the missing page 1's rows 3 to 5.
    QCOMPARE(visited, (QList<int>{0, 1, 2, 6, 7, 8, 9, 10}));
    visited.clear();
    // Returning false stops the walk after that row, so row 6 is the last visited.
    book.ForEachRow([&](int row, const rd::QueryResult&, int) {
      visited << row;
      return row != 6;
    });
    QCOMPARE(visited, (QList<int>{0, 1, 2, 6}));
  }
};

QTEST_MAIN(TestPageBook)
#include "tst_pagebook.moc"
