// The folders of src/ depend one way: a file includes headers of its own
// folder and of the folders before it, never of one after it. Every
// library has all of src/ on its include path, so only this test keeps it.
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TestProgramFolder.h"

namespace {

const QStringList kFolderOrder = {"platform", "toolkit",      "core",     "expressions", "browse",
                                  "edit",     "masterdetail", "designer", "users",       "app"};

// The file an include names, found as the compiler finds it: a quoted name
// beside the including file first, then under src/, our one include
// folder; "" for a header found elsewhere (Qt's, the system's).
QString Resolve(const QString& src, const QFileInfo& includer, const QString& name, bool quoted) {
  QStringList places;
  if (quoted) places << includer.absolutePath();
  places << src;
  for (const QString& place : places) {
    const QFileInfo header(QDir(place).filePath(name));
    if (header.isFile()) return header.canonicalFilePath();
  }
  return QString();
}

// The folder of src/ a file lies in; "" outside src/.
QString FolderOf(const QString& src, const QString& file) {
  const QString path = QDir(src).relativeFilePath(file);
  return path.startsWith("../") ? QString() : path.section('/', 0, 0);
}

// Every include, in the files the libraries build from (*.h, *.cpp) under
// src, of a header of a folder after the including file's, as
// "file:line: header", both under src.
QStringList LaterFolderIncludes(const QString& srcPath) {
  static const QRegularExpression include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  const QString src = QFileInfo(srcPath).canonicalFilePath();
  QStringList found;
  QDirIterator files(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QFileInfo file(files.next());
    const QString path = QDir(src).relativeFilePath(file.filePath());
    const qsizetype own = kFolderOrder.indexOf(FolderOf(src, file.canonicalFilePath()));
    QFile text(file.filePath());
    if (!text.open(QIODevice::ReadOnly | QIODevice::Text)) {
      found << path + ": cannot be read";
      continue;
    }
    int line = 0;
    while (!text.atEnd()) {
      ++line;
      const QRegularExpressionMatch match = include.match(QString::fromUtf8(text.readLine()));
      if (!match.hasMatch()) continue;
      const QString header = Resolve(src, file, match.captured(2), match.captured(1) == "\"");
      if (header.isEmpty()) continue;
      if (kFolderOrder.indexOf(FolderOf(src, header)) > own)
        found << QString("%1:%2: %3").arg(path).arg(line).arg(QDir(src).relativeFilePath(header));
    }
  }
  found.sort();
  return found;
}

}  // namespace

class TestFolderOrder : public QObject {
  Q_OBJECT
 private slots:
  void everyFolderHasItsPlace();
  void noFileIncludesALaterFolder();
  void laterFoldersAreFoundInEveryForm_data();
  void laterFoldersAreFoundInEveryForm();
};

void TestFolderOrder::everyFolderHasItsPlace() {
  QStringList folders =
      QDir(TestProgramFolder::SourceDir() + "/src").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  QStringList ordered = kFolderOrder;
  folders.sort();
  ordered.sort();
  QCOMPARE(folders.join(' '), ordered.join(' '));
}

void TestFolderOrder::noFileIncludesALaterFolder() {
  const QStringList found = LaterFolderIncludes(TestProgramFolder::SourceDir() + "/src");
  QVERIFY2(found.isEmpty(), qPrintable("includes of a later folder:\n" + found.join('\n')));
}

// A small src/ with a header in some folders; the row's file includes one.
void TestFolderOrder::laterFoldersAreFoundInEveryForm_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("include");
  QTest::addColumn<QString>("found");  // "" when the include is allowed
  const QString browse = "browse/Window.cpp", grid = "platform/widgets/Grid.cpp";
  const QString edit = "browse/Window.cpp:2: edit/Editor.h";
  QTest::newRow("earlier folder") << browse << "#include \"core/Globals.h\"" << "";
  QTest::newRow("earlier folder, relative") << browse << "#include \"../core/Globals.h\"" << "";
  QTest::newRow("own folder") << browse << "#include \"browse/Other.h\"" << "";
  QTest::newRow("own folder, beside it") << browse << "#include \"Other.h\"" << "";
  QTest::newRow("own folder, a subfolder") << grid << "#include \"platform/db/Query.h\"" << "";
  QTest::newRow("Qt") << browse << "#include <QWidget>" << "";
  QTest::newRow("commented out") << browse << "// #include \"edit/Editor.h\"" << "";
  QTest::newRow("later folder") << browse << "#include \"edit/Editor.h\"" << edit;
  QTest::newRow("later folder, angled") << browse << "#include <edit/Editor.h>" << edit;
  QTest::newRow("later folder, spaced") << browse << "  #  include \"edit/Editor.h\"" << edit;
  QTest::newRow("later folder, relative") << browse << "#include \"../edit/Editor.h\"" << edit;
  QTest::newRow("later folder, relative from a subfolder")
      << grid << "#include \"../../toolkit/Menus.h\""
      << "platform/widgets/Grid.cpp:2: toolkit/Menus.h";
  QTest::newRow("later folder, from a header")
      << "core/Globals.h" << "#include \"browse/Window.h\"" << "core/Globals.h:2: browse/Window.h";
}

void TestFolderOrder::laterFoldersAreFoundInEveryForm() {
  QFETCH(QString, file);
  QFETCH(QString, include);
  QFETCH(QString, found);
  QTemporaryDir root;
  QVERIFY(root.isValid());
  const QDir src(root.filePath("src"));
  for (const QString& header : {"platform/db/Query.h", "toolkit/Menus.h", "core/Globals.h",
                                "browse/Window.h", "browse/Other.h", "edit/Editor.h"}) {
    QVERIFY(src.mkpath(QFileInfo(header).path()));
    QFile written(src.filePath(header));
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write("#pragma once\n");
  }
  QVERIFY(src.mkpath(QFileInfo(file).path()));
  QFile written(src.filePath(file));
  QVERIFY(written.open(QIODevice::WriteOnly));
  written.write(("#pragma once\n" + include + "\n").toUtf8());
  written.close();
  QCOMPARE(LaterFolderIncludes(src.path()).join('\n'), found);
}

QTEST_MAIN(TestFolderOrder)
#include "tst_folderorder.moc"
