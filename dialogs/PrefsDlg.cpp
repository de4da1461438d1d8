#include "dialogs/PrefsDlg.h"

#include "i18n/AppTexts.h"
#include "i18n/Langage.h"
#include "media/MediaAssets.h"

namespace {
// The dialog under construction counts as the instance: its opening asks for it again.
PrefsDlg* g_prefsDlg = nullptr;

void SmallText(QWidget* control) {
  QFont font = control->font();
  font.setPixelSize(11);
  control->setFont(font);
}
}  // namespace

PrefsDlg::PrefsDlg() : platform::ModalWindow(false) {
  g_prefsDlg = this;
  setObjectName(QStringLiteral("PrefsDlg"));
  setWindowTitle(QStringLiteral("Préférences"));
  setFixedSize(539, 282);

  GBScaling = new QGroupBox(QStringLiteral("Étalonnage de l'écran"), this);
  GBScaling->setObjectName(QStringLiteral("GBScaling"));
  GBScaling->setGeometry(14, 149, 512, 81);
  SmallText(GBScaling);
  // Children of the group box sit at their window positions less the box's origin.
  RBInch = new QRadioButton(QStringLiteral("Pouces"), GBScaling);
  RBInch->setObjectName(QStringLiteral("RBInch"));
  RBInch->setGeometry(158 - 14, 204 - 149, 100, 20);
  RBInch->setChecked(true);
  RBmm = new QRadioButton(QStringLiteral("mm"), GBScaling);
  RBmm->setObjectName(QStringLiteral("RBmm"));
  RBmm->setGeometry(304 - 14, 204 - 149, 60, 20);
  Line1 = new QFrame(GBScaling);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setGeometry(20 - 14, 200 - 149, 500, 1);
  Line1->setStyleSheet(QStringLiteral("background-color: #FF0000;"));

  PBOk = new QPushButton(QStringLiteral("Ok"), this);
  PBOk->setObjectName(QStringLiteral("PBOk"));
  PBOk->setGeometry(132, 242, 80, 20);
  PBOk->setDefault(true);
  connect(PBOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });
  PBCancel = new QPushButton(QStringLiteral("Cancel"), this);
  PBCancel->setObjectName(QStringLiteral("PBCancel"));
  PBCancel->setGeometry(308, 242, 80, 20);
  connect(PBCancel, &QPushButton::clicked, this, [this] { PBCancel_Action(); });

  PPLangage = new QComboBox(this);
  PPLangage->setObjectName(QStringLiteral("PPLangage"));
  PPLangage->setGeometry(245, 68, 80, 20);
  SmallText(PPLangage);
  STLangage = new QLabel(QStringLiteral("Choix du langage"), this);
  STLangage->setObjectName(QStringLiteral("STLangage"));
  STLangage->setGeometry(214, 44, 143, 20);
  STLangage->setAlignment(Qt::AlignCenter);
  SmallText(STLangage);
  STOrientation = new QLabel(QStringLiteral("Orientation du papier"), this);
  STOrientation->setObjectName(QStringLiteral("STOrientation"));
  STOrientation->setGeometry(35, 44, 132, 20);
  STOrientation->setAlignment(Qt::AlignCenter);
  SmallText(STOrientation);
  CBPortrait = new QCheckBox(QStringLiteral("Portrait"), this);
  CBPortrait->setObjectName(QStringLiteral("CBPortrait"));
  CBPortrait->setGeometry(51, 68, 100, 20);
  SmallText(CBPortrait);
  CBLandscape = new QCheckBox(QStringLiteral("Paysage"), this);
  CBLandscape->setObjectName(QStringLiteral("CBLandscape"));
  CBLandscape->setGeometry(51, 93, 100, 20);
  SmallText(CBLandscape);

  ImageWell1 = new QLabel(this);
  ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
  ImageWell1->setGeometry(376, 14, 128, 128);
  ImageWell1->setAlignment(Qt::AlignCenter);
  if (platform::Picture icon = MediaAssets::Icon128()) ImageWell1->setPixmap(*icon);

  // The place of the length field; the field itself comes with the numeric entry controls.
  NEditA = new QWidget(this);
  NEditA->setObjectName(QStringLiteral("NEditA"));
  NEditA->setGeometry(105, 88, 252, 55);

  CBUpdAtStart = new QCheckBox(QStringLiteral("Sans_titre"), this);
  CBUpdAtStart->setObjectName(QStringLiteral("CBUpdAtStart"));
  CBUpdAtStart->setGeometry(45, 14, 306, 20);

  Init();  // the opening
}

void PrefsDlg::Init() {
  PPLangage->setFixedHeight(ButtonHeight);
  PBOk->setFixedHeight(ButtonHeight);
  PBCancel->setFixedHeight(ButtonHeight);
  InitWasStarted = true;
  CBPortrait->setText(StrPortrait);
  CBLandscape->setText(StrLandscape);
  if (Orientation == 1) {
    CBPortrait->setChecked(true);
  } else {
    CBLandscape->setChecked(true);
  }
  SetPopupLangage();
  setWindowTitle(StrPreferences);
  GBScaling->setTitle(StrScreenCalibration);
  STLangage->setText(StrLangageChoice);
  if (Unit == 0) {
    RBmm->setText(StrMM);
    RBmm->setChecked(true);
  } else {
    RBInch->setText(StrInches);
    RBInch->setChecked(true);
  }
  // The paper orientation is never offered.
  STOrientation->setVisible(false);
  CBPortrait->setVisible(false);
  CBLandscape->setVisible(false);
  PPLangage->setFixedWidth(120);
  STLangage->move(int((ImageWell1->x() - STLangage->width()) / 2.0), STLangage->y());
  PPLangage->move(int((ImageWell1->x() - PPLangage->width()) / 2.0), PPLangage->y());
  CBUpdAtStart->move(int((ImageWell1->x() - CBUpdAtStart->width()) / 2.0), 14);
  CBUpdAtStart->setVisible(true);
  setFixedHeight(PBOk->y() + PBOk->height() + 20);
}

void PrefsDlg::PBOk_Action() {
  Ok = true;
  hide();
}

void PrefsDlg::PBCancel_Action() {
  Ok = false;
  hide();
}

PrefsDlg* PrefsDlgInstance() {
  if (!g_prefsDlg) new PrefsDlg;
  return g_prefsDlg;
}
