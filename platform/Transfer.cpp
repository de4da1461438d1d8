/*
 * Runs one https download through libcurl's multi interface from the Qt event loop. Start checks
 * the address, then the nested Curl object sets the easy handle's limits and the multi handle's
 * socket and timer callbacks. libcurl then asks for socket watches, which WatchSocket turns into
 * QSocketNotifiers, and for timeouts, which go to a single-shot QTimer; each notifier or timer
 * firing calls Act, which runs multi_socket_action and reads finished messages. Body bytes pass
 * through Write into the caller's sink, capped at cap_. A result, including a refusal, is posted
 * to done_ by Finish, and Cancel clears done_ so that nothing is told.
 */
#include "platform/Transfer.h"

#include <curl/curl.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <map>

#include "platform/CurlLibrary.h"
#include "platform/GuardedApplication.h"

namespace platform {

namespace {

// Limits passed to libcurl, as seconds and a redirect count; kStallSeconds is how long a transfer
// may stay below 1 byte/s before it is abandoned.
constexpr long kConnectTimeoutSeconds = 15;
constexpr long kStallSeconds = 30;
constexpr long kMaxRedirects = 3;

// Test settings shared by every Transfer and read in Prepare: a non-empty testTrust replaces the
// certificate store, and a stallSeconds above 0 replaces kStallSeconds.
QByteArray testTrust;
long stallSeconds = 0;

}  // namespace

bool TransferResult::Complete() const {
  // An announced value of -1 skips the length check. For example, status 200 with 500 bytes
  // announced and 480 written is not complete.
  return code == 0 && status >= 200 && status < 300 && (announced < 0 || written == announced);
}

bool Transfer::IsAllowedAddress(const QString& address) {
  // Only the scheme and a non-empty host are checked; StrictMode makes malformed text invalid
  // instead of tolerating it.
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty();
}

void Transfer::SetTrustForTests(const QByteArray& pem) { testTrust = pem; }

void Transfer::SetStallSecondsForTests(long seconds) { stallSeconds = seconds; }

// libcurl's handles and the event-loop watches they ask for.
class Transfer::Curl {
 public:
  // errorText_ starts empty so that Act can tell whether libcurl wrote a message into it.
  explicit Curl(Transfer* owner) : owner_(owner) { errorText_[0] = '\0'; }
  ~Curl() { Release(); }

