// The media accessors: where they look, when they load, and what they hand out.
// Accessors keep their state for the whole process, as the program needs; ctest runs every test
// in a process of its own, so each test starts with untried accessors.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ExpectedMedia.h"
#include "TestBundle.h"
#include "media/MediaAssets.h"
#include "media/ResourcesFolder.h"
#include "platform/ApplicationFiles.h"
#include "platform/Errors.h"

namespace {

using testing_support::TestBundle;

// Puts a built file into the bundle under another name.
bool CopyBuiltAs(const TestBundle& bundle, const QString& builtName, const QString& name) {
  // The Resources folder is made first because the copy does not create folders, and a bundle may
  // have been built without one. Only the copy's result is returned, so a folder that cannot be
  // made shows up as a failed copy.
  QDir().mkpath(bundle.ResourcesPath());
  return QFile::copy(testing_support::BuiltResourcesPath() + u'/' + builtName,
                     bundle.ResourcesPath() + u'/' + name);
}

// Test names are written as UTF-8 byte literals, such as the é of the Enter-key picture. They must
// be read as UTF-8 and not as Latin-1 to match the files on disk.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Resources is a sibling of the executable's folder. For /apps/Countlark/bin/countlark the folder
// is /apps/Countlark/bin, its parent is /apps/Countlark, and the result is
// /apps/Countlark/Resources.
TEST(ResourcesFolder, IsResourcesBesideTheExecutablesFolder) {
  struct Case {
    const char* executable;
    const char* resources;  // null: the lookup throws
  };
  const Case cases[] = {
      {"/apps/Countlark/bin/countlark", "/apps/Countlark/Resources"},
      {"/bin/countlark", "/Resources"},
      {"/countlark", nullptr},  // its folder is the root, which has no parent
      {"/", nullptr},           // no folder at all
  };
  for (const Case& c : cases) {
    platform::SetApplicationExecutableForTesting(Utf8(c.executable));
    if (c.resources) {
      const auto folder = media::ResourcesFolder();
      ASSERT_TRUE(folder) << c.executable;
      EXPECT_EQ(folder->Path(), Utf8(c.resources)) << c.executable;
    } else {
      // A missing parent makes the lookup throw rather than return an empty folder.
      EXPECT_THROW(media::ResourcesFolder(), platform::NilObjectException) << c.executable;
    }
  }
  platform::SetApplicationExecutableForTesting(QString());
}

// Walks each language index 0 to 2 through every phrase and number accessor, then the click and
// the pictures. Each file is checked by name against the naming rules in ExpectedMedia.h.
TEST(MediaAssets, EveryAccessorOpensItsOwnFile) {
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyAllBuiltResources());

  for (int index = 0; index < 3; ++index) {
    const std::string code = expected_media::kLanguageCodes[size_t(index)];
    // French keeps SelectVoice, so its list has 27 keys; English and German have 26.
    std::vector<std::string> expectedKeys;
    for (const char* key : expected_media::kPhraseKeysInFilingOrder)
      if (expected_media::HasPhrase(code, key)) expectedKeys.push_back(key);

    std::vector<std::string> keys;
    for (const MediaAssets::PhraseClip& phrase : MediaAssets::PhraseClips(index)) {
      keys.push_back(phrase.key);
      const platform::Sound clip = phrase.accessor();
      ASSERT_TRUE(clip) << code << " " << phrase.key;
      // The name comparison also catches the two rule breakers: ClicIci uses "SDSt", and English
      // Read20 is all lower case.
      EXPECT_EQ(clip->Name().toStdString(), expected_media::PhraseFile(code, phrase.key));
    }
    EXPECT_EQ(keys, expectedKeys) << code;

    // Numbers run from 0 to 100 inclusive, so there are 101 clips per language.
    for (int n = 0; n <= 100; ++n) {
      const platform::Sound clip = MediaAssets::NumberClip(index, n);
      ASSERT_TRUE(clip) << code << " " << n;
      EXPECT_EQ(clip->Name().toStdString(), expected_media::NumberFile(code, n));
    }
  }
  ASSERT_TRUE(MediaAssets::click());
  EXPECT_EQ(MediaAssets::click()->Name(), u"click.wav");

