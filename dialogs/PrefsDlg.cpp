/*
 * Builds the preferences controls once at fixed window coordinates, then lets Init fill their
 * texts, the language popup and the length field from Unit, Longueur and Orientation. Longueur
 * always holds millimetres: the field shows it divided by one unit's size in millimetres, and
 * FieldLength converts the field back, so a unit switch reads the field before Unit changes.
 * Event_Showing stores the results in atShowing_ for Cancel to put back, while OK takes the
 * field's length, hides the dialog and applies the language picked in the popup. The constructor
 * records itself in g_prefsDlg, so PrefsDlgInstance creates at most one dialog.
 */
#include "dialogs/PrefsDlg.h"

#include "app/App.h"
#include "app/LangageChoice.h"
#include "i18n/AppTexts.h"
#include "i18n/Langage.h"
#include "media/MediaAssets.h"

namespace {
// The dialog under construction counts as the instance: its opening asks for it again.
PrefsDlg* g_prefsDlg = nullptr;

// The inch is exactly 25.4 millimetres, which makes the two rows of kLengthUnits describe the same
// range.
constexpr double kMillimetresPerInch = 25.4;

// The length field per unit: millimetres, then inches.
struct LengthUnit {
  double minimum;
  double maximum;
  const char* pattern;
  double millimetres;  // one unit in millimetres
};
// Both rows bound the same 50 to 200 mm; in inches that is about 1.97 to 7.87, shown with two
// decimals instead of one.
const LengthUnit kLengthUnits[2] = {
    {50.0, 200.0, "###.0", 1.0},
    {50.0 / kMillimetresPerInch, 200.0 / kMillimetresPerInch, "###.00", kMillimetresPerInch},
};

// Unit 0 reads the millimetre row and any other value reads the inches row, so the index is always
// 0 or 1.
const LengthUnit& UnitOf(int unit) { return kLengthUnits[unit == 0 ? 0 : 1]; }

// Changes only the pixel size of the control's own font, keeping its family and style.
void SmallText(QWidget* control) {
  QFont font = control->font();
  font.setPixelSize(11);
  control->setFont(font);
}

// Half of what is left of the width beside a control, the fraction dropped.
int CentredIn(int room, int width) { return int((room - width) / 2.0); }
}  // namespace

PrefsDlg::PrefsDlg() : platform::ModalWindow(false) {
  // Set before any child is built, so a call to PrefsDlgInstance made during construction gets
  // this dialog instead of making a second one.
  g_prefsDlg = this;
  setObjectName(QStringLiteral("PrefsDlg"));
  setWindowTitle(QStringLiteral("Préférences"));
  setFixedSize(539, 282);
  SetCentredOnMainScreen(true);
  // The length the program runs with; the dialog edits a copy of it.
  if (const App* app = GetApp()) Longueur = app->Longueur;

  GBScaling = new QGroupBox(QStringLiteral("Étalonnage de l'écran"), this);
  GBScaling->setObjectName(QStringLiteral("GBScaling"));
  GBScaling->setGeometry(14, 149, 512, 81);
  SmallText(GBScaling);
  // Children of the group box sit at their window positions less the box's origin.
  RBInch = new QRadioButton(QStringLiteral("Pouces"), GBScaling);
  RBInch->setObjectName(QStringLiteral("RBInch"));
  // For example, window position (158, 204) becomes (144, 55) inside the box at (14, 149).
  RBInch->setGeometry(158 - 14, 204 - 149, 100, 20);
  RBInch->setChecked(true);
  connect(RBInch, &QRadioButton::clicked, this, [this] { RBInch_Action(); });
  RBmm = new QRadioButton(QStringLiteral("mm"), GBScaling);
  RBmm->setObjectName(QStringLiteral("RBmm"));
  RBmm->setGeometry(304 - 14, 204 - 149, 60, 20);
  connect(RBmm, &QRadioButton::clicked, this, [this] { RBmm_Action(); });
  Line1 = new QFrame(GBScaling);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setGeometry(20 - 14, 200 - 149, 500, 1);
  // The one-pixel red stroke whose on-screen length the user measures and types into the length
  // field.
  Line1->setStyleSheet(QStringLiteral("background-color: #FF0000;"));

  PBOk = new QPushButton(QStringLiteral("Ok"), this);
  PBOk->setObjectName(QStringLiteral("PBOk"));
  PBOk->setGeometry(132, 242, 80, 20);
  SetDefaultButton(PBOk);
  connect(PBOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });
  PBCancel = new QPushButton(QStringLiteral("Cancel"), this);
  PBCancel->setObjectName(QStringLiteral("PBCancel"));
  PBCancel->setGeometry(308, 242, 80, 20);
  SetCancelButton(PBCancel);
  connect(PBCancel, &QPushButton::clicked, this, [this] { PBCancel_Action(); });

  PPLangage = new QComboBox(this);
  PPLangage->setObjectName(QStringLiteral("PPLangage"));
  PPLangage->setGeometry(245, 68, 80, 20);
  SmallText(PPLangage);
  // Only the user's choice counts: the rows the dialog fills and selects itself run nothing.
  connect(PPLangage, &QComboBox::activated, this, [this] { PPLangage_Change(); });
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
  connect(CBPortrait, &QCheckBox::clicked, this, [this] { CBPortrait_Action(); });
  CBLandscape = new QCheckBox(QStringLiteral("Paysage"), this);
  CBLandscape->setObjectName(QStringLiteral("CBLandscape"));
  CBLandscape->setGeometry(51, 93, 100, 20);
  SmallText(CBLandscape);
  connect(CBLandscape, &QCheckBox::clicked, this, [this] { CBLandscape_Action(); });

  ImageWell1 = new QLabel(this);
  ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
  ImageWell1->setGeometry(376, 14, 128, 128);
  ImageWell1->setAlignment(Qt::AlignCenter);
  if (platform::Picture icon = MediaAssets::Icon128()) ImageWell1->setPixmap(*icon);

  // Init later sets DispoLeg to 1 before the field is laid out.
  NEditA = new CombiEditNumStd(this);
  NEditA->setObjectName(QStringLiteral("NEditA"));
  NEditA->setGeometry(105, 88, 252, 55);
  NEditA->DispoLeg = 0;
  NEditA->DispoArrow = 0;

  // Init moves this box and shows it; no line of this file sets its caption.
  CBUpdAtStart = new QCheckBox(QStringLiteral("Sans_titre"), this);
  CBUpdAtStart->setObjectName(QStringLiteral("CBUpdAtStart"));
  CBUpdAtStart->setGeometry(45, 14, 306, 20);

  // Runs with Unit 0, the App's length and Orientation 0, since no box has set it yet.
  Init();  // the opening
  // Filled after Init, so a Cancel before any showing puts back the values as built.
  atShowing_ = {Longueur, Unit, Orientation};
}

