#pragma once
// The recent-files module: no list is kept; its window is built but never shown.
#include <QComboBox>
#include <QPushButton>
#include <QString>

#include "platform/FolderItem.h"
#include "platform/ModalWindow.h"

extern QString StrEraseItem, StrOpenRecent, StrRecentList, StrEraseRecentList, StrOpen,
    StrRemoveFromList, StrConfirmEraseList;

// The open command hands each chosen file here; nothing is kept.
void RecentsAdd(const platform::FolderItem& file);
// A missing document is handed here; nothing is kept.
void RecentsRemove(const platform::FolderItem& file);
// Localises the File menu's recent-files item and the module's texts.
void SetRecentsLangage();

class WRecents : public platform::ModalWindow {
  Q_OBJECT
 public:
  WRecents();

  bool CanChange = false;
  QPushButton* PBErase = nullptr;
  QComboBox* PPRecents = nullptr;

  void PBErase_Action() {}
  void PPRecents_Change() {}
  bool PPRecents_ConstructContextualMenu() { return false; }
  void Init() {}
};

WRecents* WRecentsInstance();
