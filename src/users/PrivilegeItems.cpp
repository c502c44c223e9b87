/*
 * Builds the privilege item list of one module from two tables read up front. Read fills
 * toolbarTexts_ with custom toolbar button texts keyed by lower-case "menu|mode", and stored_ with
 * tblPrivilegeID rows keyed by lower-case menu ID. Of decodes the node tag, then adds items in a
 * fixed order: Browse (custom rows or the standard buttons), View's Print or custom rows for
 * master-detail modules, custom Add and Modify rows, and last the stored items. Of only looks
 * values up, so it sees exactly what the last Read loaded.
 */
#include "users/PrivilegeItems.h"

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/db/Recordset.h"
#include "users/ModuleNodeTag.h"

namespace rd {

namespace {

// The key becomes the item's name; the caption is translated each time an item is built.
struct StandardButton {
  const char* key;
  LangKey caption;
};

// In the order the lists show them; View only for master-detail modules.
constexpr StandardButton kBrowseButtons[] = {
    {"View", LangKey::ViewButton},       {"Add", LangKey::AddButton},
    {"Modify", LangKey::ModifyButton},   {"Delete", LangKey::DeleteButton},
    {"Refresh", LangKey::RefreshButton}, {"Query", LangKey::QueryButton},
    {"Print", LangKey::PrintButton}};
// The single automatic item a View mode gets when it has no custom toolbar.
constexpr StandardButton kViewPrint = {"Print", LangKey::PrintButton};

// The untranslated key is the first field, and the translated caption serves as both caption and
// description; the last field marks the item automatic.
PrivilegeItem Automatic(const StandardButton& button, const QString& mode) {
  const QString caption = GetLangString(button.caption);
  return {QLatin1String(button.key), caption, caption, mode, true};
}

}  // namespace

std::optional<PrivilegeItems> PrivilegeItems::Read(const QString& menuId) {
  PrivilegeItems read;
  // An empty menuId leaves out the where clause, so the hashes then hold every module.
  const QString module = menuId.isEmpty() ? QString() : " where MenuID=" + SqlLiteral(menuId);
  Recordset rs;
  // ButtonIndex order within each menu and mode is what keeps each list in toolbar order, because
  // the loop below appends in query order.
  if (!OpenRecordset("select MenuID,Mode,Text from tblToolbar" + module +
                         " order by MenuID,Mode,ButtonIndex",
                     rs, 1))
    return std::nullopt;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
    read.toolbarTexts_[(rs.Text(QStringLiteral("MenuID")) + '|' + rs.Text(QStringLiteral("Mode")))
                           .toLower()]
        << rs.Text(QStringLiteral("Text"));
  // The same recordset is reopened, so the first query's rows must already have been copied out.
  if (!OpenRecordset("select MenuID,PriName,PriDesc,Mode from tblPrivilegeID" + module +
                         " order by MenuID,Mode",
                     rs, 1))
    return std::nullopt;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const QString name = rs.Text(QStringLiteral("PriName"));
    // Stored items are not automatic: the name fills the first two fields and PriDesc the
    // description.
    read.stored_[rs.Text(QStringLiteral("MenuID")).toLower()].push_back(
        {name, name, rs.Text(QStringLiteral("PriDesc")), rs.Text(QStringLiteral("Mode")), false});
  }
  return read;
}

std::vector<PrivilegeItem> PrivilegeItems::Of(const QString& menuId,
                                              const QString& nodeTag) const {
  std::vector<PrivilegeItem> items;
  const ModuleNodeTag tag(nodeTag);
  if (!tag.IsModule()) return items;
  // Returns whether the mode has a custom toolbar, adding that toolbar's rows to items when it
  // does.
  const auto custom = [&](ModuleNodeTag::Mode mode) {
    if (!tag.IsCustom(mode)) return false;
    AddCustomRows(menuId, ModuleNodeTag::ModeName(mode), items);
    return true;
  };
  // A custom Browse toolbar replaces all of the standard buttons rather than adding to them.
  if (!custom(ModuleNodeTag::Browse)) AddStandardBrowse(tag.IsMultiRs(), items);
  // Only master-detail modules have a View mode: it gets a lone automatic Print unless it has its
  // own toolbar.
  if (tag.IsMultiRs() && !custom(ModuleNodeTag::View))
    items.push_back(Automatic(kViewPrint, ModuleNodeTag::ModeName(ModuleNodeTag::View)));
  // Add and Modify have no standard buttons: they add items only from custom toolbars.
  custom(ModuleNodeTag::Add);
  custom(ModuleNodeTag::Modify);
  // value() gives an empty vector for a module without stored items, so nothing is appended.
  const std::vector<PrivilegeItem> stored = stored_.value(menuId.toLower());
  items.insert(items.end(), stored.begin(), stored.end());
  return items;
}

void PrivilegeItems::AddStandardBrowse(bool multiRs, std::vector<PrivilegeItem>& items) {
  const QString mode = ModuleNodeTag::ModeName(ModuleNodeTag::Browse);
  for (const StandardButton& button : kBrowseButtons)
    if (multiRs || QLatin1String(button.key) != QLatin1String("View"))
      items.push_back(Automatic(button, mode));
}

void PrivilegeItems::AddCustomRows(const QString& menuId, const QString& mode,
                                   std::vector<PrivilegeItem>& items) const {
  // Each button text serves as the item's name, caption and description.
  for (const QString& text : toolbarTexts_.value((menuId + '|' + mode).toLower()))
    items.push_back({text, text, text, mode, true});
}

}  // namespace rd
