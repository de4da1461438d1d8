/*
 * Builds and lays out a number as bags and sticks: ten 64-pixel bag canvases and one stick canvas,
 * all children of the given window, with hover watched on each bag. Callers run EraseSacs, then
 * ShowSacs, then ShowBatons. EraseSacs hides every bag and resets the grid, which sets the row
 * tops. ShowSacs shows the first k bags and stores the row sizes in Largeur/Hauteur. ShowBatons
 * centres everything across the window from those sizes and NbrBatons. The stick canvas paints by
 * calling back CS_Paint.
 */
#include "games/BagsAndSticks.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "games/PointerHover.h"
#include "i18n/BagHint.h"

namespace {
constexpr int kBagSize = 64;
constexpr int kSticksWidth = 180;
constexpr int kSticksHeight = 64;
}  // namespace

BagCanvas::BagCanvas(QWidget* parent) : PictureCanvas(parent) { setFixedSize(kBagSize, kBagSize); }

SticksCanvas::SticksCanvas(QWidget* parent, BagsAndSticks* display)
    : QWidget(parent), display_(display) {
  setFixedSize(kSticksWidth, kSticksHeight);
  setFocusPolicy(Qt::NoFocus);
}

void SticksCanvas::paintEvent(QPaintEvent*) {
  QPainter g(this);
  if (backdrop_) g.drawImage(0, 0, *backdrop_);
  display_->CS_Paint(g);
}

BagsAndSticks::BagsAndSticks(QWidget* window, platform::Picture bagPicture)
    : window_(window), hover_(std::make_unique<PointerHover>(window)) {
  // CS is created before the bags, so where they overlap the bags stack above it.
  CS = new SticksCanvas(window, this);
  for (int i = 0; i < 10; ++i) {
    bags_[i] = new BagCanvas(window);
    bags_[i]->SetBackdrop(bagPicture);
    hover_->Watch(
        bags_[i], [] { ShowSacInfo(); }, [] { HideSacInfo(); });
  }
}

BagsAndSticks::~BagsAndSticks() = default;

void BagsAndSticks::EraseSacs() {
  for (BagCanvas* bag : bags_) bag->setVisible(false);
  // Row 1 from CS5 at the left to CS1, row 2 from CS10 to CS6, each bag one gap after the last.
  Bag(5)->move(kGridLeft, kGridTop);
  for (int i = 4; i >= 1; --i) {
    const BagCanvas* before = Bag(i + 1);
    Bag(i)->move(before->x() + before->width() + kGap, before->y());
  }
  Bag(10)->move(kGridLeft, Bag(5)->y() + Bag(5)->height() + kGap);
  for (int i = 9; i >= 6; --i) {
    const BagCanvas* before = Bag(i + 1);
    Bag(i)->move(before->x() + before->width() + kGap, before->y());
  }
}

void BagsAndSticks::ShowSacs(int k) {
  // Bag 1 stands for all bags, since each is fixed at 64 x 64.
  const int w = Bag(1)->width();
  const int h = Bag(1)->height();
  Largeur1 = 0;
  Hauteur1 = 0;
  Largeur2 = 0;
  Hauteur2 = 0;
  if (k >= 1 && k <= 10) {
    for (int i = 1; i <= k; ++i) Bag(i)->setVisible(true);
    if (k <= 5) {
      // For k = 3 the row is 3*64 + 2*10 = 212 wide.
      Largeur1 = k * w + (k - 1) * kGap;
      Hauteur1 = h;
    } else {
      // For k = 7 the second row is 2*64 + 10 = 138 wide and 74 high; the lines below then set row
      // 1 to its full 5*64 + 4*10 = 360.
      Largeur2 = (k - 5) * w + (k - 6) * kGap;
      Hauteur2 = h + kGap;
    }
  }
  if (Largeur2 > 0) Largeur1 = 5 * w + 4 * kGap;
  if (Hauteur2 > 0) Hauteur1 = h;
}

void BagsAndSticks::ShowBatons() {
  const int sticks = NbrBatons * kStickPitch;
  const int bags = std::max(Largeur1, Largeur2);
  const int total = bags + sticks + kGap;
  // For example, a 604-wide window with 3 bags and 4 sticks gives 212 + 72 + 10 = 294, so q = 155.
  const int q = static_cast<int>((window_->width() - total) / 2.0);

  // Row 1 packs its visible bags from the margin; CS follows the last of them.
  int x = q;
  for (int i = 5; i >= 1; --i) {
    BagCanvas* bag = Bag(i);
    // isVisibleTo checks visibility relative to the window, so the layout works while the window
    // itself is hidden. In the example CS3 goes to 155, CS2 to 229 and CS1 to 303, and CS goes to
    // 377.
    if (!bag->isVisibleTo(window_)) continue;
    bag->move(x, bag->y());
    x += bag->width() + kGap;
  }
  int top = kGridTop;
  // With two rows, CS is centred on both: (64 + 74 - 64) / 2 + 14 = 51.
  if (Largeur2 != 0) top = static_cast<int>((Hauteur1 + Hauteur2 - CS->height()) / 2.0 + kGridTop);
  CS->move(x, top);

  // Row 2 keeps the five columns of a full row 1, so its bags stand right-aligned under it.
  x = q;
  for (int i = 10; i >= 6; --i) {
    BagCanvas* bag = Bag(i);
    if (bag->isVisibleTo(window_)) bag->move(x, bag->y());
    // Hidden bags still advance x. For k = 7, CS7 lands at q + 222 and CS6 at q + 296, under CS2
    // and CS1.
    x += bag->width() + kGap;
  }
  // Moving bags does not repaint CS, so a repaint is asked for here to show the new stick count.
  CS->update();
}

void BagsAndSticks::CS_Paint(QPainter& g) const {
  g.setRenderHint(QPainter::Antialiasing, false);
  g.fillRect(0, 0, CS->width(), CS->height(), window_->palette().color(QPalette::Window));
  for (int i = 0; i < NbrBatons; ++i) {
    // Bar i starts at x 18*i and is 9 wide; the fifth bar (i == 4) is green. Ten bars end at 171,
    // inside the 180-pixel canvas.
    g.fillRect(i * kStickPitch, 0, kStickWidth, CS->height(),
               QColor::fromRgb(i == 4 ? kStickGreen : kStickRed));
  }
}

std::shared_ptr<QImage> BagsAndSticks::NewSticksBackdrop() {
  // The canvas and the caller share this one picture.
  auto picture = std::make_shared<QImage>(CS->size(), QImage::Format_ARGB32);
  picture->fill(Qt::transparent);
  CS->SetBackdrop(picture);
  return picture;
}
