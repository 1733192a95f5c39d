// SPDX-License-Identifier: Apache-2.0
#pragma once
// libcurl, opened when it is first needed (the web site upload, a check of an
// update feed) instead of linked: linked, the loader maps it and the 25
// libraries it pulls in (TLS, Kerberos, LDAP, SSH, ...) at every start,
// although most runs never use it. Only its headers are used at build time.

#include <curl/curl.h>

#include <string>

#include "common/SharedLibrary.h"

namespace tavo {

struct CurlLibrary {
  SharedLibrary lib{"libcurl", "libcurl.so.4"};
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_reset) easy_reset = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_escape) easy_escape = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;

  bool usable() const { return lib.usable(); }
  const std::string& error() const { return lib.error(); }

  // The one instance, opened (and curl_global_init run) on the first call.
  static const CurlLibrary& get();

 private:
  CurlLibrary();
};

}  // namespace tavo
