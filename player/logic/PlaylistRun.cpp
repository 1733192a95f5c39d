// SPDX-License-Identifier: Apache-2.0
#include "player/logic/PlaylistRun.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/QxMisc.h"
#include "format/Links.h"
#include "format/TimeText.h"

namespace tavo::player::playlist {

bool playsInVideoWindow(std::string_view file) {
  // Files that isMediaFile accepts come first. The list below adds formats matched
  // case-insensitively, and a name must be longer than its extension, so ".mp4" alone does not
  // count.
  if (isMediaFile(file)) return true;
  static constexpr std::array<std::string_view, 10> kMore{".mp4", ".m4v", ".m4a", ".webm", ".ogg",
                                                          ".ogv", ".oga", ".mkv", ".flac", ".opus"};
  const std::string lower = toLowerAnsi(file);
  return std::any_of(kMore.begin(), kMore.end(),
                     [&](std::string_view ext) { return lower.size() > ext.size() && lower.ends_with(ext); });
}

ItemTiming itemTiming(const PlaylistItem& item) {
  ItemTiming t;
  t.link = item.item;
  if (const std::optional<int> seconds = item.playSeconds(); seconds && *seconds > 0) {
    // 90 seconds becomes 90000 ms. A missing, zero or negative time keeps the 100 ms default with
    // hasPlayTime false.
    t.intervalMs = *seconds * 1000;
    t.hasPlayTime = true;
  }
  return t;
}

void PlaylistRun::load(const std::string& subscriberFolder, std::vector<PlaylistItem> items, bool fileExists) {
  folder_ = subscriberFolder;
  items_ = std::move(items);
  fileExists_ = fileExists;
  // The state, generation_ and the timer are left as they were.
  index_ = 0;
}

void PlaylistRun::start() {
  // Without a playlist file, the start button hides and the state stays as it was.
  if (!fileExists_) {
    windows_.hideStartButton();
    return;
  }
  // Bumping generation_ lets a link of the previous run that is still executing see that a new run
  // began.
  const unsigned run = ++generation_;
  if (videoItem_) {  // a channel link of the run starts its list anew
    videoItem_ = false;
    windows_.closeVideo();
  }
  windows_.showMediaControls();
  // Closes the slideshow or thumbnail window that the last item left open, before index 0 starts.
  endItem();
  index_ = 0;
  if (items_.empty()) {  // a playlist file without items: nothing to run
    state_ = State::Finished;
    return;
  }
  state_ = State::Running;
  const bool timed = startItem();
  // The timer runs only if this is still the run that started here and the item is timed.
  if (run != generation_ || !timed) return;
  timer_.enable();
}

bool PlaylistRun::startItem() {
  if (index_ < 0 || index_ > lastIndex()) return false;
  const PlaylistItem& item = items_[static_cast<std::size_t>(index_)];
  const ItemTiming t = itemTiming(item);
  // The run holds while the item's link is being executed: a link that asks
  // the viewer first keeps the next item waiting until the answer (the
  // callers count the item's time from when it has started).
  timer_.disable();
  // A media item without a play time plays until its end. Returning false leaves the timer off,
  // and videoEnded or videoClosed moves the run on.
  if (!t.hasPlayTime && playsInVideoWindow(t.link)) {
    videoItem_ = true;
    const PlaylistItem copy = item;  // the window's answers may reload the list
    playInVideoWindow(copy);
    return false;
  }
  // The interval is set before the link runs, and the caller enables the timer only after
  // executeLink returns.
  timer_.setInterval(t.intervalMs);
  const unsigned run = generation_;
  const bool done = windows_.executeLink(t.link, !t.hasPlayTime);
  if (run != generation_) return false;  // the link started or stopped the run itself
  // A link that could not run keeps its item for only 100 ms.
  if (!done) timer_.setInterval(kNoPlayTimeIntervalMs);
  return true;
}

void PlaylistRun::advance() {
  endItem();
  // At the last item the run finishes with the timer off, as timerTick or startItem left it.
  if (index_ < lastIndex()) {
    ++index_;
    const unsigned run = generation_;
    const bool timed = startItem();
    if (run != generation_ || !timed) return;
    timer_.enable();
  } else {
    state_ = State::Finished;
  }
}

void PlaylistRun::endItem() {
  switch (windows_.openWindow()) {
    case OpenWindow::Slideshow:
      windows_.closeSlideshow();
      break;
    case OpenWindow::Thumbnails:
      windows_.closeThumbnails();
      break;
    case OpenWindow::None:
      break;
  }
  // Clearing the mark makes a second call close nothing.
  windows_.clearOpenWindow();
}

void PlaylistRun::timerTick() {
  // Disabling the timer first makes each tick one-shot; the next item's startItem sets it, and the
  // caller enables it again.
  timer_.disable();
  if (state_ != State::Running || videoItem_) return;  // a tick that was due when the run stopped
  advance();
}

void PlaylistRun::haltAtLast() {
  timer_.disable();
  // std::max keeps index 0 for an empty list, whose lastIndex is -1.
  index_ = std::max(0, lastIndex());
}

void PlaylistRun::stop() {
  if (!active()) return;
  ++generation_;
  videoItem_ = false;  // closing its window below ends the run, not the item
  // A visible slideshow closes. Video mode redocks the bar, closes the video window and shows the
  // bar. Otherwise the item's window closes. Every path leaves index_ at the last item.
  if (windows_.slideshowVisible()) {
    haltAtLast();
    windows_.hideMediaControls();
    windows_.closeSlideshow();
    windows_.clearOpenWindow();
  } else if (videoMode_) {
    windows_.hideMediaControls();
    windows_.redockBar();
    videoMode_ = false;
    haltAtLast();
    windows_.closeVideo();
    windows_.setBarVisible(true);
  } else {
    haltAtLast();
    endItem();
    windows_.hideMediaControls();
  }
  state_ = State::Idle;
}

void PlaylistRun::play() {
  if (windows_.slideshowVisible()) {
    windows_.resumeSlideshow();
    return;
  }
  if (index_ < 0 || index_ > lastIndex()) return;
  const PlaylistItem item = items_[static_cast<std::size_t>(index_)];
  // The item is copied first, since the link or the window may reload items_.
  if (!playsInVideoWindow(item.item)) {
    // Not something the video window plays: the item's link runs again.
    const ItemTiming t = itemTiming(item);
    windows_.executeLink(t.link, !t.hasPlayTime);
    return;
  }
  playInVideoWindow(item);
}

void PlaylistRun::playInVideoWindow(const PlaylistItem& item) {
  videoMode_ = true;
  // An item without options plays with the default options.
  const PlaylistOptions options = item.options.value_or(PlaylistOptions{});
  windows_.setBarVisible(!options.tickerHidden);
  fastForwardRefused_ = options.mediaControls == MediaControls::FastForwardRefused;
  if (options.mediaControls == MediaControls::Off) {
    windows_.hideMediaControls();
  } else {
    windows_.showMediaControls();
    windows_.setFastForwardHint(fastForwardRefused_ ? kFastForwardRefusedHint : kFastForwardHint);
  }
  syncFileName_ = options.syncFileName;
  // A window that is already showing restarts its clip instead of taking a new request.
  if (windows_.videoVisible())
    windows_.restartVideo();
  else
    windows_.startVideo({item.item, syncFileName_, folder_, windows_.soundOn()});
}

void PlaylistRun::pause() {
  if (windows_.slideshowVisible())
    windows_.pauseSlideshow();
  else if (videoMode_)
    windows_.pauseVideo();
}

void PlaylistRun::fastForward() {
  // Outside video mode, Fast Forward ends the current item and the run: generation_ bumps, the
  // timer stops, and Running becomes Finished, while index_ stays where it is.
  if (!videoMode_) {
    ++generation_;
    timer_.disable();
    endItem();
    if (state_ == State::Running) state_ = State::Finished;
    return;
  }
  if (!fastForwardRefused_) windows_.doubleVideoRate();
}

void PlaylistRun::rewind() {
  if (videoMode_) windows_.videoBackTenSeconds();
}

void PlaylistRun::videoClosed() {
  videoMode_ = false;
  windows_.setBarVisible(true);
  // Only the run's own media item moves the run on; a clip started with Play just closes.
  if (!videoItem_) return;
  leaveVideoItem();  // the viewer closed the window of the run's clip
  if (state_ == State::Running) advance();
}

void PlaylistRun::videoEnded() {
  if (!videoItem_) return;  // a clip the viewer played with Play stays in its window
  leaveVideoItem();
  windows_.closeVideo();
  videoMode_ = false;
  windows_.setBarVisible(true);
  if (state_ == State::Running) advance();
}

void PlaylistRun::leaveVideoItem() {
  videoItem_ = false;
  fastForwardRefused_ = false;
  windows_.showMediaControls();  // the item's options may have hidden them
  windows_.setFastForwardHint(kFastForwardHint);
}

// ---- synchronized lines -----------------------------------------------------

void SyncCursor::load(std::vector<SyncLine> lines) {
  lines_ = std::move(lines);
  next_ = 0;
  current_.reset();
}

std::optional<SyncLine> SyncCursor::advance(double seconds) {
  // A position equal to a line's time is not yet past it. With lines at 5 and 10 seconds and a
  // position of 12, the lines come out one per call, 5 and then 10.
  if (next_ >= lines_.size() || !(seconds > lines_[next_].seconds)) return std::nullopt;
  current_ = lines_[next_++];
  return current_;
}

void SyncCursor::rewind() {
  next_ = 0;
  current_.reset();
}

SyncLineKind syncLineKind(std::string_view text, std::string_view question) {
  // Text starting with "http" in any case, or whose fileExtension starts with ".htm", is a
  // question whatever the third field holds. Otherwise a non-empty question makes the line a
  // banner.
  if (startsWithIgnoreCase(text, "http") || startsWithIgnoreCase(fileExtension(text), ".htm"))
    return SyncLineKind::Question;
  return question.empty() ? SyncLineKind::Text : SyncLineKind::Banner;
}

BackTenSeconds backTenSeconds(long long positionMs, long long selectionStartMs) {
  // 25000 ms goes back to 15000, and exactly 10000 goes back to 0 without counting as the
  // selection start. 7000 goes to selectionStartMs.
  if (positionMs - 10000 >= 0) return {positionMs - 10000, false};
  return {selectionStartMs, true};
}

}  // namespace tavo::player::playlist