  // Sets everything up; a libcurl code other than 0, with its reason, when something cannot be
  // set.
  CURLcode Prepare(const QByteArray& address, QString& error) {
    // On failure, LoadCurl's reason is already in error, and Start releases whatever was created.
    lib_ = LoadCurl(&error);
    if (!lib_) return CURLE_FAILED_INIT;
    multi_ = lib_->multi_init();
    easy_ = lib_->easy_init();
    if (!multi_ || !easy_) return CURLE_FAILED_INIT;
    // address_ holds the bytes whose pointer goes to CURLOPT_URL, for as long as the handles live.
    address_ = address;
    const long stall = stallSeconds > 0 ? stallSeconds : kStallSeconds;
    CURLcode code = CURLE_OK;
    // Each option must take: a transfer never runs without one of its limits.
    auto set = [&](CURLoption option, auto value) {
      // Once an option fails, the later ones are skipped, so code keeps the first failure.
      if (code == CURLE_OK) code = lib_->easy_setopt(easy_, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorText_);
    set(CURLOPT_URL, address_.constData());
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_PROXY, "");  // no proxy from the environment
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, stall);
    set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(owner_->cap_));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_WRITEFUNCTION, &Curl::Write);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &Curl::Progress);
    set(CURLOPT_XFERINFODATA, this);
    // CURL_BLOB_COPY makes libcurl copy the PEM, so blob may go out of scope. CAPATH is cleared so
    // that only these certificates are trusted.
    if (!testTrust.isEmpty()) {
      curl_blob blob{testTrust.data(), size_t(testTrust.size()), CURL_BLOB_COPY};
      set(CURLOPT_CAINFO_BLOB, &blob);
      set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // Any refused easy option ends here, with libcurl's text for the first failing code.
    if (code != CURLE_OK) {
      error = QStringLiteral("A transfer option cannot be set: ") +
              QString::fromUtf8(lib_->easy_strerror(code));
      return code;
    }

    // A failing multi option is folded into CURLE_FAILED_INIT with no text, so Start writes its
    // generic message instead.
    auto setMulti = [&](CURLMoption option, auto value) {
      if (code == CURLE_OK && lib_->multi_setopt(multi_, option, value) != CURLM_OK)
        code = CURLE_FAILED_INIT;
    };
    setMulti(CURLMOPT_SOCKETFUNCTION, &Curl::Socket);
    setMulti(CURLMOPT_SOCKETDATA, this);
    setMulti(CURLMOPT_TIMERFUNCTION, &Curl::Timer);
    setMulti(CURLMOPT_TIMERDATA, this);
    if (code != CURLE_OK) return code;

    // The timer is single-shot because libcurl asks for each timeout anew. Its slot runs in
    // owner_'s context and calls Act with CURL_SOCKET_TIMEOUT.
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, owner_,
                     [this] { Guarded([this] { Act(CURL_SOCKET_TIMEOUT, 0); }); });
    // Adding the handle asks for a first timeout, which starts the transfer from the loop.
    if (lib_->multi_add_handle(multi_, easy_) != CURLM_OK) return CURLE_FAILED_INIT;
    // added_ tells Release that the easy handle must leave the multi handle before cleanup.
    added_ = true;
    return CURLE_OK;
  }

  // Release nulls easy_, so a transfer that finished, was refused or was cancelled no longer
  // counts as running.
  bool Running() const { return easy_ != nullptr; }

  // Inside a libcurl call the handles must stay: the call is told to stop and they go after.
  void Cancel() {
    if (busy_)
      cancelled_ = true;
    else
      Release();
  }

  // Can run more than once: each handle is checked and nulled, so the destructor's call after Act
  // or Cancel finds nothing left. The easy handle leaves the multi handle before either is cleaned
  // up.
  void Release() {
    timer_.stop();
    if (multi_ && easy_ && added_) lib_->multi_remove_handle(multi_, easy_);
    added_ = false;
    if (easy_) lib_->easy_cleanup(easy_);
    easy_ = nullptr;
    if (multi_) lib_->multi_cleanup(multi_);
    multi_ = nullptr;
    for (auto& [s, w] : watches_) Drop(w);
    watches_.clear();
  }

 private:
  // QPointer turns null when a notifier is deleted elsewhere, so Drop and WatchSocket never reach
  // a deleted one.
  struct Watch {
    QPointer<QSocketNotifier> read, write;
  };

  // Returning fewer bytes than size*count makes libcurl end the transfer with a write error. 0 is
  // returned after a cancel, or when the chunk would pass the cap.
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* c = static_cast<Curl*>(self);
    if (c->cancelled_) return 0;
    const qint64 bytes = qint64(size * count);
    // With cap_ 1048576 and 1048000 already written, a 1000-byte chunk makes 1049000, which is
    // above cap_, so tooLarge_ is set and none of that chunk is written.
    if (c->written_ + bytes > c->owner_->cap_) {
      c->tooLarge_ = true;
      return 0;  // stops the transfer
    }
    // Only what really reached the sink counts: a short write ends the transfer.
    const qint64 taken = std::max<qint64>(0, c->owner_->sink_->write(data, bytes));
    // A negative result from the sink counts as 0 bytes taken.
    c->written_ += taken;
    return size_t(taken);
  }

  // A non-zero return makes libcurl abort the transfer, so a cancel requested inside a libcurl
  // call also stops the traffic.
  static int Progress(void* self, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
    auto* c = static_cast<Curl*>(self);
    if (!c->cancelled_ && c->owner_->progress_) c->owner_->progress_(qint64(total), qint64(done));
    return c->cancelled_ ? 1 : 0;
  }

  // libcurl reports here the direction it wants for each socket; the bookkeeping is in
  // WatchSocket.
  static int Socket(CURL*, curl_socket_t s, int what, void* self, void*) {
    static_cast<Curl*>(self)->WatchSocket(s, what);
    return 0;
  }

  // A negative timeout means libcurl wants no timer. Even a 0 timeout fires from the loop, so Act
  // never runs inside this callback.
  static int Timer(CURLM*, long timeoutMs, void* self) {
    auto* c = static_cast<Curl*>(self);
    if (timeoutMs < 0)
      c->timer_.stop();
    else
      c->timer_.start(int(timeoutMs));
    return 0;
  }

  static void Drop(Watch& w) {
    // Deleted later: this may run inside one of the notifier's own signals.
    for (QSocketNotifier* n : {w.read.data(), w.write.data()})
      if (n) {
        n->setEnabled(false);
        n->deleteLater();
      }
  }

  // Notifiers are parented to owner_, so destroying the Transfer also deletes any not yet dropped.
  // Each notifier carries its socket and the matching CURL_CSELECT flag for Act.
  QSocketNotifier* Notifier(curl_socket_t s, QSocketNotifier::Type type) {
    auto* n = new QSocketNotifier(qintptr(s), type, owner_);
    const int flag = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
    QObject::connect(n, &QSocketNotifier::activated, owner_,
                     [this, s, flag] { Guarded([&] { Act(s, flag); }); });
    return n;
  }

  // Existing notifiers are kept and only enabled or disabled, so going from IN to OUT disables the
  // read notifier instead of deleting it; only CURL_POLL_REMOVE deletes them.
  void WatchSocket(curl_socket_t s, int what) {
    if (what == CURL_POLL_REMOVE) {
      auto it = watches_.find(s);
      if (it != watches_.end()) {
        Drop(it->second);
        watches_.erase(it);
      }
      return;
    }
    Watch& w = watches_[s];
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !w.read) w.read = Notifier(s, QSocketNotifier::Read);
    if (wantWrite && !w.write) w.write = Notifier(s, QSocketNotifier::Write);
    if (w.read) w.read->setEnabled(wantRead);
    if (w.write) w.write->setEnabled(wantWrite);
  }

  // busy_ brackets the libcurl call, so a Cancel from inside it only sets cancelled_, and the
  // handles are released here afterwards. A call after Release finds multi_ null and does nothing.
  void Act(curl_socket_t s, int flags) {
    if (!multi_) return;
    int running = 0;
    busy_ = true;
    lib_->multi_socket_action(multi_, s, flags, &running);
    busy_ = false;
    if (cancelled_) {
      Release();
      return;
    }
    int left = 0;
    // Only a DONE message for this easy handle ends the transfer. The result is built before
    // Release because the getinfo calls need easy_.
    while (CURLMsg* message = lib_->multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) continue;
      TransferResult result;
      result.code = message->data.result;
      lib_->easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result.status);
      curl_off_t announced = -1;
      // announced stays -1 when the query fails.
      if (lib_->easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK)
        result.announced = announced;
      result.written = written_;
      // A cap hit makes Write return 0, which libcurl reports as a write error; that code and its
      // text are replaced by the size limit.
      if (tooLarge_) result.code = CURLE_FILESIZE_EXCEEDED;
      if (result.code != CURLE_OK)
        result.error =
            tooLarge_
                ? QStringLiteral("The file is larger than allowed.")
                : QString::fromUtf8(errorText_[0] ? errorText_
                                                  : lib_->easy_strerror(CURLcode(result.code)));
      // Release comes before Finish, and Finish only posts to the loop, so the receiver never runs
      // while the handles are alive.
      Release();
      owner_->Finish(result);
      return;
    }
  }

  Transfer* owner_;
  const CurlLibrary* lib_ = nullptr;
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  bool added_ = false;
  QByteArray address_;
  // Bytes the sink accepted; checked against cap_ in Write and reported as
  // TransferResult::written.
  qint64 written_ = 0;
  bool tooLarge_ = false;
  bool busy_ = false;
  bool cancelled_ = false;
  // Given to libcurl as CURLOPT_ERRORBUFFER; Act prefers its text over easy_strerror when it is
  // not empty.
  char errorText_[CURL_ERROR_SIZE];
  QTimer timer_;
  std::map<curl_socket_t, Watch> watches_;
};

