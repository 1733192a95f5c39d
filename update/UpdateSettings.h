// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the player keeps about content updates in its settings store (user
// root, key Software\Corvenna\TavoPlayer\Updates): the viewer's choices from
// the setup wizard, the Universal Update window and "Download Options", and
// for each installed presentation the state of its feed (a sub-key named
// after the presentation's folder).

#include <cstdint>
#include <string>
#include <vector>

#include "common/Registry.h"
#include "update/UpdateCheck.h"
#include "update/UpdateSchedule.h"

namespace tavo::update {

inline constexpr const char* kUpdatesKey = "Software\\Corvenna\\TavoPlayer\\Updates";

struct ViewerChoices {
  bool receiveUpdates = true;     // setup page 1 "&Yes" / "&No"
  bool automatic = true;          // setup page 3 "Yes, send me updates automatically."
  bool universal = true;          // " Include Content Updates" "in Universal Update"
  ViewerWindow window;            // the Universal Update window
  std::uint64_t limitMegabytes = 0;  // "Download Options": 0 is no limit
  // Whether scheduled checks run at all (manual "Check Now" always may).
  bool scheduled() const { return receiveUpdates && automatic && universal; }
};

ViewerChoices readViewerChoices(const Registry& user);
bool writeViewerChoices(const Registry& user, const ViewerChoices& choices);

struct FeedState {
  std::string presentationFolder;
  FeedMemo memo;
  std::int64_t lastCheck = 0;     // seconds since 1970 of the last check that reached the host; 0 never
  std::int64_t lastAttempt = 0;   // of the last check, whatever its result
  std::int64_t nextCheck = 0;     // 0: not scheduled yet
  int failures = 0;               // failed checks in a row
  std::string result;             // the status line of the last check
};

FeedState readFeedState(const Registry& user, const std::string& presentationFolder);
bool writeFeedState(const Registry& user, const FeedState& state);

// Records a check's outcome in `state` and schedules the next one: after a
// failure by the back-off, otherwise by the viewer's window and the author's
// spread. `random` is uniform in [0, 1).
void recordCheck(FeedState& state, const CheckResult& result, const ViewerChoices& choices, int authorSpreadHours,
                 std::int64_t now, double random, const LocalOffset& local);

// "06:00" for minutes after midnight, and back (nothing for a bad text).
std::string minuteText(int minutes);
std::optional<int> minuteFromText(const std::string& text);

}  // namespace tavo::update
