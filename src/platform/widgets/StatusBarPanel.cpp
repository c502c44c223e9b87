/*
 * A sunken label panel whose width is stored in twips and turned into pixel limits by ApplySize.
 * In NoAutoSize it is fixed; otherwise it grows to at least the larger of that width and its text.
 * Text and mode changes both reapply the size, and a mode change also emits AutoSizeChanged so the
 * bar can redo its stretch.
 */
#include "platform/widgets/StatusBarPanel.h"

#include "platform/ui/Twips.h"

namespace rd {

namespace {
// 1440 twips is one inch.
constexpr int kDefaultWidthTwips = 1440;
}

StatusBarPanel::StatusBarPanel(const QString& key, QWidget* parent)
    : QLabel(parent), key_(key), widthTwips_(kDefaultWidthTwips) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setContentsMargins(2, 0, 2, 0);
  ApplySize();
}

void StatusBarPanel::SetText(const QString& text) {
  setText(text);
  // A fixed-width panel does not depend on its text, so it is left alone.
  if (autoSize_ != NoAutoSize) ApplySize();
}

int StatusBarPanel::Width() const {
  // An auto-sized panel reports its real width only while visible; otherwise it reports the stored
  // twips.
  if (autoSize_ == NoAutoSize || !isVisible()) return widthTwips_;
  return Twips::FromPx(width());
}

void StatusBarPanel::SetWidth(int twips) {
  // Negative widths are clamped to 0.
  widthTwips_ = qMax(0, twips);
  ApplySize();
}

void StatusBarPanel::SetAutoSize(AutoSizeMode mode) {
  // An unchanged mode returns early, so no AutoSizeChanged is emitted.
  if (mode == autoSize_) return;
  autoSize_ = mode;
  ApplySize();
  emit AutoSizeChanged(this);
}

void StatusBarPanel::ApplySize() {
  const int px = Twips::ToPx(widthTwips_);
  switch (autoSize_) {
    case NoAutoSize:
      setFixedWidth(px);
      break;
    // A spring panel gives the others its room down to its text, never its text.
    case Spring:
    case Contents:
      setMinimumWidth(qMax(px, sizeHint().width()));
      setMaximumWidth(QWIDGETSIZE_MAX);
      break;
  }
}

}  // namespace rd
