/*
 * Exercises cMenus, a menu manager over Qt menus, and the shortcut dispatch of modSubClass. Each
 * test builds its own manager, either on the hidden owner_ with CreateFromNothing or on a
 * QMainWindow with CreateFromForm, adds items with AddItem and then checks indexes, lookups,
 * mnemonics, shortcuts and shortcut files. Other tests check measured sizes, painted pixels and
 * the signals a real bar or popup raises. Items are numbered from 1 in the order they are added,
 * and a separate menu position gives each item's place inside the menu that holds it. The helpers
 * in the anonymous namespace build a fixed tree, read keys and positions back, record signals as
 * text, collect painted regions and paint a single item into an image of its own.
 */
#include <QMainWindow>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "toolkit/cMenus.h"
#include "toolkit/modSubClass.h"

using namespace rd;

namespace {

// Top level A, B, C; B holds B1 and B2; B1 holds B1a.
void addTree(cMenus& m) {
  // Indexes follow the order of adding: A=1, B=2, C=3, B1=4, B2=5, B1a=6. Later tests depend on
  // these numbers: the lookup test expects B1a at 6, and an item added after the tree gets 7.
  m.AddItem({.Caption = "&Alpha", .Key = "A"});
  // AddItem returns the new item's index, and that index serves as the Parent of the children
  // added below it.
  const int b = m.AddItem({.Caption = "&Beta", .Key = "B"});
  m.AddItem({.Caption = "&Gamma", .Key = "C"});
  const int b1 = m.AddItem({.Parent = b, .Caption = "B&1", .Key = "B1"});
  m.AddItem({.Parent = b, .Caption = "B&2", .Key = "B2"});
  m.AddItem({.Parent = b1, .Caption = "B1&a", .Key = "B1a"});
}

QStringList keys(const cMenus& m) {
  QStringList out;
  // Item indexes run from 1 to ItemCount inclusive, so the list holds each item's key in index
  // order.
  for (int i = 1; i <= m.ItemCount(); ++i) out << m.ItemKey(i);
  return out;
}

// Every record's position equals its place in the menu that holds it.
bool positionsMatchMenus(const cMenus& m) {
  for (int i = 1; i <= m.ItemCount(); ++i) {
    const clsStoreMenu* r = m.Record(i);
    // A record with no hMenu fails the check. So does a record whose action is not found in its
    // menu, because indexOf then gives -1, unless its Index is also -1.
    if (!r->hMenu || r->hMenu->actions().indexOf(r->Action) != r->Index) return false;
  }
  return true;
}

// The events of a manager, in order, as text.
struct Recorder {
  QStringList events;
  explicit Recorder(cMenus& m) {
    // Each slot records only the event name and the item index.
    QObject::connect(&m, &cMenus::MenuHighlight, [this](int i) { events << QString("highlight %1").arg(i); });
    QObject::connect(&m, &cMenus::MenuExit, [this] { events << "exit"; });
    QObject::connect(&m, &cMenus::Click, [this](int i) { events << QString("click %1").arg(i); });
    // The cancel flag and the sizes are left untouched, so recording changes nothing the manager
    // then measures or draws.
    QObject::connect(&m, &cMenus::MeasureItem, [this](bool&, int i, int&, int&) {
      events << QString("measure %1").arg(i);
    });
    QObject::connect(&m, &cMenus::DrawItem, [this](bool&, int i, QPainter*, bool, int, int, int, int) {
      events << QString("draw %1").arg(i);
    });
  }
};

// The region of a widget painted since the spy was made.
struct PaintedRegion : QObject {
  QRegion region;
  explicit PaintedRegion(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    // Returning false lets the paint go ahead. Only paints that arrive after the filter is
    // installed add to the region.
    if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

// Converts an Ole::System colour the same way the manager must, so that pixels can be compared
// against system colours.
QColor system(int index) { return Ole::ToQColor(Ole::System(index)); }

// One item painted in a target of its own, at rect.
QImage paintItem(cMenus& m, int index, const QRect& rect, bool selected = false,
                 bool disabled = false, bool hot = false) {
  // The image reaches from the origin to the rect's bottom-right pixel. For QRect(30, 45, 120, 24)
  // it is 150 by 69, so pixel (149, 68) is the item's last one. The black fill makes any pixel the
  // item leaves unpainted show as black.
  QImage target(rect.right() + 1, rect.bottom() + 1, QImage::Format_RGB32);
  target.fill(Qt::black);
  QPainter p(&target);
  m.OnDrawItem(index, &p, rect, selected, disabled, hot);
  return target;
}

QByteArray joined(const QList<QByteArray>& parts) {
  QByteArray out;
  // Every part ends with a NUL, the last one included, so {"", "K"} becomes NUL, "K", NUL. This
  // matches the NUL-terminated fields of the shortcut file.
  for (const QByteArray& p : parts) out += p + '\0';
  return out;
}

}  // namespace

// owner_ is a widget that is never shown and is shared as the owner by tests that need no visible
// window. Each test makes and destroys its own cMenus.
class TestMenus : public QObject {
  Q_OBJECT
  QWidget owner_;

 private slots:
  void ids() {
    cMenus m;
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "one"});
    m.AddItem({.Caption = "-"});
    // IDs start at 100 and a separator takes one as well.
    QCOMPARE(m.ItemID(1), 100);
    QCOMPARE(m.ItemID(2), 101);
    // Removing item 2 frees its index but not its ID. The next item takes index 2 again and gets
    // ID 102, so IDs keep counting up.
    m.RemoveItem(2);
    m.AddItem({.Caption = "three"});
    QCOMPARE(m.ItemID(2), 102);
  }

