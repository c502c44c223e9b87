/*
 * Runs one named tag function through clsCalculate and turns an unknown name or a failed call into
 * no result.
 */
#include "expressions/TagRunner.h"

#include "core/Globals.h"
#include "core/HeldMessages.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "expressions/EditorFields.h"

namespace rd {

std::optional<QString> TagRunner::Call(const QString& name, const TagCall& call) {
  bool known = false;
  const QString result = calculate_.CallByName(name, call, &known);
  if (known) return calculate_.Failed() ? std::nullopt : std::optional<QString>(result);
  // Only the first unknown name seen by this runner is told; later ones give no result silently.
  if (!reported_) {
    reported_ = true;
    Tell(ReplaceParams(GetLangString(LangKey::TagFunctionMissing), {name}), MsgIcon::Exclamation,
         window_ ? window_->Caption() : AppTitle);
  }
  return std::nullopt;
}

}  // namespace rd
