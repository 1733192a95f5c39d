// SPDX-License-Identifier: Apache-2.0
#include "player/slideshow/TFmSlideshow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "common/PresentationPath.h"
#include "format/SetFiles.h"
#include "platform/QtText.h"
#include "player/pictures/PictureView.h"
#include "player/pictures/SetWindowHost.h"
#include "common/media/SoundPlayer.h"

namespace tavo::player::pictures {

namespace {

// Shows a slideshow set one picture at a time, and lets the bar and the playlist runner drive the
// window through a small port adapter. FormShow reads the set into four parallel vectors (files,
// captions, sync texts, hotlinks), builds the picture menu, starts the sound and the cycle timer
// and shows the first picture. FormClose stops the timer, the sound and pending decodes, and gives
// the ticker back. Each picture asked for bumps generation_. Each decode callback checks open_,
// its captured number and its index before it touches the view, so a result that arrives late is
// dropped. ShowPicture uses the picture decodeAhead prepared when it matches; otherwise it loads
// the picture and keeps the old one on screen until the new one arrives.
class SlideshowPort : public SlideshowWindowPort {
 public:
  explicit SlideshowPort(TFmSlideshow& w) : w_(w) {}
  bool isVisible() const override { return w_.isVisible(); }
  void close() override { w_.close(); }
  void setGeometry(const layout::Rect& r) override { w_.setGeometry(r.left, r.top, r.width, r.height); }
  void setTop(int top) override { w_.move(w_.x(), top); }
  void setFolder(const std::string& folder) override { w_.SetFolder = folder; }
  void show() override { w_.Open(); }
  // Goes through BtnPauseClick so the sound, the timer and the top bar's paused look change
  // together; a closed window ignores it.
  void pause() override {
    if (w_.open()) w_.BtnPauseClick();
  }
  void resumeCycle() override {
    // Restarts only the cycle timer; the sound and the top bar's running or paused look are left
    // as they are.
    if (w_.open()) w_.TimerSlideShow->start();
  }

