/*
 * Edits one column row of tblTable for the frmField that opened it. The caller sets the form, the
 * edit mode and either the proposed index (add) or the ID (modify), then calls InitControl. To
 * modify, it also calls GetData, which fills the fields from the stored row. Saving inserts or
 * updates the row, and asks for a table name when the form has none. It then gives that name to
 * the form and refreshes the form's list. "Save & Add" leaves the dialog open, cleared for the
 * next column in add mode, while "Save" closes it.
 */
#include "designer/frmFieldEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "designer/BareNames.h"
#include "designer/QueryLists.h"
#include "designer/frmField.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/ButtonRow.h"
#include "platform/widgets/TabOrder.h"

namespace rd {

namespace {
// Offered as suggestions in the field name list. Picking one of the two date names from the list
// presets the type to datetime.
constexpr const char* kAuditColumns[] = {"CreatedBy", "CreationDate", "ModifiedBy",
                                         "ModifiedDate"};

// Check boxes are stored in tblTable as the text '1' or '0'.
QString Flag(const QCheckBox* box) {
  return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setBuddy(buddy);
  return label;
}
}  // namespace

frmFieldEdit::frmFieldEdit(QWidget* parent)
    : QDialog(parent),
      txtIndex_(new QLineEdit(this)),
      txtFieldName_(new QComboBox(this)),
      cboType_(new QComboBox(this)),
      txtLength_(new QLineEdit(QStringLiteral("50"), this)),
      txtDefault_(new QLineEdit(this)),
      chkKey_(new QCheckBox(QStringLiteral("Key"), this)),
      chkAuto_(new QCheckBox(QStringLiteral("Auto Number"), this)),
      chkAllowEmpty_(new QCheckBox(QStringLiteral("Allow Empty"), this)),
      cmdSave_(new QPushButton(QStringLiteral("Save"), this)),
      cmdAdd_(new QPushButton(QStringLiteral("Save && Add"), this)),
      cmdCancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  txtIndex_->setObjectName(QStringLiteral("txtIndex"));
  txtFieldName_->setObjectName(QStringLiteral("txtFieldName"));
  cboType_->setObjectName(QStringLiteral("cboType"));
  txtLength_->setObjectName(QStringLiteral("txtLength"));
  txtDefault_->setObjectName(QStringLiteral("txtDefault"));
  chkKey_->setObjectName(QStringLiteral("chkKey"));
  chkAuto_->setObjectName(QStringLiteral("chkAuto"));
  chkAllowEmpty_->setObjectName(QStringLiteral("chkAllowEmpty"));
  cmdSave_->setObjectName(QStringLiteral("cmdSave"));
  cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  // With NoInsert, typed names and types are never added to the lists as items.
  for (QComboBox* box : {txtFieldName_, cboType_}) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
  }
  chkAllowEmpty_->setChecked(true);

  auto* fields = new QGridLayout;
  fields->addWidget(Caption("Field Index", txtIndex_, this), 0, 0);
  fields->addWidget(txtIndex_, 0, 1, 1, 3);
  fields->addWidget(Caption("Field Name", txtFieldName_, this), 1, 0);
  fields->addWidget(txtFieldName_, 1, 1, 1, 3);
  fields->addWidget(Caption("Field Type", cboType_, this), 2, 0);
  fields->addWidget(cboType_, 2, 1);
  fields->addWidget(Caption("Length", txtLength_, this), 2, 2);
  fields->addWidget(txtLength_, 2, 3);
  fields->addWidget(Caption("Default Value", txtDefault_, this), 3, 0);
  fields->addWidget(txtDefault_, 3, 1, 1, 3);
  fields->addWidget(chkKey_, 4, 1, 1, 3);
  fields->addWidget(chkAuto_, 5, 1, 1, 3);
  fields->addWidget(chkAllowEmpty_, 6, 1, 1, 3);
  fields->setColumnStretch(1, 1);
  QHBoxLayout* buttons = ButtonRow({cmdSave_, cmdAdd_, cmdCancel_});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // Enter triggers "Save & Add", so rows can be entered one after another.
  cmdAdd_->setDefault(true);
  ChainTabOrder({txtIndex_, txtFieldName_, cboType_, txtLength_, txtDefault_, chkKey_, chkAuto_,
                 chkAllowEmpty_, cmdSave_, cmdAdd_, cmdCancel_});

  connect(cmdSave_, &QPushButton::clicked, this, &frmFieldEdit::cmdSave_Click);
  connect(cmdAdd_, &QPushButton::clicked, this, &frmFieldEdit::cmdAdd_Click);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  // A key column is made to refuse empty values. Unchecking Key does not tick Allow Empty again.
  connect(chkKey_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chkAllowEmpty_->setChecked(false);
  });
  // Only a name picked from the list presets the type, not one typed.
  connect(txtFieldName_->lineEdit(), &QLineEdit::textEdited, this, [this] { nameTyped_ = true; });
  // Each time the name list pops up, its Show event clears nameTyped_ in eventFilter, so only a
  // pick made after opening the list presets the type.
  txtFieldName_->view()->installEventFilter(this);
  connect(txtFieldName_, &QComboBox::activated, this, &frmFieldEdit::txtFieldName_Click);
}

