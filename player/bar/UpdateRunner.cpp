// SPDX-License-Identifier: Apache-2.0
#include "player/bar/UpdateRunner.h"

#include <QThread>
#include <chrono>
#include <memory>
#include <random>

#include "common/QxMisc.h"
#include "format/ProjectFile.h"
#include "update/FeedConfig.h"
#include "update/UpdateSettings.h"

namespace tavo::player {

namespace {

// Seconds since 1970 by the system clock; the default for `now_` until `setClock` replaces it.
std::int64_t systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Uniform in [0, 1); the engine is a function-local static, so it is seeded once from
// `random_device` on the first call and shared by every runner.
double systemRandom() {
  static std::mt19937_64 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}


}  // namespace

UpdateRunner::UpdateRunner(Registry user, QObject* parent)
    : QObject(parent), user_(std::move(user)), now_(systemNow), random_(systemRandom),
      local_(update::systemLocalOffset()) {
  // Registered so that `CheckResult` can be carried by the `checked` signal over queued
  // connections.
  qRegisterMetaType<update::CheckResult>();
  TimerUpdate = new QTimer(this);
  // Single shot: each firing is followed by a fresh `schedule()`, which picks the next wait.
  TimerUpdate->setSingleShot(true);
  connect(TimerUpdate, &QTimer::timeout, this, [this] { TimerUpdateTimer(); });
}

UpdateRunner::~UpdateRunner() = default;

void UpdateRunner::setPresentations(std::vector<std::string> folders, bool runsFromCD) {
  folders_ = std::move(folders);
  runsFromCD_ = runsFromCD;
}

// Clearing `armedFor_` first means every early return leaves it at 0, "not armed".
void UpdateRunner::schedule() {
  TimerUpdate->stop();
  armedFor_ = 0;
  if (runsFromCD_) return;
  const update::ViewerChoices choices = update::readViewerChoices(user_);
  if (!choices.scheduled()) return;
  const std::int64_t now = now_();
  std::int64_t earliest = 0;
  for (const std::string& folder : folders_) {
    if (!update::feedTargetOf(project::projectFilePath(withTrailingSeparator(folder)))) continue;
    update::FeedState state = update::readFeedState(user_, folder);
    // A fresh time is computed and written back to the settings store, so later calls read it
    // instead of picking again.
    if (state.nextCheck == 0 || state.nextCheck < state.lastAttempt) {
      // Never scheduled (or the clock went back): pick the moment now.
      update::ScheduleInput in{choices.window, update::readFeedSettings(project::projectFilePath(withTrailingSeparator(folder))).spreadHours,
                               now, state.lastCheck ? std::optional<std::int64_t>(state.lastCheck) : std::nullopt,
                               random_()};
      state.nextCheck = update::nextCheck(in, local_);
      update::writeFeedState(user_, state);
    }
    if (earliest == 0 || state.nextCheck < earliest) earliest = state.nextCheck;
  }
  if (earliest == 0) return;
  // Timers drift and the computer sleeps: wake at most an hour later and look again.
  const std::int64_t wait = std::clamp<std::int64_t>(earliest - now, 0, 3600);
  // Example: the earliest check is 7,200 s away, so the wait is 3,600 s and the timer fires after
  // an hour to look again; an overdue check gives a wait of 0 and fires at once.
  armedFor_ = now + wait;
  TimerUpdate->start(static_cast<int>(wait * 1000));
}

void UpdateRunner::TimerUpdateTimer() {
  const std::int64_t now = now_();
  for (const std::string& folder : folders_) {
    if (!update::feedTargetOf(project::projectFilePath(withTrailingSeparator(folder)))) continue;
    const update::FeedState state = update::readFeedState(user_, folder);
    // Only the due feeds are queued, and they are queued as automatic checks.
    if (state.nextCheck != 0 && state.nextCheck <= now) queue_.push_back({folder, false});
  }
  // While a check is already running, nothing re-arms the timer here; `runNext` calls `schedule`
  // once the queue has drained.
  if (!running_) runNext();
  if (!running_) schedule();
}

void UpdateRunner::checkNow(const std::vector<std::string>& folders) {
  if (runsFromCD_) return;
  // The folders are queued with `manual` set and are not checked against entries already in the
  // queue.
  for (const std::string& f : folders) queue_.push_back({f, true});
  if (!running_) runNext();
}

void UpdateRunner::runNext() {
  if (queue_.empty()) {
    running_ = false;
    current_.clear();
    schedule();
    emit idle();
    return;
  }
  Job job = queue_.front();
  queue_.pop_front();
  running_ = true;
  current_ = job.folder;
  const update::ViewerChoices choices = update::readViewerChoices(user_);
  const update::FeedState state = update::readFeedState(user_, job.folder);
  update::CheckOptions options;
  // Megabytes to bytes, for example 5 << 20 = 5,242,880.
  options.viewerLimitBytes = choices.limitMegabytes << 20;
  auto result = std::make_shared<update::CheckResult>();
  // The options, memo and folder are copied so that the worker thread reads none of this object's
  // members.
  const update::HttpOptions http = http_;
  const update::FeedMemo memo = state.memo;
  const std::string folder = job.folder;
  // `result` is shared by both lambdas: the worker fills it, and the `finished` slot reads it only
  // after the thread has ended.
  QThread* worker = QThread::create([result, folder, memo, options, http] {
    update::HttpClient client(http);
    *result = update::checkForUpdate(folder, memo, client, options);
  });
  connect(worker, &QThread::finished, this, [this, worker, result, job] {
    worker->deleteLater();
    finish(job.folder, *result, job.manual);
  });
  worker->start(QThread::LowPriority);
}

void UpdateRunner::finish(const std::string& folder, const update::CheckResult& result, bool manual) {
  // A `NoFeed` outcome leaves the stored feed state untouched.
  if (result.outcome != update::CheckOutcome::NoFeed) {
    update::FeedState state = update::readFeedState(user_, folder);
    const int spread = update::readFeedSettings(project::projectFilePath(withTrailingSeparator(folder))).spreadHours;
    update::recordCheck(state, result, update::readViewerChoices(user_), spread, now_(), random_(),
                        local_);
    update::writeFeedState(user_, state);
  }
  // No longer the one being checked: whoever shows the result at `checked`
  // must not see it as still running.
  current_.clear();
  emit checked(QString::fromStdString(folder), result, manual);
  // Starting the next job only from here keeps the checks strictly one after another.
  runNext();
}

}  // namespace tavo::player
