#pragma once
#include <QString>

namespace rd {

// Reads a literal of a number or date format at i: the text between double
// quotes (to the end when the closing quote is missing), or the character
// after a backslash (none after a last backslash). Gives how many
// characters it takes, 0 when no literal starts at i.
int FormatLiteralAt(const QString& format, int i, QString* text);

}  // namespace rd
