/*
 * Tests that UseFrameworkTranslations switches the framework's own strings, read from a Cancel
 * button and from the file chooser's "Look in:" label. French and German load, while English and
 * an unknown code report false and show English. Loading German a second time, after English,
 * shows that a switch back still works.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/FrameworkTranslations.h"

namespace {

QString CancelCaption() {
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

// The "Look in:" label of the framework's own file chooser.
QString FileChooserLookIn() {
  QFileDialog chooser;
  // The framework's own chooser is forced here, because only it builds a label named lookInLabel.
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  const auto* label = chooser.findChild<QLabel*>(QStringLiteral("lookInLabel"));
  return label ? label->text() : QString();
}

}  // namespace

TEST(FrameworkTranslations, StandardButtonsAndTheFileChooserSpeakTheLanguage) {
  const struct {
    const char* language;
    bool loaded;
    const char* cancel;
    const char* lookIn;
  } cases[] = {
      {"fr", true, "Annuler", "Voir dans :"}, {"de", true, "Abbrechen", "Suchen in:"},
      {"en", false, "Cancel", "Look in:"},    {"de", true, "Abbrechen", "Suchen in:"},
      {"xx", false, "Cancel", "Look in:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(platform::UseFrameworkTranslations(QString::fromLatin1(c.language)), c.loaded);
    EXPECT_EQ(CancelCaption().toStdString(), c.cancel);
    EXPECT_EQ(FileChooserLookIn().toStdString(), c.lookIn);
  }
}
