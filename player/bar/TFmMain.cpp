// SPDX-License-Identifier: Apache-2.0
// The bar's construction, its controls and its event handlers. The link
// dispatcher, the channel loading and the viewing options live beside it
// (LinkDispatcher.cpp, ChannelLoading.cpp, ViewingOptions.cpp).

#include "player/bar/TFmMain.h"

#include "player/bar/BarAccess.h"
#include "player/bar/DesktopEdge.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/StartupTrace.h"
#include "format/ProjectFile.h"
#include "platform/BarKeys.h"
#include "platform/QtText.h"
#include "player/bar/BarMessageEvent.h"
#include "player/bar/BarWidgets.h"
#include "player/bar/Glyphs.h"
#include "ticker/TQxScroller.h"
#include "player/logic/BarLayout.h"
#include "player/logic/PresentationDiscovery.h"

namespace tavo::player {

using barwidgets::setLeft;
using barwidgets::toQColor;

using glyphs::Glyph;

// gate_ is made in the initializer list, before createControls runs, so the scrollers made there
// can take it. Its lambda is asked at each use, so it always names the presentation and channel
// current at that moment.
TFmMain::TFmMain(platform::Platform& platform, QStringList arguments, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      settings_(platform.registry),
      gate_(std::make_unique<ConsentGate>(platform, settings_,
                                          [this] {
                                            // Channels may come from several presentations: the one
                                            // the current channel belongs to.
                                            return ConsentGate::Source{channels_.shownPresentation(),
                                                                       channels_.currentName()};
                                          })),
      arguments_(std::move(arguments)) {
  setObjectName("TFmMain");
  setWindowTitle("TavoPlayer");
  // A frameless window that stays above the others.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // The program's icon, painted once: main sets it on the application first.
  setWindowIcon(QApplication::windowIcon().isNull() ? glyphs::applicationIcon() : QApplication::windowIcon());
  QPalette pal = palette();
  pal.setColor(QPalette::Window, toQColor(WinColor{static_cast<std::uint32_t>(layout::kBarColor)}));
  setPalette(pal);
  setAutoFillBackground(true);
  // The controls come first. The bar is then sized to the full screen width and to the bar height
  // of the "Large" text layout. edge_ and access_ are made only once the controls exist.
  createControls();
  resize(platform_.screen.screenGeometry().width(), layout::textSizeLayout("Large").barHeight);
  // edge_ is given FollowScreens to call back.
  edge_ = new DesktopEdge(*this, [this] { FollowScreens(); });
  access_ = new BarAccess(*this);
}

// Destruction clears the channels through FormDestroy.
TFmMain::~TFmMain() { FormDestroy(); }

void TFmMain::setPeers(const BarPeers& peers) {
  peers_ = peers;
  // When there is a browser, an address that leaves its web view goes through the gate's
  // openDocument.
  if (peers_.browser) peers_.browser->setLeaveWebHandler([this](const QString& address) { gate_->openDocument(address); });
}

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

void TFmMain::createControls() {
  using namespace layout;
  // Makes a flat button that takes no focus. A glyph, when given, is drawn at the button's own
  // size. A right click on the button opens the channel menu.
  const auto flat = [this](const char* name, QSize size, const QString& hint, std::optional<Glyph> g) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->resize(size);
    b->setToolTip(hint);
    if (g) {
      b->setIcon(glyphs::glyphIcon(*g, size));
      b->setIconSize(size);
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    allowSubscriberMenu(b);
    return b;
  };
  // A QLabel has no click signal, so its presses and releases reach eventFilter, which calls the
  // label's handler.
  const auto picture = [this](const char* name, QSize size, const QString& hint) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->resize(size);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(hint);
    l->installEventFilter(this);
    allowSubscriberMenu(l);
    return l;
  };

  BtnDrag = flat("BtnDrag", {kDragWidth, kDragHeight}, "Drag Tavo Player", Glyph::Drag);
  // eventFilter turns a press on BtnDrag into a system move of the window.
  BtnDrag->installEventFilter(this);
  ImgSponsorLogo = picture("ImgSponsorLogo", {kLogoSize, kLogoSize}, {});
  ImgSponsorLogo->move(kLogoLeft, logoTop(50));

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  // Mouse events pass through the bevel to the controls under it.
  Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Bevel1->resize(100, kButtonHeight + 2);
  Bevel1->hide();

  QFont buttonFont("Arial");
  buttonFont.setPixelSize(11);
  // Ten link buttons, named Button1 to Button10 with tags 1 to 10. For example, Button3 has tag 3
  // and sits in Buttons[2]. A click runs the link kept in the button's tool tip.
  for (int n = 0; n < 10; ++n) {
    const QByteArray name = "Button" + QByteArray::number(n + 1);
    QToolButton* b = flat(name.constData(), {76, kButtonHeight}, {}, std::nullopt);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFont(buttonFont);
    b->setProperty("tag", n + 1);
    b->hide();
    connect(b, &QToolButton::clicked, this, [this, b] { ExecuteLink(b->toolTip()); });
    Buttons[static_cast<std::size_t>(n)] = b;
  }
  // Button1 has no right-click menu.
  Buttons[0]->setContextMenuPolicy(Qt::PreventContextMenu);

  BtnMenu = flat("BtnMenu", {kMenuButtonSize, kMenuButtonSize}, {}, Glyph::ButtonMenu);
  BtnMenu->hide();
  connect(BtnMenu, &QToolButton::clicked, this, &TFmMain::BtnMenuClick);
  // A right click on BtnMenu opens the menu of buttons that did not fit.
  BtnMenu->setContextMenuPolicy(Qt::CustomContextMenu);
  // This removes the channel-menu handler that flat connected, so that a right click on BtnMenu
  // opens PMnButtons alone. PMnButtons is made further down, but the lambda only reads it on a
  // click.
  disconnect(BtnMenu, &QWidget::customContextMenuRequested, nullptr, nullptr);
  connect(BtnMenu, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PMnButtons->popup(BtnMenu->mapToGlobal(pos)); });

