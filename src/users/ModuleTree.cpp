/*
 * Builds a flat list of module-tree nodes from tblMenu rows in MenuIndex order, each node carrying
 * its parent's key. Optionally adds privilege items as children under leaf menu nodes. Read clears
 * nodes_ first, so any failure leaves the list empty.
 */
#include "users/ModuleTree.h"

#include <QSet>

#include "browse/modToolbar.h"
#include "core/MenuTree.h"
#include "core/modDatabase.h"
#include "platform/db/Recordset.h"
#include "users/ModuleNodeTag.h"
#include "users/PrivilegeItems.h"

namespace rd {

bool ModuleTree::Read(bool withItems) {
  nodes_.clear();
  Recordset rs;
  if (!OpenRecordset(QStringLiteral("select * from tblMenu order by MenuIndex"), rs, 1))
    return false;
  MenuTree menu;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    // Rows with a null ID are skipped.
    if (rs.Value(QStringLiteral("ID")).isNull()) continue;
    menu.Append({NullToStr(rs.Value(QStringLiteral("ID"))),
                 NullToStr(rs.Value(QStringLiteral("Language"))),
                 NullToStr(rs.Value(QStringLiteral("Parent"))), ModuleNodeTag::Of(rs)});
  }
  std::vector<Node> rows;
  menu.Walk([&](const MenuTree::Row& row, int parent) {
    // The callback returns each row's 1-based position in rows, and parent is that number for the
    // parent row, with 0 meaning top level. Example: the children of the third row pushed get
    // rows[2].key.
    rows.push_back({row.ID, row.Caption, row.Tag, parent ? rows[parent - 1].key : QString()});
    return int(rows.size());
  });
  if (!withItems) {
    nodes_ = std::move(rows);
    return true;
  }
  // If the items cannot be read, the whole read fails and nodes_ stays empty.
  const std::optional<PrivilegeItems> items = PrivilegeItems::Read();
  if (!items) return false;
  nodes_ = WithItems(rows, *items);
  return true;
}

std::vector<ModuleTree::Node> ModuleTree::WithItems(const std::vector<Node>& menu,
                                                    const PrivilegeItems& items) {
  QSet<QString> keys;
  QSet<QString> parents;
  for (const Node& node : menu) {
    // Keys are compared in lower case, so keys that differ only in case clash.
    keys.insert(node.key.toLower());
    parents.insert(node.parentKey.toLower());
  }
  std::vector<Node> nodes;
  for (const Node& node : menu) {
    nodes.push_back(node);
    // Separators ("-") and nodes that are the parent of any menu row get no items.
    if (node.text == QLatin1String("-") || parents.contains(node.key.toLower())) continue;
    for (const PrivilegeItem& item : items.Of(node.key, node.tag)) {
      const QString key = PrivilegeKey(node.key, item.key, item.mode);
      // A key already taken by a menu node or an earlier item is skipped, which keeps keys unique
      // regardless of case.
      if (keys.contains(key.toLower())) continue;
      keys.insert(key.toLower());
      // Captions read as "caption(mode)", with no tag, and the menu node is the parent.
      nodes.push_back({key, item.caption + '(' + item.mode + ')', QString(), node.key});
    }
  }
  return nodes;
}

}  // namespace rd
