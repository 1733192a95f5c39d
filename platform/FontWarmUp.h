#pragma once
// Reading the system's font configuration (fonts.conf and the font caches) is
// the largest single cost of a program's first line of text, and it needs no
// window: started on a thread of its own as the program starts, it runs while
// Qt connects to the display and the program builds its window.

#include <thread>

namespace tavo::platform {

// Starts the reading; the returned thread is joined when it is destroyed.
// Call it first thing in main and keep the result alive until main returns.
[[nodiscard]] std::jthread warmUpFontConfiguration();

}  // namespace tavo::platform
