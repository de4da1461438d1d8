/*
 * Keeps at most one framework translator installed, tracked by a guarded pointer. Each call first
 * removes and deletes the previous one, then loads the file for the new language from the
 * framework's translations folder.
 */
#include "platform/FrameworkTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace platform {

namespace {
QPointer<QTranslator>& Installed() {
  static QPointer<QTranslator> translator;
  return translator;
}
}  // namespace

bool UseFrameworkTranslations(const QString& language) {
  QPointer<QTranslator>& installed = Installed();
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    // The pointer is guarded, so a translator already deleted along with its parent application is
    // skipped.
    delete installed.data();
  }
  if (language == u"en" || !QCoreApplication::instance()) return false;
  auto* translator = new QTranslator(QCoreApplication::instance());
  // "qt_<language>" gathers the translations of every framework module that has one.
  if (!translator->load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}

}  // namespace platform
