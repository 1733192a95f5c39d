// SPDX-License-Identifier: Apache-2.0
// The link dispatcher, ExecuteLink, and the windows a link opens: slideshow,
// thumbnail set, browser; and the video window's question prompt.

#include <QSize>
#include <QStandardPaths>
#include <QTimer>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "format/Links.h"
#include "platform/QtText.h"
#include "player/bar/TFmMain.h"
#include "player/logic/BarLayout.h"
#include "player/logic/PlayerLinks.h"

namespace tavo::player {

namespace {

// The definition file of the set `name` in the channel folder; a set without
// a name is the channel folder itself.
std::string inSet(const std::string& name, const char* file) { return name.empty() ? file : name + "\\" + file; }

}  // namespace

// ---------------------------------------------------------------------------
// The link dispatcher
// ---------------------------------------------------------------------------

bool TFmMain::ExecuteLink(const QString& linkText, const QString& folderText, int flags) {
  bool result = true;
  playlistOpenWindow_ = PlaylistWindow::None;
  const std::string link = collapseRuns(platform::toFileText(linkText), '&');
  const std::string folder = platform::toFileText(folderText);
  const ClassifiedLink c = classifyLink(link);

  switch (c.kind) {
    case LinkClass::Channel: {
      const QString name = platform::fromFileText(c.name);
      int index = -1;
      for (std::size_t i = 0; i < channels_.SubscriberNames().size(); ++i)
        if (platform::fromFileText(channels_.SubscriberNames()[i]).compare(name, Qt::CaseInsensitive) == 0) {
          index = static_cast<int>(i);
          break;
        }
      // A name that is no channel leads nowhere (it does not mean the first channel).
      if (index < 0 || !fileExistsIn(channels_.SubscriberFolders()[static_cast<std::size_t>(index)], "!Tavo.ini")) {
        // The current channel stays as it was.
        platform_.messages.showInfo(name.isEmpty() ? QString("That subscriber does not exist")
                                                   : "Subscriber " + name + " does not exist");
        return false;
      }
      channels_.choose(index);
      channels_.showCurrent();
      MChChangeSubscriberClick((flags & PlaylistMark) ? SwitchSender::ThumbnailViewer : SwitchSender::Nothing);
      break;
    }
    case LinkClass::Slideshow:
      if (!(flags & KeepOpenMark)) playlistOpenWindow_ = PlaylistWindow::Slideshow;
      if (peers_.slideshow && peers_.slideshow->isVisible()) peers_.slideshow->close();
      if (const std::optional<std::string> set = channels_.channelFile(inSet(c.name, "Slideshow.ini")))
        OpenSlideshow(folderOf(*set));
      else
        result = linkLeadsNowhere("Slideshow", "That slideshow", c.name);
      break;
    case LinkClass::Thumbnails:
      if (!(flags & KeepOpenMark)) playlistOpenWindow_ = PlaylistWindow::Thumbnails;
      if (peers_.thumbnails && peers_.thumbnails->isVisible()) peers_.thumbnails->close();
      if (const std::optional<std::string> set = channels_.channelFile(inSet(c.name, "Thumbnail.ini")))
        OpenThumbnails(folderOf(*set));
      else
        result = linkLeadsNowhere("Thumbnail", "That thumbnail set", c.name);
      break;
    case LinkClass::Browser:
      break;
    case LinkClass::Setup:
      if (peers_.playlist) peers_.playlist->stop();
      if (peers_.setup) peers_.setup->runModal(channels_.ProjectFile());
      break;
    case LinkClass::Program:
      // Only a program inside the presentation, and only on the viewer's say.
      if (const std::optional<std::string> program = channels_.channelFile(link)) {
        result = gate_->startProgram(platform::fromPath(*program), {}, platform::fromPath(folderOf(*program)));
      } else {
        result = linkLeadsNowhere("File", "That file", link);
      }
      break;
    case LinkClass::TickerText:
      if (const std::optional<std::string> text = channels_.channelFile(link))
        LoadTicker(*text);
      else
        result = linkLeadsNowhere("File", "That file", link);
      break;
    case LinkClass::Document: {
      QString target;
      std::optional<std::string> file;
      if (!folder.empty()) file = channels_.channelFile(folder + "\\" + link);
      if (!file) file = channels_.channelFile(link);
      if (file)
        target = platform::fromPath(*file);
      else if (isAddress(link))
        target = platform::fromFileText(link);  // a web or mail address
      else  // a file that is not there (or not inside the presentation)
        return linkLeadsNowhere("File", "That file", link);
      result = gate_->openDocument(target);  // programs in disguise and other schemes ask first
      break;
    }
  }
  return result;
}

// A link whose target is missing says so, briefly, in the words the channel
// switch uses ("Subscriber Nowhere does not exist"); returns false (not executed).
bool TFmMain::linkLeadsNowhere(const char* kind, const char* unnamed, const std::string& name) {
  platform_.messages.showInfo(name.empty() ? QString(unnamed) + " does not exist"
                                           : QString(kind) + " " + platform::fromFileText(name) + " does not exist");
  return false;
}

std::optional<std::string> TFmMain::ExecProgram(const QString& name) const {
  const QString program = name.trimmed();
  if (program.isEmpty()) return std::nullopt;
  if (program.startsWith('/')) {
    const std::string path = platform::toPath(program);
    return isFile(path) ? std::optional<std::string>(path) : std::nullopt;
  }
  if (const std::optional<std::string> inside = channels_.channelFile(platform::toFileText(program))) return inside;
  // A bare name found nowhere in the presentation is the PATH's program;
  // a relative path that names nothing inside it starts nothing.
  if (program.contains('/') || program.contains('\\') || program.contains(':')) return std::nullopt;
  const QString found = QStandardPaths::findExecutable(program);
  if (found.isEmpty()) return std::nullopt;
  return platform::toPath(found);
}

bool TFmMain::RunExecLink(const QString& link) {
  const QString text = link.trimmed();
  if (!text.startsWith("exec:", Qt::CaseInsensitive)) return false;
  const std::optional<std::string> program = ExecProgram(text.mid(5));
  if (!program) return false;
  return gate_->startProgram(platform::fromPath(*program), {}, platform::fromPath(folderOf(*program)));
}

void TFmMain::OpenSlideshow(const std::string& folder) {
  if (!peers_.slideshow || !fileExistsIn(withTrailingSeparator(folder), "SlideShow.ini")) return;
  peers_.slideshow->setGeometry(layout::slideshowGeometry(TickerPosition, screenWidth(), screenHeight(), height()));
  peers_.slideshow->setFolder(withoutTrailingSeparator(folder));
  if (TickerPosition == "Bottom") moveToScreenBottom();
  peers_.slideshow->show();
}

void TFmMain::OpenThumbnails(const std::string& folder) {
  if (!peers_.thumbnails || !fileExistsIn(withTrailingSeparator(folder), "Thumbnail.ini")) return;
  const std::optional<QRect> work = platform_.screen.workArea();
  const std::optional<int> workBottom = work ? std::optional<int>(work->y() + work->height()) : std::nullopt;
  peers_.thumbnails->setMainWindow(this);
  peers_.thumbnails->setGeometry(
      layout::thumbnailGeometry(TickerPosition, screenWidth(), screenHeight(), workBottom, height()));
  peers_.thumbnails->setFolder(withoutTrailingSeparator(folder));
  if (TickerPosition == "Bottom") moveToScreenBottom();
  peers_.thumbnails->show();
}

// A copy published without the built-in browser has no browser window: its
// pages open in the desktop's browser, whatever the channel chose.
void TFmMain::OpenInBrowser(const QString& address) {
  if (BrowserChoice != "Default" && peers_.browser) {
    peers_.browser->setGeometry(layout::browserGeometry(TickerPosition, screenWidth(), screenHeight(), y(), height()));
    peers_.browser->setAddress(address);
    peers_.browser->show();
  } else {
    gate_->openDocument(address);
  }
}

// The address comes from the player's configuration file, read when asked for.
void TFmMain::OpenAddSubscribersPage() {
  OpenInBrowser(platform::fromPath(readPlayerLinks(platform::toPath(platform_.programFolder)).addSubscribersPage()));
}

// ---------------------------------------------------------------------------
// The video window's question prompt
// ---------------------------------------------------------------------------

void TFmMain::QuestionPrompt() {
  VideoWindowPort* video = peers_.video;
  if (!video) return;
  const QString link = video->promptLink();
  const std::string stored = platform::toFileText(link);
  const bool web = startsWithIgnoreCase(stored, "http");
  std::optional<std::string> page;
  // A page is offered only when it is there, inside the presentation.
  if (!web && startsWithIgnoreCase(fileExtension(stored), ".htm")) page = channels_.channelFile(stored);
  if (!web && !page) return;
  TimerQuestionPrompt->start();
  video->giveFocus();
  const QSize window = video->windowSize(), panel = video->promptPanelSize();
  const layout::Point at = layout::promptPanelPosition(window.width(), window.height(), panel.width(), panel.height());
  video->showPromptPanel(QPoint(at.x, at.y), video->promptText());
  PendingPromptLink = web ? link : platform::fromPath(*page);
}

void TFmMain::TimerQuestionPromptTimer() {
  TimerQuestionPrompt->stop();
  if (peers_.video) peers_.video->hidePromptPanel();
}

void TFmMain::OpenPromptLink() {
  if (peers_.video) peers_.video->bringToFront();
  OpenInBrowser(PendingPromptLink);
  if (peers_.video) peers_.video->bringToFront();
}

}  // namespace tavo::player
