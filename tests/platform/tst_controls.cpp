/*
 * Qt Test cases for the rd widget helpers: control arrays cloned from a template, the date-time
 * picker's format conversion and values, typing limits on line and plain-text edits, keyed image
 * lists, toolbars, status bar panels, tree views and the wait cursor. Each slot builds its widgets
 * on the stack and drives them directly, through simulated key clicks or through signal spies,
 * then checks what can be seen from outside. Data-driven slots pair a _data function that adds
 * rows with a test function that fetches them by column name. Tests that send keys show and focus
 * the widget first so the events reach it.
 */
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "platform/ui/WaitCursor.h"
#include "platform/widgets/ControlArray.h"
#include "platform/widgets/DTPicker.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/TreeView.h"
#include "platform/widgets/TypingLimit.h"

using namespace rd;

namespace {

// A 16x16 pixmap filled with one colour, so an image taken back from a list can be identified by
// reading any one of its pixels.
QPixmap Square(Qt::GlobalColor color) {
  QPixmap p(16, 16);
  p.fill(color);
  return p;
}

// Walks from the first child along Next, joining the keys with commas, so the order of children
// compares as one string such as "A,N,B"; no children gives an empty string.
QString ChildKeys(const TreeNode* parent) {
  QStringList keys;
  for (TreeNode* n = parent->Child(); n; n = n->Next()) keys << n->Key();
  return keys.join(',');
}

}  // namespace

class TestControls : public QObject {
  Q_OBJECT

 private slots:
  // The template becomes index 0 and is hidden once the array wraps it. Load copies its parent,
  // maximum length, read-only flag, font and size, but leaves the copy hidden. Count rises only
  // when an index is new: indices 0, 1 and 2 give Count 3 and UBound 2.
  void controlArrayLoadsFromTheTemplate() {
    QWidget form;
    auto* text = new QLineEdit(&form);
    text->setObjectName("Text1");
    text->setGeometry(10, 20, 145, 25);
    text->setMaxLength(12);
    text->setReadOnly(true);
    QFont font("Sans", 13);
    text->setFont(font);
    ControlArray<QLineEdit> Text1(text);
    QCOMPARE(Text1.Count(), 1);
    QVERIFY(text->isHidden());

    QLineEdit* one = Text1.Load(1);
    QVERIFY(one);
    QCOMPARE(one->parentWidget(), &form);
    QCOMPARE(one->maxLength(), 12);
    QVERIFY(one->isReadOnly());
    QCOMPARE(one->font(), font);
    QCOMPARE(one->size(), QSize(145, 25));
    QVERIFY(one->isHidden());
    // Index 1 is already loaded and index 0 is the template, so both loads return null.
    QVERIFY(!Text1.Load(1));
    QVERIFY(!Text1.Load(0));
    QVERIFY(Text1.Load(2));
    QCOMPARE(Text1.Count(), 3);
    QCOMPARE(Text1.UBound(), 2);
    QCOMPARE(Text1[1], one);
    QCOMPARE(Text1.IndexOf(one), 1);

    // Tags are kept per index: a tag on an index that is not loaded (7) is refused, and unloading
    // index 1 drops its tag as well.
    QVERIFY(Text1.SetTag(1, "Name|Text|1"));
    QCOMPARE(Text1.Tag(1), QString("Name|Text|1"));
    QVERIFY(!Text1.SetTag(7, "x"));
    // The template cannot be unloaded; UnloadAll leaves it as the only element, at index 0.
    QVERIFY(!Text1.Unload(0));
    QVERIFY(Text1.Unload(1));
    QVERIFY(!Text1.Item(1));
    QCOMPARE(Text1.Tag(1), QString());
    QCOMPARE(Text1.Count(), 2);
    Text1.UnloadAll();
    QCOMPARE(Text1.Count(), 1);
    QCOMPARE(Text1.UBound(), 0);
    QCOMPARE(Text1[0], text);
  }

  // A loaded copy takes the template's custom format and also the Qt display format derived from
  // it.
  void controlArrayCopiesPickerFormat() {
    QWidget form;
    auto* picker = new DTPicker(&form);
    picker->SetCustomFormat("yyyy-MM-dd hh:mm tt");
    ControlArray<DTPicker> DTPicker1(picker);
    DTPicker* one = DTPicker1.Load(1);
    QVERIFY(one);
    QCOMPARE(one->CustomFormat(), picker->CustomFormat());
    QCOMPARE(one->displayFormat(), picker->displayFormat());
  }

