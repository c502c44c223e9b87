// Chaining a window's controls closes its Tab ring in the order given,
// whatever order Qt's chain had them in: an editable list keeps its text
// box with it, a tab widget named by its tab bar comes with its pages, a
// text area keeps its place though its viewport hands its focus to it.
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "platform/widgets/TabOrder.h"
#include "support/TabRing.h"

namespace {

QWidget* Named(QWidget* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Controls made in an order of their own, with lists made editable only
// after the rest were made (Qt adds their text boxes at the end of the chain).
struct Window {
  QDialog dialog;
  QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  QLineEdit* name = new QLineEdit(&dialog);
  QComboBox* kind = new QComboBox(&dialog);
  QComboBox* unit = new QComboBox(&dialog);
  QTabWidget* pages = new QTabWidget(&dialog);
  QLineEdit* first = new QLineEdit;
  QLineEdit* second = new QLineEdit;
  QLineEdit* note = new QLineEdit(&dialog);
  QPlainTextEdit* text = new QPlainTextEdit(&dialog);

  Window() {
    Named(ok, "ok");
    Named(name, "name");
    Named(kind, "kind");
    Named(unit, "unit");
    Named(first, "first");
    Named(second, "second");
    Named(note, "note");
    Named(text, "text");
    text->setTabChangesFocus(true);
    pages->addTab(first, QStringLiteral("One"));
    pages->addTab(second, QStringLiteral("Two"));
    Named(pages->tabBar(), "tabs");
    kind->setEditable(true);
    unit->setEditable(true);
    auto* grid = new QGridLayout(&dialog);
    grid->addWidget(name, 0, 0);
    grid->addWidget(kind, 0, 1);
    grid->addWidget(unit, 0, 2);
    grid->addWidget(note, 1, 0, 1, 3);
    grid->addWidget(pages, 2, 0, 1, 3);
    grid->addWidget(text, 3, 0, 1, 2);
    grid->addWidget(ok, 3, 2);
  }

  QWidget* Find(const QString& objectName) { return dialog.findChild<QWidget*>(objectName); }
};

}  // namespace

class TabChainTest : public QObject {
  Q_OBJECT
 private slots:
  void chainClosesTheRingInTheOrderGiven_data();
  void chainClosesTheRingInTheOrderGiven();
  void visualOrderFollowsThePlaces();
};

void TabChainTest::chainClosesTheRingInTheOrderGiven_data() {
  QTest::addColumn<QStringList>("order");
  QTest::addColumn<int>("page");
  QTest::newRow("as laid out")
      << QStringList{"name", "kind", "unit", "note", "tabs", "first", "text", "ok"} << 0;
  QTest::newRow("second page shown")
      << QStringList{"name", "kind", "unit", "note", "tabs", "first", "second", "text", "ok"} << 1;
  QTest::newRow("list first")
      << QStringList{"kind", "name", "unit", "note", "tabs", "first", "text", "ok"} << 0;
  QTest::newRow("text area amid the boxes")
      << QStringList{"name", "kind", "unit", "text", "note", "tabs", "first", "ok"} << 0;
  QTest::newRow("backwards")
      << QStringList{"ok", "text", "first", "tabs", "note", "unit", "kind", "name"} << 0;
}

void TabChainTest::chainClosesTheRingInTheOrderGiven() {
  QFETCH(QStringList, order);
  QFETCH(int, page);
  Window w;
  std::vector<QWidget*> controls;
  for (const QString& name : order) controls.push_back(w.Find(name));
  rd::ChainTabOrder(controls);
  w.pages->setCurrentIndex(page);
  TABRING_WALK(ring, controls.front());
  QStringList shown = order;
  shown.removeOne(page == 0 ? QStringLiteral("second") : QStringLiteral("first"));
  QCOMPARE(tabring::Names(ring).join(u", "), shown.join(u", "));
  // The list's own text box has the keyboard whenever the list does.
  w.kind->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
  QCOMPARE(w.kind->currentText(), QStringLiteral("typed"));
}

void TabChainTest::visualOrderFollowsThePlaces() {
  Window w;
  w.dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w.dialog));
  QCOMPARE(rd::SetVisualTabOrder(&w.dialog), static_cast<QWidget*>(w.name));
  TABRING_WALK(ring, w.name);
  QCOMPARE(tabring::Names(ring).join(u", "),
           QStringLiteral("name, kind, unit, note, tabs, first, text, ok"));
}

QTEST_MAIN(TabChainTest)
#include "tst_tabchain.moc"
