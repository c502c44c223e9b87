/*
 * Builds an editor's field controls from a record source's field rows and stores each field's
 * settings in its label's tag as '|'-separated parts, which FieldDef reads back. It then loads a
 * grid row into the fields and checks input: required, unique key, length and range. It also turns
 * the fields into save values, taking bill numbers in add mode, and clears them for a new record.
 * Each control's label index is kept in a property; an event filter and combo or picker signals
 * turn focus and choices into FieldEvent and TextAreaFocus. Label 0 is the design template, so
 * index 0 means "no field".
 */
#include "edit/RecordForm.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPalette>
#include <algorithm>

#include "browse/RecordSource.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "expressions/modExpressions.h"
#include "platform/db/Recordset.h"
#include "platform/script/VbValue.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/ComboLock.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/TypingLimit.h"
#include "platform/widgets/ReadOnlyLook.h"
#include "platform/widgets/TabOrder.h"

namespace rd {

namespace {

// labelOf reads this property and returns 0 when it is missing, which marks a widget that is not a
// field.
constexpr char kLabelProperty[] = "rdLabel";

QString flag(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool isTrue(const QString& tagPart) { return tagPart == QLatin1String("True"); }

// A number shown with digit grouping ("1,234.50", from a display format)
// is saved as the plain number, so a number column never receives text.
QString savedNumber(const FieldDef& field, const QString& value) {
  double number = 0;
  // Only a value with a comma that ParseNumber rejects but TextToNumber accepts is treated as a
  // grouped number.
  if (!value.contains(QLatin1Char(',')) || VbValue::ParseNumber(value, &number) ||
      !VbValue::TextToNumber(value, &number))
    return value;
  // A field counts as numeric only when it has a display format or the input range "Digital".
  if (field.Part(FieldDef::kDisplayFormat).isEmpty() &&
      field.Part(FieldDef::kInputRange).trimmed() != QLatin1String("Digital"))
    return value;
  return value.trimmed().remove(QLatin1Char(','));
}

// Whether a save in editMode takes a bill number for the field.
bool takesBillNumber(const FieldDef& field, int editMode) {
  // Bill numbers are taken only when adding, and only for Text fields with IsBillID "True" and a
  // non-blank custom bill ID.
  return field.kind == ControlKind::Text && editMode == 0 &&
         isTrue(field.Part(FieldDef::kIsBillID)) &&
         !field.Part(FieldDef::kCustomBillID).trimmed().isEmpty();
}

// Text as the database compares it: case and trailing blanks ignored.
QString comparable(const QString& text) {
  QString t = text;
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  return t.toCaseFolded();
}

// The caption's first line on the middle of its control's first line,
// however tall the label is.
void alignCaption(QLabel* label, int controlHeight) {
  const int line = Twips::ToPx(375);
  // The centring uses the smaller of the control height and a 375-twip line. With a 25 px line and
  // a 15 px font, the top margin is 5; a negative margin becomes 0.
  const int top = (std::min(controlHeight, line) - label->fontMetrics().height()) / 2;
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setContentsMargins(0, std::max(top, 0), 0, 0);
}

}  // namespace

RecordForm::RecordForm(QWidget* window) : QObject(window), FieldControls(window), window_(window) {
  auto* select = new QPushButton(QStringLiteral("..."), window);
  select->setObjectName(QStringLiteral("cmdSelect"));
  select->setGeometry(Twips::ToPx(0, 0, 375, 375));
  // Element 0 becomes the 375 by 375 twip template that Build loads select buttons from.
  cmdSelect.SetTemplate(select);
}

QWidget* RecordForm::InputControl(int label) const {
  // FieldDef parses the label's tag to find the control's kind and array index.
  const FieldDef def = FieldDef::FromTag(label, Label1.Tag(label));
  return Control(def.kind, def.index);
}

void RecordForm::setupControl(QWidget* control, ControlKind kind, bool readOnly, bool isShow) {
  switch (kind) {
    case ControlKind::Text:
      static_cast<QLineEdit*>(control)->setReadOnly(readOnly);
      if (readOnly) ShowAsReadOnly(control, true);
      break;
    case ControlKind::TextArea:
      static_cast<QPlainTextEdit*>(control)->setReadOnly(readOnly);
      if (readOnly) ShowAsReadOnly(control, true);
      break;
    case ControlKind::Combo:
    case ControlKind::ComboList:
      if (readOnly) LockCombo(static_cast<QComboBox*>(control));
      if (readOnly) ShowAsReadOnly(control, true);
      break;
    case ControlKind::DateTime:
    case ControlKind::Check:
      control->setEnabled(!readOnly);
      break;
    case ControlKind::Other: break;
  }
  // Read-only controls drop out of tab and click focus.
  control->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
  // The filter turns this control's focus changes into field events.
  control->installEventFilter(this);
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // A combo reports a choice at once, with lostFocus false; a picker reports through its own
    // LostFocus, because its inner editor holds the focus.
    connect(combo, &QComboBox::activated, this, [this, combo, kind] {
      emit FieldEvent(labelOf(combo), kind, false);
    });
  } else if (auto* picker = qobject_cast<DTPicker*>(control)) {
    connect(picker, &DTPicker::LostFocus, this, [this, picker] {
      emit FieldEvent(labelOf(picker), ControlKind::DateTime, true);
    });
  }
  control->setVisible(isShow);
}

bool RecordForm::Build(const QString& rsName, const FormLayout& layout, int top) {
  Recordset rs;
  if (!RecordSource::OpenFieldRows(rsName, rs, layout.orderById))
    return false;
  // Column and row count from 1; areas counts the text areas placed so far, each of which adds
  // areaExtra to all later rows.
  int column = 1, row = 1, areas = 0, left = layout.left, currentTop = top;
  int w = 0, h = 0;
  lastTop_ = top;
  for (; !rs.Eof(); rs.MoveNext()) {
    const int k = Label1.Count();
    QLabel* label = Label1.Load(k);
    // Building stops at the first label that cannot be loaded, but keeps the fields made so far.
    if (!label) break;
    auto text = [&rs](const char* name) { return NullToStr(rs.Value(QLatin1String(name))); };
    auto boolean = [&rs](const char* name) { return VariantToBoolean(rs.Value(QLatin1String(name))); };
    const QString field = text("Field"), controlType = text("ControlType");
    const bool isShow = boolean("IsShow");
    // A read-only layout forces every field read-only.
    const bool readOnly = layout.readOnly || boolean("IsReadOnly");
    const bool isBillID = boolean("IsBillID");
    const QString optionRs = text("OptionRs"), returnField = text("ReturnField");
    const QString maxLength = text("MaxLength");

    // Only shown fields move the grid position; a hidden field reuses the last position.
    if (isShow) {
      const bool area = controlType.compare(QLatin1String("TextArea"), Qt::CaseInsensitive) == 0;
      // A text area always starts a fresh row and fills it.
      if (area && column > 1) {
        column = 1;
        ++row;
      }
      left = (column - 1) * layout.columnWidth + layout.left;
      // With top 900, rowHeight 500 and areaExtra 1000, a text area on row 2 sits at 1400; after
      // it, areas is 1 and row 3 sits at 900 + 1000 + 1000 = 2900.
      currentTop = top + (row - 1) * layout.rowHeight + areas * layout.areaExtra;
      lastTop_ = currentTop;
      if (area) {
        ++areas;
        column = 1;
        ++row;
      } else if (column >= layout.columns) {
        column = 1;
        ++row;
      } else {
        ++column;
      }
    }
    label->setText(text("Language"));
    label->move(Twips::ToPx(left), Twips::ToPx(currentTop));
    // The tag's parts are field, control type, index, IsInput, IsKey, MaxLength, InputRange,
    // InputExp, IsBillID, CustomBillID, Calculate, DefaultValue, DisplayFormat, SaveFormat and
    // SpecField.
    QString tag = field + '|' + controlType;

    const ControlKind kind = FieldDef::KindOf(controlType);
    int j = 0;
    QWidget* control = LoadControl(kind, &j);
    if (control) {
      control->move(label->x() + label->width(), label->y());
      // labelOf uses this property to map the control back to label k.
      control->setProperty(kLabelProperty, k);
      // w and h, in twips, come from the latest loaded control. w places the select button, and h
      // becomes lastHeight_.
      w = Twips::FromPx(control->width());
      h = Twips::FromPx(control->height());
      tag += '|' + QString::number(j);
      switch (kind) {
        case ControlKind::Text:
          Text1.SetTag(j, QString::number(k));
          LimitTyping(Text1[j], maxLength.toInt());
          // The number shown here is a preview, with last argument false; the real one is taken at
          // save.
          if (isBillID) Text1[j]->setText(GetBillID(text("CustomBillID"), rsName, field, false));
          break;
        case ControlKind::TextArea:
          Text2.SetTag(j, QString::number(k));
          LimitTyping(Text2[j], maxLength.toInt());
          break;
        case ControlKind::Combo:
          Combo1.SetTag(j, QString::number(k));
          if (!optionRs.isEmpty()) FillCombo(Combo1[j], optionRs, returnField);
          // An editable combo starts empty, even if FillCombo picked item 0.
          Combo1[j]->setEditText(QString());
          break;
        case ControlKind::ComboList:
          Combo2.SetTag(j, QString::number(k));
          if (!optionRs.isEmpty()) FillCombo(Combo2[j], optionRs, returnField);
          break;
        case ControlKind::DateTime:
          DTPicker1.SetTag(j, QString::number(k));
          DTPicker1[j]->SetCustomFormat(text("DisplayFormat"));
          // A picker starts at the server's date.
          SetFieldValue(kind, j, GetServerDate(ServerType));
          break;
        case ControlKind::Check:
          Check1.SetTag(j, QString::number(k));
          // A check box shows the caption itself, so its label is hidden below.
          Check1[j]->setText(label->text());
          break;
        case ControlKind::Other: break;
      }
      setupControl(control, kind, readOnly, isShow);
    } else {
      // The empty index part keeps later parts at fixed positions.
      tag += '|';  // no control: the later parts keep their places
    }

    if (!optionRs.isEmpty() && isShow) {
      // Each new select button takes the next index after the highest loaded.
      const int s = cmdSelect.UBound() + 1;
      if (QPushButton* button = cmdSelect.Load(s)) {
        button->setText(QStringLiteral("..."));
        // The button sits right of the control: the label's right edge plus the control width w.
        button->move(label->x() + label->width() + Twips::ToPx(w), label->y());
        // The tag is "label|optionRs|returnField", which SelectClicked handlers read back.
        cmdSelect.SetTag(s, QString::number(k) + '|' + optionRs + '|' + returnField);
        button->setEnabled(!layout.readOnly);
        connect(button, &QPushButton::clicked, this, [this, s] { emit SelectClicked(s); });
        button->show();
      }
    }

    tag += '|' + flag(boolean("IsInput")) + '|' + flag(boolean("IsKey")) + '|' + maxLength + '|' +
           text("InputRange") + '|' + text("InputExp") + '|' + flag(isBillID) + '|' +
           text("CustomBillID") + '|' + text("Calculate") + '|' + text("DefaultValue") + '|' +
           text("DisplayFormat") + '|' + text("SaveFormat") + '|' + text("SpecField");
    Label1.SetTag(k, tag);
    alignCaption(label, control ? control->height() : label->height());
    label->setVisible(isShow && !(kind == ControlKind::Check && control));
  }
  // lastHeight_ is the height of the latest loaded control, shown or not.
  lastHeight_ = h;
  return true;
}

bool RecordForm::LoadData(FlexGrid& grid, int row) {
  // Only this one row is fetched; a failed read leaves the fields unchanged.
  if (grid.ReadRows(row, row) == PagedQuery::Status::Failed) return false;
  for (const FieldDef& field : Fields()) {
    QString value = grid.TextMatrix(row, field.label);
    value = GetSpecFieldValue(value, field.Part(FieldDef::kSpecField), kSpecLoad);
    if (field.kind == ControlKind::ComboList)
      if (QComboBox* combo = Combo2[field.index]) combo->setCurrentIndex(-1);
    SetValue(field, value);
  }
  return true;
}

void RecordForm::RecalculateAll() {
  // The loop starts at 1 and skips template label 0.
  for (int k = 1; k < Label1.Count(); ++k) CalculateField(*this, Label1.Tag(k));
}

bool RecordForm::fail(const QString& text, const FieldDef& field) {
  // An empty text shows no message; the field just gets focus.
  if (!text.isEmpty()) MsgBox(text, MsgIcon::Exclamation, MsgButtons::OkOnly, Caption(), window_);
  FocusAndSelect(Control(field.kind, field.index));
  return false;
}

std::optional<bool> RecordForm::keyTaken(const FieldDef& field, const QString& key,
                                         const KeyScope& scope) {
  // With a grid scope, the other rows of that grid are compared, skipping this row and row 0.
  if (scope.grid) {
    const QString wanted = comparable(key);
    for (int r = 1; r < scope.grid->Rows(); ++r)
      if (r != scope.gridRow && comparable(scope.grid->TextMatrix(r, field.label)) == wanted)
        return true;
    return false;
  }
  // With a database scope, the modify mode excludes this record's own ID from the match.
  QString condition = QuoteName(field.Field()) + '=' + SqlLiteral(key);
  if (scope.editMode != 0) condition += " and ID<>" + QString::number(scope.recordId);
  Recordset rs;
  if (!OpenRecordset(scope.selectSQL + ' ' + RecordSource::ApplyFilter(scope.whereArea, condition),
                     rs, 1))
    return std::nullopt;
  return rs.RecordCount() > 0;
}

bool RecordForm::CheckData(const KeyScope& scope) {
  for (const FieldDef& field : Fields()) {
    QWidget* control = Control(field.kind, field.index);
    // Missing and hidden controls are never checked.
    if (!control || control->isHidden()) continue;
    // Only text-like fields and pickers are checked.
    if (!field.IsTextLike() && field.kind != ControlKind::DateTime) continue;
    const QString caption = Label1[field.label] ? Label1[field.label]->text() : QString();
    const QString inputRange = field.Part(FieldDef::kInputRange).trimmed();
    const QString inputExp = field.Part(FieldDef::kInputExp).trimmed();
    const QString saveFormat = field.Part(FieldDef::kSaveFormat).trimmed();
    auto message = [&caption](LangKey key) { return ReplaceParams(GetLangString(key), {caption}); };

    // A picker's value is checked as it will be saved; a text's as typed.
    const bool picker = field.kind == ControlKind::DateTime;
    bool tagsOk = true;
    QString value = Value(field);
    if (!picker)
      value = value.trimmed();
    else if (!saveFormat.isEmpty())
      value = ApplyFormatTags(this, saveFormat, value, FormatUse::Save, &tagsOk);
    if (!tagsOk) return fail(QString(), field);
    // The required check applies to text-like fields only, after trimming.
    if (field.IsTextLike() && isTrue(field.Part(FieldDef::kIsInput)) && value.isEmpty())
      return fail(message(LangKey::FieldRequired), field);
    // A key is measured as it will be stored.
    QString measured = value;
    if (isTrue(field.Part(FieldDef::kIsKey))) {
      const QString key = picker || saveFormat.isEmpty()
                              ? value
                              : ApplyFormatTags(this, saveFormat, value, FormatUse::Save, &tagsOk);
      if (!tagsOk) return fail(QString(), field);
      measured = key;
      const std::optional<bool> taken = keyTaken(field, key, scope);
      // A failed lookup stops the check on this field.
      if (!taken) return fail(QString(), field);
      if (*taken) return fail(message(LangKey::FieldValueTaken), field);
    }
    bool ok = false;
    const int maxLength = field.Part(FieldDef::kMaxLength).trimmed().toInt(&ok);
    // The length is measured on the stored form of a key and on the trimmed text otherwise. With
    // MaxLength 5, "abc   " passes as "abc".
    if (field.IsTextLike() && ok && maxLength > 0 && measured.size() > maxLength)
      return fail(message(LangKey::FieldTooLong), field);
    // The range check sees the value, with a picker's value already save-formatted.
    if (!CheckInputRange(value, inputRange, inputExp, saveFormat, caption))
      return fail(QString(), field);
  }
  return true;
}

std::optional<SqlTemplate::Values> RecordForm::SaveValues(int editMode, const QString& rsName) {
  // billTexts_ keeps each edit's text from before numbering, for RestoreBillTexts.
  billTexts_.clear();
  SqlTemplate::Values values;
  for (const FieldDef& field : Fields()) {
    const QString saveFormat = field.Part(FieldDef::kSaveFormat);
    QString value;
    if (takesBillNumber(field, editMode)) {
      QLineEdit* edit = Text1[field.index];
      // A bill field without an edit is left out of the values altogether.
      if (!edit) continue;
      billTexts_.emplace_back(field.index, edit->text());
      bool numbered = true;
      const QString number =
          GetBillID(field.Part(FieldDef::kCustomBillID), rsName, field.Field(), true, &numbered);
      // A failed numbering or a rollback-only connection aborts the whole save.
      if (!numbered || (DbConnection && DbConnection->RollbackOnly())) return std::nullopt;
      // The number is written into the edit, so Value(field) below reads it.
      edit->setText(number);
    }
    bool tagsOk = true;
    if (field.IsTextLike()) {
      const QString text = savedNumber(field, Value(field));
      // With a save format, a blank text stays empty and is not formatted.
      if (saveFormat.isEmpty())
        value = text;
      else if (!text.trimmed().isEmpty())
        value = ApplyFormatTags(this, saveFormat, text, FormatUse::Save, &tagsOk);
    } else if (field.kind == ControlKind::DateTime) {
      value = saveFormat.isEmpty()
                  ? Value(field)
                  : ApplyFormatTags(this, saveFormat, Value(field), FormatUse::Save, &tagsOk);
    } else if (field.kind == ControlKind::Check) {
      // Check values are saved unformatted and skip the spec-field step.
      values.emplace_back(field.Field(), Value(field));
      continue;
    } else {
      continue;
    }
    if (!tagsOk) return std::nullopt;
    GetSpecFieldValue(value, field.Part(FieldDef::kSpecField),
                      editMode == 0 ? kSpecInsert : kSpecUpdate);
    values.emplace_back(field.Field(), value);
  }
  return values;
}

bool RecordForm::TakesBillNumbers(int editMode) const {
  const std::vector<FieldDef>& fields = Fields();
  // This returns true when at least one field would take a bill number in editMode.
  return std::any_of(fields.begin(), fields.end(), [editMode](const FieldDef& field) {
    return takesBillNumber(field, editMode);
  });
}

void RecordForm::RestoreBillTexts() {
  for (const auto& [index, text] : billTexts_)
    if (QLineEdit* edit = Text1[index]) edit->setText(text);
  billTexts_.clear();
}

bool RecordForm::ClearData(const QString& rsName) {
  const std::vector<FieldDef> fields = Fields();
  // The fields are walked in reverse, so the last setFocus call lands on the first focusable
  // field.
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    const FieldDef& field = *it;
    QWidget* control = Control(field.kind, field.index);
    if (!control) continue;
    switch (field.kind) {
      case ControlKind::Text:
        // A bill field gets a new preview number instead of empty text.
        SetValue(field, isTrue(field.Part(FieldDef::kIsBillID))
                            ? GetBillID(field.Part(FieldDef::kCustomBillID), rsName,
                                        field.Field(), false)
                            : QString());
        break;
      case ControlKind::TextArea:
      case ControlKind::Combo: SetValue(field, QString()); break;
      case ControlKind::ComboList:
        // A list-only combo goes back to its first item when it has one.
        if (Combo2[field.index]->count() > 0) Combo2[field.index]->setCurrentIndex(0);
        break;
      case ControlKind::DateTime: SetValue(field, GetServerDate(ServerType)); break;
      case ControlKind::Check: SetValue(field, QStringLiteral("0")); break;
      // Other kinds are skipped before the focus step.
      case ControlKind::Other: continue;
    }
    // Focus goes only to a control the user could reach.
    if (control->isVisibleTo(window_) && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
      control->setFocus();
  }
  return true;
}

bool RecordForm::FillCombo(QComboBox* combo, const QString& optionRs, const QString& mapping) {
  if (!combo) return false;
  Recordset source;
  if (!RecordSource::OpenFieldRows(optionRs, source, false) ||
      source.Eof())
    return false;
  Recordset rows;
  // The first option row's SelectSQL supplies the items.
  if (!OpenRecordset(NullToStr(source.Value("SelectSQL")), rows, 1)) return false;
  // The column is taken from the mapping's first ';' part, after '=': "Code=Name;A=B" gives
  // "Name".
  const QString column = mapping.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('='), 1).trimmed();
  const int c = rows.FieldIndex(column);
  if (c >= 0)
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) combo->addItem(rows.Fields(c).Text());
  // The first item is selected when any were added.
  if (combo->count() > 0) combo->setCurrentIndex(0);
  return true;
}

