// Sets of records by key: looked up by value, and kept in the order the
// keys were given, so that a Delete of a range goes in the grid's order.
#include <QtTest>

#include "platform/db/RecordKeys.h"
#include "platform/widgets/RecordSelection.h"

namespace {

QStringList InOrder(const rd::RecordKeys& keys) {
  QStringList texts;
  for (int i = 0; i < keys.Size(); ++i) texts << keys.At(keys.GivenAt(i));
  return texts;
}

rd::RecordSelection::Records Of(const QStringList& keys) {
  return {rd::RecordKeys(keys), {}, 0};
}

}  // namespace

class TestRecordKeys : public QObject {
  Q_OBJECT
 private slots:
  void keysKeepTheOrderGiven_data() {
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("numbers") << QStringList{"30", "4", "17"} << QStringList{"30", "4", "17"};
    QTest::newRow("a repeat keeps its first place")
        << QStringList{"9", "2", "9", "5", "2"} << QStringList{"9", "2", "5"};
    QTest::newRow("texts") << QStringList{"k9", "a", "K1"} << QStringList{"k9", "a", "K1"};
    QTest::newRow("a text among numbers") << QStringList{"3", "x", "1"}
                                          << QStringList{"3", "x", "1"};
  }
  void keysKeepTheOrderGiven() {
    QFETCH(QStringList, given);
    QFETCH(QStringList, kept);
    const rd::RecordKeys keys(given);
    QCOMPARE(InOrder(keys), kept);
    for (const QString& key : given) QVERIFY(keys.Contains(key));
    QVERIFY(!keys.Contains("missing"));
  }

  // Steps combine as the user made them: what a later step takes out is
  // gone, the rest stays in the order it was chosen in.
  void selectionKeysFollowTheSteps() {
    using Step = rd::RecordSelection::Step;
    rd::RecordSelection selection;
    selection.Add(Of({"40", "10", "30", "20"}), Step::Select);
    selection.Add(Of({"10", "50"}), Step::Toggle);
    selection.Add(Of({"30"}), Step::Deselect);
    QCOMPARE(InOrder(selection.Keys()), (QStringList{"40", "20", "50"}));
    QVERIFY(selection.Contains("50"));
    QVERIFY(!selection.Contains("10"));
    selection.ReplaceCurrent(Of({"60"}), Step::Select);
    QCOMPARE(InOrder(selection.Keys()), (QStringList{"40", "30", "20", "50", "60"}));
  }
};

QTEST_MAIN(TestRecordKeys)
#include "tst_recordkeys.moc"
