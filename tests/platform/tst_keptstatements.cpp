// Statements kept by their text, numbers standing for the statements:
// what is found again, the shortcut to the one used last, and the cap.
#include <QtTest>

#include "platform/db/KeptStatements.h"

using Kept = rd::KeptStatements::ByText<int>;

class TestKeptStatements : public QObject {
  Q_OBJECT

 private slots:
  // Steps: "add <text> <n>", "find <text> <n>" (what it must find, "-" for
  // nothing) and "clear".
  void findsByText_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("each text its own")
        << QStringList{"add a 1", "add b 2", "find a 1", "find b 2", "find c -"};
    QTest::newRow("the last used, then another")
        << QStringList{"add a 1", "add b 2", "find b 2", "find a 1", "find a 1", "find b 2"};
    QTest::newRow("a text that differs in case") << QStringList{"add a 1", "find a 1", "find A -"};
    QTest::newRow("cleared, the last used as well")
        << QStringList{"add a 1", "find a 1", "clear", "find a -", "add a 3", "find a 3"};
  }
  void findsByText() {
    QFETCH(QStringList, steps);
    Kept kept;
    for (const QString& step : steps) {
      const QStringList words = step.split(' ');
      if (words[0] == "clear") {
        kept.Clear();
      } else if (words[0] == "add") {
        QCOMPARE(*kept.Add(words[1], words[2].toInt()), words[2].toInt());
      } else {
        const int* found = kept.Find(words[1]);
        QVERIFY2(words[2] == "-" ? !found : found && *found == words[2].toInt(), qPrintable(step));
      }
    }
  }

  // Past 64 distinct texts every statement kept is dropped at once.
  void dropsAllPastTheCap() {
    Kept kept;
    for (int i = 0; i < 64; ++i) kept.Add(QString("s%1").arg(i), i);
    for (int i = 0; i < 64; ++i) {
      const int* found = kept.Find(QString("s%1").arg(i));
      QVERIFY(found && *found == i);
    }
    QCOMPARE(*kept.Add("s64", 64), 64);
    QVERIFY(!kept.Find("s0"));
    QVERIFY(!kept.Find("s63"));
    QCOMPARE(*kept.Find("s64"), 64);
  }
};

QTEST_GUILESS_MAIN(TestKeptStatements)
#include "tst_keptstatements.moc"
