#include "designer/ResultColumns.h"

#include <optional>

#include "core/Globals.h"
#include "core/HeldMessages.h"
#include "core/modDatabase.h"

namespace rd {

bool ResultColumns::Read(const QString& select, QStringList* names) {
  if (!DbConnection) return false;
  // A failure is told once the transaction has ended.
  HeldMessages held;
  bool read = false;
  {
    // Never committed: whatever a server batch might change is rolled
    // back. SQLite reads here and nothing else, and so needs none.
    std::optional<Transaction> undo;
    if (!DbConnection->IsSqlite()) undo.emplace(*DbConnection);
    read = OpenColumns(select, names);
  }
  held.Release();
  return read;
}

}  // namespace rd
