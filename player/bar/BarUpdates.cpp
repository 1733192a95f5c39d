// SPDX-License-Identifier: Apache-2.0
// The bar's side of content updates: "Update Now" in the channel menu, the
// scheduled checks (armed a little after start, never at start), and showing
// an applied update without a restart.
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "format/PlayerSettings.h"
#include "platform/QtText.h"
#include "player/bar/TFmMain.h"
#include "player/bar/UpdateRunner.h"

namespace tavo::player {

namespace {

bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string lastName(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  auto slash = folder.rfind('/');
  return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

}  // namespace

UpdateRunner* TFmMain::Updates() {
  if (!updates_) {
    updates_ = new UpdateRunner(settings_.roots().user, this);
    updates_->setPresentations(presentations_, RunsFromCD);
    connect(updates_, &UpdateRunner::checked, this,
            [this](const QString& folder, const update::CheckResult& result, bool manual) {
              UpdateChecked(folder.toStdString(), result, manual);
            });
  }
  return updates_;
}

void TFmMain::ScheduleUpdates() {
  if (RunsFromCD) return;
  // Armed after the bar is up: the first check's I/O never competes with the start.
  QTimer::singleShot(kUpdateStartDelayMs, this, [this] { Updates()->schedule(); });
}

void TFmMain::MChUpdateNowClick(bool allPresentations) {
  if (RunsFromCD) {
    platform_.messages.showInfo("A presentation running from a CD is not updated.");
    return;
  }
  std::vector<std::string> folders;
  if (allPresentations)
    folders = presentations_;
  else if (!ProjectFolder.empty())
    folders.push_back(ProjectFolder);
  Updates()->setPresentations(presentations_, RunsFromCD);
  Updates()->checkNow(folders);
}

void TFmMain::UpdateChecked(const std::string& folder, const update::CheckResult& result, bool manual) {
  const bool active = sameName(lastName(folder), lastName(ProjectFolder)) &&
                      std::filesystem::equivalent(folder, ProjectFolder);
  if (result.outcome == update::CheckOutcome::Updated && active) ReloadAfterUpdate(result);
  if (manual)
    platform_.messages.showInfo(platform::fromFileText(lastName(folder)) + ": " +
                                QString::fromStdString(result.status));
}

void TFmMain::ReloadAfterUpdate(const update::CheckResult& result) {
  if (SubscriberNames.empty()) return;
  const std::string currentName = SubscriberNames[static_cast<std::size_t>(CurrentSubscriber)];
  const std::string currentFolderName = lastName(SubscriberFolder);
  // The channel list again (channels added or removed); the current channel
  // stays current when it is still there.
  if (!LoadSubscribers()) return;
  SubscriberFolder = SubscriberFolders[static_cast<std::size_t>(CurrentSubscriber)];
  bool touched = result.projectChanged || !sameName(SubscriberNames[static_cast<std::size_t>(CurrentSubscriber)], currentName);
  for (const std::string& channel : result.changedChannels) touched = touched || sameName(channel, currentFolderName);
  if (!touched) return;
  // The current channel's files changed: its buttons, sponsor pictures,
  // caption, ticker and streaming ad are read again. A playing video, an open
  // slideshow and the running playlist go on with what they opened; they read
  // the new files when they next open.
  LoadSubscriberSettings();
  LoadTicker(channelFile("Ticker.Txt").value_or(std::string()));
  ArrangeBar();
  LoadStreamingAd();
}

}  // namespace tavo::player
