// What the user chooses in a paged grid, step by step beside a reference
// of the rules: seeded sequences of clicks, keys, sorts, scrolls, refreshes
// and actions while another user inserts, deletes and moves records,
// between the gestures and inside their reads; and the cases found by hand.
#include <QtTest>
#include <random>

#include "PagedChoiceSession.h"

using choice::Quote;

namespace {

// Sequences a journal mode; RD_MODEL_SEQUENCES asks for more (past some
// 1500, QTEST_FUNCTION_TIMEOUT must allow more than five minutes).
constexpr int kSequences = 300;
// Each journal's sequences in parts that ctest runs side by side, part p
// taking every kParts-th seed from p on.
constexpr int kParts = RD_CHOICE_PARTS;

const QStringList kFilters = {"Name like 'B%'", "CreditLimit >= 1000",
                              "City is not null and City <> ''",
                              "Code like 'K%' or Name like 'A%'"};

// The steps of one seeded sequence, drawn from what the session shows now.
class Sequence {
 public:
  Sequence(choice::Session& session, unsigned seed) : s_(session), rng_(seed) {}

  int Length() { return 20 + Pick(21); }

  QStringList Next() {
    const int roll = Pick(100);
    if (roll < 28) return {Click()};
    if (roll < 32) return {Drag()};
    if (roll < 54) return {Key()};
    if (roll < 58) return ShiftRange();
    if (roll < 60) return {"selectall"};
    if (roll < 65) return {Sort()};
    if (roll < 71) return {Scroll()};
    if (roll < 73) return {"refresh"};
    if (roll < 75) return {"filter " + kFilters[Pick(int(kFilters.size()))]};
    if (roll < 79) return {"delete"};
    if (roll < 83) return {"modify"};
    if (roll < 93) return {"other " + Change()};
    return {QString("amid %1 %2").arg(1 + Pick(4)).arg(Change()), GestureWithRead()};
  }

