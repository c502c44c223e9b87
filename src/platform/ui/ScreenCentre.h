#pragma once

class QWidget;

namespace rd {

// Moves the window so that its frame's middle is the middle of the primary
// screen's available area; nothing without a screen. (The module windows
// are placed by CenterForm instead, 600 twips higher and kept reachable.)
void CentreOnScreen(QWidget* window);

}  // namespace rd
