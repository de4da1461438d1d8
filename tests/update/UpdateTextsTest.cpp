// The update texts: every step of the language set-up in the three languages, the windows'
// titles and captions included; other indexes change nothing and make no window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <functional>

#include "UpdateTestSupport.h"
#include "app/App.h"
#include "app/MenuItems.h"
#include "dialogs/PrefsDlg.h"
#include "i18n/AppTexts.h"
#include "i18n/Langage.h"
#include "update/UpdateDlg.h"
#include "update/Updater.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

namespace {

// Each row pairs a label, streamed into failure messages, with a reader that fetches the live
// value at call time, so global strings, widget captions and window titles are all checked the
// same way. The index into text is the same number as LangageIndex.
struct Step {
  const char* target;
  std::function<QString()> read;
  const char* text[3];  // English, French, German
};

// Wraps windowTitle so that window rows fit the same QString-returning reader shape as the button
// and string rows.
QString Title(QWidget* w) { return w->windowTitle(); }

// The table is built once, on the first call, and then shared by every test. Building it stores
// only the lambdas; each reader runs only when a test calls it, so a read always sees the values
// left by the latest SetUpdateLangage.
const std::vector<Step>& Steps() {
  static const std::vector<Step> steps = {
      {"StrUnzipInstructions",
       [] { return StrUnzipInstructions; },
       {"Unzip @ \nand follow the intructions in file Installation",
        "Décompressez le fichier @\n et suivez les intructions du fichier Installation",
        "Unzip @\nUnd folgen Sie den Anweisungen in Datei Installation"}},
      {"WLoadUpdate.PBGo",
       [] { return WLoadUpdateInstance()->PBGo->text(); },
       {"Download the update", "Télécharger la mise à jour", "Laden Sie das Update"}},
      {"WLoadUpdate.PBUpdate",
       [] { return WLoadUpdateInstance()->PBUpdate->text(); },
       {"Do update", "Faire la mise à jour", "Zur Aktualisierung"}},
      {"WLoadUpdate",
       [] { return Title(WLoadUpdateInstance()); },
       {"Downloading", "Téléchargement", "Herunterladen"}},
      {"StrWebKitRequired",
       [] { return StrWebKitRequired; },
       {"This program update ask for libwebkitgtk version 1.\nUbuntu 12 only includes WebKit v3 "
        "and does not provide any backward compatible versions. On Ubuntu 12, you need to "
        "install WebKit version 1:\n     sudo apt-get install libwebkitgtk-1.0.0",
        "Le programme de mise à jour demande libwebkitgtk version 1.\nLes versions >= 12 "
        "d'Ubuntu ne disposent plus de cette librairie. Sur Ubuntu 12, vous devez installer "
        "WebKit version 1.\n     Tapez dans terminal:\n\n     sudo apt-get install "
        "libwebkitgtk-1.0.0",
        "Dieses Programm Update für libwebkitgtk Version 1 zu fragen.\nUbuntu 12 enthält nur "
        "WebKit v3 und stellt keine abwärtskompatibel Versionen. Auf Ubuntu 12, müssen Sie "
        "WebKit-Version 1 zu installieren:\n     sudo apt-get install libwebkitgtk-1.0.0"}},
      {"StrSparkleFailed",
       [] { return StrSparkleFailed; },
       {"Failed to initialize Sparkle", "Echec à l'initialisation de Sparkle",
        "Fehler bei der Initialisierung von Sparkle"}},
      {"MenuCheckUpdate",
       [] { return MenuCheckUpdate()->text(); },
       {"Check for update", "Vérifier les mises à jour", "Nach Updates suchen"}},
      {"StrYourApplication",
       [] { return StrYourApplication; },
       {"Your application ", "Votre application ", "Ihre Anwendung "}},
      {"StrIsUpToDate",
       [] { return StrIsUpToDate; },
       {" is uptodate.", " est à jour.", " aktuell ist."}},
      {"StrNewerVersion",
       [] { return StrNewerVersion; },
       {"There is a newer version (", "Il existe une version plus récente (",
        "Es gibt eine neuere Version ("}},
      {"StrVersionOf", [] { return StrVersionOf; }, {") of ", ") de ", ") von"}},
      {"StrWishToUpdate",
       [] { return StrWishToUpdate; },
       {" Do you wish to obtain the update ?", " Voulez-vous obtenir la mise à jour ?",
        " Möchten Sie das Update zu erhalten?"}},
      {"PrefsDlg.CBUpdAtStart",
       [] { return PrefsDlgInstance()->CBUpdAtStart->text(); },
       {"Check for updates at start", "Vérifier les mises à jour au démarrage",
        "Nach Updates beim Start"}},
      {"StrNotConnected",
       [] { return StrNotConnected; },
       {"You are not connected to a network.\nYou cannot check for update...",
        "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
        "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates "
        "suchen..."}},
      {"UpdateDlg",
       [] { return Title(UpdateDlgInstance()); },
       {"Checking update", "Vérification des mises à jour", "Update-Prüfung aus"}},
      {"UpdateDlg.PBOk", [] { return UpdateDlgInstance()->PBOk->text(); }, {"Ok", "Ok", "Ok"}},
      {"UpdateDlg.PBYes", [] { return UpdateDlgInstance()->PBYes->text(); }, {"Yes", "Oui", "Ja"}},
      {"UpdateDlg.PBNo", [] { return UpdateDlgInstance()->PBNo->text(); }, {"No", "Non", "Nein"}},
      {"UpdateDlg.PBAbort",
       [] { return UpdateDlgInstance()->PBAbort->text(); },
       {"Abort", "Abandonner", "Aufgeben"}},
      {"StrVersionWarning",
       [] { return StrVersionWarning; },
       {"Warging ! The version numbers", "Attention ! Les numéros de version",
        "Achtung! Die Versionsnummern"}},
      {"StrVersionBadFormat",
       [] { return StrVersionBadFormat; },
       {" are not well formatted", " ne sont pas correctement formatés",
        " nicht korrekt formatiert"}},
      {"StrVersionOr", [] { return StrVersionOr; }, {" or ", " ou ", " oder "}},
      {"StrCompressionFailed",
       [] { return StrCompressionFailed; },
       {"The compression of the application has failed.",
        "Échec de la compression de l'application.",
        "Fehler bei der Komprimierung der Anwendung."}},
      {"WEventLog",
       [] { return Title(WEventLogInstance()); },
       {"Events Log", "Registre des événements", "Bericht der Ereignisse"}},
      {"StrSearchingUpdates",
       [] { return StrSearchingUpdates; },
       {"Please wait, searching for updates on the web...",
        "Patientez SVP, recherche des mises à jour sur le web...",
        "Bitte warten, Suche nach Updates im Internet..."}},
      {"StrNotFoundShort",
       [] { return StrNotFoundShort; },
       {"Not Found.", "est introuvable", "nicht gefunden"}},
      {"StrGoDownload",
       [] { return StrGoDownload; },
       {"CountlarkGo download.\nBefore execute  exit Countlark. ",
        "CountlarkVa télécharger .\nAvant d'éxécuter  quittez Countlark.",
        "Go Countlarkzum Download .\nVor der Durchführung von  verlassen Countlark."}},
      {"StrLinkBlocked",
       [] { return StrLinkBlocked; },
       {"If the web link you seem blocked, during the audit of updates, click the menu Countlark",
        "Si la liaison web vous parait bloquée, durant la vérification des mises à jour, "
        "cliquez sur le menu Countlark",
        "Wenn die Web-Link scheinen stecken, bei der Überprüfung von Updates, klicken Sie auf "
        "das Menü Countlark"}},
      {"StrResearchAt",
       [] { return StrResearchAt; },
       {"Research at:", "La recherche à l'adresse:", "Die Forschung an:"}},
      {"StrUnsuccessful",
       [] { return StrUnsuccessful; },
       {"is unsuccessful. Do you want to continue ?", "est infructueuse. Voulez-vous continuer ?",
        "fehlgeschlagen ist. Wollen Sie fortfahren ?"}},
      // Set twice; the second value stays.
      {"StrDescriptionFile",
       [] { return StrDescriptionFile; },
       {"The description file:", "Le fichier de description:", "Die Beschreibungsdatei:"}},
      {"StrNotFound",
       [] { return StrNotFound; },
       {" was not found.", " n'a pas été trouvé.", " wurde nicht gefunden."}},
      {"StrDownloadFailed",
       [] { return StrDownloadFailed; },
       {"Warning ! Download is not successfull", "Attention ! Le téléchargement n'est pas réussi",
        "Achtung! Der Download ist nicht erfolgreich"}},
      {"StrDownloadOk",
       [] { return StrDownloadOk; },
       {"Download is successfull", "Le téléchargement est réussi", "Der Download ist erfolgreich"}},
      {"StrFileDownloaded",
       [] { return StrFileDownloaded; },
       {"The file @ has been downloaded to your desktop. It will be launched a first time by "
        "#.\nUse this first launch to uninstall previous versions. Run a second time this file "
        "to install the new version",
        "Le fichier @ a été téléchargé sur votre bureau. Il va être lancé une première fois par "
        "#.\nUtilisez ce premier lancement pour désinstaller la version précedente. Lancer une "
        "deuxième fois ce fichier pour installer la nouvelle version.",
        "Die Datei hat @ auf Ihren Desktop heruntergeladen. Es wird ein erstes Mal von #Y. "
        "gestartet werden\nMit diesem ersten Start zu früheren Versionen zu deinstallieren. "
        "Führen Sie ein zweites Mal diese Datei, um die neue Version installieren"}},
  };
  return steps;
}

// Takes a snapshot of every row's current value in table order. Comparing two snapshots shows
// whether a later set-up changed anything at all, without naming each row again.
QStringList Values() {
  QStringList values;
  for (const Step& s : Steps()) values.append(s.read());
  return values;
}

class UpdateTexts : public ::testing::TestWithParam<int> {
 protected:
  // Every case starts from CreateApp, because the texts, the windows and LangageIndex are shared
  // program state that earlier tests may have changed.
  void SetUp() override {
    CreateApp();
    ButtonHeight = 20;
    // The archive name is written into the download texts. With it empty, StrGoDownload comes out
    // as the table's "CountlarkGo download.\nBefore execute  exit Countlark. ", where the two
    // spaces mark the empty name.
    UpdateFileName.clear();
  }
};

TEST_P(UpdateTexts, EveryStepTakesItsLanguage) {
  // The parameter is both the value stored in LangageIndex and the column read from each row's
  // text.
  const int language = GetParam();
  // From another language first, so that every value is seen to change.
  LangageIndex = (language + 1) % 3;
  // Worked through: for German (2) the first call uses (2 + 1) % 3 = 0, which is English; for
  // English (0) it uses French (1). Each expected value therefore differs from what the first call
  // left, except rows that match in every language, such as "Ok".
  SetUpdateLangage();
  LangageIndex = language;
  SetUpdateLangage();
  for (const Step& s : Steps()) {
    // The row's target is streamed so that a failing comparison names the text or widget it
    // belongs to.
    EXPECT_EQ(s.read(), QString::fromUtf8(s.text[language])) << s.target;
  }
  // A third call with the same index must give the same snapshot, so the set-up assigns each value
  // outright rather than building on what an earlier call left.
  const QStringList once = Values();
  SetUpdateLangage();
  EXPECT_EQ(Values(), once);
  // None of the windows is shown.
  EXPECT_FALSE(WLoadUpdateInstance()->isVisible());
  EXPECT_FALSE(UpdateDlgInstance()->isVisible());
  EXPECT_FALSE(WEventLogInstance()->isVisible());
}

// 0, 1 and 2 are the only indexes the table has columns for, and the lambda turns each into a
// readable test-name suffix.
INSTANTIATE_TEST_SUITE_P(Languages, UpdateTexts, ::testing::Values(0, 1, 2), [](const auto& info) {
  return std::string(info.param == 0 ? "English" : info.param == 1 ? "French" : "German");
});

// Looks only at top-level widgets that already exist, matched by objectName. It never goes through
// the instance accessors, which the test cannot rely on here.
bool WindowExists(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) return true;
  return false;
}

