// The https transfer against a server in this process: limits, failures, the sink, cancel.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>
#include <QUrl>
#include <optional>

#include "TestSounds.h"
#include "TlsServer.h"
#include "platform/CurlLibrary.h"
#include "platform/Transfer.h"

using platform::Transfer;
using platform::TransferResult;
using testing_support::Body;
using testing_support::Pattern;
using testing_support::Reply;
using testing_support::TlsServer;

namespace {

// A sink that takes only so many bytes, as a full disk would.
class ShortSink : public QBuffer {
 public:
  // room_ is the byte budget for the whole buffer, measured from position zero.
  explicit ShortSink(qint64 room) : room_(room) {}

 protected:
  qint64 writeData(const char* data, qint64 size) override {
    // For example, with room 1000 and a first write of 1500, n is 1000. The next write finds n <=
    // 0 and returns -1, which the table expects to surface as CURLE_WRITE_ERROR with 1000 written.
    const qint64 n = std::min(size, room_ - pos());
    return n <= 0 ? -1 : QBuffer::writeData(data, n);
  }

 private:
  qint64 room_;
};

// Which certificate Transfer is given to trust: the test server's own, an unrelated one, or an
// empty one, which leaves only the system's trust and so fails against the test server.
enum class Trust { Server, Other, System };

struct TransferCase {
  const char* name;
  Reply reply;
  const char* host;  // the name the client uses for 127.0.0.1
  Trust trust;
  // The largest number of bytes Transfer may write to the sink.
  qint64 cap;
  qint64 sinkRoom;  // -1: unlimited
  int code;
  // The HTTP status in the result; 0 where TLS verification failed before any response was read.
  long status;
  qint64 written;  // -1: the whole body; -2: a beginning of it, no longer than the cap
  bool complete;
};
// Lets gtest name a failing case instead of dumping the struct's bytes.
void PrintTo(const TransferCase& c, std::ostream* os) { *os << c.name; }

// Announces the full body but sends only half, so 4000 becomes 2000 written and
// CURLE_PARTIAL_FILE.
Reply Cut(qint64 size) {
  Reply r = Body(size);
  r.sendBytes = size / 2;
  return r;
}
Reply NotFound() {
  Reply r = Body(600);
  r.status = 404;
  return r;
}
// Sends 1000 of 4000 bytes and then goes silent. With the stall time set to 1, the transfer times
// out having written 1000.
Reply Stall() {
  Reply r = Body(4000);
  r.sendBytes = 1000;
  r.stall = true;
  return r;
}
// Announces a length other than the body's. With Announce(100, 3000) and a cap of 2000, the
// announced size alone exceeds the cap, so nothing is written.
Reply Announce(qint64 size, qint64 announce) {
  Reply r = Body(size);
  r.announce = announce;
  r.sendBytes = size;
  return r;
}

// In OverTheCapChunked no length is announced, so the transfer stops at some point not above the
// cap; -2 accepts whatever it wrote. ExactlyTheCap shows that reaching the cap exactly still
// completes.
const TransferCase kCases[] = {
    {"Announced", Body(5000), "127.0.0.1", Trust::Server, 1 << 20, -1, CURLE_OK, 200, -1, true},
    {"Chunked", Body(2000, Reply::Length::Chunked), "127.0.0.1", Trust::Server, 1 << 20, -1,
     CURLE_OK, 200, -1, true},
    {"EndsByClosing", Body(3000, Reply::Length::Close), "127.0.0.1", Trust::Server, 1 << 20, -1,
     CURLE_OK, 200, -1, true},
    {"EmptyBody", Body(0), "127.0.0.1", Trust::Server, 1 << 20, -1, CURLE_OK, 200, 0, true},
    {"NotFoundWithABody", NotFound(), "127.0.0.1", Trust::Server, 1 << 20, -1,
     CURLE_HTTP_RETURNED_ERROR, 404, 0, false},
    {"CutAtHalf", Cut(4000), "127.0.0.1", Trust::Server, 1 << 20, -1, CURLE_PARTIAL_FILE, 200, 2000,
     false},
    {"Stalled", Stall(), "127.0.0.1", Trust::Server, 1 << 20, -1, CURLE_OPERATION_TIMEDOUT, 200,
     1000, false},
    {"OverTheCapAnnounced", Announce(100, 3000), "127.0.0.1", Trust::Server, 2000, -1,
     CURLE_FILESIZE_EXCEEDED, 200, 0, false},
    {"OverTheCapChunked", Body(3000, Reply::Length::Chunked), "127.0.0.1", Trust::Server, 2000, -1,
     CURLE_FILESIZE_EXCEEDED, 200, -2, false},
    {"ExactlyTheCap", Body(2000, Reply::Length::Chunked), "127.0.0.1", Trust::Server, 2000, -1,
     CURLE_OK, 200, -1, true},
    {"ShortWrite", Body(3000), "127.0.0.1", Trust::Server, 1 << 20, 1000, CURLE_WRITE_ERROR, 200,
     1000, false},
    {"UntrustedCertificate", Body(100), "127.0.0.1", Trust::Other, 1 << 20, -1,
     CURLE_PEER_FAILED_VERIFICATION, 0, 0, false},
    {"SystemTrustOnly", Body(100), "127.0.0.1", Trust::System, 1 << 20, -1,
     CURLE_PEER_FAILED_VERIFICATION, 0, 0, false},
    {"NameMismatch", Body(100), "localhost", Trust::Server, 1 << 20, -1,
     CURLE_PEER_FAILED_VERIFICATION, 0, 0, false},
};

class TransferTable : public ::testing::TestWithParam<TransferCase> {
 protected:
  // Resets the static test hooks, so later tests start from the default trust and stall time even
  // when an assertion ended this one early.
  void TearDown() override {
    Transfer::SetTrustForTests({});
    Transfer::SetStallSecondsForTests(0);
  }
};

TEST_P(TransferTable, EndsAsTheServerBehaves) {
  const TransferCase& c = GetParam();
  TlsServer server;
  ASSERT_TRUE(server.Listening());
  server.Serve("/file", c.reply);
  Transfer::SetTrustForTests(c.trust == Trust::Server  ? TlsServer::CertificatePem()
                             : c.trust == Trust::Other ? TlsServer::OtherCertificatePem()
                                                       : QByteArray());
  Transfer::SetStallSecondsForTests(1);
  // An unlimited sink is given 2^40 bytes of room.
  ShortSink sink(c.sinkRoom < 0 ? qint64(1) << 40 : c.sinkRoom);
  sink.open(QIODevice::WriteOnly);
  std::optional<TransferResult> result;
  // Starts at -1 so that a transfer which never reported progress is told apart from a report of
  // zero.
  qint64 lastTotal = -1, lastDone = -1;
  Transfer transfer(
      &sink, c.cap, [&](const TransferResult& r) { result = r; },
      [&](qint64 total, qint64 done) {
        lastTotal = total;
        lastDone = done;
      });
  transfer.Start(server.Address("/file", QString::fromLatin1(c.host)));
  EXPECT_FALSE(result.has_value());  // told from the loop, never from Start
  ASSERT_TRUE(testing_support::WaitUntil([&] { return result.has_value(); }, 20000));

  EXPECT_EQ(result->code, c.code) << result->error.toStdString();
  EXPECT_EQ(result->status, c.status);
  // Resolves the expected byte count: -1 means the whole body, -2 means whatever was written. The
  // count is then checked against the cap, and the sink's bytes against that prefix of the body.
  const qint64 written = c.written == -1   ? c.reply.body.size()
                         : c.written == -2 ? result->written
                                           : c.written;
  EXPECT_EQ(result->written, written);
  EXPECT_LE(result->written, c.cap);
  EXPECT_EQ(sink.data(), c.reply.body.left(written));
  EXPECT_EQ(result->Complete(), c.complete);
  // The error text is empty exactly when the code is CURLE_OK.
  EXPECT_EQ(result->error.isEmpty(), c.code == CURLE_OK);
  EXPECT_FALSE(transfer.Running());
  // Progress and the announced size are checked only for complete transfers. The announced size is
  // -1 when the body was chunked or ended by closing.
  if (c.complete) {
    EXPECT_EQ(lastDone, written);
    EXPECT_EQ(result->announced,
              c.reply.length == Reply::Length::Announced ? c.reply.body.size() : -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TransferTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RedirectCase {
  const char* name;
  int hops;          // redirects before the file
  bool toPlainHttp;  // the last one sends to http
  int code;
};
void PrintTo(const RedirectCase& c, std::ostream* os) { *os << c.name; }

class Redirects : public ::testing::TestWithParam<RedirectCase> {
 protected:
  void TearDown() override { Transfer::SetTrustForTests({}); }
};

// Builds the chain /hop0, /hop1 and so on, with the last hop leading to /file. With three hops the
// file is reached; a fourth exceeds the limit.
TEST_P(Redirects, AtMostThreeAndHttpsOnly) {
  const RedirectCase& c = GetParam();
  TlsServer server;
  server.Serve("/file", Body(700));
  for (int i = 0; i < c.hops; ++i) {
    Reply hop;
    hop.status = 302;
    const QByteArray next =
        i + 1 == c.hops ? QByteArray("/file") : "/hop" + QByteArray::number(i + 1);
    hop.location = server.Address(next).toUtf8();
    // Only the last hop is rewritten to plain http, so the transfer is refused at that redirect.
    if (c.toPlainHttp && i + 1 == c.hops) hop.location.replace("https:", "http:");
    server.Serve("/hop" + QByteArray::number(i), hop);
  }
  Transfer::SetTrustForTests(TlsServer::CertificatePem());
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  std::optional<TransferResult> result;
  Transfer transfer(&sink, 1 << 20, [&](const TransferResult& r) { result = r; });
  transfer.Start(server.Address(c.hops ? "/hop0" : "/file"));
  ASSERT_TRUE(testing_support::WaitUntil([&] { return result.has_value(); }, 20000));
  EXPECT_EQ(result->code, c.code) << result->error.toStdString();
  EXPECT_EQ(result->Complete(), c.code == CURLE_OK);
  EXPECT_EQ(sink.data().size(), c.code == CURLE_OK ? 700 : 0);
  // A bound rather than an exact count, because a refusal may come before further requests. Four
  // is the most the hop requests can count, and the file adds one only on success: "Three" allows
  // 3 + 1.
  EXPECT_LE(server.Requests(), std::min(c.hops, 4) + (c.code == CURLE_OK ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, Redirects,
                         ::testing::Values(RedirectCase{"Three", 3, false, CURLE_OK},
                                           RedirectCase{"Four", 4, false, CURLE_TOO_MANY_REDIRECTS},
                                           RedirectCase{"ToPlainHttp", 1, true,
                                                        CURLE_UNSUPPORTED_PROTOCOL}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransferAddress, RefusedAddressesMakeNoConnection) {
  TlsServer server;
  // The refused addresses use the live server's port, so they differ from the allowed address only
  // in scheme or form.
  const QString port = QString::number(QUrl(server.Address("/")).port());
  const QString refused[] = {"",
                             "http://127.0.0.1:" + port + "/file",
                             "HTTP://127.0.0.1:" + port + "/file",
                             "ftp://127.0.0.1:" + port + "/file",
                             "https:///file",
                             "127.0.0.1:" + port + "/file",
                             "file:///etc/hostname"};
  // Each address must fail IsAllowedAddress. Start must still report a failure through the
  // callback, and nothing may be written.
  for (const QString& address : refused) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    std::optional<TransferResult> result;
    Transfer transfer(&sink, 1 << 20, [&](const TransferResult& r) { result = r; });
    EXPECT_FALSE(Transfer::IsAllowedAddress(address)) << address.toStdString();
    transfer.Start(address);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return result.has_value(); }));
    EXPECT_NE(result->code, CURLE_OK) << address.toStdString();
    EXPECT_FALSE(result->Complete());
    EXPECT_TRUE(sink.data().isEmpty());
  }
  // After all refusals, 300 passes with no connection to the server, and the server's own https
  // address is shown to be allowed.
  EXPECT_FALSE(testing_support::WaitUntil([&] { return server.Connections() > 0; }, 300));
  EXPECT_TRUE(Transfer::IsAllowedAddress(server.Address("/file")));
}

// The cancel comes once 1000 bytes of a stalled reply have arrived. Running turns false at once,
// and the result callback never fires, either before or after the Transfer is destroyed.
TEST(TransferCancel, ACancelledTransferTellsNothingAndLeavesTheLoopClean) {
  TlsServer server;
  server.Serve("/file", Stall());
  Transfer::SetTrustForTests(TlsServer::CertificatePem());
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  bool told = false;
  qint64 seen = 0;
  auto transfer = std::make_unique<Transfer>(
      &sink, 1 << 20, [&](const TransferResult&) { told = true; },
      [&](qint64, qint64 done) { seen = done; });
  transfer->Start(server.Address("/file"));
  ASSERT_TRUE(testing_support::WaitUntil([&] { return seen >= 1000; }, 20000));
  EXPECT_TRUE(transfer->Running());
  transfer->Cancel();
  EXPECT_FALSE(transfer->Running());
  EXPECT_FALSE(testing_support::WaitUntil([&] { return told; }, 500));
  transfer.reset();  // gone with its watches; the loop goes on without it
  EXPECT_FALSE(testing_support::WaitUntil([&] { return told; }, 200));
  Transfer::SetTrustForTests({});
}

}  // namespace

namespace {

// The library is loaded by name at run time. A name that cannot load ends the transfer with
// CURLE_FAILED_INIT, the name in the error, and no connection.
TEST(CurlLoading, AMissingLibraryRefusesTheTransferWithItsReason) {
  TlsServer server;
  platform::SetCurlLibraryNameForTests("libcurl-not-here.so.4");
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  std::optional<TransferResult> result;
  Transfer transfer(&sink, 1 << 20, [&](const TransferResult& r) { result = r; });
  transfer.Start(server.Address("/file"));
  ASSERT_TRUE(testing_support::WaitUntil([&] { return result.has_value(); }));
  // The name is reset right after the result arrives, so later transfers load the real library.
  platform::SetCurlLibraryNameForTests({});
  EXPECT_EQ(result->code, CURLE_FAILED_INIT);
  EXPECT_TRUE(result->error.contains("libcurl-not-here.so.4")) << result->error.toStdString();
  EXPECT_FALSE(transfer.Running());
  EXPECT_FALSE(testing_support::WaitUntil([&] { return server.Connections() > 0; }, 300));
}

// readelf -d lists the dynamic section. NEEDED entries prove its output was read, and none of them
// may name libcurl. The test is skipped when readelf is absent or fails.
TEST(CurlLoading, TheProgramDoesNotLinkLibcurl) {
  QProcess readelf;
  readelf.start("readelf", {"-d", QStringLiteral(COUNTLARK_BUILT_BUNDLE "/bin/countlark")});
  if (!readelf.waitForFinished(20000) || readelf.exitCode() != 0)
    GTEST_SKIP() << "readelf is not available here";
  const QByteArray dynamic = readelf.readAllStandardOutput();
  ASSERT_TRUE(dynamic.contains("(NEEDED)"));
  EXPECT_FALSE(dynamic.contains("libcurl")) << dynamic.toStdString();
}

}  // namespace
