// SPDX-License-Identifier: Apache-2.0
#include "player/thumbnails/TFmThumbViewer.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "common/PresentationPath.h"
#include "format/SetFiles.h"
#include "platform/QtText.h"
#include "player/bar/BarMessageEvent.h"
#include "player/pictures/PictureView.h"
#include "player/pictures/SetWindowHost.h"
#include "common/media/SoundPlayer.h"

namespace tavo::player::pictures {

namespace {


// Shows a thumbnail set as screens of kThumbsPerScreen panels, each holding a picture and a
// clickable caption, and a big view of one picture that replaces the grid. FormShow reads the set,
// its title and one menu entry per group, fills the parallel vectors, lays out, starts the sound
// and the cycle timer, and shows the first screen. ShowScreen shows the screen that starts at
// NextStart, remembers that start in screenStart_, and leaves NextStart at screenEnd. Next and
// Previous then work out the following screen from there. In the big view, stepBig moves bigIndex_
// one picture at a time. Every screen or big picture asked for takes a new generation_, which late
// decodes check before drawing. Closing tells the bar through MainWindow.
class ViewerPort : public ThumbnailViewerPort {
 public:
  explicit ViewerPort(TFmThumbViewer& w) : w_(w) {}
  bool isVisible() const override { return w_.isVisible(); }
  void close() override { w_.close(); }
  void setGeometry(const layout::Rect& r) override { w_.setGeometry(r.left, r.top, r.width, r.height); }
  void setTop(int top) override { w_.move(w_.x(), top); }
  void setFolder(const std::string& folder) override { w_.SetFolder = folder; }
  void show() override { w_.Open(); }
  // MainWindow is a QPointer, so it reads as null once the bar widget is destroyed.
  void setMainWindow(QWidget* bar) override { w_.MainWindow = bar; }

