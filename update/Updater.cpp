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
#include "update/WEventLog.h"

namespace {
// Throws the nil-object error for a null pointer; returns it otherwise.
template <typename T>
T Must(T pointer, const char* what) {
  if (!pointer) throw platform::NilObjectException(what);
  return pointer;
}
}  // namespace

bool CheckUpdateAtStart = false;
bool SparkleLoaded = false;
QPointer<TSUUpdater> SparkleUpdater;
QString StrSparkleFailed, StrYourApplication, StrNewerVersion, StrVersionOf, StrWishToUpdate,
    StrIsUpToDate, StrNotConnected, StrVersionWarning, StrVersionBadFormat, StrVersionOr,
    StrCompressionFailed, StrSearchingUpdates, StrNotFoundShort, StrLinkBlocked, StrResearchAt,
    StrUnsuccessful, StrDescriptionFile, StrNotFound, StrUnzipInstructions, StrDownloadFailed,
    StrDownloadOk;

namespace {
std::function<std::vector<NetworkInterfaceInfo>()> interfaceSource;
}  // namespace

bool IsConnected() {
  return !(interfaceSource ? interfaceSource() : SystemNetworkInterfaces()).empty();
}

void SetNetworkInterfaceSource(std::function<std::vector<NetworkInterfaceInfo>()> source) {
  interfaceSource = std::move(source);
}

namespace {

// The framework's own errors are shown and end the routine; every other error passes on.
template <typename F>
void FrameworkGuard(F&& f) {
  try {
    f();
  } catch (const platform::UpdaterFrameworkException& e) {
    platform::MsgBox(e.Message());
  }
}

}  // namespace

void InitSparkle() {
  FrameworkGuard([] {
    SparkleLoaded = true;
    std::optional<platform::FolderItem> framework;
    if (const std::optional<platform::FolderItem> executable = platform::ApplicationExecutable()) {
      if (const std::optional<platform::FolderItem> folder = executable->Parent()) {
        framework = folder->Child(QStringLiteral("Sparkle.framework"));
      }
    }
    if (!framework) {
      SparkleLoaded = false;
      platform::MsgBox(QStringLiteral("Nil folder item"));
      return;
    }
    if (!platform::UpdaterFramework::LoadFramework(*framework)) {
      platform::MsgBox(StrSparkleFailed);
      SparkleLoaded = false;
      return;
    }
    // Lives as long as the application object.
    SparkleUpdater = new TSUUpdater(QCoreApplication::instance());
    SparkleUpdater->CheckVersion();
    Must(MenuCheckUpdate(), "MenuCheckUpdate")->setVisible(SparkleLoaded);
  });
}

void CheckForUpdates(bool interactive) {
  FrameworkGuard([interactive] {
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
    Must(GetApp(), "App")->GetNetworkInterface();
    platform::MsgBox(StrSparkleFailed);
  });
}

void MenuCheckForUpdates() {
  FrameworkGuard([] { CheckForUpdates(true); });
}

