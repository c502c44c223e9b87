/*
 * A single-line label that shrinks to the width it gets, cutting its text with an ellipsis on the
 * right and keeping the full text as tooltip and as the basis of its size hint.
 */
#include "platform/widgets/NoticeLabel.h"

#include <algorithm>

namespace rd {

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) { setWordWrap(false); }

void NoticeLabel::SetWholeText(const QString& text) {
  whole_ = text;
  // The size hint depends on the whole text, so layouts are told before the text is fitted.
  updateGeometry();
  FitText();
}

QSize NoticeLabel::sizeHint() const {
  // The whole text's width, so that the text shown never changes the hint.
  const QMargins margins = contentsMargins();
  return {fontMetrics().horizontalAdvance(whole_) + margins.left() + margins.right() + 2 * margin(),
          QLabel::sizeHint().height()};
}

// Zero width lets a layout shrink the label to nothing.
QSize NoticeLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void NoticeLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  FitText();
}

void NoticeLabel::FitText() {
  // A negative width after margins is clamped to 0, which elides the text to nothing.
  const int width = contentsRect().width() - 2 * margin();
  const QString shown = fontMetrics().elidedText(whole_, Qt::ElideRight, std::max(width, 0));
  setText(shown);
  setToolTip(whole_);
}

}  // namespace rd
