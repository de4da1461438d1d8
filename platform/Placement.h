#pragma once
// Where a window appears when it is shown.
class QWidget;

namespace platform {

// Centres the window's content on the main screen's available area (the primary screen less
// its panels). A window larger than that area keeps its top-left corner inside it.
void CentreOnMainScreen(QWidget& window);

// Places the window's content one title bar's height down and to the right of the content of
// front, the window in front of it; with none, that far from the corner of the main screen's
// available area. The window is kept inside that area as far as its size allows.
void StaggerFrom(const QWidget* front, QWidget& window);

}  // namespace platform
