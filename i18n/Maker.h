#pragma once
// The maker's fixed details, the same in every language; the one place they are written.

namespace maker {

// Scheme and host only: no path, no trailing slash.
inline constexpr const char* kSiteAddress = "https://www.brelmoor.example";
inline constexpr const char* kMailAddress = "contact@brelmoor.example";
inline constexpr const char* kContactName = "Brelmoor Support";
inline constexpr const char* kCopyright = "© 2014-2016 Brelmoor. All rights reserved.";

}  // namespace maker
