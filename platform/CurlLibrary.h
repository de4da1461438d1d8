#pragma once
// libcurl, loaded on first use rather than linked: the program starts and runs without it, and
// only a download says that it is missing. The functions we call are resolved once.
#include <curl/curl.h>

#include <QString>

namespace platform {

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  void (*easy_cleanup)(CURL* easy);
  const char* (*easy_strerror)(CURLcode code);
  CURLM* (*multi_init)();
  CURLMcode (*multi_setopt)(CURLM* multi, CURLMoption option, ...);
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_cleanup)(CURLM* multi);
  CURLMcode (*multi_socket_action)(CURLM* multi, curl_socket_t s, int mask, int* running);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
};

// The loaded library, initialised once; null when it cannot be loaded or lacks a function we
// call, with the reason in error.
const CurlLibrary* LoadCurl(QString* error);

// For tests only: the file name to load instead of libcurl's; empty restores it.
void SetCurlLibraryNameForTests(const QString& name);

}  // namespace platform