 private:
  int Pick(int n) { return int(rng_() % unsigned(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }
  template <typename T>
  const T& Any(const std::vector<T>& items) {
    return items[size_t(Pick(int(items.size())))];
  }

  QString Click() {
    const std::vector<int> rows = s_.ClickableRows();
    if (rows.empty()) return Key();
    static const std::vector<QString> modifiers = {"",     "",      "",      "ctrl",
                                                   "ctrl", "shift", "shift", "ctrl+shift"};
    return QString("click %1 %2").arg(Any(rows) + 1).arg(Any(modifiers)).trimmed();
  }
  // A drag over rows painted before any other user's commit is seen.
  QString Drag() {
    const std::vector<int> rows = s_.ClickableRows();
    if (rows.size() < 2 || s_.Moved()) return Click();
    QString step = QString("drag %1 %2").arg(Any(rows) + 1).arg(Any(rows) + 1);
    if (Chance(40)) step += QString(" %1").arg(Any(rows) + 1);
    return Chance(30) ? step + " ctrl" : step;
  }
  QString Key() {
    static const std::vector<QString> keys = {"Up",     "Up",       "Down", "Down", "Down",
                                              "PageUp", "PageDown", "Home", "End"};
    const QString key = Any(keys);
    QString step = "key " + key;
    if (Chance(40)) step += " shift";
    const bool ends = key == "Home" || key == "End";
    return ends && Chance(80) ? step + " ctrl" : step;
  }
  // A Shift range that grows, then shrinks back over its own rows.
  QStringList ShiftRange() {
    const bool down = Chance(50);
    QStringList steps;
    for (int i = 1 + Pick(4); i > 0; --i)
      steps << QString("key %1 shift").arg(down ? "Down" : "Up");
    for (int i = 1 + Pick(3); i > 0; --i)
      steps << QString("key %1 shift").arg(down ? "Up" : "Down");
    return steps;
  }
  QString Sort() {
    if (Chance(25)) return QString("caption %1").arg(2 + Pick(2));
    static const std::vector<int> columns = {2, 3, 4, 7};
    const int column = Any(columns);
    bool descending = Chance(50);
    if (column == s_.SortColumn() && descending == (s_.SortOrder() == Qt::DescendingOrder))
      descending = !descending;
    return QString("sort %1 %2").arg(column).arg(descending ? "desc" : "asc");
  }
  QString Scroll() {
    const QScrollBar* bar = s_.Grid().verticalScrollBar();
    if (bar->maximum() == 0) return Key();
    int value = Pick(bar->maximum() + 1);
    if (value == bar->value()) value = value == 0 ? bar->maximum() : 0;
    return QString("scroll %1").arg(value);
  }
  // A gesture whose read another user's commit may fall into.
  QString GestureWithRead() {
    switch (Pick(7)) {
      case 0:
        return Click();
      case 1:
        return "selectall";
      case 2:
        return Scroll();
      case 3:
        return "delete";
      case 4:
        return "modify";
      case 5:
        return Sort();
      default:
        return Key();
    }
  }

  // Another user's insert, delete or move of a record.
  QString Change() {
    const std::vector<choice::Row>& rows = s_.Ref().Rows();
    const int kind = rows.empty() ? 0 : Pick(3);
    if (kind == 0) return Insert();
    const choice::Row& row = rows[size_t(Target())];
    const QString where = " where Code = " + Quote(row.code);
    if (kind == 1) return "delete from Customer" + where;
    const bool keyless = row.key.isNull();
    const int serial = serial_++;
    switch (Pick(3)) {
      case 0:
        return Update("Name", Quote(Name(keyless, serial)), where);
      case 1:
        return Update("CreditLimit", QString::number(Limit(keyless, serial)), where);
      default:
        return Update("Code", Quote(Code(keyless, serial)), where);
    }
  }
  // Only a new value is written: the same one leaves the file as it was,
  // and no reader can tell it was committed.
  static QString Update(const QString& column, const QString& value, const QString& where) {
    return QString("update Customer set %1 = %2%3 and %1 is not %2 collate binary")
        .arg(column, value, where);
  }
  // A selected record, the anchor's, the current one, one in view or any.
  int Target() {
    const choice::Reference& ref = s_.Ref();
    const std::vector<int> selected = ref.SelectedRows();
    const std::vector<int> shown = s_.ClickableRows();
    switch (Pick(5)) {
      case 0:
        if (!selected.empty()) return Any(selected);
        break;
      case 1:
        if (ref.RowOf(ref.Anchor()) >= 0) return ref.RowOf(ref.Anchor());
        break;
      case 2:
        if (ref.RowOf(ref.Current()) >= 0) return ref.RowOf(ref.Current());
        break;
      case 3:
        if (!shown.empty()) return Any(shown);
        break;
      default:
        break;
    }
    return Pick(ref.Count());
  }
  QString Insert() {
    QStringList values;
    for (int i = 1 + Pick(3); i > 0; --i) {
      const int serial = serial_++;
      const bool keyless = Chance(30);
      static const std::vector<QString> cities = {"null", "''", "'Town 1'", "'Town 3'", "'Leeds'"};
      const QString code = Code(keyless, serial), name = Name(keyless, serial);
      const QString city = keyless ? Quote(QString("Kcity %1").arg(serial)) : Any(cities);
      const int limit = Limit(keyless, serial);
      values << QString("(%1, %2, %3, %4, 1)").arg(Quote(code), Quote(name), city).arg(limit);
    }
    return "insert into Customer (Code, Name, City, CreditLimit, Active) values " +
           values.join(", ");
  }
  // Keyless rows get values of their own (no two tie); others repeat and
  // may sort first.
  QString Code(bool keyless, int serial) {
    return QString("%1%2").arg(QChar(keyless ? 'K' : Chance(40) ? 'A' : 'N')).arg(serial);
  }
  QString Name(bool keyless, int serial) {
    const QChar letter = QChar('A' + Pick(8));
    if (keyless) return QString("%1name K%2").arg(letter).arg(serial);
    return Chance(30) ? QString("Aa %1").arg(serial % 20)
                      : QString("%1name %2").arg(letter).arg(serial % 20);
  }
  int Limit(bool keyless, int serial) { return keyless ? 7 + 2 * serial : Pick(13) * 250; }

  choice::Session& s_;
  std::mt19937 rng_;
  int serial_ = 100;
};

// The offscreen platform warns of every window a sequence shows; QtTest
// would stop counting its warnings long before the sequences end.
QtMessageHandler QtTestHandler = nullptr;
void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text != QLatin1String("This plugin does not support propagateSizeHints()"))
    QtTestHandler(type, context, text);
}

bool RunSequence(choice::Session& session, unsigned seed) {
  if (!session.Start()) return false;
  Sequence sequence(session, seed);
  for (int i = sequence.Length(); i > 0; --i)
    for (const QString& step : sequence.Next())
      if (!session.Run(step)) return false;
  return true;
}

}  // namespace

