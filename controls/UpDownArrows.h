#pragma once
// A pair of arrows, up over down, in the style's own look. A click on a half gives one Up or
// one Down; the arrows never take the keyboard focus, so typing stays in the field.
#include <QWidget>

class UpDownArrows : public QWidget {
  Q_OBJECT
 public:
  explicit UpDownArrows(QWidget* parent = nullptr);

 signals:
  void Up();
  void Down();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Half { None, Upper, Lower };
  Half HalfAt(QPoint point) const;
  QRect HalfRect(Half half) const;

  Half pressed_ = Half::None;
};
