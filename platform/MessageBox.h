#pragma once
// The one seam through which every modal message box of the program passes.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;

namespace platform {

enum class MessageIcon { None, Information, Caution };

struct MessageBoxRequest {
  MessageIcon icon = MessageIcon::None;
  QString title;
  QString text;
  QString explanation;
  // Captions, first the default; empty means a single OK button.
  QStringList buttons;
  bool yesNo = false;
};

// Index of the button chosen: 0 for OK; for yes/no, 0 yes and 1 no.
int ShowMessageBox(const MessageBoxRequest& request);

// A plain box without a title.
void MsgBox(const QString& text);
// A box with the information icon and no title.
void MsgBoxInformation(const QString& text);
// A box with the caution icon and a title.
void MsgBoxCaution(const QString& title, const QString& text);
// True for Yes.
bool MsgBoxYesNo(const QString& text);

// Runs a modal dialog of the platform (file chooser, page setup) and returns its result code
// (QDialog::Accepted or Rejected). Tests answer it through the dialog responder instead.
int ExecDialog(QDialog& dialog);
using DialogResponder = std::function<int(QDialog&)>;
void SetDialogResponder(DialogResponder responder);

// Tests answer boxes here instead of a person; null restores the real boxes.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxResponder(MessageBoxResponder responder);

}  // namespace platform
