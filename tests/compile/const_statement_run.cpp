// Built by the ctest entries of CMakeLists.txt beside it, never by "all":
// running a statement writes to the database, so a const one cannot run.
#include "core/TemplateStatement.h"

#ifdef RD_CONST_TEMPLATE
using Template = const rd::TemplateStatement;
#else
using Template = rd::TemplateStatement;
#endif
#ifdef RD_CONST_REPEATED
using Repeated = const rd::RepeatedSQL;
#else
using Repeated = rd::RepeatedSQL;
#endif

bool RunBoth() {
  Template insert(QStringLiteral("insert into T(A) values(@A)"), {QStringLiteral("A")});
  Repeated repeated(QStringLiteral("insert into T(A) values(?)"));
  return insert.Run({QStringLiteral("1")}, nullptr) && repeated.Execute({1});
}
