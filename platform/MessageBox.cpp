/*
 * Every message box and platform dialog goes first to a responder a test may have set, and is
 * shown for real only when none is set. The real box is built from the request and kept on screen
 * while it runs. It is answered by the position of the clicked button in the order the buttons
 * were added.
 */
#include "platform/MessageBox.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "platform/ModalOnScreen.h"

namespace platform {

namespace {
DialogResponder& DialogAnswer() {
  static DialogResponder responder;
  return responder;
}

MessageBoxResponder& Responder() {
  static MessageBoxResponder responder;
  return responder;
}

int ShowWithQt(const MessageBoxRequest& request) {
  QMessageBox box;
  box.setTextFormat(Qt::PlainText);
  box.setText(request.text);
  if (!request.explanation.isEmpty()) box.setInformativeText(request.explanation);
  box.setWindowTitle(request.title);
  switch (request.icon) {
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Caution:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  QList<QAbstractButton*> buttons;
  // yesNo wins over any captions; Yes is index 0 and No index 1.
  if (request.yesNo) {
    buttons << box.addButton(QMessageBox::Yes) << box.addButton(QMessageBox::No);
  } else if (request.buttons.isEmpty()) {
    buttons << box.addButton(QMessageBox::Ok);
  } else {
    for (const QString& caption : request.buttons)
      buttons << box.addButton(caption, QMessageBox::ActionRole);
  }
  // The first button added is the default; every branch adds at least one, so first() always has a
  // button.
  box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
  const ModalOnScreen onScreen(box);
  box.exec();
  // For example, with three captions and the box closed by the window manager, indexOf gives -1
  // and the result is 2.
  const int chosen = int(buttons.indexOf(box.clickedButton()));
  // Closing the box without a button counts as the last one (No, Cancel).
  return chosen < 0 ? int(buttons.size()) - 1 : chosen;
}
}  // namespace

int ShowMessageBox(const MessageBoxRequest& request) {
  if (Responder()) return Responder()(request);
  return ShowWithQt(request);
}

void MsgBox(const QString& text) { ShowMessageBox({MessageIcon::None, {}, text, {}, {}, false}); }

void MsgBoxInformation(const QString& text) {
  ShowMessageBox({MessageIcon::Information, {}, text, {}, {}, false});
}

void MsgBoxCaution(const QString& title, const QString& text) {
  ShowMessageBox({MessageIcon::Caution, title, text, {}, {}, false});
}

bool MsgBoxYesNo(const QString& text) {
  // Index 0 is Yes, so any other answer, a closed box included, reads as No.
  return ShowMessageBox({MessageIcon::None, {}, text, {}, {}, true}) == 0;
}

int ExecDialog(QDialog& dialog) {
  if (DialogAnswer()) return DialogAnswer()(dialog);
  const ModalOnScreen onScreen(dialog);
  return dialog.exec();
}

void SetDialogResponder(DialogResponder responder) { DialogAnswer() = std::move(responder); }

void SetMessageBoxResponder(MessageBoxResponder responder) { Responder() = std::move(responder); }

}  // namespace platform
