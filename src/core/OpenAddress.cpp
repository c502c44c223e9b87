/*
 * Opens an address through the platform UI. When that fails, it shows one warning naming the
 * address and gives false.
 */
#include "core/OpenAddress.h"

#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/ui/Ui.h"

namespace rd {

bool OpenAddress(const QString& url, QWidget* parent) {
  Ui& ui = Ui::Instance();
  if (ui.OpenUrl(url)) return true;
  ui.MsgBox(ReplaceParams(GetLangString(LangKey::AddressNotOpened), {url}), MsgIcon::Exclamation,
            MsgButtons::OkOnly, AppTitle, parent);
  return false;
}

}  // namespace rd