  // Each row gives a picker format, the Qt format ToQtFormat must return, and the text shown for
  // 2024-03-05 14:07:09. For example "hh:mm tt" becomes "hh:mm AP", so 14:07 shows as "02:07 PM";
  // a lone "y" becomes "yy", giving "24"; letters Qt would read as codes, such as a and Z, are
  // quoted.
  void pickerFormatConversion_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("shown");  // of 2024-03-05 14:07:09; "" not checked
    QTest::newRow("program's form, 24 hours") << "yyyy-MM-dd hh:mm:ss" << "yyyy-MM-dd hh:mm:ss" << "2024-03-05 14:07:09";
    QTest::newRow("HH") << "HH:mm" << "HH:mm" << "14:07";
    QTest::newRow("tt gives 12 hours") << "hh:mm tt" << "hh:mm AP" << "02:07 PM";
    QTest::newRow("short forms") << "d/M/yy" << "d/M/yy" << "5/3/24";
    QTest::newRow("one-letter year") << "y" << "yy" << "24";
    QTest::newRow("names") << "dddd, MMMM d" << "dddd, MMMM d" << "Tuesday, March 5";
    QTest::newRow("short names") << "ddd MMM" << "ddd MMM" << "Tue Mar";
    QTest::newRow("quoted text") << "'Day' d" << "'Day' d" << "Day 5";
    QTest::newRow("quote in quotes") << "'It''s' yyyy" << "'It''s' yyyy" << "It's 2024";
    QTest::newRow("letters Qt reads as codes") << "yyyy a Z" << "yyyy 'a' 'Z'" << "2024 a Z";
    // A run of five d is cut to the longest run Qt knows; the shown text is left empty so that
    // only the conversion is checked.
    QTest::newRow("too long a run") << "ddddd" << "dddd" << "";
  }
  void pickerFormatConversion() {
    QFETCH(QString, picker);
    QFETCH(QString, qt);
    QFETCH(QString, shown);
    QCOMPARE(DTPicker::ToQtFormat(picker), qt);
    if (shown.isEmpty()) return;
    DTPicker p;
    // The C locale fixes the day and month names and the AM/PM text, so the expected strings do
    // not depend on the machine's language.
    p.setLocale(QLocale::c());
    p.SetCustomFormat(picker);
    p.SetValue(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    QCOMPARE(p.text(), shown);
  }

  // SetValue accepts a parseable string or a QDate. Text that is not a date and an invalid variant
  // both return false and keep the old value; a date alone gets midnight.
  void pickerValue() {
    DTPicker p;
    QVERIFY(p.SetValue(QVariant("2024-03-05 14:07:09")));
    QCOMPARE(p.ValueText(), QString("2024-03-05 14:07:09"));
    QVERIFY(!p.SetValue(QVariant("not a date")));
    QVERIFY(!p.SetValue(QVariant()));
    QCOMPARE(p.ValueText(), QString("2024-03-05 14:07:09"));
    QVERIFY(p.SetValue(QVariant(QDate(2023, 1, 2))));
    QCOMPARE(p.Value(), QDateTime(QDate(2023, 1, 2), QTime(0, 0)));
  }

  // The time of day survives a date-only format; an edit changes only
  // the parts the format shows.
  void pickerKeepsWhatItDoesNotShow() {
    DTPicker p;
    QVERIFY(p.SetValue(QVariant("2024-01-15 09:30:45")));
    p.SetCustomFormat("yyyy-MM-dd");
    QCOMPARE(p.ValueText(), QString("2024-01-15 09:30:45"));
    // The picker is shown and focused so the simulated key clicks reach it.
    p.show();
    p.setFocus();
    p.setCurrentSection(QDateTimeEdit::YearSection);
    // Up on the year section adds one year, 2024 to 2025, while the hidden time 09:30:45 is kept.
    QTest::keyClick(&p, Qt::Key_Up);
    QCOMPARE(p.ValueText(), QString("2025-01-15 09:30:45"));
    p.SetCustomFormat("yyyy-MM-dd HH:mm");
    p.setCurrentSection(QDateTimeEdit::MinuteSection);
    // With minutes shown, Up adds one minute, 09:30 to 09:31; the seconds are still not shown and
    // stay 45.
    QTest::keyClick(&p, Qt::Key_Up);
    QCOMPARE(p.ValueText(), QString("2025-01-15 09:31:45"));
  }

  // Typing and pasting stop at the maximum length; text set from code is
  // never cut, and a longer text may shrink but not grow.
  void typingLimit_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("expected");
    // With a limit of 5, typing "defg" after "abc" keeps only "de", and a paste of "12345" is cut
    // to the two characters that fit.
    QTest::newRow("typing stops") << "abc" << "defg" << false << "abcde";
    QTest::newRow("paste cut to fit") << "abc" << "12345" << true << "abc12";
    QTest::newRow("longer text kept") << "Alder & Finch Ltd" << "" << false << "Alder & Finch Ltd";
    QTest::newRow("longer text does not grow") << "Alder & Finch" << "x" << false << "Alder & Finch";
    QTest::newRow("longer text no paste") << "Alder & Finch" << "xy" << true << "Alder & Finch";
  }
  void typingLimit() {
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, expected);
    QLineEdit line;
    QPlainTextEdit area;
    LimitTyping(&line, 5);
    LimitTyping(&area, 5);
    // Text set from code is not subject to the limit, which the rows with a longer text rely on.
    line.setText(initial);
    area.setPlainText(initial);
    for (QWidget* edit : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&area)}) {
      edit->show();
      edit->setFocus();
      // Ctrl+End puts the caret at the end in either widget, so new text is added after the
      // existing text.
      QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
      if (paste) {
        // The clipboard is shared, so its text is set again just before each paste.
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClicks(edit, typed);
      }
    }
    QCOMPARE(line.text(), expected);
    QCOMPARE(area.toPlainText(), expected);
  }

  // Add returns the new image's index counted from 1, or 0 for a key already present; AddFile
  // returns 0 for a file it cannot load. Keys match with case, so "close" finds nothing, and an
  // index past Count gives a null pixmap.
  void imageListByKeyAndIndex() {
    ImageList images;
    QCOMPARE(images.Add("Add", Square(Qt::red)), 1);
    QCOMPARE(images.Add("Close", Square(Qt::blue)), 2);
    QCOMPARE(images.Add("Add", Square(Qt::green)), 0);
    QCOMPARE(images.AddFile("Missing", "/nowhere/none.png"), 0);
    QCOMPARE(images.Count(), 2);
    QCOMPARE(images.IndexOf("Close"), 2);
    QCOMPARE(images.IndexOf("close"), 0);
    QCOMPARE(images.Key(1), QString("Add"));
    QVERIFY(images.Picture(3).isNull());
    // The red square added first under "Add" is the one kept, not the green one added later under
    // the same key.
    QCOMPARE(images.Picture("Add").toImage().pixelColor(0, 0), QColor(Qt::red));
  }

  // Buttons are found by key or by position counted from 1. A repeated key is refused, while
  // separators with empty keys may repeat, so Add, two separators and Close make four buttons.
  void toolbarButtonsByKey() {
    ImageList images;
    images.Add("Add", Square(Qt::red));
    Toolbar bar;
    bar.SetImageList(&images);
    ToolbarButton* add = bar.AddButton("Add");
    QVERIFY(add);
    QVERIFY(!bar.AddButton("Add", "again"));
    QVERIFY(bar.AddButton("", "", ToolbarButton::Separator)->isSeparator());
    QVERIFY(bar.AddButton("", "", ToolbarButton::Separator));
    ToolbarButton* close = bar.AddButton("Close", "Close it");
    QCOMPARE(bar.ButtonCount(), 4);
    QCOMPARE(bar.Button("Add"), add);
    QCOMPARE(bar.Button(4), close);
    QVERIFY(!bar.Button(5));
    // When no caption is given, the key serves as the caption.
    QCOMPARE(add->Caption(), QString("Add"));
    QCOMPARE(close->Caption(), QString("Close it"));

    // SetImage looks the key up in the attached image list: "Add" is at index 1, "Close" is
    // absent, so that call fails and leaves the button without an icon.
    QVERIFY(add->SetImage("Add"));
    QCOMPARE(add->ImageIndex(), 1);
    QVERIFY(!add->icon().isNull());
    QVERIFY(!close->SetImage("Close"));
    QVERIFY(close->icon().isNull());
    add->SetTag("func|p1");
    add->SetToolTipText("Adds");
    QCOMPARE(add->Tag(), QString("func|p1"));
    QCOMPARE(add->ToolTipText(), QString("Adds"));

    // Triggering a button's action emits ButtonClick on the toolbar with that button as the first
    // argument.
    QSignalSpy clicks(&bar, &Toolbar::ButtonClick);
    add->trigger();
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).value<ToolbarButton*>(), add);

    // Removing the first button moves the first separator up to position 1.
    QVERIFY(bar.RemoveButton("Add"));
    QCOMPARE(bar.Button(1)->ButtonStyle(), ToolbarButton::Separator);
    bar.ClearButtons();
    QCOMPARE(bar.ButtonCount(), 0);
    QVERIFY(!bar.Button("Close"));
    // ClearButtons also removes the widget's actions, not only the keyed buttons.
    QVERIFY(bar.actions().isEmpty());
  }

  // Panels are numbered from 1 and can also be found by key. A panel given a width keeps it, while
  // a Spring panel takes the space left over once the window is laid out, here more than half of
  // the 600-pixel bar.
  void statusBarPanels() {
    QWidget window;
    window.resize(600, 100);
    auto* bar = new StatusBar(&window);
    bar->setGeometry(0, 70, 600, 30);
    StatusBarPanel* count = bar->AddPanel("12 records");
    StatusBarPanel* total = bar->AddPanel("Total 5", "Total");
    QCOMPARE(bar->PanelCount(), 2);
    QCOMPARE(bar->Panel(1), count);
    QCOMPARE(bar->Panel("Total"), total);
    QVERIFY(!bar->Panel(0));
    QVERIFY(!bar->Panel(3));
    total->SetWidth(1500);
    QCOMPARE(total->Width(), 1500);
    count->SetAutoSize(StatusBarPanel::Spring);
    window.show();
    // The Spring width exists only after layout, so the test waits for the window to be exposed
    // and then retries the check until it holds.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(count->Width() > bar->Width() / 2);
    QCOMPARE(total->Width(), 1500);
    QCOMPARE(count->Text(), QString("12 records"));
    bar->ClearPanels();
    QCOMPARE(bar->PanelCount(), 0);
    QVERIFY(!bar->Panel("Total"));
  }

  // N is added relative to A, where R has children A then B. First and Previous both put N before
  // A, Next puts it right after A, Last puts it after B, and Child makes it A's only child.
  void treeRelationships_data() {
    QTest::addColumn<int>("relationship");
    QTest::addColumn<QString>("rootChildren");
    QTest::addColumn<QString>("aChildren");
    QTest::newRow("first") << int(TreeView::First) << "N,A,B" << "";
    QTest::newRow("last") << int(TreeView::Last) << "A,B,N" << "";
    QTest::newRow("next") << int(TreeView::Next) << "A,N,B" << "";
    QTest::newRow("previous") << int(TreeView::Previous) << "N,A,B" << "";
    QTest::newRow("child") << int(TreeView::Child) << "A,B" << "N";
  }
  void treeRelationships() {
    QFETCH(int, relationship);
    QFETCH(QString, rootChildren);
    QFETCH(QString, aChildren);
    TreeView tree;
    TreeNode* root = tree.Add("", TreeView::Last, "R", "Root");
    tree.Add("R", TreeView::Child, "A", "a");
    tree.Add("R", TreeView::Child, "B", "b");
    TreeNode* n = tree.Add("A", TreeView::Relationship(relationship), "N", "n");
    QVERIFY(n);
    QCOMPARE(ChildKeys(root), rootChildren);
    QCOMPARE(ChildKeys(tree.Node("A")), aChildren);
    QCOMPARE(n->Parent(), relationship == TreeView::Child ? tree.Node("A") : root);
    // NodeAt counts in the order nodes were added, not their place in the tree: N, added fourth,
    // is NodeAt(4) in every row, even where it sits first among R's children.
    QCOMPARE(tree.NodeAt(4), n);
  }

  // Keys are unique and the parent key must exist, so a second A and a child of "nobody" both
  // return null and the count stays 3.
  void treeKeysAndSignals() {
    TreeView tree;
    tree.SetCheckboxes(true);
    TreeNode* root = tree.Add("", TreeView::Last, "R", "Root");
    TreeNode* a = tree.Add("R", TreeView::Child, "A", "a");
    tree.Add("A", TreeView::Child, "A1", "a1");
    QVERIFY(!tree.Add("R", TreeView::Child, "A", "again"));
    QVERIFY(!tree.Add("nobody", TreeView::Child, "X", "x"));
    QCOMPARE(tree.NodeCount(), 3);
    QCOMPARE(root->Children(), 1);
    QVERIFY(!root->Parent());
    QVERIFY(!root->Next());
    a->SetTag("T1");
    QCOMPARE(tree.Node("A")->Tag(), QString("T1"));

    // A handler that checks the children causes no further NodeCheck.
    QSignalSpy checks(&tree, &TreeView::NodeCheck);
    connect(&tree, &TreeView::NodeCheck, &tree, [](TreeNode* node) {
      for (TreeNode* c = node->Child(); c; c = c->Next()) c->SetChecked(node->Checked());
    });
    a->setCheckState(0, Qt::Checked);  // as a click on the box does
    QCOMPARE(checks.size(), 1);
    QVERIFY(tree.Node("A1")->Checked());
    // A check set from code through SetChecked emits no NodeCheck, so the count stays at 1.
    a->SetChecked(false);
    QCOMPARE(checks.size(), 1);

    QSignalSpy clicks(&tree, &TreeView::NodeClick);
    // Selecting from code emits no NodeClick; changing the current item the way the keyboard does
    // emits one.
    tree.SetSelectedItem(a);
    QCOMPARE(tree.SelectedItem(), a);
    QCOMPARE(clicks.size(), 0);
    tree.setCurrentItem(root);  // as the keyboard does
    QCOMPARE(clicks.size(), 1);

    // Removing a node removes its whole subtree, and its key can be used again afterwards.
    QVERIFY(tree.Remove("A"));
    QVERIFY(!tree.Node("A1"));
    QCOMPARE(tree.NodeCount(), 1);
    QVERIFY(tree.Add("R", TreeView::Child, "A", "a again"));
    tree.ClearNodes();
    QCOMPARE(tree.NodeCount(), 0);
    QVERIFY(!tree.Node("R"));
  }

  // The hourglass over the whole application is taken away once, when reset
  // or at the end, whichever comes first: a cursor set before it stays.
  void waitCursorOverTheApplication() {
    // The shape of the override cursor on top of the stack, or -1 when none is set.
    auto overriding = [] {
      const QCursor* c = QGuiApplication::overrideCursor();
      return c ? int(c->shape()) : -1;
    };
    // A cross cursor pushed first shows that WaitCursor pops only its own override.
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
      WaitCursor wait;
      QCOMPARE(overriding(), int(Qt::WaitCursor));
      wait.Reset();
      QCOMPARE(overriding(), int(Qt::CrossCursor));
    }
    // After Reset the destructor takes nothing away, so the cross cursor is still on top.
    QCOMPARE(overriding(), int(Qt::CrossCursor));
    { WaitCursor wait; }
    QCOMPARE(overriding(), int(Qt::CrossCursor));
    QGuiApplication::restoreOverrideCursor();
    QCOMPARE(overriding(), -1);
  }

  // Over one window, the hourglass is that window's alone; a null window
  // shows none.
  void waitCursorOverAWindow() {
    QWidget window, other;
    {
      // A WaitCursor over a null window changes no cursor at all.
      WaitCursor none(nullptr);
      WaitCursor wait(&window);
      QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
      QCOMPARE(other.cursor().shape(), Qt::ArrowCursor);
      QVERIFY(!QGuiApplication::overrideCursor());
      wait.Reset();
      QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
      // A cursor set on the window after Reset survives the WaitCursor's destruction.
      window.setCursor(Qt::IBeamCursor);
    }
    QCOMPARE(window.cursor().shape(), Qt::IBeamCursor);
  }
};

// QTEST_MAIN provides the main function, creating the application object the widgets need and
// running every private slot.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
