#pragma once
// The preferences dialog: the screen calibration length in millimetres or inches, the
// language, the paper orientation and the update check at start. Created at start-up and kept
// hidden; it fills itself when created and before each showing.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "controls/CombiEditNumStd.h"
#include "platform/ModalWindow.h"

class PrefsDlg : public platform::ModalWindow {
  Q_OBJECT
 public:
  PrefsDlg();

  bool Ok = false;
  // The measured length of the red line, always in millimetres.
  double Longueur = 0.0;
  bool MayChange = false;
  // The unit the length field shows: 0 millimetres, 1 inches.
  int Unit = 0;
  // 1 portrait, 2 landscape, 0 until a box sets it; kept here only.
  int Orientation = 0;
  bool InitWasStarted = false;
  // The language chosen in the popup, applied by OK.
  int NewLangage = 0;
  bool NewAutomatic = false;

  QGroupBox* GBScaling = nullptr;
  QRadioButton* RBInch = nullptr;
  QRadioButton* RBmm = nullptr;
  QFrame* Line1 = nullptr;
  QPushButton* PBOk = nullptr;
  QPushButton* PBCancel = nullptr;
  QComboBox* PPLangage = nullptr;
  QLabel* STLangage = nullptr;
  QLabel* STOrientation = nullptr;
  QCheckBox* CBPortrait = nullptr;
  QCheckBox* CBLandscape = nullptr;
  QLabel* ImageWell1 = nullptr;
  CombiEditNumStd* NEditA = nullptr;
  QCheckBox* CBUpdAtStart = nullptr;

  void RBInch_Action();
  void RBmm_Action();
  void PBOk_Action();
  void PBCancel_Action();
  void PPLangage_Change();
  void CBPortrait_Action();
  void CBLandscape_Action();

  // Lays out and fills the whole dialog from Unit, Longueur, Orientation and the current texts.
  void Init();
  // Switches the length field to the selected unit, keeping the length in Longueur.
  void SelectUnit();
  // Sets every text of the program again, then the dialog's own.
  void FixeLangage();

 protected:
  void Event_Showing() override;

 private:
  // The length field's legend, bounds, pattern and value for Unit.
  void SetUpLengthField();
  void SetLegend();
  // The field's value in millimetres; Longueur when the field holds no length within its bounds.
  double FieldLength() const;
  void RememberChoice();

  // What Cancel gives back: the results as they were at the showing.
  struct Results {
    double longueur = 0;
    int unit = 0;
    int orientation = 0;
  };
  Results atShowing_;
};

PrefsDlg* PrefsDlgInstance();
