#pragma once
#include <QStatusBar>
#include <QTimer>
#include <vector>

#include "platform/widgets/NoticeLabel.h"
#include "platform/widgets/StatusBarPanel.h"

namespace rd {

// A status bar of panels counted from 1, left to right; a Spring panel
// takes the width the others leave.
class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);

  StatusBarPanel* AddPanel(const QString& text = QString(), const QString& key = QString());
  // Null when there is no such panel.
  StatusBarPanel* Panel(int index) const;
  StatusBarPanel* Panel(const QString& key) const;
  int PanelCount() const { return int(panels_.size()); }
  void ClearPanels();

  // The bar's width in twips.
  int Width() const;

  // A passing notice at the right end, beside the panels and none of
  // them: it hides no panel, widens nothing (a text too long for the room
  // left ends in "…", whole in its tooltip) and goes after a few seconds.
  void SetNotice(const QString& text);
  // Joins the notice told in the same turn of the event loop (what one
  // gesture met is told together, each text once); else as SetNotice.
  void AddNotice(const QString& text);
  // The whole text of the notice.
  QString Notice() const { return notice_->WholeText(); }

 private:
  void Restretch(StatusBarPanel* panel);

  std::vector<StatusBarPanel*> panels_;
  NoticeLabel* notice_;
  QTimer noticeTimer_;
  QStringList told_;  // the texts of the notice shown
  QTimer turn_;       // running while the event loop has not turned since the last notice
};

}  // namespace rd
