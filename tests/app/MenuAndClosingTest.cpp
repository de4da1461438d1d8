/*
 * Checks the main menu bar and the ways the program quits. A table lists every menu and entry in
 * bar order, with its kind, built text and portable shortcut, and the first test compares it to
 * the bar. Other tests check the global and window accessors, the texts after a language change,
 * and that each quit path requests exit once. Further tests cover the unsaved-changes question on
 * quitting and the single fatal-error box shown when a command fails.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <thread>

#include "TestBundle.h"
#include "app/App.h"
#include "app/MainWindow.h"
#include "app/MenuItems.h"
#include "app/SoundQueue.h"
#include "i18n/AppTexts.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"

namespace {

// One bar item: its object name, kind, the text as built and its shortcut text; a text of "-"
// marks a separator.
struct ItemRow {
  const char* name;
  MenuItemKind kind;
  const char* text;
  const char* shortcut;  // portable text; "" none
};

// Listed in flattened bar order, each menu followed by its own entries. The four menu rows plus
// twenty entries give the order the first test expects.
const ItemRow kBar[] = {
    {"FichierMenu", MenuItemKind::MenuItem, "&Fichier", ""},
    {"MenuOpen", MenuItemKind::MenuItem, "Open", "Ctrl+O"},
    {"MenuRecent", MenuItemKind::MenuItem, "Sans_titre", ""},
    {"FilePrtOptions", MenuItemKind::MenuItem, "Mise en page...", ""},
    {"FileQuit", MenuItemKind::QuitMenuItem, "Quitter", "Ctrl+Q"},
    {"EditMenu", MenuItemKind::MenuItem, "Édition", ""},
    {"EditUndo", MenuItemKind::MenuItem, "Annuler", "Ctrl+Z"},
    {"UntitledMenu1", MenuItemKind::MenuItem, "-", ""},
    {"EditCut", MenuItemKind::MenuItem, "Couper", "Ctrl+X"},
    {"EditCopy", MenuItemKind::MenuItem, "&Copier", "Ctrl+C"},
    {"EditPaste", MenuItemKind::MenuItem, "Coller", "Ctrl+V"},
    {"EditEffacer", MenuItemKind::MenuItem, "Effacer", ""},
    {"UntitledMenu0", MenuItemKind::MenuItem, "-", ""},
    {"EditSelectAll", MenuItemKind::MenuItem, "Tout Sélectionner", "Ctrl+A"},
    {"MenuTools", MenuItemKind::MenuItem, "Tools", ""},
    {"MenuShowHideTools", MenuItemKind::MenuItem, "Show tools", ""},
    {"MenuVoiceChoice", MenuItemKind::MenuItem, "Choix de la voix", "Ctrl+T"},
    {"AideMenu", MenuItemKind::MenuItem, "Aide", ""},
    {"AideHelp", MenuItemKind::MenuItem, "Aide de Quorvane...", "F1"},
    {"MenuHome", MenuItemKind::MenuItem, "Brelmoor House", ""},
    {"AidePreferences", MenuItemKind::PrefsMenuItem, "Préférences...", "Ctrl+,"},
    {"UntitledSeparator0", MenuItemKind::MenuItem, "-", ""},
    {"AideApropos", MenuItemKind::AppleMenuItem, "À propos...", "Ctrl+:"},
    {"MenuCheckUpdate", MenuItemKind::AppleMenuItem, "Check Update", "Ctrl+;"},
};

}  // namespace

TEST(MenuBar, BuiltOnceWithEveryItemKindTextAndShortcut) {
  QMenuBar* bar = MainMenuBarInstance();
  // A second call must return the same bar, so the bar is built only once.
  EXPECT_EQ(MainMenuBarInstance(), bar);
  ASSERT_EQ(bar->actions().size(), 4);
  int entries = 0;
  QStringList order;
  for (QAction* menu : bar->actions()) {
    order << menu->objectName();
    for (QAction* entry : menu->menu()->actions()) {
      order << entry->objectName();
      ++entries;
    }
  }
  EXPECT_EQ(entries, 20);
  QStringList expectedOrder;
  for (const ItemRow& row : kBar) expectedOrder << row.name;
  EXPECT_EQ(order, expectedOrder);
  for (const ItemRow& row : kBar) {
    SCOPED_TRACE(row.name);
    QAction* item = FindMenuItem(bar, row.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(KindOf(item), row.kind);
    // Separators are recognised by their table text and must carry an empty text whatever the
    // table holds.
    const bool separator = QString::fromUtf8(row.text) == "-";
    EXPECT_EQ(item->isSeparator(), separator);
    EXPECT_EQ(item->text(), separator ? QString() : QString::fromUtf8(row.text))
        << "a separator carries no text for the style to draw beside its line";
    EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromUtf8(row.shortcut)));
    EXPECT_TRUE(item->isVisible());
  }
}

TEST(MenuBar, GlobalAndWindowAccessorsReachTheSameItemsAndNullForAMissingOne) {
  // Before CreateApp the accessor throws the nil-object error instead of returning null.
  EXPECT_THROW(AideApropos(), platform::NilObjectException);  // no application yet
  CreateApp();
  EXPECT_EQ(AideApropos(), MWInstance()->AideApropos());
  AideApropos()->setText("About");
  EXPECT_EQ(MWInstance()->AideApropos()->text(), "About");
  EXPECT_EQ(KindOf(MWInstance()->FileQuit()), MenuItemKind::QuitMenuItem);

  QAction* recent = MenuRecent();
  // Removing the recent item from every menu makes the name lookup fail, and both accessors then
  // return null rather than throwing.
  for (QAction* menu : MainMenuBarInstance()->actions()) menu->menu()->removeAction(recent);
  EXPECT_EQ(MenuRecent(), nullptr);
  EXPECT_EQ(MWInstance()->MenuRecent(), nullptr);

  // Off the main thread an accessor refuses before it looks anything up.
  bool refused = false;
  // The accessor runs on a new thread and must throw the UI-thread error. The flag is read only
  // after join, so no lock is needed.
  std::thread other([&] {
    try {
      MenuOpen();
    } catch (const platform::ThreadAccessingUIException&) {
      refused = true;
    }
  });
  other.join();
  EXPECT_TRUE(refused);
}

TEST(MenuBar, TextsAfterLocalisation) {
  testing_support::TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  SetSystemUiLanguagesForTesting(QStringList{"fr_FR"});
  CreateApp();
  // Automatic mode with a French system language makes GetAutoLangage choose the index whose texts
  // are checked below, before the file is opened and applied.
  LangageAutomatic = true;
  LangageIndex = GetAutoLangage();
  OpenLangageFile();
  SetAppLangage();
  EXPECT_EQ(MenuCheckUpdate()->text(), QString::fromUtf8("Vérifier les mises à jour"));
  EXPECT_EQ(MenuRecent()->text(), QString::fromUtf8("Liste des fichiers récents"));
  // An item that keeps its built text in every language.
  EXPECT_EQ(MWInstance()->MenuHome()->text(), "Brelmoor House");
  SetSystemUiLanguagesForTesting(std::nullopt);
}

TEST(MenuBar, TheQuitItemSpeaksTheLanguageInForceAndSeparatorsStayLines) {
  testing_support::TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  CreateApp();
  // Each case pairs a language file with the Quit text it must give. The last case returns to
  // index 0 to show that a change back is applied too.
  const struct {
    const char* file;
    const char* quit;
  } cases[] = {
      {"Version = 1\nAutomatic = false\nLangage index = 0\n", "Quit"},
      {"Version = 1\nAutomatic = false\nLangage index = 1\n", "Quitter"},
      {"Version = 1\nAutomatic = false\nLangage index = 2\n", "Beenden"},
      {"Version = 1\nAutomatic = false\nLangage index = 0\n", "Quit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quit);
    QFile file(bundle.ResourcesPath() + "/Langage.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.file);
    file.close();
    // Pointing LangageFile at the rewritten file makes SetAppLangage read it instead of whatever
    // file was current.
    LangageFile = platform::FolderItem(file.fileName());
    SetAppLangage();
    EXPECT_EQ(MWInstance()->FileQuit()->text(), QString::fromUtf8(c.quit));
    // Relocalising must not give any separator a text.
    for (const char* name : {"UntitledMenu1", "UntitledMenu0", "UntitledSeparator0"}) {
      QAction* separator = FindMenuItem(MainMenuBarInstance(), name);
      ASSERT_NE(separator, nullptr) << name;
      EXPECT_TRUE(separator->isSeparator()) << name;
      EXPECT_TRUE(separator->text().isEmpty()) << name;
    }
  }
}

namespace {

// A named way of quitting, run as a plain function with no arguments.
struct QuitPath {
  const char* name;
  void (*act)();
};

void PrintTo(const QuitPath& path, std::ostream* os) { *os << path.name; }

// The close box, the Quit menu item and a press on the quit picture must all end the same way.
const QuitPath kQuitPaths[] = {
    {"CloseBox", [] { MWInstance()->close(); }},
    {"QuitItem", [] { MWInstance()->FileQuit()->trigger(); }},
    {"QuitPicture", [] { MWInstance()->CnvsQuit_MouseDown(10, 10); }},
};

class Closing : public ::testing::TestWithParam<QuitPath> {};

}  // namespace

TEST_P(Closing, EachPathQuitsOnceWithoutAQuestion) {
  testing_support::TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());
  App* app = CreateApp();
  SoundThread = new ThreadSound;
  LangageIndex = 0;
  SetGameLangage();  // the goodbye clip
  MWInstance()->show();
  GetParam().act();
  EXPECT_EQ(app->ExitRequestCount(), 1);
  EXPECT_TRUE(app->QuitDone);
  EXPECT_TRUE(app->Quitter);
  // A second request during the running quit asks nothing and quits no second time.
  MWInstance()->FileQuit()->trigger();
  MWInstance()->close();
  EXPECT_EQ(app->ExitRequestCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, Closing, ::testing::ValuesIn(kQuitPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClosingWithChanges, CancelKeepsTheProgramAndDontSaveQuits) {
  App* app = CreateApp();
  app->SomeThingHasChanged = true;
  int questions = 0;
  int answer = 2;  // Cancel
  // Each quit with changes must ask exactly one three-button caution question. The answer variable
  // is changed between the two triggers to test both outcomes.
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    ++questions;
    EXPECT_EQ(request.icon, platform::MessageIcon::Caution);
    EXPECT_EQ(request.buttons.size(), 3);
    return answer;
  });
  MWInstance()->FileQuit()->trigger();
  EXPECT_EQ(questions, 1);
  // Cancel requests no exit and keeps the changed flag; the Don't Save answer below clears the
  // flag and exits once.
  EXPECT_EQ(app->ExitRequestCount(), 0);
  EXPECT_TRUE(app->SomeThingHasChanged);
  EXPECT_FALSE(app->Quitter);
  answer = 1;  // Don't Save
  MWInstance()->FileQuit()->trigger();
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(app->ExitRequestCount(), 1);
  EXPECT_FALSE(app->SomeThingHasChanged);
}

TEST(UnhandledErrors, AnErrorInACommandShowsTheFatalMessageOnce) {
  CreateApp();
  // A distinctive text lets the check tell the fatal box from any other box.
  StrFatalError = "near fatal";
  QStringList boxes;
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    boxes << request.text;
    return 0;
  });
  // The open command without its file type fails with the nil-object error.
  MenuOpen()->trigger();
  // Exactly one box with that text: the failure reaches the handler once and nothing else is
  // shown.
  EXPECT_EQ(boxes, QStringList{"near fatal"});
}
