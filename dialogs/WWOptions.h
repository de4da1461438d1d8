#pragma once
// The language options dialog of the Preferences command.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "platform/ModalWindow.h"

class WWOptions : public platform::ModalWindow {
  Q_OBJECT
 public:
  WWOptions();

  bool IsOk = false;
  int NewLangage = 0;
  bool NewAutomatic = false;
  bool CanChange = false;

  QPushButton* PBOk = nullptr;
  QPushButton* PBCancel = nullptr;
  QComboBox* PPLangage = nullptr;
  QLabel* STLangage = nullptr;

  void PBOk_Action();
  void PBCancel_Action();
  void PPLangage_Change();
  // Fills every text from the current language and copies the language state; before each showing.
  void Init();
};

WWOptions* WWOptionsInstance();
