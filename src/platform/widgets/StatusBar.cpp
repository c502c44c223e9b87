/*
 * A status bar of panels numbered from 1, with a notice label in the permanent area at the right
 * end. SetNotice replaces the notice, and noticeTimer_ clears it after a delay. AddNotice joins
 * distinct texts while the zero-interval turn_ timer is still pending, that is, before the event
 * loop has turned since the last notice. Panels stay in panels_ in the order they were added, and
 * a panel that changes its auto-size mode is put back with a new stretch.
 */
#include "platform/widgets/StatusBar.h"

#include <algorithm>

#include "platform/ui/Twips.h"

namespace rd {

namespace {
// 8000 ms, so a notice stays for 8 seconds after it was last set or extended.
constexpr int kNoticeMs = 8000;
}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), notice_(new NoticeLabel(this)) {
  setSizeGripEnabled(false);
  notice_->setObjectName(QStringLiteral("notice"));
  addPermanentWidget(notice_);
  notice_->hide();
  noticeTimer_.setSingleShot(true);
  // Runs out as the event loop turns.
  turn_.setSingleShot(true);
  turn_.setInterval(0);
  // Clearing goes through SetNotice with an empty text, which also empties told_ and hides the
  // label.
  connect(&noticeTimer_, &QTimer::timeout, this, [this] { SetNotice(QString()); });
}

void StatusBar::SetNotice(const QString& text) {
  told_ = text.isEmpty() ? QStringList() : QStringList{text};
  // A direct SetNotice ends the joining window, so a later AddNotice in the same turn starts
  // afresh.
  turn_.stop();
  notice_->SetWholeText(text);
  notice_->setVisible(!text.isEmpty());
  if (text.isEmpty())
    noticeTimer_.stop();
  else
    noticeTimer_.start(kNoticeMs);
}

void StatusBar::AddNotice(const QString& text) {
  // Example: AddNotice("A") then AddNotice("B") in one turn shows "A B"; repeating "A" changes
  // nothing but keeps turn_ running.
  if (!turn_.isActive() || told_.isEmpty()) {
    SetNotice(text);
  } else if (!told_.contains(text)) {
    told_ << text;
    notice_->SetWholeText(told_.join(' '));
    noticeTimer_.start(kNoticeMs);
  }
  turn_.start();
}

StatusBarPanel* StatusBar::AddPanel(const QString& text, const QString& key) {
  auto* panel = new StatusBarPanel(key, this);
  panel->SetText(text);
  connect(panel, &StatusBarPanel::AutoSizeChanged, this, &StatusBar::Restretch);
  addWidget(panel, 0);
  panels_.push_back(panel);
  return panel;
}

StatusBarPanel* StatusBar::Panel(int index) const {
  // Indexes are 1-based, so 1 maps to panels_[0], while 0 or a value above the count gives null.
  return index >= 1 && index <= PanelCount() ? panels_[index - 1] : nullptr;
}

StatusBarPanel* StatusBar::Panel(const QString& key) const {
  // An empty key never matches, even a panel that was added with no key.
  if (key.isEmpty()) return nullptr;
  auto it = std::find_if(panels_.begin(), panels_.end(),
                         [&](const StatusBarPanel* p) { return p->Key() == key; });
  return it == panels_.end() ? nullptr : *it;
}

void StatusBar::ClearPanels() {
  for (StatusBarPanel* panel : panels_) {
    removeWidget(panel);
    // Taken out of the layout now and freed once control returns to the event loop.
    panel->deleteLater();
  }
  panels_.clear();
}

int StatusBar::Width() const { return Twips::FromPx(width()); }

void StatusBar::Restretch(StatusBarPanel* panel) {
  // A widget's stretch is fixed when it is added, so the panel goes back
  // in at its place with the new one.
  const int at = int(std::find(panels_.begin(), panels_.end(), panel) - panels_.begin());
  removeWidget(panel);
  insertWidget(at, panel, panel->AutoSize() == StatusBarPanel::Spring ? 1 : 0);
  // QStatusBar::removeWidget hides the widget, so it has to be shown again.
  panel->show();
}

}  // namespace rd