 private:
  TFmSlideshow& w_;
};

}  // namespace

// The child widgets are made once here and reused by every showing; FormShow refills them.
TFmSlideshow::TFmSlideshow(platform::Platform& platform, SetWindowHost& host, SoundPlayer& sound, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      top(this),
      platform_(platform),
      settings_(platform.registry),
      host_(host),
      sound_(sound, SoundRepetition::Kind::Slideshow),
      loader_(1),
      port_(std::make_unique<SlideshowPort>(*this)) {
  setObjectName("FmSlideshow");
  setWindowTitle("Slide Show");
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  p.setColor(QPalette::WindowText, Qt::white);
  setPalette(p);

  Image1 = new PictureView(this);
  Image1->setObjectName("Image1");
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  PMnImages = new QMenu(this);
  PMnImages->setObjectName("PMnImages");
  // The check marks are refreshed just before the menu pops up, so the entry of the picture on
  // screen is the checked one.
  connect(Image1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PMnImagesPopup();
    PMnImages->popup(Image1->mapToGlobal(at));
  });

  TimerSlideShow = new QTimer(this);
  TimerSlideShow->setObjectName("TimerSlideShow");
  connect(TimerSlideShow, &QTimer::timeout, this, &TFmSlideshow::TimerSlideShowTimer);

  connect(top.BtnNext, &QToolButton::clicked, this, &TFmSlideshow::BtnNextClick);
  connect(top.BtnPrev, &QToolButton::clicked, this, &TFmSlideshow::BtnPrevClick);
  connect(top.BtnPause, &QToolButton::clicked, this, &TFmSlideshow::BtnPauseClick);
  connect(top.BtnPlay, &QToolButton::clicked, this, &TFmSlideshow::BtnPlayClick);
  connect(top.BtnMinimize, &QToolButton::clicked, this, &TFmSlideshow::BtnMinimizeClick);
  connect(top.BtnClose, &QToolButton::clicked, this, &TFmSlideshow::BtnCloseClick);
}

// Only an open window has a timer, sound and ticker state to put back.
TFmSlideshow::~TFmSlideshow() {
  if (open_) FormClose();
}

SlideshowWindowPort& TFmSlideshow::port() { return *port_; }

void TFmSlideshow::resizeEvent(QResizeEvent*) {
  top.setWidth(width());
  // Computed before setGeometry, because afterwards the sizes always match.
  const bool resized = Image1->size() != QSize(width(), height() - kTopBarHeight);
  // When the window is shorter than the top bar, the picture height is clamped to 0.
  Image1->setGeometry(0, kTopBarHeight, width(), std::max(0, height() - kTopBarHeight));
  // The decoded-ahead picture was made for the old area, so it is discarded and the current
  // picture is decoded again at the new size.
  if (open_ && resized) {
    ahead_ = Ahead{};
    ShowPicture();
  }
}

void TFmSlideshow::Open() {
  // A second Open on an open window closes it first, so the set is re-read and the show starts
  // again at the first picture.
  if (open_) FormClose();
  FormShow();
  showNormal();
  raise();
  activateWindow();
}

void TFmSlideshow::FormShow() {
  open_ = true;
  // The new number and dropPending make any decode still running from an earlier showing land on
  // nothing.
  ++generation_;
  ahead_ = Ahead{};
  loader_.dropPending();
  fit_ = fitForDisplayMethod(settings_.slideDisplayMethod());

  const SlideshowSet set = readSlideshowSet(SetFolder, ReadMode::Player);
  TimerSlideShow->setInterval(set.cycleIntervalMs());

  const std::string root = host_.presentationFolder();
  // With no audio file, an empty path goes to sound_.start.
  const QString soundPath = set.audioFile.empty() ? QString() : setFilePath(root, SetFolder, set.audioFile);

  PictureFiles.clear();
  Captions.clear();
  SyncTexts.clear();
  Hotlinks.clear();
  PMnImages->clear();
  for (std::size_t i = 0; i < set.images.size(); ++i) {
    const SetImage& image = set.images[i];
    PictureFiles.push_back(image.file);
    Captions.push_back(image.caption);
    SyncTexts.push_back(image.syncText);
    Hotlinks.push_back(image.hotlink);
    // The tag is the zero-based index, while the menu label counts from 1 (tag + 1).
    // MChPickImageClick and PMnImagesPopup both rely on the action's data equalling the index.
    const int tag = static_cast<int>(i);
    QAction* entry = PMnImages->addAction(
        platform::fromFileText(slideMenuCaption(tag + 1, image.caption)), this, [this, tag] { MChPickImageClick(tag); });
    entry->setCheckable(true);
    entry->setData(tag);
  }

  top.showRunning();
  top.layOut(platform_.screen.screenGeometry().width(), host_);
  host_.showTickerPanel();

  sound_.start(soundPath);

  TimerSlideShow->start();
  CurrentIndex = 0;
  ShowPicture();
}

// The caller must pass an index within PictureFiles; it is not checked here.
PictureRequest TFmSlideshow::requestFor(int index) const {
  PictureRequest r;
  const std::string& file = PictureFiles[static_cast<std::size_t>(index)];
  r.path = setFilePath(host_.presentationFolder(), SetFolder, file);
  r.name = platform::fromFileText(file);
  r.area = Image1->area();
  r.fit = fit_;
  return r;
}

void TFmSlideshow::ShowPicture() {
  const int n = static_cast<int>(PictureFiles.size());
  top.LbImageNum->setText(QString::fromStdString(imageNumberText(CurrentIndex, n)));
  top.LbImageNum->adjustSize();
  // With an empty set, the number label still shows imageNumberText for 0 of 0, and no decode is
  // started.
  if (n == 0) {
    // Nothing to show: a black area under the set's name.
    Image1->clear();
    Image1->setToolTip({});
    top.PnTop->setText(platform::fromFileText(setName(SetFolder)));
    host_.showPanelText({}, {});
    return;
  }
  const std::size_t i = static_cast<std::size_t>(CurrentIndex);
  const QString hotlink = platform::fromFileText(Hotlinks[i]);
  Image1->setToolTip(hotlink);
  host_.showPanelText(platform::fromFileText(SyncTexts[i]), hotlink);
  top.PnTop->setText(platform::fromFileText(Captions[i]));

  // Taking a new number here makes callbacks of every earlier load request stale.
  const unsigned generation = ++generation_;
  // The ahead picture is used only if it is the picture now due, has finished decoding and was
  // fitted to the current area.
  if (ahead_.index == CurrentIndex && ahead_.picture && ahead_.picture->area == Image1->area()) {
    Image1->setPicture(*ahead_.picture);
    // After a hit the following picture is requested at once, so each timer tick can swap without
    // waiting.
    decodeAhead();
    return;
  }
  // Not decoded yet: the previous picture stays until this one is ready.
  loader_.dropPending();
  const int index = CurrentIndex;
  loader_.load(requestFor(index), [this, generation, index](const DecodedPicture& d) {
    // Drops the result if the window has closed, a later picture was asked for, or the index has
    // moved on.
    if (!open_ || generation != generation_ || index != CurrentIndex) return;
    Image1->setPicture(d);
  });
  decodeAhead();
}

// Decodes the picture the next tick shows while this one is on screen.
void TFmSlideshow::decodeAhead() {
  // ahead_ is cleared even when nothing is decoded ahead, so a stale picture can never match.
  const int n = static_cast<int>(PictureFiles.size());
  const int next = nextPicture(CurrentIndex, n);
  ahead_ = Ahead{};
  // With 0 or 1 pictures there is no other picture to prepare.
  if (n < 2) return;
  ahead_.index = next;
  // The callback compares against ahead_.generation, not generation_. A later decodeAhead
  // overwrites it, so only the most recent ahead request can fill ahead_.
  ahead_.generation = generation_;
  const unsigned generation = generation_;
  loader_.load(requestFor(next), [this, generation, next](const DecodedPicture& d) {
    if (!open_ || ahead_.generation != generation || ahead_.index != next) return;
    ahead_.picture = d;
  });
}

void TFmSlideshow::BtnNextClick() {
  if (!open_) return;
  // Timer ticks arrive here too, by way of TimerSlideShowTimer.
  CurrentIndex = nextPicture(CurrentIndex, static_cast<int>(PictureFiles.size()));
  ShowPicture();
}

void TFmSlideshow::BtnPrevClick() {
  if (!open_) return;
  CurrentIndex = previousPicture(CurrentIndex, static_cast<int>(PictureFiles.size()));
  ShowPicture();
}

void TFmSlideshow::TimerSlideShowTimer() { BtnNextClick(); }

void TFmSlideshow::MChPickImageClick(int tag) {
  // Tags outside the current set, for example from a menu built for an earlier set, are ignored.
  if (!open_ || tag < 0 || tag >= static_cast<int>(PictureFiles.size())) return;
  CurrentIndex = tag;
  ShowPicture();
}

void TFmSlideshow::PMnImagesPopup() {
  for (QAction* entry : PMnImages->actions()) entry->setChecked(entry->data().toInt() == CurrentIndex);
}

void TFmSlideshow::BtnPauseClick() {
  sound_.pause();
  TimerSlideShow->stop();
  top.showPaused();
}

void TFmSlideshow::BtnPlayClick() {
  sound_.resume();
  TimerSlideShow->start();
  top.showRunning();
}

void TFmSlideshow::BtnMinimizeClick() { showMinimized(); }

void TFmSlideshow::BtnCloseClick() { close(); }

void TFmSlideshow::closeEvent(QCloseEvent* event) {
  if (open_) FormClose();
  event->accept();
}

// open_ is cleared and the number bumped first, so callbacks that arrive during or after the
// teardown do nothing.
void TFmSlideshow::FormClose() {
  open_ = false;
  ++generation_;
  ahead_ = Ahead{};
  loader_.dropPending();
  TimerSlideShow->stop();
  sound_.stop();
  host_.showScrollingTicker();
}

}  // namespace tavo::player::pictures
