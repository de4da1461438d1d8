// The key=value files beside the program: the updater's manifest and the application settings.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzTargets.h"
#include "platform/UpdaterFramework.h"

namespace fuzzing {

void SettingsFileTarget(const std::uint8_t* data, std::size_t size) {
  // The folder is static, so every input reuses one file, cut to zero by Truncate before the new
  // bytes are written.
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Info.ini"));
  QFile file(path);
  Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
        "cannot write the scratch file");
  file.close();

  // Any bytes that were written must read back as a list of pairs, even an empty one.
  const auto pairs = platform::ReadKeyValueFile(path);
  Check(pairs.has_value(), "a readable file read as none");
  // Each pair must have a non-empty key that is no comment, no line break, and no space at either
  // end; a line " a = b " must give key "a" and value "b".
  for (const auto& [key, value] : *pairs) {
    const std::string shown = key.left(80).toStdString() + "=" + value.left(80).toStdString();
    Check(!key.isEmpty(), "an empty key: " + shown);
    Check(!key.startsWith(u'#'), "a comment read as a key: " + shown);
    Check(key == key.trimmed() && value == value.trimmed(), "untrimmed: " + shown);
    Check(!key.contains(u'\n') && !value.contains(u'\n'), "a line break inside: " + shown);
  }
}

}  // namespace fuzzing
