#pragma once
// The hidden window whose list collects the updater's log lines.
#include <QListWidget>

#include "platform/ModalWindow.h"

class WEventLog : public platform::ModalWindow {
  Q_OBJECT
 public:
  WEventLog();

  QListWidget* List() const { return list_; }
  void CheckVersion();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QListWidget* list_;
};

// The single window, created hidden at the first call (again after it was deleted); nothing
// ever shows it.
WEventLog* WEventLogInstance();
