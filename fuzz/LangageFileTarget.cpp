// "Langage.txt", which a user or an older version may have left in any state.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "FuzzTargets.h"
#include "i18n/Langage.h"

namespace fuzzing {

namespace {

struct Outcome {
  int index;
  bool automatic;
  bool operator==(const Outcome&) const = default;
};

Outcome Read(const QByteArray& content, const QStringList& system) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Langage.txt"));
  QFile file(path);
  Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(content) == content.size(),
        "cannot write the scratch file");
  file.close();
  LangageFile = platform::FolderItem(path);
  SetSystemUiLanguagesForTesting(system);
  WarnUnsupportedLangage = true;
  LangageIndex = -1;
  ReadLangageFile();
  return {LangageIndex, LangageAutomatic};
}

}  // namespace

void LangageFileTarget(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // The first byte picks the system language, the rest is the file.
  static const char* const kSystems[] = {"en_GB", "fr_CA", "de-AT", "es_ES", "C"};
  static const int kSystemIndex[] = {0, 1, 2, -1, 0};
  const int system = data[0] % 5;
  const QByteArray content(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

  const Outcome read = Read(content, {QString::fromLatin1(kSystems[system])});
  Check(read.index >= 0 && read.index <= 2, "a language index out of range");
  if (read.automatic)
    Check(read.index == kSystemIndex[system], "automatic, yet not the system's language");

  // Windows line ends read as Unix ones.
  if (!content.contains('\r') && content.size() < 16 * 1024) {
    QByteArray windows = content;
    windows.replace("\n", "\r\n");
    Check(Read(windows, {QString::fromLatin1(kSystems[system])}) == read,
          "the file reads differently with CR LF line ends");
  }
  SetSystemUiLanguagesForTesting(std::nullopt);
}

}  // namespace fuzzing
