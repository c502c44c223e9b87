/*
 * Tests frmMultiEdit, the master editor for sales bills and their detail lines, against the sample
 * data of a fixture Database built at the start of each test. An Editor bundles a fixture Opener
 * with the window, wires them in the order Load needs, and keeps Load's result. Its helpers read
 * and set fields and append grid lines, then recalculate the Total. Tests cover the layout, saving
 * bills with lines in add and modify, and failed saves and refused loads. Those last tests compare
 * table dumps before and after, and check the Opener's refresh count, to show nothing was written.
 */
#include <QGroupBox>
#include <QtTest>
#include <stdexcept>

#include "core/modCommon.h"
#include "edit/RecordForm.h"
#include "masterdetail/frmMultiEdit.h"
#include "masterdetail/frmMultiView.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/Toolbar.h"
#include "masterdetail/MultiEditFixture.h"

using multieditfixture::Database;
using multieditfixture::Opener;

class TestMultiEdit : public QObject {
  Q_OBJECT

  struct Editor {
    // Declared before window, so it is built first and destroyed last. The window holds it through
    // SetForm and reports its refreshes to it.
    Opener opener;
    rd::frmMultiEdit window;
    // Everything is set before Load, the relation on both objects; the title is set afterwards.
    // loaded keeps Load's result, so tests of refused loads can check it instead of failing here.
    explicit Editor(int mode, int row = 0, const QString& relation = "BillNo=BillNo") {
      opener.SetRelation(relation);
      window.SetForm(&opener);
      window.SetEditMode(mode);
      window.SetModuleName(opener.ModuleName());
      window.SetRsName(opener.RsName());
      window.SetRsName2(opener.RsName2());
      window.SetRelation(relation);
      window.SetID(row);
      loaded = window.Load();
      window.setWindowTitle("Sales Bills - Add");
    }
    // Starts false with the other members; the constructor body then overwrites it.
    bool loaded = false;
    rd::RecordForm& fields() { return window.Fields(); }
    QString value(const QString& field) {
      const rd::FieldDef* def = fields().FindField(field);
      // "?" marks an unknown field, so a mistyped name cannot pass as an empty value.
      return def ? fields().Value(*def) : "?";
    }
    void set(const QString& field, const QString& text) {
      const rd::FieldDef* def = fields().FindField(field);
      QVERIFY(def);
      // A QVERIFY failure in this void helper only leaves the helper, but the failure is still
      // recorded.
      QVERIFY(fields().SetValue(*def, text));
    }
    // Appends detail lines "item,qty,price" with their amounts.
    void addLines(const QStringList& lines) {
      rd::FlexGrid* grid = window.vsData();
      for (const QString& line : lines) {
        const QStringList p = line.split(',');
        // AddItem with empty text appends a blank row at the end, whose index is Rows() - 1.
        grid->AddItem(QString());
        const int row = grid->Rows() - 1;
        // Matches the key exactly, including case, and returns -1 when there is no such column.
        auto col = [grid](const char* key) {
          for (int c = 1; c < grid->Cols(); ++c)
            if (grid->ColKey(c) == QLatin1String(key)) return c;
          return -1;
        };
        grid->SetTextMatrix(row, col("ItemCode"), p[0]);
        grid->SetTextMatrix(row, col("ItemName"), "Item " + p[0]);
        grid->SetTextMatrix(row, col("Qty"), p[1]);
        grid->SetTextMatrix(row, col("Price"), p[2]);
        // The Amount is computed here as qty times price, e.g. "I002,3,6.8" gives 20.4. Every line
        // needs all three parts.
        grid->SetTextMatrix(row, col("Amount"), QString::number(p[1].toDouble() * p[2].toDouble()));
      }
      // Recomputes the master's Total from the grid, which the tests then read through
      // value("Total").
      window.GridCalculate();
    }
  };

