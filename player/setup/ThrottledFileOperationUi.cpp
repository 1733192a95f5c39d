// SPDX-License-Identifier: Apache-2.0
#include "player/setup/ThrottledFileOperationUi.h"

namespace tavo::player {

// Clearing any_ lets the first entry of each new operation through.
void ThrottledFileOperationUi::begin(const QString& title) {
  any_ = false;
  real_.begin(title);
}

bool ThrottledFileOperationUi::progress(const QString& entryName) {
  const Clock::time_point now = now_();
  // At 40 ms, entries at 0, 15 and 45 ms: only 0 and 45 reach the window.
  if (any_ && now - last_ < interval_) return true;
  any_ = true;
  last_ = now;
  return real_.progress(entryName);
}

}  // namespace tavo::player