class TestPagedChoice : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void choiceFollowsTheRules_data();
  void choiceFollowsTheRules();
  void casesFoundByHand_data();
  void casesFoundByHand();
};

void TestPagedChoice::initTestCase() {
  QtTestHandler = qInstallMessageHandler(DropSizeHintWarnings);
}

void TestPagedChoice::choiceFollowsTheRules_data() {
  QTest::addColumn<QString>("journal");
  QTest::addColumn<int>("part");
  for (const auto& [name, journal] : {std::pair{"rollback journal", "delete"}, {"wal", "wal"}})
    for (int part = 1; part <= kParts; ++part)
      QTest::addRow("%s part %d", name, part) << QString(journal) << part;
}

// The program's order checked once against the reference's own, then each
// seeded sequence from the same customers in a new window. A failing
// sequence prints its steps, ready for the table of casesFoundByHand.
void TestPagedChoice::choiceFollowsTheRules() {
  QFETCH(QString, journal);
  QFETCH(int, part);
  choice::Session session(journal);
  QVERIFY2(session.CheckOrders(), qPrintable(session.Failure()));
  const int sequences = std::max(kSequences, qEnvironmentVariableIntValue("RD_MODEL_SEQUENCES"));
  for (unsigned seed = unsigned(part); seed <= unsigned(sequences); seed += kParts) {
    if (RunSequence(session, seed)) continue;
    qWarning("seed %u, %s journal: %s\nsteps:\n    \"%s\"", seed, qPrintable(journal),
             qPrintable(session.Failure()), qPrintable(session.Steps().join("\",\n    \"")));
    QFAIL(qPrintable(QString("sequence of seed %1 failed").arg(seed)));
  }
}

