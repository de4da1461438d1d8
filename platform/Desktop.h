#pragma once
// "The desktop" where downloads land: the desktop folder when it exists, else the download
// folder. Neither is ever created.
#include <QString>
#include <optional>

namespace platform {

// None when neither folder exists.
std::optional<QString> DesktopFolder();

// Tests give their own folder (which then must exist to count); none restores the system's.
void SetDesktopFolderForTests(std::optional<QString> folder);

}  // namespace platform
