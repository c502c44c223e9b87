/*
 * A record list window with a toolbar, a grid and a status bar stacked in one layout. InitControl
 * checks the module's tables and source and builds the toolbar. RefreshData loads the record
 * source, applies a filter and shows the rows, paged when possible and as one whole recordset
 * otherwise. It then sets column captions and visibility and queues totals, which are computed
 * after the grid's next paint. Toolbar keys dispatch to add, modify, delete, refresh, query, print
 * and close. Grid read failures become message boxes, while lesser grid events become status bar
 * notices.
 */
#include "browse/BrowseWindow.h"

#include <QDialog>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "browse/DeleteProgress.h"
#include "browse/DeleteRun.h"
#include "browse/PrintData.h"
#include "browse/RecordSource.h"
#include "browse/RecordsToDelete.h"
#include "browse/modToolbar.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/SystemTables.h"
#include "core/WindowRegistry.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "expressions/modExpressions.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementPulse.h"
#include "platform/ui/FreedMemory.h"
#include "platform/ui/GestureBlock.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/StatusBar.h"
#include "platform/widgets/Toolbar.h"

namespace rd {

namespace {
// These keys are the ones tbrMain_ButtonClick matches; each one names its caption string.
constexpr FixedButton kListButtons[] = {
    {"Add", LangKey::AddButton},       {"Modify", LangKey::ModifyButton},
    {"Delete", LangKey::DeleteButton}, {"Refresh", LangKey::RefreshButton},
    {"Query", LangKey::QueryButton},   {"Print", LangKey::PrintButton},
    {"Close", LangKey::CloseButton}};
}  // namespace

BrowseWindow::BrowseWindow(QWidget* parent)
    : QWidget(parent),
      tbrMain_(new Toolbar(this)),
      vsData_(new FlexGrid(this)),
      stbTemplate_(new StatusBar(this)),
      imgBar_(new ImageList(this)) {
  // Closing deletes the window, so no pointer to it should outlive a close.
  setAttribute(Qt::WA_DeleteOnClose);
  tbrMain_->setObjectName(QStringLiteral("tbrMain"));
  vsData_->setObjectName(QStringLiteral("vsData"));
  stbTemplate_->setObjectName(QStringLiteral("stbTemplate"));
  imgBar_->setObjectName(QStringLiteral("imgBar"));
  // The keyboard works on the records: focusing the window focuses the grid.
  setFocusProxy(vsData_);
  AddStandardImages(*imgBar_);
  // The toolbar draws its button images from imgBar_.
  tbrMain_->SetImageList(imgBar_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tbrMain_);
  layout->addWidget(vsData_, 1);
  layout->addWidget(stbTemplate_);

  // Paint events arrive on the viewport, and eventFilter uses them to start the pending totals.
  vsData_->viewport()->installEventFilter(this);
  connect(tbrMain_, &Toolbar::ButtonClick, this, &BrowseWindow::tbrMain_ButtonClick);
  connect(vsData_, &FlexGrid::DblClick, this, &BrowseWindow::vsData_DblClick);
  // Shown after the key, scroll or paint that read has returned.
  connect(vsData_, &FlexGrid::ReadFailed, this, [this](const PagedQuery::Failure& failure) {
    GestureBlock::Later(this, [this, failure] { ShowReadFailure(failure); });
  });
  // What the grid met while it read is said in the status bar, not in a
  // box; what one gesture met, together.
  const auto notice = [this](LangKey key) {
    return [this, key] { stbTemplate_->AddNotice(GetLangString(key)); };
  };
  connect(vsData_, &FlexGrid::RowsReread, this, notice(LangKey::ListReread));
  connect(vsData_, &FlexGrid::ClickedRecordGone, this, notice(LangKey::ClickedRecordGone));
  connect(vsData_, &FlexGrid::CurrentRecordGone, this, notice(LangKey::CurrentRecordGone));
  connect(vsData_, &FlexGrid::KeylessRowsUnselected, this, notice(LangKey::KeylessRowsUnselected));
  // The count is updated only when the status bar has a panel at index 1.
  connect(vsData_, &FlexGrid::RecordCountChanged, this, [this](int records) {
    if (StatusBarPanel* count = stbTemplate_->Panel(1))
      count->SetText(
          ReplaceParams(GetLangString(LangKey::RecordCount), {QString::number(records)}));
  });
}

// Each check runs only if the one before it passed. The source check asks for columns, not rows.
bool BrowseWindow::InitControl() {
  return CheckSystemTables(ModuleTables(), this) && CanReadSource(RsName()) &&
         BuildToolbar(this, ModuleName(), QStringLiteral("Browse"));
}

void BrowseWindow::BuildListToolbar() { SetFixedButtons(*tbrMain_, kListButtons); }

// Only an undefined source is warned about here; other load failures return false silently.
bool BrowseWindow::LoadSource(const QString& rsName, RecordSource& source) {
  bool missing = false;
  if (source.Load(rsName, &missing)) return true;
  if (missing) Warn(ReplaceParams(GetLangString(LangKey::RecordSourceUndefined), {rsName}));
  return false;
}

// The order area is appended after the composed query, and QueryColumns fetches only column names.
// An empty failure text shows no message.
bool BrowseWindow::CanReadSource(const QString& rsName) {
  RecordSource source;
  if (!LoadSource(rsName, source)) return false;
  const QString query = RecordSource::Query(source.SelectSQL(), source.WhereArea(), QString());
  QStringList columns;
  if (DbConnection->QueryColumns((query + ' ' + source.OrderArea()).trimmed(), &columns))
    return true;
  WarnSourceUnreadable(rsName, ReadFailureText());
  return false;
}

// Damaged-file and busy texts are shown alone. An empty reason shows nothing. Any other reason is
// wrapped with the window name, the source name and the reason.
void BrowseWindow::WarnSourceUnreadable(const QString& rsName, const QString& reason) {
  if (reason == DbConnection->DamagedText() || reason == GetLangString(LangKey::DatabaseBusy))
    Warn(reason);
  else if (!reason.isEmpty())
    Warn(ReplaceParams(GetLangString(LangKey::RecordSourceUnreadable),
                       {ShownName(), rsName, reason}));
}

// A paged query is tried first. A busy or interrupted failure stops with a warning, and any other
// failure falls back to one recordset of the whole result. listQuery_, which ReadListedValue reads
// from, is set only on success.
bool BrowseWindow::ShowRecords(const QString& query, const QString& orderBy) {
  PagedQuery::Failure failure;
  if (std::shared_ptr<PagedQuery> paged = OpenPagedQuery(query, orderBy, &failure)) {
    // Rows read whose read could not be ended are shown, and the failure told.
    const PagedQuery::Failure ended = paged->LastFailure();
    vsData_->SetPagedSource(std::move(paged));
    listQuery_ = query;
    if (ended.IsSet()) ShowReadFailure(ended);
    return true;
  }
  if (failure.Busy()) {
    Warn(GetLangString(LangKey::DatabaseBusy));
    return false;
  }
  // A read stopped at its bound is not tried again whole.
  if (Connection::IsInterruptedCode(failure.code)) {
    WarnSourceUnreadable(RsName(), failure.error);
    return false;
  }
  Recordset rs;
  // The order clause is joined with a space only when there is one.
  const QString sql = orderBy.isEmpty() ? query : query + ' ' + orderBy;
  if (!OpenRecordset(sql, rs, 1)) return false;
  vsData_->SetDataSource(rs);
  listQuery_ = query;
  return true;
}

bool BrowseWindow::RefreshData(const QString& filter) {
  RecordSource source;
  if (!LoadSource(RsName(), source)) return false;
  const QString whereArea = RecordSource::ApplyFilter(source.WhereArea(), filter);
  // Drawing is off while the list is rebuilt, and it is re-enabled on both the failure and the
  // success path.
  vsData_->setUpdatesEnabled(false);
  const bool shown =
      ShowRecords(RecordSource::Query(source.SelectSQL(), whereArea, QString()).trimmed(),
                  source.OrderArea().trimmed());
  if (!shown) {
    vsData_->setUpdatesEnabled(true);
    return false;
  }
  // Only a query that opened becomes the window's query.
  selectSQL_ = source.SelectSQL();
  whereArea_ = whereArea;
  orderArea_ = source.OrderArea();
  printLines_ = source.PrintLines();
  const std::vector<RecordSource::FieldRow>& fields = source.Fields();
  // Field row i is grid column i; rows beyond the query's columns are ignored.
  const int columns = std::min<int>(int(fields.size()), vsData_->Cols() - 1);
  for (int i = 1; i <= columns; ++i) {
    const RecordSource::FieldRow& f = fields[i - 1];
    vsData_->SetTextMatrix(0, i, f.caption);
    vsData_->SetColHidden(i, !f.isShow);
  }
  // ShowRecordCount clears pendingTotals_, so the totals must be queued after it, or they would be
  // dropped.
  ShowRecordCount(vsData_->Rows() - 1);
  for (const RecordSource::FieldRow& f : fields)
    if (!f.totalSQL.isEmpty())
      pendingTotals_.push_back({f.totalLanguage, TotalQuery(f.totalSQL), f.totalFormat});
  vsData_->Refresh();
  vsData_->setUpdatesEnabled(true);
  return true;
}

// Resets the status bar to a single spring panel holding the count, and drops any totals still
// pending from the previous list.
void BrowseWindow::ShowRecordCount(int recordCount) {
  pendingTotals_.clear();
  stbTemplate_->ClearPanels();
  stbTemplate_
      ->AddPanel(ReplaceParams(GetLangString(LangKey::RecordCount), {QString::number(recordCount)}))
      ->SetAutoSize(StatusBarPanel::Spring);
}

bool BrowseWindow::eventFilter(QObject* watched, QEvent* event) {
  // The totals scan the records: read after the rows are on the screen.
  if (event->type() == QEvent::Paint && !pendingTotals_.empty())
    QTimer::singleShot(0, this, &BrowseWindow::ShowPendingTotals);
  return QWidget::eventFilter(watched, event);
}

void BrowseWindow::ShowPendingTotals() {
  // Inside another statement's beat: the next paint asks again.
  if (StatementPulse::InBeat()) return;
  // The totals are taken before any query runs, so each total is shown once.
  const std::vector<Total> totals = std::move(pendingTotals_);
  pendingTotals_.clear();
  for (const Total& total : totals) {
    QString failure;
    const QString value = GetSqlValue(total.sql, total.format, &failure);
    stbTemplate_->AddPanel(total.label + ": " + value)->SetAutoSize(StatusBarPanel::Contents);
    // A failed total still gets its panel with the returned value, plus a warning naming the
    // label, the SQL and the failure.
    if (!failure.isEmpty())
      Warn(ReplaceParams(GetLangString(LangKey::ValueUnreadable),
                         {total.label, total.sql.trimmed(), failure}));
  }
}

void BrowseWindow::PrintRecords() {
  // The status bar is passed to the print, so pending totals are computed first.
  ShowPendingTotals();
  PrintEveryRow([this] { return PrintData::Print(*this, *vsData_, *stbTemplate_, printLines_); });
}

bool BrowseWindow::ReadGridRows(int first, int last) {
  return vsData_->ReadRows(first, last) == PagedQuery::Status::Read;
}

// Returns the first selected row after reading it in. It returns 0 when the scope fails, nothing
// is selected, or the read fails.
int BrowseWindow::ActionRecordRow() {
  std::vector<int> rows;
  QStringList gone;
  int row = 0;
  {
    // Found and read in one state: the editor reads the held row.
    PagedQuery::Scope scope(vsData_->Query());
    if (!scope.Ok() || !vsData_->FindSelectedRows(&rows, &gone)) return 0;
    if (!rows.empty() && !ReadGridRows(rows.front(), rows.front())) return 0;
    if (!rows.empty()) row = rows.front();
  }
  // Records gone stay chosen: the next Delete refuses them whatever looked here.
  if (row == 0 && !gone.isEmpty()) Warn(GetLangString(LangKey::RecordGoneNothingOpened));
  return row;
}

bool BrowseWindow::PrintEveryRow(const std::function<bool()>& print) {
  // The printout keeps the rows it was given; the grid's held rows go.
  const bool held = vsData_->AllRowsHeld();
  // The print runs only if the rest of the rows were read. Rows that were not all held before are
  // let go afterwards; otherwise only freed memory is returned.
  const bool printed = vsData_->FinishRead() == PagedQuery::Status::Read && print();
  if (!held)
    vsData_->LetGoOfRows();
  else
    ReturnFreedMemory();
  return printed;
}

void BrowseWindow::ShowReadFailure(const PagedQuery::Failure& failure) {
  using Reason = PagedQuery::Failure::Reason;
  // Busy comes first. Any other non-database reason is either a closed connection or a list that
  // keeps changing.
  if (failure.Busy()) {
    Warn(GetLangString(LangKey::DatabaseBusy));
    return;
  }
  if (failure.reason != Reason::Database) {
    Warn(GetLangString(failure.reason == Reason::Closed ? LangKey::NoConnection
                                                        : LangKey::ListKeepsChanging));
    return;
  }
  // Named as the module's read of its source; a damaged file is named
  // alone, and once, whichever read met it first.
  WarnSourceUnreadable(RsName(), FailureToTell(failure.error));
}

// Must succeed before DeleteRecord, which runs deleteStatement_ with its single ID parameter.
bool BrowseWindow::LoadDeleteTemplates() {
  RecordSource source;
  if (!LoadSource(RsName(), source)) return false;
  deleteStatement_.emplace(source.DeleteSQL(), QStringList{QStringLiteral("ID")});
  return true;
}

bool BrowseWindow::DeleteRecord(const QString& key, QString* error) {
  return deleteStatement_->Run({key}, error);
}

// Queries listQuery_ over the grid's Cols()-1 columns for the key, asking for query column
// column-1. The first row whose non-null first cell equals the key supplies the value. If no row
// matches, the value stays empty and the call still returns true. False means no connection or a
// failed query.
bool BrowseWindow::ReadListedValue(const QString& key, int column, std::optional<QString>* value,
                                   QString* error) {
  value->reset();
  Connection* db = ConnectionOrError(error);
  if (!db) return false;
  QueryResult found;
  if (!db->Query(KeyedValuesStatement(listQuery_, vsData_->Cols() - 1, {key}, column - 1),
                 &found)) {
    *error = db->LastError();
    return false;
  }
  for (int row = 0; row < found.rowCount() && !*value; ++row)
    if (!found.IsNull(row, 0) && found.Text(row, 0) == key) *value = found.Text(row, 1);
  return true;
}

bool BrowseWindow::DeleteData() {
  if (MsgBox(GetLangString(LangKey::ConfirmDelete), MsgIcon::Question, MsgButtons::OkCancel,
             windowTitle(), this) != MsgResult::Ok)
    return false;
  // Order: the user confirms, CheckDelete passes, the templates load, and only then are records
  // searched.
  if (!CheckDelete()) return false;
  if (!LoadDeleteTemplates()) return false;

  // Every record found before the first statement runs; from the search
  // on the user sees that the Delete goes on, and messages wait for its end.
  RecordsToDelete records;
  DeleteRun::Result run;
  {
    DeleteProgress progress(this);
    if (!RecordsToDelete::Find(*vsData_, &records)) return false;
    // If any record has gone, no statement runs at all.
    if (records.gone.isEmpty())
      run = DeleteRun::Run(progress, records.keys.Size(), [&](int i, QString* error) {
        return DeleteRecord(records.keys.At(i), error);
      });
  }
  if (!records.gone.isEmpty()) {
    // The grid forgets the gone records, and the warning is singular for one record and counted
    // for more.
    vsData_->ForgetRecords(records.gone);
    const QString gone = QString::number(records.gone.size());
    Warn(records.gone.size() == 1
             ? GetLangString(LangKey::RecordGoneNothingDeleted)
             : ReplaceParams(GetLangString(LangKey::RecordsGoneNothingDeleted), {gone}));
    return false;
  }
  // After a failure the records before it stay deleted and nothing is read again.
  if (!records.keys.IsEmpty() && run.error.isEmpty()) RefreshData(QString());
  // Busy is reported before a statement error, and that before the count of kept rows. Once
  // deleting has begun, true is returned even after a failure.
  if (run.busy)
    Warn(GetLangString(LangKey::DatabaseBusy));
  else if (!run.error.isEmpty())
    MsgBox(run.error, MsgIcon::Critical, MsgButtons::OkOnly, windowTitle(), this);
  else if (records.refused > 0)
    Warn(ReplaceParams(GetLangString(LangKey::RowsWithoutNumberKept),
                       {QString::number(records.refused)}));
  return true;
}

bool BrowseWindow::QueryData() {
  // The dialog is created by name, and it receives this window as its "Form" property. It is
  // initialised by name, run modally if it is a QDialog, and then deleted. A dialog that is not a
  // QDialog is deleted without being shown.
  QPointer<QWidget> dialog = WindowRegistry::Create(QStringLiteral("frmQuery"), this);
  if (!dialog) return false;
  dialog->setProperty("Form", QVariant::fromValue<QObject*>(this));
  dialog->setWindowIcon(windowIcon());
  dialog->setWindowTitle(CaptionFor(LangKey::QueryCaption));
  QMetaObject::invokeMethod(dialog, "InitControl");
  if (auto* modal = qobject_cast<QDialog*>(dialog.data())) modal->exec();
  delete dialog;
  return true;
}

bool BrowseWindow::CanModify() const {
  // Modifying is allowed only when the toolbar built a Modify button.
  return tbrMain_->Button(QStringLiteral("Modify")) != nullptr;
}

void BrowseWindow::tbrMain_ButtonClick(ToolbarButton* button) {
  const QString key = button->Key();
  // The module's own handler gets each key first; keys that no branch matches run the button's
  // configured function.
  if (HandleOwnButton(key))
    return;
  else if (key == QLatin1String("Add"))
    AddData();
  else if (key == QLatin1String("Modify"))
    ModifyData();
  else if (key == QLatin1String("Delete"))
    DeleteData();
  else if (key == QLatin1String("Refresh"))
    RefreshData(QString());
  else if (key == QLatin1String("Query"))
    QueryData();
  else if (key == QLatin1String("Print"))
    PrintRecords();
  else if (key == QLatin1String("Close"))
    Unload();
  else
    ExecuteButtonFunction(this, ModuleName(), button);
}

QString BrowseWindow::ShownName() const {
  // An untitled window is named by its module in messages.
  return windowTitle().isEmpty() ? ModuleName() : windowTitle();
}

QString BrowseWindow::CaptionFor(LangKey key) const {
  return ReplaceParams(GetLangString(key), {windowTitle()});
}

void BrowseWindow::Warn(const QString& text) {
  MsgBox(text, MsgIcon::Exclamation, MsgButtons::OkOnly, windowTitle(), this);
}

void BrowseWindow::CloseOnEscape() {
  // Each call adds another Escape shortcut that unloads the window.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &BrowseWindow::Unload);
}

void BrowseWindow::Unload() {
  // Inside an MDI frame, the frame is closed, not just the widget.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    close();
}

}  // namespace rd
