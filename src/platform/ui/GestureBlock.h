#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace rd {

// While it lives, no gesture of the user reaches any window of the program:
// keys, clicks, the wheel, menus, shortcuts and every close, of a window or
// of the program, are discarded, also those made before it and processed
// only now. Paints, moves and timers go on. Held by a run that must not be
// interrupted, so that nothing closes under it and nothing enters it again.
class GestureBlock : public QObject {
 public:
  GestureBlock();
  // Discards the gestures still waiting before it lets go.
  ~GestureBlock() override;
  GestureBlock(const GestureBlock&) = delete;
  GestureBlock& operator=(const GestureBlock&) = delete;

  // Runs then for context from the event loop once no block is held: a
  // message asked for meanwhile could not be answered.
  static void Later(QObject* context, std::function<void()> then);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> later_;
};

}  // namespace rd
