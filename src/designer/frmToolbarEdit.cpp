/*
 * Edits one toolbar-button row of a FlexGrid handed over through SetGird. The constructor builds
 * and wires the boxes. InitControl fills the type list, and GetData copies row id_ into the boxes.
 * Each type change goes through cboButtonType_Click, which refills the text list and locks or
 * unlocks the other boxes; it reads formTemplateName_, so SetFormTemplateName must come first for
 * "View" to be offered. OK runs SaveData, which writes nine cells from column 2 on, into a new row
 * or into row id_, and the dialog closes only when that succeeds.
 */
#include "designer/frmToolbarEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <initializer_list>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/ButtonRow.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ReadOnlyLook.h"
#include "platform/widgets/TabOrder.h"

namespace rd {

namespace {
const QString kStandard = QStringLiteral("Standard");
const QString kCustom = QStringLiteral("Custom");
constexpr const char* kStandardKeys[] = {"Add", "Modify", "Delete", "Query", "Print"};
// SaveData writes the type as texts[1] at column 2 + 1 = 3, so GetData reads the type back from
// this same column.
constexpr int kTypeColumn = 3;

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setBuddy(buddy);
  return label;
}

// Only line and plain-text edits become truly read-only; any other widget just takes the read-only
// look.
void Lock(QWidget* box, bool locked) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(locked);
  if (auto* text = qobject_cast<QPlainTextEdit*>(box)) text->setReadOnly(locked);
  ShowAsReadOnly(box, locked);
}
}  // namespace

