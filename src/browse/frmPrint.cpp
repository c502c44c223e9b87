/*
 * A fixed-size dialog for choosing the print page orientation. Three radio buttons offer the
 * printer default, portrait and landscape, and the choice is saved under Print/Orientation as 0, 1
 * or 2. The dialog opens on the stored choice and deletes itself when closed. RegisterPrintWindow
 * lets the window registry create it under the name frmPrint.
 */
#include "browse/frmPrint.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "browse/PrintData.h"
#include "core/Globals.h"
#include "core/LangKeys.h"
#include "core/WindowRegistry.h"
#include "core/modCommon.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Ui.h"

namespace rd {

namespace {
// The texts are in button order, which is also the order of the saved values 0, 1 and 2.
constexpr LangKey kOptionTexts[] = {LangKey::PrinterDefaultOrientation,
                                    LangKey::PortraitOrientation, LangKey::LandscapeOrientation};

struct OptionPlace {
  int top, width, height;
};
// Top, width and height in twips for each button, in the same order; all three share a left of
// 360.
constexpr OptionPlace kOptions[] = {{360, 2055, 375}, {840, 1815, 255}, {1200, 1815, 375}};
}  // namespace

frmPrint::frmPrint(QWidget* parent) : QDialog(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(Twips::ToPx(4680), Twips::ToPx(2520));
  setWindowTitle(GetLangString(LangKey::PageOrientation));
  Frame1 = new QGroupBox(GetLangString(LangKey::PageOrientation), this);
  Frame1->setGeometry(Twips::ToPx(120, 120, 4455, 1695));
  for (int i = 0; i < int(optPrint.size()); ++i) {
    optPrint[i] = new QRadioButton(GetLangString(kOptionTexts[i]), Frame1);
    optPrint[i]->setGeometry(
        Twips::ToPx(360, kOptions[i].top, kOptions[i].width, kOptions[i].height));
  }
  cmdOK = new QPushButton(GetLangString(LangKey::OkButton), this);
  cmdOK->setGeometry(Twips::ToPx(720, 2040, 1335, 375));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(GetLangString(LangKey::CancelButton), this);
  cmdCancel->setGeometry(Twips::ToPx(2520, 2040, 1335, 375));
  cmdCancel->setAutoDefault(false);
  connect(cmdOK, &QPushButton::clicked, this, &frmPrint::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPrint::cmdCancel_Click);

  // The focus starts on the saved choice, so that the arrows move from it.
  QRadioButton* saved = optPrint[PrintData::Orientation()];
  saved->setChecked(true);
  saved->setFocus();
}

void frmPrint::cmdOK_Click() {
  // Landscape is the fallback: when neither of the first two buttons is checked, 2 is saved.
  int value = 2;
  if (optPrint[0]->isChecked())
    value = 0;
  else if (optPrint[1]->isChecked())
    value = 1;
  // If the save fails, the dialog stays open.
  if (SaveSetting("Print", "Orientation", QString::number(value), this)) accept();
}

void frmPrint::cmdCancel_Click() { reject(); }

void RegisterPrintWindow() {
  WindowRegistry::Register(QStringLiteral("frmPrint"),
                           [](QWidget* parent) { return new frmPrint(parent); });
}

}  // namespace rd
