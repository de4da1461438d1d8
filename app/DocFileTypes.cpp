/*
 * Keeps one shared document file type, created, read and released through free functions;
 * FilterText turns its extension list into an open-dialog filter.
 */
#include "app/DocFileTypes.h"

namespace {
std::shared_ptr<FileType> g_docFileTypes;
}  // namespace

QString FileType::FilterText() const {
  QStringList patterns;
  // Empty pieces are skipped and each is trimmed: ".bef;.ref" gives "MyBinFiles (*.bef *.ref)".
  for (const QString& extension : Extensions.split(u';', Qt::SkipEmptyParts)) {
    patterns << QStringLiteral("*") + extension.trimmed();
  }
  return Name + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(")");
}

void CreateDocFileTypes() {
  // A second call replaces the object; earlier holders keep the old one through their shared
  // pointer.
  g_docFileTypes = std::make_shared<FileType>();
  g_docFileTypes->Name = QStringLiteral("MyBinFiles");
  g_docFileTypes->Extensions = QStringLiteral(".bef;.ref");
  g_docFileTypes->MacType = QStringLiteral("GREB");
  g_docFileTypes->MacCreator = QStringLiteral("GREB");
}

// Null before CreateDocFileTypes and after ReleaseDocFileTypes; _MenuOpen_Action checks for that.
std::shared_ptr<FileType> DocFileTypes() { return g_docFileTypes; }

void ReleaseDocFileTypes() { g_docFileTypes.reset(); }
