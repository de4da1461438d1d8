#include "update/HtmlViewer.h"

#include <QFile>
#include <QTextDocument>
#include <QUrl>

namespace {
// A document loads local files by itself when its viewer gives nothing: this one loads nothing.
class ClosedDocument : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};
}  // namespace

HtmlViewer::HtmlViewer(QWidget* parent) : QTextBrowser(parent) {
  setDocument(new ClosedDocument(this));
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
