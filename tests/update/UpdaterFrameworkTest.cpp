// Our updater framework: loading, the feed address, the feed and the versions, the transfer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>

#include "TestBundle.h"
#include "TestSounds.h"
#include "TlsServer.h"
#include "UpdateTestSupport.h"
#include "countlark/Version.h"
#include "platform/MessageBox.h"
#include "platform/UpdaterFramework.h"

using platform::UpdaterFramework;
using platform::UpdaterFrameworkException;
using testing_support::TestBundle;
using update_tests::LocalListener;
using update_tests::WriteText;

namespace {

// ---- Loading ------------------------------------------------------------------------------

struct LoadCase {
  const char* name;
  bool makeFolder;       // false with a manifest: a file of the framework's name instead
  const char* manifest;  // null: none
  // Expected both from LoadFramework's return and from IsLoaded afterwards.
  bool loads;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Only a folder holding Info.ini with FormatVersion=1 loads. A missing folder, a missing manifest,
// another format number, no FormatVersion key at all, or a plain file at the framework's path all
// fail. The "#" lines show that comment lines do not stop a load.
const LoadCase kLoadCases[] = {
    {"MissingFolder", false, nullptr, false},
    {"FolderWithoutManifest", true, nullptr, false},
    {"ManifestOfUnknownFormat", true, "FormatVersion=2\n", false},
    {"ManifestWithoutFormat", true, "# nothing\nName=x\n", false},
    {"ManifestOfOurFormat", true, "# the framework\nFormatVersion=1\n", true},
    {"FileNamedLikeTheFramework", false, "FormatVersion=1\n", false},
};

class Load : public ::testing::TestWithParam<LoadCase> {};

TEST_P(Load, OnlyAFolderWithOurManifestLoads) {
  const LoadCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.path() + "/Sparkle.framework";
  if (c.makeFolder) {
    ASSERT_TRUE(QDir().mkpath(path));
  }
  if (c.manifest) {
    // Without a folder, the manifest text is written as a file at the framework path itself, which
    // must not count as a framework.
    ASSERT_TRUE(WriteText(c.makeFolder ? path + "/Info.ini" : path, c.manifest));
  }

  EXPECT_EQ(UpdaterFramework::LoadFramework(platform::FolderItem(path)), c.loads);
  // The load state is kept across calls. FileNamedLikeTheFramework follows the successful case in
  // the table and still expects IsLoaded to be false, so a failed load does not leave an earlier
  // success in place.
  EXPECT_EQ(UpdaterFramework::IsLoaded(), c.loads);
  if (!c.loads) {
    // Constructing an updater while no framework is loaded throws.
    EXPECT_THROW(UpdaterFramework updater, UpdaterFrameworkException);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Load, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The feed and the versions ------------------------------------------------------------

QByteArray Feed(const QByteArray& items) {
  // Declares the sparkle prefix on the rss element; the UndeclaredPrefix case leaves this out and
  // must be unreadable.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<rss version=\"2.0\" xmlns:sparkle=\"https://www.brelmoor.example/xml/appcast\">\n"
         "<channel><title>Countlark</title>\n" +
         items + "</channel></rss>\n";
}

// Each null argument leaves its attribute out of the enclosure, so a case can have no version, no
// display version or no signature.
QByteArray Item(const char* title, const char* version, const char* shortVersion, const char* sig) {
  QByteArray enclosure = "<enclosure url=\"https://example.invalid/c.zip\"";
  if (version) enclosure += QByteArray(" sparkle:version=\"") + version + "\"";
  if (shortVersion) enclosure += QByteArray(" sparkle:shortVersionString=\"") + shortVersion + "\"";
  if (sig) enclosure += QByteArray(" sparkle:dsaSignature=\"") + sig + "\"";
  return QByteArray("<item><title>") + title + "</title>" + enclosure + " /></item>\n";
}

struct FeedCase {
  const char* name;
  QByteArray feed;
  bool readable;
  int items;
  const char* update;  // title of the update found for 1.0.0; null: none
  const char* display;
  // Expected signature of the update found; an item without one gives "" (see
  // DisplayVersionDefaultsToVersion).
  const char* signature;
};
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

const FeedCase kFeeds[] = {
    {"NewestOfSeveralIsChosen",
     Feed(Item("One one", "1.1.0", "1.1", "A1") + Item("One two", "1.2.0", "1.2 beta", "B2==") +
          Item("Old", "0.9.0", nullptr, "C3")),
     true, 3, "One two", "1.2 beta", "B2=="},
    {"DisplayVersionDefaultsToVersion", Feed(Item("Next", "1.0.1", nullptr, nullptr)), true, 1,
     "Next", "1.0.1", ""},
    {"NumericNotTextual",
     Feed(Item("Ten", "1.10", nullptr, "s") + Item("Nine", "1.9", nullptr, "s")), true, 2, "Ten",
     "1.10", "s"},
    {"SameVersion", Feed(Item("Same", "1.0.0", "1.0", "S")), true, 1, nullptr, nullptr, nullptr},
    {"SameVersionShorter", Feed(Item("Same", "1", "1", "S")), true, 1, nullptr, nullptr, nullptr},
    {"OlderOnly", Feed(Item("Old", "0.9.9", "0.9.9", "S")), true, 1, nullptr, nullptr, nullptr},
    {"UnreadableVersionsPassedOver",
     Feed(Item("Words", "two", nullptr, "") + Item("Gap", "1..2", nullptr, "") +
          Item("None", nullptr, "9.0", "")),
     true, 3, nullptr, nullptr, nullptr},
    {"EmptyChannel", Feed(""), true, 0, nullptr, nullptr, nullptr},
    {"Malformed", "<rss><channel><item><title>Cut", false, 0, nullptr, nullptr, nullptr},
    {"UndeclaredPrefix",
     "<rss><channel><item><enclosure sparkle:version=\"9\"/></item></channel></rss>", false, 0,
     nullptr, nullptr, nullptr},
    {"NotRss", "<html><body>Not found</body></html>", false, 0, nullptr, nullptr, nullptr},
    {"Empty", "", false, 0, nullptr, nullptr, nullptr},
};

class FeedTable : public ::testing::TestWithParam<FeedCase> {};

TEST_P(FeedTable, ParsedAndComparedWithTheRunningVersion) {
  const FeedCase& c = GetParam();
  // A feed that cannot be read gives no Appcast at all, rather than an empty one; an empty channel
  // is readable and has zero items.
  const std::optional<platform::Appcast> appcast = platform::ParseAppcast(c.feed);
  ASSERT_EQ(appcast.has_value(), c.readable);
  if (!appcast) return;
  EXPECT_EQ(appcast->Items.size(), c.items);
  // Every case is compared with "1.0.0" as the running version.
  const std::optional<platform::AppcastItem> update = platform::FindUpdate(*appcast, "1.0.0");
  ASSERT_EQ(update.has_value(), c.update != nullptr);
  if (!update) return;
  EXPECT_EQ(update->Title, QString::fromUtf8(c.update));
  EXPECT_EQ(update->DisplayVersionString, QString::fromUtf8(c.display));
  EXPECT_EQ(update->DSASignature, QString::fromUtf8(c.signature));
}

INSTANTIATE_TEST_SUITE_P(Table, FeedTable, ::testing::ValuesIn(kFeeds),
                         [](const auto& info) { return std::string(info.param.name); });

// std::nullopt in a row means the pair cannot be compared. Fields that are missing count as zero
// ("0.0.0" equals "0"). An empty field ("1..0", "1.0."), an empty string, letters, or a sign make
// a version unreadable.
TEST(Versions, CompareByNumericFields) {
  struct Row {
    const char* a;
    const char* b;
    std::optional<int> sign;
  };
  const Row rows[] = {
      {"1.2", "1.2.0", 0},         {"1.10.0", "1.9.9", 1},      {"2", "1.99", 1},
      {"1.0.0", "1.0.1", -1},      {"0.0.0", "0", 0},           {"1..0", "1", std::nullopt},
      {"", "1", std::nullopt},     {"1.0a", "1", std::nullopt}, {"1", "-1", std::nullopt},
      {"1.0.", "1", std::nullopt},
  };
  for (const Row& r : rows) {
    const std::optional<int> got = platform::CompareVersions(r.a, r.b);
    ASSERT_EQ(got.has_value(), r.sign.has_value()) << r.a << " vs " << r.b;
    if (got) {
      // (x > 0) - (x < 0) turns any result into -1, 0 or 1, so only the sign is checked: a result
      // of 7 becomes 1.
      EXPECT_EQ((*got > 0) - (*got < 0), *r.sign) << r.a << " vs " << r.b;
    }
  }
}

TEST(Versions, RunningVersionIsTheBuiltOne) {
  // The version is the three build constants joined by dots; for example 2, 5 and 1 give "2.5.1".
  EXPECT_EQ(platform::RunningVersion(), QStringLiteral("%1.%2.%3")
                                            .arg(countlark::kMajorVersion)
                                            .arg(countlark::kMinorVersion)
                                            .arg(countlark::kBugVersion));
}

// ---- The feed address ---------------------------------------------------------------------

struct AddressCase {
  const char* name;
  const char* settings;  // null: no settings file
  const char* address;   // null: refused
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

// Only an https address with a host is taken. The Https case shows that a comment line is skipped
// and that spaces around the key and the value are trimmed. UpperCaseHttp is refused as well.
const AddressCase kAddresses[] = {
    {"NoSettingsFile", nullptr, nullptr},
    {"NoKey", "# settings\nOther=https://a.example/f.xml\n", nullptr},
    {"EmptyValue", "SUFeedURL=\n", nullptr},
    {"PlainHttp", "SUFeedURL=http://www.brelmoor.example/f.xml\n", nullptr},
    {"UpperCaseHttp", "SUFeedURL=HTTP://www.brelmoor.example/f.xml\n", nullptr},
    {"Ftp", "SUFeedURL=ftp://www.brelmoor.example/f.xml\n", nullptr},
    {"NoHost", "SUFeedURL=https:///f.xml\n", nullptr},
    {"NotAnAddress", "SUFeedURL=www.brelmoor.example/f.xml\n", nullptr},
    {"Https", "# settings\n SUFeedURL = https://www.brelmoor.example/Contents/f.xml \n",
     "https://www.brelmoor.example/Contents/f.xml"},
};

class Address : public ::testing::TestWithParam<AddressCase> {};

// FeedAddress reads SUFeedURL from Info.ini in the bundle's resources folder and throws when no
// https address is found there.
TEST_P(Address, OnlyAnHttpsAddressOfTheSettingsIsTaken) {
  const AddressCase& c = GetParam();
  TestBundle bundle;
  if (c.settings) {
    ASSERT_TRUE(WriteText(bundle.ResourcesPath() + "/Info.ini", c.settings));
  }
  if (c.address) {
    EXPECT_EQ(platform::FeedAddress(), QString::fromUtf8(c.address));
  } else {
    EXPECT_THROW(platform::FeedAddress(), UpdaterFrameworkException);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Address, ::testing::ValuesIn(kAddresses),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The check ----------------------------------------------------------------------------

class Check : public ::testing::Test {
 protected:
  // The order matters: the framework must be loaded before any test constructs an
  // UpdaterFramework, or the constructor throws, as the Load cases show.
  void SetUp() override {
    ASSERT_TRUE(listener.Listening());
    ASSERT_TRUE(WriteText(framework.path() + "/Sparkle.framework/Info.ini", "FormatVersion=1\n"));
    ASSERT_TRUE(UpdaterFramework::LoadFramework(
        platform::FolderItem(framework.path() + "/Sparkle.framework")));
    // Message boxes are answered at once with 0 and their texts are collected, so a check's
    // outcome can be read from boxes instead of from a window.
    platform::SetMessageBoxResponder([this](const platform::MessageBoxRequest& r) {
      boxes.append(r.text);
      return 0;
    });
  }
  // The responder holds this fixture's this pointer, so it is removed before boxes goes away.
  void TearDown() override { platform::SetMessageBoxResponder(nullptr); }

  void Settings(const QString& address) {
    ASSERT_TRUE(
        WriteText(bundle.ResourcesPath() + "/Info.ini", "SUFeedURL=" + address.toUtf8() + "\n"));
  }

  TestBundle bundle;
  QTemporaryDir framework;
  LocalListener listener;
  // The text of each message box, in the order the boxes were shown.
  QStringList boxes;
};

TEST_F(Check, PlainHttpIsRefusedBeforeAnyTraffic) {
  Settings(listener.Address("http"));
  UpdaterFramework updater;
  EXPECT_THROW(updater.checkForUpdates(), UpdaterFrameworkException);
  // The silent check refuses plain http too, and neither refused call leaves a check running.
  EXPECT_THROW(updater.checkForUpdateInformation(), UpdaterFrameworkException);
  EXPECT_FALSE(updater.IsChecking());
  // Nothing reaches the listener, while the https control below does.
  EXPECT_FALSE(testing_support::WaitUntil([&] { return listener.Connections() > 0; }, 500));
}

TEST_F(Check, AServerThatIsNotTlsGivesTheFailureMessageFromTheLoop) {
  Settings(listener.Address("https"));
  UpdaterFramework updater;
  updater.checkForUpdates();
  // Started and returned at once: nothing has happened yet.
  EXPECT_TRUE(updater.IsChecking());
  EXPECT_TRUE(boxes.isEmpty());
  updater.checkForUpdates();  // a second request while one runs is dropped
  // The failure is reported from the event loop, so the test waits up to 15 seconds for the box.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return !boxes.isEmpty(); }, 15000));
  // Exactly one connection proves that the second checkForUpdates started no transfer of its own.
  EXPECT_EQ(listener.Connections(), 1);
  EXPECT_FALSE(updater.IsChecking());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(
      boxes[0].startsWith("The update information could not be loaded from https://127.0.0.1:"))
      << boxes[0].toStdString();
}

// A silent check shows no box, so the test waits for IsChecking to turn false instead, then
// confirms that nothing was shown.
TEST_F(Check, ASilentCheckShowsNothingWhenItFails) {
  Settings(listener.Address("https"));
  UpdaterFramework updater;
  updater.checkForUpdateInformation();
  EXPECT_TRUE(updater.IsChecking());
  ASSERT_TRUE(testing_support::WaitUntil([&] { return !updater.IsChecking(); }, 15000));
  EXPECT_EQ(listener.Connections(), 1);
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Check, AServerWhoseCertificateIsNotTrustedIsRefused) {
  testing_support::TlsServer server;
  ASSERT_TRUE(server.Listening());
  testing_support::Reply newer;
  newer.body = Feed(Item("Newer", "9.0.0", "9.0", "S"));
  // The feed offers 9.0.0, which would count as an update if it were ever read.
  server.Serve("/countlark-appcast.xml", newer);
  // Nothing is trusted but the system's certificates.
  Settings(server.Address("/countlark-appcast.xml"));
  UpdaterFramework updater;
  updater.checkForUpdates();
  ASSERT_TRUE(testing_support::WaitUntil([&] { return !boxes.isEmpty(); }, 15000));
  EXPECT_EQ(server.Connections(), 1);
  // One connection but no request means the TLS handshake was refused before any HTTP request was
  // sent, so the newer feed was never read.
  EXPECT_EQ(server.Requests(), 0);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(
      boxes[0].startsWith("The update information could not be loaded from https://127.0.0.1:"))
      << boxes[0].toStdString();
}

}  // namespace
