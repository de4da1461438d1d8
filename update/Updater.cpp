/*
 * Sets up the external updater framework found beside the executable, runs update checks through
 * it, and fills the module's text globals and the captions of the update windows from one of three
 * language tables. Framework errors raised inside the guarded routines are shown in a message box
 * and end the routine; a missing menu item or application object raises the nil-object error,
 * which passes through the guard. CheckForUpdates needs InitSparkle first, since without a loaded
 * framework it only reports failure.
 */
#include "update/Updater.h"

#include <QAction>
#include <QCoreApplication>

#include "app/App.h"
#include "app/MenuItems.h"
#include "dialogs/PrefsDlg.h"
#include "i18n/Langage.h"
#include "platform/ApplicationFiles.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "update/UpdateDlg.h"
#include "update/WEventLog.h"
#include "update/WLoadUpdate.h"

namespace {
// Throws the nil-object error for a null pointer; returns it otherwise.
template <typename T>
T Must(T pointer, const char* what) {
  // Used where a null would otherwise be dereferenced; the exception names the missing object by
  // what.
  if (!pointer) throw platform::NilObjectException(what);
  return pointer;
}
}  // namespace

// Read by whoever starts the updater; nothing in this file sets or reads it.
bool CheckUpdateAtStart = false;
bool SparkleLoaded = false;
QPointer<TSUUpdater> SparkleUpdater;
QString StrSparkleFailed, StrYourApplication, StrNewerVersion, StrVersionOf, StrWishToUpdate,
    StrIsUpToDate, StrNotConnected, StrVersionWarning, StrVersionBadFormat, StrVersionOr,
    StrCompressionFailed, StrSearchingUpdates, StrNotFoundShort, StrLinkBlocked, StrResearchAt,
    StrUnsuccessful, StrDescriptionFile, StrNotFound, StrUnzipInstructions, StrDownloadFailed,
    StrDownloadOk, StrWebKitRequired, StrGoDownload, StrFileDownloaded;
// The update dialog's activation makes its window visible only when this is true, and a malformed
// version clears it.
bool ShowUpdateDialog = false;
QString UpdateURL, UpdateFileName, UpdateFileExt, UpdateFile;

// Example: an empty list of network interfaces means not connected, and CheckForUpdates stops with
// StrNotConnected.
bool IsConnected() { return !CurrentNetworkInterfaces().empty(); }

namespace {

// The framework's own errors are shown and end the routine; every other error passes on.
template <typename F>
void FrameworkGuard(F&& f) {
  // Only UpdaterFrameworkException is caught; any other exception, including the nil-object error
  // of Must, leaves the routine uncaught.
  try {
    f();
  } catch (const platform::UpdaterFrameworkException& e) {
    platform::MsgBox(e.Message());
  }
}

}  // namespace

void InitSparkle() {
  FrameworkGuard([] {
    // Set before the attempt; the failure paths below clear it, but a framework exception thrown
    // after this line leaves it true with no updater, the case CheckForUpdates tests.
    SparkleLoaded = true;
    std::optional<platform::FolderItem> framework;
    if (const std::optional<platform::FolderItem> executable = platform::ApplicationExecutable()) {
      if (const std::optional<platform::FolderItem> folder = executable->Parent()) {
        // The framework is looked for as a sibling of the executable file, in the same folder.
        framework = folder->Child(QStringLiteral("Sparkle.framework"));
      }
    }
    // No executable, no parent folder or no child item all end here with the flag cleared.
    if (!framework) {
      SparkleLoaded = false;
      platform::MsgBox(QStringLiteral("Nil folder item"));
      return;
    }
    // A false return shows StrSparkleFailed and leaves no updater.
    if (!platform::UpdaterFramework::LoadFramework(*framework)) {
      platform::MsgBox(StrSparkleFailed);
      SparkleLoaded = false;
      return;
    }
    // Lives as long as the application object.
    SparkleUpdater = new TSUUpdater(QCoreApplication::instance());
    SparkleUpdater->CheckVersion();
    // Reached only after a successful load, so the menu item is shown here; a missing item throws
    // past the guard.
    Must(MenuCheckUpdate(), "MenuCheckUpdate")->setVisible(SparkleLoaded);
  });
}

