/*
 * Builds and runs a module window's toolbar from the menu tables. BuildToolbar reads the menu row
 * to choose the toolbar type for the mode. A custom type takes its buttons from tblToolbar in
 * ButtonIndex order; any other type gets the standard buttons for the mode. Each of these is added
 * only when HasPrivilege allows it, and a Close button ends the bar. SetButtonCaption and Dress
 * give standard buttons their caption, picture and keys, and ExecuteButtonFunction runs a system
 * function from a button's tag through clsToolbar.
 */
#include "browse/modToolbar.h"

#include <QApplication>
#include <QKeySequence>
#include <QStyle>
#include <QWidget>

#include "browse/ButtonFunction.h"
#include "browse/clsToolbar.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/modCommon.h"
#include "core/modDatabase.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Ui.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Toolbar.h"

namespace rd {

namespace {

struct StandardButton {
  const char* key;
  LangKey textKey;
  QStyle::StandardPixmap picture;
};

// For each standard button: its key, its caption's language key, and the style picture that
// AddStandardImages stores under the key.
constexpr StandardButton kStandardButtons[] = {
    {"View", LangKey::ViewButton, QStyle::SP_FileDialogInfoView},
    {"Add", LangKey::AddButton, QStyle::SP_FileIcon},
    {"Modify", LangKey::ModifyButton, QStyle::SP_FileDialogDetailedView},
    {"Delete", LangKey::DeleteButton, QStyle::SP_TrashIcon},
    {"Query", LangKey::QueryButton, QStyle::SP_FileDialogContentsView},
    {"Print", LangKey::PrintButton, QStyle::SP_DialogSaveButton},
    {"Refresh", LangKey::RefreshButton, QStyle::SP_BrowserReload},
    {"Close", LangKey::CloseButton, QStyle::SP_DialogCloseButton},
};

// The desktop's keys for the standard commands; a key lives on its button,
// so it works only while the button is on the toolbar.
QList<QKeySequence> StandardKeys(const QString& key) {
  // View uses Ctrl with either Return or keypad Enter, because plain Return and Enter belong to
  // Modify.
  if (key == QLatin1String("View"))
    return {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)};
  if (key == QLatin1String("Add")) return {Qt::Key_Insert, QKeySequence::New};
  if (key == QLatin1String("Modify")) return {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2};
  if (key == QLatin1String("Delete")) return {QKeySequence::Delete};
  if (key == QLatin1String("Refresh")) return {Qt::Key_F5};
  if (key == QLatin1String("Query")) return {QKeySequence::Find};
  if (key == QLatin1String("Print")) return {QKeySequence::Print};
  return {};
}

// The caption as caption and tooltip, the picture of the key and the
// desktop's keys for it.
void Dress(ToolbarButton& button, const QString& key, const QString& caption) {
  button.SetCaption(caption);
  button.SetToolTipText(caption);
  button.SetImage(key);
  button.setShortcuts(StandardKeys(key));
}

const StandardButton* FindStandard(const QString& name) {
  for (const StandardButton& b : kStandardButtons)
    if (name.compare(QLatin1String(b.key), Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}

Toolbar* ToolbarOf(QWidget* window) {
  // Only a child named tbrMain counts as the window's toolbar.
  return window ? window->findChild<Toolbar*>(QStringLiteral("tbrMain")) : nullptr;
}

// A query whose failure is nobody's business but the caller's.
bool QuietOpen(const QString& sql, Recordset& rs) {
  // With no connection, nothing runs and the open counts as failed.
  return DbConnection && rs.Open(sql, *DbConnection);
}

// Any mode other than view, add or modify, browse included, reads the BrowseToolbar column.
QString ToolbarTypeColumn(const QString& lowerMode) {
  if (lowerMode == QLatin1String("view")) return QStringLiteral("ViewToolbar");
  if (lowerMode == QLatin1String("add")) return QStringLiteral("AddToolbar");
  if (lowerMode == QLatin1String("modify")) return QStringLiteral("ModifyToolbar");
  return QStringLiteral("BrowseToolbar");
}

// Packs the function and its three parameters as function|p1|p2|p3, with NULLs becoming empty, so
// function F with only Parameter1 X gives F|X||.
QString ButtonTag(const Recordset& row) {
  return NullToStr(row.Value("ButtonFunction")) + '|' + NullToStr(row.Value("Parameter1")) + '|' +
         NullToStr(row.Value("Parameter2")) + '|' + NullToStr(row.Value("Parameter3"));
}

// Backslashes become slashes. A full path is kept, and anything else is taken relative to the
// program folder, so img\a.png becomes the program folder's img/a.png.
QString PicturePath(QString image) {
  image.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return IsFullPath(image) ? image : ProgramFolder::File(image);
}

void AddStandardButtons(QWidget* window, Toolbar& bar, const QString& menuId, const QString& mode,
                        bool multiRs) {
  QStringList keys;
  const QString lowerMode = mode.toLower();
  // Browse mode gets View only for multirs templates, placed before Add; view mode gets only
  // Print; add and modify modes get no standard buttons.
  if (lowerMode == QLatin1String("browse")) {
    if (multiRs) keys << QStringLiteral("View");
    keys << "Add"
         << "Modify"
         << "Delete"
         << "Query"
         << "Print"
         << "Refresh";
  } else if (lowerMode == QLatin1String("view")) {
    keys << QStringLiteral("Print");
  }
  for (const QString& key : keys) {
    // The privilege key is menu-key-mode with the mode as given, so menu 12 with Add in browse
    // mode gives 12-Add-browse.
    if (!HasPrivilege(PrivilegeKey(menuId, key, mode))) continue;
    if (bar.AddButton(key, key)) SetButtonCaption(window, key);
  }
}

void AddCustomRow(QWidget* window, Toolbar& bar, const Recordset& row, const QString& menuId,
                  const QString& mode) {
  const QString text = NullToStr(row.Value("Text"));
  // Rows without text are skipped, because the text is both the button key and the privilege name.
  if (text.isEmpty() || !HasPrivilege(PrivilegeKey(menuId, text, mode))) return;
  ToolbarButton* button = bar.AddButton(text, text, ToolbarButton::Default);
  if (!button) return;  // a second row with the same key
  // A row that is not custom names a standard button, and it is dressed only when its text matches
  // a standard key.
  if (NullToStr(row.Value("ButtonType")).toLower() != QLatin1String("custom")) {
    SetButtonCaption(window, text);
    return;
  }
  const QString image = NullToStr(row.Value("Image"));
  ImageList* images = bar.Images();
  // The picture is set only when AddFile returns more than 0 for the file.
  if (!image.isEmpty() && images && images->AddFile(text, PicturePath(image)) > 0)
    button->SetImage(text);
  button->SetToolTipText(NullToStr(row.Value("ToolTipText")));
  button->SetTag(ButtonTag(row));
}

}  // namespace

QString PrivilegeKey(const QString& menuId, const QString& key, const QString& mode) {
  return menuId + '-' + key + '-' + mode;
}

bool BuildToolbar(QWidget* window, const QString& menuId, const QString& mode) {
  Toolbar* bar = ToolbarOf(window);
  // A window without a toolbar has nothing to build, and that counts as success.
  if (!bar) return true;
  // Buttons from an earlier build are removed first, so building again for another mode starts
  // from an empty bar.
  bar->ClearButtons();
  Recordset menu;
  bool read = OpenRecordset(
      "select FormTemplateName,BrowseToolbar,ViewToolbar,AddToolbar,ModifyToolbar from tblMenu "
      "where ID=" +
          SqlLiteral(menuId),
      menu, 1);
  // When the menu row cannot be read, only Close is added and false is returned.
  if (read) {
    const QString type = NullToStr(menu.Value(ToolbarTypeColumn(mode.toLower()))).toLower();
    const bool multiRs =
        NullToStr(menu.Value("FormTemplateName")).toLower() == QLatin1String("multirs");
    Recordset rows;
    // The type is compared in lower case, so Custom also matches; an empty or NULL type gives the
    // standard buttons.
    if (type != QLatin1String("custom")) {
      AddStandardButtons(window, *bar, menuId, mode, multiRs);
    } else {
      read = OpenRecordset("select ButtonType,Text,ToolTipText,Image,ButtonFunction,Parameter1,"
                           "Parameter2,Parameter3 from tblToolbar where MenuID=" +
                               SqlLiteral(menuId) + " and mode=" + SqlLiteral(mode) +
                               " order by ButtonIndex",
                           rows, 1);
      // If the tblToolbar read fails, the bar keeps only Close and false is returned.
      if (read)
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
          AddCustomRow(window, *bar, rows, menuId, mode);
    }
  }
  const QString close = QStringLiteral("Close");
  // Close is added last without a privilege check, unless a custom row already took the key Close.
  if (bar->AddButton(close, close)) SetButtonCaption(window, close);
  return read;
}

bool SetButtonCaption(QWidget* window, const QString& name) {
  const StandardButton* standard = FindStandard(name);
  Toolbar* bar = ToolbarOf(window);
  // Names that are not standard keys, and windows without a toolbar, are left unchanged; the
  // result is true in every case.
  ToolbarButton* button = standard && bar ? bar->Button(QLatin1String(standard->key)) : nullptr;
  if (button) Dress(*button, QLatin1String(standard->key), GetLangString(standard->textKey));
  return true;
}

bool HasPrivilege(const QString& key) {
  const QString user = UserInfo ? UserInfo->LoginUser : QString();
  Recordset rs;
  // An admin passes every check; any other user needs a tblPrivilege row for the key.
  if (QuietOpen("select isadmin from tblUser where username=" + SqlLiteral(user), rs) &&
      !rs.Eof() && VariantToBoolean(rs.Fields(0).Value))
    return true;
  return QuietOpen("select * from tblPrivilege where UserName=" + SqlLiteral(user) +
                       " and ModuleID=" + SqlLiteral(key),
                   rs) &&
         !rs.Eof();
}

bool IsFullPath(const QString& path) {
  // A colon anywhere counts as full, so C:/img/a.png is a full path and img/a.png is not.
  return path.contains(QLatin1Char(':')) || path.startsWith(QLatin1Char('/'));
}

bool ExecuteButtonFunction(QWidget* window, const QString& moduleName, ToolbarButton* button) {
  if (!button) return true;
  const ButtonFunction f = ButtonFunction::Parse(button->Tag());
  // A null button, or a tag whose function is not of the System kind, runs nothing and returns
  // true.
  if (f.kind != ButtonFunction::System) return true;
  QString error;
  // The called function gets window, module name, button and the tag's argument, which is the
  // order ListBillForm reads them in.
  clsToolbar functions;
  if (!f.valid)
    error = ReplaceParams(GetLangString(LangKey::ButtonFunctionInvalid), {button->Key()});
  else if (functions.Call(f.method,
                          {QVariant::fromValue<QObject*>(window), moduleName,
                           QVariant::fromValue<QObject*>(button), f.argument},
                          &error))
    return true;
  // An unparseable tag or a failed call shows one message titled with the window's title and
  // returns false.
  MsgBox(error, MsgIcon::Exclamation, MsgButtons::OkOnly,
         window ? window->windowTitle() : QString());
  return false;
}

void SetFixedButtons(Toolbar& toolbar, std::span<const FixedButton> buttons) {
  for (const FixedButton& b : buttons) {
    const QString key = QString::fromLatin1(b.key);
    ToolbarButton* button = toolbar.Button(key);
    // A fixed button missing from the bar is added first and then dressed like a standard one.
    if (!button) button = toolbar.AddButton(key);
    if (button) Dress(*button, key, GetLangString(b.language));
  }
}

void AddStandardImages(ImageList& images) {
  QStyle* style = QApplication::style();
  // Each picture is drawn at 24 by 24 pixels and stored under the button key, which Dress passes
  // to SetImage.
  for (const StandardButton& b : kStandardButtons)
    images.Add(QLatin1String(b.key), style->standardIcon(b.picture).pixmap(24, 24));
}

}  // namespace rd
