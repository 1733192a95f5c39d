// SPDX-License-Identifier: Apache-2.0
#include "update/UpdateSettings.h"

#include <cstdio>

namespace tavo::update {

namespace {

// Keeps the viewer's update choices and each presentation's feed state in the registry, falling
// back to a default whenever a value is missing or has the wrong type. Choices live under
// kUpdatesKey. Each presentation's state lives under a sub-key named after a hash of its folder
// path. recordCheck changes only the FeedState in memory; writeFeedState is what stores it.
std::int64_t integer(const Registry& r, const std::string& key, const char* name, std::int64_t fallback) {
  auto v = r.value(key, name);
  return v && v->type == RegistryValue::Type::Integer ? v->number : fallback;
}
std::string text(const Registry& r, const std::string& key, const char* name, const std::string& fallback = {}) {
  auto v = r.value(key, name);
  return v && v->type == RegistryValue::Type::Text ? v->text : fallback;
}

// A key name for a folder: its hash, so that no character of a path needs
// escaping and two folders never share a key.
std::string stateKey(const std::string& folder) {
  // Trailing slashes are trimmed, so "a/b/" and "a/b" share a key, while a lone "/" is kept.
  std::string f = folder;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  // The name uses only the first 24 hex characters of the hash.
  return std::string(kUpdatesKey) + "\\Feeds\\" + toHex(sha256(f)).substr(0, 24);
}

}  // namespace

std::string minuteText(int minutes) {
  char buf[8];
  // Hours wrap at 24, so 1500 minutes gives "01:00".
  std::snprintf(buf, sizeof buf, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
  return buf;
}

std::optional<int> minuteFromText(const std::string& t) {
  int h = 0, m = 0;
  char end = 0;
  // The trailing %c makes text after the minutes count as a third field, so "06:00x" is refused;
  // "6:5" is accepted as 365.
  if (std::sscanf(t.c_str(), "%d:%d%c", &h, &m, &end) != 2 || h < 0 || h > 23 || m < 0 || m > 59)
    return std::nullopt;
  return h * 60 + m;
}

ViewerChoices readViewerChoices(const Registry& user) {
  ViewerChoices c;
  const std::string k = kUpdatesKey;
  // A missing value leaves the option on, and any nonzero integer means yes.
  c.receiveUpdates = integer(user, k, "Receive Updates", 1) != 0;
  c.automatic = integer(user, k, "Automatically", 1) != 0;
  c.universal = integer(user, k, "Universal Update", 1) != 0;
  // A malformed time falls back to the same default as a missing one.
  c.window.fromMinute = minuteFromText(text(user, k, "From", "06:00")).value_or(6 * 60);
  c.window.toMinute = minuteFromText(text(user, k, "To", "08:00")).value_or(8 * 60);
  c.window.period = periodFromName(text(user, k, "Basis", "Daily")).value_or(Period::Daily);
  std::int64_t limit = integer(user, k, "Download Limit MB", 0);
  // A zero or negative limit is stored here as 0, meaning no limit.
  c.limitMegabytes = limit > 0 ? static_cast<std::uint64_t>(limit) : 0;
  return c;
}

bool writeViewerChoices(const Registry& user, const ViewerChoices& c) {
  const std::string k = kUpdatesKey;
  // The && stops at the first failed write, so the values before it stay written.
  return user.writeInteger(k, "Receive Updates", c.receiveUpdates) && user.writeInteger(k, "Automatically", c.automatic) &&
         user.writeInteger(k, "Universal Update", c.universal) &&
         user.writeText(k, "From", minuteText(c.window.fromMinute)) &&
         user.writeText(k, "To", minuteText(c.window.toMinute)) &&
         user.writeText(k, "Basis", periodName(c.window.period)) &&
         user.writeInteger(k, "Download Limit MB", static_cast<std::int64_t>(c.limitMegabytes));
}

FeedState readFeedState(const Registry& user, const std::string& folder) {
  FeedState s;
  s.presentationFolder = folder;
  const std::string k = stateKey(folder);
  s.memo.etag = text(user, k, "ETag");
  s.memo.lastModified = text(user, k, "Last-Modified");
  s.lastCheck = integer(user, k, "Last Check", 0);
  s.lastAttempt = integer(user, k, "Last Attempt", 0);
  s.nextCheck = integer(user, k, "Next Check", 0);
  s.failures = static_cast<int>(integer(user, k, "Failures", 0));
  s.result = text(user, k, "Result");
  return s;
}

bool writeFeedState(const Registry& user, const FeedState& s) {
  const std::string k = stateKey(s.presentationFolder);
  // The folder path is stored as well, because the key's hash cannot be turned back into it.
  return user.writeText(k, "Folder", s.presentationFolder) && user.writeText(k, "ETag", s.memo.etag) &&
         user.writeText(k, "Last-Modified", s.memo.lastModified) && user.writeInteger(k, "Last Check", s.lastCheck) &&
         user.writeInteger(k, "Last Attempt", s.lastAttempt) && user.writeInteger(k, "Next Check", s.nextCheck) &&
         user.writeInteger(k, "Failures", s.failures) && user.writeText(k, "Result", s.result);
}

void recordCheck(FeedState& s, const CheckResult& r, const ViewerChoices& c, int spread, std::int64_t now,
                 double random, const LocalOffset& local) {
  s.lastAttempt = now;
  s.result = r.status;
  // The memo is replaced whatever the outcome.
  s.memo = r.memo;
  if (r.outcome == CheckOutcome::Failed) {
    ++s.failures;
    // Failures 1, 2, 3 give base waits of 5, 10 and 20 minutes, each scaled by 0.5 plus random;
    // lastCheck stays unchanged.
    s.nextCheck = now + retryDelay(s.failures, random);
    return;
  }
  s.failures = 0;
  s.lastCheck = now;
  // Passing now as lastCheck makes nextCheck start from the next period. A Daily check therefore
  // lands in tomorrow's range rather than today's.
  ScheduleInput in{c.window, spread, now, now, random};
  s.nextCheck = nextCheck(in, local);
}

}  // namespace tavo::update
