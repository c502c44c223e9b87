/*
 * Edits one field row of the opener's grid. Each control is paired with a grid column in one of
 * four tables: text boxes, editable lists, pick-only lists and check boxes, the last stored as "1"
 * or "0". InitControl fills the lists and must come first; GetData then copies the row's cells
 * into the controls, and Save copies them back into the same row through the same tables. The grid
 * is looked up again on every read and write, and only the opener's own save reaches the database.
 */
#include "designer/frmRsEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "designer/GuardedHandler.h"
#include "designer/QueryLists.h"
#include "designer/RecordsetColumns.h"
#include "platform/widgets/ButtonRow.h"
#include "platform/widgets/ComboPick.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ReadOnlyLook.h"
#include "platform/widgets/TabOrder.h"

namespace rd {

namespace {
using C = RecordsetColumns;
// Offered in both the display and the save format lists.
const QString kFormatPreset = QStringLiteral("<GetFormatValue:yyyy-MM-dd hh:mm:ss>");

// Names the box and returns it with its own type, so it fits inside member initializers.
template <class Box>
Box* Named(Box* box, const char* name) {
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// NoInsert keeps typed text as edit text only, so Enter does not add it to the list's items.
QComboBox* List(const char* name, bool editable, QWidget* parent) {
  auto* box = Named(new QComboBox(parent), name);
  box->setEditable(editable);
  if (editable) box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

// Read-only both in behaviour and in look.
void SetEditable(QLineEdit* box, bool editable) {
  box->setReadOnly(!editable);
  ShowAsReadOnly(box, !editable);
}
}  // namespace

// texts_ to flags_ are declared after the widget members, so the pointers they copy are already
// set; declaring them earlier would copy uninitialized pointers.
frmRsEdit::frmRsEdit(QWidget* parent)
    : QDialog(parent),
      txtField_(Named(new QLineEdit(this), "txtField")),
      cboControlType_(List("cboControlType", false, this)),
      txtLanguage_(Named(new QLineEdit(this), "txtLanguage")),
      chkKey_(Named(new QCheckBox(QStringLiteral("Key"), this), "chkKey")),
      chkShow_(Named(new QCheckBox(QStringLiteral("Show"), this), "chkShow")),
      chkReadOnly_(Named(new QCheckBox(QStringLiteral("ReadOnly"), this), "chkReadOnly")),
      chkInput_(Named(new QCheckBox(QStringLiteral("Input"), this), "chkInput")),
      cboInputRange_(List("cboInputRange", false, this)),
      txtInputExp_(Named(new QLineEdit(this), "txtInputExp")),
      txtMaxLength_(Named(new QLineEdit(this), "txtMaxLength")),
      txtDefaultValue_(List("txtDefaultValue", true, this)),
      txtDisplayFormat_(List("txtDisplayFormat", true, this)),
      txtSaveFormat_(List("txtSaveFormat", true, this)),
      txtOptionRs_(List("txtOptionRs", true, this)),
      txtReturnField_(Named(new QLineEdit(this), "txtReturnField")),
      txtTotalSQL_(Named(new QLineEdit(this), "txtTotalSQL")),
      txtTotalFormat_(Named(new QLineEdit(this), "txtTotalFormat")),
      txtTotalLanguage_(Named(new QLineEdit(this), "txtTotalLanguage")),
      txtCalculate_(Named(new QLineEdit(this), "txtCalculate")),
      chkBillID_(Named(new QCheckBox(QStringLiteral("Bill ID"), this), "chkBillID")),
      txtBillID_(Named(new QLineEdit(this), "txtBillID")),
      cboSpecField_(List("cboSpecField", false, this)),
      cmdSave_(Named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave")),
      cmdCancel_(Named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel")),
      texts_{{C::kField, txtField_},           {C::kLanguage, txtLanguage_},
             {C::kInputExp, txtInputExp_},     {C::kMaxLength, txtMaxLength_},
             {C::kReturnField, txtReturnField_}, {C::kTotalSQL, txtTotalSQL_},
             {C::kTotalFormat, txtTotalFormat_}, {C::kTotalLanguage, txtTotalLanguage_},
             {C::kCalculate, txtCalculate_},   {C::kCustomBillID, txtBillID_}},
      lists_{{C::kDefaultValue, txtDefaultValue_},
             {C::kDisplayFormat, txtDisplayFormat_},
             {C::kSaveFormat, txtSaveFormat_},
             {C::kOptionRs, txtOptionRs_}},
      picks_{{C::kControlType, cboControlType_},
             {C::kInputRange, cboInputRange_},
             {C::kSpecField, cboSpecField_}},
      flags_{{C::kIsKey, chkKey_},
             {C::kIsShow, chkShow_},
             {C::kIsReadOnly, chkReadOnly_},
             {C::kIsInput, chkInput_},
             {C::kIsBillID, chkBillID_}} {
  setObjectName(QStringLiteral("frmRsEdit"));
  // The field name is shown but never editable; SaveData writes it back unchanged.
  SetEditable(txtField_, false);

  // Tab goes through the controls in the order they are placed: row by
  // row, left to right, then the buttons.
  std::vector<QWidget*> tabStops;
  auto* fields = new QGridLayout;
  int row = 0;
  // Column 0 is the left label and box pair, column 1 the right one, and a column-1 entry ends the
  // row: Field and ControlType share row 0, Language and MaxLength row 1, and the check boxes take
  // row 2.
  const auto add = [&](const char* caption, QWidget* box, int column) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setBuddy(box);
    fields->addWidget(label, row, column * 2);
    fields->addWidget(box, row, column * 2 + 1);
    tabStops.push_back(box);
    if (column == 1) ++row;
  };
  add("Field", txtField_, 0);
  add("ControlType", cboControlType_, 1);
  add("Language", txtLanguage_, 0);
  add("MaxLength", txtMaxLength_, 1);
  auto* checks = new QHBoxLayout;
  for (QCheckBox* box : {chkKey_, chkShow_, chkReadOnly_, chkInput_}) {
    checks->addWidget(box);
    tabStops.push_back(box);
  }
  fields->addLayout(checks, row++, 1, 1, 3);
  add("InputRange", cboInputRange_, 0);
  add("InputExp", txtInputExp_, 1);
  add("Default Value", txtDefaultValue_, 0);
  add("DisplayFormat", txtDisplayFormat_, 1);
  add("SaveFormat", txtSaveFormat_, 0);
  add("OptionRs", txtOptionRs_, 1);
  add("ReturnField", txtReturnField_, 0);
  add("Calculate", txtCalculate_, 1);
  add("TotalSQL", txtTotalSQL_, 0);
  add("TotalFormat", txtTotalFormat_, 1);
  add("TotalLanguage", txtTotalLanguage_, 0);
  add("Specifically Field", cboSpecField_, 1);
  // Bill ID sits in the box column of the left pair, beside the Custom Bill ID pair on the same
  // row.
  fields->addWidget(chkBillID_, row, 1);
  tabStops.push_back(chkBillID_);
  add("Custom Bill ID ", txtBillID_, 1);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(3, 1);
  QHBoxLayout* buttons = ButtonRow({cmdSave_, cmdCancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // Enter in the dialog presses Save.
  cmdSave_->setDefault(true);
  tabStops.push_back(cmdSave_);
  tabStops.push_back(cmdCancel_);
  ChainTabOrder(tabStops);

  connect(cboInputRange_, &QComboBox::currentTextChanged, this, &frmRsEdit::UnlockInputExp);
  connect(chkBillID_, &QCheckBox::toggled, this, &frmRsEdit::UnlockBillID);
  connect(cmdSave_, &QPushButton::clicked, this, &frmRsEdit::cmdSave_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Sets the locks once for the empty controls; GetData sets them again for the loaded row.
  UnlockInputExp();
  UnlockBillID();
}

// Clearing first lets a second call start over without duplicate items. The && chain stops at the
// first failed read, leaving the later lists empty.
bool frmRsEdit::InitControl() {
  for (const auto& pick : picks_) pick.box->clear();
  for (const auto& list : lists_) list.box->clear();
  const bool read =
      AddQueryRows(QStringLiteral("select * from tblControlType order by TypeIndex"),
                   {cboControlType_}) &&
      AddQueryRows(QStringLiteral("select * from tblInputRange order by InputIndex"),
                   {cboInputRange_}) &&
      AddQueryRows(QStringLiteral("select * from tblSpecField order by FieldIndex"),
                   {cboSpecField_}) &&
      AddQueryRows(QStringLiteral("select RsName from tblRecordset group by RsName"),
                   {txtOptionRs_});
  if (!read) return false;
  // Each non-empty pick-only list starts on its first item; OptionRs is left with no selection and
  // so shows no text.
  for (const auto& pick : picks_)
    if (pick.box->count() > 0) pick.box->setCurrentIndex(0);
  txtOptionRs_->setCurrentIndex(-1);
  // Presets are suggestions only; these editable lists accept any other text.
  txtDefaultValue_->addItems({QStringLiteral("<GetDefaultValue:now()>"),
                              QStringLiteral("<GetSysInfo:UserName>")});
  txtDisplayFormat_->addItem(kFormatPreset);
  txtSaveFormat_->addItem(kFormatPreset);
  return true;
}

// Null when there is no Form, Form has no "vsData" property or it is not a FlexGrid, or SelectRow
// is outside 1 to Rows()-1; row 0 is the header, so with 5 rows only 1 to 4 pass.
FlexGrid* frmRsEdit::Grid() const {
  FlexGrid* grid =
      form_ ? qobject_cast<FlexGrid*>(form_->property("vsData").value<QObject*>()) : nullptr;
  return grid && selectRow_ >= 1 && selectRow_ < grid->Rows() ? grid : nullptr;
}

bool frmRsEdit::GetData() {
  const FlexGrid* grid = Grid();
  if (!grid) {
    Warn(ReplaceParams(GetLangString(LangKey::FieldRowMissing), {QString::number(selectRow_)}));
    return false;
  }
  const auto cell = [&](int column) { return grid->TextMatrix(selectRow_, column); };
  // Editable lists take the cell as their edit text, whether or not it is an item; flags are read
  // with C::FlagSet.
  for (const auto& text : texts_) text.box->setText(cell(text.column));
  for (const auto& list : lists_) list.box->setEditText(cell(list.column));
  for (const auto& flag : flags_) flag.box->setChecked(C::FlagSet(cell(flag.column)));
  for (const auto& pick : picks_) {
    // A blank SpecField cell shows the first item, so saving writes that item's text rather than a
    // blank; other picks show the stored text through ShowStoredItem.
    if (pick.box == cboSpecField_ && cell(pick.column).isEmpty() && pick.box->count() > 0)
      pick.box->setCurrentIndex(0);
    else
      ShowStoredItem(pick.box, cell(pick.column));
  }
  // Called again so the locks follow the loaded values even where setting a control emitted no
  // change signal.
  UnlockInputExp();
  UnlockBillID();
  return true;
}

void frmRsEdit::UnlockInputExp() {
  // InputExp is editable only while InputRange reads "custom", in any letter case.
  SetEditable(txtInputExp_, cboInputRange_->currentText().toLower() == QLatin1String("custom"));
}

void frmRsEdit::UnlockBillID() { SetEditable(txtBillID_, chkBillID_->isChecked()); }

void frmRsEdit::cmdSave_Click() {
  RunGuarded(this, [this] {
    if (SaveData()) accept();
  });
}

// Looks the grid up again and refuses, with a message, when the row no longer exists there.
bool frmRsEdit::SaveData() {
  FlexGrid* grid = Grid();
  if (!grid) {
    Warn(ReplaceParams(GetLangString(LangKey::FieldRowMissing), {QString::number(selectRow_)}));
    return false;
  }
  for (const auto& text : texts_) grid->SetTextMatrix(selectRow_, text.column, text.box->text());
  // Lists store their current text, which for editable ones is whatever was typed.
  for (const auto& list : lists_)
    grid->SetTextMatrix(selectRow_, list.column, list.box->currentText());
  for (const auto& pick : picks_)
    grid->SetTextMatrix(selectRow_, pick.column, pick.box->currentText());
  for (const auto& flag : flags_)
    grid->SetTextMatrix(selectRow_, flag.column,
                        flag.box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  return true;
}

void frmRsEdit::Warn(const QString& text) {
  MsgBox(text, MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
}

}  // namespace rd
