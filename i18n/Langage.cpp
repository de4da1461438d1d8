#include "i18n/Langage.h"

#include <QByteArray>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardPaths>

#include "app/App.h"
#include "dialogs/PrefsDlg.h"
#include "i18n/AppTexts.h"
#include "i18n/FileErrorReport.h"
#include "media/ResourcesFolder.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/RegularFile.h"
#include "platform/TextToNumber.h"

int LangageIndex = 0;
bool LangageAutomatic = false;
bool WarnUnsupportedLangage = false;
int AutoLangageIndex = 0;
std::optional<platform::FolderItem> LangageFile;

namespace {

const QString kLangageFileName = QStringLiteral("Langage.txt");
// The per-user folder used when the application folder cannot be written.
const QString kUserFolderName = QStringLiteral("Brelmoor");

std::optional<QStringList>& ScriptedUiLanguages() {
  static std::optional<QStringList> languages;
  return languages;
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString TrimBlanks(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

// The first lines of a file, each ending at "\n", "\r\n" or "\r" and cut to a sane length; only
// the start of the file is ever read, so a huge or binary file costs nothing.
QStringList ReadFirstLines(QFile& file, int count) {
  constexpr qint64 kMaxBytes = 64 * 1024;
  constexpr qsizetype kMaxLine = 256;
  const QByteArray data = file.read(kMaxBytes);
  QStringList lines;
  QByteArray line;
  qsizetype i = 0;
  while (i < data.size() && lines.size() < count) {
    const char c = data[i++];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i < data.size() && data[i] == '\n') ++i;
      lines << QString::fromUtf8(line);
      line.clear();
    } else if (line.size() < kMaxLine) {
      line += c;
    }
  }
  if (lines.size() < count && !line.isEmpty()) lines << QString::fromUtf8(line);
  while (lines.size() < count) lines << QString();
  return lines;
}

bool FolderIsWritable(const QString& path) {
  const QFileInfo info(path);
  return info.isDir() && info.isWritable();
}

bool FolderIsReadOnly(const QString& path) {
  const QFileInfo info(path);
  return info.isDir() && !info.isWritable();
}

// "Langage.txt" in the user's own folder, which is made when missing (a failure shows when the
// file is written).
platform::FolderItem UserLangageFile() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString folder = QDir(config).filePath(kUserFolderName);
  QDir().mkpath(folder);
  return platform::FolderItem(folder + u'/' + kLangageFileName);
}

// The code of the file-error warning for a failed write of path.
int WriteErrorCode(const QString& path, QFileDevice::FileError error) {
  const QFileInfo info(path);
  if (!info.dir().exists()) return 100;
  if (!FolderIsWritable(info.absolutePath()) || (info.exists() && !info.isWritable()) ||
      error == QFileDevice::PermissionsError)
    return 102;
  return int(error);
}

}  // namespace

QString LangageFileField(const QString& line) {
  const qsizetype first = line.indexOf(u'=');
  if (first < 0) return QString();
  const qsizetype second = line.indexOf(u'=', first + 1);
  return second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
}

std::optional<int> LangageIndexOfField(const QString& field) {
  // A value that is no number reads 0, English.
  const int index = platform::TextToInt32(field);
  if (index < 0 || index > 2) return std::nullopt;
  return index;
}

int LanguageIndexForLocaleName(const QString& localeName) {
  // "fr_CA.UTF-8@euro" -> "fr_CA"; "C.UTF-8" -> "C".
  QString name = localeName.trimmed();
  const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
  if (cut >= 0) name.truncate(cut);
  // The C and POSIX locales speak English.
  if (name == u"C" || name == u"POSIX") return 0;
  const QString language = name.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0).toLower();
  if (language == u"en") return 0;
  if (language == u"fr") return 1;
  if (language == u"de") return 2;
  return -1;
}

QString AutoLangageForUiLanguages(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return QString();
  const int index = LanguageIndexForLocaleName(uiLanguages.first());
  return index < 0 ? QString() : QString::number(index);
}

void SetSystemUiLanguagesForTesting(std::optional<QStringList> uiLanguages) {
  ScriptedUiLanguages() = std::move(uiLanguages);
}

QString kAutoLangage() {
  const std::optional<QStringList>& scripted = ScriptedUiLanguages();
  return AutoLangageForUiLanguages(scripted ? *scripted : QLocale::system().uiLanguages());
}

