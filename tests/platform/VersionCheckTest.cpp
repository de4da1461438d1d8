// Version texts as comparable numbers, and the component version check.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/MessageBox.h"
#include "platform/VersionCheck.h"

namespace {

// Three fields weigh 100, 10 and 1. "2.0.5" is 205, "2.0.10" is 200+0+10=210 and "1.10.0" is
// 100+100+0=200. A field reads its leading number or 0, so "2.x.5" is 205 and "2.0.5b" is 205. Any
// other field count gives 0 and one Information notice.
TEST(VersionToNumber, WeighsThreeFieldsAndWarnsOtherwise) {
  struct Row {
    const char* text;
    int number;
    const char* notice;  // null: none
  };
  const Row rows[] = {
      {"2.0.5", 205, nullptr},
      {"2.1.3", 213, nullptr},
      {"2.0.10", 210, nullptr},
      {"1.10.0", 200, nullptr},
      {"..", 0, nullptr},
      {"2.0.5b", 205, nullptr},
      {"2.x.5", 205, nullptr},
      {"-1.0.0", -100, nullptr},
      {"2.0.5 ", 205, nullptr},
      {"2.0", 0, "This version string: 2.0 is not correctly formated"},
      {"2.0.0.1", 0, "This version string: 2.0.0.1 is not correctly formated"},
      {"", 0, "This version string:  is not correctly formated"},
  };
  QStringList notices;
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& r) {
    EXPECT_EQ(r.icon, platform::MessageIcon::Information);
    notices.append(r.text);
    return 0;
  });
  for (const Row& r : rows) {
    notices.clear();
    EXPECT_EQ(platform::VersionToNumber(QString::fromUtf8(r.text)), r.number) << r.text;
    EXPECT_EQ(notices, r.notice ? QStringList{r.notice} : QStringList{}) << r.text;
  }
  // A lower own version warns; the comparison is on the numbers.
  notices.clear();
  // 2.0.4 is 204, below 205, so it warns. 2.0.10 and 2.1.0 both weigh 210, so the second check is
  // silent.
  platform::CheckComponentVersion("TFont version: (", "2.0.4", "2.0.5");
  platform::CheckComponentVersion("X version: (", "2.0.10", "2.1.0");
  EXPECT_EQ(notices,
            QStringList{"Warning !\nTFont version: (2.0.4) is not current version: (2.0.5)."});
  // Clears the responder so later tests get no recorded boxes.
  platform::SetMessageBoxResponder(nullptr);
}

}  // namespace
