#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace tavo::platform {

std::jthread warmUpFontConfiguration() {
  // Fontconfig is thread-safe and keeps one configuration for the process:
  // Qt's font database finds it loaded instead of loading it on the thread
  // that draws the first text.
  return std::jthread([] { FcInit(); });
}

}  // namespace tavo::platform
