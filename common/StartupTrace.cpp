// SPDX-License-Identifier: Apache-2.0
#include "common/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavo::trace {

namespace {

// Process-wide state of the trace, built on the first call of mark() or setQuitHook(), so both
// environment variables are read only once per run.
struct Trace {
  std::FILE* file = nullptr;
  std::string quitLabel;
  std::vector<std::string> seen;
  std::function<void()> quit;

  Trace() {
    // Append mode keeps the lines of earlier runs or other programs that share the file; an empty
    // path turns tracing off like an unset one.
    if (const char* path = std::getenv("TAVO_STARTUP_TRACE"); path && *path) file = std::fopen(path, "a");
    if (const char* q = std::getenv("TAVO_STARTUP_TRACE_QUIT")) quitLabel = q;
  }
  ~Trace() {
    if (file) std::fclose(file);
  }
};

Trace& trace() {
  static Trace t;
  return t;
}

}  // namespace

void mark(std::string_view label) {
  Trace& t = trace();
  if (!t.file) return;
  // A linear scan over the labels seen; it also means the quit hook can fire only on a label's
  // first mark.
  for (const std::string& s : t.seen)
    if (s == label) return;
  t.seen.emplace_back(label);
  const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // %.*s with the explicit length because a string_view need not end in a null byte.
  std::fprintf(t.file, "%.*s %lld\n", static_cast<int>(label.size()), label.data(), static_cast<long long>(now));
  // Flushed per line so the line is in the file before the quit hook ends the program.
  std::fflush(t.file);
  if (t.quit && label == t.quitLabel) t.quit();
}

void setQuitHook(std::function<void()> hook) { trace().quit = std::move(hook); }

}  // namespace tavo::trace
