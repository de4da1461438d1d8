/*
 * Holds the one application object and its behaviour. CreateApp builds it once, takes the main
 * menu bar, routes each triggered item to a member handler by object name and installs the
 * unhandled-exception handler; DestroyApp undoes the handler before deleting. Event_Open runs the
 * numbered start-up steps, deferring the work the first frame does not need, and on any throw
 * still reports the error and shows the window with a sound queue. Closing runs Quit, then
 * Event_CancelClose, then DoClose, which may ask about unsaved changes and then calls RequestExit,
 * which ends the event loop at most once per object.
 */
#include "app/App.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include "app/DocFileTypes.h"
#include "app/LangageChoice.h"
#include "app/MainWindow.h"
#include "app/MenuItems.h"
#include "app/RecentFiles.h"
#include "app/SoundQueue.h"
#include "app/SplashScreen.h"
#include "countlark/Version.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "dialogs/WHelp.h"
#include "dialogs/WWOptions.h"
#include "i18n/AppTexts.h"
#include "i18n/GameTexts.h"
#include "i18n/Langage.h"
#include "i18n/SoundDictionaries.h"
#include "platform/AfterFirstFrame.h"
#include "platform/Errors.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "update/Updater.h"

namespace {
// Throws the nil-object error for a null pointer; returns it otherwise.
template <typename T>
T Must(T pointer, const char* what) {
  if (!pointer) throw platform::NilObjectException(what);
  return pointer;
}
}  // namespace

// Read by the deferred preferences-dialog step; RunStartUpSteps sets it false, so the scaling
// controls are hidden and the buttons moved up.
bool ShowScaling = false;

namespace {

App* g_app = nullptr;

// The eight items bound by name to their handlers.
using Handler = bool (App::*)();
struct Binding {
  const char* name;
  Handler handler;
};
// Matched by exact object name, first match wins; an item named in neither this table nor the quit
// check does nothing when triggered.
constexpr Binding kBindings[] = {
    {"AidePreferences", &App::_AidePreferences_Action},
    {"AideApropos", &App::_AideApropos_Action},
    {"FilePrtOptions", &App::_FilePrtOptions_Action},
    {"AideHelp", &App::_AideHelp_Action},
    {"MenuShowHideTools", &App::_MenuShowHideTools_Action},
    {"MenuCheckUpdate", &App::_MenuCheckUpdate_Action},
    {"MenuOpen", &App::_MenuOpen_Action},
    {"MenuHome", &App::_MenuHome_Action},
};

void InstallAppMenuHandlers(App* app, QMenuBar* bar) {
  // The quit item is checked by kind before any name lookup; handler return values are ignored.
  QObject::connect(bar, &QMenuBar::triggered, bar, [app](QAction* item) {
    platform::Guarded([&] {
      const QString name = item->objectName();
      if (KindOf(item) == MenuItemKind::QuitMenuItem) {
        app->Quit();  // the quit item is the framework's own quit request
        return;
      }
      for (const Binding& binding : kBindings) {
        if (name == QLatin1String(binding.name)) {
          (app->*binding.handler)();
          return;
        }
      }
    });
  });
}

}  // namespace

App::App() = default;
App::~App() = default;

App* GetApp() { return g_app; }

App* CreateApp() {
  // A second call returns the existing object without binding the handlers again, so each item
  // triggers one handler call.
  if (g_app) return g_app;
  g_app = new App;
  g_app->MenuBar = MainMenuBarInstance();
  InstallAppMenuHandlers(g_app, g_app->MenuBar);
  // The lambda reads g_app, not the local object, so it must be cleared before g_app is deleted.
  platform::SetUnhandledExceptionHandler(
      [](const std::exception* error) { g_app->Event_UnhandledException(error); });
  return g_app;
}

void DestroyApp() {
  // Cleared first so the handler can never run against a deleted object.
  platform::SetUnhandledExceptionHandler(nullptr);
  delete g_app;
  g_app = nullptr;
}

QString App::ShortVersion() const {
  return QStringLiteral("%1.%2.%3")
      .arg(countlark::kMajorVersion)
      .arg(countlark::kMinorVersion)
      .arg(countlark::kBugVersion);
}

QString App::LongVersion() const {
  return ShortVersion() + QStringLiteral(" (Build %1)").arg(countlark::kBuildNumber);
}

QString App::VersionTitle() {
  return QStringLiteral("Countlark  Version %1.%2.%3 (Build %4)")
      .arg(countlark::kMajorVersion)
      .arg(countlark::kMinorVersion)
      .arg(countlark::kBugVersion)
      .arg(countlark::kBuildNumber);
}

void App::Event_Open() {
  // The steps run in their order; those the first frame does not show wait for that frame.
  platform::HoldUntilFirstFrame();
  // Every failure path reports the error and then guarantees a visible window and a sound queue.
  const auto failed = [this](const std::exception* error) {
    Event_UnhandledException(error);
    EnsureWindowAndSoundQueue();
  };
  try {
    RunStartUpSteps();
  } catch (const std::exception& e) {
    // On a throw the held first-frame work runs at once with failed as its error path, then the
    // thrown error itself is reported; catch-all passes null.
    platform::RunHeldWorkNow(failed);
    failed(&e);
    return;
  } catch (...) {
    platform::RunHeldWorkNow(failed);
    failed(nullptr);
    return;
  }
  // On success the held work waits for the main window's first paint; errors in it go to failed.
  platform::RunHeldWorkAfterFirstPaint(MWInstance(), failed);
}