int GetAutoLangage() {
  const QString text = kAutoLangage();
  if (text.isEmpty() && WarnUnsupportedLangage) {
    platform::MsgBoxInformation(
        QStringLiteral("Sorry, your system language is not supported by Countlark.") + "\n" +
        QStringLiteral("Please, choose in the Preferences: English, French or German."));
    WarnUnsupportedLangage = false;
    AutoLangageIndex = 0;
    LangageAutomatic = false;
  } else {
    AutoLangageIndex = platform::TextToInt32(text);
    LangageAutomatic = true;
  }
  return AutoLangageIndex;
}

int SystemLangageIndex() { return platform::TextToInt32(kAutoLangage()); }

std::optional<PopupLangage> LangageOfPopupRow(int row) {
  if (row < 0) return std::nullopt;
  if (row == 0) return PopupLangage{SystemLangageIndex(), true};
  return PopupLangage{row - 1, false};
}

void SetPopupLangage() {
  QComboBox* popup = platform::Need(PrefsDlgInstance()->PPLangage, "language popup missing");
  // A selection made here is not the user's: the dialog's change handling must not run.
  const QSignalBlocker blocker(popup);
  popup->clear();
  popup->addItems({StrAutomatic, StrEnglish, StrFrench, StrGerman});
  const int row = LangageAutomatic ? 0 : LangageIndex + 1;
  popup->setCurrentIndex(row >= 0 && row < popup->count() ? row : -1);
}

platform::FolderItem OpenLangageFile() {
  const std::optional<platform::FolderItem> resources = media::ResourcesFolder();
  std::optional<platform::FolderItem> file;
  if (resources && FolderIsWritable(resources->Path())) {
    file = resources->Child(kLangageFileName);
  } else {
    // A read-only installation: the user's own copy once there is one, else the installation's.
    const platform::FolderItem user = UserLangageFile();
    const std::optional<platform::FolderItem> installed =
        resources ? resources->Child(kLangageFileName) : std::nullopt;
    const bool useInstalled = installed && !platform::IsRegularFile(user.Path()) &&
                              platform::IsRegularFile(installed->Path());
    file = useInstalled ? *installed : user;
  }
  LangageFile = platform::Need(file, "no place for Langage.txt");
  // A named pipe or a device in its place is no file: it is replaced, never read.
  if (platform::IsRegularFile(LangageFile->Path()))
    ReadLangageFile();
  else
    WriteLangageFile();
  return *LangageFile;
}

void ReadLangageFile() {
  const platform::FolderItem& item = *platform::Need(LangageFile, "Langage.txt not opened");
  QFile file;
  // An unreadable file, or anything but a file, leaves the language found so far.
  if (!platform::OpenRegularFile(item.Path(), file)) return;
  const QStringList lines = ReadFirstLines(file, 3);
  file.close();

  // Line 1, the version, is not used.
  if (TrimBlanks(LangageFileField(lines[1])).compare(u"true", Qt::CaseInsensitive) == 0) {
    LangageAutomatic = true;
    LangageIndex = GetAutoLangage();
    return;
  }
  const std::optional<int> index = LangageIndexOfField(LangageFileField(lines[2]));
  if (!index) {
    // An index that names no language would leave the program without texts or voices: follow
    // the system.
    LangageAutomatic = true;
    LangageIndex = GetAutoLangage();
    return;
  }
  LangageAutomatic = false;
  LangageIndex = *index;
}

bool WriteLangageFile() {
  platform::FolderItem item = *platform::Need(LangageFile, "Langage.txt not opened");
  // A read-only installation's choice goes to the user's own folder, read from then on.
  const std::optional<platform::FolderItem> folder = item.Parent();
  if (folder && FolderIsReadOnly(folder->Path())) item = UserLangageFile();
  const bool automaticBefore = LangageAutomatic;
  const int autoIndexBefore = AutoLangageIndex;

  App* app = GetApp();
  platform::Need(app, "no application object");
  QByteArray content = "Version = " + QByteArray::number(app->PrefVersion) + "\n";
  if (LangageAutomatic) {
    content += "Automatic = true\n";
    content += "Langage index = " + QByteArray::number(GetAutoLangage()) + "\n";
  } else {
    content += "Automatic = false\n";
    content += "Langage index = " + QByteArray::number(LangageIndex) + "\n";
  }

  QFileDevice::FileError error = QFileDevice::NoError;
  if (platform::ReplaceWithRegularFile(item.Path(), content, error)) {
    LangageFile = item;
    return true;
  }
  LangageAutomatic = automaticBefore;
  AutoLangageIndex = autoIndexBefore;
  ReportFileError(item.Name(), WriteErrorCode(item.Path(), error));
  return false;
}