bool frmFieldEdit::eventFilter(QObject* watched, QEvent* event) {
  // The event is passed on to QDialog's filter and is not consumed.
  if (watched == txtFieldName_->view() && event->type() == QEvent::Show) nameTyped_ = false;
  return QDialog::eventFilter(watched, event);
}

void frmFieldEdit::InitControl() {
  cboType_->clear();
  AddQueryRows(QStringLiteral("select ID from tblFieldType order by TypeIndex"), {cboType_});
  SelectFirstType();
  // Only a new row takes the proposed index. A modified row gets its own index from GetData.
  if (editMode_ == 0) txtIndex_->setText(maxID_);
  // clear() would also wipe the edit text, so the typed name is kept and put back after the list
  // is refilled.
  const QString typed = txtFieldName_->currentText();
  txtFieldName_->clear();
  for (const char* name : kAuditColumns) txtFieldName_->addItem(QString::fromLatin1(name));
  txtFieldName_->setEditText(typed);
}

bool frmFieldEdit::GetData() {
  Recordset rs;
  if (!OpenRecordset("select * from tblTable where id=" + QString::number(id_), rs, 1))
    return false;
  // The row was deleted after the list was shown.
  if (rs.Eof()) {
    Warn(GetLangString(LangKey::RecordGone));
    return false;
  }
  txtIndex_->setText(NullToStr(rs.Fields("FieldIndex").Value));
  txtFieldName_->setEditText(NullToStr(rs.Fields("FieldName").Value));
  // setEditText shows a stored type even when it is not in the tblFieldType list.
  cboType_->setEditText(NullToStr(rs.Fields("FieldType").Value));
  txtLength_->setText(NullToStr(rs.Fields("FieldLength").Value));
  txtDefault_->setText(NullToStr(rs.Fields("DefaultValue").Value));
  chkKey_->setChecked(VariantToBoolean(rs.Fields("IsKey").Value));
  chkAuto_->setChecked(VariantToBoolean(rs.Fields("IsAuto").Value));
  chkAllowEmpty_->setChecked(VariantToBoolean(rs.Fields("AllowEmpty").Value));
  return true;
}

void frmFieldEdit::txtFieldName_Click() {
  // The flag is consumed here. For example, picking "ModifiedDate" from the list sets the type to
  // datetime, but typing "ModifiedDate" and then activating it changes nothing.
  const bool typed = nameTyped_;
  nameTyped_ = false;
  if (typed) return;
  const QString name = txtFieldName_->currentText();
  if (name == QLatin1String("CreationDate") || name == QLatin1String("ModifiedDate"))
    cboType_->setEditText(QStringLiteral("datetime"));
}