  BtnStartPlayList = flat("BtnStartPlayList", {kStartPlaylistWidth, kStartPlaylistHeight}, "Play", Glyph::StartPlaylist);
  connect(BtnStartPlayList, &QToolButton::clicked, this, &TFmMain::BtnStartPlayListClick);
  const QSize media(kMediaButtonWidth, kMediaButtonHeight);
  BtnPausePlaylist = flat("BtnPausePlaylist", media, "Pause", Glyph::PausePlaylist);
  BtnPlayPlaylist = flat("BtnPlayPlaylist", media, "Play", Glyph::PlayPlaylist);
  BtnStopPlaylist = flat("BtnStopPlaylist", media, "Stop", Glyph::StopPlaylist);
  BtnRewindPlaylist = flat("BtnRewindPlaylist", media, "Rewind 10 Seconds", Glyph::RewindPlaylist);
  BtnFFPlaylist = flat("BtnFFPlaylist", media, "Fast Forward", Glyph::FastForwardPlaylist);
  // Builds a slot that looks up peers_.playlist at click time. Peers set later through setPeers
  // are therefore used, and a click does nothing while there is no playlist runner.
  const auto runner = [this](void (PlaylistRunnerPort::*op)()) {
    return [this, op] {
      if (peers_.playlist) (peers_.playlist->*op)();
    };
  };
  connect(BtnPausePlaylist, &QToolButton::clicked, this, runner(&PlaylistRunnerPort::pause));
  connect(BtnPlayPlaylist, &QToolButton::clicked, this, runner(&PlaylistRunnerPort::play));
  connect(BtnStopPlaylist, &QToolButton::clicked, this, runner(&PlaylistRunnerPort::stop));
  connect(BtnRewindPlaylist, &QToolButton::clicked, this, runner(&PlaylistRunnerPort::rewind));
  connect(BtnFFPlaylist, &QToolButton::clicked, this, runner(&PlaylistRunnerPort::fastForward));
  // The media controls start hidden.
  for (QToolButton* b : {BtnPausePlaylist, BtnPlayPlaylist, BtnStopPlaylist, BtnRewindPlaylist, BtnFFPlaylist}) b->hide();

  BtnUp = flat("BtnUp", {kUpDownWidth, kUpDownHeight}, "Move Ticker to Top", Glyph::Up);
  BtnDown = flat("BtnDown", {kUpDownWidth, kUpDownHeight}, "Move Ticker to Bottom", Glyph::Down);
  BtnSpeaker = flat("BtnSpeaker", {kSoundWidth, kSoundHeight}, "Sound On", Glyph::Speaker);
  BtnMute = flat("BtnMute", {kSoundWidth, kSoundHeight}, "Sound Off", Glyph::Mute);
  // These buttons replace flat's channel menu with no menu at all.
  for (QToolButton* b : {BtnUp, BtnDown, BtnSpeaker, BtnMute}) b->setContextMenuPolicy(Qt::PreventContextMenu);
  // BtnDown and BtnMute show first, so the bar starts with sound on: a visible BtnMute, which
  // offers "Sound Off", means sound on.
  BtnUp->hide();
  BtnSpeaker->hide();
  connect(BtnUp, &QToolButton::clicked, this, &TFmMain::BtnUpClick);
  connect(BtnDown, &QToolButton::clicked, this, &TFmMain::BtnDownClick);
  connect(BtnSpeaker, &QToolButton::clicked, this, &TFmMain::BtnSpeakerClick);
  connect(BtnMute, &QToolButton::clicked, this, &TFmMain::BtnMuteClick);

  BtnMinimize = flat("BtnMinimize", {kWindowButtonSize, kWindowButtonSize}, {}, Glyph::Minimize);
  BtnClose = flat("BtnClose", {kWindowButtonSize, kWindowButtonSize}, {}, Glyph::Close);
  connect(BtnMinimize, &QToolButton::clicked, this, &TFmMain::BtnMinimizeClick);
  connect(BtnClose, &QToolButton::clicked, this, &TFmMain::BtnCloseClick);

  const QSize tickerButton(kTickerButtonWidth, kTickerButtonHeight);
  BtnPlayTicker = flat("BtnPlayTicker", tickerButton, "Start Text", Glyph::PlayTicker);
  BtnPauseTicker = flat("BtnPauseTicker", tickerButton, "Pause Text", Glyph::PauseTicker);
  BtnNextChannel = flat("BtnNextChannel", tickerButton, "Next Channel", Glyph::NextChannel);
  // Play and Pause share one place; their click handlers keep exactly one of them shown.
  setLeft(BtnPlayTicker, kTickerPlayLeft);
  setLeft(BtnPauseTicker, kTickerPlayLeft);
  setLeft(BtnNextChannel, kNextChannelLeft);
  connect(BtnPlayTicker, &QToolButton::clicked, this, &TFmMain::BtnPlayTickerClick);
  connect(BtnPauseTicker, &QToolButton::clicked, this, &TFmMain::BtnPauseTickerClick);
  connect(BtnNextChannel, &QToolButton::clicked, this, &TFmMain::BtnNextChannelClick);

