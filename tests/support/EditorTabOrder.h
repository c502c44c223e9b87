#pragma once
// The Tab order a record editor should have: its fields in field order,
// each option button after its field, then the window's other controls in
// the order of the layout, then its toolbar.
#include "edit/EditorWindow.h"
#include "support/TabStops.h"

namespace editortaborder {

inline QList<QWidget*> Expected(rd::EditorWindow& editor) {
  rd::RecordForm& form = editor.Fields();
  QList<QWidget*> fields;
  for (int k = 1; k < form.Label1.Count(); ++k) {
    if (QWidget* control = form.InputControl(k); control && tabstops::TakesTab(control))
      fields << control;
    for (int s = 1; s < form.cmdSelect.Count(); ++s)
      if (form.cmdSelect.Tag(s).section('|', 0, 0).toInt() == k &&
          tabstops::TakesTab(form.cmdSelect[s]))
        fields << form.cmdSelect[s];
  }
  QList<QWidget*> rest;
  for (QWidget* w : tabstops::All(&editor))
    if (!tabstops::OnToolbar(w) && !fields.contains(w)) rest << w;
  return fields + tabring::ReadingOrder(rest) + tabstops::ToolbarButtons(&editor);
}

}  // namespace editortaborder
