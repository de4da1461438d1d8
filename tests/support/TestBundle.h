#pragma once
// A throw-away application folder for tests: <tmp>/Countlark/bin/countlark and
// <tmp>/Countlark/Resources, with the program's executable path pointed at it.
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TestBundle {
 public:
  // withResources: create the Resources folder (empty).
  explicit TestBundle(bool withResources = true);
  ~TestBundle();

  QString Root() const;           // <tmp>/Countlark
  QString ResourcesPath() const;  // <tmp>/Countlark/Resources
  // Copies a file of the built application folder into this bundle's Resources.
  bool CopyBuiltResource(const QString& name) const;
  // Copies every file of the built Resources folder.
  bool CopyAllBuiltResources() const;
  bool RemoveResource(const QString& name) const;

 private:
  QTemporaryDir dir_;
};

// The Resources folder of the application folder the build produced.
QString BuiltResourcesPath();

}  // namespace testing_support