void TestPagedChoice::casesFoundByHand_data() {
  QTest::addColumn<QString>("journal");
  QTest::addColumn<QStringList>("steps");
  const QString twoFirst =
      "other insert into Customer (Code, Name) values ('A101', 'Aa 1'), ('A102', 'Aa 2')";
  const auto add = [](const char* name, const QStringList& steps,
                      const QString& journal = "delete") {
    QTest::newRow(name) << journal << steps;
  };
  add("Shift+Down after a sort",
      {"sort 3 asc", "click 2", "key Down shift", "expect selected C016 C008"});
  add("Shift+Down after rows came above the anchor",
      {"sort 3 asc", "click 4", twoFirst, "key Down shift", "expect selected C032 C024"});
  add("Ctrl+click on a row painted before a commit",
      {"click 2", twoFirst, "click 5 ctrl", "expect selected C002 C006", "expect current C006"});
  add("Shift+click on a row painted before a commit",
      {"click 2", twoFirst, "click 5 shift", "expect selected C002 C004 C005 C006"});
  add("range over rows never read, no ID column",
      {"click 2", "scroll 32", "click 35 shift", "delete", "expect boxes ConfirmDelete",
       "expect left C001 K003 K011 K019 K027 K035"});
  add("Ctrl+A, then another user's insert, then Delete",
      {"selectall", "other insert into Customer (Code, Name) values ('A101', 'Aa new')", "delete",
       "expect boxes ConfirmDelete", "expect left A101 K003 K011 K019 K027 K035"});
  add("a keyless row chosen and refused",
      {"scroll 32", "click 38", "expect selected K019", "delete",
       "expect boxes ConfirmDelete RowsWithoutNumberKept", "expect customers 40"});
  add("Delete after Modify looked and another commit",
      {"click 2", "click 3 ctrl", "click 4 ctrl", "other delete from Customer where Code = 'C002'",
       "modify", "other delete from Customer where Code = 'C005'", "delete",
       "expect boxes ConfirmDelete RecordsGoneNothingDeleted", "expect customers 38"});
  // Rows in the order of Code: C001 to C040 but for the keyless K003 to
  // K035, which come last.
  add("Shift+Page Up after the anchor's record went inside Shift+Page Down's read",
      {"click 8 ctrl", "amid 1 delete from Customer where Code = 'C009'", "key PageDown shift",
       "expect current C018", "key PageUp shift", "expect current C008",
       "expect selected C001 C008 C010 C012 C013 C014 C015 C016 C017 C018"},
      "wal");
  add("Shift+Page Down after the anchor's record went inside Shift+Ctrl+Home's read",
      {"scroll 16", "click 20", "key End shift ctrl", "click 34 ctrl",
       "amid 1 delete from Customer where Code = 'C039'", "key Home shift ctrl",
       "expect current C001", "key PageDown shift", "expect current C010",
       "expect selected C001 C002 C004 C005 C006 C007 C008 C009 C010 C023 C024 C025 C026 C028 "
       "C029 C030 C031 C032 C033 C034 C036 C037 C038 C040"},
      "wal");
  add("a sort whose read another user's delete falls into",
      {"filter Name like 'B%'",
       "other insert into Customer (Code, Name) values ('N101', 'Bb 1'), ('N102', 'Bb 2'), "
       "('N103', 'Bb 3'), ('N104', 'Bb 4')",
       "amid 4 delete from Customer where Code = 'N101'", "sort 4 desc"},
      "wal");
  add("Delete refused while another user's change falls into its first read",
      {"click 2 ctrl", "other delete from Customer where Code = 'C002'",
       "amid 2 update Customer set Name = 'Zz' where Code = 'C020'", "delete",
       "expect boxes ConfirmDelete RecordGoneNothingDeleted", "selectall", "expect customers 39"},
      "wal");
  // Delete finds its records in one read: a delete that falls into it after
  // its snapshot leaves the record found, and its statement deletes nothing.
  add("another user's delete inside the read in which Delete finds its records",
      {"click 2 ctrl", "other insert into Customer (Code, Name) values ('A101', 'Aa 1')",
       "amid 2 delete from Customer where Code = 'C002'", "delete", "expect boxes ConfirmDelete",
       "expect customers 39"},
      "wal");
  add("Shift+Down from a current record gone, last seen before a sort",
      {"other insert into Customer (Code, Name) values ('A101', 'Zz 1'), ('A102', 'Zz 2')",
       "sort 3 desc", "other delete from Customer where Code = 'C001'", "key Down shift",
       "expect current A101", "expect selected A101"});
  add("Ctrl+click on a record another user deleted, rows painted moved",
      {"click 2", "other delete from Customer where Code = 'C005'", "click 4 ctrl",
       "expect notice ClickedRecordGone ListReread", "expect selected C002"});
  add("a key from a keyless current row after a commit",
      {"scroll 32", "click 37", "click 37 ctrl",
       "other update Customer set Phone = '1' where Code = 'C030'", "key Down",
       "expect notice KeylessRowsUnselected", "expect current K019"});
  add("Delete after Modify, a selected record gone",
      {"click 3", "click 5 shift", "other delete from Customer where Code = 'C005'", "modify",
       "delete", "expect boxes ConfirmDelete RecordGoneNothingDeleted", "expect customers 39"});
}

void TestPagedChoice::casesFoundByHand() {
  QFETCH(QString, journal);
  QFETCH(QStringList, steps);
  choice::Session session(journal);
  QVERIFY2(session.Start(), qPrintable(session.Failure()));
  for (const QString& step : steps) QVERIFY2(session.Run(step), qPrintable(session.Failure()));
}

QTEST_MAIN(TestPagedChoice)
#include "tst_pagedchoice.moc"
