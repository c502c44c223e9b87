#pragma once
#include <QItemSelectionModel>
#include <functional>

namespace rd {

// The selection model of a grid that may keep its selection itself: every
// change goes to the handler first, which takes it (true) or leaves it to
// Qt's own model. Show puts a selection into Qt's own model only.
class GridSelectionModel : public QItemSelectionModel {
  Q_OBJECT
 public:
  using Handler = std::function<bool(const QItemSelection& selection, SelectionFlags command)>;
  GridSelectionModel(QAbstractItemModel* model, QObject* parent, Handler handler)
      : QItemSelectionModel(model, parent), handler_(std::move(handler)) {}

  using QItemSelectionModel::select;
  void select(const QItemSelection& selection, SelectionFlags command) override {
    if (!handler_(selection, command)) QItemSelectionModel::select(selection, command);
  }
  // Qt's own clear passes over a selection it does not show.
  void clear() override {
    handler_(QItemSelection(), Clear);
    QItemSelectionModel::clear();
  }
  void Show(const QItemSelection& selection) {
    QItemSelectionModel::select(selection, ClearAndSelect);
  }

 private:
  Handler handler_;
};

}  // namespace rd