  struct Picture {
    platform::Picture (*accessor)();
    const char* file;
  };
  const Picture pictures[] = {
      {MediaAssets::ADog, "A Dog.jpg"},
      {MediaAssets::NewGo, "NewGo.jpg"},
      {MediaAssets::Icon128, "Icon128.jpg"},
      {MediaAssets::Icon64, "Icon64.jpg"},
      {MediaAssets::Sacpaquetde10g, "Sac (paquet de 10)-g.jpg"},
      {MediaAssets::Repeatg, "Repeat-g.jpg"},
      {MediaAssets::Quit_128x128, "Quit_128x128.png"},
      {MediaAssets::TouchesNum55074, "Touches-Num-550-74.jpg"},
      {MediaAssets::Quit_64x64, "Quit_64x64.png"},
      {MediaAssets::toucheentree90x118,
       "touche-entr\xC3\xA9"
       "e-90x118.png"},
  };
  for (const Picture& picture : pictures) {
    // The sizes come from kPictures by file name, so every file listed here must also appear
    // there. Dereferencing the end of the table would be undefined.
    const auto& expected =
        *std::find_if(expected_media::kPictures.begin(), expected_media::kPictures.end(),
                      [&](const auto& p) { return std::string(p.name) == picture.file; });
    const platform::Picture loaded = picture.accessor();
    ASSERT_TRUE(loaded) << picture.file;
    // Checking the decoded size shows that the right image was loaded, not just that some file
    // opened.
    EXPECT_EQ(loaded->size(), QSize(expected.width, expected.height)) << picture.file;
  }
}

// A language index outside 0 to 2 gives an empty phrase list. NumberClip throws out_of_range for a
// number outside 0 to 100 or for language 3.
TEST(MediaAssets, TableHelpersRejectWhatTheyDoNotHold) {
  EXPECT_TRUE(MediaAssets::PhraseClips(3).empty());
  EXPECT_TRUE(MediaAssets::PhraseClips(-1).empty());
  EXPECT_THROW(MediaAssets::NumberClip(0, 101), std::out_of_range);
  EXPECT_THROW(MediaAssets::NumberClip(1, -1), std::out_of_range);
  EXPECT_THROW(MediaAssets::NumberClip(3, 5), std::out_of_range);
}

// Repeated calls hand back the cached pointer. NumberClip(1, 0) reaches the same slot as frSD_0,
// because index 1 is French.
TEST(MediaAssets, EveryCallReturnsTheSameObject) {
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("Icon64.jpg")));
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("frSD_0.mp3")));

  const platform::Picture picture = MediaAssets::Icon64();
  ASSERT_TRUE(picture);
  EXPECT_EQ(MediaAssets::Icon64(), picture);
  const platform::Sound clip = MediaAssets::frSD_0();
  ASSERT_TRUE(clip);
  EXPECT_EQ(MediaAssets::frSD_0(), clip);
  EXPECT_EQ(MediaAssets::NumberClip(1, 0), clip);

  // Once loaded, neither touches the disk again.
  ASSERT_TRUE(bundle.RemoveResource(QStringLiteral("Icon64.jpg")));
  // With both files gone, equal results can only come from the cache.
  ASSERT_TRUE(bundle.RemoveResource(QStringLiteral("frSD_0.mp3")));
  EXPECT_EQ(MediaAssets::Icon64(), picture);
  EXPECT_EQ(MediaAssets::frSD_0(), clip);
}

// A picture that was not found is looked up again on each call, so copying the file in later makes
// the next call succeed.
TEST(MediaAssets, AMissingPictureIsPickedUpOnceItsFileAppears) {
  TestBundle bundle;
  EXPECT_FALSE(MediaAssets::NewGo());
  EXPECT_FALSE(MediaAssets::NewGo());
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("NewGo.jpg")));
  const platform::Picture picture = MediaAssets::NewGo();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size(), QSize(150, 116));
}

// A clip accessor tries its file once. After a miss, both it and NumberClip for the same slot keep
// returning null even once the file exists.
TEST(MediaAssets, AMissingClipStaysNullForTheRunEvenWhenItsFileAppears) {
  TestBundle bundle;
  EXPECT_FALSE(MediaAssets::frSD_7());
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("frSD_7.mp3")));
  EXPECT_FALSE(MediaAssets::frSD_7());
  EXPECT_FALSE(MediaAssets::NumberClip(1, 7));
}

