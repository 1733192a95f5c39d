// SPDX-License-Identifier: Apache-2.0
#pragma once
// A system library opened when it is first needed (dlopen) instead of linked.
// Linked, the loader maps it and everything it pulls in at every start of the
// program, although most runs never use it (the FTP upload's libcurl, the
// self-extracting file's libarchive). It stays open for the rest of the run.

#include <string>

namespace tavo {

class SharedLibrary {
 public:
  // Opens `soname` (e.g. "libcurl.so.4"); `name` is how messages call it
  // ("libcurl").
  SharedLibrary(const char* name, const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Sets `fn` to the library's function `symbol`. A library that could not be
  // opened, or lacks the function, leaves `fn` null and says why in error().
  template <class Fn>
  void bind(Fn*& fn, const char* symbol) {
    fn = reinterpret_cast<Fn*>(find(symbol));
  }

  // True when the library opened and had every function bound so far.
  bool usable() const { return error_.empty(); }
  // Why not, e.g. "libcurl cannot be loaded: libcurl.so.4: cannot open shared
  // object file: No such file or directory"; empty when usable.
  const std::string& error() const { return error_; }

 private:
  void* find(const char* symbol);

  std::string name_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace tavo