void CheckForUpdates(bool interactive) {
  FrameworkGuard([interactive] {
    // Checked before the framework state, so an offline machine gets the same message whether the
    // framework loaded or not.
    if (!IsConnected()) {
      platform::MsgBox(StrNotConnected);
      return;
    }
    if (SparkleLoaded) {
      // Loaded but the updater could not be made: there is nothing to ask.
      if (!SparkleUpdater) {
        platform::MsgBox(StrSparkleFailed);
        return;
      }
      if (interactive)
        SparkleUpdater->checkForUpdates();
      else
        SparkleUpdater->checkForUpdateInformation();
      return;
    }
    // Without the framework, the application's network interface is queried and the failure
    // message shown; a missing application object throws past the guard.
    Must(GetApp(), "App")->GetNetworkInterface();
    platform::MsgBox(StrSparkleFailed);
  });
}

void MenuCheckForUpdates() {
  // The inner call has its own guard too, so a framework error is shown once and ends there.
  FrameworkGuard([] { CheckForUpdates(true); });
}

namespace {
// One language's texts, in the order SetUpdateLangage sets them. '\n' is the line end.
struct UpdateTexts {
  const char* unzipInstructions;
  const char* loadGo;
  const char* loadUpdate;
  const char* loadTitle;
  const char* webKitRequired;
  const char* sparkleFailed;
  const char* menuCheckUpdate;
  const char* yourApplication;
  const char* isUpToDate;
  const char* newerVersion;
  const char* versionOf;
  const char* wishToUpdate;
  const char* updAtStart;
  const char* notConnected;
  const char* updateDlgTitle;
  const char* ok;
  const char* yes;
  const char* no;
  const char* abort;
  const char* versionWarning;
  const char* versionBadFormat;
  const char* versionOr;
  const char* compressionFailed;
  const char* eventLogTitle;
  const char* searchingUpdates;
  const char* descriptionFileFirst;
  const char* notFoundShort;
  // StrGoDownload is built as piece 0, the file name, piece 1, the file name, piece 2.
  const char* goDownload[3];  // around the archive's name, twice
  const char* linkBlocked;
  const char* researchAt;
  const char* unsuccessful;
  const char* descriptionFile;
  const char* notFound;
  const char* downloadFailed;
  const char* downloadOk;
  const char* fileDownloaded;
};

// Placeholders such as @ and # are stored as written; SetUpdateLangage does not replace them.
constexpr UpdateTexts kTexts[3] = {
    {"Unzip @ \nand follow the intructions in file Installation",
     "Download the update",
     "Do update",
     "Downloading",
     "This program update ask for libwebkitgtk version 1.\nUbuntu 12 only includes WebKit v3 and "
     "does not provide any backward compatible versions. On Ubuntu 12, you need to install "
     "WebKit version 1:\n     sudo apt-get install libwebkitgtk-1.0.0",
     "Failed to initialize Sparkle",
     "Check for update",
     "Your application ",
     " is uptodate.",
     "There is a newer version (",
     ") of ",
     " Do you wish to obtain the update ?",
     "Check for updates at start",
     "You are not connected to a network.\nYou cannot check for update...",
     "Checking update",
     "Ok",
     "Yes",
     "No",
     "Abort",
     "Warging ! The version numbers",
     " are not well formatted",
     " or ",
     "The compression of the application has failed.",
     "Events Log",
     "Please wait, searching for updates on the web...",
     "Description file:",
     "Not Found.",
     {"CountlarkGo download", ".\nBefore execute ", " exit Countlark. "},
     "If the web link you seem blocked, during the audit of updates, click the menu Countlark",
     "Research at:",
     "is unsuccessful. Do you want to continue ?",
     "The description file:",
     " was not found.",
     "Warning ! Download is not successfull",
     "Download is successfull",
     "The file @ has been downloaded to your desktop. It will be launched a first time by #.\n"
     "Use this first launch to uninstall previous versions. Run a second time this file to "
     "install the new version"},
    {"Décompressez le fichier @\n et suivez les intructions du fichier Installation",
     "Télécharger la mise à jour",
     "Faire la mise à jour",
     "Téléchargement",
     "Le programme de mise à jour demande libwebkitgtk version 1.\nLes versions >= 12 d'Ubuntu "
     "ne disposent plus de cette librairie. Sur Ubuntu 12, vous devez installer WebKit version "
     "1.\n     Tapez dans terminal:\n\n     sudo apt-get install libwebkitgtk-1.0.0",
     "Echec à l'initialisation de Sparkle",
     "Vérifier les mises à jour",
     "Votre application ",
     " est à jour.",
     "Il existe une version plus récente (",
     ") de ",
     " Voulez-vous obtenir la mise à jour ?",
     "Vérifier les mises à jour au démarrage",
     "Vous n'êtes pas connectés à un réseau.\nVous ne pouvez vérifier les mises à jour...",
     "Vérification des mises à jour",
     "Ok",
     "Oui",
     "Non",
     "Abandonner",
     "Attention ! Les numéros de version",
     " ne sont pas correctement formatés",
     " ou ",
     "Échec de la compression de l'application.",
     "Registre des événements",
     "Patientez SVP, recherche des mises à jour sur le web...",
     "Le fichier de description:",
     "est introuvable",
     {"CountlarkVa télécharger ", ".\nAvant d'éxécuter ", " quittez Countlark."},
     "Si la liaison web vous parait bloquée, durant la vérification des mises à jour, cliquez "
     "sur le menu Countlark",
     "La recherche à l'adresse:",
     "est infructueuse. Voulez-vous continuer ?",
     "Le fichier de description:",
     " n'a pas été trouvé.",
     "Attention ! Le téléchargement n'est pas réussi",
     "Le téléchargement est réussi",
     "Le fichier @ a été téléchargé sur votre bureau. Il va être lancé une première fois par #.\n"
     "Utilisez ce premier lancement pour désinstaller la version précedente. Lancer une "
     "deuxième fois ce fichier pour installer la nouvelle version."},
    {"Unzip @\nUnd folgen Sie den Anweisungen in Datei Installation",
     "Laden Sie das Update",
     "Zur Aktualisierung",
     "Herunterladen",
     "Dieses Programm Update für libwebkitgtk Version 1 zu fragen.\nUbuntu 12 enthält nur WebKit "
     "v3 und stellt keine abwärtskompatibel Versionen. Auf Ubuntu 12, müssen Sie WebKit-Version "
     "1 zu installieren:\n     sudo apt-get install libwebkitgtk-1.0.0",
     "Fehler bei der Initialisierung von Sparkle",
     "Nach Updates suchen",
     "Ihre Anwendung ",
     " aktuell ist.",
     "Es gibt eine neuere Version (",
     ") von",
     " Möchten Sie das Update zu erhalten?",
     "Nach Updates beim Start",
     "Sie sind nicht mit einem Netzwerk verbunden sind.\nSie können nicht nach Updates suchen...",
     "Update-Prüfung aus",
     "Ok",
     "Ja",
     "Nein",
     "Aufgeben",
     "Achtung! Die Versionsnummern",
     " nicht korrekt formatiert",
     " oder ",
     "Fehler bei der Komprimierung der Anwendung.",
     "Bericht der Ereignisse",
     "Bitte warten, Suche nach Updates im Internet...",
     "Beschreibung Datei:",
     "nicht gefunden",
     {"Go Countlarkzum Download ", ".\nVor der Durchführung von ", " verlassen Countlark."},
     "Wenn die Web-Link scheinen stecken, bei der Überprüfung von Updates, klicken Sie auf das "
     "Menü Countlark",
     "Die Forschung an:",
     "fehlgeschlagen ist. Wollen Sie fortfahren ?",
     "Die Beschreibungsdatei:",
     " wurde nicht gefunden.",
     "Achtung! Der Download ist nicht erfolgreich",
     "Der Download ist erfolgreich",
     "Die Datei hat @ auf Ihren Desktop heruntergeladen. Es wird ein erstes Mal von #Y. "
     "gestartet werden\nMit diesem ersten Start zu früheren Versionen zu deinstallieren. Führen "
     "Sie ein zweites Mal diese Datei, um die neue Version installieren"},
};

// UTF-8 decoding keeps the accented letters of the tables.
QString T(const char* text) { return QString::fromUtf8(text); }
}  // namespace

