/*
 * Makes a temporary Countlark folder with bin and, optionally, Resources, and points the program's
 * executable path at bin/countlark until the bundle is destroyed. Resources are filled by copying
 * files one by one from the build's Resources folder.
 */
#include "TestBundle.h"

#include <QDir>
#include <QFile>

#include "platform/ApplicationFiles.h"

namespace testing_support {

// COUNTLARK_BUILT_BUNDLE is a string-literal macro, joined with "/Resources" at compile time.
QString BuiltResourcesPath() { return QStringLiteral(COUNTLARK_BUILT_BUNDLE "/Resources"); }

TestBundle::TestBundle(bool withResources) {
  QDir root(dir_.path());
  root.mkpath(QStringLiteral("Countlark/bin"));
  if (withResources) root.mkpath(QStringLiteral("Countlark/Resources"));
  platform::SetApplicationExecutableForTesting(Root() + QStringLiteral("/bin/countlark"));
}

TestBundle::~TestBundle() { platform::SetApplicationExecutableForTesting(QString()); }

QString TestBundle::Root() const { return dir_.path() + QStringLiteral("/Countlark"); }

QString TestBundle::ResourcesPath() const { return Root() + QStringLiteral("/Resources"); }

// QFile::copy does not overwrite, so copying a name that is already in the bundle returns false.
bool TestBundle::CopyBuiltResource(const QString& name) const {
  QDir().mkpath(ResourcesPath());
  return QFile::copy(BuiltResourcesPath() + u'/' + name, ResourcesPath() + u'/' + name);
}

bool TestBundle::CopyAllBuiltResources() const {
  const QStringList names = QDir(BuiltResourcesPath()).entryList(QDir::Files);
  // An empty built folder counts as failure; CopyBuiltResource runs before "&& ok", so one failed
  // copy does not stop the later ones.
  bool ok = !names.isEmpty();
  for (const QString& name : names) {
    // Langage.txt is never copied by this call.
    if (name == u"Langage.txt") continue;
    ok = CopyBuiltResource(name) && ok;
  }
  return ok;
}

bool TestBundle::RemoveResource(const QString& name) const {
  return QFile::remove(ResourcesPath() + u'/' + name);
}

}  // namespace testing_support
