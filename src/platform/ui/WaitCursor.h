#pragma once

class QWidget;

namespace rd {

// The hourglass while the object lives, unless reset earlier: over the
// whole application, for a read the user waits for wherever the pointer
// is, or over one window, the owner of a long run that resets it before
// each message it shows.
class WaitCursor {
 public:
  // Over the whole application.
  WaitCursor();
  // Over window only; none when window is null.
  explicit WaitCursor(QWidget* window);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // Takes the hourglass away now; the end of the object then does nothing.
  void Reset();

 private:
  bool application_ = false;
  QWidget* window_ = nullptr;
};

}  // namespace rd