  void operations_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QStringList>("expectedKeys");
    QTest::addColumn<QStringList>("positions");  // key=Index for chosen items
    // X sits at menu position 1, ahead of B, and pushes B and C one place down. Its index is still
    // 7, because indexes follow the order of adding and not the menu order.
    QTest::newRow("insert before a top item") << "before B"
        << QStringList{"A", "B", "C", "B1", "B2", "B1a", "X"} << QStringList{"A=0", "X=1", "B=2", "C=3"};
    // The op passes Before as "b1" in lower case, so this row also shows that Before matches keys
    // without regard to case.
    QTest::newRow("insert before a first child") << "before B1"
        << QStringList{"A", "B", "C", "B1", "B2", "B1a", "X"} << QStringList{"X=0", "B1=1", "B2=2"};
    // Before names B1, which lives in B's submenu and not in the top menu, so X goes at the end of
    // the top menu, at position 3. B1 stays at 0.
    QTest::newRow("before an item of another menu appends") << "top before B1"
        << QStringList{"A", "B", "C", "B1", "B2", "B1a", "X"} << QStringList{"X=3", "B1=0"};
    // Removing B takes its whole subtree, B1, B2 and B1a, with it. C then moves up to position 1.
    QTest::newRow("remove a branch") << "remove B"
        << QStringList{"A", "C"} << QStringList{"A=0", "C=1"};
    // B1's child B1a goes with it, and B2 moves up to position 0.
    QTest::newRow("remove a middle child") << "remove B1"
        << QStringList{"A", "B", "C", "B2"} << QStringList{"B2=0"};
    QTest::newRow("remove a leaf keeps its parent") << "remove B1a"
        << QStringList{"A", "B", "C", "B1", "B2"} << QStringList{"B1=0", "B2=1"};
    // ReplaceItem leaves every key and position as it was.
    QTest::newRow("replace keeps the position") << "replace B"
        << QStringList{"A", "B", "C", "B1", "B2", "B1a"} << QStringList{"B=1", "C=2"};
    // An unknown parent makes AddItem return 0 and leaves the tree unchanged.
    QTest::newRow("unknown parent adds nothing") << "parent 99"
        << QStringList{"A", "B", "C", "B1", "B2", "B1a"} << QStringList{"C=2"};
  }
  void operations() {
    QFETCH(QString, op);
    QFETCH(QStringList, expectedKeys);
    QFETCH(QStringList, positions);
    cMenus m;
    m.CreateFromNothing(&owner_);
    addTree(m);
    if (op == "before B") QCOMPARE(m.AddItem({.Caption = "X", .Before = "B", .Key = "X"}), 7);
    if (op == "before B1")
      m.AddItem({.Parent = m.IndexForKey("B"), .Caption = "X", .Before = "b1", .Key = "X"});
    if (op == "top before B1") m.AddItem({.Caption = "X", .Before = "B1", .Key = "X"});
    // mid(7) drops the seven characters of "remove ", leaving the key: "B", "B1" or "B1a".
    if (op.startsWith("remove ")) QVERIFY(m.RemoveItem(op.mid(7)));
    if (op == "replace B") QVERIFY(m.ReplaceItem("B"));
    if (op == "parent 99") QCOMPARE(m.AddItem({.Parent = 99, .Caption = "X"}), 0);
    QCOMPARE(keys(m), expectedKeys);
    for (const QString& p : positions) {
      const QStringList kv = p.split('=');
      // Each "key=n" entry is split on '=', and the item's menu position must equal n.
      QCOMPARE(m.ItemMenuPosition(kv[0]), kv[1].toInt());
    }
    // Every row also checks that no record's Index has drifted from its action's real place in its
    // menu.
    QVERIFY(positionsMatchMenus(m));
  }

  void lookup_data() {
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<int>("expected");
    // An integer QVariant is taken as the index itself.
    QTest::newRow("index") << QVariant(2) << 2;
    QTest::newRow("digits are an index") << QVariant("3") << 3;
    // The string "12" gives index 12 even though item 9 is keyed "12", so digits are read as an
    // index before any key lookup.
    QTest::newRow("digits win over a key") << QVariant("12") << 12;
    // Surrounding spaces are ignored before the digits are read.
    QTest::newRow("padded digits") << QVariant(" 4 ") << 4;
    // 2.5 rounds half to even, giving 2. A double is rounded, not truncated.
    QTest::newRow("half to even") << QVariant(2.5) << 2;
    QTest::newRow("index out of range") << QVariant(21) << 0;
    // "21" is past the 20 items, so the result is 0. Item 10, keyed "21", is not tried in its
    // place.
    QTest::newRow("digits out of range, key ignored") << QVariant("21") << 0;
    // "b1A" matches key "B1a", which is item 6.
    QTest::newRow("key ignores case") << QVariant("b1A") << 6;
    // "dup" matches both "DUP" (item 7) and "Dup" (item 8). The later one, 8, is returned.
    QTest::newRow("last match wins") << QVariant("dup") << 8;
    QTest::newRow("unknown key") << QVariant("zz") << 0;
  }
  void lookup() {
    QFETCH(QVariant, key);
    QFETCH(int, expected);
    cMenus m;
    m.CreateFromNothing(&owner_);
    addTree(m);
    // DUP and Dup become items 7 and 8 and differ only in case.
    m.AddItem({.Caption = "d1", .Key = "DUP"});
    m.AddItem({.Caption = "d2", .Key = "Dup"});
    // Twenty items; items 9 and 10 are keyed "12" and "21".
    m.AddItem({.Caption = "twelve", .Key = "12"});
    m.AddItem({.Caption = "twenty-one", .Key = "21"});
    while (m.ItemCount() < 20) m.AddItem({.Caption = "filler"});
    QCOMPARE(m.IndexForKey(key), expected);
  }

  void leftOutIndexAndBadIndexes() {
    cMenus m;
    m.CreateFromNothing(&owner_);
    addTree(m);
    // With no argument IndexForKey returns CurrentMenuIndex as it stands, 99 here, even though
    // only 6 items exist.
    m.CurrentMenuIndex = 99;
    QCOMPARE(m.IndexForKey(), 99);
    QCOMPARE(m.ItemCaption("nothing"), QString());
    m.SetItemCaption("nothing", "x");  // writes to no item do nothing
    // Index 0 is no item, so the read gives false rather than failing.
    QCOMPARE(m.ItemEnabled(0), false);
    // Index 7 is one past the six items of the tree, so the key is empty.
    QCOMPARE(m.ItemKey(7), QString());
    QCOMPARE(m.ItemKey(0), QString());
    QVERIFY(!m.RemoveItem("nothing"));
    // The failed removal and the write to an unknown key left all six items in place.
    QCOMPARE(m.ItemCount(), 6);
  }

  void states() {
    cMenus m;
    m.CreateFromNothing(&owner_);
    // A caption of "-" with spaces around it still counts as a separator.
    m.AddItem({.Caption = "  -  "});
    m.AddItem({.Caption = "x", .Enabled = false, .HelpText = "help"});
    QVERIFY(m.ItemSeparator(1));
    QVERIFY(!m.ItemEnabled(2));
    QCOMPARE(m.ItemDescription(2), QString("help"));
    // HelpText finds an item by "#" followed by its ID and returns the same text as
    // ItemDescription.
    QCOMPARE(m.HelpText(QString("#%1").arg(m.ItemID(2))), QString("help"));
    m.SetItemChecked(2, true);
    QVERIFY(m.ItemChecked(2));
    QVERIFY(!m.ItemSeparator(2));
    // The item is marked checked without its QAction being made checkable.
    QVERIFY(!m.Record(2)->Action->isCheckable());
  }

  void mnemonics_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    // "&Open" stays at position 0, so OnMenuChar returns 1, the position of the caption under
    // test, when its letter matches.
    QTest::newRow("first letter") << "&File" << "f" << 1;
    // An upper-case "B" matches "&b", so mnemonics ignore case.
    QTest::newRow("inner letter") << "a&bc" << "B" << 1;
    // "&&" is a literal ampersand and not a mnemonic. Typing "f" then matches nothing and gives
    // -1.
    QTest::newRow("doubled ampersand") << "&&File" << "f" << -1;
    // Only the first "&" counts. Here it is part of the doubled pair, so the later "&C" gives no
    // mnemonic.
    QTest::newRow("only the first ampersand counts") << "A&&B &C" << "c" << -1;
    // An ampersand with nothing after it marks no letter.
    QTest::newRow("trailing ampersand") << "End&" << "d" << -1;
  }
  void mnemonics() {
    QFETCH(QString, caption);
    QFETCH(QString, typed);
    QFETCH(int, position);
    cMenus m;
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "&Open"});
    m.AddItem({.Caption = caption});
    // Only the first typed character is passed, and the search covers only the root menu given by
    // Handle().
    QCOMPARE(m.OnMenuChar(m.Handle(), typed.at(0)), position);
  }

  void mnemonicRules() {
    cMenus m;
    m.CreateFromNothing(&owner_);
    const int top = m.AddItem({.Caption = "top"});
    m.AddItem({.Parent = top, .Caption = "&Save"});
    m.AddItem({.Parent = top, .Caption = "&Open"});
    m.AddItem({.Parent = top, .Caption = "&Options"});
    // hSubMenu is the popup holding top's three children. OnMenuChar searches only the menu it is
    // given, so "&Save" is at position 0, "&Open" at 1 and "&Options" at 2.
    QWidget* sub = m.Record(top)->hSubMenu;
    QCOMPARE(m.OnMenuChar(sub, 'o'), 1);           // the first in list order
    QCOMPARE(m.OnMenuChar(m.Handle(), 'o'), -1);   // not in another menu
    m.SetItemCaption(2, "Save");                   // a caption without "&" clears it
    QCOMPARE(m.OnMenuChar(sub, 's'), -1);
  }

  void clickReportsTheIndex() {
    cMenus m;
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "one"});
    m.AddItem({.Caption = "two"});
    QSignalSpy clicks(&m, &cMenus::Click);
    // Triggering the QAction and calling OnCommand with the item's ID both emit Click with the
    // 1-based index.
    m.Record(2)->Action->trigger();
    m.OnCommand(m.ItemID(1));
    // No item has ID 5000, so no Click is emitted and the count stays at 2.
    m.OnCommand(5000);
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(clicks[0][0].toInt(), 2);
    QCOMPARE(clicks[1][0].toInt(), 1);
  }

  void removingInsideClick() {
    cMenus m;
    m.CreateFromNothing(&owner_);
    const int top = m.AddItem({.Caption = "top"});
    m.AddItem({.Parent = top, .Caption = "gone"});
    // The handler removes the very item whose click is being reported.
    connect(&m, &cMenus::Click, &m, [&](int i) { m.RemoveItem(i); });
    m.Record(2)->Action->trigger();
    // Only top is left after the removal.
    QCOMPARE(m.ItemCount(), 1);
    // Lets queued events run after the removal while the test still holds the manager.
    QCoreApplication::processEvents();
  }

  void popUpWithoutChildren() {
    cMenus m;
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "leaf"});
    QSignalSpy clicks(&m, &cMenus::Click);
    // An item with no children has no popup to show, so PopUpMenu returns 0 and emits no Click.
    QCOMPARE(m.PopUpMenu(1), 0);
    QCOMPARE(clicks.size(), 0);
  }

  void fontOfTheSameFaceIsIgnored() {
    cMenus m;
    const int height = m.ItemHeight();
    StdFont bigger = m.Font();
    bigger.Size *= 3;
    // A font with the same face and three times the size leaves ItemHeight unchanged.
    m.SetFont(bigger);
    QCOMPARE(m.ItemHeight(), height);
    // Switching to draw style 1 adds 3 pixels to the item height.
    m.SetDrawStyle(1);
    QCOMPARE(m.ItemHeight(), height + 3);
  }

  // ---- shortcuts ----

  void keyNames_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("name");
    // Modifiers are named in the order Alt, Ctrl, Shift, as the all-modifiers row below shows.
    QTest::newRow("ctrl shift F5") << int(Qt::Key_F5) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Ctrl+Shift+F5";
    QTest::newRow("alt digit") << int(Qt::Key_1) << int(Qt::AltModifier) << "Alt+1";
    // Key_Exclam with Shift is named as the digit key under it, "Shift+1".
    QTest::newRow("shifted digit") << int(Qt::Key_Exclam) << int(Qt::ShiftModifier) << "Shift+1";
    // The keypad modifier changes the name to "Numpad3" and is not named as a modifier.
    QTest::newRow("keypad") << int(Qt::Key_3) << int(Qt::KeypadModifier) << "Numpad3";
    // Backtab is named as Tab together with its Shift.
    QTest::newRow("back tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Shift+Tab";
    QTest::newRow("all modifiers") << int(Qt::Key_A) << int(Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier) << "Alt+Ctrl+Shift+A";
    QTest::newRow("F16") << int(Qt::Key_F16) << 0 << "F16";
    // F16 has a name but F17 gives the empty string.
    QTest::newRow("F17 has no name") << int(Qt::Key_F17) << int(Qt::ControlModifier) << "";
    // Home has no name either, even with a modifier.
    QTest::newRow("home has no name") << int(Qt::Key_Home) << int(Qt::ControlModifier) << "";
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "Delete";
  }
  void keyNames() {
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, name);
    const auto m = Qt::KeyboardModifiers(mods);
    // The modifiers reach KeyName as three separate flags, and only the key itself goes through
    // VirtualKey.
    QCOMPARE(modSubClass::KeyName(modSubClass::VirtualKey(key, m), m & Qt::AltModifier,
                                  m & Qt::ControlModifier, m & Qt::ShiftModifier), name);
  }

  void shortcutLookup_data() {
    // "|" separates several shortcut names held in one item's text.
    QTest::addColumn<QStringList>("accels");  // one text per item
    QTest::addColumn<int>("cleared");         // item whose text is then cleared, 0 none
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");
    // With two items on F5 the lower index, 1, is returned.
    QTest::newRow("first of two wins") << QStringList{"F5", "F5"} << 0 << "F5" << 1;
    QTest::newRow("clearing the first") << QStringList{"F5", "F5"} << 1 << "F5" << 2;
    // The test body also clears item 3 whenever three texts are given, so with item 2 cleared only
    // item 1 still holds F5.
    QTest::newRow("three equal, two cleared") << QStringList{"F5", "F5", "F5"} << 2 << "F5" << 1;
    QTest::newRow("second name") << QStringList{"Ctrl+A|Ctrl+B"} << 0 << "Ctrl+B" << 1;
    // Clearing item 2's "Ctrl+B" leaves item 1's own "Ctrl+B" in place, so the lookup still finds
    // 1.
    QTest::newRow("shared name survives") << QStringList{"Ctrl+A|Ctrl+B", "Ctrl+B"} << 2 << "Ctrl+B" << 1;
    // Neither an empty text nor the empty part after a trailing "|" is found by an empty name.
    QTest::newRow("empty names never match") << QStringList{"", "Ctrl+A|"} << 0 << "" << 0;
    QTest::newRow("case matters") << QStringList{"F5"} << 0 << "f5" << 0;
  }
  void shortcutLookup() {
    QFETCH(QStringList, accels);
    QFETCH(int, cleared);
    QFETCH(QString, name);
    QFETCH(int, expected);
    cMenus m;
    m.CreateFromNothing(&owner_);
    for (const QString& a : accels) m.AddItem({.Caption = "x", .KeyAccel = a});
    if (cleared) m.SetItemKeyAccel(cleared, "");
    // Clears the third item whenever three texts are given. No other row has three.
    if (accels.size() == 3) m.SetItemKeyAccel(3, "");
    QCOMPARE(m.IndexForKeyAccel(name), expected);
  }

  void topLevelShortcuts() {
    QMainWindow w;
    cMenus m;
    m.CreateFromForm(&w);
    m.AddItem({.Caption = "File", .KeyAccel = "F2"});
    m.AddItem({.Caption = "Edit"});
    // In a form-built bar, SetItemKeyAccel does nothing to top-level item 2. AddItem still keeps
    // the "F2" given to item 1.
    m.SetItemKeyAccel(2, "F3");
    QCOMPARE(m.ItemKeyAccel(1), QString("F2"));
    QCOMPARE(m.ItemKeyAccel(2), QString());
  }

  void firingThroughTheKeyFilter() {
    QMainWindow w;
    auto* first = new cMenus(&w);
    auto* second = new cMenus(&w);
    first->CreateFromForm(&w);
    second->CreateFromNothing(&w);
    // The second manager was built without a window, and hWndKeyOwner ties its shortcuts to w.
    second->hWndKeyOwner = &w;
    const int file = first->AddItem({.Caption = "&File"});
    first->AddItem({.Parent = file, .Caption = "Save", .KeyAccel = "Ctrl+S"});
    first->AddItem({.Parent = file, .Caption = "Off", .KeyAccel = "F6", .Enabled = false});
    first->AddItem({.Parent = file, .Caption = "-", .KeyAccel = "F7"});
    second->AddItem({.Caption = "Save too", .KeyAccel = "Ctrl+S"});
    w.show();
    // Shortcuts fire only for an active owner, as onlyTheActiveOwnerFires shows, so w is made
    // active before any key is sent.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QSignalSpy firstClicks(first, &cMenus::Click), secondClicks(second, &cMenus::Click);

    // Ctrl+S reaches the first manager's Save, which is index 2 under File.
    QTest::keyClick(w.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(firstClicks.size(), 1);
    QCOMPARE(firstClicks[0][0].toInt(), 2);
    QCOMPARE(secondClicks.size(), 0);  // swallowed by the first

    // Once the first manager stops consuming keys, the same Ctrl+S also reaches the second
    // manager's item.
    first->ConsumeKeys = false;
    QTest::keyClick(w.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(firstClicks.size(), 2);
    QCOMPARE(secondClicks.size(), 1);

    // Dispatch returns false for a disabled item and for a separator, even though both hold a
    // shortcut.
    QVERIFY(!modSubClass::Dispatch("F6"));  // disabled
    QVERIFY(!modSubClass::Dispatch("F7"));  // separator
    // A key release fires nothing, so the click count stays at 2.
    QTest::keyRelease(w.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(firstClicks.size(), 2);

    delete first;
    // After the first manager is deleted, Ctrl+S goes to the second.
    QVERIFY(modSubClass::Dispatch("Ctrl+S"));
    QCOMPARE(secondClicks.size(), 2);
    delete second;
    // Deleting the last manager leaves no hook installed.
    QVERIFY(!modSubClass::IsHookInstalled());
  }

  void onlyTheActiveOwnerFires() {
    QMainWindow w;
    cMenus m;
    m.CreateFromForm(&w);
    const int top = m.AddItem({.Caption = "top"});
    m.AddItem({.Parent = top, .Caption = "x", .KeyAccel = "F9"});
    QSignalSpy clicks(&m, &cMenus::Click);
    // The window was never shown or made active, so the shortcut fires nothing and returns false.
    QVERIFY(!m.KeyAccelPressed("F9"));  // never shown, not active
    QCOMPARE(clicks.size(), 0);
  }

  void shortcutFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("menus.bin");
    cMenus m;
    m.CreateFromNothing(&owner_);
    const int file = m.AddItem({.Caption = "File", .Key = "mnuFile"});
    m.AddItem({.Parent = file, .Caption = "Save", .KeyAccel = "Ctrl+S"});
    // Here each of the two items gives one triple of kind, id and shortcut after the header
    // fields. The keyed File item is written as "K", "mnuFile" with an empty shortcut, and Save,
    // which has no key, as "I" with its index 2.
    QVERIFY(m.SaveShortcuts(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), joined({"", "[Taddo-Menus-Shortcuts]", "[V-1-0-0]", "K", "mnuFile", "",
                                  "I", "2", "Ctrl+S"}));
    f.close();

    cMenus other;
    other.CreateFromNothing(&owner_);
    const int top = other.AddItem({.Caption = "File", .Key = "mnuFile"});
    other.AddItem({.Parent = top, .Caption = "Save"});
    // A manager with the same layout reads the triples back and gives its item 2 the saved Ctrl+S.
    QVERIFY(other.LoadShortcuts(path));
    QCOMPARE(other.ItemKeyAccel(2), QString("Ctrl+S"));
  }

  void badShortcutFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("result");
    // The header is compared with case, so a lower-case header fails the load.
    QTest::newRow("header case") << joined({"", "[taddo-menus-shortcuts]", "[V-1-0-0]", "I", "1", "F1"}) << false;
    // A non-numeric index fails the whole load. Even the valid first triple is not applied, as the
    // check at the end shows.
    QTest::newRow("bad index stops everything") << joined({"", "[Taddo-Menus-Shortcuts]", "[V-1-0-0]", "I", "1", "F1", "I", "x", "F2"}) << false;
    // A file that ends in the middle of a triple fails.
    QTest::newRow("cut triple") << joined({"", "[Taddo-Menus-Shortcuts]", "[V-1-0-0]", "I"}) << false;
    // An unknown key is skipped and reading goes on, so the following "I", "1", "F4" still
    // applies.
    QTest::newRow("unknown item skipped") << joined({"", "[Taddo-Menus-Shortcuts]", "[V-1-0-0]", "K", "nope", "F1", "I", "1", "F4"}) << true;
  }
  void badShortcutFiles() {
    QFETCH(QByteArray, content);
    QFETCH(bool, result);
    QTemporaryDir dir;
    QFile f(dir.filePath("s.bin"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    cMenus m;
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "x", .KeyAccel = "F9"});
    QCOMPARE(m.LoadShortcuts(f.fileName()), result);
    // On failure the item keeps its F9, so a failed load applies nothing. On success item 1 holds
    // F4.
    QCOMPARE(m.ItemKeyAccel(1), QString(result ? "F4" : "F9"));
  }

  void savingFailsSafely() {
    QTemporaryDir dir;
    cMenus m;
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "x", .Key = QString("a") + QChar(0) + "b"});
    const QString path = dir.filePath("keep.bin");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // The key contains a NUL, which would clash with the field separators, so saving fails.
    QVERIFY(!m.SaveShortcuts(path));  // a NUL cannot be written
    QVERIFY(!m.SaveShortcuts(dir.filePath("missing/dir/file.bin")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Both failed saves leave the existing file's "old" content untouched.
    QCOMPARE(f.readAll(), QByteArray("old"));
  }

  // ---- measuring and painting ----

  void measure_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("accel");
    // The extra width is what remains after the caption and the shortcut text are taken off the
    // measured width.
    QTest::addColumn<int>("extra");  // width beyond the caption, -1 for a separator
    QTest::newRow("flat plain") << 1 << "&Open" << "" << 32;
    // Only "Ctrl+S", the first of the names, is measured. For example: TextWidth("&Open") +
    // TextWidth("Ctrl+S") + 52.
    QTest::newRow("flat shortcut") << 1 << "&Open" << "Ctrl+S|F2" << 52;
    QTest::newRow("classic plain") << 0 << "&Open" << "" << 23;
    QTest::newRow("classic shortcut") << 0 << "&Open" << "Ctrl+S" << 32;
    // A separator measures 0 wide and 9 high in any style.
    QTest::newRow("separator") << 1 << "-" << "" << -1;
  }
  void measure() {
    QFETCH(int, style);
    QFETCH(QString, caption);
    QFETCH(QString, accel);
    QFETCH(int, extra);
    cMenus m;
    // The draw style is set before the manager is created.
    m.SetDrawStyle(style);
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = caption, .KeyAccel = accel});
    cMemDC dc;
    dc.Init(10, 10);
    // A memory DC with the manager's font measures text the same way the manager does.
    dc.SetFont(m.Font());
    const QSize s = m.OnMeasureItem(1).value();
    if (extra < 0) {
      QCOMPARE(s, QSize(0, 9));
      return;
    }
    // The caption is measured as given, ampersand included.
    const int shortcut = accel.isEmpty() ? 0 : dc.TextWidth("Ctrl+S");
    QCOMPARE(s, QSize(dc.TextWidth(caption) + shortcut + extra, m.ItemHeight()));
  }

  void measureEvent() {
    cMenus m;
    m.SetDrawStyle(1);
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "plain"});
    m.AddItem({.Caption = "owner", .OwnerDraw = true});
    QList<int> seen;
    bool cancel = true;
    connect(&m, &cMenus::MeasureItem, &m, [&](bool& c, int index, int& w, int& h) {
      seen << index << w << h;
      c = cancel;
    });
    // An owner-drawn item raises MeasureItem with width 0 and height ItemHeight. With cancel set
    // and the sizes unchanged, those values are the result.
    QCOMPARE(m.OnMeasureItem(2).value(), QSize(0, m.ItemHeight()));
    QCOMPARE(seen, (QList<int>{2, 0, m.ItemHeight()}));
    m.OnMeasureItem(1);
    // An ordinary item raises no MeasureItem, so seen still holds three values.
    QCOMPARE(seen.size(), 3);  // not raised for an ordinary item
    // ItemOwnerDrawAll makes every item raise MeasureItem, and each event adds three values,
    // giving six.
    m.ItemOwnerDrawAll = true;
    cancel = false;
    QCOMPARE(m.OnMeasureItem(1).value().height(), m.ItemHeight());
    QCOMPARE(seen.size(), 6);
  }

  void drawEventCancel() {
    cMenus m;
    m.SetDrawStyle(1);
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "owner", .OwnerDraw = true});
    QImage target(120, 24, QImage::Format_RGB32);
    target.fill(Qt::black);
    QList<int> rect;
    connect(&m, &cMenus::DrawItem, &m,
            [&](bool& c, int, QPainter*, bool, int x1, int y1, int x2, int y2) {
              rect = {x1, y1, x2, y2};
              c = true;
            });
    QPainter p(&target);
    // A cancelled DrawItem makes OnDrawItem return false.
    QVERIFY(!m.OnDrawItem(1, &p, QRect(0, 0, 120, 24), false, false, false));
    p.end();
    // The rectangle arrives as x1, y1, x2, y2, where x2 and y2 are the left and top plus the width
    // and height (120, 24), not the last pixel.
    QCOMPARE(rect, (QList<int>{0, 0, 120, 24}));
    // Nothing is painted after the cancel, so the centre pixel stays black.
    QCOMPARE(target.pixel(60, 12), QColor(Qt::black).rgb());
  }

  // Kinds: "x" a popup item, "-" a separator, "bar" a menu title, "checked",
  // "image" and "checked image" popup items. A point of (-1, -1) asks for the
  // colour anywhere in the item.
  void flatPixels_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("flags");  // any of "selected", "hot", "disabled", "rtl"
    QTest::addColumn<int>("checkedStyle");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    const QColor column(222, 219, 214), back(255, 251, 247), outline(8, 36, 107),
        selectFill(181, 190, 214), boxIdle(214, 215, 222), green(Qt::green), black(Qt::black);
    // Two Ole::System colours, converted as the manager converts them.
    const QColor shadow = system(16), face = system(15);
    const QPoint anywhere(-1, -1);
    QTest::newRow("image column") << "x" << "" << 0 << QPoint(10, 10) << column;
    QTest::newRow("background") << "x" << "" << 0 << QPoint(60, 2) << back;
    // The selection outline runs from x 0 up to x 118, one pixel short of the 120-wide item, as
    // the next two rows show.
    QTest::newRow("selection outline left") << "x" << "selected" << 0 << QPoint(1, 0) << outline;
    QTest::newRow("selection outline right-1") << "x" << "selected" << 0 << QPoint(118, 23) << outline;
    QTest::newRow("right edge left out") << "x" << "selected" << 0 << QPoint(119, 10) << back;
    // The separator line starts at x 29, just past the image column, and is absent at 28.
    QTest::newRow("separator starts at 29") << "-" << "" << 0 << QPoint(29, 4) << shadow;
    QTest::newRow("not before 29") << "-" << "" << 0 << QPoint(28, 4) << back;
    // Right to left moves the image column to the right side of the item.
    QTest::newRow("mirrored column") << "x" << "rtl" << 0 << QPoint(100, 10) << column;
    // A title looks the same whether the user may open it or not.
    for (const QString off : {"", "disabled"}) {
      // The tail keeps row names unique across the two passes of the loop.
      const QByteArray tail = off.isEmpty() ? "" : ", disabled";
      QTest::newRow("title at rest" + tail) << "bar" << off << 0 << QPoint(1, 1) << face;
      QTest::newRow("title text" + tail) << "bar" << off << 0 << anywhere << black;
      // The flags are tested with contains, so the leading space in " hot" does no harm.
      QTest::newRow("hot title outline" + tail) << "bar" << off + " hot" << 0 << QPoint(0, 0) << outline;
      QTest::newRow("hot title fill" + tail) << "bar" << off + " hot" << 0 << QPoint(1, 1) << selectFill;
      QTest::newRow("pressed title edge" + tail) << "bar" << off + " selected" << 0 << QPoint(0, 0) << shadow;
      QTest::newRow("pressed title fill" + tail) << "bar" << off + " selected" << 0 << QPoint(1, 1) << column;
    }
    QTest::newRow("check box") << "checked" << "" << 0 << QPoint(4, 3) << boxIdle;
    QTest::newRow("check box outline, selected") << "checked" << "selected" << 0 << QPoint(2, 1) << outline;
    // Mirrored, the box point (4, 3) lands at 120 - 1 - 4 = 115.
    QTest::newRow("mirrored check box") << "checked" << "rtl" << 0 << QPoint(115, 3) << boxIdle;
    QTest::newRow("no check box when disabled") << "checked" << "disabled" << 0 << QPoint(4, 3) << column;
    QTest::newRow("tick") << "checked" << "" << 0 << QPoint(9, 14) << black;
    QTest::newRow("disabled tick") << "checked" << "disabled" << 0 << QPoint(9, 14) << shadow;
    QTest::newRow("bullet") << "checked" << "" << 1 << QPoint(11, 12) << black;
    // Check style 2 draws no tick where style 0 draws one, so the idle box colour shows through.
    QTest::newRow("style 2 draws no glyph") << "checked" << "" << 2 << QPoint(9, 14) << boxIdle;
    QTest::newRow("style 2 shows the image") << "checked image" << "" << 2 << QPoint(10, 10) << green;
    // With a tick drawn, the green image does not show inside the box.
    QTest::newRow("a glyph hides the image") << "checked image" << "" << 0 << QPoint(5, 5) << boxIdle;
    QTest::newRow("image at 4") << "image" << "" << 0 << QPoint(4, 4) << green;
    QTest::newRow("not before 4") << "image" << "" << 0 << QPoint(3, 4) << column;
    // A 16-wide image placed 4 from the right edge starts at x 120 - 4 - 16 = 100.
    QTest::newRow("mirrored image") << "image" << "rtl" << 0 << QPoint(100, 4) << green;
    QTest::newRow("selected image raised to 2") << "image" << "selected" << 0 << QPoint(2, 4) << green;
    // The selected image is drawn from 2, and its shadow shows 2 pixels lower and to the right.
    QTest::newRow("its shadow 2 lower and right") << "image" << "selected" << 0 << QPoint(19, 21) << shadow;
    QTest::newRow("mirrored selected image has no shadow")
        << "image" << "selected rtl" << 0 << QPoint(99, 21) << selectFill;
    QTest::newRow("disabled image") << "image" << "disabled" << 0 << QPoint(10, 10) << shadow;
  }
  void flatPixels() {
    QFETCH(QString, kind);
    QFETCH(QString, flags);
    QFETCH(int, checkedStyle);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    QMainWindow w;
    cMenus m;
    MenuImageList images;
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::green);
    images.Add("icon", cMemDC::BitmapToPicture(icon));
    m.ImageList = &images;
    m.SetDrawStyle(1);
    m.CreateFromForm(&w);
    // Set before the items are added.
    m.RightToLeft = flags.contains("rtl");
    const int top = m.AddItem({.Caption = "WWWW"});
    // For "bar" the title itself is painted. Every other kind paints a child of it, with a checked
    // state, a check style and the green "icon" image taken from the kind.
    const int item = kind == "bar" ? top
        : m.AddItem({.Parent = top, .Caption = kind == "-" ? "-" : "x", .Checked = kind.startsWith("checked"),
                     .CheckedStyle = checkedStyle, .Image = kind.endsWith("image") ? "icon" : ""});
    const QImage img = paintItem(m, item, QRect(0, 0, 120, 24), flags.contains("selected"),
                                 flags.contains("disabled"), flags.contains("hot"));
    // A point with x at 0 or above is checked directly. (-1, -1) asks for the colour anywhere in
    // the item.
    if (at.x() >= 0) {
      QCOMPARE(QColor(img.pixel(at)), expected);
      return;
    }
    bool found = false;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) found = found || img.pixel(x, y) == expected.rgb();
    QVERIFY2(found, qPrintable(expected.name() + " appears nowhere"));
  }

  void missingImageStillPaints() {
    cMenus m;
    MenuImageList images;
    m.SetDrawStyle(1);
    m.ImageList = &images;
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "WWWW", .Image = "nope"});
    QImage target(120, 24, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter p(&target);
    // The image name "nope" is in no list, but the item is painted anyway.
    m.OnDrawItem(1, &p, QRect(0, 0, 120, 24), false, false, false);
    p.end();
    // The image column keeps its colour where the image would have gone.
    QCOMPARE(QColor(target.pixel(10, 10)), QColor(222, 219, 214));
    bool text = false;
    // The caption starts right of the column. Any pixel in x 32 to 79 with grey below 100 counts
    // as text.
    for (int x = 32; x < 80; ++x)
      for (int y = 0; y < 24; ++y)
        if (qGray(target.pixel(x, y)) < 100) text = true;
    QVERIFY(text);
  }

  void classicPixels_data() {
    QTest::addColumn<QString>("kind");  // "bar", "popup", "image", "checked", "-"
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    // A back colour apart from button face, so that a face fill shows.
    const QColor back(200, 220, 255), bar = system(13), shadow = system(16), light = system(20);
    QTest::newRow("pressed bar item: sunken top left") << "bar" << true << false << QPoint(0, 0) << shadow;
    // Pressed shows the shadow at the top left and the light colour at the bottom right, a sunken
    // edge.
    QTest::newRow("pressed bar item: sunken bottom right") << "bar" << true << false << QPoint(119, 23) << light;
    QTest::newRow("hot bar item: raised top left") << "bar" << false << true << QPoint(0, 0) << light;
    QTest::newRow("bar item at rest") << "bar" << false << false << QPoint(0, 0) << system(15);
    QTest::newRow("popup background") << "popup" << false << false << QPoint(100, 2) << back;
    QTest::newRow("highlight bar") << "popup" << true << false << QPoint(2, 2) << bar;
    // When selected, the highlight leaves the image column in the back colour and starts beside
    // it, by x 21.
    QTest::newRow("image column kept") << "image" << true << false << QPoint(10, 1) << back;
    QTest::newRow("highlight beside the image") << "image" << true << false << QPoint(21, 2) << bar;
    QTest::newRow("separator shadow") << "-" << false << false << QPoint(60, 4) << shadow;
    // The separator is a shadow line at y 4 with a white line under it at y 5.
    QTest::newRow("separator white") << "-" << false << false << QPoint(60, 5) << QColor(Qt::white);
    QTest::newRow("check area sunken") << "checked" << false << false << QPoint(1, 0) << shadow;
    QTest::newRow("check area face") << "checked" << false << false << QPoint(3, 1) << system(15);
  }
  void classicPixels() {
    QFETCH(QString, kind);
    QFETCH(bool, selected);
    QFETCH(bool, hot);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    QMainWindow w;
    cMenus m;
    MenuImageList images;
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::green);
    images.Add("icon", cMemDC::BitmapToPicture(icon));
    m.ImageList = &images;
    m.BackColor = Ole::Rgb(200, 220, 255);
    m.CreateFromForm(&w);
    const int top = m.AddItem({.Caption = "&File"});
    const int item = kind == "bar" ? top
        : m.AddItem({.Parent = top, .Caption = kind == "-" ? "-" : "&Open", .Checked = kind == "checked",
                     .Image = kind == "image" ? "icon" : ""});
    const QImage img = paintItem(m, item, QRect(0, 0, 120, 24), selected, false, hot);
    QCOMPARE(QColor(img.pixel(at)), expected);
  }

  // The pointer lights a disabled title as any other (Qt alone would not
  // repaint it), and a click on it opens nothing.
  void disabledTitleIsRepaintedWhenHot() {
    QMainWindow w;
    cMenus m;
    m.SetDrawStyle(1);
    m.CreateFromForm(&w);
    const int file = m.AddItem({.Caption = "&File"});
    m.AddItem({.Parent = file, .Caption = "&Open"});
    const int sales = m.AddItem({.Caption = "&Sales", .Enabled = false});
    m.AddItem({.Parent = sales, .Caption = "&Bills"});
    w.resize(300, 200);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QMenuBar* bar = w.menuBar();
    const QRect title = bar->actionGeometry(m.Record(sales)->Action);
    QCoreApplication::processEvents();
    // Made after processEvents, so only repaints caused by the move below are counted.
    PaintedRegion painted(bar);
    QMouseEvent move(QEvent::MouseMove, title.center(), bar->mapToGlobal(title.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &move);
    QTRY_VERIFY(painted.region.contains(title.center()));
    // The lit title shows the same selection fill as a hot flat item, 181, 190, 214.
    QCOMPARE(QColor(bar->grab().toImage().pixel(title.topLeft() + QPoint(1, 1))),
             QColor(181, 190, 214));
    QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
    // The title is disabled, so the click opens no popup.
    QVERIFY(!QApplication::activePopupWidget());
  }

  void classicDisabledTextIsEmbossed() {
    cMenus m;
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "WWW"});
    const QImage img = paintItem(m, 1, QRect(0, 0, 120, 24), false, true);
    const QRgb white = qRgb(255, 255, 255), shadow = system(16).rgb();
    bool embossed = false;
    // Looks for a shadow pixel with a white one diagonally below and right of it.
    for (int y = 0; y + 1 < 24; ++y)
      for (int x = 0; x + 1 < 120; ++x)
        if (img.pixel(x, y) == shadow && img.pixel(x + 1, y + 1) == white) embossed = true;
    QVERIFY(embossed);
    QCOMPARE(img.pixel(10, 10), system(4).rgb());  // no highlight
  }

  void backgroundTilesFollowTheMenu() {
    cMenus m;
    QImage tile(16, 16, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    // One red pixel marks the top-left corner of each tile.
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    m.SetBackGroundPicture(cMemDC::BitmapToPicture(tile));
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = ""});
    // Item at (30, 45): tiles start at (-14, -13), so tile corners fall on
    // the menu's multiples of 16.
    const QImage img = paintItem(m, 1, QRect(30, 45, 120, 24));
    // In image coordinates the tiles start at 30 - 14 = 16 and 45 - 13 = 32, so corners fall at x
    // 16, 32, 48 and at y 32, 48. That puts (32, 48) and (48, 48) on corners.
    QCOMPARE(QColor(img.pixel(32, 48)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(48, 48)), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(33, 48)), QColor(Qt::blue));
    // (149, 68), the item's last pixel, is not on a corner, so it is blue.
    QCOMPARE(QColor(img.pixel(149, 68)), QColor(Qt::blue));
  }

  void lightenColor_data() {
    QTest::addColumn<qint64>("in");
    QTest::addColumn<qint64>("out");
    QTest::newRow("white darkens") << qint64(0xFFFFFF) << qint64(Ole::Rgb(204, 204, 204));
    // Red's lightness goes from 0.5 to 0.6, and grey 100 becomes 120 in the next row, each a fifth
    // higher. White instead comes down to 204.
    QTest::newRow("L 0.5 becomes 0.6") << qint64(Ole::Rgb(255, 0, 0)) << qint64(Ole::Rgb(255, 51, 51));
    QTest::newRow("grey") << qint64(Ole::Rgb(100, 100, 100)) << qint64(Ole::Rgb(120, 120, 120));
    QTest::newRow("black is the remembered start") << qint64(0) << qint64(0);
  }
  void lightenColor() {
    QFETCH(qint64, in);
    QFETCH(qint64, out);
    cMenus m;
    QCOMPARE(m.LightenColor(in), out);
    // A second call with the same input must give the same colour.
    QCOMPARE(m.LightenColor(in), out);
  }

  // A real bar and popup painted through the menus' style: the owner
  // measures every item in every style and paints them in styles 0 and 1.
  void ownerEventsByStyle_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("draws");
    // Style 0 and style 1 both paint the three owner-drawn items. Help is not owner-drawn and is
    // never drawn through the event.
    QTest::newRow("classic") << 0 << QStringList{"draw 1", "draw 2", "draw 3"};
    QTest::newRow("flat") << 1 << QStringList{"draw 1", "draw 2", "draw 3"};
    QTest::newRow("other: measured only") << 2 << QStringList();
  }
  void ownerEventsByStyle() {
    QFETCH(int, style);
    QFETCH(QStringList, draws);
    QMainWindow w;
    cMenus m;
    m.SetDrawStyle(style);
    m.CreateFromForm(&w);
    const int file = m.AddItem({.Caption = "&File", .OwnerDraw = true});
    m.AddItem({.Parent = file, .Caption = "&Open", .OwnerDraw = true});
    m.AddItem({.Parent = file, .Caption = "&Save", .OwnerDraw = true});
    m.AddItem({.Caption = "&Help"});
    Recorder r(m);
    w.resize(300, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QMenu* popup = m.Record(file)->hSubMenu;
    popup->popup(w.mapToGlobal(QPoint(0, 20)));
    QTRY_VERIFY(popup->isVisible());
    QCoreApplication::processEvents();
    // An item may be measured more than once, so duplicates are dropped and the names sorted
    // before comparing.
    QStringList measured = r.events.filter("measure ");
    measured.removeDuplicates();
    measured.sort();
    QCOMPARE(measured, (QStringList{"measure 1", "measure 2", "measure 3"}));
    // Cleared so that only the draws caused by the grabs below are compared.
    r.events.clear();
    // grab forces the bar and the popup to paint.
    w.menuBar()->grab();
    const QImage shot = popup->grab().toImage();
    popup->hide();
    QCOMPARE(r.events.filter("draw "), draws);
    // Any pixel with grey below 80 counts as caption text, whether the owner painted it or the
    // menu did.
    bool text = false;  // whoever paints, the captions show
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) text = text || qGray(shot.pixel(x, y)) < 80;
    QVERIFY(text);
  }

  void cancelledMeasureOfOtherStyles() {
    cMenus m;
    m.SetDrawStyle(5);
    m.CreateFromNothing(&owner_);
    m.AddItem({.Caption = "owner", .OwnerDraw = true});
    m.AddItem({.Caption = "plain"});
    connect(&m, &cMenus::MeasureItem, &m, [](bool& cancel, int, int& w, int&) {
      cancel = true;
      w = 77;
    });
    // In style 5 a cancelled MeasureItem uses the width the handler set, 77.
    QCOMPARE(m.OnMeasureItem(1).value().width(), 77);
    // The plain item raises no event and gets no size, so its measuring is left to the menu.
    QVERIFY(!m.OnMeasureItem(2));  // left to the menu
  }

  void topLevelSeparatorMeasuresAsSeparator() {
    QMainWindow w;
    cMenus m;
    m.CreateFromForm(&w);
    m.AddItem({.Caption = "-"});
    QVERIFY(m.ItemTopMenu(1));
    // A top-level separator measures 0 by 9, the same as one in a popup.
    QCOMPARE(m.OnMeasureItem(1).value(), QSize(0, 9));
  }

  void menuBarHighlightAndExit() {
    QMainWindow w;
    cMenus m;
    m.CreateFromForm(&w);
    m.AddItem({.Caption = "&File"});
    m.AddItem({.Caption = "&Edit"});
    Recorder r(m);
    QMenuBar* bar = w.menuBar();
    // Hovering the bar's second action is reported as highlight 2, a 1-based index.
    emit bar->hovered(bar->actions().at(1));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar, &leave);
    // The bar's Leave reports exit, and triggering its first action reports click 1.
    bar->actions().at(0)->trigger();
    QCOMPARE(r.events, (QStringList{"highlight 2", "exit", "click 1"}));
  }

  // A real popup worked with the keyboard: each entry it moves to is
  // reported once, an entry that opens a submenu is reported as such, and a
  // menu that closes ends the selection.
  void popupEventsComeOnceEach() {
    QMainWindow w;
    cMenus m;
    m.CreateFromForm(&w);
    const int file = m.AddItem({.Caption = "&File"});                      // 1
    m.AddItem({.Parent = file, .Caption = "&Open"});                       // 2
    m.AddItem({.Parent = file, .Caption = "&Save"});                       // 3
    const int recent = m.AddItem({.Parent = file, .Caption = "&Recent"});  // 4
    m.AddItem({.Parent = recent, .Caption = "&One"});                      // 5
    m.AddItem({.Caption = "&Edit"});                                       // 6
    w.resize(400, 300);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Recorder r(m);
    auto popup = [] { return QApplication::activePopupWidget(); };
    // Closes any popup still open if a check fails part way through.
    const auto closeLeftOpen = qScopeGuard([&] {
      while (QWidget* open = popup()) open->close();
    });
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
      // Keys go to the open popup when there is one, otherwise to the window.
      QWidget* target = popup() ? popup() : static_cast<QWidget*>(&w);
      QTest::keyClick(target, k, mods);
      QCoreApplication::processEvents();
    };
    // Returns the events so far and empties the list for the next step.
    auto take = [&] { return std::exchange(r.events, {}); };

    key(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(popup());
    QCOMPARE(take(), (QStringList{"highlight 1", "highlight 2"}));  // the title, then its first entry
    key(Qt::Key_Down);
    QCOMPARE(take(), (QStringList{"highlight 3"}));
    key(Qt::Key_Down);
    QCOMPARE(take(), (QStringList{"highlight 4"}));
    key(Qt::Key_Right);  // opens Recent's submenu at its first entry
    QTRY_COMPARE(popup(), m.Record(recent)->hSubMenu.data());
    QCOMPARE(take(), (QStringList{"highlight 5"}));
    key(Qt::Key_Escape);  // back to File's popup, still open
    // Leaving the submenu reports nothing, because File's popup stays on Save's neighbour Recent.
    QCOMPARE(take(), QStringList());
    key(Qt::Key_S);  // the mnemonic runs Save
    QTRY_VERIFY(!popup());
    // The S mnemonic reports the highlight, then the click, then exit.
    QTRY_COMPARE(r.events, (QStringList{"highlight 3", "click 3", "exit"}));
    take();
    key(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(popup());
    QCOMPARE(take(), (QStringList{"highlight 1", "highlight 2"}));
    key(Qt::Key_Escape);  // the bar keeps File lit
    QTRY_COMPARE(r.events, (QStringList{"highlight 1", "exit"}));
  }

  // The keyboard moves only among enabled entries of a popup, and the
  // entry it is on shows the highlight.
  void popupKeysSkipDisabledEntries_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("active");
    // Open and Save are disabled, so the popup opens on Print.
    QTest::newRow("opens at the first enabled") << QList<int>{} << "&Print";
    // Close is disabled, so Down goes from Print to Exit.
    QTest::newRow("down skips") << QList<int>{Qt::Key_Down} << "E&xit";
    QTest::newRow("down wraps past the top") << QList<int>{Qt::Key_Down, Qt::Key_Down} << "&Print";
    // Up from Print wraps past the two disabled entries at the top to Exit.
    QTest::newRow("up wraps past the top") << QList<int>{Qt::Key_Up} << "E&xit";
    QTest::newRow("up skips") << QList<int>{Qt::Key_Up, Qt::Key_Up} << "&Print";
    // C is the letter of the disabled Close, so the active entry does not move from Print.
    QTest::newRow("a disabled entry's letter stays") << QList<int>{Qt::Key_C} << "&Print";
  }
  void popupKeysSkipDisabledEntries() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, active);
    QMainWindow w;
    cMenus m;
    m.SetDrawStyle(1);
    m.CreateFromForm(&w);
    const int file = m.AddItem({.Caption = "&File"});
    m.AddItem({.Parent = file, .Caption = "&Open", .Enabled = false});
    m.AddItem({.Parent = file, .Caption = "&Save", .Enabled = false});
    m.AddItem({.Parent = file, .Caption = "&Print"});
    m.AddItem({.Parent = file, .Caption = "&Close", .Enabled = false});
    m.AddItem({.Parent = file, .Caption = "E&xit"});
    w.resize(300, 250);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QMenu* popup = m.Record(file)->hSubMenu;
    const auto closeLeftOpen = qScopeGuard([popup] { popup->close(); });
    QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), popup);
    for (int key : keys) {
      // Checked before each key: the entry the keyboard is on must be enabled.
      QVERIFY(popup->activeAction() && popup->activeAction()->isEnabled());
      QTest::keyClick(popup, Qt::Key(key));
    }
    QAction* now = popup->activeAction();
    QVERIFY(now);
    QCOMPARE(now->text(), active);
    const QRect lit = popup->actionGeometry(now);
    // The pixel sits just above the bottom of the active row. For a row 24 high, the centre is at
    // top + 11, and adding 10 gives top + 21, two pixels above the last row. There it must show
    // the selection fill.
    QCOMPARE(QColor(popup->grab().toImage().pixel(lit.center() + QPoint(0, lit.height() / 2 - 2))),
             QColor(181, 190, 214));
  }

  void buildOnPutsTheRootOnAWindow() {
    cMenus m;
    // With no owner, CreateFromNothing returns false, but items can still be added afterwards.
    QVERIFY(!m.CreateFromNothing());
    const int file = m.AddItem({.Caption = "&File"});
    m.AddItem({.Parent = file, .Caption = "&Open"});
    m.AddItem({.Caption = "&Help"});
    QMainWindow w;
    // BuildOn puts the two top-level items on w's menu bar and makes that bar the root.
    m.BuildOn(&w);
    QCOMPARE(m.Handle(), w.menuBar());
    QCOMPARE(w.menuBar()->actions().size(), 2);
    QVERIFY(m.ItemTopMenu(3));
    QVERIFY(positionsMatchMenus(m));
    Recorder r(m);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.menuBar(), &leave);
    // BuildOn also wires the bar's Leave, which is reported as exit.
    QCOMPARE(r.events, QStringList{"exit"});
    QMainWindow other;
    m.BuildOn(&other);  // once built, later calls do nothing
    QCOMPARE(m.Handle(), w.menuBar());
  }

  void popUpPosition_data() {
    QTest::addColumn<int>("options");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("left top") << 0 << QPoint(100, 50);
    // Centred: 100 - 40 / 2 = 80.
    QTest::newRow("centred") << int(cMenus::TPM_CENTERALIGN) << QPoint(80, 50);
    // Right aligned: 100 - 40 = 60.
    QTest::newRow("right") << int(cMenus::TPM_RIGHTALIGN) << QPoint(60, 50);
    // Vertically centred: 50 - 30 / 2 = 35.
    QTest::newRow("vertically centred") << int(cMenus::TPM_VCENTERALIGN) << QPoint(100, 35);
    // Bottom aligned: 50 - 30 = 20. Right aligned, x is 60 as before.
    QTest::newRow("right bottom") << int(cMenus::TPM_RIGHTALIGN | cMenus::TPM_BOTTOMALIGN) << QPoint(60, 20);
  }
  void popUpPosition() {
    QFETCH(int, options);
    QFETCH(QPoint, expected);
    QCOMPARE(cMenus::PopUpPosition(QPoint(100, 50), QSize(40, 30), options), expected);
  }

  void menuBarSizesFollowTheMeasure() {
    QMainWindow w;
    cMenus m;
    m.SetDrawStyle(1);
    m.CreateFromForm(&w);
    m.AddItem({.Caption = "&File"});
    m.AddItem({.Caption = "&Help"});
    QVERIFY(w.menuBar()->actions().size() == 2);
    const QRect r = w.menuBar()->actionGeometry(w.menuBar()->actions().at(0));
    // In style 1 the bar's title is exactly ItemHeight high, and at least as wide as its measured
    // width.
    QCOMPARE(r.height(), m.ItemHeight());
    QVERIFY(r.width() >= m.OnMeasureItem(1).value().width());
  }
};

// QTEST_MAIN makes the application object and runs each private slot as a test, in the order they
// are declared.
QTEST_MAIN(TestMenus)
#include "tst_menus.moc"
