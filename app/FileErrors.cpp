// The file-error warning of the application object.
#include "app/App.h"
#include "i18n/AppTexts.h"
#include "platform/MessageBox.h"

// True only for code 0; any other code shows the warning first.
bool App::AfficheFileError(const FileWithError& file) {
  const int code = file.LastErrorCode;
  if (code != 0) TrouveFileErreur(file.file, code);
  return code == 0;
}

bool App::AfficheFileError(const FileWithError& file, int expectedCode) {
  const int code = file.LastErrorCode;
  // The expected code passes without a warning, as code 0 does; every other code is reported and
  // gives false.
  const bool accepted = code == expectedCode || code == 0;
  if (!accepted) TrouveFileErreur(file.file, code);
  return accepted;
}

void App::TrouveFileErreur(const platform::FolderItem& file, int code) {
  const QString name = file.Name();
  QString message;
  // Codes 100 to 105 put the file name above their own text; any other code, such as 42, gets the
  // generic read/write text ending "(42).".
  switch (code) {
    case 100:
      message = name + "\n" + StrErrDestination;
      break;
    case 101:
      message = name + "\n" + StrErrFileNotFound;
      break;
    case 102:
      message = name + "\n" + StrErrAccessDenied;
      break;
    case 103:
      message = name + "\n" + StrErrOutOfMemory;
      break;
    case 104:
      message = name + "\n" + StrErrFileInUse;
      break;
    case 105:
      message = name + "\n" + StrErrInvalidName;
      break;
    default:
      message =
          StrErrReadWrite + name + "\n" + StrErrUnknownIO + " (" + QString::number(code) + ").";
  }
  platform::MsgBoxCaution(StrWarning + " !", message);
}
