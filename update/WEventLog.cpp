/*
 * A resizable window holding one list of event lines, created once through WEventLogInstance and
 * filled by the updater's logger.
 */
#include "update/WEventLog.h"

#include <QApplication>
#include <QPointer>
#include <QResizeEvent>

#include "platform/VersionCheck.h"

WEventLog::WEventLog() : platform::ModalWindow(true) {
  setObjectName(QStringLiteral("WEventLog"));
  SetPlacement(Placement::Staggered);
  setWindowTitle(QStringLiteral("Eventlog"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setMinimumSize(500, 180);
  setMaximumSize(32000, 32000);
  resize(500, 180);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List"));
  list_->setGeometry(20, 14, 460, 146);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // No horizontal bar, so long lines cannot be scrolled sideways.
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont font = QApplication::font();  // the system font
  font.setPixelSize(10);
  list_->setFont(font);
}

void WEventLog::resizeEvent(QResizeEvent* event) {
  // Locked to all four edges: the margins of the design stay.
  list_->setGeometry(20, 14, event->size().width() - 40, event->size().height() - 34);
  platform::ModalWindow::resizeEvent(event);
}

void WEventLog::CheckVersion() {
  platform::CheckComponentVersion(QStringLiteral("WEventLog version: ("), QStringLiteral("2.0.0"),
                                  QStringLiteral("2.0.0"));
}

WEventLog* WEventLogInstance() {
  static QPointer<WEventLog> window;
  // QPointer goes null if the window is destroyed, and the next call makes a new one.
  if (!window) window = new WEventLog;
  return window;
}
