#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/ui/Ui.h"

namespace rd {

// Holds back the message boxes that Tell shows while it lives, so that a
// save can end its transaction, and let go of its locks, before a box
// waits for the user. A hold made while another lives joins the outer one.
class HeldMessages {
 public:
  HeldMessages();
  // Release(), when that was not done.
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  // Ends the hold and shows the boxes held, in the order they came; a
  // joined hold leaves them to the outer one.
  void Release();

 private:
  struct Box {
    QString text;
    MsgIcon icon;
    QString title;
    QPointer<QWidget> parent;
  };
  friend void Tell(const QString& text, MsgIcon icon, const QString& title, QWidget* parent);

  bool outermost_ = false;
  bool released_ = false;
  std::vector<Box> boxes_;
};

// A box with an OK button: shown now, or held while a HeldMessages lives.
void Tell(const QString& text, MsgIcon icon, const QString& title, QWidget* parent = nullptr);

}  // namespace rd
