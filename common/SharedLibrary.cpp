// SPDX-License-Identifier: Apache-2.0
#include "common/SharedLibrary.h"

#include <dlfcn.h>

namespace tavo {

// Keeps only the first failure: a later bind of a missing symbol does not replace this message,
// and find() never looks anything up while handle_ is null.
SharedLibrary::SharedLibrary(const char* name, const char* soname) : name_(name) {
  // RTLD_NOW resolves every symbol at open, so unresolved dependencies fail here; RTLD_LOCAL keeps
  // the library's symbols from serving later loads.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // dlerror() can return null, so the soname stands in for the reason.
    const char* why = dlerror();
    error_ = name_ + " cannot be loaded: " + (why ? why : soname);
  }
}

void* SharedLibrary::find(const char* symbol) {
  if (!handle_) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (!found && error_.empty()) error_ = name_ + " lacks " + symbol + ", which this program needs.";
  return found;
}

}  // namespace tavo
