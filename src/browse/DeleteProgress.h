#pragma once
#include <QElapsedTimer>
#include <QPointer>

#include "platform/db/StatementPulse.h"
#include "platform/ui/GestureBlock.h"
#include "platform/ui/WaitCursor.h"

class QProgressDialog;
class QWidget;

namespace rd {

// What the user sees of a Delete from the search for its records to the
// end of its run: at once the busy cursor over windows painted anew (the
// question's image gone), and no gesture reaching the program; once it
// has lasted, a window without Cancel that shows how far it is. Windows
// repaint while a statement runs or waits for another program's lock, so
// that the window moves until the end. Messages come after it ends.
class DeleteProgress {
 public:
  explicit DeleteProgress(QWidget* window);
  ~DeleteProgress();
  DeleteProgress(const DeleteProgress&) = delete;
  DeleteProgress& operator=(const DeleteProgress&) = delete;

  // The records are found: from now on the window counts them.
  void SetCount(int count);
  // done records of the count are deleted.
  void Show(int done);

 private:
  void Beat();

  QWidget* window_;
  int count_ = -1;  // while the records are found
  int done_ = 0;
  QElapsedTimer since_;
  WaitCursor cursor_;
  GestureBlock noGestures_;
  StatementPulse pulse_;
  QPointer<QProgressDialog> dialog_;
};

}  // namespace rd
