/*
 * Runs the pick-from-a-list action of an editor's option button. frmOption shows the option rows,
 * and the chosen values are copied into the editor's fields. The picker and the editor exchange
 * results only through the editor's ReturnValue and OKFlag properties.
 */
#include "edit/modForm.h"

#include <QPointer>
#include <QStringList>

#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "edit/FieldControls.h"
#include "edit/ModalShow.h"
#include "edit/RecordForm.h"
#include "edit/frmOption.h"

namespace rd {

bool SelectOption(QWidget* editor, FieldControls& fields, const QString& buttonTag) {
  if (!editor) return false;
  // Part 1 of the tag names the option record source and part 2 holds target=source pairs. For
  // example, "…|Items|A=Code;B=Name" gives targets A, B and sources Code, Name.
  const QStringList parts = buttonTag.split(QLatin1Char('|'));
  const QString optionRs = parts.value(1);
  QStringList targets, sources;
  for (const QString& pair : parts.value(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    targets << pair.section(QLatin1Char('='), 0, 0).trimmed();
    sources << pair.section(QLatin1Char('='), 1).trimmed();
  }
  // These are reset first, so a cancelled or failed pick cannot reuse an earlier result.
  editor->setProperty("ReturnValue", QString());
  editor->setProperty("OKFlag", false);

  QPointer<frmOption> picker = new frmOption(editor);
  picker->SetForm(editor);
  picker->setWindowTitle(
      ReplaceParams(GetLangString(LangKey::SelectCaption), {editor->windowTitle()}));
  picker->setWindowIcon(editor->windowIcon());
  picker->SetRsName(optionRs);
  picker->SetReturnField(sources.join(QLatin1Char(';')));
  if (picker->RefreshData()) ModalShow::Exec(picker);
  delete picker;

  if (!editor->property("OKFlag").toBool()) return false;
  const QStringList values = editor->property("ReturnValue").toString().split(QLatin1Char(';'));
  // Values go to targets by position, and a shorter list leaves the remaining targets empty.
  // Unknown targets and fields of kind Other are skipped. Only the first target gets the focus.
  for (int j = 0; j < targets.size(); ++j) {
    const FieldDef* field = fields.FindField(targets[j]);
    if (!field || field->kind == ControlKind::Other) continue;
    fields.SetValue(*field, values.value(j));
    if (j == 0)
      if (QWidget* control = fields.Control(field->kind, field->index)) control->setFocus();
  }
  return true;
}

bool FillCombo(QComboBox* combo, const QString& optionRs, const QString& returnField) {
  return RecordForm::FillCombo(combo, optionRs, returnField);
}

}  // namespace rd
