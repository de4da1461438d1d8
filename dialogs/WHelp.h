#pragma once
// The help window listing the keyboard shortcuts.
#include <QPushButton>
#include <QTextEdit>

#include "platform/ModalWindow.h"

class WHelp : public platform::ModalWindow {
  Q_OBJECT
 public:
  WHelp();

  QPushButton* PBOk = nullptr;
  QTextEdit* TextHelp = nullptr;

  void PBOk_Action();
  // Title, caption and text for the current language; before each showing.
  void SetHelpLangage();
};

WHelp* WHelpInstance();
