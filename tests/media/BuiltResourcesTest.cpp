// The Resources folder that the build produces.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "ExpectedMedia.h"
#include "TestBundle.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/SoundClip.h"

namespace {

namespace fs = std::filesystem;

fs::path BuiltFolder() { return fs::path(testing_support::BuiltResourcesPath().toStdString()); }

// File names as the file system holds them, byte for byte; the language choice and the
// application settings are not media.
std::set<std::string> BuiltNames() {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(BuiltFolder()))
    if (entry.is_regular_file() && entry.path().filename() != "Langage.txt" &&
        entry.path().filename() != "Info.ini")
      names.insert(entry.path().filename().native());
  return names;
}

platform::FolderItem BuiltFile(const std::string& name) {
  return platform::FolderItem(testing_support::BuiltResourcesPath() + u'/' +
                              QString::fromStdString(name));
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

TEST(BuiltResources, HoldEveryFileUnderItsExactNameAndNothingElse) {
  const std::vector<std::string> expectedList = expected_media::AllFiles();
  const std::set<std::string> expected(expectedList.begin(), expectedList.end());
  ASSERT_EQ(expected.size(), 393u);
  const std::set<std::string> built = BuiltNames();
  for (const std::string& name : expected) EXPECT_TRUE(built.count(name)) << "missing: " << name;
  for (const std::string& name : built) EXPECT_TRUE(expected.count(name)) << "unexpected: " << name;

  std::map<std::string, int> clipsByLanguage;
  for (const std::string& name : built)
    if (name.ends_with(".mp3")) ++clipsByLanguage[name.substr(0, 2)];
  EXPECT_EQ(clipsByLanguage, (std::map<std::string, int>{{"de", 127}, {"en", 127}, {"fr", 128}}));
}

TEST(BuiltResources, NoTwoNamesDifferOnlyInLetterCase) {
  std::map<std::string, std::string> byLowerCase;
  for (const std::string& name : BuiltNames()) {
    const auto [it, inserted] = byLowerCase.emplace(Lower(name), name);
    EXPECT_TRUE(inserted) << name << " clashes with " << it->second;
  }
  EXPECT_EQ(byLowerCase.size(), 393u);
}

TEST(BuiltResources, EverySpokenClipOpensAndLastsFromAFifthOfASecondToEightSeconds) {
  for (const std::string& name : expected_media::SpokenClipFiles()) {
    const platform::Sound clip = platform::OpenSound(BuiltFile(name));
    ASSERT_TRUE(clip) << name;
    EXPECT_GE(clip->Seconds(), 0.2) << name;
    EXPECT_LE(clip->Seconds(), 8.0) << name;
  }
}

TEST(BuiltResources, TheClickOpensAndIsShort) {
  const platform::Sound click = platform::OpenSound(BuiltFile("click.wav"));
  ASSERT_TRUE(click);
  EXPECT_GT(click->Seconds(), 0.01);
  EXPECT_LT(click->Seconds(), 0.2);
}

TEST(BuiltResources, EveryPictureOpensAtItsSize) {
  for (const expected_media::PictureFile& file : expected_media::kPictures) {
    const platform::Picture picture = platform::OpenPicture(BuiltFile(file.name));
    ASSERT_TRUE(picture) << file.name;
    EXPECT_EQ(picture->width(), file.width) << file.name;
    EXPECT_EQ(picture->height(), file.height) << file.name;
  }
}

// A click on the keypad picture enters the digit whose band holds x (bounds excluded), so every
// drawn key has to lie inside its own band and the gaps between bands must stay bare.
TEST(BuiltResources, EachDigitKeyLiesInsideItsClickBand) {
  struct Band {
    int after, before;
  };
  const Band bands[10] = {{0, 52},    {57, 100},  {106, 156}, {163, 212}, {217, 275},
                          {280, 330}, {335, 385}, {391, 440}, {447, 496}, {503, 549}};
  const QImage keys(testing_support::BuiltResourcesPath() +
                    QStringLiteral("/Touches-Num-550-74.jpg"));
  ASSERT_EQ(keys.size(), QSize(550, 74));

  // The ground is the colour of the top-left corner; a column is drawn on when one of its pixels
  // differs clearly from it (JPEG noise stays well below the threshold).
  const QColor ground = keys.pixelColor(0, 0);
  auto drawnOn = [&](int x) {
    for (int y = 0; y < keys.height(); ++y) {
      const QColor c = keys.pixelColor(x, y);
      if (std::max({std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                    std::abs(c.blue() - ground.blue())}) > 48)
        return true;
    }
    return false;
  };
  for (int x = 0; x < keys.width(); ++x) {
    const auto band = std::find_if(std::begin(bands), std::end(bands),
                                   [x](const Band& b) { return x > b.after && x < b.before; });
    if (band == std::end(bands)) {
      EXPECT_FALSE(drawnOn(x)) << "drawing in the gap at x = " << x;
    }
  }
  for (int digit = 0; digit < 10; ++digit) {
    const int middle = (bands[digit].after + bands[digit].before) / 2;
    EXPECT_TRUE(drawnOn(middle)) << "no key for " << digit;
  }
}

}  // namespace
