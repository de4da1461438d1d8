#pragma once
// A window opened by a click opens under the pointer, where the rest of a double click lands.
// Whether a press belongs to the click that opened the window is judged, as the window system
// judges a double click, by the events' own timestamps, never by how long the showing took.
#include <QObject>

class QMouseEvent;

namespace platform {

// Notes the program's last mouse release, whichever window it reaches. Called before any
// window can be opened by a click; later calls do nothing.
void WatchMouseReleases();

// Watches one showing of a window, through the window's handle: its first press, when it comes
// within the double-click interval and distance of the last release, ends the double click that
// opened the window and is dropped with its double-click event and its release.
class OpeningDoubleClick : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool pressSeen_ = false;
  bool dropping_ = false;
};

}  // namespace platform