  // The tickers are made before the panel, because the panel's event filter uses Ticker when the
  // panel shows or hides.
  createTickers();

  PnTicker = new QFrame(this);
  PnTicker->setObjectName("PnTicker");
  PnTicker->setAutoFillBackground(true);
  PnTicker->setContextMenuPolicy(Qt::PreventContextMenu);
  // The panel and its label are filtered for show, hide and double clicks.
  PnTicker->installEventFilter(this);
  PnTicker->hide();
  LbTicker = new QLabel(PnTicker);
  LbTicker->setObjectName("LbTicker");
  LbTicker->setTextFormat(Qt::PlainText);
  LbTicker->setContextMenuPolicy(Qt::PreventContextMenu);
  LbTicker->installEventFilter(this);
  {
    QPalette p = PnTicker->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    PnTicker->setPalette(p);
  }

  BtnSearch = flat("BtnSearch", {kSearchButtonWidth, kSearchButtonHeight}, "Internet Search", Glyph::Search);
  // The tag is 0 while the search field is closed and 1 while it is open.
  BtnSearch->setProperty("tag", 0);

  ImgMenu = picture("ImgMenu", {kMenuImageSize, kMenuImageSize}, "Preferences Menu");
  ImgMenu->setPixmap(glyphs::preferencesMenuPicture({kMenuImageSize, kMenuImageSize}, devicePixelRatioF()));
  ImgAdSponsor = picture("ImgAdSponsor", {kAdSponsorWidth, kAdSponsorHeight}, {});
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->resize(kBulletSize, kBulletSize);
  Image1->hide();

  PMnButtons = new QMenu(this);
  PMnButtons->setObjectName("PMnButtons");
  PMnButtons->setToolTipsVisible(true);
  // The handler for controlsMade reaches access_, which the constructor makes after
  // createControls.
  connectSearchField();

  TimerLbTicker = new QTimer(this);
  TimerLbTicker->setObjectName("TimerLbTicker");
  connect(TimerLbTicker, &QTimer::timeout, this, &TFmMain::TimerLbTickerTimer);
  // Drives the smooth motion of the panel's line: each frame calls panelFrame with the frame time
  // in nanoseconds. The frames object is re-parented to the bar.
  panelFrames_ = new ticker::DisplayFrames(LbTicker);
  panelFrames_->setParent(this);
  panelFrames_->onFrame = [this](std::int64_t nowNs) { panelFrame(nowNs); };
  TimerQuestionPrompt = new QTimer(this);
  TimerQuestionPrompt->setObjectName("TimerQuestionPrompt");
  // A question prompt timer of 6 seconds.
  TimerQuestionPrompt->setInterval(6000);
  connect(TimerQuestionPrompt, &QTimer::timeout, this, &TFmMain::TimerQuestionPromptTimer);
  TimerStreamingAd = new QTimer(this);
  TimerStreamingAd->setObjectName("TimerStreamingAd");
  connect(TimerStreamingAd, &QTimer::timeout, this, &TFmMain::TimerStreamingAdTimer);
  // Nothing is connected here: PlaylistRunner connects this timer and sets its precision.
  TimerPlayList = new QTimer(this);
  TimerPlayList->setObjectName("TimerPlayList");
}

// A right click on the control opens the channel menu.
void TFmMain::allowSubscriberMenu(QWidget* control) {
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  // PMnSubscribers may still be null before LoadSubscribers first runs; until then a right click
  // does nothing.
  connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& pos) {
    if (PMnSubscribers) PMnSubscribers->popup(control->mapToGlobal(pos));
  });
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

bool TFmMain::FormCreate() {
  setWindowTitle("TavoPlayer");
  setNextItemDelayOfSubTicker();
  // Creation stops here, returning false, when no presentation or no channel is found. created_
  // then stays false and closing saves no options.
  if (!FindPresentations()) return false;
  if (!LoadSubscribers()) return false;
  trace::mark("presentations found");
  channels_.setPresentation(presentations_[static_cast<std::size_t>(activePresentation_)]);

  TickerFont = QFont("Arial");
  resize(screenWidth(), height());
  BtnPlayTicker->hide();
  BtnPauseTicker->show();
  CloseSearchField();

  ApplyViewingOptions();
  ArrangeBar();
  trace::mark("viewing options applied");
  LoadSubscriberSettings();
  trace::mark("channel settings loaded");
  // A channel without Ticker.Txt loads an empty string.
  LoadTicker(channels_.channelFile("Ticker.Txt").value_or(std::string()));
  trace::mark("ticker text loaded");
  if (peers_.playlist) peers_.playlist->loadPlaylist(channels_.SubscriberFolder());
  LoadStreamingAd();
  alignPanelWithTicker();
  created_ = true;
  return true;
}

