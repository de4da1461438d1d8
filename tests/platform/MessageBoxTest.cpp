/*
 * Tests the message boxes. With a responder set, each MsgBox kind sends its request, with icon,
 * title and yes/no flag, to the responder instead of showing a box. With none set, a real modal
 * box appears, driven by a zero-delay timer that fires inside its modal loop. The last test also
 * covers dialogs run by ExecDialog.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "platform/MessageBox.h"

using namespace platform;

TEST(MessageBox, EveryKindReachesTheResponder) {
  std::vector<MessageBoxRequest> seen;
  SetMessageBoxResponder([&](const MessageBoxRequest& r) {
    seen.push_back(r);
    // A yes/no request is answered with index 1, which MsgBoxYesNo reads as No, so it returns
    // false.
    return r.yesNo ? 1 : 0;
  });
  MsgBox("plain");
  MsgBoxInformation("info");
  MsgBoxCaution("Warning !", "careful");
  EXPECT_FALSE(MsgBoxYesNo("sure?"));
  SetMessageBoxResponder(nullptr);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].icon, MessageIcon::None);
  EXPECT_TRUE(seen[0].title.isEmpty());
  EXPECT_EQ(seen[1].icon, MessageIcon::Information);
  EXPECT_TRUE(seen[1].title.isEmpty());
  EXPECT_EQ(seen[2].icon, MessageIcon::Caution);
  EXPECT_EQ(seen[2].title, "Warning !");
  EXPECT_TRUE(seen[3].yesNo);
}

TEST(MessageBox, RealBoxShowsPlainTextAndReportsTheButton) {
  SetMessageBoxResponder(nullptr);
  Qt::TextFormat format = Qt::AutoText;
  QString shown;
  // This timer fires once the box's modal loop is running, so the box is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    format = box->textFormat();
    shown = box->text();
    box->button(QMessageBox::No)->click();
  });
  // Markup is shown as plain text, so the tags appear literally and nothing is bold.
  EXPECT_FALSE(MsgBoxYesNo("<b>not bold</b>"));
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, "<b>not bold</b>");
}

// With custom buttons, ShowMessageBox returns the index of the button pressed; the second button
// gives 1.
TEST(MessageBox, CustomButtonsReturnTheirIndex) {
  SetMessageBoxResponder(nullptr);
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->buttons().size(), 3);
    for (auto* b : box->buttons())
      if (b->text() == "Don\u2019t Save") b->click();
  });
  MessageBoxRequest request;
  request.icon = MessageIcon::Caution;
  request.buttons = {"Save", "Don\u2019t Save", "Cancel"};
  EXPECT_EQ(ShowMessageBox(request), 1);
}

// Every other window is blocked while a box or a platform dialog is up: minimised by the window
// manager, it must come back.
TEST(MessageBox, ABoxOrDialogMinimisedWhileUpComesBack) {
  SetMessageBoxResponder(nullptr);
  SetDialogResponder(nullptr);
  struct Case {
    const char* name;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"message box", [] { MsgBox("minimised"); }},
      {"platform dialog",
       [] {
         QDialog dialog;
         ExecDialog(dialog);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool minimised = false;
    bool restored = false;
    // The box or dialog is minimised once it is up and checked 50 ms later. Closing it lets the
    // modal call return.
    QTimer::singleShot(0, [&] {
      QWidget* up = QApplication::activeModalWidget();
      ASSERT_NE(up, nullptr);
      up->setWindowState(up->windowState() | Qt::WindowMinimized);
      minimised = up->isMinimized();
      QTimer::singleShot(50, up, [&, up] {
        restored = !up->isMinimized() && up->isVisible();
        up->close();
      });
    });
    c.show();
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(restored);
  }
}
