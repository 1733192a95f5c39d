// SPDX-License-Identifier: Apache-2.0
#include "player/video/TFmVideoPlayerSmall.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtGlobal>
#include <cmath>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/StartupTrace.h"
#include "format/Playlist.h"
#include "platform/Log.h"
#include "platform/QtText.h"

namespace tavo::player {

namespace {

// Plays one playlist item, video or sound, in a window with a control strip. A runner drives it
// through startItem, prepare, restart, pause, doubleRate, backTenSeconds and closeVideo.
// ensureMedia makes the media engine on first use, puts its video area in place of the layout's
// first item, and routes the engine's events to the strip, OpenComplete, the failure view and the
// window's signals. Each position change moves the slider and the time label and feeds the
// sync-line reader; every line that falls due is stored and the bar is told, and the bar reads it
// back through the prompt accessors and may show Panel1. clockText turns milliseconds into
// zero-padded minutes and seconds: 125000 gives 02:05, and negative values give 00:00.
QString clockText(qint64 ms) {
  const qint64 s = std::max<qint64>(0, ms / 1000);
  return QString("%1:%2").arg(s / 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
}

}  // namespace

// Created once and reused for every item; the engine itself is made later, by ensureMedia.
TFmVideoPlayerSmall::TFmVideoPlayerSmall(media::MediaFactory& media, QWidget* parent)
    : QWidget(parent, Qt::Window), media_(media) {
  setObjectName("FmVideoPlayerSmall");
  setWindowTitle("Tavo Player");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  // Closing this window does not count toward the application quitting when its last window
  // closes.
  setAttribute(Qt::WA_QuitOnClose, false);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::white);
  pal.setColor(QPalette::Button, QColor(48, 48, 48));
  pal.setColor(QPalette::ButtonText, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  resize(kDesignSize);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The control strip: play/pause, position with time, volume.
  strip_ = new QWidget(this);
  strip_->setObjectName("ControlStrip");
  auto* row = new QHBoxLayout(strip_);
  row->setContentsMargins(4, 2, 4, 2);
  playPause_ = new QToolButton(strip_);
  playPause_->setObjectName("BtnPlayPause");
  playPause_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  playPause_->setToolTip("Play");
  position_ = new QSlider(Qt::Horizontal, strip_);
  position_->setObjectName("Tracker");
  // A 0..0 range keeps the handle still until a duration is known.
  position_->setRange(0, 0);
  position_->setSingleStep(1000);  // keys: a second; a click beside the handle: 10 seconds
  position_->setPageStep(10000);
  time_ = new QLabel("00:00 / 00:00", strip_);
  time_->setObjectName("LbTime");
  auto* speaker = new QLabel(strip_);
  speaker->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16));
  volume_ = new QSlider(Qt::Horizontal, strip_);
  volume_->setObjectName("Volume");
  volume_->setRange(0, 100);
  volume_->setValue(100);
  volume_->setFixedWidth(70);
  playPause_->setAccessibleName("Play or Pause");
  playPause_->setAccessibleDescription("Plays or pauses the clip (F2 pauses; Escape closes the window)");
  position_->setAccessibleName("Position");
  position_->setAccessibleDescription("Where the clip is; the arrow keys go a second, Page Up and Down 10 seconds");
  time_->setAccessibleName("Time");
  volume_->setAccessibleName("Volume");
  row->addWidget(playPause_);
  row->addWidget(position_, 1);
  row->addWidget(time_);
  row->addWidget(speaker);
  row->addWidget(volume_);
  // A placeholder for the picture: ensureMedia removes the layout's item 0 and puts the video area
  // there, so this must stay the first item.
  layout->addStretch(1);
  LbFailure = new QLabel(this);
  LbFailure->setObjectName("LbFailure");
  LbFailure->setAlignment(Qt::AlignCenter);
  LbFailure->setWordWrap(true);
  LbFailure->setTextFormat(Qt::PlainText);
  LbFailure->setContentsMargins(16, 16, 16, 16);
  LbFailure->hide();
  LbFailure->setAccessibleName("Why the clip does not play");
  layout->addWidget(LbFailure, 1);
  layout->addWidget(strip_);

