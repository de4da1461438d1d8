#pragma once
// A window opened by a click opens under the pointer, where the rest of a double or triple
// click lands. Whether a press belongs to the clicks that opened the window is judged, as the
// window system judges a double click, by the events' own timestamps, never by how long the
// showing took.
#include <QObject>

namespace platform {

// Notes when and where each of the program's clicks ended, whichever window it reached.
// Called before any window can be opened by a click; later calls do nothing.
void WatchMouseClicks();

// Watches one showing of a window, through the window's handle. Each press of the click
// sequence that opened the window (within the double-click interval and distance of the end of
// the click before it) is dropped with its double-click event and its release; the first press
// that is not ends the sequence, and the window takes every press from then on.
class OpeningClicks : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ended_ = false;
  bool dropping_ = false;
};

}  // namespace platform
