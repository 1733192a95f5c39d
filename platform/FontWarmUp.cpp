// SPDX-License-Identifier: Apache-2.0
#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace tavo::platform {

// Fontconfig is thread-safe and keeps one configuration for the process: Qt's
// font database finds it loaded instead of loading it on the thread that
// draws the first text. The reading runs at the program's own priority: the
// program waits for it before its first text, so on a busy machine a lower
// priority would only make the program wait longer.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

void FontWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}

std::unique_ptr<FontWarmUp> warmUpFontConfiguration() { return std::make_unique<FontWarmUp>(); }

}  // namespace tavo::platform
