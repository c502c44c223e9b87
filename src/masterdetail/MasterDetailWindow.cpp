/*
 * Base window of master-detail editors: the master's fields in three columns, then a frame holding
 * the detail grid vsData below them. Load checks the module's relation and record sources before
 * the inherited load. BuildMasterArea places the toolbar and fields and moves the frame under the
 * last field. RefreshData fills the grid from the detail source and keeps its query parts;
 * MasterRelationValue reads the master field that the relation names.
 */
#include "masterdetail/MasterDetailWindow.h"

#include <QGroupBox>
#include <exception>

#include "browse/RelationCheck.h"
#include "core/ModuleRelation.h"
#include "expressions/modExpressions.h"
#include "masterdetail/DetailGrid.h"
#include "platform/ui/Twips.h"
#include "platform/widgets/FlexGrid.h"

namespace rd {

namespace {
// Twips, converted through Twips::ToPx.
constexpr int kFrameWidth = 11055;

void unloadFields(RecordForm& form) {
  form.Label1.UnloadAll();
  form.Text1.UnloadAll();
  form.Text2.UnloadAll();
  form.Combo1.UnloadAll();
  form.Combo2.UnloadAll();
  form.DTPicker1.UnloadAll();
  form.Check1.UnloadAll();
  form.cmdSelect.UnloadAll();
}
}  // namespace

MasterDetailWindow::MasterDetailWindow(QWidget* parent)
    : ModuleEditorWindow(parent), frame1_(new QGroupBox(this)), vsData_(new FlexGrid(frame1_)) {
  fields_->Text2[0]->resize(Twips::ToPx(9255), Twips::ToPx(1095));
  frame1_->setObjectName(QStringLiteral("Frame1"));
  // The title sits on the frame's line, clear of the field above.
  frame1_->setStyleSheet(QStringLiteral(
      "QGroupBox#Frame1::title { subcontrol-origin: margin; left: 8px; top: 4px; padding: 0 3px; }"));
  frame1_->setGeometry(Twips::ToPx(0, 0, kFrameWidth, kFrameHeight));
  vsData_->setObjectName(QStringLiteral("vsData"));
  // Code that works through fields_ reaches the detail grid as vsData.
  fields_->vsData = vsData_;
}

MasterDetailWindow::~MasterDetailWindow() = default;

bool MasterDetailWindow::Load() {
  QString problem;
  // Only a non-empty problem is shown here.
  if (!RelationCheck::Links(ModuleName(), relation_, rsName_, rsName2_, &problem)) {
    if (!problem.isEmpty()) showError(problem);
    return false;
  }
  // An exception from unloading or from the inherited load becomes one message and false.
  try {
    // Control arrays from an earlier build are unloaded before the inherited Load runs.
    unloadFields(*fields_);
    return ModuleEditorWindow::Load();
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
    return false;
  }
}

std::optional<int> MasterDetailWindow::BuildMasterArea(const QString& mode, bool readOnly) {
  const std::optional<int> toolbarHeight = PlaceToolbar(mode, kClientWidth);
  if (!toolbarHeight) return std::nullopt;
  FormLayout layout;
  layout.columns = 3;
  layout.columnWidth = 3650;
  layout.areaExtra = 650;
  layout.readOnly = readOnly;
  if (!fields_->Build(rsName_, layout, *toolbarHeight)) return std::nullopt;
  // The frame's top is the bottom of the last field, in twips; it is returned so the caller can
  // place its buttons below the frame.
  const int frameTop = fields_->LastTop() + fields_->LastHeight();
  frame1_->move(0, Twips::ToPx(frameTop));
  return frameTop;
}

QString MasterDetailWindow::MasterRelationValue() const {
  const std::optional<ModuleRelation> link = ModuleRelation::Parse(relation_);
  // Empty when the relation cannot be parsed or its master field is not among the editor's fields.
  if (!link) return QString();
  const FieldDef* field = fields_->FindField(link->masterField);
  return field ? fields_->Value(*field) : QString();
}

bool MasterDetailWindow::RefreshData(const QString& filter) {
  DetailGrid::Query query;
  // Query stays default-constructed when the field rows did not open, so the stored parts are then
  // cleared.
  const bool ok = DetailGrid::Refresh(*vsData_, rsName2_, filter, &query);
  selectSQL_ = query.selectSQL;
  whereArea_ = query.whereArea;
  orderArea_ = query.orderArea;
  return ok;
}

}  // namespace rd
