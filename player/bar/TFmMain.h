// SPDX-License-Identifier: Apache-2.0
#pragma once
// The player's main window: the bar docked at the top or bottom edge of the
// screen. It finds the presentations and channels at start, applies the
// viewing options, lays out its two rows (ticker row and button row), dresses
// itself with the current channel's buttons, sponsor pictures, ticker text and
// streaming ad, and runs every link through its one dispatcher, ExecuteLink.
//
// The other player windows are reached through the ports of BarPeers.h; the
// notices they send arrive through BarMessageReceived (BarMessage.h).

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/PlayerSettings.h"
#include "format/TickerText.h"
#include "platform/Platform.h"
#include "player/bar/BarMessage.h"
#include "ticker/DisplayFrames.h"
#include "ticker/band/SmoothMotion.h"
#include "player/bar/BarPeers.h"
#include "player/bar/ConsentGate.h"
#include "player/bar/SearchField.h"
#include "player/logic/ChannelState.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;

namespace tavo::ticker {
class TQxScroller;
class TScrollerItem;
}

namespace tavo::update {
struct CheckResult;
}

namespace tavo::player {

class UpdateRunner;

class BarAccess;
class DesktopEdge;

// Marks a caller gives the link dispatcher.
enum LinkFlag : int {
  NoLinkFlags = 0,
  // A slideshow or thumbnail set the link opens is not recorded as the
  // playlist's open window, so the playlist runner leaves it open.
  KeepOpenMark = 2,
  // The request comes from the playlist or the thumbnail viewer: a channel
  // switch then starts the new channel's playlist.
  PlaylistMark = 4,
};

// The window the current playlist item opened (the playlist runner closes it
// when the item's time is up).
enum class PlaylistWindow : int { None = 0, Slideshow = 1, Thumbnails = 2 };

// Who asks for a channel switch.
enum class SwitchSender { Nothing, ChannelEntry, ThumbnailViewer };

class TFmMain : public QWidget {
  Q_OBJECT

 public:
  // `arguments` are the program's command-line arguments without the program name.
  TFmMain(platform::Platform& platform, QStringList arguments, QWidget* parent = nullptr);
  ~TFmMain() override;

  // The other windows; set before FormCreate (any may be null).
  // The browser window's links that leave the web go to the consent gate.
  void setPeers(const BarPeers& peers);
  const BarPeers& peers() const { return peers_; }

  // Finds the presentations and channels and dresses the bar. Returns false
  // when the program must end without showing the bar (nothing found); the
  // reason has been shown.
  bool FormCreate();

  bool FindPresentations();
  bool LoadSubscribers();

  // Shows the presentations another start of the player handed over
  // ("Path=FOLDER" arguments with absolute folders) in place of the current
  // ones, and brings the bar to the front. When none of the folders is there
  // the bar says so and keeps what it shows. Returns whether it switched.
  bool OpenPresentations(const QStringList& arguments);

  // ---- state shared by the bar's parts ----
  // The active presentation, its channels, the current channel and the one
  // the bar shows, and whether the player runs from a CD.
  ChannelState& channels() { return channels_; }
  const ChannelState& channels() const { return channels_; }
  UpdateRunner* updates_ = nullptr;
  QFont TickerFont;
  QColor TickerFontColor;
  std::string TickerPosition = "Top";  // "Top", "Bottom" or "Random"

  // From the current channel's "!Tavo.ini".
  std::string BrowserChoice = "Default";
  std::string StreamingAdFile;   // empty: no streaming ad
  std::string CaptionText;
  std::vector<std::string> StreamingAdLines;
  int StreamingAdLine = 0;
  QString PendingPromptLink;