namespace {
struct UpdateTexts {
  const char* unzipInstructions[2];
  const char* sparkleFailed;
  const char* menuCheckUpdate;
  const char* yourApplication;
  const char* isUpToDate;
  const char* newerVersion;
  const char* versionOf;
  const char* wishToUpdate;
  const char* updAtStart;
  const char* notConnected[2];
  const char* versionWarning;
  const char* versionBadFormat;
  const char* versionOr;
  const char* compressionFailed;
  const char* eventLogTitle;
  const char* searchingUpdates;
  const char* notFoundShort;
  const char* linkBlocked;
  const char* researchAt;
  const char* unsuccessful;
  const char* descriptionFile;
  const char* notFound;
  const char* downloadFailed;
  const char* downloadOk;
};

constexpr UpdateTexts kTexts[3] = {
    {{"Unzip @ ", "and follow the intructions in file Installation"},
     "Failed to initialize Sparkle",
     "Check for update",
     "Your application ",
     " is uptodate.",
     "There is a newer version (",
     ") of ",
     " Do you wish to obtain the update ?",
     "Check for updates at start",
     {"You are not connected to a network.", "You cannot check for update..."},
     "Warging ! The version numbers",
     " are not well formatted",
     " or ",
     "The compression of the application has failed.",
     "Events Log",
     "Please wait, searching for updates on the web...",
     "Not Found.",
     "If the web link you seem blocked, during the audit of updates, click the menu Countlark",
     "Research at:",
     "is unsuccessful. Do you want to continue ?",
     "The description file:",
     " was not found.",
     "Warning ! Download is not successfull",
     "Download is successfull"},
    {{"Décompressez le fichier @", " et suivez les intructions du fichier Installation"},
     "Echec à l'initialisation de Sparkle",
     "Vérifier les mises à jour",
     "Votre application ",
     " est à jour.",
     "Il existe une version plus récente (",
     ") de ",
     " Voulez-vous obtenir la mise à jour ?",
     "Vérifier les mises à jour au démarrage",
     {"Vous n'êtes pas connectés à un réseau.", "Vous ne pouvez vérifier les mises à jour..."},
     "Attention ! Les numéros de version",
     " ne sont pas correctement formatés",
     " ou ",
     "Échec de la compression de l'application.",
     "Registre des événements",
     "Patientez SVP, recherche des mises à jour sur le web...",
     "est introuvable",
     "Si la liaison web vous parait bloquée, durant la vérification des mises à jour, cliquez "
     "sur le menu Countlark",
     "La recherche à l'adresse:",
     "est infructueuse. Voulez-vous continuer ?",
     "Le fichier de description:",
     " n'a pas été trouvé.",
     "Attention ! Le téléchargement n'est pas réussi",
     "Le téléchargement est réussi"},
    {{"Unzip @", "Und folgen Sie den Anweisungen in Datei Installation"},
     "Fehler bei der Initialisierung von Sparkle",
     "Nach Updates suchen",
     "Ihre Anwendung ",
     " aktuell ist.",
     "Es gibt eine neuere Version (",
     ") von",
     " Möchten Sie das Update zu erhalten?",
     "Nach Updates beim Start",
     {"Sie sind nicht mit einem Netzwerk verbunden sind.",
      "Sie können nicht nach Updates suchen..."},
     "Achtung! Die Versionsnummern",
     " nicht korrekt formatiert",
     " oder ",
     "Fehler bei der Komprimierung der Anwendung.",
     "Bericht der Ereignisse",
     "Bitte warten, Suche nach Updates im Internet...",
     "nicht gefunden",
     "Wenn die Web-Link scheinen stecken, bei der Überprüfung von Updates, klicken Sie auf das "
     "Menü Countlark",
     "Die Forschung an:",
     "fehlgeschlagen ist. Wollen Sie fortfahren ?",
     "Die Beschreibungsdatei:",
     " wurde nicht gefunden.",
     "Achtung! Der Download ist nicht erfolgreich",
     "Der Download ist erfolgreich"},
};

QString T(const char* text) { return QString::fromUtf8(text); }
}  // namespace

void SetUpdateLangage() {
  if (LangageIndex < 0 || LangageIndex > 2) return;
  const UpdateTexts& t = kTexts[LangageIndex];
  const QString eol = QStringLiteral("\n");
  StrUnzipInstructions = T(t.unzipInstructions[0]) + eol + T(t.unzipInstructions[1]);
  StrSparkleFailed = T(t.sparkleFailed);
  Must(MenuCheckUpdate(), "MenuCheckUpdate")->setText(T(t.menuCheckUpdate));
  StrYourApplication = T(t.yourApplication);
  StrIsUpToDate = T(t.isUpToDate);
  StrNewerVersion = T(t.newerVersion);
  StrVersionOf = T(t.versionOf);
  StrWishToUpdate = T(t.wishToUpdate);
  Must(PrefsDlgInstance()->CBUpdAtStart, "CBUpdAtStart")->setText(T(t.updAtStart));
  StrNotConnected = T(t.notConnected[0]) + eol + T(t.notConnected[1]);
  StrVersionWarning = T(t.versionWarning);
  StrVersionBadFormat = T(t.versionBadFormat);
  StrVersionOr = T(t.versionOr);
  StrCompressionFailed = T(t.compressionFailed);
  WEventLogInstance()->setWindowTitle(T(t.eventLogTitle));
  StrSearchingUpdates = T(t.searchingUpdates);
  StrNotFoundShort = T(t.notFoundShort);
  StrLinkBlocked = T(t.linkBlocked);
  StrResearchAt = T(t.researchAt);
  StrUnsuccessful = T(t.unsuccessful);
  StrDescriptionFile = T(t.descriptionFile);
  StrNotFound = T(t.notFound);
  StrDownloadFailed = T(t.downloadFailed);
  StrDownloadOk = T(t.downloadOk);
}
