// SPDX-License-Identifier: Apache-2.0
// The bar's side of content updates: "Update Now" in the channel menu, the
// scheduled checks (armed a little after start, never at start), and showing
// an applied update without a restart.
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "common/QxMisc.h"
#include "format/PlayerSettings.h"
#include "platform/QtText.h"
#include "player/bar/TFmMain.h"
#include "player/bar/UpdateRunner.h"
#include "player/logic/PresentationDiscovery.h"
#include "update/FeedApply.h"

namespace tavo::player {

UpdateRunner* TFmMain::Updates() {
  if (!updates_) {
    updates_ = new UpdateRunner(settings_.roots().user, this);
    updates_->setPresentations(presentations_, channels_.RunsFromCD());
    connect(updates_, &UpdateRunner::checked, this,
            [this](const QString& folder, const update::CheckResult& result, bool manual) {
              UpdateChecked(folder.toStdString(), result, manual);
            });
  }
  return updates_;
}

void TFmMain::RecoverInterruptedUpdates() {
  if (updates_ && updates_->busy()) return;  // the running check owns the folders beside its presentation
  // The three places presentations are found (see findPresentations): the
  // folders the command line names, the program's own folder, the store.
  for (const QString& argument : arguments_) {
    const std::string folder = pathArgumentFolder(platform::toPath(argument));
    if (!folder.empty()) update::recoverInterrupted(folder);
  }
  update::recoverInterruptedIn(platform::toPath(platform_.programFolder));
  for (const auto& [name, folder] : settings_.projects())
    if (!folder.empty()) update::recoverInterrupted(folder);
}

void TFmMain::ScheduleUpdates() {
  if (channels_.RunsFromCD()) return;
  // Armed after the bar is up: the first check's I/O never competes with the start.
  QTimer::singleShot(kUpdateStartDelayMs, this, [this] { Updates()->schedule(); });
}

void TFmMain::MChUpdateNowClick(bool allPresentations) {
  if (channels_.RunsFromCD()) {
    platform_.messages.showInfo("A presentation running from a CD is not updated.");
    return;
  }
  std::vector<std::string> folders;
  if (allPresentations)
    folders = presentations_;
  else if (!channels_.ProjectFolder().empty())
    folders.push_back(channels_.ProjectFolder());
  Updates()->setPresentations(presentations_, channels_.RunsFromCD());
  Updates()->checkNow(folders);
}

void TFmMain::UpdateChecked(const std::string& folder, const update::CheckResult& result, bool manual) {
  std::error_code ec;  // a folder that is gone is not the active one
  const bool active = equalsIgnoreCase(lastPathName(folder), lastPathName(channels_.ProjectFolder())) &&
                      std::filesystem::equivalent(folder, channels_.ProjectFolder(), ec);
  if (result.outcome == update::CheckOutcome::Updated && active) ReloadAfterUpdate(result);
  if (manual)
    platform_.messages.showInfo(platform::fromFileText(lastPathName(folder)) + ": " +
                                QString::fromStdString(result.status));
}

void TFmMain::ReloadAfterUpdate(const update::CheckResult& result) {
  if (channels_.empty()) return;
  const std::string currentName = channels_.currentName();
  const std::string currentFolderName = lastPathName(channels_.SubscriberFolder());
  // The channel list again (channels added or removed); the current channel
  // stays current when it is still there.
  if (!LoadSubscribers()) return;
  channels_.showCurrent();
  bool touched = result.projectChanged || !equalsIgnoreCase(channels_.currentName(), currentName);
  for (const std::string& channel : result.changedChannels) touched = touched || equalsIgnoreCase(channel, currentFolderName);
  if (!touched) return;
  // The current channel's files changed: its buttons, sponsor pictures,
  // caption, ticker and streaming ad are read again. A playing video, an open
  // slideshow and the running playlist go on with what they opened; they read
  // the new files when they next open. A playlist that is not running is read
  // again now, so that Play plays the new one.
  const bool playlistRunning = !BtnStopPlaylist->isHidden();
  LoadSubscriberSettings();
  LoadTicker(channels_.channelFile("Ticker.Txt").value_or(std::string()));
  ArrangeBar();
  LoadStreamingAd();
  if (playlistRunning)
    ShowPlaylistControls();  // reading the channel's settings put the Play button back
  else if (peers_.playlist)
    peers_.playlist->loadPlaylist(channels_.SubscriberFolder());
}

}  // namespace tavo::player
