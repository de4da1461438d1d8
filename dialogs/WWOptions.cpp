/*
 * Asks for a language and holds the answer without applying it. The constructor builds the popup
 * and the two buttons, Init fills the texts and the popup from the current language before each
 * showing, PPLangage_Change stores the user's pick in NewLangage and NewAutomatic, and OK or
 * Cancel hides the window, leaving IsOk for the caller to read.
 */
#include "dialogs/WWOptions.h"

#include "i18n/AppTexts.h"
#include "i18n/Langage.h"

WWOptions::WWOptions() : platform::ModalWindow(false) {
  setObjectName(QStringLiteral("WWOptions"));
  setWindowTitle(QStringLiteral("Options"));
  setFixedSize(268, 202);
  SetCentredOnMainScreen(true);

  PBOk = new QPushButton(QStringLiteral("OK"), this);
  PBOk->setObjectName(QStringLiteral("PBOk"));
  PBOk->setGeometry(20, 162, 80, 20);
  SetDefaultButton(PBOk);
  connect(PBOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });

  PBCancel = new QPushButton(QStringLiteral("Cancel"), this);
  PBCancel->setObjectName(QStringLiteral("PBCancel"));
  PBCancel->setGeometry(168, 162, 80, 20);
  SetCancelButton(PBCancel);
  connect(PBCancel, &QPushButton::clicked, this, [this] { PBCancel_Action(); });

  PPLangage = new QComboBox(this);
  PPLangage->setObjectName(QStringLiteral("PPLangage"));
  PPLangage->setGeometry(79, 55, 117, 20);
  QFont small = PPLangage->font();
  small.setPixelSize(11);
  PPLangage->setFont(small);
  // The user's own choices only: Init's filling and selecting raise no call.
  connect(PPLangage, &QComboBox::activated, this, [this] { PPLangage_Change(); });

  STLangage = new QLabel(QStringLiteral("Choix du langage"), this);
  STLangage->setObjectName(QStringLiteral("STLangage"));
  STLangage->setGeometry(62, 31, 143, 20);
  STLangage->setAlignment(Qt::AlignCenter);
  STLangage->setFont(small);
}

void WWOptions::Init() {
  PPLangage->setFixedHeight(ButtonHeight);
  PBOk->setFixedHeight(ButtonHeight);
  PBCancel->setFixedHeight(ButtonHeight);
  PBOk->setText(StrOk);
  PBCancel->setText(StrCancel);
  setWindowTitle(StrPreferences);
  STLangage->setText(StrLangageChoice);
  NewLangage = LangageIndex;
  NewAutomatic = LangageAutomatic;
  // PPLangage_Change does nothing while CanChange is false, which covers the clearing and filling
  // below.
  CanChange = false;
  PPLangage->clear();
  // Row 0 is the automatic choice; rows 1 to 3 are the languages 0 to 2.
  PPLangage->addItems({StrAutomatic, StrEnglish, StrFrench, StrGerman});
  // A stored index outside the three languages selects no row.
  const int row = NewAutomatic ? 0 : NewLangage + 1;
  // For example, a stored index 5, not automatic, gives row 6, past the four rows, and so -1.
  PPLangage->setCurrentIndex(row >= 0 && row < PPLangage->count() ? row : -1);
  CanChange = true;
  // Reset so that a window closed without either button reads as not accepted.
  IsOk = false;
}

void WWOptions::PPLangage_Change() {
  if (!CanChange) return;
  if (const auto choice = LangageOfPopupRow(PPLangage->currentIndex())) {
    NewLangage = choice->index;
    NewAutomatic = choice->automatic;
  }
}

void WWOptions::PBOk_Action() {
  IsOk = true;
  hide();
}

void WWOptions::PBCancel_Action() {
  IsOk = false;
  hide();
}

WWOptions* WWOptionsInstance() {
  // Built on the first call and kept for the whole process.
  static WWOptions* window = new WWOptions;
  return window;
}
