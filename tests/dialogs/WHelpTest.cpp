/*
 * Checks the help window: its title, close caption and text in each of the three languages, what
 * an index outside them leaves, that each shortcut the text names matches its menu item, and how
 * the window closes and refuses input. The tests share one window from WHelpInstance and the
 * global LangageIndex, so each test sets the index and calls SetHelpLangage before it looks.
 * AnswerWhenActive runs its first lambda once the window is active, with the second lambda, when
 * given, as the command that shows it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include "DialogsTestSupport.h"
#include "app/App.h"
#include "app/MenuItems.h"
#include "dialogs/WHelp.h"
#include "i18n/AppTexts.h"
#include "i18n/Langage.h"

using dialogs_test::AnswerWhenActive;
using dialogs_test::StartedProgram;

namespace {

// One expected rendering: the LangageIndex to set, then the window title, button caption and plain
// text that must follow.
struct HelpCase {
  int index;
  const char* title;
  const char* close;
  const char* text;
};

// Index 0 is English, 1 French, 2 German; each text has four lines separated by blank lines.
const HelpCase kHelpCases[] = {
    {0, "Help", "Close",
     "Type Ctrl + :    To get About…\n\nType Ctrl + ,   To get Preferences.\n\n"
     "Type Ctrl + ;    To get the verification of updates.\n\n"
     "Type F1               To get help."},
    {1, "Aide", "Fermer",
     "Tapez Ctrl + :    Pour obtenir À Propos …\n\n"
     "Tapez Ctrl + ,    Pour obtenir les Préférences.\n\n"
     "Tapez Ctrl + ;    Pour obtenir la Vérification des mises à jour.\n\n"
     "Tapez F1               Pour obtenir l’aide."},
    {2, "Hilfe", "Schließen",
     "Tippen Ctrl + :    Um Über…\n\nTippen Ctrl + ,    Um Einstellungen.\n\n"
     "Tippen Ctrl + ;    Um die Überprüfung der Updates.\n\n"
     "Tippen F1               Um Hilfe zu erhalten."},
};

}  // namespace

TEST(WHelp, EachLanguageHasItsTitleCaptionAndText) {
  // SetHelpLangage is expected to size the close button from ButtonHeight, so the 20 set here must
  // come back as the button's height.
  ButtonHeight = 20;
  WHelp* help = WHelpInstance();
  for (const HelpCase& c : kHelpCases) {
    SCOPED_TRACE(c.index);
    LangageIndex = c.index;
    help->SetHelpLangage();
    EXPECT_EQ(help->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(help->PBOk->text(), QString::fromUtf8(c.close));
    EXPECT_EQ(help->TextHelp->toPlainText(), QString::fromUtf8(c.text));
    // No '@' may be left in any language's text.
    EXPECT_FALSE(help->TextHelp->toPlainText().contains(u'@'));
    EXPECT_EQ(help->PBOk->height(), 20);
  }
}

TEST(WHelp, AnIndexOutsideTheThreeLanguagesEmptiesTheTextOnly) {
  WHelp* help = WHelpInstance();
  LangageIndex = 3;
  help->SetHelpLangage();
  EXPECT_EQ(help->windowTitle(), "Untitled");
  // This caption is the German one left by the last case of the test above on the same shared
  // window: an index of 3 changes the title and the text but keeps the caption, so this test
  // depends on running after that one.
  EXPECT_EQ(help->PBOk->text(), "Schließen");
  EXPECT_TRUE(help->TextHelp->toPlainText().isEmpty());
  LangageIndex = 1;
  help->SetHelpLangage();
  // -1, set after French: the title and caption stay French while the text still empties.
  LangageIndex = -1;
  help->SetHelpLangage();
  EXPECT_EQ(help->windowTitle(), "Aide");
  EXPECT_EQ(help->PBOk->text(), "Fermer");
  EXPECT_TRUE(help->TextHelp->toPlainText().isEmpty());
}

// Each shortcut that a line of the help names is the shortcut of the menu item that the line
// describes, in every language.
TEST(WHelp, EachShortcutNamedInTheTextIsTheMenuItemsShortcut) {
  QMenuBar* bar = MainMenuBarInstance();
  // Listed in the order in which the four text lines name them.
  const char* const items[] = {"AideApropos", "AidePreferences", "MenuCheckUpdate", "AideHelp"};
  // Captures the key after the first word. For "Type Ctrl + :    To get About…" it captures "Ctrl
  // + :", which loses its spaces below and becomes the sequence Ctrl+:.
  const QRegularExpression keys(QStringLiteral("^\\S+ (Ctrl \\+ \\S|F1) "));
  for (const HelpCase& c : kHelpCases) {
    SCOPED_TRACE(c.index);
    LangageIndex = c.index;
    WHelpInstance()->SetHelpLangage();
    QStringList lines = WHelpInstance()->TextHelp->toPlainText().split(u'\n');
    // Splitting on '\n' turns each blank line into an empty string; without this the count would
    // be 7, not 4.
    lines.removeAll(QString());
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
      const QRegularExpressionMatch match = keys.match(lines[i]);
      ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
      const QKeySequence named(match.captured(1).remove(u' '));
      QAction* item = FindMenuItem(bar, QString::fromLatin1(items[i]));
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->shortcut(), named) << items[i];
    }
  }
}

TEST(WHelp, TheHelpCommandShowsTheTextsOfTheLanguageAndReturnCloses) {
  StartedProgram program(QStringLiteral("de_DE"));
  ASSERT_TRUE(program.started);
  WHelp* help = WHelpInstance();
  QString title, text;
  bool focused = false;
  ASSERT_TRUE(AnswerWhenActive(
      help,
      [&] {
        title = help->windowTitle();
        text = help->TextHelp->toPlainText();
        help->TextHelp->setFocus();
        // Return must reach the text, not the button, to show that the window still closes from
        // there; focused records that the focus really went to the text.
        focused = QApplication::focusWidget() == help->TextHelp;
        QTest::keyClick(help->TextHelp, Qt::Key_Return);
      },
      [&] { EXPECT_TRUE(program.app->_AideHelp_Action()); }));
  EXPECT_TRUE(focused);
  EXPECT_EQ(title, "Hilfe");
  EXPECT_EQ(text, QString::fromUtf8(kHelpCases[2].text));
  EXPECT_FALSE(help->isVisible());
}

// Escape leaves it open; the window manager's close request is its close button.
TEST(WHelp, EscapeLeavesItOpen) {
  LangageIndex = 0;
  WHelp* help = WHelpInstance();
  help->SetHelpLangage();
  bool afterEscape = false;
  ASSERT_TRUE(AnswerWhenActive(help, [&] {
    // Escape is sent to the button; the window must still be visible right after, and the button
    // click then closes it so the loop returns.
    QTest::keyClick(help->PBOk, Qt::Key_Escape);
    afterEscape = help->isVisible();
    help->PBOk->click();
  }));
  EXPECT_TRUE(afterEscape);
  EXPECT_FALSE(help->isVisible());
}

// Paste into the text, with an empty clipboard and with a text in it: nothing is pasted and the
// program goes on.
TEST(WHelp, TheTextTakesNoPaste) {
  LangageIndex = 0;
  WHelp* help = WHelpInstance();
  help->SetHelpLangage();
  const QString before = help->TextHelp->toPlainText();
  QStringList after;
  ASSERT_TRUE(AnswerWhenActive(help, [&] {
    help->TextHelp->setFocus();
    // With an empty clipboard, neither the shortcut nor a direct paste() changes the text.
    QApplication::clipboard()->clear();
    QTest::keyClick(help->TextHelp, Qt::Key_V, Qt::ControlModifier);
    help->TextHelp->paste();
    after << help->TextHelp->toPlainText();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClick(help->TextHelp, Qt::Key_V, Qt::ControlModifier);
    // A typed letter must not change the text either.
    QTest::keyClick(help->TextHelp, Qt::Key_X);
    after << help->TextHelp->toPlainText();
    help->PBOk->click();
  }));
  EXPECT_EQ(after, (QStringList{before, before}));
}