  connect(playPause_, &QToolButton::clicked, this, &TFmVideoPlayerSmall::playOrPause);
  connect(position_, &QSlider::sliderPressed, this, [this] { sliderHeld_ = true; });
  connect(position_, &QSlider::sliderReleased, this, [this] {
    // While the handle is held, positionChanged leaves the slider alone, and the seek happens
    // once, on release.
    sliderHeld_ = false;
    if (engine_) engine_->setPosition(position_->value());
  });
  // A click on the bar beside the handle, or a key, seeks at once.
  connect(position_, &QSlider::actionTriggered, this, [this](int action) {
    // Drags are seeked on release instead. For steps and page steps, sliderPosition already holds
    // the new value when this signal fires, while value() does not yet.
    if (action == QAbstractSlider::SliderMove || sliderHeld_ || !engine_) return;
    engine_->setPosition(position_->sliderPosition());
  });
  connect(volume_, &QSlider::valueChanged, this, [this](int v) {
    // The slider's 0–100 maps to 0.0–1.0; for example 70 gives 0.7.
    if (engine_) engine_->setVolume(v / 100.0f);
  });

  // The question panel, above the picture.
  // A frameless tool window of its own over this one: the video surface is a
  // native window, which would cover a plain child.
  Panel1 = new QFrame(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // Parented to this window, so it is destroyed with it even though it is a window of its own.
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  Panel1->setAutoFillBackground(true);
  QPalette panelPal = Panel1->palette();
  panelPal.setColor(QPalette::Window, QColor(212, 208, 200));
  panelPal.setColor(QPalette::WindowText, Qt::black);
  panelPal.setColor(QPalette::ButtonText, Qt::black);
  panelPal.setColor(QPalette::Button, QColor(212, 208, 200));
  Panel1->setPalette(panelPal);
  Panel1->setFixedSize(kPromptPanelSize);
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(2, 2, 2, 6);
  auto* title = new QLabel("  Launch Web Page", Panel1);
  title->setObjectName("LbPanelTitle");
  title->setAutoFillBackground(true);
  QPalette titlePal = title->palette();
  titlePal.setColor(QPalette::Window, QColor(0, 0, 128));
  titlePal.setColor(QPalette::WindowText, Qt::white);
  title->setPalette(titlePal);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  LbQuestion = new QLabel(Panel1);
  LbQuestion->setObjectName("LbQuestion");
  LbQuestion->setAlignment(Qt::AlignCenter);
  LbQuestion->setWordWrap(true);
  BtnYes = new QPushButton("&Yes", Panel1);
  BtnYes->setObjectName("BtnYes");
  BtnNo = new QPushButton("&No", Panel1);
  BtnNo->setObjectName("BtnNo");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtnYes);
  buttons->addWidget(BtnNo);
  buttons->addStretch(1);
  panelLayout->addWidget(title);
  panelLayout->addWidget(LbQuestion, 1);
  panelLayout->addLayout(buttons);
  Panel1->hide();
  connect(BtnNo, &QPushButton::clicked, this, [this] { Panel1->hide(); });
  connect(BtnYes, &QPushButton::clicked, this, [this] {
    Panel1->hide();
    // The bar answers by reading promptLink.
    notify(BarMessage::OpenPromptLink);
  });
}

// The engine is stopped before the members go, while its callbacks can still reach live widgets.
TFmVideoPlayerSmall::~TFmVideoPlayerSmall() {
  if (engine_) engine_->stop();
}