frmToolbarEdit::frmToolbarEdit(QWidget* parent)
    : QDialog(parent),
      cboButtonType_(new QComboBox(this)),
      cboText_(new QComboBox(this)),
      txtToolTipText_(new QLineEdit(this)),
      txtImage_(new QLineEdit(this)),
      cmdImage_(new QPushButton(QStringLiteral("..."), this)),
      txtFunction_(new QLineEdit(this)),
      txtPara_{new QPlainTextEdit(this), new QPlainTextEdit(this), new QPlainTextEdit(this)},
      cmdOK_(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("frmToolbarEdit"));
  setWindowTitle(QStringLiteral("Toolbar Edit"));
  cboButtonType_->setObjectName(QStringLiteral("cboButtonType"));
  cboText_->setObjectName(QStringLiteral("cboText"));
  txtToolTipText_->setObjectName(QStringLiteral("txtToolTipText"));
  txtImage_->setObjectName(QStringLiteral("txtImage"));
  cmdImage_->setObjectName(QStringLiteral("cmdImage"));
  txtFunction_->setObjectName(QStringLiteral("txtFunction"));
  for (int i = 0; i < 3; ++i) {
    txtPara_[i]->setObjectName("txtPara" + QString::number(i + 1));
    txtPara_[i]->setTabChangesFocus(true);
    // Each parameter box is three text lines high plus 12 pixels for frame and margins.
    txtPara_[i]->setFixedHeight(txtPara_[i]->fontMetrics().lineSpacing() * 3 + 12);
  }
  cmdOK_->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  cboText_->setEditable(true);
  // A typed text that is not in the list stays in the edit field without being added; SaveData
  // still reads it through currentText.
  cboText_->setInsertPolicy(QComboBox::NoInsert);
  cmdOK_->setDefault(true);

  auto* fields = new QGridLayout;
  fields->addWidget(Caption("Button Type", cboButtonType_, this), 0, 0);
  fields->addWidget(cboButtonType_, 0, 1, 1, 2);
  fields->addWidget(Caption("Text", cboText_, this), 1, 0);
  fields->addWidget(cboText_, 1, 1, 1, 2);
  fields->addWidget(Caption("ToolTipText", txtToolTipText_, this), 2, 0);
  fields->addWidget(txtToolTipText_, 2, 1, 1, 2);
  fields->addWidget(Caption("Image", txtImage_, this), 3, 0);
  fields->addWidget(txtImage_, 3, 1);
  fields->addWidget(cmdImage_, 3, 2);
  fields->addWidget(Caption("Function", txtFunction_, this), 4, 0);
  fields->addWidget(txtFunction_, 4, 1, 1, 2);
  const char* parameters[] = {"Parameter1", "Parameter2", "Parameter3"};
  for (int i = 0; i < 3; ++i) {
    fields->addWidget(Caption(parameters[i], txtPara_[i], this), 5 + i, 0, Qt::AlignTop);
    fields->addWidget(txtPara_[i], 5 + i, 1, 1, 2);
  }
  fields->setColumnStretch(1, 1);
  QHBoxLayout* buttons = ButtonRow({cmdOK_, cmdCancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  resize(420, sizeHint().height());
  ChainTabOrder({cboButtonType_, cboText_, txtToolTipText_, txtImage_, cmdImage_, txtFunction_,
                 txtPara_[0], txtPara_[1], txtPara_[2], cmdOK_, cmdCancel_});

  // activated fires only on a user's choice and not on setCurrentIndex, which is why SelectType
  // calls the handler itself.
  connect(cboButtonType_, &QComboBox::activated, this, &frmToolbarEdit::cboButtonType_Click);
  connect(cmdImage_, &QPushButton::clicked, this, &frmToolbarEdit::cmdImage_Click);
  connect(cmdOK_, &QPushButton::clicked, this, &frmToolbarEdit::cmdOK_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmToolbarEdit::InitControl() {
  cboButtonType_->clear();
  cboButtonType_->addItems({kStandard, kCustom});
  SelectType(kStandard);
  return true;
}

void frmToolbarEdit::SelectType(const QString& type) {
  // findText gives -1 for a type not in the list, which clears the selection; the handler then
  // sees empty text and treats the button as Custom.
  cboButtonType_->setCurrentIndex(cboButtonType_->findText(type));
  cboButtonType_Click();
}

void frmToolbarEdit::cboButtonType_Click() {
  // The comparison ignores case, so "STANDARD" counts as standard.
  const bool standard = cboButtonType_->currentText().toLower() == QLatin1String("standard");
  // clear() also empties the edit text, so the typed text is kept here and put back below.
  const QString typed = cboText_->currentText();
  cboText_->clear();
  if (standard) {
    // "View" is offered, first in the list, only when the template name is "multirs" in any case.
    if (formTemplateName_.toLower() == QLatin1String("multirs"))
      cboText_->addItem(QStringLiteral("View"));
    for (const char* key : kStandardKeys) cboText_->addItem(QString::fromLatin1(key));
  }
  // No list item is chosen automatically. For example, "Export" typed under Custom stays "Export"
  // after a switch to Standard, even though the list now holds Add to Print.
  cboText_->setCurrentIndex(-1);
  cboText_->setEditText(typed);
  // Standard buttons have fixed behaviour, so tooltip, image, function and parameters are locked;
  // Custom unlocks all six.
  for (QWidget* box : std::initializer_list<QWidget*>{txtToolTipText_, txtImage_, txtFunction_,
                                                      txtPara_[0], txtPara_[1], txtPara_[2]})
    Lock(box, standard);
  cmdImage_->setEnabled(!standard);
}

bool frmToolbarEdit::GetData() {
  // Row 0 and rows at or past Rows() are refused, as is a missing grid.
  if (!gird_ || id_ < 1 || id_ >= gird_->Rows()) return false;
  const int r = id_;
  const bool standard = gird_->TextMatrix(r, kTypeColumn).toLower() == QLatin1String("standard");
  // The type is selected before the texts are set, because selecting it clears and refills
  // cboText_; setText still works on read-only boxes.
  SelectType(standard ? kStandard : kCustom);
  // Columns 4 to 10 mirror SaveData's layout: text, tooltip, image, function and three parameters.
  // Column 2, the menu ID, is not read back.
  cboText_->setEditText(gird_->TextMatrix(r, 4));
  txtToolTipText_->setText(gird_->TextMatrix(r, 5));
  txtImage_->setText(gird_->TextMatrix(r, 6));
  txtFunction_->setText(gird_->TextMatrix(r, 7));
  for (int i = 0; i < 3; ++i) txtPara_[i]->setPlainText(gird_->TextMatrix(r, 8 + i));
  return true;
}

void frmToolbarEdit::cmdImage_Click() {
  const QString file =
      Ui::Instance().GetOpenFileName(QStringLiteral("Open"), ProgramFolder::File("icons/"),
                                     QStringLiteral("All Files (*)"), this);
  // A cancelled file dialog returns an empty name, which keeps the current image path.
  if (!file.isEmpty()) txtImage_->setText(file);
}

bool frmToolbarEdit::SaveData() {
  int row = id_;
  // In add mode an empty row is appended and becomes the target; every other mode rewrites row
  // id_, which must still exist.
  if (editMode_ == 0) {
    if (!gird_ || !gird_->AddItem(QString())) return Refuse(LangKey::RowNotAdded);
    row = gird_->Rows() - 1;
  } else if (!gird_ || row < 1 || row >= gird_->Rows()) {
    return Refuse(LangKey::RowToModifyGone);
  }
  // These nine values land in columns 2 to 10 in this order: menu ID at 2, type at 3, text at 4,
  // and so on up to parameter 3 at 10.
  const QString texts[] = {menuID_,
                           cboButtonType_->currentText(),
                           cboText_->currentText(),
                           txtToolTipText_->text(),
                           txtImage_->text(),
                           txtFunction_->text(),
                           txtPara_[0]->toPlainText(),
                           txtPara_[1]->toPlainText(),
                           txtPara_[2]->toPlainText()};
  for (int i = 0; i < 9; ++i) gird_->SetTextMatrix(row, 2 + i, texts[i]);
  return true;
}

bool frmToolbarEdit::Refuse(LangKey textKey) {
  // The message uses the dialog's title; returning false lets callers write "return Refuse(...)".
  MsgBox(GetLangString(textKey), MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
  return false;
}

void frmToolbarEdit::cmdOK_Click() {
  // When the save fails the dialog stays open, so the user can cancel or try again.
  if (SaveData()) accept();
}

}  // namespace rd
