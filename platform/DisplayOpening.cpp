/*
 * While a DisplayOpening lives, every framework message is held in a static list instead of being
 * shown, and a fatal one ends the process with exit status 1. The destructor puts the previous
 * handler back and replays the held messages through it in their order.
 */
#include "platform/DisplayOpening.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

struct HeldNote {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

QtMessageHandler g_previous = nullptr;
std::vector<HeldNote>& Held() {
  static std::vector<HeldNote> notes;
  return notes;
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // The framework would abort and advise a reinstallation; the true cause is the display.
    std::fputs("Countlark: no display could be opened.\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  // The context's strings are copied into byte arrays, so the note does not depend on the
  // context's pointers after this call.
  Held().push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

DisplayOpening::DisplayOpening() { g_previous = qInstallMessageHandler(Hold); }

DisplayOpening::~DisplayOpening() {
  qInstallMessageHandler(g_previous);
  for (const HeldNote& note : Held()) {
    // Fields that were null come back as null pointers, so the handler sees the same context.
    const QMessageLogContext context(note.file.isNull() ? nullptr : note.file.constData(),
                                     note.line,
                                     note.function.isNull() ? nullptr : note.function.constData(),
                                     note.category.isNull() ? nullptr : note.category.constData());
    qt_message_output(note.type, context, note.text);
  }
  Held().clear();
}

}  // namespace platform
