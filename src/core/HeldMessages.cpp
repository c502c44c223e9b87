/*
 * Keeps a pointer to the outermost living HeldMessages, and Tell appends to that hold's list while
 * one exists. Only the outermost hold's Release clears the pointer and shows the boxes.
 */
#include "core/HeldMessages.h"

#include <utility>

namespace rd {
namespace {

HeldMessages*& outermostHold() {
  static HeldMessages* hold = nullptr;
  return hold;
}

}  // namespace

HeldMessages::HeldMessages() : outermost_(outermostHold() == nullptr) {
  if (outermost_) outermostHold() = this;
}

HeldMessages::~HeldMessages() { Release(); }

void HeldMessages::Release() {
  // A second Release, such as the destructor's after an explicit one, does nothing. A joined hold
  // never shows anything.
  if (std::exchange(released_, true) || !outermost_) return;
  // Cleared before the boxes are shown, so a Tell made while one waits shows at once.
  outermostHold() = nullptr;
  for (const Box& box : std::exchange(boxes_, {}))
    MsgBox(box.text, box.icon, MsgButtons::OkOnly, box.title, box.parent);
}

void Tell(const QString& text, MsgIcon icon, const QString& title, QWidget* parent) {
  if (HeldMessages* hold = outermostHold())
    hold->boxes_.push_back({text, icon, title, parent});
  else
    MsgBox(text, icon, MsgButtons::OkOnly, title, parent);
}

}  // namespace rd