void SetUpdateLangage() {
  // Any other index leaves every text and caption as it was.
  if (LangageIndex < 0 || LangageIndex > 2) return;
  // Example: LangageIndex 1 picks the second table, whose texts are in French.
  const UpdateTexts& t = kTexts[LangageIndex];
  StrUnzipInstructions = T(t.unzipInstructions);
  // The update windows are fetched through their Instance functions; UpdateDlgInstance and
  // WEventLogInstance create their window on first use, so a first call here makes them.
  WLoadUpdate* load = WLoadUpdateInstance();
  load->PBGo->setText(T(t.loadGo));
  load->PBUpdate->setText(T(t.loadUpdate));
  load->setWindowTitle(T(t.loadTitle));
  StrWebKitRequired = T(t.webKitRequired);
  StrSparkleFailed = T(t.sparkleFailed);
  // A missing menu item or preference checkbox throws the nil-object error; texts set before it
  // stay set.
  Must(MenuCheckUpdate(), "MenuCheckUpdate")->setText(T(t.menuCheckUpdate));
  StrYourApplication = T(t.yourApplication);
  StrIsUpToDate = T(t.isUpToDate);
  StrNewerVersion = T(t.newerVersion);
  StrVersionOf = T(t.versionOf);
  StrWishToUpdate = T(t.wishToUpdate);
  Must(PrefsDlgInstance()->CBUpdAtStart, "CBUpdAtStart")->setText(T(t.updAtStart));
  StrNotConnected = T(t.notConnected);
  UpdateDlg* dialog = UpdateDlgInstance();
  // The dialog's title and its four button captions follow the chosen table.
  dialog->setWindowTitle(T(t.updateDlgTitle));
  dialog->PBOk->setText(T(t.ok));
  dialog->PBYes->setText(T(t.yes));
  dialog->PBNo->setText(T(t.no));
  dialog->PBAbort->setText(T(t.abort));
  StrVersionWarning = T(t.versionWarning);
  StrVersionBadFormat = T(t.versionBadFormat);
  StrVersionOr = T(t.versionOr);
  StrCompressionFailed = T(t.compressionFailed);
  WEventLogInstance()->setWindowTitle(T(t.eventLogTitle));
  StrSearchingUpdates = T(t.searchingUpdates);
  StrDescriptionFile = T(t.descriptionFileFirst);
  StrNotFoundShort = T(t.notFoundShort);
  // UpdateFileName is read now, so it must be set before this call; changing it later leaves
  // StrGoDownload with the old name.
  StrGoDownload = T(t.goDownload[0]) + UpdateFileName + T(t.goDownload[1]) + UpdateFileName +
                  T(t.goDownload[2]);
  StrLinkBlocked = T(t.linkBlocked);
  StrResearchAt = T(t.researchAt);
  StrUnsuccessful = T(t.unsuccessful);
  StrDescriptionFile = T(t.descriptionFile);
  StrNotFound = T(t.notFound);
  StrDownloadFailed = T(t.downloadFailed);
  StrDownloadOk = T(t.downloadOk);
  StrFileDownloaded = T(t.fileDownloaded);
}
