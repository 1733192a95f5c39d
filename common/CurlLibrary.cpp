// SPDX-License-Identifier: Apache-2.0
#include "common/CurlLibrary.h"

namespace tavo {

// Each pointer is bound by its exported name. Global set-up runs only when the library is usable.
CurlLibrary::CurlLibrary() {
  lib.bind(global_init, "curl_global_init");
  lib.bind(easy_init, "curl_easy_init");
  lib.bind(easy_cleanup, "curl_easy_cleanup");
  lib.bind(easy_reset, "curl_easy_reset");
  lib.bind(easy_setopt, "curl_easy_setopt");
  lib.bind(easy_perform, "curl_easy_perform");
  lib.bind(easy_getinfo, "curl_easy_getinfo");
  lib.bind(easy_strerror, "curl_easy_strerror");
  lib.bind(easy_escape, "curl_easy_escape");
  lib.bind(free, "curl_free");
  lib.bind(slist_append, "curl_slist_append");
  lib.bind(slist_free_all, "curl_slist_free_all");
  if (lib.usable()) global_init(CURL_GLOBAL_DEFAULT);
}

// A function-local static is built once on the first call, thread-safe under C++11. Every later
// call returns that same instance.
const CurlLibrary& CurlLibrary::get() {
  static const CurlLibrary api;
  return api;
}

}  // namespace tavo