int RecordForm::labelOf(QObject* control) const {
  return control ? control->property(kLabelProperty).toInt() : 0;
}

void RecordForm::FinishEditing() {
  QWidget* focused = QApplication::focusWidget();
  // Nothing happens when the focused widget is not a field.
  if (!focused || labelOf(focused) == 0) return;
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  // A made-up FocusOut goes through the filter, so the leave logic runs while focus stays where it
  // is.
  eventFilter(focused, &out);
}

bool RecordForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
    const bool out = type == QEvent::FocusOut;
    const int k = labelOf(watched);
    if (k > 0) {
      if (qobject_cast<QPlainTextEdit*>(watched)) {
        // A text area reports both entering and leaving, so the window can switch the default
        // button.
        emit TextAreaFocus(!out);
        if (out) emit FieldEvent(k, ControlKind::TextArea, true);
      } else if (out && qobject_cast<QLineEdit*>(watched)) {
        emit FieldEvent(k, ControlKind::Text, true);
      } else if (out && qobject_cast<QCheckBox*>(watched)) {
        emit FieldEvent(k, ControlKind::Check, true);
      } else if (out) {
        // Only editable combos report on leave; list combos report through activated.
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->isEditable())
          emit FieldEvent(k, ControlKind::Combo, true);
      }
    }
  }
  // The event then continues to the control.
  return QObject::eventFilter(watched, event);
}

}  // namespace rd