 private:
  TFmThumbViewer& w_;
};

}  // namespace

TFmThumbViewer::TFmThumbViewer(platform::Platform& platform, SetWindowHost& host, SoundPlayer& sound,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      top(this),
      platform_(platform),
      settings_(platform.registry),
      host_(host),
      sound_(sound, SoundRepetition::Kind::Viewer),
      loader_(2),
      port_(std::make_unique<ViewerPort>(*this)) {
  setObjectName("FmThumbViewer");
  setWindowTitle("ThumbNail Viewer");
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  setPalette(black);

  top.BtnPrev->setToolTip("Previous Screen");
  top.BtnNext->setToolTip("Next Screen");
  QFont bold = top.LbImageNum->font();
  bold.setBold(true);
  top.LbImageNum->setFont(bold);
  LbTitle = new QLabel(top.PnTop);
  LbTitle->setObjectName("LbTitle");
  LbTitle->setAlignment(Qt::AlignCenter);
  LbTitle->setTextFormat(Qt::PlainText);
  LbTitle->setFont(bold);
  LbTitle->resize(0, kTopBarHeight);
  LbTitle->lower();  // under the buttons where a wide title reaches them

  PMnImages = new QMenu(this);
  PMnImages->setObjectName("PMnImages");
  // The menu of groups opens on a right-click anywhere on the window, not only on a picture.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PMnImages->popup(mapToGlobal(at)); });

  QFont captionFont = font();
  captionFont.setBold(true);
  captionFont.setUnderline(true);
  QPalette aqua = palette();
  aqua.setColor(QPalette::WindowText, QColor(0, 255, 255));
  for (int i = 0; i < kThumbsPerScreen; ++i) {
    const QByteArray n = QByteArray::number(i + 1);
    PnThumb[i] = new QFrame(this);
    PnThumb[i]->setObjectName("PnThumb" + n);
    PnThumb[i]->setFrameShape(QFrame::NoFrame);
    PnThumb[i]->setAutoFillBackground(true);
    PnThumb[i]->setPalette(black);
    // Each slot is a black panel holding a picture inset by 4 pixels, with its caption label as a
    // separate child of the window. Clicks on the caption reach LbThumbCaption1Click through
    // eventFilter.
    PnThumb[i]->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    ImgThumb[i] = new PictureView(PnThumb[i]);
    ImgThumb[i]->setObjectName("ImgThumb" + n);
    ImgThumb[i]->setCursor(Qt::PointingHandCursor);
    ImgThumb[i]->onClick = [this, i] { ImgThumb1Click(i); };
    ImgThumb[i]->setAccessibleName("Picture " + QString::number(i + 1));
    ImgThumb[i]->setAccessibleDescription("A click shows it large");
    LbThumbCaption[i] = new QLabel(this);
    LbThumbCaption[i]->setObjectName("LbThumbCaption" + n);
    LbThumbCaption[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LbThumbCaption[i]->setWordWrap(true);
    LbThumbCaption[i]->setTextFormat(Qt::PlainText);
    LbThumbCaption[i]->setFont(captionFont);
    LbThumbCaption[i]->setPalette(aqua);
    LbThumbCaption[i]->setCursor(Qt::PointingHandCursor);
    LbThumbCaption[i]->installEventFilter(this);
    // -1 marks an empty slot; the click handlers and showBigView test for it.
    thumbIndex[i] = -1;
  }
  ImageBig = new PictureView(this);
  ImageBig->setObjectName("ImageBig");
  ImageBig->onClick = [this] { ImageBigClick(); };
  ImageBig->setAccessibleName("Picture shown large");
  ImageBig->setAccessibleDescription("A click goes back to the six pictures");
  // bigView() reads this hidden state, so the window starts in grid mode.
  ImageBig->hide();

  CycleTimer = new QTimer(this);
  CycleTimer->setObjectName("CycleTimer");
  connect(CycleTimer, &QTimer::timeout, this, &TFmThumbViewer::CycleTimerTimer);

  connect(top.BtnNext, &QToolButton::clicked, this, &TFmThumbViewer::BtnNextClick);
  connect(top.BtnPrev, &QToolButton::clicked, this, &TFmThumbViewer::BtnPrevClick);
  connect(top.BtnPause, &QToolButton::clicked, this, &TFmThumbViewer::BtnPauseClick);
  connect(top.BtnPlay, &QToolButton::clicked, this, &TFmThumbViewer::BtnPlayClick);
  connect(top.BtnMinimize, &QToolButton::clicked, this, &TFmThumbViewer::BtnMinimizeClick);
  connect(top.BtnClose, &QToolButton::clicked, this, &TFmThumbViewer::BtnCloseClick);
}

TFmThumbViewer::~TFmThumbViewer() {
  if (open_) {
    // Nulling it first means the message FormClose sends is addressed to no widget.
    MainWindow = nullptr;  // the bar may be gone already
    FormClose();
  }
}

ThumbnailViewerPort& TFmThumbViewer::port() { return *port_; }

// isHidden reflects only an explicit hide or show, so the mode stays readable while the window
// itself is minimized or not yet shown.
bool TFmThumbViewer::bigView() const { return !ImageBig->isHidden(); }

void TFmThumbViewer::resizeEvent(QResizeEvent*) {
  top.setWidth(width());
  LayOut();
  if (open_) {
    if (bigView()) {
      // Stepping back one and then forward one re-requests the same picture at the new size; for
      // example bigIndex_ 4 becomes 3 and then 4 again.
      --bigIndex_;
      stepBig(true);  // the same picture again, for the new size
    } else {
      // ShowScreen has already moved NextStart past this screen, so it is reset to the screen on
      // view before redrawing it at the new panel sizes.
      NextStart = screenStart_;
      ShowScreen();
    }
  }
}

void TFmThumbViewer::LayOut() {
  top.layOut(platform_.screen.screenGeometry().width(), host_);
  placeTitle();
  const ThumbGrid g = thumbGrid(width(), height());
  for (int i = 0; i < kThumbsPerScreen; ++i) {
    const Rect& p = g.panels[i];
    PnThumb[i]->setGeometry(p.left, p.top, p.width, p.height);
    // The picture is inset 4 pixels in its panel, and its size is clamped at 0 for very small
    // windows.
    ImgThumb[i]->setGeometry(4, 4, std::max(0, g.pictureWidth), std::max(0, g.pictureHeight));
    const Rect& c = g.captions[i];
    LbThumbCaption[i]->setGeometry(c.left, c.top, c.width, c.height);
  }
  ImageBig->setGeometry(0, kTopBarHeight, width(), std::max(0, height() - kTopBarHeight));
  // Keeps the top bar above the panels and the big view where they overlap.
  top.PnTop->raise();
}

// The title takes the top bar's free span between the picture number and the
// buttons: centred when it fits, else over the whole span, shortened at its
// end with the whole title as the tooltip.
void TFmThumbViewer::placeTitle() {
  const QFontMetrics metrics(LbTitle->font());
  // Space is reserved for the widest number text, so the title does not move as the numbers
  // change; 8 pixels are kept clear on each side.
  const int leftStop = kImageNumLeft + QFontMetrics(top.LbImageNum->font()).horizontalAdvance("Images 9999-9999 of 9999") + 8;
  const int rightStop = pausedLabelLeft(top.BtnPause->x(), top.LbPaused->width()) - 8;
  const TitlePlace place = titlePlace(top.PnTop->width(), leftStop, rightStop, metrics.horizontalAdvance(title_));
  LbTitle->setGeometry(place.left, 0, place.width, kTopBarHeight);
  LbTitle->setText(place.fits ? title_ : metrics.elidedText(title_, Qt::ElideRight, place.width));
  LbTitle->setToolTip(place.fits ? QString() : title_);
}

void TFmThumbViewer::Open() {
  if (open_) FormClose();
  FormShow();
  showNormal();
  raise();
  activateWindow();
}

void TFmThumbViewer::FormShow() {
  open_ = true;
  ++generation_;
  loader_.dropPending();
  bigFit_ = fitForDisplayMethod(settings_.thumbDisplayMethod());

  const ThumbnailSet set = readThumbnailSet(SetFolder, ReadMode::Player);
  const QString title = platform::fromFileText(set.titleCaption);
  // The folder's set name is used only when the title is empty and the set has no pictures.
  title_ = title.isEmpty() && set.images.empty() ? platform::fromFileText(setName(SetFolder)) : title;
  // Called here because the title changed, even when the window size did not.
  placeTitle();
  CycleInterval = set.cycleInterval;
  const QString soundPath =
      set.audioFile.empty() ? QString() : setFilePath(host_.presentationFolder(), SetFolder, set.audioFile);

  PictureFiles.clear();
  Captions.clear();
  Links.clear();
  PMnImages->clear();
  for (const GroupEntry& g : groupMenu(static_cast<int>(set.images.size()))) {
    // Each group entry carries the index of its first picture, and choosing it shows the screen
    // that starts there.
    const int tag = g.start;
    PMnImages->addAction(QString::fromStdString(g.caption), this, [this, tag] { MChPickThumbnailClick(tag); });
  }
  for (const SetImage& image : set.images) {
    PictureFiles.push_back(image.file);
    Captions.push_back(image.caption);
    Links.push_back(image.link);
  }

  top.LbPaused->hide();
  CycleTimer->stop();
  NextStart = 0;
  // Laid out before ShowScreen, because the thumbnail requests take each slot's current area as
  // their size.
  LayOut();
  ImageBig->hide();
  // The big view is emptied so that a picture from an earlier showing cannot flash when it is next
  // opened.
  ImageBig->clear();
  top.BtnPrev->setToolTip("Previous Screen");
  top.BtnNext->setToolTip("Next Screen");
  top.showRunning();
  CycleTimer->setInterval(set.cycleIntervalMs());

  sound_.start(soundPath);

  CycleTimer->start();
  ShowScreen();
}

PictureRequest TFmThumbViewer::requestFor(int index, Size area, PictureFit fit) const {
  PictureRequest r;
  const std::string& file = PictureFiles[static_cast<std::size_t>(index)];
  r.path = setFilePath(host_.presentationFolder(), SetFolder, file);
  r.name = platform::fromFileText(file);
  r.area = area;
  r.fit = fit;
  return r;
}

void TFmThumbViewer::ShowScreen() {
  const int n = static_cast<int>(PictureFiles.size());
  // Slots at or past n are hidden and marked -1; each slot in use is cleared, captioned and loaded
  // shrink-to-fit at its own size.
  const int s = NextStart;
  screenStart_ = s;
  // With an empty set, the label shows the picture-number text for 0 of 0 instead of a range.
  top.LbImageNum->setText(QString::fromStdString(n == 0 ? imageNumberText(0, 0) : screenRangeText(s, n)));
  top.LbImageNum->adjustSize();
  // One number for the whole screen: all of its slot loads share it, and the next screen or big
  // picture makes all of them stale.
  const unsigned generation = ++generation_;
  loader_.dropPending();
  int index = s;
  for (int slot = 0; slot < kThumbsPerScreen; ++slot) {
    if (index >= n) {
      PnThumb[slot]->hide();
      LbThumbCaption[slot]->hide();
      thumbIndex[slot] = -1;
      continue;
    }
    const std::size_t i = static_cast<std::size_t>(index);
    thumbIndex[slot] = index;
    ImgThumb[slot]->clear();
    LbThumbCaption[slot]->setText(platform::fromFileText(Captions[i]));
    LbThumbCaption[slot]->setToolTip(platform::fromFileText(Links[i]));
    // A screen redrawn while the big view is up, for example after a resize or a menu choice,
    // keeps its panels hidden.
    PnThumb[slot]->setVisible(!bigView());
    LbThumbCaption[slot]->setVisible(!bigView());
    loader_.load(requestFor(index, ImgThumb[slot]->area(), PictureFit::ShrinkToFit),
                 [this, generation, slot, index](const DecodedPicture& d) {
                   // The thumbIndex check drops a picture whose slot has since been given another
                   // index.
                   if (!open_ || generation != generation_ || thumbIndex[slot] != index) return;
                   ImgThumb[slot]->setPicture(d);
                 });
    ++index;
  }
  // Leaves NextStart at the end of this screen; see the overview.
  NextStart = screenEnd(s, n);
}

void TFmThumbViewer::showBigView(bool on) {
  ImageBig->setVisible(on);
  for (int i = 0; i < kThumbsPerScreen; ++i) {
    const bool used = thumbIndex[i] >= 0;
    // Only slots that hold a picture come back when the grid returns.
    PnThumb[i]->setVisible(!on && used);
    LbThumbCaption[i]->setVisible(!on && used);
  }
  if (on) {
    // The big view shows its caption in the ticker panel; leaving the big view gives the bar back
    // its scrolling ticker.
    host_.showTickerPanel();
  } else {
    ImageBig->clear();
    host_.showScrollingTicker();
  }
}

void TFmThumbViewer::stepBig(bool forward) {
  const int n = static_cast<int>(PictureFiles.size());
  // With no pictures the big view is left as it is.
  if (n == 0) return;
  bigIndex_ = forward ? nextPicture(bigIndex_, n) : previousPicture(bigIndex_, n);
  const std::size_t i = static_cast<std::size_t>(bigIndex_);
  top.LbImageNum->setText(QString::fromStdString(imageNumberText(bigIndex_, n)));
  top.LbImageNum->adjustSize();
  const QString link = platform::fromFileText(Links[i]);
  ImageBig->setToolTip(link);
  // The caption goes to the host's panel text, along with the link that the big picture also shows
  // as its tooltip.
  host_.showPanelText(platform::fromFileText(Captions[i]), link);
  const unsigned generation = ++generation_;
  const int index = bigIndex_;
  loader_.dropPending();
  loader_.load(requestFor(index, ImageBig->area(), bigFit_), [this, generation, index](const DecodedPicture& d) {
    // The bigView check also drops a picture that arrives after the user has gone back to the
    // grid.
    if (!open_ || generation != generation_ || index != bigIndex_ || !bigView()) return;
    ImageBig->setPicture(d);
  });
}

void TFmThumbViewer::BtnNextClick() {
  if (!open_) return;
  if (bigView()) {
    stepBig(true);
    return;
  }
  // The timer reaches here through CycleTimerTimer, so in the big view the cycle steps pictures
  // instead of screens.
  NextStart = nextScreenStart(NextStart, static_cast<int>(PictureFiles.size()));
  ShowScreen();
}

void TFmThumbViewer::BtnPrevClick() {
  if (!open_) return;
  if (bigView()) {
    stepBig(false);
    return;
  }
  NextStart = previousScreenStart(NextStart, static_cast<int>(PictureFiles.size()));
  ShowScreen();
}

void TFmThumbViewer::CycleTimerTimer() { BtnNextClick(); }

void TFmThumbViewer::MChPickThumbnailClick(int tag) {
  if (!open_ || tag < 0 || tag >= static_cast<int>(PictureFiles.size())) return;
  // Leaves the big view first, so the chosen screen appears as a grid.
  if (bigView()) ImageBigClick();
  NextStart = tag;
  ShowScreen();
}

void TFmThumbViewer::ImgThumb1Click(int slot) {
  if (!open_ || thumbIndex[slot] < 0) return;
  // One below the clicked picture, so that stepBig's forward step lands on it; for example, a slot
  // showing index 7 sets 6, and the step goes to 7.
  bigIndex_ = thumbIndex[slot] - 1;
  showBigView(true);
  top.BtnPrev->setToolTip("Previous Image");
  top.BtnNext->setToolTip("Next Image");
  stepBig(true);
}

void TFmThumbViewer::ImageBigClick() {
  if (!open_ || !bigView()) return;
  showBigView(false);
  top.BtnPrev->setToolTip("Previous Screen");
  top.BtnNext->setToolTip("Next Screen");
  // Goes back to the screen that holds the last picture seen big, not to the screen the viewer
  // left.
  NextStart = screenHolding(bigIndex_, static_cast<int>(PictureFiles.size()));
  ShowScreen();
}

void TFmThumbViewer::LbThumbCaption1Click(int slot) {
  if (!open_ || thumbIndex[slot] < 0) return;
  // The link comes from the caption tooltip, which ShowScreen filled from Links.
  const QString link = LbThumbCaption[slot]->toolTip();
  CycleTimer->stop();
  // Pauses before dispatching, so the timer and sound are stopped whatever the link does to this
  // window.
  BtnPauseClick();
  // The dispatcher may close this window or open another set in it.
  host_.executeThumbnailLink(link, platform::fromPath(setName(SetFolder)));
}

void TFmThumbViewer::BtnPauseClick() {
  CycleTimer->stop();
  sound_.pause();
  top.showPaused();
}

void TFmThumbViewer::BtnPlayClick() {
  CycleTimer->start();
  sound_.resume();
  top.showRunning();
}

// The viewer then stands still, also after it is restored, until Pause and Play.
void TFmThumbViewer::BtnMinimizeClick() {
  // Only the timer stops; the sound goes on and the top bar keeps its running look.
  CycleTimer->stop();
  showMinimized();
}

void TFmThumbViewer::BtnCloseClick() { close(); }

bool TFmThumbViewer::eventFilter(QObject* watched, QEvent* event) {
  // Acts on release, and only when the left button is released inside the caption. The event is
  // then consumed, so the label does no further handling.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    for (int i = 0; i < kThumbsPerScreen; ++i)
      if (watched == LbThumbCaption[i] && mouse->button() == Qt::LeftButton &&
          LbThumbCaption[i]->rect().contains(mouse->position().toPoint())) {
        LbThumbCaption1Click(i);
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

void TFmThumbViewer::closeEvent(QCloseEvent* event) {
  if (open_) FormClose();
  event->accept();
}

void TFmThumbViewer::FormClose() {
  open_ = false;
  ++generation_;
  loader_.dropPending();
  CycleTimer->stop();
  sound_.stop();
  // Clears the text that the big view may have put in the ticker panel before the scrolling ticker
  // is restored.
  host_.showPanelText({}, {});
  host_.showScrollingTicker();
  // Tells the bar that the viewer has closed; the destructor nulls MainWindow before calling here.
  sendBarMessage(MainWindow, BarMessage::ThumbnailViewerClosed);
}

}  // namespace tavo::player::pictures
