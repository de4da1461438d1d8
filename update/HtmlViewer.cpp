#include "update/HtmlViewer.h"

#include <QFile>
#include <QUrl>

HtmlViewer::HtmlViewer(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setUndoRedoEnabled(false);
}

void HtmlViewer::LoadPage(const QString& path) {
  const QString url = QUrl::fromLocalFile(path).toString();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    emit Error(int(file.error()), file.errorString());
    return;
  }
  // Set as text, with no source: nothing in the page resolves to anything we would load.
  setHtml(QString::fromUtf8(file.readAll()));
  emit DocumentProgressChanged(url, 100);
  emit DocumentComplete(url);
}

QVariant HtmlViewer::loadResource(int, const QUrl&) { return {}; }
