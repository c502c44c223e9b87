/*
 * Fills combo boxes from a query: the first column of each row, as text with null as "", goes to
 * every list given.
 */
#include "designer/QueryLists.h"

#include <QComboBox>

#include "core/modDatabase.h"

namespace rd {

bool AddQueryRows(const QString& sql, std::initializer_list<QComboBox*> lists) {
  Recordset rs;
  if (!OpenRecordset(sql, rs, 1)) return false;
  for (; !rs.Eof(); rs.MoveNext())
    for (QComboBox* list : lists) list->addItem(NullToStr(rs.Fields(0).Value));
  return true;
}

}  // namespace rd
