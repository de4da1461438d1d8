#pragma once
// The update check over the external updater framework.

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "app/App.h"
#include "app/NetworkInterfaces.h"

#include "update/TSUUpdater.h"

// Check for updates as soon as the updater is set up.
extern bool CheckUpdateAtStart;
// The updater framework was loaded.
extern bool SparkleLoaded;
// The one updater, made by InitSparkle after a successful load; owned by the application object.
extern QPointer<TSUUpdater> SparkleUpdater;
// The module's own texts, set by SetUpdateLangage.
extern QString StrSparkleFailed, StrNotConnected, StrYourApplication, StrNewerVersion, StrVersionOf,
    StrWishToUpdate, StrIsUpToDate, StrVersionWarning, StrVersionBadFormat, StrVersionOr,
    StrCompressionFailed, StrSearchingUpdates, StrNotFoundShort, StrLinkBlocked, StrResearchAt,
    StrUnsuccessful, StrDescriptionFile, StrNotFound, StrUnzipInstructions, StrDownloadFailed,
    StrDownloadOk, StrWebKitRequired, StrGoDownload, StrFileDownloaded;

// The web update flow. Nothing in the program sets these: whoever starts that flow does.
extern bool ShowUpdateDialog;  // the web update dialog and its viewer are shown
extern QString UpdateURL;      // the archive's https address
extern QString UpdateFileName;
extern QString UpdateFileExt;  // appended unchanged, as ".zip"
extern QString UpdateFile;     // the desktop file of the last download; empty after activation

// Whether the machine has a network connection: some interface of the source is listed.
bool IsConnected();

// Looks for the updater framework beside the executable and sets the updater up.
void InitSparkle();
// Localises the update item of the menu bar and the module's own texts.
void SetUpdateLangage();
// Tests the network, then asks the updater for a check with or without its own messages.
void CheckForUpdates(bool interactive);
// The interactive update check of the menu.
void MenuCheckForUpdates();
