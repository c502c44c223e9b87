/*
 * Exercises the read-only master-detail viewer against the shared fixture database, opening a
 * stored bill by row and reading back its header fields and detail grid. The open helper loads the
 * view, value reads one field through the view's record form, and items lists the detail grid's
 * item column. The checks cover loading a second record into the same window, refusing a copied
 * bill, read-only inputs, three ways to close, custom toolbar buttons and resizing. Message boxes
 * are not shown but recorded by the fixture's Ui, so tests assert on its boxes and texts.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "browse/FillBillForm.h"
#include "core/modCommon.h"
#include "edit/RecordForm.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/ToolbarButton.h"
#include "support/LangKeyData.h"
#include "masterdetail/MultiEditFixture.h"
#include "masterdetail/frmMultiView.h"

using multieditfixture::Database;
using multieditfixture::Opener;

class TestMultiView : public QObject {
  Q_OBJECT

  static void open(rd::frmMultiView& view, Opener& opener, int row) {
    // Mode 1 opens a stored record and row picks which one. A failed QVERIFY in this helper only
    // returns from the helper: QTest still records the failure, but the calling test carries on.
    multieditfixture::OpenFrom(view, opener, 1, row);
    QVERIFY(view.Load());
  }
  static QString value(rd::frmMultiView& view, const QString& field) {
    const rd::FieldDef* def = view.Fields().FindField(field);
    // A missing field yields "?" rather than dereferencing null, so a renamed field fails the
    // comparison instead of crashing.
    return def ? view.Fields().Value(*def) : "?";
  }
  static QStringList items(rd::frmMultiView& view) {
    QStringList out;
    // Grid row 0 is skipped and column 3 holds the item code, so row 1's bill gives I001, I002,
    // I005.
    for (int r = 1; r < view.vsData()->Rows(); ++r) out << view.vsData()->TextMatrix(r, 3);
    return out;
  }

 private slots:
  void showsTheChosenRecordEachTime() {
    Database db;
    Opener opener;
    rd::frmMultiView view;
    open(view, opener, 1);
    // Taken before reopening so the second load can be shown to reuse the labels rather than add
    // another set.
    const int labels = view.Fields().Label1.Count();
    QCOMPARE(value(view, "BillNo"), QString("SB202401150001"));
    QCOMPARE(items(view), QStringList({"I001", "I002", "I005"}));

    open(view, opener, 3);
    QCOMPARE(value(view, "BillNo"), QString("SB202403110003"));
    QCOMPARE(value(view, "CustCode"), QString("C006"));
    QCOMPARE(view.Fields().Label1.Count(), labels);
    // The where area must name only the record now loaded, not keep the first bill's number.
    QVERIFY(view.WhereArea().contains("SB202403110003"));
    QVERIFY(!view.WhereArea().contains("SB202401150001"));
    QCOMPARE(db.Ui().boxes.size(), 0);
  }

  void takesNoCopiedBill() {
    Database db;
    Opener opener;
    rd::frmMultiView view;
    open(view, opener, 1);
    auto* button = new rd::ToolbarButton("Copy", rd::ToolbarButton::Default, view.tbrMain());
    button->SetTag("f|p|CustCode=CustCode;Remark=Remark|ItemCode=ItemCode");
    const QString queries = "select BillNo from SalesBill;"
                            "select * from SalesBill where BillNo='@BillNo';"
                            "select * from SalesBillLine where BillNo='@BillNo'";
    // FillBillForm must return false and leave the viewer untouched: the same bill, customer and
    // three lines as before, with the single BillCopyNotTaken message.
    QVERIFY(!rd::FillBillForm(&view, opener.ModuleName(), button, queries, "BillNo",
                              "SB202403110003"));
    QCOMPARE(db.Ui().texts(), QStringList{rd::GetLangString(rd::LangKey::BillCopyNotTaken)});
    QCOMPARE(value(view, "BillNo"), QString("SB202401150001"));
    QCOMPARE(value(view, "CustCode"), QString("C001"));
    QCOMPARE(items(view), QStringList({"I001", "I002", "I005"}));
  }

  void readOnly() {
    Database db;
    Opener opener;
    rd::frmMultiView view;
    open(view, opener, 2);
    const rd::FieldDef* def = view.Fields().FindField("CustCode");
    // The customer input is a read-only line edit and its select button at index 1 is disabled,
    // while row 2's lines (I009, I008) still load.
    QVERIFY(qobject_cast<QLineEdit*>(view.Fields().InputControl(def->label))->isReadOnly());
    QVERIFY(!view.Fields().cmdSelect[1]->isEnabled());
    QCOMPARE(items(view), QStringList({"I009", "I008"}));
  }

  void closes_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("toolbar Close") << "toolbar";
    QTest::newRow("Close button") << "button";
    QTest::newRow("Esc in the grid") << "Esc";
  }
  void closes() {
    QFETCH(QString, how);
    Database db;
    Opener opener;
    rd::frmMultiView view;
    open(view, opener, 1);
    view.show();
    // The window must be active for the Esc key click on the grid to reach it.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    if (how == "toolbar") {
      rd::ToolbarButton* close = view.tbrMain()->Button("Close");
      QVERIFY(close);
      close->trigger();
    } else if (how == "button") {
      view.cmdCancel()->click();
    } else {
      view.vsData()->setFocus();
      QTest::keyClick(view.vsData(), Qt::Key_Escape);
    }
    // Each route hides the viewer without raising any message.
    QVERIFY(!view.isVisible());
    QCOMPARE(db.Ui().boxes.size(), 0);
  }

  // A custom button runs its function on the viewer; one the program does
  // not offer is refused with one message and the viewer stays.
  void customButtons_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<std::optional<rd::LangKey>>("refusal");  // its text names param
    QTest::addColumn<QString>("param");
    QTest::addColumn<QStringList>("shown");  // when nothing is refused
    const std::optional<rd::LangKey> kNoRefusal;
    // An offered function shows its own "Function" text; each refusal expects the localized text
    // with param filled in, which for the unclosed call is the button's key Custom1 rather than a
    // function name.
    QTest::newRow("function offered") << "SystemFunction=<Test>" << kNoRefusal << ""
        << QStringList{"Function"};
    QTest::newRow("no such function") << "SystemFunction=<NoSuch:x>"
        << std::optional(rd::LangKey::ToolbarFunctionMissing) << "NoSuch"
                                      << QStringList();
    QTest::newRow("unclosed call") << "SystemFunction=<Test"
        << std::optional(rd::LangKey::ButtonFunctionInvalid)
        << "Custom1" << QStringList();
    // An empty tag runs nothing and shows nothing.
    QTest::newRow("no function") << "" << kNoRefusal << "" << QStringList();
  }
  void customButtons() {
    QFETCH(QString, tag);
    QFETCH(std::optional<rd::LangKey>, refusal);
    QFETCH(QString, param);
    QFETCH(QStringList, shown);
    Database db;
    Opener opener;
    rd::frmMultiView view;
    open(view, opener, 1);
    // Set so the refusal box can be checked to carry the viewer's title and an exclamation icon.
    view.setWindowTitle("Sales Bills - View");
    view.show();
    rd::ToolbarButton* button = view.tbrMain()->AddButton("Custom1", "Custom");
    QVERIFY(button);
    button->SetTag(tag);
    button->trigger();
    if (refusal) {
      QCOMPARE(db.Ui().texts(),
               QStringList{rd::ReplaceParams(rd::GetLangString(*refusal), {param})});
      QCOMPARE(db.Ui().boxes[0].icon, rd::MsgIcon::Exclamation);
      QCOMPARE(db.Ui().boxes[0].title, QString("Sales Bills - View"));
    } else {
      QCOMPARE(db.Ui().texts(), shown);
    }
    QVERIFY(view.isVisible());
  }

  // The user may size the viewer; it opens at its built size.
  void sizable() {
    Database db;
    Opener opener;
    rd::frmMultiView view;
    open(view, opener, 1);
    const QSize built = view.size();
    // Unequal minimum and maximum sizes show the window is not fixed-size.
    QVERIFY(view.minimumSize() != view.maximumSize());
    QVERIFY(view.windowFlags() & Qt::WindowMaximizeButtonHint);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Showing must not change the size the view was built at; the later resize must be honoured
    // exactly.
    QCOMPARE(view.size(), built);
    view.resize(built + QSize(120, 80));
    QCOMPARE(view.size(), built + QSize(120, 80));
  }
};

QTEST_MAIN(TestMultiView)
#include "tst_multiview.moc"
