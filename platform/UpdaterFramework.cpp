#include "platform/UpdaterFramework.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <functional>
#include <map>

#include "countlark/Version.h"
#include "i18n/AppTexts.h"
#include "platform/ApplicationFiles.h"
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {

constexpr const char* kManifestName = "Info.ini";
constexpr const char* kSettingsName = "Info.ini";
constexpr const char* kFeedKey = "SUFeedURL";
constexpr int kManifestFormat = 1;

// A feed is a few kilobytes; anything much larger is not ours.
constexpr qint64 kMaxFeedBytes = 1024 * 1024;
constexpr long kTimeoutMs = 20000;
constexpr long kMaxRedirects = 3;

bool frameworkLoaded = false;

std::optional<QString> Value(const QList<std::pair<QString, QString>>& pairs, const QString& key) {
  for (const auto& [k, v] : pairs)
    if (k == key) return v;
  return std::nullopt;
}

// The numeric fields of a dotted version; none unless digits separated by single dots.
std::optional<QList<qint64>> VersionFields(const QString& text) {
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
  bool sawRss = false;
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
      if (item->DisplayVersionString.isEmpty()) item->DisplayVersionString = item->VersionString;
      appcast.Items.append(*item);
      item.reset();
    }
  }
  if (xml.hasError() || !sawRss) return std::nullopt;
  return appcast;
}

std::optional<int> CompareVersions(const QString& a, const QString& b) {
  const auto fa = VersionFields(a);
  const auto fb = VersionFields(b);
  if (!fa || !fb) return std::nullopt;
  for (qsizetype i = 0; i < std::max(fa->size(), fb->size()); ++i) {
    const qint64 x = i < fa->size() ? fa->at(i) : 0;
    const qint64 y = i < fb->size() ? fb->at(i) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::optional<AppcastItem> FindUpdate(const Appcast& appcast, const QString& runningVersion) {
  const AppcastItem* best = nullptr;
  for (const AppcastItem& item : appcast.Items) {
    const std::optional<int> againstRunning = CompareVersions(item.VersionString, runningVersion);
    if (!againstRunning || *againstRunning <= 0) continue;
    if (!best || CompareVersions(item.VersionString, best->VersionString).value_or(0) > 0)
      best = &item;
  }
  if (!best) return std::nullopt;
  return *best;
}

QString RunningVersion() {
  return QStringLiteral("%1.%2.%3")
      .arg(countlark::kMajorVersion)
      .arg(countlark::kMinorVersion)
      .arg(countlark::kBugVersion);
}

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
  const QUrl url(*address, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty())
    throw UpdaterFrameworkException(
        QStringLiteral("The update feed address is refused (https only): ") + *address);
  return url.toString(QUrl::FullyEncoded);
}

// One transfer, driven by curl's multi interface from the Qt event loop.
class UpdaterFramework::Download : public QObject {
 public:
  using Done = std::function<void(bool ok, const QByteArray& body, const QString& error)>;

  Download(const QString& address, Done done) : done_(std::move(done)) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
      throw UpdaterFrameworkException(QStringLiteral("The network library failed to start."));
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    if (!multi_ || !easy_)
      throw UpdaterFrameworkException(QStringLiteral("The network library failed to start."));
    address_ = address.toUtf8();
    errorText_[0] = '\0';

    curl_easy_setopt(easy_, CURLOPT_URL, address_.constData());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, kTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxFeedBytes));
    curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Download::Write);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);

    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Download::Socket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Download::Timer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this,
            [this] { Guarded([this] { Act(CURL_SOCKET_TIMEOUT, 0); }); });
    // Adding the handle asks for a first timeout, which starts the transfer from the loop.
    curl_multi_add_handle(multi_, easy_);
  }

  ~Download() override { Release(); }

 private:
  struct Watch {
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
  };

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* d = static_cast<Download*>(self);
    const size_t bytes = size * count;
    if (d->body_.size() + qint64(bytes) > kMaxFeedBytes) {
      d->tooLarge_ = true;
      return 0;  // stops the transfer
    }
    d->body_.append(data, qsizetype(bytes));
    return bytes;
  }

  static int Socket(CURL*, curl_socket_t s, int what, void* self, void*) {
    static_cast<Download*>(self)->WatchSocket(s, what);
    return 0;
  }

  static int Timer(CURLM*, long timeoutMs, void* self) {
    auto* d = static_cast<Download*>(self);
    if (timeoutMs < 0)
      d->timer_.stop();
    else
      d->timer_.start(int(timeoutMs));
    return 0;
  }

  QSocketNotifier* Notifier(curl_socket_t s, QSocketNotifier::Type type) {
    auto* n = new QSocketNotifier(qintptr(s), type, this);
    const int flag = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
    connect(n, &QSocketNotifier::activated, this,
            [this, s, flag] { Guarded([&] { Act(s, flag); }); });
    return n;
  }

  void WatchSocket(curl_socket_t s, int what) {
    Watch& w = watches_[s];
    if (what == CURL_POLL_REMOVE) {
      // Deleted later: this may run inside one of the notifier's own signals.
      for (QSocketNotifier* n : {w.read, w.write})
        if (n) {
          n->setEnabled(false);
          n->deleteLater();
        }
      watches_.erase(s);
      return;
    }
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !w.read) w.read = Notifier(s, QSocketNotifier::Read);
    if (wantWrite && !w.write) w.write = Notifier(s, QSocketNotifier::Write);
    if (w.read) w.read->setEnabled(wantRead);
    if (w.write) w.write->setEnabled(wantWrite);
  }

  void Act(curl_socket_t s, int flags) {
    if (!multi_) return;
    int running = 0;
    curl_multi_socket_action(multi_, s, flags, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) continue;
      const CURLcode code = message->data.result;
      QString error;
      if (code != CURLE_OK) {
        error = tooLarge_
                    ? QStringLiteral("The feed is too large.")
                    : QString::fromUtf8(errorText_[0] ? errorText_ : curl_easy_strerror(code));
      }
      const QByteArray body = body_;
      Release();
      // Told from the loop, outside curl's call stack: the receiver may show a modal box.
      QTimer::singleShot(0, this, [this, ok = code == CURLE_OK, body, error] {
        Guarded([&] { done_(ok, body, error); });
      });
      return;
    }
  }

  void Release() {
    timer_.stop();
    if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
    if (easy_) curl_easy_cleanup(easy_);
    easy_ = nullptr;
    if (multi_) curl_multi_cleanup(multi_);
    multi_ = nullptr;
    for (auto& [s, w] : watches_)
      for (QSocketNotifier* n : {w.read, w.write})
        if (n) {
          n->setEnabled(false);
          n->deleteLater();
        }
    watches_.clear();
  }

  Done done_;
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  QByteArray address_;
  QByteArray body_;
  bool tooLarge_ = false;
  char errorText_[CURL_ERROR_SIZE];
  QTimer timer_;
  std::map<curl_socket_t, Watch> watches_;
};

