#pragma once
// The main window: start and quit pictures over a painted background of numbers.
#include <QAbstractButton>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include "app/BackdropNumbers.h"
#include "platform/ModalWindow.h"
#include "platform/Picture.h"

class QAction;
class PointerHover;

class MW : public platform::ModalWindow {
  Q_OBJECT
 public:
  MW();
  ~MW() override;

  bool MovedByMW = false;
  bool ToolsAlreadyPlaced = false;

  // Controls, by name.
  QPushButton* PBOpenRecents = nullptr;
  QLabel* LabelBienvue = nullptr;
  QAbstractButton* CSPaquet = nullptr;
  QWidget* CnvsQuit = nullptr;
  QAbstractButton* BBStart = nullptr;

  // Control event handlers.
  void PBOpenRecents_Action();
  void CSPaquet_Action();
  void CSPaquet_MouseExit();
  void CSPaquet_MouseEnter();
  bool CnvsQuit_MouseDown(int x, int y);
  void CnvsQuit_MouseEnter();
  void CnvsQuit_MouseExit();
  void BBStart_MouseEnter();
  void BBStart_MouseExit();
  void BBStart_Action();

  // The items of the window's menu bar, by name; null when the bar has no such item.
  QAction* AideMenu() const;
  QAction* MenuCheckUpdate() const;
  QAction* AideApropos() const;
  QAction* UntitledSeparator0() const;
  QAction* AidePreferences() const;
  QAction* MenuHome() const;
  QAction* AideHelp() const;
  QAction* MenuTools() const;
  QAction* MenuVoiceChoice() const;
  QAction* MenuShowHideTools() const;
  QAction* EditMenu() const;
  QAction* EditSelectAll() const;
  QAction* UntitledMenu0() const;
  QAction* EditEffacer() const;
  QAction* EditPaste() const;
  QAction* EditCopy() const;
  QAction* EditCut() const;
  QAction* UntitledMenu1() const;
  QAction* EditUndo() const;
  QAction* FichierMenu() const;
  QAction* FileQuit() const;
  QAction* FilePrtOptions() const;
  QAction* MenuRecent() const;
  QAction* MenuOpen() const;

  // Returns true to keep the window open.
  bool Event_CancelClose();
  void Event_Restore();
  void DoResize();
  void Cls() {}
  // Places the controls for the current size and paints a new backdrop.
  void InitMW();

  QMenuBar* MenuBar() const { return menuBar_; }
  // The area below the menu bar that holds the controls and shows the backdrop.
  QWidget* Content() const { return content_; }
  const BackdropNumbers& Backdrop() const { return backdrop_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QAction* Item(const char* name) const;

  QMenuBar* menuBar_ = nullptr;
  QWidget* content_ = nullptr;
  PointerHover* hover_ = nullptr;
  platform::Picture quitPicture_;
  BackdropNumbers backdrop_;
  bool wasMinimized_ = false;
};

// The single main window, created hidden on first use.
MW* MWInstance();
