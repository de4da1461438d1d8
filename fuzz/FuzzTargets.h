#pragma once
// The program's readers of outside text, each driven by raw bytes: libFuzzer runs them in a
// clang build (scripts/fuzz.sh), and the ordinary tests replay the kept corpus through them.
// A target throws FuzzFailure when a reader breaks one of its promises; the sanitizers catch
// the rest.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace fuzzing {

class FuzzFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws FuzzFailure with what when ok is false.
void Check(bool ok, const std::string& what);

using Target = void (*)(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
  const char* name;  // also the name of its corpus folder
  Target run;
};

// Every target, in one table.
const NamedTarget* Targets(std::size_t* count);
// The target of that name; null when there is none.
Target FindTarget(const std::string& name);

// What the targets need once per process: boxes answered without a person, a scratch folder.
void PrepareProcess();

void LangageFileTarget(const std::uint8_t* data, std::size_t size);
void TextToNumberTarget(const std::uint8_t* data, std::size_t size);
void NumberEntryTarget(const std::uint8_t* data, std::size_t size);
void VersionTextTarget(const std::uint8_t* data, std::size_t size);
void UpdateFeedTarget(const std::uint8_t* data, std::size_t size);
void SettingsFileTarget(const std::uint8_t* data, std::size_t size);
void PageTitleTarget(const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
