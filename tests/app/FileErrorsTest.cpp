#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "TestBundle.h"
#include "app/App.h"
#include "i18n/AppTexts.h"
#include "i18n/Langage.h"
#include "platform/MessageBox.h"

namespace {

struct FileErrorRow {
  int code;
  std::optional<int> expected;  // the second form's code the caller is prepared for
  // The warning's text in English, French and German; null: no warning, the check passes.
  const char* text[3];
};

// The file is "notes.txt"; the platform's end of line is "\n".
const FileErrorRow kRows[] = {
    {0, std::nullopt, {nullptr, nullptr, nullptr}},
    {100,
     std::nullopt,
     {"notes.txt\nDestination does not exist.", "notes.txt\nLa destination n'existe pas.",
      "notes.txt\nDas Ziel ist nicht vorhanden."}},
    {101,
     std::nullopt,
     {"notes.txt\nFile not found.", "notes.txt\nFichier introuvable.",
      "notes.txt\nDatei nicht gefunden."}},
    {102,
     std::nullopt,
     {"notes.txt\nAccess denied.", "notes.txt\nAccès non autorisé.",
      "notes.txt\nZugriff verweigert."}},
    {103,
     std::nullopt,
     {"notes.txt\nOut of memory.", "notes.txt\nMémoire insuffisante.",
      "notes.txt\nNicht genügend Speicher."}},
    {104,
     std::nullopt,
     {"notes.txt\nFile in use.", "notes.txt\nFichier en cours d'utilisation.",
      "notes.txt\nDatei wird verwendet."}},
    {105,
     std::nullopt,
     {"notes.txt\nInvalid name or file already exist.",
      "notes.txt\nNom incorrect ou le fichier existe déjà.",
      "notes.txt\nUngültiger Name oder die Datei bereits vorhanden."}},
    // Just outside the known codes, and a negative one: the read/write form, whose English and
    // French second lines hold two blanks before the parenthesis and the German one.
    {99,
     std::nullopt,
     {"Error Read/Write. file: notes.txt\nUnknown error I/O  (99).",
      "Erreur Lecture/Ecriture. Fichier: notes.txt\nErreur inconnue E/S  (99).",
      "Fehler Lesen/Schreiben. Datei: notes.txt\nUnbekannter Fehler I / O (99)."}},
    {106,
     std::nullopt,
     {"Error Read/Write. file: notes.txt\nUnknown error I/O  (106).",
      "Erreur Lecture/Ecriture. Fichier: notes.txt\nErreur inconnue E/S  (106).",
      "Fehler Lesen/Schreiben. Datei: notes.txt\nUnbekannter Fehler I / O (106)."}},
    {-3,
     std::nullopt,
     {"Error Read/Write. file: notes.txt\nUnknown error I/O  (-3).",
      "Erreur Lecture/Ecriture. Fichier: notes.txt\nErreur inconnue E/S  (-3).",
      "Fehler Lesen/Schreiben. Datei: notes.txt\nUnbekannter Fehler I / O (-3)."}},
    // The second form: the expected code and success pass, any other code is warned about.
    {104, 104, {nullptr, nullptr, nullptr}},
    {0, 104, {nullptr, nullptr, nullptr}},
    {102,
     104,
     {"notes.txt\nAccess denied.", "notes.txt\nAccès non autorisé.",
      "notes.txt\nZugriff verweigert."}},
};

const char* const kTitles[3] = {"Warning !", "Attention !", "Warnung !"};

}  // namespace

TEST(FileErrors, EachCodeIsWarnedInEachLanguageWithItsExactWords) {
  testing_support::TestBundle bundle;
  App* app = CreateApp();
  LangageFile = platform::FolderItem(bundle.ResourcesPath() + "/Langage.txt");
  std::vector<platform::MessageBoxRequest> boxes;
  platform::SetMessageBoxResponder([&](const platform::MessageBoxRequest& request) {
    boxes.push_back(request);
    return 0;
  });
  const FileWithError base{platform::FolderItem(bundle.Root() + "/notes.txt")};

  for (int langage : {0, 1, 2}) {
    // The file decides the language of the texts.
    QFile file(LangageFile->Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Version = 1\nAutomatic = false\nLangage index = " + QByteArray::number(langage) +
               "\n");
    file.close();
    SetAppLangage();
    ASSERT_EQ(LangageIndex, langage);

    for (const FileErrorRow& row : kRows) {
      SCOPED_TRACE(testing::Message() << "language " << langage << ", code " << row.code
                                      << ", expected " << row.expected.value_or(-1));
      boxes.clear();
      FileWithError failed = base;
      failed.LastErrorCode = row.code;
      const bool passed = row.expected ? app->AfficheFileError(failed, *row.expected)
                                       : app->AfficheFileError(failed);
      const char* text = row.text[langage];
      EXPECT_EQ(passed, text == nullptr);
      if (!text) {
        EXPECT_TRUE(boxes.empty());
        continue;
      }
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Caution);
      EXPECT_EQ(boxes[0].title, QString::fromUtf8(kTitles[langage]));
      EXPECT_EQ(boxes[0].text, QString::fromUtf8(text));
      EXPECT_TRUE(boxes[0].buttons.isEmpty()) << "one OK button";
    }
  }
}
