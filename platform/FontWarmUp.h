// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading the system's font configuration (fonts.conf and the font caches) is
// the largest single cost of a program's first line of text, and it needs no
// window: started on a thread of its own as the program starts, it runs while
// Qt connects to the display and the program builds its window.
//
// Fontconfig does not wait for a reading in progress: a thread that needs the
// configuration before the reading is done reads all of it once more (and one
// of the two copies is thrown away). So the program waits for the warm-up
// (wait()) before it first measures or draws text, instead of racing it.

#include <memory>
#include <thread>

namespace tavo::platform {

class FontWarmUp {
 public:
  // Starts the reading.
  FontWarmUp();
  // Waits for the reading, if wait() did not.
  ~FontWarmUp() = default;
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Returns once the configuration is read.
  void wait();

 private:
  std::jthread thread_;
};

// Starts the reading; the returned object waits for it when it is destroyed.
// Call it first thing in main and keep the result alive until main returns.
[[nodiscard]] std::unique_ptr<FontWarmUp> warmUpFontConfiguration();

}  // namespace tavo::platform
