// Built by the ctest entries of CMakeLists.txt beside it, never by "all":
// a language text is asked for by a catalogue name; a bare number does not
// compile.
#include "core/modCommon.h"

QString AddCaptionText() {
#ifdef RD_BARE_NUMBER
  return rd::GetLangString(1021);
#else
  return rd::GetLangString(rd::LangKey::AddCaption);
#endif
}
