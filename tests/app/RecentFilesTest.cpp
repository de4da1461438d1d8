#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "app/App.h"
#include "app/MenuItems.h"
#include "app/RecentFiles.h"
#include "i18n/Langage.h"

namespace {

// The menu item's text, then the seven texts in their order; null: the pass changes nothing.
struct RecentsPass {
  int langage;
  const char* texts[8];
};

const char* const kGerman[8] = {
    "Neueste Dateien Liste",
    "Dieses Element löschen",
    "Letzte Datei öffnen",
    "Neueste Dateien Liste",
    "Erase den letzten Dateilisten",
    "Öffnen",
    "Aus Liste entfernen",
    "Sie wollen wirklich die Liste der zuletzt geöffneten Dateien löschen?"};

// Passes in this order: each language, then indexes out of range, which keep the German texts.
const RecentsPass kPasses[] = {
    {0,
     {"Recent files list", "Erase this item", "Open a recent file", "Recent files list",
      "Erase the recent files list", "Open", "Remove from list",
      "You really want to delete the list of recent files ?"}},
    {1,
     {"Liste des fichiers récents", "Effacer cet élément", "Ouvrir un fichier récent",
      "Liste des fichiers récents", "Efface la liste des fichiers récents", "Ouvrir",
      "Retirer de la liste", "Vous voulez vraiment effacer la liste des fichiers récents ?"}},
    {2,
     {kGerman[0], kGerman[1], kGerman[2], kGerman[3], kGerman[4], kGerman[5], kGerman[6],
      kGerman[7]}},
    {3,
     {kGerman[0], kGerman[1], kGerman[2], kGerman[3], kGerman[4], kGerman[5], kGerman[6],
      kGerman[7]}},
    {-1,
     {kGerman[0], kGerman[1], kGerman[2], kGerman[3], kGerman[4], kGerman[5], kGerman[6],
      kGerman[7]}},
};

QStringList ModuleTexts() {
  return {MenuRecent()->text(), StrEraseItem, StrOpenRecent,     StrRecentList,
          StrEraseRecentList,   StrOpen,      StrRemoveFromList, StrConfirmEraseList};
}

}  // namespace

TEST(RecentFiles, TextsFollowEachLanguageAndTheWindowKeepsNoEntry) {
  CreateApp();
  for (const RecentsPass& pass : kPasses) {
    SCOPED_TRACE(pass.langage);
    LangageIndex = pass.langage;
    SetRecentsLangage();
    QStringList expected;
    for (const char* text : pass.texts) expected << QString::fromUtf8(text);
    EXPECT_EQ(ModuleTexts(), expected);
  }

  // A chosen file leaves no entry; erasing with the window's button neither adds nor removes
  // anything, and its contextual menu refuses.
  RecentsAdd(platform::FolderItem("/tmp/notes.bef"));
  WRecents* window = WRecentsInstance();
  EXPECT_EQ(WRecentsInstance(), window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Fichiers récents"));
  EXPECT_EQ(window->PBErase->text(), QStringLiteral("Sans_titre"));
  EXPECT_EQ(window->PPRecents->count(), 0);
  window->PBErase->click();
  EXPECT_EQ(window->PPRecents->count(), 0);
  EXPECT_EQ(window->PPRecents->currentIndex(), -1);
  window->PPRecents->setCurrentIndex(3);  // no such entry
  EXPECT_EQ(window->PPRecents->currentIndex(), -1);
  EXPECT_FALSE(window->PPRecents_ConstructContextualMenu());
  EXPECT_FALSE(window->isVisible());
}