Transfer::Transfer(QIODevice* sink, qint64 capBytes, Done done, Progress progress, QObject* parent)
    : QObject(parent),
      sink_(sink),
      cap_(capBytes),
      done_(std::move(done)),
      progress_(std::move(progress)) {}

Transfer::~Transfer() = default;

void Transfer::Start(const QString& address) {
  // curl_ stays set after the first Start, even after a refusal, so a second Start on the same
  // object does nothing.
  if (curl_) return;  // one transfer per object
  curl_ = std::make_unique<Curl>(this);
  // A refused address still reports through Finish, so done_ is told from the loop just as for a
  // real transfer. Empty text gives CURLE_URL_MALFORMAT; anything else gives
  // CURLE_UNSUPPORTED_PROTOCOL.
  if (!IsAllowedAddress(address)) {
    TransferResult refused;
    refused.code = address.isEmpty() ? CURLE_URL_MALFORMAT : CURLE_UNSUPPORTED_PROTOCOL;
    refused.error = QStringLiteral("Only https addresses are fetched: ") + address;
    Finish(refused);
    return;
  }
  // libcurl receives the fully encoded form, so characters such as spaces go out percent-encoded.
  const QByteArray encoded = QUrl(address, QUrl::StrictMode).toString(QUrl::FullyEncoded).toUtf8();
  QString why;
  const CURLcode code = curl_->Prepare(encoded, why);
  if (code != CURLE_OK) {
    // Frees whatever Prepare created before it failed.
    curl_->Release();
    TransferResult refused;
    refused.code = code;
    refused.error = why.isEmpty()
                        ? QStringLiteral("The transfer cannot be set up: option %1.").arg(int(code))
                        : why;
    Finish(refused);
  }
}

void Transfer::Cancel() {
  if (curl_) curl_->Cancel();
  // Clearing done_ also silences a Finish already posted: the posted lambda exchanges done_ and
  // finds it empty.
  done_ = nullptr;
}

bool Transfer::Running() const { return curl_ && curl_->Running(); }

void Transfer::Finish(const TransferResult& result) {
  // Told from the loop, outside libcurl's call stack: the receiver may show a modal box.
  QTimer::singleShot(0, this, [this, result] {
    if (Done done = std::exchange(done_, nullptr)) Guarded([&] { done(result); });
  });
}

}  // namespace platform
