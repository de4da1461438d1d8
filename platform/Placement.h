#pragma once
// Where a window appears when it is shown.
class QWidget;

namespace platform {

// Centres the window's content on the main screen's available area (the primary screen less
// its panels). A window larger than that area keeps its top-left corner inside it.
void CentreOnMainScreen(QWidget& window);

}  // namespace platform
