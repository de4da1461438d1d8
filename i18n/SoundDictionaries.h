#pragma once
// The two tables through which everything is spoken in the current language.
#include <QHash>
#include <QString>
#include <memory>

#include "platform/SoundClip.h"

// A null value is a clip that failed to load: silence.
using TextSoundMap = QHash<QString, platform::Sound>;
using NumberSoundMap = QHash<int, platform::Sound>;

// Phrase text -> clip; none until the first build.
extern std::shared_ptr<TextSoundMap> SoundsByText;
// 0..100 -> clip; none until the first build.
extern std::shared_ptr<NumberSoundMap> SoundsByNumber;

// NilObjectException when the dictionary does not exist, KeyNotFoundException for an absent key;
// the result may be null (silence).
platform::Sound SoundOfText(const QString& key);
platform::Sound SoundOfNumber(int n);

// Builds both dictionaries for a language (0, 1, 2) from the current game texts; any other index
// builds nothing.
void BuildSoundsByText(int langageIndex);
void BuildSoundsByNumber(int langageIndex);
