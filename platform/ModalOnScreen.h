#pragma once
// A modal window blocks every other window of the program: minimised, it would leave nothing on
// screen to answer. While a ModalOnScreen lives, the window it watches comes back as soon as the
// window manager has minimised it.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class ModalOnScreen : public QObject {
 public:
  explicit ModalOnScreen(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restore();

  QPointer<QWidget> window_;
};

}  // namespace platform