TEST(UpdateTextsOutside, AnIndexOutsideTheLanguagesChangesNothingAndMakesNoWindow) {
  CreateApp();
  // With the three windows deleted, any window that WindowExists finds afterwards can only have
  // been made by the SetUpdateLangage calls below.
  delete WLoadUpdateInstance();
  delete UpdateDlgInstance();
  delete WEventLogInstance();
  // Gives three values that no language writes: a menu text of the test's own and two empty
  // strings. Each must still be there after the out-of-range calls.
  MenuCheckUpdate()->setText("Check Update");
  StrSparkleFailed.clear();
  StrDownloadOk.clear();
  // Covers indexes past the last language (3 and 5) and one below the first (-1); each call must
  // leave everything untouched.
  for (int index : {3, -1, 5}) {
    LangageIndex = index;
    SetUpdateLangage();
  }
  EXPECT_FALSE(WindowExists("WLoadUpdate"));
  EXPECT_FALSE(WindowExists("UpdateDlg"));
  EXPECT_FALSE(WindowExists("WEventLog"));
  EXPECT_EQ(MenuCheckUpdate()->text(), "Check Update");
  EXPECT_TRUE(StrSparkleFailed.isEmpty());
  EXPECT_TRUE(StrDownloadOk.isEmpty());

  // After French, an outside index leaves the French values.
  LangageIndex = 1;
  SetUpdateLangage();
  const QStringList french = Values();
  LangageIndex = 5;
  SetUpdateLangage();
  EXPECT_EQ(Values(), french);
  // The menu text is checked on its own as well, because earlier in this test it was set to "Check
  // Update"; the French value shows that index 1 did replace it and that index 5 then left it.
  EXPECT_EQ(MenuCheckUpdate()->text(), QString::fromUtf8("Vérifier les mises à jour"));
}

// A plain TEST rather than the fixture, so it sets and clears the archive name itself.
TEST(UpdateTextsOutside, TheDownloadNoticeTakesTheArchiveNameOfTheMoment) {
  CreateApp();
  UpdateFileName = "countlark.zip";
  LangageIndex = 0;
  SetUpdateLangage();
  EXPECT_EQ(StrGoDownload,
            "CountlarkGo downloadcountlark.zip.\nBefore execute countlark.zip exit Countlark. ");
  // The name is global, so it is cleared again here and cannot leak into later tests' texts.
  UpdateFileName.clear();
}

}  // namespace
