/*
 * Builds and queries the two per-language clip dictionaries. BuildSoundsByText files each phrase
 * clip of a language under the phrase text its catalogue key names, so lookups go by game text.
 * BuildSoundsByNumber fills the numbers 0 to 100. The two SoundOf functions read whichever map is
 * current. Each build publishes a fresh map through the shared pointer, so a reader still holding
 * the previous pointer keeps the previous map.
 */
#include "i18n/SoundDictionaries.h"

#include <stdexcept>

#include "i18n/GameTexts.h"
#include "media/MediaAssets.h"
#include "platform/Errors.h"

std::shared_ptr<TextSoundMap> SoundsByText;
std::shared_ptr<NumberSoundMap> SoundsByNumber;

namespace {

struct KeyText {
  const char* key;
  const QString* text;
};

// The phrase text each catalogue key is filed under.
const KeyText kKeyTexts[] = {
    {"Hello", &StrHello},
    {"Welcome1", &StrWelcome1},
    {"Welcome2", &StrWelcome2},
    {"ClicToStart", &StrClicToStart},
    {"SacVal", &StrSacVal},
    {"ByeBye", &StrByeBye},
    {"ClicToQuit", &StrClicToQuit},
    {"SelectVoice", &StrSelectVoice},
    {"ClicIci", &StrClicIci},
    {"Learn20", &StrLearn20},
    {"Learn100", &StrLearn100},
    {"Read20", &StrRead20},
    {"Read100", &StrRead100},
    {"Add20", &StrAdd20},
    {"Add100", &StrAdd100},
    {"GameChoice", &StrGameChoice},
    {"ThisTheNumber", &StrThisTheNumber},
    {"GoToNextNumber", &StrGoToNextNumber},
    {"BravoGoodNumber", &StrBravoGoodNumber},
    {"ErrorBadNumber", &StrErrorBadNumber},
    {"NumberToWrite", &StrNumberToWrite},
    {"WriteThisNum", &StrWriteThisNum},
    {"EgalWhat", &StrEgalWhat},
    {"BravoGoodSum", &StrBravoGoodSum},
    {"ErrorBadSum", &StrErrorBadSum},
    {"Plus", &StrPlus},
    {"Repeat", &StrRepeat},
};

// A linear search over kKeyTexts. A key with no entry throws logic_error, which ends the build
// with SoundsByText holding only the clips inserted before it.
const QString& TextOfKey(const char* key) {
  for (const KeyText& entry : kKeyTexts)
    if (qstrcmp(entry.key, key) == 0) return *entry.text;
  throw std::logic_error(std::string("no phrase text for the clip key ") + key);
}

}  // namespace

void BuildSoundsByText(int langageIndex) {
  // An index outside 0..2 returns at once and keeps the earlier dictionary in place.
  if (langageIndex < 0 || langageIndex > 2) return;
  // Visible before its first entry, as the readers have always seen it.
  SoundsByText = std::make_shared<TextSoundMap>();
  for (const MediaAssets::PhraseClip& clip : MediaAssets::PhraseClips(langageIndex))
    SoundsByText->insert(TextOfKey(clip.key), clip.accessor());
}

void BuildSoundsByNumber(int langageIndex) {
  if (langageIndex < 0 || langageIndex > 2) return;
  SoundsByNumber = std::make_shared<NumberSoundMap>();
  // 101 entries, both 0 and 100 included.
  for (int n = 0; n <= 100; ++n)
    SoundsByNumber->insert(n, MediaAssets::NumberClip(langageIndex, n));
}

platform::Sound SoundOfText(const QString& key) {
  const TextSoundMap& map = *platform::Need(SoundsByText, "no spoken-phrase dictionary");
  const auto found = map.constFind(key);
  if (found == map.constEnd())
    throw platform::KeyNotFoundException("no clip for the phrase \"" + key.toStdString() + "\"");
  return found.value();
}

platform::Sound SoundOfNumber(int n) {
  const NumberSoundMap& map = *platform::Need(SoundsByNumber, "no spoken-number dictionary");
  const auto found = map.constFind(n);
  if (found == map.constEnd())
    throw platform::KeyNotFoundException("no clip for the number " + std::to_string(n));
  return found.value();
}
