#pragma once
// The preferences dialog; created at start-up and kept hidden.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ModalWindow.h"

class PrefsDlg : public platform::ModalWindow {
  Q_OBJECT
 public:
  PrefsDlg();

  bool Ok = false;
  double Longueur = 0.0;
  bool MayChange = false;
  int Unit = 0;
  int Orientation = 0;
  bool InitWasStarted = false;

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
  QWidget* NEditA = nullptr;
  QCheckBox* CBUpdAtStart = nullptr;

  void PBOk_Action();
  void PBCancel_Action();
  void Init();

 protected:
  void Event_Activate() override { Init(); }
};

PrefsDlg* PrefsDlgInstance();
