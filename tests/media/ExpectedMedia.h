#pragma once
// The media files the program needs, written out here from the naming rules on their own, so that
// the tests check the media table and the build instead of repeating them.
#include <array>
#include <string>
#include <vector>

namespace expected_media {

// Language codes by language index: 0 English, 1 French, 2 German.
inline constexpr std::array<const char*, 3> kLanguageCodes = {"en", "fr", "de"};

// Phrase keys in filing order; SelectVoice exists in French only.
inline constexpr std::array<const char*, 27> kPhraseKeysInFilingOrder = {
    "Hello",         "Welcome1",      "Welcome2",       "ClicToStart",     "SacVal",
    "ByeBye",        "ClicToQuit",    "SelectVoice",    "ClicIci",         "Learn20",
    "Learn100",      "Read20",        "Read100",        "Add20",           "Add100",
    "GameChoice",    "ThisTheNumber", "GoToNextNumber", "BravoGoodNumber", "ErrorBadNumber",
    "NumberToWrite", "WriteThisNum",  "EgalWhat",       "BravoGoodSum",    "ErrorBadSum",
    "Plus",          "Repeat"};

inline bool HasPhrase(const std::string& code, const std::string& key) {
  return key != "SelectVoice" || code == "fr";
}

inline std::string PhraseFile(const std::string& code, const std::string& key) {
  if (key == "ClicIci") return code + "SDStClicIci.mp3";
  if (code == "en" && key == "Read20") return "ensdstrread20.mp3";
  return code + "SDStr" + key + ".mp3";
}

inline std::string NumberFile(const std::string& code, int n) {
  return code + "SD_" + std::to_string(n) + ".mp3";
}

struct PictureFile {
  const char* name;
  int width;
  int height;
};

inline constexpr std::array<PictureFile, 10> kPictures = {{
    {"A Dog.jpg", 500, 162},
    {"NewGo.jpg", 150, 116},
    {"Icon128.jpg", 128, 128},
    {"Icon64.jpg", 64, 64},
    {"Sac (paquet de 10)-g.jpg", 180, 170},
    {"Repeat-g.jpg", 120, 120},
    {"Quit_128x128.png", 128, 128},
    {"Touches-Num-550-74.jpg", 550, 74},
    {"Quit_64x64.png", 64, 64},
    {"touche-entr\xC3\xA9"
     "e-90x118.png",
     90, 118},  // precomposed é
}};

// The 382 spoken clips.
inline std::vector<std::string> SpokenClipFiles() {
  std::vector<std::string> files;
  for (const std::string code : {"fr", "en", "de"}) {
    for (int n = 0; n <= 100; ++n) files.push_back(NumberFile(code, n));
    for (const char* key : kPhraseKeysInFilingOrder)
      if (HasPhrase(code, key)) files.push_back(PhraseFile(code, key));
  }
  return files;
}

// Every file of the Resources folder: the spoken clips, the click and the pictures.
inline std::vector<std::string> AllFiles() {
  std::vector<std::string> files = SpokenClipFiles();
  files.push_back("click.wav");
  for (const PictureFile& picture : kPictures) files.push_back(picture.name);
  return files;
}

}  // namespace expected_media