  std::vector<std::string> PresentationFolders() const { return presentations_; }
  // The channels' entries of the channel menu (made on first use).
  const std::vector<QAction*>& ChannelEntries() {
    makeChannelEntries();
    return channelEntries_;
  }
  bool PlaylistStartedAtShow() const { return playlistStartedAtShow_; }
  // The window the current playlist item opened; the playlist runner clears it
  // when it has closed that window.
  PlaylistWindow PlaylistOpenWindow() const { return playlistOpenWindow_; }
  void SetPlaylistOpenWindow(PlaylistWindow window) { playlistOpenWindow_ = window; }
  bool ButtonTextBold() const { return buttonTextBold_; }
  // Where a menu of the bar opens at one of its controls (the top left corner).
  QPoint menuPosition(QMenu* menu, QWidget* control) const;
  const QPixmap& BulletImage() const { return bullet_; }
  // The search field's state: 0 closed, 1 open.
  int SearchTag() const { return search_->IsOpen() ? 1 : 0; }

  void FormShow();
  void FormClose();
  void FormDestroy();

  // ---- content updates (BarUpdates.cpp) ----
  // The checks of the presentations' update feeds, made on first use.
  UpdateRunner* Updates();
  // "Update Now": "Current Subscriber" (false) checks the active presentation,
  // "All Subscribers" (true) every presentation the bar found.
  void MChUpdateNowClick(bool allPresentations);
  // Arms the scheduled checks a little after the bar is shown.
  void ScheduleUpdates();
  static constexpr int kUpdateStartDelayMs = 20000;
  void UpdateChecked(const std::string& folder, const update::CheckResult& result, bool manual);
  // Shows an applied update of the active presentation without a restart.
  void ReloadAfterUpdate(const update::CheckResult& result);
  // Before the presentations are looked for: an update cut short (a crash or a
  // kill while it built or swapped the folders) is finished or undone, so each
  // presentation is whole, old or new.
  void RecoverInterruptedUpdates();

  // ---- viewing options and layout ----
  void ApplyViewingOptions();
  void SaveViewingOptions();
  void SetTickerColors(const QColor& background, const QColor& text);
  void ApplyTickerFont();
  void ArrangeBar();
  void ApplyButtonBarPosition(const std::string& location, const std::string& textSize);
  void PlaceBar();
  // The screens changed (size, work area, primary screen, one removed): the
  // bar takes the screen's width again, re-lays out its rows and goes back to
  // its edge, and the open picture and browser windows take their places
  // relative to it again.
  void FollowScreens();
  // Where the bar is a panel that keeps other windows clear (DesktopEdge.h).
  DesktopEdge& Edge() { return *edge_; }

  // ---- the keyboard (BarAccess.h) ----
  // The ticker one speed position faster (+1) or slower (-1), within 0 .. 9.
  void ChangeTickerSpeed(int step);
  // The next (+1) or previous (-1) channel, round the list.
  void StepChannel(int step);
  // Escape: closes the open video, slideshow and thumbnail windows; with none
  // open, the search field.
  void CloseOpenWindow();
  BarAccess& Access() { return *access_; }

  // ---- ticker and ticker panel ----
  void LoadTicker(const std::string& file);
  // The lines of the channel's ticker text, read by number as the band
  // comes near them (see LoadTicker).
  const TickerLineIndex& TickerLines() const { return tickerLines_; }
  void ShowPanelText(const QString& text, const QString& hotlink);
  // TimerLbTicker takes the ticker's tick.
  void followTickerSpeed();
  // A line wider than the panel moves as the ticker does: with "Smooth
  // scrolling" at every display frame (PanelFrames), else in the ticker's
  // steps on TimerLbTicker.
  ticker::DisplayFrames* PanelFrames() const { return panelFrames_; }
  // One display frame of the panel's line at time `nowNs` of PanelFrames' clock.
  void panelFrame(std::int64_t nowNs);

  // ---- channels and the channel's settings ----
  void MChChangeSubscriberClick(SwitchSender sender, QAction* entry = nullptr);
  void LoadSubscriberSettings();
  void LoadStreamingAd();
  void ShowPlayButton();
  void ShowPlaylistControls();
  void CloseSearchField();

