#pragma once
#include <QLabel>

namespace rd {

// One line of text that never asks for more width than it is given: where
// the text is longer it ends in "…" and the whole text is the tooltip.
class NoticeLabel : public QLabel {
  Q_OBJECT
 public:
  explicit NoticeLabel(QWidget* parent = nullptr);

  void SetWholeText(const QString& text);
  QString WholeText() const { return whole_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitText();

  QString whole_;
};

}  // namespace rd
