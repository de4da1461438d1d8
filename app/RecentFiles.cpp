/*
 * Holds the language-dependent texts of the recent-files feature in globals, and builds the small
 * WRecents window. SetRecentsLangage copies one row of a three-row table, chosen by LangageIndex,
 * into those globals and into the Recent menu item's text. WRecents is a fixed-size black window
 * holding an erase button above a popup list; both controls call its handlers.
 */
#include "app/RecentFiles.h"

#include <QAction>
#include <QPalette>

#include "app/MenuItems.h"
#include "i18n/Langage.h"

// Empty until SetRecentsLangage runs with an index from 0 to 2.
QString StrEraseItem, StrOpenRecent, StrRecentList, StrEraseRecentList, StrOpen, StrRemoveFromList,
    StrConfirmEraseList;

void RecentsAdd(const platform::FolderItem&) {}
void RecentsRemove(const platform::FolderItem&) {}

namespace {
struct RecentTexts {
  const char* menu;
  const char* eraseItem;
  const char* openRecent;
  const char* recentList;
  const char* eraseRecentList;
  const char* open;
  const char* removeFromList;
  const char* confirmEraseList;
};

// Rows are English, French and German, in that order; each row lists its texts in the order of
// RecentTexts' fields.
constexpr RecentTexts kTexts[3] = {
    {"Recent files list", "Erase this item", "Open a recent file", "Recent files list",
     "Erase the recent files list", "Open", "Remove from list",
     "You really want to delete the list of recent files ?"},
    {"Liste des fichiers récents", "Effacer cet élément", "Ouvrir un fichier récent",
     "Liste des fichiers récents", "Efface la liste des fichiers récents", "Ouvrir",
     "Retirer de la liste", "Vous voulez vraiment effacer la liste des fichiers récents ?"},
    {"Neueste Dateien Liste", "Dieses Element löschen", "Letzte Datei öffnen",
     "Neueste Dateien Liste", "Erase den letzten Dateilisten", "Öffnen", "Aus Liste entfernen",
     "Sie wollen wirklich die Liste der zuletzt geöffneten Dateien löschen?"},
};
}  // namespace

void SetRecentsLangage() {
  // An index outside 0 to 2 leaves every text, and the menu item, unchanged.
  if (LangageIndex < 0 || LangageIndex > 2) return;
  const RecentTexts& t = kTexts[LangageIndex];
  // Looks up the item twice. MenuRecent throws when there is no application or menu bar; the check
  // here only covers a bar without that item.
  if (MenuRecent()) MenuRecent()->setText(QString::fromUtf8(t.menu));
  StrEraseItem = QString::fromUtf8(t.eraseItem);
  StrOpenRecent = QString::fromUtf8(t.openRecent);
  StrRecentList = QString::fromUtf8(t.recentList);
  StrEraseRecentList = QString::fromUtf8(t.eraseRecentList);
  StrOpen = QString::fromUtf8(t.open);
  StrRemoveFromList = QString::fromUtf8(t.removeFromList);
  StrConfirmEraseList = QString::fromUtf8(t.confirmEraseList);
}

WRecents::WRecents() : platform::ModalWindow(true) {
  setObjectName(QStringLiteral("WRecents"));
  setWindowTitle(QStringLiteral("Fichiers récents"));
  setFixedSize(300, 94);
  // Without autofill, the palette's black window color would not be painted as the background.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);

  PBErase = new QPushButton(QStringLiteral("Sans_titre"), this);
  PBErase->setObjectName(QStringLiteral("PBErase"));
  // Both controls are 260 pixels wide at x = 20, which leaves 20-pixel margins in the 300-pixel
  // window.
  PBErase->setGeometry(20, 14, 260, 16);
  QFont small = PBErase->font();
  small.setPixelSize(10);
  PBErase->setFont(small);
  connect(PBErase, &QPushButton::clicked, this, [this] { PBErase_Action(); });

  PPRecents = new QComboBox(this);
  PPRecents->setObjectName(QStringLiteral("PPRecents"));
  PPRecents->setGeometry(20, 39, 260, 20);
  QFont popup = PPRecents->font();
  popup.setPixelSize(12);
  PPRecents->setFont(popup);
  // QComboBox also emits this signal when items are added to an empty list or its index is set
  // from code, not only when the user picks an item.
  connect(PPRecents, &QComboBox::currentIndexChanged, this, [this] { PPRecents_Change(); });
}

// Created on the first call and never deleted; later calls return the same window.
WRecents* WRecentsInstance() {
  static WRecents* window = new WRecents;
  return window;
}
