#pragma once
// The document file type, the filter of the open-file dialog.
#include <QString>
#include <QStringList>
#include <memory>

struct FileType {
  QString Name;
  QString Extensions;  // ";"-separated, each with its dot
  QString MacType;
  QString MacCreator;

  // The filter text of the open-file dialog: "MyBinFiles (*.bef *.ref)".
  QString FilterText() const;
};

// Creates the type; once, before the application object.
void CreateDocFileTypes();
// The type; null before CreateDocFileTypes.
std::shared_ptr<FileType> DocFileTypes();
// Drops the type (shut-down).
void ReleaseDocFileTypes();
