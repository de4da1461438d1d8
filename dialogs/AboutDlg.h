#pragma once
// The about box.
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "platform/ModalWindow.h"

class AboutDlg : public platform::ModalWindow {
  Q_OBJECT
 public:
  AboutDlg();

  QPushButton* PBOk = nullptr;
  QLabel* STCopyright = nullptr;
  QLabel* STVersion = nullptr;
  QLabel* STLocalIP = nullptr;
  QLabel* ImageWell1 = nullptr;
  QLabel* STUpdate = nullptr;
  QLabel* STURL = nullptr;
  QTextEdit* EFAbout = nullptr;
  QLabel* STemailTo = nullptr;
  QLabel* STSystem = nullptr;
  QLabel* STSystemName = nullptr;
  QLabel* STmailName = nullptr;

  void PBOk_Action();
  // Writes the texts and lays out the lower part; at creation, before each showing and at every
  // activation. Running it again changes nothing.
  void Init();

 protected:
  void Event_Showing() override { Init(); }
  void Event_Activate() override { Init(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
};

AboutDlg* AboutDlgInstance();