QString frmFieldEdit::TableNameToUse() {
  // Once the first column is saved, SaveData has given the form its name, so later saves don't ask
  // again.
  if (form_ && !form_->TableName().isEmpty()) return form_->TableName();
  const QString name = Ui::Instance()
                           .InputBox(GetLangString(LangKey::TableNamePrompt), windowTitle(), this)
                           .trimmed();
  // An empty answer is warned about, and it comes back empty whatever the next line decides, which
  // stops SaveData.
  if (name.isEmpty()) Warn(GetLangString(LangKey::TableNameMissing));
  if (!BareNames::IsSystemTable(name)) return name;
  Warn(ReplaceParams(GetLangString(LangKey::SystemTableName), {name}));
  return QString();
}

bool frmFieldEdit::SaveData() {
  const QString tableName = TableNameToUse();
  if (tableName.isEmpty()) return false;
  QString sql;
  // An update finds the row by id_ and leaves its TableName unchanged.
  if (editMode_ != 0) {
    sql = "update tblTable set FieldIndex='" + SqlStr(txtIndex_->text().trimmed()) +
          "',IsKey='" + Flag(chkKey_) + "',IsAuto='" + Flag(chkAuto_) + "',FieldName='" +
          SqlStr(txtFieldName_->currentText().trimmed()) + "',FieldType='" +
          SqlStr(cboType_->currentText().trimmed()) + "',FieldLength='" +
          SqlStr(txtLength_->text().trimmed()) + "',AllowEmpty='" + Flag(chkAllowEmpty_) +
          "',DefaultValue='" + SqlStr(txtDefault_->text().trimmed()) +
          "' where ID=" + QString::number(id_);
  } else {
    // The values are in the same order as the column list of the insert below.
    const QStringList values = {SqlStr(tableName),
                                SqlStr(txtIndex_->text().trimmed()),
                                Flag(chkKey_),
                                Flag(chkAuto_),
                                SqlStr(txtFieldName_->currentText()),
                                SqlStr(cboType_->currentText()),
                                SqlStr(txtLength_->text()),
                                Flag(chkAllowEmpty_),
                                SqlStr(txtDefault_->text())};
    sql = QStringLiteral(
              "insert into tblTable(TableName,FieldIndex,IsKey,IsAuto,FieldName,FieldType,"
              "FieldLength,AllowEmpty,DefaultValue) ") +
          "Values('" + values.join(QStringLiteral("','")) + "')";
  }
  QString error;
  if (!ExecuteSQL(sql, &error)) {
    MsgBox(error, MsgIcon::Critical, MsgButtons::OkOnly, windowTitle(), this);
    return false;
  }
  // This names a new table on the form, so its RefreshData and TableFilter now select this table's
  // rows.
  if (form_) form_->SetTableName(tableName);
  return true;
}

void frmFieldEdit::cmdSave_Click() {
  if (!SaveData()) return;
  // The form's list is refreshed before closing, so it shows the saved row.
  if (form_) form_->RefreshData(form_->TableFilter());
  accept();
}

void frmFieldEdit::cmdAdd_Click() {
  if (!SaveData()) return;
  if (form_) form_->RefreshData(form_->TableFilter());
  ClearForNextRow();
}

void frmFieldEdit::ClearForNextRow() {
  bool whole = false;
  // An index of "7" becomes "8", while "7a" is left as it is.
  const int index = txtIndex_->text().trimmed().toInt(&whole);
  // An index that is not a whole number stays for the user to mend.
  if (whole) txtIndex_->setText(QString::number(index + 1));
  txtFieldName_->setEditText(QString());
  SelectFirstType();
  txtLength_->setText(QStringLiteral("50"));
  txtDefault_->clear();
  chkKey_->setChecked(false);
  chkAuto_->setChecked(false);
  chkAllowEmpty_->setChecked(true);
  // After modifying a row, the next save inserts a new row instead of updating the same ID again.
  editMode_ = 0;
  txtIndex_->setFocus();
}

void frmFieldEdit::SelectFirstType() {
  // When no types were loaded, the type box is left as it is.
  if (cboType_->count() == 0) return;
  cboType_->setCurrentIndex(0);
  // An editable box shows its edit text, so that text is set as well as the index.
  cboType_->setEditText(cboType_->itemText(0));
}

void frmFieldEdit::Warn(const QString& text) {
  MsgBox(text, MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
}

}  // namespace rd
