#include "platform/FontWarmUp.h"

#include <cerrno>
#include <fontconfig/fontconfig.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tavo::platform {

FontWarmUp::FontWarmUp()
    : thread_([this] {
        // Fontconfig is thread-safe and keeps one configuration for the
        // process: Qt's font database finds it loaded instead of loading it on
        // the thread that draws the first text.
        // Below the thread that builds the window and the display server it
        // talks to, so that it takes the time they leave; not the lowest
        // class, since Qt may wait for a font cache lock this thread holds.
        thread_id_ = gettid();
        setpriority(PRIO_PROCESS, static_cast<id_t>(thread_id_.load()), 10);
        FcInit();
        done_ = true;
      }) {}

void FontWarmUp::wait() {
  if (!thread_.joinable()) return;
  if (!done_) {
    // The caller waits for the reading now: the reading gets the caller's
    // priority, so that a busy machine does not keep the program waiting on
    // its lowest-priority thread. Raising a priority needs the system's leave
    // (RLIMIT_NICE or CAP_SYS_NICE); without it the reading goes on as it was.
    const pid_t reader = thread_id_.load();
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    if (reader != 0 && errno == 0) setpriority(PRIO_PROCESS, static_cast<id_t>(reader), own);
  }
  thread_.join();
}

std::unique_ptr<FontWarmUp> warmUpFontConfiguration() { return std::make_unique<FontWarmUp>(); }

}  // namespace tavo::platform