bool UpdaterFramework::LoadFramework(const FolderItem& folder) {
  if (!folder.IsDirectory()) return false;
  const auto manifest = ReadKeyValueFile(folder.Path() + u'/' + QString::fromLatin1(kManifestName));
  if (!manifest) return false;
  const std::optional<QString> format = Value(*manifest, QStringLiteral("FormatVersion"));
  if (!format || *format != QString::number(kManifestFormat)) return false;
  frameworkLoaded = true;
  return true;
}

bool UpdaterFramework::IsLoaded() { return frameworkLoaded; }

UpdaterFramework::UpdaterFramework(QObject* parent) : QObject(parent) {
  if (!frameworkLoaded)
    throw UpdaterFrameworkException(QStringLiteral("The updater framework is not loaded."));
}

UpdaterFramework::~UpdaterFramework() = default;

void UpdaterFramework::checkForUpdates() { Start(true); }

void UpdaterFramework::checkForUpdateInformation() { Start(false); }

bool UpdaterFramework::IsChecking() const { return download_ != nullptr; }

void UpdaterFramework::Start(bool interactive) {
  if (download_) return;
  const QString address = FeedAddress();
  qDebug().noquote() << "Updater: loading" << address;
  download_ = std::make_unique<Download>(
      address, [this, interactive](bool ok, const QByteArray& body, const QString& error) {
        Finished(ok, body, error, interactive);
      });
}

void UpdaterFramework::Finished(bool ok, const QByteArray& body, const QString& error,
                                bool interactive) {
  // The transfer is over; its object goes once this call has returned to the loop.
  download_.release()->deleteLater();
  std::optional<Appcast> appcast;
  if (ok) appcast = ParseAppcast(body);
  if (!appcast) {
    const QString why = ok ? QStringLiteral("The feed is not readable.") : error;
    qWarning().noquote() << "Updater: the feed could not be loaded:" << why;
    if (interactive) MsgBox(QStringLiteral("The update information could not be loaded.\n") + why);
    return;
  }
  Event_didFinishLoadingAppcast(*appcast);
  const QString running = RunningVersion();
  if (const std::optional<AppcastItem> update = FindUpdate(*appcast, running)) {
    Event_didFindValidUpdate(*update);
    if (interactive)
      MsgBox(QStringLiteral("Version %1 is available (you have %2).\nYou can get it from %3")
                 .arg(update->DisplayVersionString, running, ProductsPageURL));
  } else {
    Event_updaterDidNotFindUpdate();
    if (interactive) MsgBox(QStringLiteral("Version %1 is up to date.").arg(running));
  }
}

}  // namespace platform
