#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tavo::platform {

std::jthread warmUpFontConfiguration() {
  // Fontconfig is thread-safe and keeps one configuration for the process:
  // Qt's font database finds it loaded instead of loading it on the thread
  // that draws the first text.
  return std::jthread([] {
    // Below the thread that builds the window and the display server it talks
    // to, so that it takes the time they leave; not the lowest class, since Qt
    // may wait for a font cache lock this thread holds.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    FcInit();
  });
}

}  // namespace tavo::platform
