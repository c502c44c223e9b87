/*
 * Base widget for the two privilege windows. It builds the toolbar, image list, splitter, grid and
 * tree, sizes the window in twips, centres it on first show, and routes toolbar clicks to the pure
 * virtual handler each subclass supplies. Subclasses call InitToolbar and AttachPanes from their
 * constructors, and call ShowModuleTree once a ModuleTree has been read. resizeEvent keeps the
 * toolbar across the top and lets the splitter fill the rest.
 */
#include "users/PrivilegeWindow.h"

#include <QApplication>
#include <QShortcut>
#include <QStyle>

#include "browse/modToolbar.h"
#include "core/modCommon.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Toolbar.h"
#include "platform/widgets/TreeView.h"
#include "toolkit/ctlSplitterEx.h"
#include "users/CentredWindow.h"
#include "users/ModuleTree.h"

namespace rd {

namespace {
// The window opens with this size, in twips.
constexpr int kWidth = 10800;
// Both sizes are in twips and are converted to pixels when applied.
constexpr int kHeight = 7200;

// Pictures for the selection and save buttons, filed under the same keys the toolbar buttons use
// and drawn 24 by 24 from the current style.
void AddSelectionImages(ImageList& images) {
  QStyle* style = QApplication::style();
  const std::pair<const char*, QStyle::StandardPixmap> pictures[] = {
      {"SelectAll", QStyle::SP_DialogYesButton},
      {"Deselect", QStyle::SP_DialogNoButton},
      {"InverseSel", QStyle::SP_DialogResetButton},
      {"Save", QStyle::SP_DialogSaveButton}};
  for (const auto& [key, picture] : pictures)
    images.Add(QLatin1String(key), style->standardIcon(picture).pixmap(24, 24));
}

}  // namespace

PrivilegeWindow::PrivilegeWindow(QWidget* parent)
    : QWidget(parent),
      tbrMain_(new Toolbar(this)),
      imgBar_(new ImageList(this)),
      ctlSplitterEx1_(new ctlSplitterEx(this)),
      trvModule_(new FlexGrid(this)),
      lvDetail_(new TreeView(this)) {
  // The widget is destroyed once it closes, so Unload also frees the window.
  setAttribute(Qt::WA_DeleteOnClose);
  tbrMain_->setObjectName(QStringLiteral("tbrMain"));
  imgBar_->setObjectName(QStringLiteral("imgBar"));
  ctlSplitterEx1_->setObjectName(QStringLiteral("ctlSplitterEx1"));
  trvModule_->setObjectName(QStringLiteral("trvModule"));
  lvDetail_->setObjectName(QStringLiteral("lvDetail"));
  // Both image sets go into the list before the list is handed to the toolbar.
  AddStandardImages(*imgBar_);
  AddSelectionImages(*imgBar_);
  tbrMain_->SetImageList(imgBar_);
  resize(Twips::ToPx(kWidth), Twips::ToPx(kHeight));
  // CentreOnFirstShow takes the height before the width.
  CentreOnFirstShow(this, kHeight, kWidth);
  connect(tbrMain_, &Toolbar::ButtonClick, this, &PrivilegeWindow::tbrMain_ButtonClick);
  // The shortcut belongs to the window, so Escape anywhere in it calls Unload.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &PrivilegeWindow::Unload);
}

void PrivilegeWindow::InitToolbar(std::span<const FixedButton> buttons) {
  SetFixedButtons(*tbrMain_, buttons);
}

void PrivilegeWindow::AttachPanes(QWidget* first, QWidget* second) {
  // These calls go by name through the meta-object system, so the splitter must expose
  // AttachObjects and TileMode as invokable methods. A mismatched name or signature makes
  // invokeMethod return false, which is ignored here.
  QMetaObject::invokeMethod(ctlSplitterEx1_, "AttachObjects", Q_ARG(QWidget*, first),
                            Q_ARG(QWidget*, second), Q_ARG(bool, true));
  QMetaObject::invokeMethod(ctlSplitterEx1_, "TileMode", Q_ARG(int, 1));
}

void PrivilegeWindow::ShowModuleTree(const ModuleTree& tree) {
  // Repaints stay off during the fill, so the tree is drawn once instead of after each node.
  lvDetail_->setUpdatesEnabled(false);
  lvDetail_->ClearNodes();
  for (const ModuleTree::Node& n : tree.Nodes()) {
    // Top-level entries go last among the roots and others become children of parentKey;
    // ModuleTree lists parents first, so each parent already exists when its children are added.
    TreeNode* node = n.parentKey.isEmpty()
                         ? lvDetail_->Add(QString(), TreeView::Last, n.key, n.text)
                         : lvDetail_->Add(n.parentKey, TreeView::Child, n.key, n.text);
    // A node that could not be added gets no tag, and nothing else is done for it.
    if (!node) continue;
    node->SetTag(n.tag);
    if (n.parentKey.isEmpty()) node->SetExpanded(true);
  }
  lvDetail_->setUpdatesEnabled(true);
}

void PrivilegeWindow::Inform(LangKey textKey) {
  // All three message boxes carry the window's own caption as their title.
  MsgBox(GetLangString(textKey), MsgIcon::Information, MsgButtons::OkOnly, windowTitle(), this);
}

void PrivilegeWindow::Warn(LangKey textKey) {
  MsgBox(GetLangString(textKey), MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
}

void PrivilegeWindow::ShowError(const QString& error) {
  MsgBox(error, MsgIcon::Critical, MsgButtons::OkOnly, windowTitle(), this);
}

void PrivilegeWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The toolbar takes its preferred height, and the splitter fills everything below that height.
  const int barHeight = tbrMain_->sizeHint().height();
  tbrMain_->setGeometry(0, 0, width(), barHeight);
  ctlSplitterEx1_->FillParentBelow(barHeight);
}

}  // namespace rd
