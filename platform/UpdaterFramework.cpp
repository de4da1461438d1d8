/*
 * Checks whether a newer version is published, without installing anything. LoadFramework
 * validates the framework folder's manifest and sets a file-wide flag that the constructor
 * requires. A check reads the feed address from the application's settings file and downloads the
 * feed into an in-memory QBuffer through a Transfer capped at kPageCapBytes. Finished then parses
 * it as RSS, picks the highest item above RunningVersion and raises the events; an interactive
 * check also shows one message box with a text from the overridable methods. A set transfer_ marks
 * a check in progress and blocks another until Finished runs.
 */
#include "platform/UpdaterFramework.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>

#include "countlark/Version.h"
#include "platform/ApplicationFiles.h"
#include "platform/MessageBox.h"
#include "platform/RegularFile.h"
#include "platform/Transfer.h"

namespace platform {

namespace {

// The two file names are the same, but the files are read from different folders: the manifest
// from the framework folder, the settings from Resources.
constexpr const char* kManifestName = "Info.ini";
constexpr const char* kSettingsName = "Info.ini";
constexpr const char* kFeedKey = "SUFeedURL";
constexpr int kManifestFormat = 1;

// Shared by every UpdaterFramework and cleared at the start of each LoadFramework, so a failed
// reload also blocks new updaters.
bool frameworkLoaded = false;

// Returns the first pair with key, so a duplicated key keeps its first value.
std::optional<QString> Value(const QList<std::pair<QString, QString>>& pairs, const QString& key) {
  for (const auto& [k, v] : pairs)
    if (k == key) return v;
  return std::nullopt;
}

// The numeric fields of a dotted version; none unless digits separated by single dots.
std::optional<QList<qint64>> VersionFields(const QString& text) {
  // Each field has 1 to 9 digits, so toLongLong cannot overflow. "1.02" gives {1, 2}, while
  // "1..2", "1.2-beta" and "" give none.
  if (text.isEmpty()) return std::nullopt;
  QList<qint64> fields;
  for (const QString& part : text.split(u'.')) {
    if (part.isEmpty() || part.size() > 9) return std::nullopt;
    for (QChar c : part)
      if (c < u'0' || c > u'9') return std::nullopt;
    fields.append(part.toLongLong());
  }
  return fields;
}

}  // namespace

UpdaterFrameworkException::UpdaterFrameworkException(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// Lines are split on '\n' only, and trimmed() removes a trailing '\r' along with the surrounding
// blanks. A line without '=', or starting with it, is skipped; the value keeps any later '=', so
// "a=b=c" gives ("a", "b=c").
std::optional<QList<std::pair<QString, QString>>> ReadKeyValueFile(const QString& path) {
  QFile file;
  if (!OpenRegularFile(path, file)) return std::nullopt;
  QList<std::pair<QString, QString>> pairs;
  for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    pairs.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
  }
  return pairs;
}

std::optional<Appcast> ParseAppcast(const QByteArray& feed) {
  QXmlStreamReader xml(feed);
  Appcast appcast;
  // The first start element must be rss; otherwise parsing ends at once with none.
  bool sawRss = false;
  // Set only between <item> and </item>, so title and enclosure elements outside an item, such as
  // the channel's title, are ignored.
  std::optional<AppcastItem> item;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QStringView name = xml.name();
      if (!sawRss) {
        if (name != u"rss") return std::nullopt;
        sawRss = true;
      } else if (name == u"item") {
        item = AppcastItem{};
      } else if (item && name == u"title") {
        // IncludeChildElements takes the text of markup inside a title instead of failing on it.
        item->Title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      } else if (item && name == u"enclosure") {
        // The attributes are matched by their qualified name, as the feeds write them.
        const QXmlStreamAttributes attributes = xml.attributes();
        auto attribute = [&](QStringView qualified) {
          for (const QXmlStreamAttribute& a : attributes)
            if (a.qualifiedName() == qualified) return a.value().toString().trimmed();
          return QString();
        };
        item->VersionString = attribute(u"sparkle:version");
        item->DisplayVersionString = attribute(u"sparkle:shortVersionString");
        item->DSASignature = attribute(u"sparkle:dsaSignature");
      }
    } else if (xml.isEndElement() && xml.name() == u"item" && item) {
      // Filled at the item's end, so the order of title and enclosure within the item does not
      // matter.
      if (item->DisplayVersionString.isEmpty()) item->DisplayVersionString = item->VersionString;
      appcast.Items.append(*item);
      item.reset();
    }
  }
  // An XML error anywhere, even after complete items, discards the whole feed; an empty document
  // fails the rss check.
  if (xml.hasError() || !sawRss) return std::nullopt;
  return appcast;
}

