#pragma once
#include <vector>

class QWidget;

namespace rd {

// Chains the controls of window that Tab reaches (shown, enabled, taking
// tab focus) in reading order of their place in it: top to bottom, then
// left to right, toolbar buttons last. Gives the first of them, or null
// when there is none.
QWidget* SetVisualTabOrder(QWidget* window);

// Makes Tab go through controls in the order given, whether shown or not
// (the controls of a hidden tab page keep their place for when it shows),
// and from the last back to the first when they are every control of the
// window that Tab reaches. An editable list keeps its text box with it; a
// tab bar brings its tab widget along.
void ChainTabOrder(const std::vector<QWidget*>& controls);

// Gives control the focus; a text box or an editable list gets its text
// selected, as Tab into it does, so that typing replaces the text.
void FocusAndSelect(QWidget* control);

}  // namespace rd