bool TFmMain::FindPresentations() {
  // Interrupted updates are recovered before any folder is searched.
  RecoverInterruptedUpdates();
  std::vector<std::string> args;
  for (const QString& a : arguments_) args.push_back(platform::toPath(a));
  const FoundPresentations found = findPresentations(args, platform::toPath(platform_.programFolder),
                                                     platform::toPath(QDir::currentPath()), settings_);
  presentations_ = found.folders;
  activePresentation_ = found.activeIndex;
  // An empty result tells the user and reports failure.
  if (presentations_.empty()) {
    platform_.messages.showInfo("TavoPlayer could not find any presentations");
    return false;
  }
  return true;
}

bool TFmMain::OpenPresentations(const QStringList& arguments) {
  // Only the folders handed over count: no fall-back to the presentations
  // beside the program or the installed ones, which would replace what is
  // shown with something nobody asked for.
  bool anyThere = false;
  // An argument counts when its folder is not empty and exists.
  for (const QString& a : arguments) {
    const std::string folder = pathArgumentFolder(platform::toPath(a));
    anyThere = anyThere || (!folder.empty() && isFolder(folder));
  }
  if (!anyThere || !created_) {
    platform_.messages.showInfo("TavoPlayer could not find any presentations");
    return false;
  }
  const QStringList previous = arguments_;
  arguments_ = arguments;
  // When the new arguments find no presentation or no channel, the previous arguments are restored
  // and their presentations and channels loaded again, so the bar keeps what it showed.
  if (!FindPresentations() || !LoadSubscribers()) {
    arguments_ = previous;
    FindPresentations();
    LoadSubscribers();
    return false;
  }
  channels_.setPresentation(presentations_[static_cast<std::size_t>(activePresentation_)]);
  // Switches to the new presentation's channel with no sender, then brings the bar to the front,
  // unminimized.
  MChChangeSubscriberClick(SwitchSender::Nothing);
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  return true;
}

bool TFmMain::LoadSubscribers() {
  // The menu is rebuilt even when no channel loads, and false is returned then.
  channels_.setChannels(loadChannels(presentations_, settings_, activePresentation_));
  buildSubscriberMenu();
  return !channels_.empty();
}

void TFmMain::buildSubscriberMenu() {
  // The fixed entries are made on the first call only.
  if (!PMnSubscribers) {
    PMnSubscribers = new QMenu(this);
    PMnSubscribers->setObjectName("PMnSubscribers");
    QAction* preferences = PMnSubscribers->addAction("Preferences");
    preferences->setObjectName("MChPreferences");
    connect(preferences, &QAction::triggered, this, &TFmMain::MChPreferencesClick);
    QMenu* update = PMnSubscribers->addMenu("Update Now");
    update->setObjectName("MChUpdateNow");
    QAction* current = update->addAction("Current Subscriber");
    current->setObjectName("MChCurrentSubscriber");
    QAction* all = update->addAction("All Subscribers");
    all->setObjectName("MChAllSubscribers");
    QAction* about = PMnSubscribers->addAction("About/Add Subscribers");
    about->setObjectName("MChAboutAddSubscribers");
    connect(about, &QAction::triggered, this, &TFmMain::MChAboutClick);
    connect(current, &QAction::triggered, this, [this] { MChUpdateNowClick(false); });
    connect(all, &QAction::triggered, this, [this] { MChUpdateNowClick(true); });
    PMnSubscribers->addSeparator();
    channelGroup_ = new QActionGroup(this);
    channelGroup_->setExclusive(true);
    connect(PMnSubscribers, &QMenu::aboutToShow, this, &TFmMain::makeChannelEntries);
  }
  // Channel entries are deleted on each call, and the flag is reset so that the next aboutToShow
  // makes them for the new channel list.
  for (QAction* entry : channelEntries_) {
    PMnSubscribers->removeAction(entry);
    delete entry;
  }
  channelEntries_.clear();
  channelEntriesMade_ = false;
}

// The channels' entries of the menu, made when the menu is first shown (a
// presentation may have hundreds of channels, and the bar's start does not
// wait for their entries).
void TFmMain::makeChannelEntries() {
  // The flag keeps the entries from being made twice while the channel list stays the same.
  if (channelEntriesMade_ || !PMnSubscribers) return;
  channelEntriesMade_ = true;
  for (std::size_t i = 0; i < channels_.SubscriberNames().size(); ++i) {
    const QString name = platform::fromFileText(channels_.SubscriberNames()[i]);
    // Each entry's data is the channel's index. '&' is doubled so that "Art & Music" shows as
    // written; the tool tip keeps the plain name.
    QAction* entry = new QAction(QString(name).replace("&", "&&"), PMnSubscribers);
    entry->setCheckable(true);
    entry->setToolTip(name);
    entry->setStatusTip(name);
    entry->setData(static_cast<int>(i));
    entry->setChecked(static_cast<int>(i) == channels_.CurrentSubscriber());
    channelGroup_->addAction(entry);
    PMnSubscribers->addAction(entry);
    connect(entry, &QAction::triggered, this,
            [this, entry] { MChChangeSubscriberClick(SwitchSender::ChannelEntry, entry); });
    channelEntries_.push_back(entry);
  }
}

void TFmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // FormShow runs on the first show only, so showing the bar again after a minimize does not start
  // the playlist again.
  if (!shownOnce_) {
    shownOnce_ = true;
    FormShow();
  }
}