std::optional<int> CompareVersions(const QString& a, const QString& b) {
  const auto fa = VersionFields(a);
  const auto fb = VersionFields(b);
  if (!fa || !fb) return std::nullopt;
  // The shorter list is padded with 0: "1.2" against "1.2.1" compares 0 with 1 at the third field
  // and gives -1.
  for (qsizetype i = 0; i < std::max(fa->size(), fb->size()); ++i) {
    const qint64 x = i < fa->size() ? fa->at(i) : 0;
    const qint64 y = i < fb->size() ? fb->at(i) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Items are compared by VersionString only. With running "1.2.0" and items "1.3", "bad" and
// "1.10", "bad" is skipped and "1.10" wins, since 10 > 3 numerically.
std::optional<AppcastItem> FindUpdate(const Appcast& appcast, const QString& runningVersion) {
  const AppcastItem* best = nullptr;
  for (const AppcastItem& item : appcast.Items) {
    const std::optional<int> againstRunning = CompareVersions(item.VersionString, runningVersion);
    if (!againstRunning || *againstRunning <= 0) continue;
    // Equal versions keep the earlier item, because only a strictly greater version replaces best.
    if (!best || CompareVersions(item.VersionString, best->VersionString).value_or(0) > 0)
      best = &item;
  }
  if (!best) return std::nullopt;
  return *best;
}

// Three dotted fields from the compiled version constants, in the form CompareVersions reads.
QString RunningVersion() {
  return QStringLiteral("%1.%2.%3")
      .arg(countlark::kMajorVersion)
      .arg(countlark::kMinorVersion)
      .arg(countlark::kBugVersion);
}

// The application root is the parent of the executable's folder, and the settings file is in its
// Resources folder. The address passes the same check that Transfer uses and is returned fully
// encoded.
QString FeedAddress() {
  const std::optional<FolderItem> executable = ApplicationExecutable();
  std::optional<FolderItem> bin = executable ? executable->Parent() : std::nullopt;
  std::optional<FolderItem> root = bin ? bin->Parent() : std::nullopt;
  if (!root)
    throw UpdaterFrameworkException(QStringLiteral("The application folder was not found."));
  const QString settings =
      root->Path() + QStringLiteral("/Resources/") + QString::fromLatin1(kSettingsName);
  const auto pairs = ReadKeyValueFile(settings);
  if (!pairs)
    throw UpdaterFrameworkException(QStringLiteral("The application settings cannot be read: ") +
                                    QDir::toNativeSeparators(settings));
  const std::optional<QString> address = Value(*pairs, QString::fromLatin1(kFeedKey));
  if (!address || address->isEmpty())
    throw UpdaterFrameworkException(QStringLiteral("The application settings give no ") +
                                    QString::fromLatin1(kFeedKey) + QStringLiteral("."));
  // Plain http would let anyone on the way tell the program what to offer.
  if (!Transfer::IsAllowedAddress(*address))
    throw UpdaterFrameworkException(
        QStringLiteral("The update feed address is refused (https only): ") + *address);
  return QUrl(*address, QUrl::StrictMode).toString(QUrl::FullyEncoded);
}

// frameworkLoaded is cleared first, so every early false also leaves the framework unloaded. The
// format must match exactly: "1" passes, but "01" or "1.0" does not.
bool UpdaterFramework::LoadFramework(const FolderItem& folder) {
  frameworkLoaded = false;
  if (!folder.IsDirectory()) return false;
  const auto manifest = ReadKeyValueFile(folder.Path() + u'/' + QString::fromLatin1(kManifestName));
  if (!manifest) return false;
  const std::optional<QString> format = Value(*manifest, QStringLiteral("FormatVersion"));
  frameworkLoaded = format && *format == QString::number(kManifestFormat);
  return frameworkLoaded;
}

bool UpdaterFramework::IsLoaded() { return frameworkLoaded; }

UpdaterFramework::UpdaterFramework(QObject* parent) : QObject(parent) {
  if (!frameworkLoaded)
    throw UpdaterFrameworkException(QStringLiteral("The updater framework is not loaded."));
}

UpdaterFramework::~UpdaterFramework() = default;

void UpdaterFramework::checkForUpdates() { Start(true); }

void UpdaterFramework::checkForUpdateInformation() { Start(false); }

// transfer_ is released only in Finished, so this stays true until the result has been handled.
bool UpdaterFramework::IsChecking() const { return transfer_ != nullptr; }

// FeedAddress may throw here, before feed_ or transfer_ exist, so a failed call leaves no check
// running.
void UpdaterFramework::Start(bool interactive) {
  if (transfer_) return;
  const QString address = FeedAddress();
  qDebug().noquote() << "Updater: loading" << address;
  feed_ = std::make_unique<QBuffer>();
  feed_->open(QIODevice::WriteOnly);
  // transfer_ is owned here, and Transfer::Finish posts with the Transfer as context, so an
  // updater destroyed first takes the pending call with it.
  transfer_ = std::make_unique<Transfer>(
      feed_.get(), kPageCapBytes, [this, interactive, address](const TransferResult& result) {
        Finished(result, address, interactive);
      });
  transfer_->Start(address);
}

// Runs from inside the Transfer's own posted call, so the Transfer goes to deleteLater instead of
// being destroyed here; clearing transfer_ lets a new check start.
void UpdaterFramework::Finished(const TransferResult& result, const QString& address,
                                bool interactive) {
  // The transfer is over; its objects go once this call has returned to the loop.
  transfer_.release()->deleteLater();
  const QByteArray body = feed_->data();
  feed_.reset();
  std::optional<Appcast> appcast;
  // Only a complete transfer is parsed; a partial or failed body is never read as a feed.
  if (result.Complete()) appcast = ParseAppcast(body);
  if (!appcast) {
    // A complete transfer without an appcast means the body did not parse; otherwise the
    // transfer's own error text is logged.
    const QString why =
        result.Complete() ? QStringLiteral("The feed is not readable.") : result.error;
    qWarning().noquote() << "Updater: the feed could not be loaded:" << why;
    if (interactive) MsgBox(FeedFailedText(address));
    return;
  }
  // The events come in order: appcast loaded, then either found or not found, each before its
  // matching box.
  Event_didFinishLoadingAppcast(*appcast);
  const QString running = RunningVersion();
  if (const std::optional<AppcastItem> update = FindUpdate(*appcast, running)) {
    Event_didFindValidUpdate(*update);
    if (interactive) MsgBox(UpdateFoundText(*update, running));
  } else {
    Event_updaterDidNotFindUpdate();
    if (interactive) MsgBox(UpToDateText(running));
  }
}

QString UpdaterFramework::FeedFailedText(const QString& address) const {
  return QStringLiteral("The update information could not be loaded from ") + address;
}

// Shows DisplayVersionString, which ParseAppcast fills from VersionString when the feed gives
// none.
QString UpdaterFramework::UpdateFoundText(const AppcastItem& item, const QString& running) const {
  return QStringLiteral("Version %1 is available (you have %2).")
      .arg(item.DisplayVersionString, running);
}

QString UpdaterFramework::UpToDateText(const QString& running) const {
  return QStringLiteral("Version %1 is up to date.").arg(running);
}

}  // namespace platform
