/*
 * Holds the table of targets by name, the Check helper that turns a broken promise into a
 * FuzzFailure, and the setup run once per process. FindTarget walks the table and returns the
 * first exact name match, or null for an unknown name.
 */
#include "FuzzTargets.h"

#include <QDir>
#include <QTemporaryDir>
#include <iterator>

#include "platform/MessageBox.h"

namespace fuzzing {

namespace {
// Each name also names the target's corpus folder.
const NamedTarget kTargets[] = {
    {"langage_file", &LangageFileTarget}, {"text_to_number", &TextToNumberTarget},
    {"number_entry", &NumberEntryTarget}, {"version_text", &VersionTextTarget},
    {"update_feed", &UpdateFeedTarget},   {"settings_file", &SettingsFileTarget},
    {"page_title", &PageTitleTarget},
};
}  // namespace

void Check(bool ok, const std::string& what) {
  if (!ok) throw FuzzFailure(what);
}

const NamedTarget* Targets(std::size_t* count) {
  *count = std::size(kTargets);
  return kTargets;
}

Target FindTarget(const std::string& name) {
  for (const NamedTarget& t : kTargets)
    if (name == t.name) return t.run;
  return nullptr;
}

void PrepareProcess() {
  // The version reader tells of a malformed text in a box: answered at once.
  platform::SetMessageBoxResponder([](const platform::MessageBoxRequest&) { return 0; });
}

}  // namespace fuzzing
