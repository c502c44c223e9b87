// Tab goes round the master-detail windows: the fields in field order,
// then the detail list, the buttons and the toolbar, and back to the first
// field; Shift+Tab goes back.
#include <QPushButton>
#include <memory>

#include "MultiEditFixture.h"
#include "masterdetail/frmListEdit.h"
#include "masterdetail/frmMultiEdit.h"
#include "masterdetail/frmMultiView.h"
#include "support/EditorTabOrder.h"

using namespace multieditfixture;

// Holds one data-driven test that walks the Tab ring of each master-detail window and compares it
// with the order editortaborder::Expected derives from the window's fields.
class TestTabOrder : public QObject {
  Q_OBJECT
 private slots:
  void ringFollowsTheFields_data();
  void ringFollowsTheFields();
};

void TestTabOrder::ringFollowsTheFields_data() {
  QTest::addColumn<QString>("window");
  QTest::addColumn<int>("mode");
  // For the editors, refused clicks Save with a required field empty; for the viewer it reloads
  // another record instead.
  QTest::addColumn<bool>("refused");  // Save refused, a required field left empty
  QTest::newRow("master editor, add") << "master editor" << 0 << false;
  QTest::newRow("master editor, add refused") << "master editor" << 0 << true;
  QTest::newRow("master editor, modify") << "master editor" << 1 << false;
  QTest::newRow("detail row editor, add") << "detail row editor" << 0 << false;
  QTest::newRow("detail row editor, add refused") << "detail row editor" << 0 << true;
  QTest::newRow("detail row editor, modify") << "detail row editor" << 1 << false;
  QTest::newRow("viewer") << "viewer" << 1 << false;
  QTest::newRow("viewer, loaded again") << "viewer" << 1 << true;
}

void TestTabOrder::ringFollowsTheFields() {
  QFETCH(QString, window);
  QFETCH(int, mode);
  QFETCH(bool, refused);
  Database db;
  Opener opener;
  // Loaded first because the detail row editor works against this master window through SetForm.
  rd::frmMultiEdit master;
  OpenFrom(master, opener, 1, 1);
  QVERIFY(master.Load());
  std::unique_ptr<rd::EditorWindow> shown;
  if (window == "master editor") {
    auto editor = std::make_unique<rd::frmMultiEdit>();
    OpenFrom(*editor, opener, mode, 1);
    shown = std::move(editor);
  } else if (window == "detail row editor") {
    auto editor = std::make_unique<rd::frmListEdit>();
    editor->SetForm(&master);
    editor->SetEditMode(mode);
    editor->SetRsName("SalesBillLine");
    editor->SetID(1);
    shown = std::move(editor);
  } else {
    auto viewer = std::make_unique<rd::frmMultiView>();
    OpenFrom(*viewer, opener, mode, 1);
    shown = std::move(viewer);
  }
  QVERIFY(shown->Load());
  shown->show();
  if (refused && window == "viewer") {
    shown->SetID(2);
    QVERIFY(shown->Load());
    // The toolbar shows its new buttons when it lays them out.
    QCoreApplication::processEvents();
  } else if (refused) {
    shown->cmdSave()->click();
    // Exactly one refusal box, confirming the Save was refused before the ring is walked.
    QCOMPARE(db.Ui().boxes.size(), 1);
  }
  const QList<QWidget*> expected = editortaborder::Expected(*shown);
  // More than three widgets keeps the test from passing on a near-empty ring.
  QVERIFY(expected.size() > 3);
  TABRING_WALK(ring, expected.first());
  // Comparing the joined names first makes a failure print a readable order; the pointer
  // comparison then rules out same-named widgets.
  QCOMPARE(tabring::Names(ring).join(", "), tabring::Names(expected).join(", "));
  QCOMPARE(ring, expected);
}

QTEST_MAIN(TestTabOrder)
#include "tst_taborder.moc"