// Filled before each showing, not at each return to the front: a message box of the length
// field must not cost the user the length being typed.
void PrefsDlg::Event_Showing() {
  // Taken before Init, so the copy holds whatever the last OK or Cancel left.
  atShowing_ = {Longueur, Unit, Orientation};
  Init();
}

void PrefsDlg::SetLegend() {
  // With Unit 0 this is StrRedStrokeLength followed by StrInMM; any other Unit gives StrInInches.
  NEditA->SetText(StrRedStrokeLength + (Unit == 0 ? StrInMM : StrInInches));
}

void PrefsDlg::SetUpLengthField() {
  const LengthUnit& unit = UnitOf(Unit);
  SetLegend();
  NEditA->SetMinValue(unit.minimum);
  NEditA->SetMaxValue(unit.maximum);
  NEditA->EditNumC()->AFormat = QString::fromLatin1(unit.pattern);
  // For example, Longueur 127 mm in inches shows 127 / 25.4 = 5.00.
  NEditA->SetValue(Longueur / unit.millimetres);
}

double PrefsDlg::FieldLength() const {
  const LengthUnit& unit = UnitOf(Unit);
  const double value = NEditA->GetValue();
  // An emptied field reads 0 without a range warning: no length to take.
  if (value < unit.minimum || value > unit.maximum) return Longueur;
  // For example, 5.00 inches gives 5.00 × 25.4 = 127 mm.
  return value * unit.millimetres;
}

