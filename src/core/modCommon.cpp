/*
 * Shared helpers for reading and writing the INI settings, trimming text, choosing the language
 * file and looking up its messages, filling message parameters, and reading Booleans.
 * GetLanguageFile picks a file and sets the global LanguageID. GetLangString reads from the given
 * file or from LanguageFile, and falls back to the English file built in as a resource, so no
 * message comes back blank for a key that file holds.
 */
#include "core/modCommon.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "platform/ini/Ini.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Ui.h"

namespace rd {
namespace {

bool isTrimmed(QChar c) { return c == ' ' || c == '\r' || c == '\n' || c == QChar(0); }

}  // namespace

QString GetIniString(const QString& section, const QString& key, const QString& file) {
  // The raw value is trimmed here, so every caller gets it without surrounding blanks, CR, LF or
  // NUL.
  return TrimAll(Ini::Read(file, section, key));
}

bool SaveSetting(const QString& section, const QString& key, const QString& value,
                 QWidget* parent) {
  if (Ini::Write(ConfigFile, section, key, value)) return true;
  // The message's @1 is filled with the path of ConfigFile.
  MsgBox(ReplaceParams(GetLangString(LangKey::SettingsNotSaved), {ConfigFile}), MsgIcon::Critical,
         MsgButtons::OkOnly, AppTitle, parent);
  return false;
}

QString TrimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && isTrimmed(s[i])) ++i;
  return s.mid(i);
}

QString TrimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && isTrimmed(s[n - 1])) --n;
  return s.left(n);
}

// Left is trimmed before right. For example, " \tx\r\n" becomes "\tx", because tabs are kept.
QString TrimAll(const QString& s) { return TrimRight(TrimLeft(s)); }

// These overloads assign the trimmed text back to s and return a copy of it.
QString TrimLeft(QString& s) { return s = TrimLeft(std::as_const(s)); }
QString TrimRight(QString& s) { return s = TrimRight(std::as_const(s)); }
QString TrimAll(QString& s) { return s = TrimAll(std::as_const(s)); }

int SystemDefaultLcid() {
  struct Entry {
    QLocale::Language language;
    QLocale::Territory territory;
    int lcid;
  };
  // A locale pair not found in the table gives 1033, the same value GetLanguageFile falls back to.
  static const Entry table[] = {
      {QLocale::English, QLocale::UnitedStates, 1033},  {QLocale::English, QLocale::UnitedKingdom, 2057},
      {QLocale::Chinese, QLocale::China, 2052},         {QLocale::Chinese, QLocale::Taiwan, 1028},
      {QLocale::German, QLocale::Germany, 1031},        {QLocale::French, QLocale::France, 1036},
      {QLocale::Japanese, QLocale::Japan, 1041},        {QLocale::Korean, QLocale::SouthKorea, 1042},
      {QLocale::Spanish, QLocale::Spain, 3082},         {QLocale::Italian, QLocale::Italy, 1040},
      {QLocale::Russian, QLocale::Russia, 1049},        {QLocale::Portuguese, QLocale::Brazil, 1046},
  };
  const QLocale system = QLocale::system();
  for (const Entry& e : table)
    if (e.language == system.language() && e.territory == system.territory()) return e.lcid;
  return 1033;
}

namespace {

const QString kShippedLanguage = QStringLiteral(":/shipped/Language/1033.ini");

}  // namespace

QString GetLanguageFile(const QString& lcidText, QString* unreadable) {
  bool ok = false;
  // " 2052 " is trimmed and parsed as 2052. Text such as "abc" or "" uses the system default
  // instead.
  const int parsed = TrimAll(lcidText).toInt(&ok);
  const QString lcid = QString::number(ok ? parsed : SystemDefaultLcid());
  QString path = ProgramFolder::File("Language/" + lcid + ".ini");
  // LanguageID follows the file actually chosen: first the requested LCID, then 1033 when that
  // file is absent, and 1033 again when the built-in texts are used.
  LanguageID = lcid;
  if (!QFileInfo(path).isFile()) {
    path = ProgramFolder::File("Language/1033.ini");
    LanguageID = "1033";
  }
  // The open test only checks that the file is readable; the QFile closes again at the end of the
  // expression.
  if (QFileInfo(path).isFile() && QFile(path).open(QIODevice::ReadOnly)) return path;
  if (unreadable) *unreadable = path;
  LanguageID = "1033";
  return kShippedLanguage;
}

QStringList MissingMessageKeys(const QString& file) {
  QStringList missing;
  const QStringList present = Ini::Keys(file, "Language");
  // Keys are compared without regard to case.
  for (const QString& key : Ini::Keys(kShippedLanguage, "Language"))
    if (!present.contains(key, Qt::CaseInsensitive)) missing << key;
  return missing;
}

QString GetLangString(LangKey key, const QString& file) {
  // Messages are stored under the key's number as the INI key name.
  const QString name = QString::number(LangKeyNumber(key));
  const QString text = GetIniString("Language", name, file.isEmpty() ? LanguageFile : file);
  if (!text.isEmpty()) return text;
  return GetIniString("Language", name, kShippedLanguage);
}

QString ReplaceParams(const QString& text, const QStringList& values) {
  QString out = text;
  // Placeholders are numbered from one. For example, "@1 of @2" with {"3","7"} gives "3 of 7".
  for (int i = 0; i < values.size(); ++i) out.replace("@" + QString::number(i + 1), values[i]);
  return out;
}

bool TextToBoolean(const QString& text, bool* ok) {
  const QString t = text.trimmed();
  bool valid = true;
  bool result = false;
  if (t.compare("true", Qt::CaseInsensitive) == 0) {
    result = true;
  } else if (t.compare("false", Qt::CaseInsensitive) != 0) {
    // Numbers are read in the C locale, so "1.5" is true, "0" is false, and "0,5" is not a
    // Boolean.
    const double d = QLocale::c().toDouble(t, &valid);
    result = valid && d != 0;
  }
  if (ok) *ok = valid;
  return result;
}

bool VariantToBoolean(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return false;
  // Types other than Bool and QString are read as numbers; a value that does not convert is false.
  switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: return TextToBoolean(v.toString());
    default: {
      bool ok = false;
      const double d = v.toDouble(&ok);
      return ok && d != 0;
    }
  }
}

}  // namespace rd
