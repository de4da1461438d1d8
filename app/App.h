#pragma once
// The application object: program-wide settings, the start-up sequence and the menu commands.
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "app/NetworkInterfaces.h"
#include "platform/FolderItem.h"

class QMenuBar;
class QPageLayout;
class QPixmap;
class QPrinter;
class QWidget;

// A file with the code of the last operation on it (0: success).
struct FileWithError {
  platform::FolderItem file;
  int LastErrorCode = 0;
};

class App {
 public:
  App();
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  QString PreferencesFileName;
  int PrefVersion = 1;
  double Longueur = 0;
  double Scale = 0;
  double DefaultLength = 0;
  int Unit = 0;
  QString IPAdress;
  QString MACAdress;
  QString SubnetMask;
  bool PrinterExist = false;
  std::shared_ptr<QPrinter> PtrSp;
  int PageTop = 0, PageLeft = 0, PageHeight = 0, PageWidth = 0;
  int PrintableHeightInPixels = 0, PrintableWidthInPixels = 0;
  int Orientation = 0;
  int VirtualPaperHeightInit_InPixels = 0, VirtualPaperWidthInit_InPixels = 0;
  QString PrefFile;
  bool SomeThingHasChanged = false;
  double HPixelsPerMM = 0, VPixelsPerMM = 0;
  int HorizontalResolution = 0, VerticalResolution = 0;
  std::optional<platform::FolderItem> PrefsFolder;
  bool Quitter = false;
  bool PreferencesFileInUse = false;
  int ToolShifHFullScreen = 0, ToolShifV = 0, ToolShifH = 0;
  bool QuitDone = false;
  int WindowBarHeight = 0;

  // The application's menu bar.
  QMenuBar* MenuBar = nullptr;

  // The version texts of the build.
  QString ShortVersion() const;
  QString LongVersion() const;
  // "Countlark  Version a.b.c (Build n)".
  static QString VersionTitle();

  // Start-up; runs once, right after the event loop starts. What the first frame does not show
  // follows that frame (StartUpFinished() turns true then).
  void Event_Open();
  bool StartUpFinished() const;
  // Returns true to cancel the quit.
  bool Event_CancelClose();
  bool Event_UnhandledException(const std::exception* error);

  // Menu commands, bound by item name.
  bool _AidePreferences_Action();
  bool _AideApropos_Action();
  bool _FilePrtOptions_Action();
  bool _AideHelp_Action();
  bool _MenuShowHideTools_Action();
  bool _MenuCheckUpdate_Action();
  bool _MenuOpen_Action();
  bool _MenuHome_Action();

  void PrinterSetUp();
  void DefaultPrinter();
  void UpdateMenus();
  QString GetDateTimeStr(const QString& kind);
  void SetBgkPicture(const QPixmap& picture, QWidget* window);
  void ReadThisFile(const platform::FolderItem& file);
  // Returns true to keep the program running (the close was cancelled).
  bool DoClose();
  void GetNetworkInterface();
  bool AfficheFileError(const FileWithError& file);
  bool AfficheFileError(const FileWithError& file, int expectedCode);
  void TrouveFileErreur(const platform::FolderItem& file, int code);
  void DoHelp();

  // The framework's quit request (quit item, quit picture, language change): asks DoClose.
  void Quit();
  // Ends the event loop; once per run, however many paths ask.
  void RequestExit();
  bool ExitRequested() const { return exitRequested_; }
  int ExitRequestCount() const { return exitRequests_; }

  // Page geometry from a page layout at a resolution: the crosswise copy for a landscape read.
  void ReadPage(const QPageLayout& layout, int resolution, bool crosswise);
  // The fallback geometry at 72 dpi.
  void PageFallback(bool landscape);
  // The interface the about box shows: the first with an address other than "0.0.0.0".
  void TakeNetworkInterface(const std::vector<NetworkInterfaceInfo>& interfaces, bool connected);

 private:
  void RunStartUpSteps();
  void EnsureWindowAndSoundQueue();
  bool exitRequested_ = false;
  int exitRequests_ = 0;
};

// The application object; null before CreateApp.
App* GetApp();
// Creates and registers the application object, builds the menu bar and binds its handlers.
App* CreateApp();
// Destroys the application object (shut-down and tests).
void DestroyApp();

// Module values used only by the start-up.
extern bool ShowScaling;