void TFmMain::FormShow() {
  const std::string programFile = platform::toPath(platform_.programFolder);
  channels_.setRunsFromCD(platform_.drives.isCdRom(platform::fromPath(programFile)));
  // A project file without the setting counts as false.
  const bool runPlaylist = project::readRunPlaylist(channels_.ProjectFile(), false);
  // When the program runs from a CD, or the project asks for it, the playlist starts at once in
  // video mode.
  if (channels_.RunsFromCD() || runPlaylist) {
    BtnStartPlayListClick();
    if (peers_.playlist) peers_.playlist->setVideoMode(true);
    playlistStartedAtShow_ = true;
  } else {
    ShowPlayButton();
    // The Play button belongs to channels that have a playlist.
    if (!fileExistsIn(channels_.SubscriberFolder(), "PlayList.ini")) BtnStartPlayList->hide();
  }
  // Updates are scheduled in both cases.
  ScheduleUpdates();
}

void TFmMain::BtnStartPlayListClick() {
  if (peers_.playlist) peers_.playlist->start();
}

void TFmMain::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TFmMain::FormClose() {
  // Options are saved only after FormCreate finished, because an incomplete start has no options
  // to keep.
  if (created_) SaveViewingOptions();
}

// Clears the channel list on destruction.
void TFmMain::FormDestroy() { channels_.clearChannels(); }

int TFmMain::screenWidth() const { return platform_.screen.screenGeometry().width(); }
int TFmMain::screenHeight() const { return platform_.screen.screenGeometry().height(); }

// ---------------------------------------------------------------------------
// Ticker panel
// ---------------------------------------------------------------------------

void TFmMain::ShowPanelText(const QString& text, const QString& hotlink) {
  LbTicker->setText(ticker::TScrollerItem::shownText(text));  // plain text: "&" shows as written
  LbTicker->adjustSize();
  LbTicker->setToolTip(hotlink);
  // layout::panelLabel gives the label's left and whether the line must scroll. The label is
  // centred vertically: a 16-high label in a 30-high panel gets top 7.
  const layout::PanelLabel place = layout::panelLabel(LbTicker->width(), PnTicker->width());
  LbTicker->move(place.left, (PnTicker->height() - LbTicker->height()) / 2);
  panelScrolls_ = place.scrolls;
  // The previous line's motion is stopped first. Motion restarts only for a line that scrolls.
  stopPanelMotion();
  if (place.scrolls) startPanelMotion();
}

void TFmMain::startPanelMotion() {
  // Smooth scrolling moves the line by the frame clock through panelMotion_. Otherwise
  // TimerLbTicker moves it one step per tick of the ticker's speed.
  if (Ticker->SmoothScrolling()) {
    // Hidden, the panel asks for no frames; shown again, it goes on.
    if (PnTicker->isHidden()) return;
    panelSpeed_ = Ticker->ScrollSpeed();
    panelMotion_.start(panelFrames_->now(), panelSpeed_, true);
    panelFrames_->start();
  } else {
    followTickerSpeed();
    TimerLbTicker->start();
  }
}

void TFmMain::stopPanelMotion() {
  TimerLbTicker->stop();
  panelFrames_->stop();
  panelMotion_.stop();
}

void TFmMain::panelFrame(std::int64_t nowNs) {
  // A changed speed restarts the motion from this frame, so no distance is counted at the old
  // speed.
  if (Ticker->ScrollSpeed() != panelSpeed_) {  // the viewer threw the ticker meanwhile
    panelSpeed_ = Ticker->ScrollSpeed();
    panelMotion_.start(nowNs, panelSpeed_);
  }
  // advance gives the whole pixels gained since the last move; with none, the label stays until a
  // later frame.
  const int pixels = panelMotion_.advance(nowNs);
  if (pixels <= 0) return;
  // An empty result means the line reached its end; the motion stops and panelScrolls_ is cleared,
  // so showing the panel again does not restart it.
  const std::optional<int> left = layout::panelLabelTick(LbTicker->x(), LbTicker->width(), PnTicker->width(), pixels);
  if (left) {
    setLeft(LbTicker, *left);
  } else {
    panelScrolls_ = false;
    stopPanelMotion();
  }
}

// A line wider than the panel moves at the ticker's own speed (its tick and
// step), also after the viewer changed that speed with a throw.
void TFmMain::followTickerSpeed() {
  // The interval is set only when it differs from the current one.
  const int tick = ticker::speedEntry(Ticker->ScrollSpeed()).tickMs;
  if (TimerLbTicker->interval() != tick) TimerLbTicker->setInterval(tick);
}

void TFmMain::TimerLbTickerTimer() {
  followTickerSpeed();
  // Each tick moves the label by the step of the ticker's current speed. An empty result ends the
  // scroll.
  const std::optional<int> left = layout::panelLabelTick(LbTicker->x(), LbTicker->width(), PnTicker->width(),
                                                         ticker::speedEntry(Ticker->ScrollSpeed()).step);
  if (left) {
    setLeft(LbTicker, *left);
  } else {
    panelScrolls_ = false;
    TimerLbTicker->stop();
  }
}

void TFmMain::PnTickerDblClick() {
  // The tool tip holds the hotlink; with none, a double click does nothing.
  if (!PnTicker->toolTip().isEmpty()) ExecuteLink(PnTicker->toolTip());
}

void TFmMain::LbTickerDblClick() {
  if (!LbTicker->toolTip().isEmpty()) ExecuteLink(LbTicker->toolTip());
}

