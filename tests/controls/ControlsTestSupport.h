#pragma once
// What the control tests listen to: the beeps, the message boxes and the value reports of a
// numeric entry field, under a pinned locale and language.
#include <gtest/gtest.h>
#include <QLocale>
#include <QSignalSpy>
#include <QStringList>

#include "controls/CEditNum.h"
#include "i18n/Langage.h"
#include "platform/Beep.h"
#include "platform/MessageBox.h"

namespace controls_test {

class Listening : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    LangageIndex = 0;
    platform::SetBeepResponder([this] { ++beeps; });
    platform::SetMessageBoxResponder([this](const platform::MessageBoxRequest& request) {
      // The colour still shows what the field had when the box came up.
      boxes.append(request.text);
      return 0;
    });
  }
  void TearDown() override {
    platform::SetBeepResponder(nullptr);
    QLocale::setDefault(QLocale::c());
  }

  int beeps = 0;
  QStringList boxes;
};

// A field on its own, with a spy on its reports.
class EntryField : public Listening {
 protected:
  // Types character by character, as keystrokes at the caret.
  void Type(const QString& keys) {
    for (QChar c : keys) field.EF()->insert(QString(c));
  }
  // Inserts at the caret at once, as a paste does.
  void Paste(const QString& text) { field.EF()->insert(text); }
  QColor TextColour() const { return field.EF()->palette().color(QPalette::Text); }

  CEditNum field;
  QSignalSpy changes{&field, &CEditNum::ValueChanged};
};

}  // namespace controls_test
