#pragma once
// The viewer of the description page: it shows one local file and nothing else. It runs no
// script, follows no link and loads no resource, so a page can make it reach nothing.
#include <QTextBrowser>

class HtmlViewer : public QTextBrowser {
  Q_OBJECT
 public:
  explicit HtmlViewer(QWidget* parent = nullptr);

  // Shows the page of the file at path: DocumentComplete after it is shown, Error when the
  // file cannot be read.
  void LoadPage(const QString& path);

 signals:
  void DocumentComplete(const QString& url);
  void Error(int code, const QString& message);
  void DocumentProgressChanged(const QString& url, int percent);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};
