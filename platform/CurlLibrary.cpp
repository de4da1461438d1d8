/*
 * Opens libcurl with dlopen the first time a given file name is asked for, resolves every function
 * the program calls, and runs the library's global initialisation once. The outcome for each name,
 * a usable table or the reason it is not, stays in a map for the run. A failed load is therefore
 * never retried, and every later call gets the same answer. Tests switch the file name, which
 * selects or creates another entry.
 */
#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <QFile>
#include <map>

namespace platform {

namespace {

constexpr const char* kLibraryName = "libcurl.so.4";
// Empty means the real library name; only SetCurlLibraryNameForTests sets it.
QString testName;

struct Loaded {
  CurlLibrary api{};
  QString error;  // empty when usable
};

template <typename F>
bool Resolve(void* handle, const char* symbol, F& function, QString& error) {
  function = reinterpret_cast<F>(dlsym(handle, symbol));
  // Only the first missing symbol is reported; later lookups still run but leave the message
  // alone.
  if (!function && error.isEmpty())
    error = QStringLiteral("The network library lacks ") + QString::fromLatin1(symbol) + u'.';
  return function != nullptr;
}

Loaded Load(const QString& name) {
  Loaded l;
  // Kept for the run: libcurl is never unloaded.
  void* handle = dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    l.error = QStringLiteral("The network library %1 cannot be loaded: %2")
                  .arg(name, QString::fromLocal8Bit(dlerror()));
    return l;
  }
  CurlLibrary& a = l.api;
  QString& e = l.error;
  Resolve(handle, "curl_global_init", a.global_init, e);
  Resolve(handle, "curl_easy_init", a.easy_init, e);
  Resolve(handle, "curl_easy_setopt", a.easy_setopt, e);
  Resolve(handle, "curl_easy_getinfo", a.easy_getinfo, e);
  Resolve(handle, "curl_easy_cleanup", a.easy_cleanup, e);
  Resolve(handle, "curl_easy_strerror", a.easy_strerror, e);
  Resolve(handle, "curl_multi_init", a.multi_init, e);
  Resolve(handle, "curl_multi_setopt", a.multi_setopt, e);
  Resolve(handle, "curl_multi_add_handle", a.multi_add_handle, e);
  Resolve(handle, "curl_multi_remove_handle", a.multi_remove_handle, e);
  Resolve(handle, "curl_multi_cleanup", a.multi_cleanup, e);
  Resolve(handle, "curl_multi_socket_action", a.multi_socket_action, e);
  Resolve(handle, "curl_multi_info_read", a.multi_info_read, e);
  // Global initialisation runs only when every symbol resolved, so global_init is known to be
  // non-null here.
  if (e.isEmpty() && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    e = QStringLiteral("The network library failed to start.");
  return l;
}

}  // namespace

const CurlLibrary* LoadCurl(QString* error) {
  static std::map<QString, Loaded> loaded;
  const QString name = testName.isEmpty() ? QString::fromLatin1(kLibraryName) : testName;
  auto it = loaded.find(name);
  if (it == loaded.end()) it = loaded.emplace(name, Load(name)).first;
  if (!it->second.error.isEmpty()) {
    if (error) *error = it->second.error;
    return nullptr;
  }
  return &it->second.api;
}

void SetCurlLibraryNameForTests(const QString& name) { testName = name; }

}  // namespace platform
