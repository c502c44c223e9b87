#pragma once
#include <QMetaType>
#include <QString>
#include <optional>

#include "core/LangKeys.h"

// Language keys as columns of a test's data table; an empty optional is
// "no message".
Q_DECLARE_METATYPE(rd::LangKey)
Q_DECLARE_METATYPE(std::optional<rd::LangKey>)

namespace langkeydata {

// The catalogue's name of a key, as a test script writes it.
inline QString NameOf(rd::LangKey key) {
  for (const rd::LangKeyEntry& entry : rd::LangKeyEntries)
    if (entry.key == key) return QString::fromLatin1(entry.name);
  return QString::number(rd::LangKeyNumber(key));
}

// The key a test script names; none for a name the catalogue lacks.
inline std::optional<rd::LangKey> Named(const QString& name) {
  for (const rd::LangKeyEntry& entry : rd::LangKeyEntries)
    if (name == QLatin1String(entry.name)) return entry.key;
  return std::nullopt;
}

}  // namespace langkeydata
