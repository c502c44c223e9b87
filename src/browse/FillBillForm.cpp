/*
 * Fills an open editor from a stored bill. It finds the editor's fields and has BillCopy read the
 * bill from the picked record, the button's tag and the grid's column keys. It then writes the
 * header into the fields, replaces the grid's detail rows when the copy carries them, and lets the
 * editor total its grid. Each failure returns false after at most one critical message titled with
 * the editor's caption.
 */
#include "browse/FillBillForm.h"

#include "core/LangKeys.h"
#include "core/modCommon.h"

#include <QWidget>

#include "browse/BillCopy.h"
#include "expressions/EditorFields.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ToolbarButton.h"

namespace rd {

namespace {

// The fields are the editor itself or one of its direct children; deeper descendants are not
// searched, and nullptr means neither holds them.
EditorFields* FieldsOf(QWidget* editor) {
  if (auto* fields = dynamic_cast<EditorFields*>(editor)) return fields;
  for (QObject* child : editor->findChildren<QObject*>(Qt::FindDirectChildrenOnly))
    if (auto* fields = dynamic_cast<EditorFields*>(child)) return fields;
  return nullptr;
}

// An empty text still fails, but shows no message.
bool Fail(QWidget* editor, const QString& text) {
  if (!text.isEmpty())
    MsgBox(text, MsgIcon::Critical, MsgButtons::OkOnly, editor ? editor->windowTitle() : QString());
  return false;
}

}  // namespace

bool FillBillForm(QWidget* editor, const QString&, QObject* button, const QString& parameter1,
                  const QString& key, const QString& picked) {
  // The viewer shows a stored bill: a copy would mix another one into it.
  EditorFields* fields =
      editor && !editor->inherits("rd::frmMultiView") ? FieldsOf(editor) : nullptr;
  if (!fields) return Fail(editor, GetLangString(LangKey::BillCopyNotTaken));
  auto* toolbarButton = qobject_cast<ToolbarButton*>(button);
  auto* grid = editor->findChild<FlexGrid*>(QStringLiteral("vsData"));

  QStringList gridKeys;
  for (int col = 0; grid && col < grid->Cols(); ++col) gridKeys << grid->ColKey(col);
  QString error;
  const auto copy = BillCopy::Read(parameter1, key, picked,
                                   toolbarButton ? toolbarButton->Tag() : QString(), gridKeys,
                                   grid != nullptr, &error);
  if (!copy) return Fail(editor, error);

  if (!copy->ApplyHeader(*fields, &error)) return Fail(editor, error);
  if (copy->CopiesDetail()) {
    // Row 0 stays. Rows are removed from the bottom up so each index is still valid when its turn
    // comes, and cells[0] of a copied row is never written.
    for (int row = grid->Rows() - 1; row >= 1; --row) grid->RemoveItem(row);
    for (const QStringList& cells : copy->DetailRows()) {
      grid->AddItem(QString());
      const int row = grid->Rows() - 1;
      for (int col = 1; col < cells.size(); ++col) grid->SetTextMatrix(row, col, cells[col]);
    }
  }
  // The single-record editor has no grid to total.
  if (editor->metaObject()->indexOfMethod("GridCalculate()") >= 0)
    QMetaObject::invokeMethod(editor, "GridCalculate", Qt::DirectConnection);
  return true;
}

}  // namespace rd
