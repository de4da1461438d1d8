#pragma once
// A number 0..100 drawn as bags of ten (at most two rows of five) and a row of loose sticks,
// the group centred across its window. One display serves the learn, read and add windows,
// whatever the window's width (604 or 590).
#include <QColor>
#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

#include "games/PictureCanvas.h"
#include "platform/Picture.h"

class PointerHover;

// A bag canvas (CS1..CS10): the bag picture drawn unscaled from its top-left corner.
class BagCanvas : public PictureCanvas {
  Q_OBJECT
 public:
  explicit BagCanvas(QWidget* parent);
};

class BagsAndSticks;

// The stick canvas CS: painted whole, from NbrBatons, at every repaint.
class SticksCanvas : public QWidget {
  Q_OBJECT
 public:
  SticksCanvas(QWidget* parent, BagsAndSticks* display);
  // The blank picture each activation gives the canvas; painting covers it entirely.
  void SetBackdrop(std::shared_ptr<QImage> picture) { backdrop_ = std::move(picture); }
  const std::shared_ptr<QImage>& Backdrop() const { return backdrop_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BagsAndSticks* display_;
  std::shared_ptr<QImage> backdrop_;
};

class BagsAndSticks {
 public:
  static constexpr int kGap = 10;
  static constexpr int kGridLeft = 20;
  static constexpr int kGridTop = 14;
  static constexpr int kStickPitch = 18;
  static constexpr int kStickWidth = 9;
  static constexpr QRgb kStickRed = 0xFFFF0000;
  static constexpr QRgb kStickGreen = 0xFF155712;  // the fifth stick

  // Creates CS (180 x 64) and then CS1..CS10 (64 x 64, each showing the bag picture) as
  // children of window, all visible. Sticks are painted over the window's background colour
  // (its palette's Window colour at paint time) and centring uses the window's current width.
  // Entering a visible bag by moving the pointer calls ShowSacInfo, leaving it HideSacInfo.
  BagsAndSticks(QWidget* window, platform::Picture bagPicture);
  ~BagsAndSticks();
  BagsAndSticks(const BagsAndSticks&) = delete;
  BagsAndSticks& operator=(const BagsAndSticks&) = delete;

  SticksCanvas* CS = nullptr;
  // Bag i, 1..10 (CS1..CS10).
  BagCanvas* Bag(int i) const { return bags_.at(i - 1); }

  // The number of bags ShowSacs() shows (the tens); set by the caller.
  int NbrSacs = 0;
  // The number of loose sticks; set by the caller before ShowBatons and read at every paint.
  int NbrBatons = 0;
  // Sizes of the two bag rows, written by ShowSacs and read by ShowBatons. Hauteur2 includes
  // the gap above the second row.
  int Largeur1 = 0;
  int Largeur2 = 0;
  int Hauteur1 = 0;
  int Hauteur2 = 0;

  // Hides every bag and puts the ten back on the grid (row 1 at top 14, row 2 at top 88).
  void EraseSacs();
  // Makes the first k bags visible (hides none) and measures the rows; k outside 1..10 shows
  // no bag and leaves every size at 0.
  void ShowSacs(int k);
  void ShowSacs() { ShowSacs(NbrSacs); }
  // Centres the visible bags and CS across the window, sets the top of CS and asks for a
  // repaint of CS. The layout takes the stick count from NbrBatons; the argument form is for
  // callers that pass the count they have just stored there.
  void ShowBatons();
  void ShowBatons(int units) {
    static_cast<void>(units);
    ShowBatons();
  }
  // Paints the whole of CS: the window colour, then NbrBatons bars.
  void CS_Paint(QPainter& g) const;

  // A new blank 32-bit picture of the size of CS, set as its backdrop and returned.
  std::shared_ptr<QImage> NewSticksBackdrop();

 private:
  QWidget* window_;
  std::array<BagCanvas*, 10> bags_{};
  std::unique_ptr<PointerHover> hover_;
};
