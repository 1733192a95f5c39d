// SPDX-License-Identifier: Apache-2.0
// The CD and network routes' copy, as the publisher makes it (the
// presentation folder into the target with the real progress window on the
// current Qt platform, then the player's files beside it), timed for
// bench/publish-copy.sh.
// Usage: publish-copy <work area> <presentation name> <target folder>
// Output: one line "seconds=<s>".

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <string>

#include "common/QxMisc.h"
#include "creator/publish/PublishCopy.h"
#include "platform/QtServices.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: publish-copy <work area> <presentation name> <target folder>\n");
    return 2;
  }
  const std::string area = tavo::withTrailingSeparator(argv[1]);
  const std::string presentation = area + "Projects/" + argv[2] + "/";
  const std::string target = argv[3];
  tavo::platform::QtFileOperationUi ui;
  const auto start = std::chrono::steady_clock::now();
  if (!tavo::creator::copyPresentationInto(ui, presentation, target)) {
    std::fprintf(stderr, "the copy failed\n");
    return 1;
  }
  const std::string problem = tavo::creator::copyPlayerFilesInto(area, target);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("seconds=%.3f\n", seconds);
  return 0;
}