  // ---- the internet search ----
  // Opens the search field over the menu picture and the sponsor box, or
  // closes it when open.
  void BtnSearchClick();
  // The search field, its "GO" button and its engine menu.
  SearchField& Search() { return *search_; }

  // ---- the consent gate ----
  // Every program and every hand-off to the desktop's opener passes it.
  ConsentGate& Gate() { return *gate_; }
  // The presentation in `folder` is the author's own test run, started by the
  // creator: nothing of it asks (see ConsentGate::setAuthorTest).
  void SetAuthorTest(const std::string& folder) { gate_->setAuthorTest(folder); }
  // The program an "exec:" link names (the text after "exec:"): a relative
  // name inside the presentation by the rule of every other name
  // (ChannelState::channelFile),
  // else a bare name found in the PATH; an absolute name as it is. nullopt
  // when there is none.
  std::optional<std::string> ExecProgram(const QString& name) const;
  // Starts an "exec:" link's program through the gate; false when it does not run.
  bool RunExecLink(const QString& link);

  // ---- the link dispatcher and what it opens ----
  bool ExecuteLink(const QString& link, const QString& folder = {}, int flags = NoLinkFlags);
  void OpenSlideshow(const std::string& folder);
  void OpenThumbnails(const std::string& folder);
  void OpenInBrowser(const QString& address);

  // ---- notices from the other windows ----
  int BarMessageReceived(BarMessage message);
  // A synchronized line of the clip in the video window came due: a text line
  // runs in the ticker panel, a question line is offered (QuestionPrompt).
  void SyncLineDue();
  // The clip's text line in the ticker panel, in place of the ticker, until
  // EndVideoText (the video window closed).
  void ShowVideoText(const QString& text, const QString& hotlink);
  void EndVideoText();
  bool ShowsVideoText() const { return videoText_; }
  void QuestionPrompt();
  void OpenPromptLink();
  void OpenAddSubscribersPage();
  void ChannelListChanged();
  void ThumbnailViewerClosed();

  // ---- event handlers ----
  void BtnStartPlayListClick();
  void BtnPlayTickerClick();
  void BtnPauseTickerClick();
  void BtnNextChannelClick();
  void BtnUpClick();
  void BtnDownClick();
  void BtnMuteClick();
  void BtnSpeakerClick();
  void BtnMinimizeClick();
  void BtnCloseClick();
  void BtnMenuClick();
  void ImgMenuClick();
  void ImgAdSponsorClick();
  void ImgSponsorLogoClick();
  void MChPreferencesClick();
  void MChAboutClick();
  // The ticker's hyperlink event: hands the link to the dispatcher.
  void TickerHyperlinkClick(QString& hyperlink, bool& execute);
  void TimerLbTickerTimer();
  void TimerStreamingAdTimer();
  void TimerQuestionPromptTimer();
  void PnTickerDblClick();
  void LbTickerDblClick();

  // ---- controls ----
  QToolButton* BtnDrag = nullptr;
  QLabel* ImgSponsorLogo = nullptr;
  std::array<QToolButton*, 10> Buttons{};  // Button1 .. Button10
  QToolButton* BtnMenu = nullptr;
  ticker::TQxScroller* SubTicker = nullptr;
  QFrame* Bevel1 = nullptr;
  QToolButton* BtnStartPlayList = nullptr;
  QToolButton* BtnPausePlaylist = nullptr;
  QToolButton* BtnPlayPlaylist = nullptr;
  QToolButton* BtnStopPlaylist = nullptr;
  QToolButton* BtnRewindPlaylist = nullptr;
  QToolButton* BtnFFPlaylist = nullptr;
  QToolButton* BtnUp = nullptr;
  QToolButton* BtnDown = nullptr;
  QToolButton* BtnSpeaker = nullptr;
  QToolButton* BtnMute = nullptr;
  QToolButton* BtnMinimize = nullptr;
  QToolButton* BtnClose = nullptr;
  QToolButton* BtnPlayTicker = nullptr;
  QToolButton* BtnPauseTicker = nullptr;
  QToolButton* BtnNextChannel = nullptr;
  ticker::TQxScroller* Ticker = nullptr;
  QFrame* PnTicker = nullptr;
  QLabel* LbTicker = nullptr;
  QToolButton* BtnSearch = nullptr;
  QLabel* ImgMenu = nullptr;
  QLabel* ImgAdSponsor = nullptr;
  QLabel* Image1 = nullptr;  // the bullet
  QMenu* PMnSubscribers = nullptr;
  QMenu* PMnButtons = nullptr;
  QTimer* TimerLbTicker = nullptr;
  QTimer* TimerQuestionPrompt = nullptr;
  QTimer* TimerStreamingAd = nullptr;
  QTimer* TimerPlayList = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Notices from the other windows (BarMessageEvent.h) go to BarMessageReceived.
  bool event(QEvent* event) override;

