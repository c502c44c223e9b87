#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "core/LangKeys.h"
#include "platform/ini/Ini.h"
#include "support/TestProgramFolder.h"

using rd::LangKey::Entries;

// The catalogue of language keys against the shipped language file and
// against the sources that show its texts.
class TestLangKeys : public QObject {
  Q_OBJECT

  // Every source file of the program but the catalogue, as one text.
  static QString programSources() {
    const QString root = TestProgramFolder::SourceDir() + "/src";
    const QString catalogue = QDir(root).filePath("core/LangKeys.h");
    QString all;
    QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (QFileInfo(path) == QFileInfo(catalogue)) continue;
      QFile f(path);
      if (f.open(QIODevice::ReadOnly)) all += QString::fromUtf8(f.readAll()) + '\n';
    }
    return all;
  }

 private slots:
  void everyKeyHasShippedText() {
    const QString file = TestProgramFolder::SourceDir() + "/resources/Language/1033.ini";
    QVERIFY(QFile::exists(file));
    QStringList missing;
    for (const auto& entry : Entries)
      if (rd::Ini::Read(file, "Language", QString::number(entry.key)).isEmpty())
        missing << QString("%1 (%2)").arg(entry.name).arg(entry.key);
    QVERIFY2(missing.isEmpty(), qPrintable("no text in 1033.ini: " + missing.join(", ")));
  }

  void everyKeyHasOneName() {
    QSet<int> seen;
    QStringList again;
    for (const auto& entry : Entries)
      if (seen.contains(entry.key))
        again << QString("%1 (%2)").arg(entry.name).arg(entry.key);
      else
        seen << entry.key;
    QVERIFY2(again.isEmpty(), qPrintable("key named twice: " + again.join(", ")));
  }

  void everyKeyIsShown() {
    const QString sources = programSources();
    QVERIFY(sources.contains("GetLangString"));
    QStringList unused;
    for (const auto& entry : Entries) {
      const QRegularExpression use(QString("\\bLangKey::%1\\b").arg(entry.name));
      if (!sources.contains(use)) unused << entry.name;
    }
    QVERIFY2(unused.isEmpty(), qPrintable("not used under src/: " + unused.join(", ")));
  }
};

QTEST_GUILESS_MAIN(TestLangKeys)
#include "tst_langkeys.moc"