// The engine and its picture area are made once, by the first start.
void TFmVideoPlayerSmall::ensureMedia() {
  if (engine_) return;
  engine_.reset(media_.createEngine(this));
  video_ = engine_->videoArea();
  video_->installEventFilter(this);
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // Removes the stretch added in the constructor, which is item 0 because it was added to the
  // layout first.
  delete layout->takeAt(0);  // the stretch that held the place of the picture
  layout->insertWidget(0, video_, 1);
  media::MediaEngine::Events events;
  events.opened = [this](QSize videoSize) {
    // Only the first opened event of an item runs OpenComplete; startItem clears Opened.
    if (!Opened) OpenComplete(videoSize);
  };
  events.firstPictureShown = [this] {
    // firstFrameMs_ is -1 until the item's first picture, so the trace mark and the signal come
    // once per item.
    if (firstFrameMs_ >= 0) return;
    firstFrameMs_ = sinceStart_.elapsed();
    trace::mark("video first frame");
    emit firstFrameShown();
  };
  events.failed = [this](const QString& why) {
    playbackFailed(why);
    emit failed(why);
  };
  events.positionChanged = [this](qint64 ms) { positionChanged(ms); };
  events.durationChanged = [this](qint64) {
    followDuration();
    updateStrip();
  };
  events.stateChanged = [this](media::MediaEngine::State state) {
    const bool playing = state == media::MediaEngine::State::Playing;
    playPause_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    playPause_->setToolTip(playing ? "Pause" : "Play");
  };
  events.ended = [this] { emit ended(); };
  engine_->setEvents(std::move(events));
}

void TFmVideoPlayerSmall::playOrPause() {
  if (!engine_) return;
  if (engine_->state() == media::MediaEngine::State::Playing)
    engine_->pause();
  else
    engine_->play();
}

void TFmVideoPlayerSmall::playbackFailed(const QString& why) {
  // Opened is cleared along with the stop, so pause() does nothing afterwards.
  engine_->stop();
  Opened = false;
  qCWarning(log::media).noquote() << "video window:" << platform::fromPath(SubscriberFolder + ItemFile) << "-" << why;
  video_->hide();
  // The message names only the file's base name; the full path goes to the log.
  LbFailure->setText("\u201C" + QFileInfo(platform::fromPath(ItemFile)).fileName() +
                     "\u201D cannot be played.\n\n" + why);
  LbFailure->show();
  time_->setText("--:-- / --:--");
  // Back to the design size, because the video area that set the size is now hidden.
  resize(kDesignSize);
}

// ---- the runner's operations ------------------------------------------------

void TFmVideoPlayerSmall::startItem(const playlist::VideoRequest& request) {
  ItemFile = request.itemFile;
  SyncFileName = request.syncFileName;
  // Kept with a trailing separator, so joining it to ItemFile for the log gives a path.
  SubscriberFolder = withTrailingSeparator(request.subscriberFolder);
  SoundOn = request.soundOn;
  Playing = true;
  Opened = false;
  firstFrameMs_ = -1;
  sinceStart_.start();
  ensureMedia();
  Panel1->hide();
  LbFailure->hide();
  position_->setRange(0, 0);  // until this file's duration is known
  loadSyncLines();
  // Lower-cased first, so "Song.MP3" also counts as sound only and the video area is hidden.
  FurtherDisplay = !toLowerAnsi(ItemFile).ends_with("mp3");
  video_->setVisible(FurtherDisplay);
  resize(kDesignSize);
  applyVolume();
  show();
  raise();
  // Checked after the window is shown, so a missing file is reported inside it.
  const std::optional<std::string> file = requestFile(request);
  if (!file) {
    const QString why = "There is no such file in the channel's folder.";
    playbackFailed(why);
    emit failed(why);
    return;
  }
  engine_->open(platform::fromPath(*file));  // starts by itself once open
}

std::optional<std::string> TFmVideoPlayerSmall::requestFile(const playlist::VideoRequest& request) const {
  // Resolves the item against the subscriber folder, and returns nothing unless the result names
  // an existing file.
  const std::string folder = withTrailingSeparator(request.subscriberFolder);
  std::optional<std::string> file = resolveInside(folder, folder, request.itemFile);
  if (file && !isFile(*file)) file.reset();
  return file;
}