 private:
  enum class Align { None, Top, Bottom };

  void createControls();
  void connectSearchField();
  void buildSubscriberMenu();
  void makeChannelEntries();
  void allowSubscriberMenu(QWidget* control);
  void popupMenu(QMenu* menu, QWidget* control);
  void PlaceButton(int n, const QString& caption, const QString& action, const layout::ButtonRow& row);
  enum class Fallback { Empty, BuiltInSponsorBox };
  void setSponsorPicture(QLabel* picture, const std::string& image, const std::string& link, Fallback fallback);
  void sponsorClick(QLabel* picture);
  void refreshBullets();
  void startSystemMove();
  void alignBar(Align align);
  void moveToScreenBottom();
  // The two scrollers.
  void createTickers();
  void setNextItemDelayOfSubTicker();
  void setTickerSpeed(int position);
  int currentTickerSpeed() const;
  void setTickerRow(int top, int height);
  void moveTickerRowTop(int top);
  void alignPanelWithTicker();
  void moveSubTickerTop(int top);
  void setSubTickerSpan(int left, int width);
  void showSubTicker(bool on);
  int screenWidth() const;
  int screenHeight() const;
  bool switchFailed(int index);
  bool linkLeadsNowhere(const char* kind, const char* unnamed, const std::string& name);

  platform::Platform& platform_;
  PlayerSettings settings_;
  ChannelState channels_;
  std::unique_ptr<ConsentGate> gate_;
  DesktopEdge* edge_ = nullptr;  // owned as a child
  BarAccess* access_ = nullptr;  // owned as a child
  QStringList arguments_;
  BarPeers peers_;
  std::vector<std::string> presentations_;
  int activePresentation_ = 0;
  QActionGroup* channelGroup_ = nullptr;
  std::vector<QAction*> channelEntries_;
  bool channelEntriesMade_ = false;
  bool shownOnce_ = false;
  bool created_ = false;
  bool playlistStartedAtShow_ = false;
  bool buttonTextBold_ = false;
  SearchField* search_ = nullptr;  // owned as a child
  Align align_ = Align::None;
  PlaylistWindow playlistOpenWindow_ = PlaylistWindow::None;
  bool videoText_ = false;  // the panel shows the clip's text
  ticker::DisplayFrames* panelFrames_ = nullptr;
  ticker::SmoothMotion panelMotion_;
  ticker::TScrollSpeed panelSpeed_{};
  bool panelScrolls_ = false;  // the panel's line is wider than the panel and not at its end
  void startPanelMotion();
  void stopPanelMotion();
  QPixmap bullet_;
  QColor bulletText_{Qt::green};  // the colour of the bullet's dot
  QPixmap builtInSponsorBox_;
  TickerLineIndex tickerLines_;
  // Item `lazyIndex` of the ticker's lines: line lazyIndex / 2 or the bullet after it.
  void fillTickerLine(int lazyIndex, ticker::TScrollerItem& item);
};

}  // namespace tavo::player