// ---------------------------------------------------------------------------
// Buttons and other events
// ---------------------------------------------------------------------------

void TFmMain::startSystemMove() {
  // The edge is told first. Any mouse grab is released so that the window system can take the
  // drag, and without a window handle no move starts.
  edge_->placementRequested();
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (QWindow* w = windowHandle()) w->startSystemMove();
}

void TFmMain::mousePressEvent(QMouseEvent* event) {
  // Presses that reach the form on its background (not on a control) move the window.
  if (!childAt(event->position().toPoint())) {
    startSystemMove();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void TFmMain::mouseReleaseEvent(QMouseEvent* event) {
  // A click on the background undocks the bar: it stays where the user put it.
  if (!childAt(event->position().toPoint())) align_ = Align::None;
  QWidget::mouseReleaseEvent(event);
}

bool TFmMain::event(QEvent* event) {
  // A bar message is answered at once: its result is written into the event for the sender, and
  // true marks it handled.
  if (event->type() == BarMessageEvent::eventType()) {
    auto* notice = static_cast<BarMessageEvent*>(event);
    notice->result = BarMessageReceived(notice->message);
    return true;
  }
  return QWidget::event(event);
}

bool TFmMain::eventFilter(QObject* watched, QEvent* event) {
  // The ticker behind its panel is hidden while the panel shows, so that its
  // scroll timer does not run for nothing; shown again, it goes on where it stopped.
  if (watched == PnTicker && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    Ticker->setVisible(PnTicker->isHidden());
    // The panel's smooth line moves only while it is seen.
    if (Ticker->SmoothScrolling() && PnTicker->isHidden()) stopPanelMotion();
    if (Ticker->SmoothScrolling() && !PnTicker->isHidden() && panelScrolls_ && !panelFrames_->running())
      startPanelMotion();
  }
  // Null for any event that is not a mouse event.
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (watched == BtnDrag && event->type() == QEvent::MouseButtonPress) {
    startSystemMove();
    return mouse && mouse->button() == Qt::LeftButton;  // a right press still opens the menu
  }
  // A click counts on a left release inside the control, so a press dragged off the control does
  // nothing.
  if (event->type() == QEvent::MouseButtonRelease && mouse && mouse->button() == Qt::LeftButton) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->rect().contains(mouse->position().toPoint())) {
      if (watched == ImgMenu) ImgMenuClick();
      if (watched == ImgAdSponsor) ImgAdSponsorClick();
      if (watched == ImgSponsorLogo) ImgSponsorLogoClick();
    }
  }
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == PnTicker) PnTickerDblClick();
    if (watched == LbTicker) {
      LbTickerDblClick();
      return true;  // the label's double click is not also the panel's
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFmMain::BtnUpClick() {
  // The bar is placed again at once on the chosen side.
  TickerPosition = "Top";
  PlaceBar();
}

void TFmMain::BtnDownClick() {
  TickerPosition = "Bottom";
  PlaceBar();
}

// Mute hides itself and offers Speaker ("Sound On"); Speaker does the reverse. The playlist reads
// the sound state from whether BtnMute is hidden.
void TFmMain::BtnMuteClick() {
  BtnMute->hide();
  BtnSpeaker->show();
}

void TFmMain::BtnSpeakerClick() {
  BtnSpeaker->hide();
  BtnMute->show();
}

void TFmMain::BtnMinimizeClick() {
  // Every visible top-level window is minimized, except menus.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) w->showMinimized();
}

void TFmMain::BtnCloseClick() {
  // The slideshow and thumbnails close before the bar itself.
  if (peers_.slideshow && peers_.slideshow->isVisible()) peers_.slideshow->close();
  if (peers_.thumbnails && peers_.thumbnails->isVisible()) peers_.thumbnails->close();
  close();
}

void TFmMain::ImgMenuClick() {
  makeChannelEntries();  // the menu's full height decides where it opens
  popupMenu(PMnSubscribers, ImgMenu);
}

void TFmMain::BtnMenuClick() { popupMenu(PMnButtons, BtnMenu); }

// A menu of the bar opens below the control, or above it where the screen
// ends below (the bar at the bottom), so that it never covers the control.
void TFmMain::popupMenu(QMenu* menu, QWidget* control) { menu->popup(menuPosition(menu, control)); }

QPoint TFmMain::menuPosition(QMenu* menu, QWidget* control) const {
  // The control's top in screen coordinates, as the bar's y plus the control's y. For example, a
  // bar at 1050 and a control at 5 give 1055.
  const int controlTop = y() + control->y();
  // Menus stay within the work area (the desktop's panels keep their place).
  const QRect area = platform_.screen.workArea().value_or(platform_.screen.screenGeometry());
  const int top = layout::menuTop(controlTop, control->height(), menu->sizeHint().height(),
                                  area.y() + area.height());
  return {x() + control->x(), top};
}

// What the viewer set with the bar's own controls (the ticker's speed, the
// bar's place, the sound switch) is stored before the dialog opens: the dialog
// shows it, and the options the bar applies again afterwards keep it, whichever
// button closed the dialog.
void TFmMain::MChPreferencesClick() {
  SaveViewingOptions();
  if (peers_.preferences) {
    PreferencesDialogPort::Request r;
    r.page = PreferencesDialogPort::Page::Ticker;
    r.runsFromCD = channels_.RunsFromCD();
    r.bar = this;
    r.projectFolder = channels_.ProjectFolder();
    r.subscriberFolder = channels_.SubscriberFolder();
    r.channelCount = channels_.count();
    r.presentationFolders = presentations_;
    r.channelFolders = channels_.SubscriberFolders();
    // Updates are offered only when the program does not run from a CD.
    if (!channels_.RunsFromCD()) r.updates = Updates();
    peers_.preferences->runModal(r);
  }
  // Whether or not a dialog ran, the options and channel settings are applied again and the bar is
  // rearranged.
  ApplyViewingOptions();
  LoadSubscriberSettings();
  ArrangeBar();
}

void TFmMain::MChAboutClick() {
  SaveViewingOptions();  // Apply on the About page applies the stored options too
  if (peers_.preferences) {
    PreferencesDialogPort::Request r;
    r.page = PreferencesDialogPort::Page::About;
    r.bar = this;  // Apply on the About page tells the bar too
    r.subscriberFolder = channels_.SubscriberFolder();
    r.channelCount = channels_.count();  // shown on the About page
    peers_.preferences->runModal(r);
  }
  ArrangeBar();
}

void TFmMain::ImgAdSponsorClick() { sponsorClick(ImgAdSponsor); }
void TFmMain::ImgSponsorLogoClick() { sponsorClick(ImgSponsorLogo); }

void TFmMain::TimerStreamingAdTimer() {
  // The timer stops itself, and the line index moves on, wrapping to 0. With 3 lines: 2 goes to 0;
  // with no lines the index stays 0.
  TimerStreamingAd->stop();
  ++StreamingAdLine;
  if (StreamingAdLine >= static_cast<int>(StreamingAdLines.size())) StreamingAdLine = 0;
}

// ---------------------------------------------------------------------------
// Notices from the other windows
// ---------------------------------------------------------------------------

int TFmMain::BarMessageReceived(BarMessage message) {
  // Every message answers 0 except Query107, which answers kQuery107Answer.
  switch (message) {
    case BarMessage::QuestionPrompt:
      SyncLineDue();
      break;
    case BarMessage::SettingsChanged:
      ApplyViewingOptions();
      LoadSubscriberSettings();
      break;
    case BarMessage::OpenPromptLink:
      OpenPromptLink();
      break;
    case BarMessage::OpenAddSubscribersPage:
      OpenAddSubscribersPage();
      break;
    case BarMessage::Query107:
      return kQuery107Answer;
    case BarMessage::ChannelListChanged:
      ChannelListChanged();
      break;
    case BarMessage::ThumbnailViewerClosed:
      ThumbnailViewerClosed();
      break;
    case BarMessage::VideoNotice102:
    case BarMessage::Unused103:
    case BarMessage::Unused104:
    case BarMessage::PreferencesNotice108:
    case BarMessage::Unused109:
      break;
  }
  return 0;
}

void TFmMain::SyncLineDue() {
  VideoWindowPort* video = peers_.video;
  // Nothing happens without a video window.
  if (!video) return;
  const QString text = video->promptLink();
  // The sync line is judged by the prompt link and the prompt text. A Banner line changes nothing
  // here.
  switch (playlist::syncLineKind(platform::toFileText(text), platform::toFileText(video->promptText()))) {
    case playlist::SyncLineKind::Text:
      ShowVideoText(text, video->promptHotlink());
      break;
    case playlist::SyncLineKind::Question:
      QuestionPrompt();
      break;
    case playlist::SyncLineKind::Banner:
      break;
  }
}

// As a slideshow shows its pictures' text: the panel takes the ticker's place,
// and a double click on the text opens its hotlink.
void TFmMain::ShowVideoText(const QString& text, const QString& hotlink) {
  // The flag lets EndVideoText undo exactly this.
  videoText_ = true;
  Ticker->hide();
  PnTicker->show();
  PnTicker->raise();
  ShowPanelText(text, hotlink);
}

void TFmMain::EndVideoText() {
  if (!videoText_) return;
  // The flag is cleared even when a slideshow keeps the panel, so a second EndVideoText does
  // nothing.
  videoText_ = false;
  // A slideshow opened meanwhile keeps the panel for its own text.
  if (peers_.slideshow && peers_.slideshow->isVisible()) return;
  stopPanelMotion();
  PnTicker->hide();
  Ticker->show();
}

void TFmMain::ChannelListChanged() {
  // A changed channel list reloads the settings, closes the search field, arranges the bar and
  // reloads the streaming ad.
  LoadSubscriberSettings();
  CloseSearchField();
  ArrangeBar();
  LoadStreamingAd();
}

void TFmMain::ThumbnailViewerClosed() {
  // Brings the bar back to the front with the focus.
  show();
  raise();
  activateWindow();
  setFocus();
}

// ---------------------------------------------------------------------------
// The ticker and the streaming-ad scroller
// ---------------------------------------------------------------------------

void TFmMain::createTickers() {
  using ticker::TScrollerOption;
  const ticker::TScrollerOptions options{TScrollerOption::opActiveMouse, TScrollerOption::opDrawFocus,
                                         TScrollerOption::opExecuteHyperlinks};
  // The scrollers open some links themselves: through the gate.
  Ticker = new ticker::TQxScroller(this, gate_.get());
  Ticker->setObjectName("Ticker");
  Ticker->setBorderStyle(ticker::TBorderStyle::bsSingle);
  Ticker->setColor(Qt::black);
  Ticker->setOptions(options);
  Ticker->setScrollSpeed(ticker::TScrollSpeed::speed3_Normal);
  Ticker->setContextMenuPolicy(Qt::PreventContextMenu);
  // TickerHyperlinkClick may set `execute` to false, which keeps the control from opening the link
  // itself.
  Ticker->OnHyperlinkClick = [this](ticker::TQxScroller*, QString& link, bool& execute) {
    TickerHyperlinkClick(link, execute);
  };

  // The streaming ad: its hyperlinks are executed by the control itself,
  // except "exec:" programs, which are looked up as every other name is.
  SubTicker = new ticker::TQxScroller(this, gate_.get());
  SubTicker->OnHyperlinkClick = [this](ticker::TQxScroller*, QString& link, bool& execute) {
    // Only "exec:" links are taken over here; all others are left to the control.
    if (link.trimmed().startsWith("exec:", Qt::CaseInsensitive)) {
      RunExecLink(link);
      execute = false;
    }
  };
  SubTicker->setObjectName("SubTicker");
  SubTicker->setBorderStyle(ticker::TBorderStyle::bsNone);
  SubTicker->setOptions(options);
  SubTicker->setScrollSpeed(ticker::TScrollSpeed::speed3_Normal);
  SubTicker->setContextMenuPolicy(Qt::PreventContextMenu);
  SubTicker->resize(100, layout::kSubTickerHeight);
  SubTicker->hide();
}

// 4000 ms pass between the streaming ad's items.
void TFmMain::setNextItemDelayOfSubTicker() { SubTicker->setNextItemDelay(4000); }

// Converts between a speed slider position and the ticker's speed.
void TFmMain::setTickerSpeed(int position) { Ticker->setScrollSpeed(ticker::speedAtPosition(position)); }

int TFmMain::currentTickerSpeed() const { return ticker::speedPosition(Ticker->ScrollSpeed()); }

void TFmMain::showSubTicker(bool on) {
  // Enabled and visible change together.
  SubTicker->setEnabled(on);
  SubTicker->setVisible(on);
}

void TFmMain::BtnPlayTickerClick() {
  // Play and Pause swap their buttons, so only the one that applies shows.
  Ticker->setActive(true);
  BtnPlayTicker->hide();
  BtnPauseTicker->show();
}

void TFmMain::BtnPauseTickerClick() {
  Ticker->setActive(false);
  BtnPauseTicker->hide();
  BtnPlayTicker->show();
}

void TFmMain::BtnNextChannelClick() { Ticker->SkipItem(); }

void TFmMain::TickerHyperlinkClick(QString& hyperlink, bool& execute) {
  // An empty link returns without touching `execute`, leaving it to the control.
  if (hyperlink.isEmpty()) return;
  // "exec:" is the control's own kind of link, which the dispatcher does not
  // know: its program is looked up inside the presentation and started
  // through the gate, once.
  if (hyperlink.trimmed().startsWith("exec:", Qt::CaseInsensitive)) {
    RunExecLink(hyperlink);
    execute = false;
    return;
  }
  ExecuteLink(hyperlink);
  execute = false;  // the dispatcher has it: the control must not open it a second time
}

// ---------------------------------------------------------------------------
// The internet search
// ---------------------------------------------------------------------------

namespace {
constexpr int kSearchFieldGap = 4;  // between the search button and the field
}  // namespace

void TFmMain::connectSearchField() {
  connect(BtnSearch, &QToolButton::clicked, this, &TFmMain::BtnSearchClick);
  // The field lives on the bar and asks for the current channel's folder at each "GO" or Enter.
  search_ = new SearchField(*this, [this] { return channels_.SubscriberFolder(); });
  // Once the edit and "GO" exist, they get the channel menu on a right click, and "GO" joins the
  // bar's keyboard access.
  connect(search_, &SearchField::controlsMade, this, [this] {
    allowSubscriberMenu(search_->EdSearch());
    allowSubscriberMenu(search_->BtnGo());
    access_->keys().watch(search_->BtnGo());
    access_->buttonsChanged();
  });
  connect(search_, &SearchField::engineMenuWanted, this,
          [this] { popupMenu(search_->PMnSearchEngines(), search_->BtnGo()); });
  // A search opens in the browser and then closes the field.
  connect(search_, &SearchField::searchRequested, this, [this](const QString& address) {
    OpenInBrowser(address);
    CloseSearchField();
  });
}

void TFmMain::BtnSearchClick() {
  // A second click on the search button closes the field.
  if (search_->IsOpen()) {
    CloseSearchField();
    return;
  }
  search_->Make();
  BtnSearch->setToolTip("Close Search Window");
  // The ad sponsor and the menu image are hidden while the field is open; CloseSearchField shows
  // them again.
  ImgAdSponsor->hide();
  ImgMenu->hide();
  // The field opens kSearchFieldGap pixels after the search button's right edge.
  search_->Open(BtnSearch->x() + BtnSearch->width() + kSearchFieldGap);
  BtnSearch->setProperty("tag", 1);
}

void TFmMain::CloseSearchField() {
  BtnSearch->setToolTip("Internet Search");
  ImgAdSponsor->show();
  ImgMenu->show();
  // Closing also works before the field was first made.
  search_->Close();
  BtnSearch->setProperty("tag", 0);
}

}  // namespace tavo::player