void TFmVideoPlayerSmall::prepare(const playlist::VideoRequest& request) {
  // Nothing is readied while the window is shown. When the next item's file is missing, whatever
  // was readied before is dropped.
  if (isVisible()) return;
  const std::optional<std::string> file = requestFile(request);
  if (!file) {
    dropPrepared();
    return;
  }
  ensureMedia();
  engine_->prepare(platform::fromPath(*file));
}

void TFmVideoPlayerSmall::dropPrepared() {
  if (engine_) engine_->dropPrepared();
}

void TFmVideoPlayerSmall::loadSyncLines() {
  std::vector<SyncLine> lines;
  // The previous item's due line is cleared first. A missing or unset sync file loads an empty
  // list, so no prompts come.
  lineText_.clear();
  lineRemainder_.clear();
  if (!SyncFileName.empty()) {
    const std::optional<std::string> path = resolveInside(SubscriberFolder, SubscriberFolder, SyncFileName);
    if (path && isFile(*path)) lines = readSyncLines(*path);
  }
  sync_.load(std::move(lines));
}

void TFmVideoPlayerSmall::restart() {
  if (!engine_) return;
  engine_->setPosition(0);
  engine_->setRate(1.0);
  // The sync reader is rewound together with the position, so the lines fire again from the start.
  sync_.rewind();
  engine_->play();
}

void TFmVideoPlayerSmall::pause() {
  // Before OpenComplete, or after a failure, F2 and clicks beside the picture do nothing.
  if (engine_ && Opened && engine_->state() == media::MediaEngine::State::Playing) engine_->pause();
}

void TFmVideoPlayerSmall::doubleRate() {
  if (!engine_) return;
  engine_->setRate(2.0);
  update();
  engine_->play();
}

void TFmVideoPlayerSmall::backTenSeconds() {
  if (!engine_) return;
  // When the jump reaches the selection's start, the sync reader is rewound so earlier lines can
  // fire again.
  const playlist::BackTenSeconds back = playlist::backTenSeconds(engine_->position());
  engine_->setPosition(back.positionMs);
  if (back.toSelectionStart) sync_.rewind();
  // The slider and the time label move at once instead of waiting for the engine's next position
  // event.
  position_->setValue(static_cast<int>(back.positionMs));
  updateStrip();
  update();
}

// Lets go of the file and of a readied one, shown or not.
void TFmVideoPlayerSmall::closeVideo() {
  // Cleared first, so the closeEvent this causes does not send VideoNotice102.
  Activated = false;
  if (engine_) engine_->stop();
  close();
}

// ---- open complete, position, closing ----------------------------------------

void TFmVideoPlayerSmall::OpenComplete(QSize videoSize) {
  // The client area takes the control's size: the picture (when shown) and the strip.
  const int stripHeight = strip_->sizeHint().height();
  // Sound only, or no valid video size: the strip alone, at least the design width. With a
  // picture, for example 640×360 video and a 30-pixel strip, the client area is 640×390.
  QSize client(std::max(videoSize.width(), kDesignSize.width()), stripHeight);
  if (FurtherDisplay && videoSize.isValid()) client = QSize(videoSize.width(), videoSize.height() + stripHeight);
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    client = client.boundedTo(avail.size());
    resize(client);
    const QRect frame = frameGeometry();
    // The frame's extra size is known only after the resize. Centring then accounts for it: with
    // an available width of 1920, a client width of 640 and 16 extra, x is 632 plus the area's
    // left edge.
    const int frameExtraW = frame.width() - width(), frameExtraH = frame.height() - height();
    move(avail.x() + static_cast<int>(std::lround((avail.width() - client.width() - frameExtraW) / 2.0)),
         avail.y() + static_cast<int>(std::lround((avail.height() - client.height() - frameExtraH) / 2.0)));
  } else {
    resize(client);
  }
  update();
  applyVolume();
  followDuration();
  // Starts playback unless the engine is already playing.
  if (engine_->state() != media::MediaEngine::State::Playing) engine_->play();
  // Set after sizing and play, so pause() only acts on an item that is fully open.
  Opened = true;
  emit openComplete();
}

