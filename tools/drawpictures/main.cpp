// drawpictures <accessor> <width> <height> <output.jpg|output.png>
// Draws one of the program's pictures. Runs without a screen (QT_QPA_PLATFORM=offscreen); the
// GUI application is there for the fonts.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdio>

#include "Drawings.h"

int main(int argc, char** argv) {
  // Build machines often have no session folder; give Qt a private one instead of a warning.
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 5) {
    std::fprintf(stderr, "usage: drawpictures <accessor> <width> <height> <output>\n");
    return 2;
  }
  const QString accessor = args[1];
  bool okWidth = false, okHeight = false;
  const int width = args[2].toInt(&okWidth);
  const int height = args[3].toInt(&okHeight);
  const QString out = args[4];
  const QByteArray format = QFileInfo(out).suffix().toLower() == u"png" ? "png" : "jpeg";
  if (!okWidth || !okHeight || width < 1 || height < 1) {
    std::fprintf(stderr, "drawpictures: bad size %s x %s\n", qPrintable(args[2]),
                 qPrintable(args[3]));
    return 2;
  }

  if (!drawings::Knows(accessor)) {
    std::fprintf(stderr, "drawpictures: no picture called %s\n", qPrintable(accessor));
    return 2;
  }
  const bool transparent = drawings::IsTransparent(accessor);
  if (transparent != (format == "png")) {
    std::fprintf(stderr, "drawpictures: %s is drawn %s, so it needs a %s file\n",
                 qPrintable(accessor),
                 transparent ? "on a transparent ground" : "on a plain ground",
                 transparent ? "PNG" : "JPEG");
    return 2;
  }
  QImage image(width, height,
               transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  image.fill(Qt::transparent);
  drawings::Draw(accessor, image);

  QDir().mkpath(QFileInfo(out).absolutePath());
  // Written beside the target and renamed, so that a failed run leaves no half-written picture.
  const QString part = out + QStringLiteral(".part");
  QImageWriter writer(part, format);
  if (format == "jpeg") writer.setQuality(92);
  if (!writer.write(image)) {
    std::fprintf(stderr, "drawpictures: cannot write %s: %s\n", qPrintable(out),
                 qPrintable(writer.errorString()));
    return 1;
  }
  QFile::remove(out);
  if (!QFile::rename(part, out)) {
    std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}