// True once no first frame is awaited any more.
bool App::StartUpFinished() const { return !platform::FirstFrameAwaited(); }

void App::EnsureWindowAndSoundQueue() {
  // Whatever failed, the program never runs without its window and its sound queue.
  MW* window = MWInstance();
  if (!SoundThread) SoundThread = new ThreadSound(QCoreApplication::instance());
  if (!window->isVisible()) {
    platform::Guarded([&] {
      // The backdrop is null only if start-up stopped before InitMW, which always gives it a size
      // of at least 1 by 1.
      if (window->Backdrop().isNull()) window->InitMW();
    });
    window->show();
  }
}

void App::RunStartUpSteps() {
  // 1-2: the version title.
  const QString title = VersionTitle();
  // 3-5: language state and "Langage.txt".
  PrefVersion = 1;
  LangageAutomatic = true;
  WarnUnsupportedLangage = true;
  LangageIndex = GetAutoLangage();
  LangageFile = OpenLangageFile();
  // 6
  Must(MenuTools(), "MenuTools")->setVisible(true);
  Quitter = false;
  Must(MenuRecent(), "MenuRecent")->setVisible(false);
  ShowScaling = false;
  // 7: the main window fills the available area below a 20-pixel band.
  WindowBarHeight = 20;
  MW* window = MWInstance();
  QScreen* screen = QGuiApplication::primaryScreen();
  Must(screen, "no screen");
  const QRect available = screen->availableGeometry();
  // Example: an available area of 1440 by 900 at the origin gives the window y 20 and height 880.
  window->setGeometry(available.left(), available.top() + WindowBarHeight, available.width(),
                      available.height() - WindowBarHeight);
  // 8: the preferences folder.
  PreferencesFileName = QStringLiteral("MacPrefsCountlark.txt");
  const QString configRoot =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // An empty location throws here; Event_Open catches it and still shows the window.
  if (configRoot.isEmpty()) throw platform::NilObjectException("no preferences folder");
  PrefsFolder = platform::FolderItem(QDir(configRoot).filePath(QStringLiteral("Brelmoor")));
  if (!PrefsFolder->Exists()) QDir().mkpath(PrefsFolder->Path());  // a failure goes unnoticed
  // The preferences file path is the folder path, a slash and the file name.
  PrefFile = PrefsFolder->Path() + u'/' + PreferencesFileName;
  // 9
  DefaultLength = 135;
  Longueur = DefaultLength;
  Unit = 0;
  Orientation = 1;
  // 10
  LangageIndex = GetAutoLangage();
  SetAppLangage();
  // 11: the calibration is not offered.
  platform::WhenFirstFrameShown([] {
    PrefsDlg* prefs = PrefsDlgInstance();
    prefs->GBScaling->setVisible(ShowScaling);
    prefs->NEditA->setVisible(ShowScaling);
    prefs->RBInch->setVisible(ShowScaling);
    prefs->RBmm->setVisible(ShowScaling);
    prefs->Line1->setVisible(ShowScaling);
    if (!ShowScaling) {
      // OK moves to y 155, Cancel to the same row, and the dialog height becomes 155 plus the
      // button height plus 20.
      prefs->PBOk->move(prefs->PBOk->x(), 155);
      prefs->PBCancel->move(prefs->PBCancel->x(), prefs->PBOk->y());
      prefs->setFixedHeight(prefs->PBOk->y() + prefs->PBOk->height() + 20);
    }
  });
  // 12-13
  CheckUpdateAtStart = false;
  PreferencesFileInUse = false;
  // Longueur is a double, so 135 / 500 gives 0.27, not zero.
  Scale = Longueur / 500;
  // 14
  SetAppLangage();
  // 15
  platform::WhenFirstFrameShown([] { SplashScreenInstance()->setVisible(false); });
  // 16
  Must(MenuTools(), "MenuTools")->setVisible(false);
  Must(MenuShowHideTools(), "MenuShowHideTools")->setVisible(false);
  // 17-18: the default printer's page (which loads the print system's plug-in).
  platform::WhenFirstFrameShown([this] {
    DefaultPrinter();
    // Pixels at 72 per inch become millimetres, then divide by Scale; example: 792 pixels gives
    // 279.4 mm, 1034.8, stored as 1034. DefaultPrinter runs first inside this step so the
    // printable sizes are set.
    VirtualPaperHeightInit_InPixels = int(PrintableHeightInPixels / 72.0 * 25.4 / Scale);
    VirtualPaperWidthInit_InPixels = int(PrintableWidthInPixels / 72.0 * 25.4 / Scale);
  });
  // 19
  platform::WhenFirstFrameShown([this] { GetNetworkInterface(); });
  // 20-23
  window->setWindowTitle(title);
  SomeThingHasChanged = false;
  Must(MenuShowHideTools(), "MenuShowHideTools")->setVisible(false);
  // InitMW runs after setGeometry so the content area and backdrop take the new window size.
  window->InitMW();
  window->show();
  // 24: the welcome.
  platform::WhenFirstFrameShown([] {
    // The queue is replaced by the two welcome clips and then run.
    if (!SoundThread) SoundThread = new ThreadSound(QCoreApplication::instance());
    SoundThread->Sons.clear();
    SoundThread->Sons.append(SoundOfText(StrWelcome1));
    SoundThread->Sons.append(SoundOfText(StrWelcome2));
    SoundThread->Run();
  });
  // 25
  platform::WhenFirstFrameShown([] {
    InitSparkle();
    // CheckUpdateAtStart was set false above, so the check runs only if something sets it before
    // the first frame.
    if (CheckUpdateAtStart) CheckForUpdates(false);
  });
}