void TFmVideoPlayerSmall::applyVolume() {
  if (!engine_) return;
  engine_->setMuted(!SoundOn);
  engine_->setVolume(SoundOn ? volume_->value() / 100.0f : 0.0f);
}

// The position bar spans the file's duration. A file readied ahead of its start
// knew its duration before the window listened, so the bar takes it from the
// engine whenever it learns of the file.
void TFmVideoPlayerSmall::followDuration() {
  const qint64 duration = engine_ ? engine_->duration() : 0;
  // Only a positive duration that differs from the current maximum resets the range; it is cast to
  // int.
  if (duration > 0 && position_->maximum() != duration) position_->setRange(0, static_cast<int>(duration));
}

void TFmVideoPlayerSmall::positionChanged(qint64 ms) {
  followDuration();
  if (!sliderHeld_) position_->setValue(static_cast<int>(ms));
  updateStrip();
  // A loop, because a jump can make several lines due at once; each one is stored and announced in
  // turn, and the last one stays for the bar to read.
  while (const std::optional<SyncLine> due = sync_.advance(ms / 1000.0)) {
    lineText_ = due->text;
    lineRemainder_ = due->remainder;
    notify(BarMessage::QuestionPrompt);
  }
}

void TFmVideoPlayerSmall::updateStrip() {
  if (!engine_) return;
  time_->setText(clockText(engine_->position()) + " / " + clockText(engine_->duration()));
}

void TFmVideoPlayerSmall::closeEvent(QCloseEvent* event) {
  if (engine_) engine_->stop();
  Panel1->hide();
  Playing = false;
  // The bar hears of the closing only if the window was ever active since it was last closed by
  // closeVideo.
  if (Activated) notify(BarMessage::VideoNotice102);
  QWidget::closeEvent(event);
  emit closed();
}

void TFmVideoPlayerSmall::changeEvent(QEvent* event) {
  // Set on gaining activation; closeVideo clears it.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated = true;
  QWidget::changeEvent(event);
}

void TFmVideoPlayerSmall::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2) {
    pause();
    return;
  }
  if (event->key() == Qt::Key_Escape) {  // as the close box
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFmVideoPlayerSmall::mousePressEvent(QMouseEvent* event) {
  // A press beside the picture and its strip pauses.
  if (event->button() == Qt::LeftButton) pause();
  QWidget::mousePressEvent(event);
}

bool TFmVideoPlayerSmall::eventFilter(QObject* watched, QEvent* event) {
  if (watched == video_) {
    // On the picture itself, F2 pauses and a left click toggles play; both events are consumed.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
      pause();
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      playOrPause();  // a click on the picture plays or pauses it
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- the question prompt ----------------------------------------------------

QString TFmVideoPlayerSmall::promptLink() const { return platform::fromFileText(lineText_); }

// The question is the line's third field; its hotlink field is not shown.
QString TFmVideoPlayerSmall::promptText() const { return platform::fromFileText(getField(lineRemainder_, 1, '|')); }

QString TFmVideoPlayerSmall::promptHotlink() const {
  // The hotlink is field 2 of the remainder, split on '|'.
  return platform::fromFileText(getField(lineRemainder_, 2, '|'));
}

QSize TFmVideoPlayerSmall::promptPanelSize() const { return Panel1->size(); }

void TFmVideoPlayerSmall::showPromptPanel(QPoint topLeft, const QString& question) {
  LbQuestion->setText(question);
  // The position is given in this window's coordinates and mapped to the screen, because Panel1 is
  // a separate window.
  Panel1->move(mapToGlobal(topLeft));
  bringToFront();
  Panel1->show();
  Panel1->raise();
}

void TFmVideoPlayerSmall::hidePromptPanel() { Panel1->hide(); }

void TFmVideoPlayerSmall::giveFocus() {
  activateWindow();
  setFocus();
}

void TFmVideoPlayerSmall::bringToFront() {
  raise();
  activateWindow();
}

void TFmVideoPlayerSmall::notify(BarMessage message) {
  // Without a callback installed, messages are dropped.
  if (notify_) notify_(message);
}

}  // namespace tavo::player
