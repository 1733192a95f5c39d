// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runs the content-update checks of the player's presentations: at the moment
// the schedule picks for each (the viewer's Universal Update range and the
// author's spread), and at once for "Update Now" and "Check Now". A check runs
// on a worker thread (the network and the disk must not stop the bar); its
// result comes back on the bar's thread, is stored in the settings store and
// announced with `checked`. A copy running from a CD never checks.

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/Registry.h"
#include "update/UpdateCheck.h"
#include "update/UpdateSchedule.h"

namespace tavo::player {

class UpdateRunner : public QObject {
  Q_OBJECT

 public:
  explicit UpdateRunner(Registry user, QObject* parent = nullptr);
  ~UpdateRunner() override;

  // The presentations to keep fresh (folders), and whether the program runs
  // from a CD (then nothing is ever checked).
  void setPresentations(std::vector<std::string> folders, bool runsFromCD);
  // Arms the timer for the earliest scheduled check.
  void schedule();
  // Checks these presentations now, one after the other.
  void checkNow(const std::vector<std::string>& folders);
  bool busy() const { return running_; }
  // The folder being checked, empty when none.
  const std::string& current() const { return current_; }
  const std::vector<std::string>& presentations() const { return folders_; }

  // For tests: the HTTP timeouts of the checks.
  void setHttpOptions(const update::HttpOptions& options) { http_ = options; }
  // For tests: the clock (seconds since 1970), the random source (uniform in
  // [0, 1)) and the time zone the schedule uses; by default the system's.
  void setClock(std::function<std::int64_t()> now) { now_ = std::move(now); }
  void setRandom(std::function<double()> random) { random_ = std::move(random); }
  void setLocalOffset(update::LocalOffset local) { local_ = std::move(local); }
  // When the timer fires next (seconds since 1970 by the clock), or 0 when it is not armed.
  std::int64_t armedFor() const { return armedFor_; }

 signals:
  // A check ended (on the bar's thread). `manual` for "Update Now"/"Check Now".
  void checked(const QString& folder, const update::CheckResult& result, bool manual);
  // Every check asked for has ended.
  void idle();

 private:
  void TimerUpdateTimer();
  void runNext();
  void finish(const std::string& folder, const update::CheckResult& result, bool manual);

  Registry user_;
  std::vector<std::string> folders_;
  bool runsFromCD_ = false;
  QTimer* TimerUpdate;
  struct Job {
    std::string folder;
    bool manual = false;
  };
  std::deque<Job> queue_;
  bool running_ = false;
  std::string current_;
  update::HttpOptions http_;
  std::function<std::int64_t()> now_;
  std::function<double()> random_;
  update::LocalOffset local_;
  std::int64_t armedFor_ = 0;
};

}  // namespace tavo::player

Q_DECLARE_METATYPE(tavo::update::CheckResult)
