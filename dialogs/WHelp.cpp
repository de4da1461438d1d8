/*
 * Shows the keyboard shortcuts in English, French or German from a fixed table of texts. The
 * constructor builds a read-only text box and a close button, and SetHelpLangage, run before each
 * showing, picks the table row for LangageIndex, sets the title and caption and joins the four
 * lines with blank lines between them, putting Ctrl for each "@". Closing, by the button or the
 * window's way out, only hides the window, and WHelpInstance keeps a single window for the
 * process.
 */
#include "dialogs/WHelp.h"

#include "i18n/AppTexts.h"
#include "i18n/Langage.h"

namespace {
// One row per language in kHelp, in the order English, French, German, indexed by LangageIndex 0
// to 2.
struct HelpTexts {
  const char* title;
  const char* close;
  const char* lines[4];
};

// "@" stands for the command key.
constexpr HelpTexts kHelp[3] = {
    {"Help",
     "Close",
     {"Type @ + :    To get About…", "Type @ + ,   To get Preferences.",
      "Type @ + ;    To get the verification of updates.", "Type F1               To get help."}},
    {"Aide",
     "Fermer",
     {"Tapez @ + :    Pour obtenir À Propos …", "Tapez @ + ,    Pour obtenir les Préférences.",
      "Tapez @ + ;    Pour obtenir la Vérification des mises à jour.",
      "Tapez F1               Pour obtenir l’aide."}},
    {"Hilfe",
     "Schließen",
     {"Tippen @ + :    Um Über…", "Tippen @ + ,    Um Einstellungen.",
      "Tippen @ + ;    Um die Überprüfung der Updates.",
      "Tippen F1               Um Hilfe zu erhalten."}},
};
}  // namespace

WHelp::WHelp() : platform::ModalWindow(false) {
  setObjectName(QStringLiteral("WHelp"));
  setWindowTitle(QStringLiteral("Untitled"));
  setFixedSize(759, 279);

  PBOk = new QPushButton(QStringLiteral("Schließen"), this);
  PBOk->setObjectName(QStringLiteral("PBOk"));
  PBOk->setGeometry(307, 239, 144, 20);
  SetDefaultButton(PBOk);
  connect(PBOk, &QPushButton::clicked, this, [this] { PBOk_Action(); });
  // The window's way out runs the same hiding as the button.
  SetWayOut([this] { PBOk_Action(); });

  TextHelp = new QTextEdit(this);
  TextHelp->setObjectName(QStringLiteral("TextHelp"));
  TextHelp->setGeometry(20, 20, 719, 207);
  QFont font = TextHelp->font();
  font.setPixelSize(20);
  font.setBold(true);
  TextHelp->setFont(font);
  TextHelp->setAcceptRichText(false);
  // Read-only: the text comes back at every opening anyway, and an editable text would take a
  // paste, whose path with an empty clipboard can bring the whole program down.
  TextHelp->setReadOnly(true);
  TextHelp->setTabChangesFocus(true);
  TextHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TextHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TextHelp->setStyleSheet(
      QStringLiteral("QTextEdit#TextHelp { background-color: #F3F1D7; color: black; }"));
  PBOk->setFocus();
}

void WHelp::PBOk_Action() { hide(); }

void WHelp::SetHelpLangage() {
  PBOk->setFixedHeight(ButtonHeight);
  QString text;
  // Any other index leaves the title and caption from the last call and empties the text.
  if (LangageIndex >= 0 && LangageIndex <= 2) {
    const HelpTexts& h = kHelp[LangageIndex];
    setWindowTitle(QString::fromUtf8(h.title));
    PBOk->setText(QString::fromUtf8(h.close));
    const QString eol = QStringLiteral("\n");
    // Four lines joined by "\n\n", giving one blank line between each pair.
    text = QString::fromUtf8(h.lines[0]) + eol + eol + QString::fromUtf8(h.lines[1]) + eol + eol +
           QString::fromUtf8(h.lines[2]) + eol + eol + QString::fromUtf8(h.lines[3]);
  }
  // "@" is the command key, Ctrl on this platform.
  text.replace(u'@', QStringLiteral("Ctrl"));
  TextHelp->setPlainText(text);
}

WHelp* WHelpInstance() {
  // Built on the first call and kept for the whole process; the local static is initialised only
  // once.
  static WHelp* window = new WHelp;
  return window;
}
