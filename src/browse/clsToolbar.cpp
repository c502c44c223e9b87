/*
 * Runs toolbar button functions by name. Call looks through the public methods declared on this
 * class that take one QVariantList, invokes the first whose name matches ignoring case, and hands
 * it the parameter list. ListBillForm reads that list as window, module name, button and key, then
 * opens the bill picker modally with the SQL taken from the button's tag.
 */
#include "browse/clsToolbar.h"

#include <QMetaMethod>

#include "browse/frmListBill.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/ToolbarButton.h"

namespace rd {

clsToolbar::clsToolbar(QObject* parent) : QObject(parent) {}

void clsToolbar::Test(const QVariantList&) {
  MsgBox("Function", MsgIcon::None, MsgButtons::OkOnly, AppTitle);
}

void clsToolbar::ListBillForm(const QVariantList& params) {
  auto* window = qobject_cast<QWidget*>(params.value(0).value<QObject*>());
  auto* button = qobject_cast<ToolbarButton*>(params.value(2).value<QObject*>());
  frmListBill picker(window);
  picker.SetForm(window);
  picker.SetButton(button);
  picker.SetModuleName(params.value(1).toString());
  // The tag is function|p1|p2|p3 and section 1 is the first parameter, so a tag F|X|Y|Z gives the
  // SQL X; a null button gives an empty SQL.
  picker.SetSql(button ? button->Tag().section(QLatin1Char('|'), 1, 1) : QString());
  picker.SetKey(params.value(3).toString());
  picker.GetData();
  picker.exec();
}

bool clsToolbar::Call(const QString& method, const QVariantList& params, QString* error) {
  const QMetaObject* meta = metaObject();
  // Only the invokables declared here: nothing inherited from QObject.
  for (int i = clsToolbar::staticMetaObject.methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod m = meta->method(i);
    if (m.methodType() != QMetaMethod::Method || m.access() != QMetaMethod::Public) continue;
    if (m.parameterCount() != 1 || m.parameterType(0) != QMetaType::QVariantList) continue;
    if (QString::fromLatin1(m.name()).compare(method, Qt::CaseInsensitive) != 0) continue;
    if (m.invoke(this, Qt::DirectConnection, Q_ARG(QVariantList, params))) return true;
    // A match whose invoke fails ends the search, so a later method with the same name is never
    // tried, and the error is set as if nothing had matched.
    break;
  }
  if (error) *error = ReplaceParams(GetLangString(LangKey::ToolbarFunctionMissing), {method});
  return false;
}

}  // namespace rd
