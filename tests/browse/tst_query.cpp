/*
 * Tests the query dialog and the QueryCondition builder behind it. Build and Check are fed rows of
 * field index, operator, join and value, and the tests compare the condition text and the first
 * incomplete row. The dialog tests open frmQuery over FakeWindow, a module window whose grid is
 * either hand-made or loaded from a record source, and which records every filter its RefreshData
 * receives. OpenQuery sets the dialog up as an opener would, Fill types rows into its lists, and
 * clicking OK must then either hand the condition to RefreshData or refuse it with a message
 * caught by ScriptedUi. The language file and database connection are set once for the whole run;
 * a fresh ScriptedUi is installed around each test.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "browse/QueryCondition.h"
#include "browse/frmQuery.h"
#include "support/TabRing.h"
#include "core/Globals.h"
#include "core/ModuleWindow.h"
#include "core/WindowRegistry.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/widgets/FlexGrid.h"
#include "support/ScriptedUi.h"
#include "support/TestProgramFolder.h"

using rd::QueryCondition;
using Rows = std::vector<QueryCondition::Row>;
using Missing = QueryCondition::Missing;
// Lets QTest::addColumn and QFETCH carry these types in data tables.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(Missing)

namespace {

// Row::field indexes this list: 0 is Code and 4 is the key with a space, which Build has to
// bracket; index 5 lies beyond the list, so Check reports it as a missing field.
const QStringList kKeys{"Code", "Name", "CreditLimit", "BillDate", "Customer Name"};

// A module window over a hand-made grid or over a record source of the
// sample database; it records every filter it is given.
class FakeWindow : public QWidget, public rd::ModuleWindow {
 public:
  // One grid column: its key, the caption written into header row 0, and whether it is hidden.
  struct Column {
    QString key, caption;
    bool hidden = false;
  };

  // The grid is parented to the window, so Qt deletes it along with the window.
  FakeWindow() : grid_(new rd::FlexGrid(this)) {}

  void SetColumns(const QList<Column>& columns) {
    // Grid column 0 is left out and data columns start at 1. For example, three Columns give
    // SetCols(4), with keys and captions in columns 1 to 3.
    grid_->SetCols(columns.size() + 1);
    for (int i = 0; i < columns.size(); ++i) {
      grid_->SetColKey(i + 1, columns[i].key);
      grid_->SetTextMatrix(0, i + 1, columns[i].caption);
      grid_->SetColHidden(i + 1, columns[i].hidden);
    }
  }

  // Reads the source's definition; captions and hidden columns as stored.
  bool Load(const QString& rsName) {
    // Each definition row of the source adds one Column. SelectSQL is read from every row, so the
    // last row's value, in ID order, is the one kept.
    rd::Recordset rs;
    // The name is passed through SqlStr before it is put inside the quoted literal.
    if (!rd::OpenRecordset("select * from tblRecordset where RsName='" + rd::SqlStr(rsName) +
                               "' order by ID",
                           rs))
      return false;
    for (; !rs.Eof(); rs.MoveNext()) {
      selectSQL_ = rd::NullToStr(rs.Fields("SelectSQL").Value);
      fields_ << Column{rd::NullToStr(rs.Fields("Field").Value),
                        rd::NullToStr(rs.Fields("Language").Value),
                        !rd::VariantToBoolean(rs.Fields("IsShow").Value)};
    }
    // The first refresh has an empty filter, so a loaded window starts with "" in filters.
    return RefreshData(QString());
  }

  bool InitControl() override { return true; }
  bool RefreshData(const QString& filter) override {
    // The filter is recorded before anything can fail, so a refused refresh still shows what was
    // asked.
    filters << filter;
    // With answer false every refresh fails, which lets tests check that the dialog stays open.
    if (!answer) return false;
    // A hand-made grid has no SelectSQL, so only the filter is recorded and the grid keeps its
    // columns.
    if (selectSQL_.isEmpty()) return true;
    rd::Recordset rs;
    if (!rd::OpenRecordset(selectSQL_ + (filter.isEmpty() ? QString() : " where " + filter), rs))
      return false;
    grid_->SetDataSource(rs);
    // SetDataSource brings in the query's own headers, so the stored captions and hidden flags are
    // written back over them. The loop stops at the grid's last column when the definition has
    // more rows than the query has columns.
    for (int i = 0; i < fields_.size() && i + 1 < grid_->Cols(); ++i) {
      grid_->SetTextMatrix(0, i + 1, fields_[i].caption);
      grid_->SetColHidden(i + 1, fields_[i].hidden);
    }
    return true;
  }
  QString SelectSQL() const override { return selectSQL_; }
  QString WhereArea() const override { return QString(); }
  QString OrderArea() const override { return QString(); }
  rd::FlexGrid* vsData() override { return grid_; }

  // The texts of one column, top to bottom.
  QStringList ColumnTexts(const QString& key) const {
    QStringList texts;
    for (int c = 1; c < grid_->Cols(); ++c)
      if (grid_->ColKey(c) == key)
        for (int r = 1; r < grid_->Rows(); ++r) texts << grid_->TextMatrix(r, c);
    return texts;
  }

  // Every filter given to RefreshData, in the order of the calls.
  QStringList filters;
  bool answer = true;

 private:
  rd::FlexGrid* grid_;
  QString selectSQL_;
  QList<Column> fields_;
};

// A dialog set up by its opener as the browse window does it.
QPointer<rd::frmQuery> OpenQuery(FakeWindow& window) {
  // The QPointer becomes null once the dialog is deleted. The "Form" property is set before
  // InitControl is invoked by name, because the field lists are built from that window's grid.
  QPointer<rd::frmQuery> dialog = new rd::frmQuery(&window);
  dialog->setProperty("Form", QVariant::fromValue<QObject*>(&window));
  // Incomplete-row tests expect this title on the message box.
  dialog->setWindowTitle("Customers - Query");
  QMetaObject::invokeMethod(dialog, "InitControl");
  return dialog;
}

void Fill(rd::frmQuery& dialog, const Rows& rows) {
  // Index -1 clears a field list. An operator or join text that the list does not offer makes
  // findText return -1, so nothing stays selected.
  for (int r = 0; r < int(rows.size()); ++r) {
    const QueryCondition::Row& row = rows[size_t(r)];
    dialog.cboField[r]->setCurrentIndex(row.field);
    dialog.cboSymbol[r]->setCurrentIndex(dialog.cboSymbol[r]->findText(row.symbol));
    // Row r's join goes into the list between rows r-1 and r, so row 0's join is never used.
    if (r > 0) dialog.cboJoin[r - 1]->setCurrentIndex(dialog.cboJoin[r - 1]->findText(row.join));
    dialog.txtValue[r]->setText(row.value);
  }
}

QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

}  // namespace

class TestQuery : public QObject {
  Q_OBJECT
  std::unique_ptr<TestProgramFolder> folder_;
  // Points to the ScriptedUi installed for the current test; it collects the boxes and texts
  // shown.
  ScriptedUi* ui_ = nullptr;

 private slots:
  void initTestCase() {
    folder_ = std::make_unique<TestProgramFolder>();
    QVERIFY2(folder_->Ok(), qPrintable(folder_->Error()));
    // Both globals are read by the rd code under test, for messages and for queries.
    rd::LanguageFile = folder_->File("Language/1033.ini");
    rd::DbConnection = rd::Connection::OpenSqlite(folder_->DatabasePath());
    QVERIFY(rd::DbConnection);
  }
  void cleanupTestCase() {
    // The connection is closed before the folder that holds its database file is released.
    rd::DbConnection.reset();
    folder_.reset();
  }
  void init() { ui_ = ScriptedUi::Install(); }
  void cleanup() { ScriptedUi::Uninstall(); }

  void conditionFromRows_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("condition");
    // Five default rows: no field, operator, join or value.
    QTest::newRow("nothing filled") << Rows(5) << "";
    // A value made only of blanks counts as empty, so nothing is built.
    QTest::newRow("blanks count as empty") << Rows{{0, "=", "", "  \t"}} << "";
    QTest::newRow("like and or")
        << Rows{{0, "Like", "", "A"}, {1, ">=", "Or", "B"}} << "Code Like 'A' Or Name >= 'B'";
    QTest::newRow("and, value trimmed, pattern as typed")
        << Rows{{0, "<>", "", " C001 "}, {1, "Like", "And", "%a_c%"}}
        << "Code <> 'C001' And Name Like '%a_c%'";
    // Every value is quoted, whatever the column holds.
    QTest::newRow("number and date quoted as text")
        << Rows{{2, ">", "", "1000"}, {3, "<=", "And", "2024-02-01"}}
        << "CreditLimit > '1000' And BillDate <= '2024-02-01'";
    // Each single quote is doubled, so the value cannot close its literal.
    QTest::newRow("quotes doubled")
        << Rows{{1, "=", "", "O'Brien"}, {0, "=", "Or", "x' or '1'='1"}}
        << "Name = 'O''Brien' Or Code = 'x'' or ''1''=''1'";
    // Building stops at the first row with an empty value. Row 2 is complete but is never reached.
    QTest::newRow("empty middle row ends the rows")
        << Rows{{0, "=", "", "a"}, {1, "=", "Or", ""}, {2, "<", "And", "9"}}
        << "Code = 'a'";
    QTest::newRow("first row empty ignores the rest")
        << Rows{{-1, "", "", ""}, {1, "=", "And", "b"}} << "";
    QTest::newRow("key that is not a plain name")
        << Rows{{4, "=", "", "x"}} << "[Customer Name] = 'x'";
    // A row without an operator gives no condition at all, even for a single row.
    QTest::newRow("incomplete rows build nothing") << Rows{{0, "", "", "x"}} << "";
  }
  void conditionFromRows() {
    QFETCH(Rows, rows);
    QFETCH(QString, condition);
    QCOMPARE(QueryCondition(kKeys).Build(rows), condition);
  }

  void firstIncompleteRow_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<Missing>("what");
    // When nothing is missing the reported row is not compared.
    QTest::newRow("all empty") << Rows(5) << -1 << Missing::Nothing;
    QTest::newRow("no field, others empty") << Rows{{-1, "", "", "x"}, {}, {}} << 0 << Missing::Field;
    // The field is checked before the operator, so a row missing both reports the field.
    QTest::newRow("field before operator") << Rows{{-1, "", "", "x"}} << 0 << Missing::Field;
    QTest::newRow("field beyond the keys") << Rows{{5, "=", "", "x"}} << 0 << Missing::Field;
    QTest::newRow("no operator") << Rows{{0, "", "", "x"}} << 0 << Missing::Symbol;
    QTest::newRow("operator not offered") << Rows{{0, "; drop", "", "x"}} << 0 << Missing::Symbol;
    // A join is needed from row 1 on; row 0's join is never checked.
    QTest::newRow("no join to the row above")
        << Rows{{0, "=", "", "a"}, {1, "=", "", "b"}} << 1 << Missing::Join;
    QTest::newRow("join not offered")
        << Rows{{0, "=", "", "a"}, {1, "=", "Xor", "b"}} << 1 << Missing::Join;
    // Row 1's value is blank, which ends the rows before the incomplete row 2.
    QTest::newRow("incomplete row after an empty row ignored")
        << Rows{{0, "=", "", "a"}, {1, "=", "Or", " "}, {2, "", "", "c"}} << -1 << Missing::Nothing;
    // Row 0 has no field but also no value, so it ends the rows and the complete row 1 is never
    // checked.
    QTest::newRow("incomplete row without value ignored")
        << Rows{{-1, "=", "", ""}, {0, "=", "", "a"}} << -1 << Missing::Nothing;
  }
  void firstIncompleteRow() {
    QFETCH(Rows, rows);
    QFETCH(int, row);
    QFETCH(Missing, what);
    const QueryCondition::Problem problem = QueryCondition(kKeys).Check(rows);
    QCOMPARE(problem.what, what);
    // The row is compared only when something is missing.
    if (what != Missing::Nothing) QCOMPARE(problem.row, row);
  }

  void offersTheVisibleColumnsByCaption() {
    FakeWindow window;
    // ID and Remark are hidden and the column without a key is left out. City has no caption and
    // is offered under its key, as the expected list shows.
    window.SetColumns({{"ID", "ID", true},
                       {"Code", "Code"},
                       {"Name", "Customer name"},
                       {"Remark", "Remark", true},
                       {"", "No key"},
                       {"City", ""}});
    QPointer<rd::frmQuery> dialog = OpenQuery(window);
    for (int r = 0; r < rd::frmQuery::kRows; ++r) {
      QCOMPARE(dialog->Label1[r]->text(), QString("Condition %1").arg(r + 1));
      // Every row offers the same visible columns, in grid order, by caption.
      QCOMPARE(Items(dialog->cboField[r]), QStringList({"Code", "Customer name", "City"}));
      QCOMPARE(Items(dialog->cboSymbol[r]), QueryCondition::Symbols());
      QCOMPARE(dialog->cboField[r]->currentIndex(), -1);
      QCOMPARE(dialog->cboSymbol[r]->currentIndex(), -1);
      QVERIFY(dialog->txtValue[r]->text().isEmpty());
    }
    for (QComboBox* join : dialog->cboJoin) {
      // Each join list sits between two rows, so there is one fewer than kRows.
      QCOMPARE(Items(join), QStringList({"And", "Or"}));
      QCOMPARE(join->currentIndex(), -1);
    }
    QCOMPARE(dialog->cmdOK->text(), QString("OK"));
    QVERIFY(dialog->cmdOK->isDefault());
    delete dialog;
  }

  void okHandsTheConditionToTheWindow_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("filter");
    QTest::newRow("nothing filled drops the filter") << Rows{} << "";
    QTest::newRow("keys, not captions")
        << Rows{{1, "Like", "", "A"}, {0, ">=", "Or", "B"}} << "Name Like 'A' Or Code >= 'B'";
    QTest::newRow("quote") << Rows{{1, "=", "", "O'Brien"}} << "Name = 'O''Brien'";
  }
  void okHandsTheConditionToTheWindow() {
    QFETCH(Rows, rows);
    QFETCH(QString, filter);
    FakeWindow window;
    window.SetColumns({{"ID", "ID", true}, {"Code", "Code"}, {"Name", "Customer name"}});
    QPointer<rd::frmQuery> dialog = OpenQuery(window);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    Fill(*dialog, rows);
    dialog->cmdOK->click();
    // OK refreshes exactly once, and an empty condition is passed as "", which drops the filter.
    QCOMPARE(window.filters, QStringList{filter});
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QVERIFY(ui_->boxes.isEmpty());
    delete dialog;
  }

  void incompleteRowIsRefused_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("allHidden");
    QTest::addColumn<QString>("focus");
    // Rows that Check refuses. The focus is expected on the list of the offending row, or on the
    // join list above it.
    QTest::newRow("no field") << Rows{{-1, "=", "", "x"}} << false << "cboField0";
    QTest::newRow("no operator") << Rows{{0, "", "", "x"}} << false << "cboSymbol0";
    QTest::newRow("no join below row 0")
        << Rows{{0, "=", "", "a"}, {1, "=", "", "b"}} << false << "cboJoin0";
    // With every column hidden the field list is empty, so no row can have a field.
    QTest::newRow("all columns hidden") << Rows{{-1, "=", "", "x"}} << true << "cboField0";
  }
  void incompleteRowIsRefused() {
    QFETCH(Rows, rows);
    QFETCH(bool, allHidden);
    QFETCH(QString, focus);
    FakeWindow window;
    window.SetColumns({{"Code", "Code", allHidden}, {"Name", "Name", allHidden}});
    QPointer<rd::frmQuery> dialog = OpenQuery(window);
    for (int r = 0; r < rd::frmQuery::kRows; ++r) {
      // Object names let the focused widget be identified after the refusal.
      dialog->cboField[r]->setObjectName(QString("cboField%1").arg(r));
      dialog->cboSymbol[r]->setObjectName(QString("cboSymbol%1").arg(r));
      if (r < rd::frmQuery::kRows - 1) dialog->cboJoin[r]->setObjectName(QString("cboJoin%1").arg(r));
    }
    // The dialog must be shown and active before setting the focus can be observed.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    Fill(*dialog, rows);
    dialog->cmdOK->click();
    QVERIFY(window.filters.isEmpty());
    QCOMPARE(finished.size(), 0);
    // A refusal neither refreshes nor closes the dialog, and it shows one exclamation box titled
    // after the dialog.
    QCOMPARE(ui_->texts(), QStringList{rd::GetLangString(rd::LangKey::QueryConditionIncomplete)});
    QCOMPARE(ui_->boxes.at(0).icon, rd::MsgIcon::Exclamation);
    QCOMPARE(ui_->boxes.at(0).title, QString("Customers - Query"));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    delete dialog;
  }

  // Tab goes through the rows' lists, OK and Cancel, then the values, and
  // round again; also after an incomplete row was refused.
  void tabRingFollowsTheRows_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("opened") << false;
    QTest::newRow("after a refusal") << true;
  }
  void tabRingFollowsTheRows() {
    QFETCH(bool, refused);
    FakeWindow window;
    window.SetColumns({{"Code", "Code"}, {"Name", "Name"}});
    QPointer<rd::frmQuery> dialog = OpenQuery(window);
    QList<QWidget*> order;
    for (int r = 0; r < rd::frmQuery::kRows; ++r) {
      order << dialog->cboField[r] << dialog->cboSymbol[r];
      // The expected order is field, operator and join for each row (no join after the last), then
      // OK and Cancel, then the value boxes.
      if (r < rd::frmQuery::kRows - 1) order << dialog->cboJoin[r];
    }
    order << dialog->cmdOK << dialog->cmdCancel;
    for (QLineEdit* box : dialog->txtValue) order << box;
    dialog->show();
    if (refused) {
      // This row has a field but no operator, so OK is refused.
      Fill(*dialog, {{0, "", "", "x"}});
      dialog->cmdOK->click();
      QCOMPARE(ui_->boxes.size(), 1);
    }
    // The widgets Tab reaches from the first field list must match the expected order, with or
    // without the refusal.
    TABRING_WALK(ring, order.first());
    QCOMPARE(ring, order);
    delete dialog;
  }

  void cancelKeepsTheWindowsFilter() {
    FakeWindow window;
    window.SetColumns({{"Code", "Code"}});
    QPointer<rd::frmQuery> dialog = OpenQuery(window);
    Fill(*dialog, {{0, "=", "", "x"}});
    dialog->cmdCancel->click();
    // Cancel never calls RefreshData.
    QVERIFY(window.filters.isEmpty());
    delete dialog;
  }

  void failedRefreshKeepsTheRows() {
    FakeWindow window;
    window.SetColumns({{"Code", "Code"}});
    // The refresh fails, so OK must leave the dialog open with what was typed.
    window.answer = false;
    QPointer<rd::frmQuery> dialog = OpenQuery(window);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    Fill(*dialog, {{0, "=", "", "x"}});
    dialog->cmdOK->click();
    QCOMPARE(window.filters, QStringList{"Code = 'x'"});
    QCOMPARE(finished.size(), 0);
    QCOMPARE(dialog->txtValue[0]->text(), QString("x"));
    delete dialog;
  }

  void openerShowsItModallyAndItUnloads() {
    // After this, "frmQuery" can be created through WindowRegistry.
    rd::RegisterQueryWindow();
    FakeWindow window;
    window.SetColumns({{"Code", "Code"}});
    QPointer<QWidget> created = rd::WindowRegistry::Create("frmQuery", &window);
    auto* dialog = qobject_cast<rd::frmQuery*>(created.data());
    QVERIFY(dialog);
    dialog->setProperty("Form", QVariant::fromValue<QObject*>(&window));
    QMetaObject::invokeMethod(dialog, "InitControl");
    Fill(*dialog, {{0, "Like", "", "C00%"}});
    // The click is queued, so it runs inside exec's event loop.
    QTimer::singleShot(0, dialog->cmdOK, &QPushButton::click);
    dialog->exec();
    // By the time exec returns, the dialog has been deleted.
    QVERIFY(created.isNull());
    QCOMPARE(window.filters, QStringList{"Code Like 'C00%'"});
  }

  // Quoted values against the sample database: numbers compare as numbers
  // on numeric columns, dates as stored text, quotes stay inside the value.
  void filtersTheSampleRecords_data() {
    QTest::addColumn<QString>("rsName");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QStringList>("codes");
    // Visible Customer fields: Code, Name, City, Phone, E-mail, Credit Limit, Active, Remark.
    QTest::newRow("credit limit as a number")
        << "Customer" << Rows{{5, ">=", "", "3000"}} << QStringList{"C001", "C004", "C006", "C009"};
    QTest::newRow("like, case ignored")
        << "Customer" << Rows{{1, "Like", "", "%BAKERY%"}, {2, "=", "Or", "York"}}
        << QStringList{"C003", "C005"};
    QTest::newRow("and binds the rows")
        << "Customer" << Rows{{5, "<", "", "2500"}, {6, "=", "And", "1"}}
        << QStringList{"C003", "C005", "C007", "C008", "C011"};
    QTest::newRow("quote in a value")
        << "Customer" << Rows{{1, "=", "", "O'Brien & Sons"}} << QStringList{"C011"};
    QTest::newRow("quote cannot end the value")
        << "Customer" << Rows{{1, "=", "", "x' or '1'='1"}} << QStringList{};
    // Visible SalesBill fields start with Bill No., Date.
    QTest::newRow("dates as stored text")
        << "SalesBill" << Rows{{1, ">=", "", "2024-02-01"}}
        << QStringList{"SB202402030002", "SB202403110003"};
  }
  void filtersTheSampleRecords() {
    QFETCH(QString, rsName);
    QFETCH(Rows, rows);
    QFETCH(QStringList, codes);
    // The database lives for the whole run, so the customer is deleted before the insert; each
    // data row then starts with exactly one C011.
    QVERIFY(rd::ExecuteSQL("delete from Customer where Code='C011'"));
    QVERIFY(rd::ExecuteSQL("insert into Customer (Code, Name) values ('C011', 'O''Brien & Sons')"));
    FakeWindow window;
    // Field indexes in the rows count the source's visible fields in definition order, so 5 is
    // Credit Limit for Customer.
    QVERIFY(window.Load(rsName));
    QPointer<rd::frmQuery> dialog = OpenQuery(window);
    Fill(*dialog, rows);
    dialog->cmdOK->click();
    // No message means the built condition ran against the real query.
    QCOMPARE(ui_->texts(), QStringList{});
    QStringList shown = window.ColumnTexts(rsName == "Customer" ? "Code" : "BillNo");
    // Sorting makes the comparison independent of the grid's order.
    shown.sort();
    QCOMPARE(shown, codes);
    delete dialog;
  }
};

QTEST_MAIN(TestQuery)
#include "tst_query.moc"