  // Every row of a query of quote() columns, as SQL literals.
  static QStringList exact(const QString& sql) {
    rd::Recordset rs;
    QStringList rows;
    // {"?"} on a failed query, so a broken query never equals an empty table.
    if (!rd::OpenRecordset(sql, rs)) return {"?"};
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList cells;
      // SQLite's quote() gives each value as an SQL literal, so text, numbers and NULL stay
      // distinct when compared.
      for (int i = 0; i < rs.FieldCount(); ++i) cells << rs.Fields(i).Text();
      rows << cells.join('|');
    }
    return rows;
  }

  // The item and quantity of each stored line of a bill, in ID order, e.g. "I001x2 I002x3", or an
  // empty string when there are none. Quotes in the bill number are doubled, so "Q'1" can be read.
  static QString lines(const QString& billNo) {
    rd::Recordset rs;
    QStringList out;
    rd::OpenRecordset("select ItemCode, Qty from SalesBillLine where BillNo='" +
                          QString(billNo).replace("'", "''") + "' order by ID",
                      rs);
    for (; !rs.Eof(); rs.MoveNext()) out << rs.Text("ItemCode") + "x" + rs.Text("Qty");
    return out.join(' ');
  }

 private slots:
  void layout_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("drop");  // twips below the toolbar
    // Field columns sit at 120, 3770 and 7420 twips, 3650 apart, and each new row drops 500.
    QTest::newRow("first") << "BillNo" << 120 << 0;
    QTest::newRow("second") << "BillDate" << 3770 << 0;
    QTest::newRow("third") << "CustCode" << 7420 << 0;
    QTest::newRow("next row") << "CustName" << 120 << 500;
    // The Remark text area takes a row of its own at 1000, and CreatedBy follows 1150 lower at
    // 2150.
    QTest::newRow("area own row") << "Remark" << 120 << 1000;
    QTest::newRow("after area") << "CreatedBy" << 120 << 2150;
    // ID is hidden and keeps the first place.
    QTest::newRow("hidden at last place") << "ID" << 120 << 0;
  }
  void layout() {
    QFETCH(QString, field);
    QFETCH(int, left);
    QFETCH(int, drop);
    Database db;
    Editor e(0);
    QVERIFY(e.loaded);
    const rd::FieldDef* def = e.fields().FindField(field);
    QVERIFY(def);
    QLabel* label = e.fields().Label1[def->label];
    // Drops are measured from the toolbar's bottom, so its pixel height is turned into twips.
    const int top = rd::Twips::FromPx(e.window.tbrMain()->height());
    QCOMPARE(label->x(), rd::Twips::ToPx(left));
    QCOMPARE(label->y(), rd::Twips::ToPx(top + drop));
    QCOMPARE(label->isHidden(), field == "ID");
  }

  void gridCaptionsAndFrame() {
    Database db;
    Editor e(0);
    rd::FlexGrid* grid = e.window.vsData();
    // A new bill's grid holds only caption row 0.
    QCOMPARE(grid->Rows(), 1);
    QStringList captions, hidden;
    for (int c = 1; c < grid->Cols(); ++c) {
      captions << grid->TextMatrix(0, c);
      if (grid->ColHidden(c)) hidden << grid->ColKey(c);
    }
    // Captions come from row 0, starting at column 1. This order puts Qty at column 5 and Amount
    // at 7, which modifyReplacesTheLines writes by number.
    QCOMPARE(captions, QStringList({"ID", "Bill No.", "Item", "Item Name", "Qty", "Price", "Amount"}));
    QCOMPARE(hidden, QStringList({"ID", "BillNo"}));
    // The frame stands below the last field row (ModifiedDate, a text box).
    QLabel* last = e.fields().Label1[e.fields().FindField("ModifiedDate")->label];
    // The details frame starts 375 twips below the last field label.
    QCOMPARE(e.window.Frame1()->y(), last->y() + rd::Twips::ToPx(375));
    QCOMPARE(e.window.Frame1()->title(), QString("Details"));
  }

  void addBillWithLines() {
    Database db;
    Editor e(0);
    const QString preview = e.value("BillNo");
    // The test expects the previewed number to end in 0004, and the counter to read 4 once the
    // save has taken it.
    QVERIFY(preview.endsWith("0004"));
    e.set("CustCode", "C002");
    e.set("CustName", "Birchwood Supplies");
    e.addLines({"I001,2,24.5", "I002,3,6.8", "I003,1,10"});
    // 2 x 24.5 + 3 x 6.8 + 1 x 10 = 49 + 20.4 + 10 = 79.40.
    QCOMPARE(e.value("Total"), QString("79.40"));
    QVERIFY(e.window.SaveData());
    QCOMPARE(db.Ui().boxes.size(), 0);
    QCOMPARE(Database::Text("select count(*) from SalesBill where BillNo='" + preview + "'"), "1");
    // Stored as a number, so it reads back as "79.4".
    QCOMPARE(Database::Text("select Total from SalesBill where BillNo='" + preview + "'"), "79.4");
    QCOMPARE(Database::Text("select CreatedBy from SalesBill where BillNo='" + preview + "'"), "admin");
    QCOMPARE(lines(preview), QString("I001x2 I002x3 I003x1"));
    QCOMPARE(Database::Text("select CurrID from tblBillID where RsName='SalesBill'"), "4");
    // One successful save asks the opener to refresh exactly once.
    QCOMPARE(e.opener.refreshes, 1);
  }

  void saveAndAddClearsForTheNext() {
    Database db;
    Editor e(0);
    e.set("CustCode", "C002");
    e.addLines({"I001,1,5"});
    // Save && Add stays in add mode, clears the fields and grid, and previews 0005. The table then
    // holds the three sample bills plus the one just saved.
    e.window.cmdAdd_Click();
    QCOMPARE(e.window.EditMode(), 0);
    QCOMPARE(e.window.vsData()->Rows(), 1);
    QCOMPARE(e.value("CustCode"), QString());
    QVERIFY(e.value("BillNo").endsWith("0005"));
    QCOMPARE(Database::Text("select count(*) from SalesBill"), "4");
  }

  void modifyReplacesTheLines() {
    Database db;
    // The other bill's lines are kept as dumped rows, to show that a save touches only its own
    // bill's lines.
    const QStringList otherLines = Database::Dump("SalesBillLine").filter("SB202402030002");
    Editor e(1, 1);
    QCOMPARE(e.value("BillNo"), QString("SB202401150001"));
    rd::FlexGrid* grid = e.window.vsData();
    QCOMPARE(grid->Rows(), 4);
    // Removes I002 (row 2) and sets I001 to qty 5 and Amount 122.5 (5 x 24.5). With I005's 37.5
    // the Total becomes 160.00.
    grid->RemoveItem(2);
    grid->SetTextMatrix(1, 5, "5");
    grid->SetTextMatrix(1, 7, "122.5");
    e.window.GridCalculate();
    QCOMPARE(e.value("Total"), QString("160.00"));
    QVERIFY(e.window.SaveData());
    // The stored lines are replaced by what the grid holds.
    QCOMPARE(lines("SB202401150001"), QString("I001x5 I005x10"));
    QCOMPARE(Database::Text("select Total from SalesBill where BillNo='SB202401150001'"), "160");
    QCOMPARE(Database::Text("select ModifiedBy from SalesBill where BillNo='SB202401150001'"), "admin");
    QCOMPARE(Database::Text("select count(*) from SalesBill"), "3");
    QCOMPARE(Database::Dump("SalesBillLine").filter("SB202402030002"), otherLines);
  }

  // Every sample bill opened in Modify and saved unchanged keeps its
  // stored values exactly, but for the modification audit columns and the
  // lines' new record numbers.
  void unchangedSaveKeepsTheBill_data() {
    QTest::addColumn<int>("row");
    // The rows are named "bill 1" to "bill 3".
    for (int row = 1; row <= 3; ++row) QTest::addRow("bill %d", row) << row;
  }
  void unchangedSaveKeepsTheBill() {
    QFETCH(int, row);
    Database db;
    // Leaves out the modification audit columns, which a save updates.
    const QString bills =
        "select quote(ID), quote(BillNo), quote(BillDate), quote(CustCode), quote(CustName), "
        "quote(Total), quote(Remark), quote(CreatedBy), quote(CreationDate) from SalesBill";
    // Leaves out the line ID, since rewritten lines get new numbers.
    const QString billLines =
        "select quote(BillNo), quote(ItemCode), quote(ItemName), quote(Qty), quote(Price), "
        "quote(Amount) from SalesBillLine order by ID";
    const QStringList billsBefore = exact(bills), linesBefore = exact(billLines);
    Editor e(1, row);
    QVERIFY(e.loaded);
    QVERIFY(e.window.SaveData());
    QCOMPARE(exact(bills), billsBefore);
    QStringList linesAfter = exact(billLines);
    // The bill's lines are written again after the others.
    QStringList sortedBefore = linesBefore, sortedAfter = linesAfter;
    sortedBefore.sort();
    sortedAfter.sort();
    QCOMPARE(sortedAfter, sortedBefore);
  }

  void failedSaveLeavesEverything_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("add") << 0;
    QTest::newRow("modify") << 1;
  }
  void failedSaveLeavesEverything() {
    QFETCH(int, mode);
    Database db;
    // Aborts the insert of any line whose ItemCode is BAD, so the save fails partway through
    // writing the lines.
    Database::Exec(
        "create trigger refuseLine before insert on SalesBillLine when new.ItemCode='BAD' "
        "begin select raise(abort, 'line refused'); end");
    const QStringList bills = Database::Dump("SalesBill"), billLines = Database::Dump("SalesBillLine"),
                      counters = Database::Dump("tblBillID");
    Editor e(mode, 1);
    const QString billNo = e.value("BillNo");
    e.set("CustCode", "C003");
    e.addLines({"I001,1,1", "I002,1,1", "BAD,1,1"});
    const int rows = e.window.vsData()->Rows();
    // After the failure the bills, lines and counters match their dumps, and one box carries the
    // trigger's text.
    QVERIFY(!e.window.SaveData());
    QCOMPARE(Database::Dump("SalesBill"), bills);
    QCOMPARE(Database::Dump("SalesBillLine"), billLines);
    QCOMPARE(Database::Dump("tblBillID"), counters);
    QCOMPARE(db.Ui().boxes.size(), 1);
    QVERIFY(db.Ui().boxes[0].text.contains("line refused"));
    // The form keeps the bill number, the typed customer and all grid rows, and the opener is
    // never refreshed.
    QCOMPARE(e.value("BillNo"), billNo);
    QCOMPARE(e.value("CustCode"), QString("C003"));
    QCOMPARE(e.window.vsData()->Rows(), rows);
    QCOMPARE(e.opener.refreshes, 0);
  }

  void unreadableLinesDoNotOpenTheEditor_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("add") << 0;
    QTest::newRow("modify") << 1;
  }
  void unreadableLinesDoNotOpenTheEditor() {
    QFETCH(int, mode);
    Database db;
    // Points the lines' query at a table that does not exist, so reading the lines fails on load.
    Database::Exec("update tblRecordset set SelectSQL='select * from NoSuchLines' "
                   "where RsName='SalesBillLine'");
    const QStringList billLines = Database::Dump("SalesBillLine");
    Editor e(mode, 1);
    // Load fails with one critical message, and no line is written.
    QVERIFY(!e.loaded);
    QCOMPARE(db.Ui().boxes.size(), 1);
    QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Critical);
    QCOMPARE(Database::Dump("SalesBillLine"), billLines);
  }

  // A changed relation value moves the lines: the ones stored under the
  // old value go, none stay behind linked to no bill.
  void changedRelationValueMovesTheLines() {
    Database db;
    const QStringList otherLines = Database::Dump("SalesBillLine").filter("SB202402030002");
    Editor e(1, 1);
    const QString stored = lines("SB202401150001");
    QVERIFY(!stored.isEmpty());
    // Changing the master field that the relation names moves the bill's lines to the new value.
    e.set("BillNo", "SB-MOVED");
    QVERIFY(e.window.SaveData());
    QCOMPARE(db.Ui().boxes.size(), 0);
    QCOMPARE(lines("SB202401150001"), QString());
    QCOMPARE(lines("SB-MOVED"), stored);
    QCOMPARE(Database::Text("select count(*) from SalesBill where BillNo='SB-MOVED'"), "1");
    QCOMPARE(Database::Dump("SalesBillLine").filter("SB202402030002"), otherLines);
  }

  void modifyOfADeletedBillFails() {
    Database db;
    Editor e(1, 1);
    // The bill is deleted after the editor loaded it. The dumps taken afterwards must stay
    // unchanged, so the save may write no bill and no line.
    Database::Exec("delete from SalesBill where BillNo='SB202401150001'");
    const QStringList billLines = Database::Dump("SalesBillLine"), bills = Database::Dump("SalesBill");
    e.addLines({"I002,1,1"});
    QVERIFY(!e.window.SaveData());
    QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::RecordGone)});
    QCOMPARE(Database::Dump("SalesBill"), bills);
    QCOMPARE(Database::Dump("SalesBillLine"), billLines);
    QCOMPARE(e.opener.refreshes, 0);
  }

  void relationOnTheMastersId() {
    Database db;
    // Links lines through the master's ID. The new bill gets ID 4 after the three samples, and its
    // lines are stored with BillNo "4".
    Editor e(0, 0, "ID=BillNo");
    e.set("CustCode", "C005");
    e.addLines({"I004,1,2", "I006,2,3"});
    QVERIFY(e.window.SaveData());
    const QString id = Database::Text("select max(ID) from SalesBill");
    QCOMPARE(id, QString("4"));
    QCOMPARE(lines(id), QString("I004x1 I006x2"));
  }

  // A relation whose master field is none of the window's fields would
  // write lines linked to nothing; only a new master's ID is filled later.
  void relationMustNameAMasterField_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<bool>("withoutIdField");
    QTest::addColumn<bool>("saved");
    // In modify, with no ID field on the window, the save is refused with RelationUnlinked naming
    // the relation, and nothing is written.
    QTest::newRow("modify, ID not a field") << 1 << "ID=BillNo" << true << false;
    // In add, even a lower-case id is accepted, because the new master's ID becomes the link once
    // it is stored.
    QTest::newRow("add, ID not a field") << 0 << "id=BillNo" << true << true;
  }
  void relationMustNameAMasterField() {
    QFETCH(int, mode);
    QFETCH(QString, relation);
    QFETCH(bool, withoutIdField);
    QFETCH(bool, saved);
    Database db;
    if (withoutIdField)
      Database::Exec("delete from tblRecordset where RsName='SalesBill' and Field='ID'");
    const QStringList bills = Database::Dump("SalesBill"), billLines = Database::Dump("SalesBillLine"),
                      counters = Database::Dump("tblBillID");
    Editor e(mode, 1, relation);
    QVERIFY(e.loaded);
    e.set("CustCode", "C004");
    e.addLines({"I003,4,1"});
    QCOMPARE(e.window.SaveData(), saved);
    if (saved) {
      QCOMPARE(db.Ui().boxes.size(), 0);
      QCOMPARE(lines(Database::Text("select max(ID) from SalesBill")), QString("I003x4"));
      return;
    }
    QCOMPARE(db.Ui().texts(), QStringList{rd::ReplaceParams(
                                  rd::GetLangString(rd::LangKey::RelationUnlinked), {relation})});
    QCOMPARE(Database::Dump("SalesBill"), bills);
    QCOMPARE(Database::Dump("SalesBillLine"), billLines);
    QCOMPARE(Database::Dump("tblBillID"), counters);
    QCOMPARE(e.opener.refreshes, 0);
  }

  // A stored relation that is not two columns of the record sources keeps
  // the editor and the viewer shut, with one message naming the module and
  // the column, and writes nothing.
  void relationWithoutItsColumnsKeepsTheWindowsShut_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QString>("message");
    // The message takes the module, the relation, the column that is absent, and the record source
    // it was looked for in.
    const auto missing = [](const QString& relation, const QString& column, const QString& rs) {
      return rd::ReplaceParams(rd::GetLangString(rd::LangKey::RelationColumnMissing),
                               {"SalesBills", relation, column, rs});
    };
    QTest::newRow("add, unknown master field")
        << 0 << "BillNumber=BillNo" << missing("BillNumber=BillNo", "BillNumber", "SalesBill");
    QTest::newRow("modify, unknown master field")
        << 1 << "BillNumber=BillNo" << missing("BillNumber=BillNo", "BillNumber", "SalesBill");
    QTest::newRow("modify, unknown detail field")
        << 1 << "BillNo=NoSuchColumn"
        << missing("BillNo=NoSuchColumn", "NoSuchColumn", "SalesBillLine");
    // A blank relation is not two columns, which gives the RelationNotTwoColumns message.
    QTest::newRow("add, blank") << 0 << ""
                                << rd::ReplaceParams(
                                       rd::GetLangString(rd::LangKey::RelationNotTwoColumns),
                                       {"SalesBills", ""});
  }
  void relationWithoutItsColumnsKeepsTheWindowsShut() {
    QFETCH(int, mode);
    QFETCH(QString, relation);
    QFETCH(QString, message);
    Database db;
    const QStringList bills = Database::Dump("SalesBill"),
                      billLines = Database::Dump("SalesBillLine"),
                      counters = Database::Dump("tblBillID");
    {
      Editor e(mode, mode == 0 ? 0 : 1, relation);
      QVERIFY(!e.loaded);
    }
    Opener opener;
    opener.SetRelation(relation);
    rd::frmMultiView view;
    view.SetForm(&opener);
    view.SetEditMode(1);
    view.SetModuleName(opener.ModuleName());
    view.SetRsName(opener.RsName());
    view.SetRsName2(opener.RsName2());
    view.SetRelation(relation);
    view.SetID(1);
    QVERIFY(!view.Load());
    QCOMPARE(db.Ui().texts(), (QStringList{message, message}));
    QCOMPARE(Database::Dump("SalesBill"), bills);
    QCOMPARE(Database::Dump("SalesBillLine"), billLines);
    QCOMPARE(Database::Dump("tblBillID"), counters);
  }

  // SQL in a stored relation never reaches the database: the editor does
  // not open with it, and a save with it writes nothing.
  void relationWithSqlInItIsRefused() {
    Database db;
    // A relation with SQL after its two columns.
    const QString relation = "BillNo=BillNo or 1=1 or BillNo";
    const QStringList bills = Database::Dump("SalesBill"), billLines = Database::Dump("SalesBillLine");
    {
      Editor e(1, 1, relation);
      QVERIFY(!e.loaded);
      QCOMPARE(db.Ui().texts(),
               QStringList{rd::ReplaceParams(rd::GetLangString(rd::LangKey::RelationNotTwoColumns),
                                             {"SalesBills", relation})});
    }
    // Cleared so only the save's message is checked below.
    db.Ui().boxes.clear();
    Editor e(1, 1);
    QVERIFY(e.loaded);
    QCOMPARE(e.window.vsData()->Rows(), 4);
    // The relation is swapped after a good load, so the check made at save is tested on its own;
    // that save is refused with RelationUnlinked.
    e.window.SetRelation(relation);
    e.set("CustCode", "C004");
    QVERIFY(!e.window.SaveData());
    QCOMPARE(db.Ui().texts(), QStringList{rd::ReplaceParams(
                                  rd::GetLangString(rd::LangKey::RelationUnlinked), {relation})});
    QCOMPARE(Database::Dump("SalesBill"), bills);
    QCOMPARE(Database::Dump("SalesBillLine"), billLines);
  }

  void quoteInTheRelationValue() {
    Database db;
    // A bill whose number holds a quote; it becomes master row 4 after the three samples.
    Database::Exec("insert into SalesBill (BillNo, CustCode, Total) values ('Q''1', 'C001', 1)");
    Database::Exec("insert into SalesBillLine (BillNo, ItemCode, Qty) values ('Q''1', 'I001', 1)");
    // Every sample line's bill number starts with SB2024, so this keeps them all.
    const QStringList others = Database::Dump("SalesBillLine").filter("SB2024");
    Editor e(1, 4);
    QCOMPARE(e.value("BillNo"), QString("Q'1"));
    // The caption row plus the bill's one line.
    QCOMPARE(e.window.vsData()->Rows(), 2);
    QCOMPARE(db.Ui().boxes.size(), 0);
    e.addLines({"I002,2,1"});
    QVERIFY(e.window.SaveData());
    QCOMPARE(lines("Q'1"), QString("I001x1 I002x2"));
    QCOMPARE(Database::Dump("SalesBillLine").filter("SB2024"), others);
  }

  void deleteSelectedLine_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("total");
    // Deleting row 2 (I002, 13.60) leaves 149.10 - 13.60 = 135.50.
    QTest::newRow("confirmed") << true << "135.50";
    QTest::newRow("cancelled") << false << "149.10";
  }
  void deleteSelectedLine() {
    QFETCH(bool, confirm);
    QFETCH(QString, total);
    Database db;
    Editor e(1, 1);
    // Recomputes first, so the Total starts at 149.10 from the grid.
    e.window.GridCalculate();
    e.window.vsData()->SetRow(2);
    // The queued answer to the confirmation question asked by the delete.
    db.Ui().answers << (confirm ? rd::MsgResult::Ok : rd::MsgResult::Cancel);
    e.window.cmdListDelete_Click();
    QCOMPARE(e.window.vsData()->Rows(), confirm ? 3 : 4);
    QCOMPARE(e.value("Total"), total);
  }

  // The delete handler keeps an error to itself: one critical message and
  // the window goes on working.
  void deleteThatFailsIsReported() {
    // A ScriptedUi that throws on the first question box only and behaves normally afterwards.
    struct FailingQuestionUi : ScriptedUi {
      bool failed = false;
      rd::MsgResult MsgBox(const QString& text, rd::MsgIcon icon, rd::MsgButtons buttons,
                           const QString& title, QWidget* parent) override {
        if (icon == rd::MsgIcon::Question && !failed) {
          failed = true;
          throw std::runtime_error("no answer");
        }
        return ScriptedUi::MsgBox(text, icon, buttons, title, parent);
      }
    };
    Database db;
    auto* ui = new FailingQuestionUi;
    // Ui::Install takes ownership; the raw pointer is kept to read the boxes.
    rd::Ui::Install(std::unique_ptr<rd::Ui>(ui));
    Editor e(1, 1);
    e.window.vsData()->SetRow(2);
    e.window.cmdListDelete_Click();
    // The thrown text appears in one critical box, and the row stays.
    QCOMPARE(ui->texts(), QStringList{"no answer"});
    QCOMPARE(ui->boxes[0].icon, rd::MsgIcon::Critical);
    QCOMPARE(e.window.vsData()->Rows(), 4);
    // The second click gets its question answered and deletes the row.
    e.window.cmdListDelete_Click();
    QCOMPARE(e.window.vsData()->Rows(), 3);
  }
};

QTEST_MAIN(TestMultiEdit)
#include "tst_multiedit.moc"