void PrefsDlg::Init() {
  PPLangage->setFixedHeight(ButtonHeight);
  PBOk->setFixedHeight(ButtonHeight);
  PBCancel->setFixedHeight(ButtonHeight);
  // Set before any radio button can act, so RBInch_Action only runs once the dialog has been
  // filled.
  InitWasStarted = true;
  NEditA->DispoLeg = 1;
  NEditA->DispoArrow = 0;
  SetUpLengthField();
  NEditA->Resize(3, 50);
  NEditA->SetStep(0.5);
  // Centred across the window with the width left by Resize; a 252-pixel field in the 539-pixel
  // window goes to x (539 − 252) / 2 = 143.5, kept as 143.
  NEditA->move(CentredIn(width(), NEditA->width()), 165);
  CBPortrait->setText(StrPortrait);
  CBLandscape->setText(StrLandscape);
  // Orientation 1 checks Portrait; any other value, including 0, checks Landscape.
  if (Orientation == 1) {
    CBPortrait->setChecked(true);
  } else {
    CBLandscape->setChecked(true);
  }
  SetPopupLangage();
  // Sets the pending language back to the running one, so a popup choice left by a cancelled
  // showing is dropped.
  RememberChoice();
  setWindowTitle(StrPreferences);
  GBScaling->setTitle(StrScreenCalibration);
  SetLegend();
  NEditA->Resize(3, 50);
  STLangage->setText(StrLangageChoice);
  if (Unit == 0) {
    RBmm->setText(StrMM);
    RBmm->setChecked(true);
    RBInch->setChecked(false);
  } else {
    RBInch->setText(StrInches);
    RBmm->setChecked(false);
    RBInch->setChecked(true);
  }
  // The paper orientation is never offered.
  STOrientation->setVisible(false);
  CBPortrait->setVisible(false);
  CBLandscape->setVisible(false);
  PPLangage->setFixedWidth(120);
  // Centred in the room left of the image at x 376; the 143-pixel label goes to (376 − 143) / 2 =
  // 116.5, kept as 116.
  STLangage->move(CentredIn(ImageWell1->x(), STLangage->width()), STLangage->y());
  PPLangage->move(CentredIn(ImageWell1->x(), PPLangage->width()), PPLangage->y());
  CBUpdAtStart->move(CentredIn(ImageWell1->x(), CBUpdAtStart->width()), 14);
  CBUpdAtStart->setVisible(true);
  // The window ends 20 pixels below the OK button, whatever ButtonHeight it was given.
  setFixedHeight(PBOk->y() + PBOk->height() + 20);
}

void PrefsDlg::RememberChoice() {
  NewLangage = LangageIndex;
  NewAutomatic = LangageAutomatic;
}

void PrefsDlg::SelectUnit() {
  // Read while Unit still names the old unit, so the field is converted with the factor it was
  // shown in; 127 in the millimetre field stays 127 mm and then shows as 5.00 inches.
  Longueur = FieldLength();
  Unit = RBmm->isChecked() ? 0 : 1;
  SetUpLengthField();
  NEditA->Resize(3, 50);
}

void PrefsDlg::FixeLangage() {
  // Runs first because every text the dialog sets below comes from the program's strings that it
  // sets again.
  SetAppLangage();
  setWindowTitle(StrPreferences);
  GBScaling->setTitle(StrScreenCalibration);
  RBmm->setText(StrMM);
  RBInch->setText(StrInches);
  SetPopupLangage();
  RememberChoice();
  STOrientation->setText(StrPaperOrientation);
  CBPortrait->setText(StrPortrait);
  CBLandscape->setText(StrLandscape);
  STLangage->setText(StrLangageChoice);
  SetLegend();
  NEditA->Resize(3, 50);
}

void PrefsDlg::RBInch_Action() {
  // Unlike RBmm_Action, this does nothing until Init has started.
  if (!InitWasStarted) return;
  // Keeps the two buttons opposite before the unit is read from RBmm.
  RBmm->setChecked(!RBInch->isChecked());
  SelectUnit();
}

void PrefsDlg::RBmm_Action() {
  RBInch->setChecked(!RBmm->isChecked());
  SelectUnit();
}

void PrefsDlg::PBOk_Action() {
  Ok = true;
  // Taken from the field before hiding, with the same bounds rule as a unit switch.
  Longueur = FieldLength();
  hide();
  // Applied after the dialog is hidden, from the choice the popup last stored.
  ApplyLangageChoice(NewLangage, NewAutomatic);
}

void PrefsDlg::PBCancel_Action() {
  Ok = false;
  // The pending language is not touched here; RememberChoice resets it at the next showing.
  Longueur = atShowing_.longueur;
  Unit = atShowing_.unit;
  Orientation = atShowing_.orientation;
  hide();
}

void PrefsDlg::PPLangage_Change() {
  // A row LangageOfPopupRow maps to nothing leaves the pending choice as it was.
  if (const auto choice = LangageOfPopupRow(PPLangage->currentIndex())) {
    NewLangage = choice->index;
    NewAutomatic = choice->automatic;
  }
}

void PrefsDlg::CBPortrait_Action() {
  // The other box is set opposite, so after a click exactly one of the two is checked.
  Orientation = CBPortrait->isChecked() ? 1 : 2;
  CBLandscape->setChecked(!CBPortrait->isChecked());
}

void PrefsDlg::CBLandscape_Action() {
  Orientation = CBLandscape->isChecked() ? 2 : 1;
  CBPortrait->setChecked(!CBLandscape->isChecked());
}

PrefsDlg* PrefsDlgInstance() {
  // The pointer is not kept here: the constructor stores it in g_prefsDlg.
  if (!g_prefsDlg) new PrefsDlg;
  return g_prefsDlg;
}
