#pragma once
// A canvas that shows its backdrop picture unscaled from its top-left corner, clipped to the
// canvas; no picture leaves it blank.
#include <QWidget>

#include "platform/Picture.h"

class PictureCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit PictureCanvas(QWidget* parent, platform::Picture backdrop = nullptr);
  void SetBackdrop(platform::Picture picture);
  const platform::Picture& Backdrop() const { return backdrop_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  platform::Picture backdrop_;
};
