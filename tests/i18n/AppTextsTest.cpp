/*
 * Tests that the language chosen in the bundle's Langage.txt decides the menus, dialogs, game
 * sentences, web addresses and file error messages. The Localisation fixture creates the app
 * before each test and destroys it after. It points LangageFile at the temporary bundle, and a
 * ScriptedSystemLanguage given "en-US" lives as long as each test. Choose rewrites the file, and
 * only a later SetAppLangage makes the choice take effect. The file error test needs no app and
 * calls its functions directly.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>

#include "LangageTestSupport.h"
#include "TestBundle.h"
#include "app/App.h"
#include "app/MenuItems.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "i18n/AppTexts.h"
#include "i18n/FileErrorReport.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"

using namespace i18n_test;
using testing_support::TestBundle;

namespace {

class Localisation : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateApp();
    // Points LangageFile at the bundle's copy, the file that Choose writes and SetAppLangage
    // reads.
    LangageFile = platform::FolderItem(bundle_.ResourcesPath() + "/Langage.txt");
  }
  void TearDown() override { DestroyApp(); }

  // What the user chose, as the file keeps it.
  void Choose(int langage) {
    QFile file(LangageFile->Path());
    // Truncate drops what an earlier Choose wrote, so each choice starts from an empty file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // "Automatic = false" makes the stored index, not the system language, decide the language.
    file.write("Version = 1\nAutomatic = false\nLangage index = " + QByteArray::number(langage) +
               "\n");
  }

  TestBundle bundle_;
  ScriptedSystemLanguage system_{{"en-US"}};
};

}  // namespace

TEST_F(Localisation, TheFileDecidesAndEverythingFollows) {
  Choose(0);
  // Set to 2 first, so reading 0 afterwards shows that the file overrode the global.
  LangageIndex = 2;
  SetAppLangage();
  EXPECT_EQ(LangageIndex, 0);
  EXPECT_EQ(StrCancel, "Cancel");
  EXPECT_EQ(AideApropos()->text(), "About Countlark...");
  EXPECT_EQ(PrefsDlgInstance()->PBCancel->text(), "Cancel");
  const QString contact = AboutDlgInstance()->STmailName->text();
  EXPECT_FALSE(contact.isEmpty());

  Choose(2);
  SetAppLangage();
  EXPECT_EQ(LangageIndex, 2);
  EXPECT_EQ(FichierMenu()->text(), "Ablage");
  EXPECT_EQ(AideApropos()->text(), "Über Countlark...");
  EXPECT_EQ(AboutDlgInstance()->STemailTo->text(),
            "Anregungen und Anmerkungen schreiben Sie bitte an:");
  // The contact line is the same in every language, unlike the sentence above it.
  EXPECT_EQ(AboutDlgInstance()->STmailName->text(), contact);
  EXPECT_EQ(PrefsDlgInstance()->PBCancel->text(), "Abbrechen");
  EXPECT_EQ(StrWelcome1, "Willkommen auf diesem Spiel") << "the game texts come last";
  EXPECT_EQ(ButtonHeight, 20);
  // The message box button codes stay 1 to 7 whatever the language.
  EXPECT_EQ((std::vector{MBOk, MBCancel, MBAbort, MBRetry, MBIgnore, MBYes, MBNo}),
            (std::vector{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Localisation, RepeatedCallsDoNotAccumulate) {
  Choose(1);
  SetAppLangage();
  // Called twice on purpose: a second call must replace texts, not append to them, which the
  // newline count of 3 (four lines) checks.
  SetAppLangage();
  EXPECT_EQ(HelpFileName, "MacHelpCountlarkFrench.pdf");
  EXPECT_TRUE(HelpFileURL.startsWith("https://"));
  EXPECT_TRUE(HelpFileURL.endsWith("/Contents/Countlark/MacHelpCountlarkFrench.pdf"));
  EXPECT_TRUE(ProductsPageURL.startsWith("https://"));
  EXPECT_TRUE(ProductsPageURL.endsWith("/Contents/ProductsFrench.html"));
  EXPECT_TRUE(WebFolderURL.endsWith("/Contents/Countlark/"));
  // The part before "/Contents/" is the site, and both addresses must share it.
  EXPECT_EQ(ProductsPageURL.section("/Contents/", 0, 0), WebFolderURL.section("/Contents/", 0, 0))
      << "one site address";
  EXPECT_TRUE(StrMailTo.startsWith("mailto:"));
  EXPECT_EQ(StrAboutText.count('\n'), 3);
}

TEST_F(Localisation, TextsWhereATypoWouldHide) {
  Choose(0);
  SetAppLangage();
  // The apostrophe is the typographic one, U+2019, not ASCII.
  EXPECT_EQ(StrDontSave, QString("Don") + QChar(0x2019) + "t Save");
  EXPECT_EQ(
      StrAboutText.split('\n'),
      (QStringList{"     Countlark is a game to learn to count (for children less than 7 years).",
                   "     Type F1 for access to the help file.",
                   "     Modification date: March 14, 2016",
                   "           Creation date: July 28, 2014"}));

  Choose(2);
  SetAppLangage();
  EXPECT_EQ(StrVersion, "Version");
  EXPECT_EQ(
      StrAboutText.split('\n'),
      (QStringList{"   Countlark ist ein Spiel zu lernen, zu zählen (für Kinder unter 7 Jahren).",
                   "   Geben Sie F1 für Zugriff in der Hilfe.", "",
                   "   Datum der Änderung: 14. März 2016",
                   "         Erstellungsdatum: 28. Juli 2014"}));
}

TEST(FileErrorMessage, KnownAndUnknownCodes) {
  const struct {
    int langage;
    int code;
    const char* text;
  } cases[] = {
      {0, 42, "Error Read/Write. file: notes.txt\nUnknown error I/O  (42)."},
      {1, -3, "Erreur Lecture/Ecriture. Fichier: notes.txt\nErreur inconnue E/S  (-3)."},
      {2, 42, "Fehler Lesen/Schreiben. Datei: notes.txt\nUnbekannter Fehler I / O (42)."},
      {0, 101, "notes.txt\nFile not found."},
      {2, 105, "notes.txt\nUngültiger Name oder die Datei bereits vorhanden."},
      {7, 102, "notes.txt\nAccess denied."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileErrorText(c.langage, "notes.txt", c.code), QString::fromUtf8(c.text)) << c.code;
  EXPECT_EQ(FileErrorTitle(1), "Attention !");
}

TEST_F(Localisation, AMenuBarWithoutPrinterOptionsIsLocalised) {
  QAction* printer = FilePrtOptions();
  ASSERT_NE(printer, nullptr);
  // Detaches the printer options action from every widget that holds it, so FilePrtOptions finds
  // none and SetAppLangage must cope.
  for (QObject* holder : printer->associatedObjects())
    if (auto* widget = qobject_cast<QWidget*>(holder)) widget->removeAction(printer);
  ASSERT_EQ(FilePrtOptions(), nullptr);
  Choose(1);
  EXPECT_NO_THROW(SetAppLangage());
  EXPECT_EQ(AideHelp()->text(), "Aide de Countlark...");
}

TEST_F(Localisation, ThePopupIsFilledWithoutRunningItsChangeHandling) {
  QComboBox* popup = PrefsDlgInstance()->PPLangage;
  QSignalSpy changed(popup, &QComboBox::currentIndexChanged);
  QSignalSpy activated(popup, &QComboBox::activated);

  Choose(2);
  SetAppLangage();
  const struct {
    bool automatic;
    int index;
    int row;
  } cases[] = {{true, 2, 0}, {false, 0, 1}, {false, 2, 3}, {false, 7, -1}, {false, -2, -1}};
  for (const auto& c : cases) {
    LangageAutomatic = c.automatic;
    LangageIndex = c.index;
    SetPopupLangage();
    EXPECT_EQ(popup->currentIndex(), c.row) << c.index;
  }
  ASSERT_EQ(popup->count(), 4);
  EXPECT_EQ(popup->itemText(0), "Automatik");
  EXPECT_EQ(popup->itemText(3), "Deutsch");
  // Neither spy counts a signal, so filling the popup never triggers the preferences' change
  // handling.
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(activated.count(), 0);
}

TEST_F(Localisation, TheFrameworksOwnDialogsSpeakTheLanguageInForce) {
  const struct {
    int langage;
    const char* cancel;
    const char* pageSetupTitle;
  } cases[] = {
      {1, "Annuler", "Mise en page"},
      {2, "Abbrechen", "Seite einrichten"},
      {0, "Cancel", "Page Setup"},
      {1, "Annuler", "Mise en page"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.langage);
    Choose(c.langage);
    SetAppLangage();
    // Qt's own standard button and page setup dialog must follow the language that SetAppLangage
    // put in force.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().toStdString(), c.cancel);
    QPrinter printer;
    QPageSetupDialog setup(&printer);
    EXPECT_EQ(setup.windowTitle().toStdString(), c.pageSetupTitle);
  }
}