// True means the close was cancelled and the program keeps running.
bool App::Event_CancelClose() { return DoClose(); }

bool App::Event_UnhandledException(const std::exception*) {
  // The error's contents are not shown; this always returns true.
  platform::MsgBox(FatalErrorText());
  return true;
}

bool App::_AidePreferences_Action() {
  WWOptions* options = WWOptionsInstance();
  options->Init();
  options->ShowModal();
  // Only an OK applies the choice, which can quit the program when the language changes.
  if (options->IsOk) ApplyLangageChoice(options->NewLangage, options->NewAutomatic);
  return true;
}

bool App::_AideApropos_Action() {
  AboutDlgInstance()->ShowModal();
  return true;
}

bool App::_AideHelp_Action() {
  DoHelp();
  return true;
}

// Does nothing and returns false.
bool App::_MenuShowHideTools_Action() { return false; }

bool App::_MenuCheckUpdate_Action() {
  MenuCheckForUpdates();
  return true;
}

bool App::_MenuOpen_Action() {
  const std::shared_ptr<FileType> types = DocFileTypes();
  Must(types, "DocFileTypes");
  QFileDialog dialog(nullptr, QString(), QString(), types->FilterText());
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A cancelled dialog changes nothing.
  if (platform::ExecDialog(dialog) != QDialog::Accepted) return true;
  const QStringList chosen = dialog.selectedFiles();
  // Only the first chosen file is added to the recent list; it is not read here.
  if (!chosen.isEmpty()) RecentsAdd(platform::FolderItem(chosen.first()));
  return true;
}

bool App::_MenuHome_Action() {
  QDesktopServices::openUrl(QUrl(ProductsPageURL));
  return true;
}

void App::UpdateMenus() {}

QString App::GetDateTimeStr(const QString& kind) {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  const QString upper = kind.toUpper();
  // The kind is case-insensitive; both kinds use the long time format and any other kind gives an
  // empty string.
  if (upper == QLatin1String("LONG")) {
    return locale.toString(now.date(), QLocale::LongFormat) + " " +
           locale.toString(now.time(), QLocale::LongFormat);
  }
  if (upper == QLatin1String("SHORT")) {
    return locale.toString(now.date(), QLocale::ShortFormat) + " " +
           locale.toString(now.time(), QLocale::LongFormat);
  }
  return QString();
}

void App::SetBgkPicture(const QPixmap&, QWidget*) {}

void App::ReadThisFile(const platform::FolderItem& file) {
  // An existing file only gets a message; a missing one is dropped from the recent list and then
  // reported.
  if (file.Exists()) {
    platform::MsgBox(QStringLiteral("Ouverture de ") + file.Name());
    return;
  }
  RecentsRemove(file);
  platform::MsgBox(StrErrFileNotFound + " (" + file.Name() + ").");
}

bool App::DoClose() {
  bool cancelled = false;
  if (SomeThingHasChanged) {
    platform::MessageBoxRequest question;
    question.icon = platform::MessageIcon::Caution;
    question.text = StrSaveChanges;
    question.explanation = StrChangesLost;
    question.buttons = {StrSave, StrDontSave, StrCancel};
    const int answer = platform::ShowMessageBox(question);
    // Answer 2 cancels; any other answer clears the change flag and lets the quit go on.
    if (answer == 2) {
      cancelled = true;
    } else {
      SomeThingHasChanged = false;
    }
  }
  UpdateMenus();
  // Quitter is true exactly when the close was not cancelled.
  Quitter = !cancelled;
  if (!cancelled) {
    SomeThingHasChanged = false;
    QuitDone = true;
    RequestExit();
  }
  return cancelled;
}

void App::Quit() {
  // A quit already under way goes on; it asks nothing a second time.
  if (exitRequested_) return;
  Event_CancelClose();
}

void App::RequestExit() {
  if (exitRequested_) return;
  exitRequested_ = true;
  // Only the first call reaches this, so the count is 0 or 1.
  ++exitRequests_;
  QCoreApplication::exit(0);
}

void App::DoHelp() {
  WHelp* help = WHelpInstance();
  // The help language is set before the modal window shows.
  help->SetHelpLangage();
  help->ShowModal();
}