// Here the bundle has no Resources folder at all. The picture finds its file on a later call, but
// the clip does not.
TEST(MediaAssets, WithoutResourcesFolderPicturesTryAgainAndClipsDoNot) {
  TestBundle bundle(/*withResources=*/false);
  EXPECT_FALSE(MediaAssets::Quit_128x128());
  EXPECT_FALSE(MediaAssets::deSD_27());

  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("Quit_128x128.png")));
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("deSD_27.mp3")));
  EXPECT_TRUE(MediaAssets::Quit_128x128());
  EXPECT_FALSE(MediaAssets::deSD_27());
}

// An executable at /countlark sits in the root folder, which has no parent, so the folder lookup
// throws. A picture throws on every call. A clip throws on its first call only and afterwards
// counts as tried.
TEST(MediaAssets, AFailedFolderLookupThrowsOnceForAClipAndEveryTimeForAPicture) {
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("Icon128.jpg")));
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("enSD_5.mp3")));

  platform::SetApplicationExecutableForTesting(QStringLiteral("/countlark"));
  EXPECT_THROW(MediaAssets::Icon128(), platform::NilObjectException);
  EXPECT_THROW(MediaAssets::Icon128(), platform::NilObjectException);
  EXPECT_THROW(MediaAssets::enSD_5(), platform::NilObjectException);
  EXPECT_FALSE(MediaAssets::enSD_5());  // tried already: no error, no attempt

  // Once the executable points back into the bundle, the picture loads, but the clip stays null
  // even though its file is present.
  platform::SetApplicationExecutableForTesting(bundle.Root() + QStringLiteral("/bin/countlark"));
  EXPECT_TRUE(MediaAssets::Icon128());
  EXPECT_FALSE(MediaAssets::enSD_5());
}

// ReleaseAllClips empties the clip cache and marks every clip as tried. A clip held elsewhere
// survives, but no accessor opens a file again.
TEST(MediaAssets, ReleasedClipsAreGoneForTheRun) {
  TestBundle bundle;
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("enSD_10.mp3")));
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("deSD_10.mp3")));

  std::weak_ptr<platform::SoundClip> dropped = MediaAssets::enSD_10();
  const platform::Sound kept = MediaAssets::deSD_10();
  ASSERT_FALSE(dropped.expired());
  ASSERT_TRUE(kept);

  MediaAssets::ReleaseAllClips();
  EXPECT_TRUE(dropped.expired());        // the cache held the last reference
  // A use count of 1 shows the cache gave up its own reference.
  EXPECT_EQ(kept.use_count(), 1);        // another holder keeps its clip
  EXPECT_FALSE(MediaAssets::enSD_10());  // files still there, but not opened again
  EXPECT_FALSE(MediaAssets::deSD_10());
}

// Each picture is first offered under a look-alike name: a different case in the first, and é
// spelled as e plus a combining accent in the second. It must be found only under its exact name.
TEST(MediaAssets, FilesAreOpenedExactlyAsSpelled) {
  TestBundle bundle;
  // Look-alike names first: pictures must not be found under them.
  struct Picture {
    platform::Picture (*accessor)();
    const char* file;
    const char* lookAlike;
  };
  const Picture pictures[] = {
      {MediaAssets::Sacpaquetde10g, "Sac (paquet de 10)-g.jpg", "sac (paquet de 10)-g.jpg"},
      {MediaAssets::toucheentree90x118,
       "touche-entr\xC3\xA9"
       "e-90x118.png",
       "touche-entre\xCC\x81"
       "e-90x118.png"},  // é as e + combining accent
  };
  for (const Picture& picture : pictures) {
    ASSERT_TRUE(CopyBuiltAs(bundle, Utf8(picture.file), Utf8(picture.lookAlike)));
    EXPECT_FALSE(picture.accessor()) << picture.lookAlike;
    ASSERT_TRUE(bundle.CopyBuiltResource(Utf8(picture.file)));
    EXPECT_TRUE(picture.accessor()) << picture.file;
  }

  // The English Read20 clip is all lower case; a file named by the usual rule is not it.
  ASSERT_TRUE(CopyBuiltAs(bundle, QStringLiteral("enSDStrRead100.mp3"),
                          QStringLiteral("enSDStrRead20.mp3")));
  ASSERT_TRUE(bundle.CopyBuiltResource(QStringLiteral("ensdstrread20.mp3")));
  const platform::Sound read20 = MediaAssets::ensdstrread20();
  ASSERT_TRUE(read20);
  EXPECT_EQ(read20->Name(), u"ensdstrread20.mp3");
}

}  // namespace
