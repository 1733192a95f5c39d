// SPDX-License-Identifier: Apache-2.0
// Loading a channel: its settings (buttons, sponsor pictures, playlist
// button), its ticker text and streaming ad, and the switch to another channel.

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <limits>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "format/Links.h"
#include "format/ProviderSettings.h"
#include "format/TickerText.h"
#include "platform/QtText.h"
#include "player/bar/BarWidgets.h"
#include "player/bar/Glyphs.h"
#include "player/bar/TFmMain.h"
#include "player/bar/BarAccess.h"
#include "player/logic/BarLayout.h"
#include "ticker/TQxScroller.h"
#include "ticker/TScrollerItem.h"

namespace tavo::player {

// What the ticker file reader keeps of a line is enough for all an item shows.
static_assert(ticker::TScrollerItem::kMaxTextLength * 3 < static_cast<qsizetype>(kMaxShownTextBytes));

using barwidgets::setLeft;
using barwidgets::toQColor;

namespace {

// A picture file read first by the decoder its name says: asked without a
// format, the reader loads every image plugin to ask each whether it reads
// the file, before it takes the PNG decoder it has built in. A file whose
// name does not say what it holds is read as any other.
QImage readPicture(const QString& path) {
  QImageReader byName(path, QFileInfo(path).suffix().toLower().toLatin1());
  byName.setAutoDetectImageFormat(false);
  QImage image = byName.read();
  if (image.isNull()) image = QImageReader(path).read();
  return image;
}

}  // namespace

// ---------------------------------------------------------------------------
// Channels
// ---------------------------------------------------------------------------

// A channel whose folder has lost its "!Tavo.ini" cannot become current: says so.
bool TFmMain::switchFailed(int index) {
  const std::string& folder = channels_.SubscriberFolders()[static_cast<std::size_t>(index)];
  if (fileExistsIn(folder, "!Tavo.ini")) return false;
  const QString name = platform::fromFileText(channels_.SubscriberNames()[static_cast<std::size_t>(index)]);
  platform_.messages.showInfo(name.isEmpty() ? QString("That subscriber does not exist")
                                             : "Subscriber " + name + " does not exist");
  return true;
}

void TFmMain::MChChangeSubscriberClick(SwitchSender sender, QAction* entry) {
  if (peers_.thumbnails && peers_.thumbnails->isVisible()) peers_.thumbnails->close();
  if (peers_.slideshow && peers_.slideshow->isVisible()) peers_.slideshow->close();

  if (sender == SwitchSender::ChannelEntry && entry) {
    const int index = entry->data().toInt();
    if (!channels_.has(index)) return;
    if (switchFailed(index)) {
      // The previous channel stays current, and its entry stays ticked.
      if (channels_.CurrentSubscriber() < static_cast<int>(channelEntries_.size()))
        channelEntries_[static_cast<std::size_t>(channels_.CurrentSubscriber())]->setChecked(true);
      return;
    }
    channels_.choose(index);
    entry->setChecked(true);
  } else {
    const QString current = platform::fromFileText(channels_.currentName());
    for (QAction* e : channelEntries_)
      if (e->toolTip().compare(current, Qt::CaseInsensitive) == 0) {
        e->setChecked(true);
        break;
      }
  }

  // A switch the playlist did not ask for ends the running playlist, so that
  // its timer does not go on in the new channel's list.
  if (sender != SwitchSender::ThumbnailViewer && peers_.playlist) peers_.playlist->stop();
  settings_.setActiveSubscriber(channels_.currentName());
  channels_.showCurrent();
  LoadSubscriberSettings();
  LoadTicker(channels_.channelFile("Ticker.Txt").value_or(std::string()));
  if (peers_.playlist) peers_.playlist->loadPlaylist(channels_.SubscriberFolder());
  CloseSearchField();
  ArrangeBar();
  LoadStreamingAd();
  if (sender == SwitchSender::ThumbnailViewer) BtnStartPlayListClick();
}

// ---------------------------------------------------------------------------
// The channel's settings: buttons, sponsor pictures, playlist button
// ---------------------------------------------------------------------------

void TFmMain::LoadSubscriberSettings() {
  PMnButtons->clear();
  TimerStreamingAd->stop();
  BtnMenu->hide();

  const provider::ProviderSettings settings =
      provider::readProviderSettings(channels_.SubscriberFolder(), ReadMode::Player);
  const provider::SponsorOptions& sponsor = settings.sponsor;
  BrowserChoice = settings.browser.browser.empty() ? provider::kBrowserDefault : settings.browser.browser;
  StreamingAdFile = sponsor.streamingAdText;

  // Buttons without caption are not in the list: they stay empty here.
  std::vector<QString> captions(provider::kMaxButtons), actions(provider::kMaxButtons);
  std::vector<int> lengths(provider::kMaxButtons, 0);
  for (const provider::ButtonEntry& button : settings.buttons) {
    if (button.number < 1 || button.number > provider::kMaxButtons) continue;
    const std::size_t n = static_cast<std::size_t>(button.number - 1);
    captions[n] = platform::fromFileText(doubleChar(button.caption, '&'));
    actions[n] = platform::fromFileText(button.action);
    lengths[n] = static_cast<int>(captions[n].size());
  }
  const layout::ButtonRow row = layout::buttonRow(lengths, buttonTextBold_, !StreamingAdFile.empty(),
                                                  BtnStartPlayList->x());
  Bevel1->setGeometry(row.bevelLeft, Bevel1->y(), row.bevelWidth, Bevel1->height());
  for (std::size_t n = 0; n < captions.size(); ++n) PlaceButton(static_cast<int>(n), captions[n], actions[n], row);

  setSubTickerSpan(row.subTickerLeft, row.subTickerWidth);
  setLeft(BtnFFPlaylist, row.ffLeft);
  setLeft(BtnRewindPlaylist, row.rewindLeft);
  setLeft(BtnStopPlaylist, row.stopLeft);
  setLeft(BtnPlayPlaylist, row.playLeft);
  setLeft(BtnPausePlaylist, row.pauseLeft);

  CaptionText = sponsor.captionText;
  TimerStreamingAd->setInterval(sponsor.streamingAdIntervalMs());

  setSponsorPicture(ImgAdSponsor, sponsor.boxImage, sponsor.boxLink, Fallback::BuiltInSponsorBox);
  setSponsorPicture(ImgSponsorLogo, sponsor.logoImage, sponsor.logoLink, Fallback::Empty);

  refreshBullets();

  if (fileExistsIn(channels_.SubscriberFolder(), "PlayList.ini")) {
    BtnStartPlayList->show();
  } else {
    ShowPlayButton();
    BtnStartPlayList->hide();
  }
  access_->buttonsChanged();
  access_->channelShown(platform::fromFileText(channels_.currentName()));
}

// One button of the row: shown with its caption and action, hidden, or moved
// into the menu of buttons that did not fit.
void TFmMain::PlaceButton(int n, const QString& caption, const QString& action, const layout::ButtonRow& row) {
  QToolButton* button = Buttons[static_cast<std::size_t>(n)];
  const layout::ButtonSlot& slot = row.buttons[static_cast<std::size_t>(n)];
  if (caption.isEmpty()) {
    button->hide();
    return;
  }
  button->setText(caption);
  button->setToolTip(action);
  QPalette pal = button->palette();
  const bool channelLink = startsWithIgnoreCase(platform::toFileText(action), "Subscriber");
  pal.setColor(QPalette::ButtonText, channelLink ? QColor(255, 0, 0) : QColor(0, 0, 0));
  button->setPalette(pal);
  button->setGeometry(slot.left, button->y(), slot.width, layout::kButtonHeight);
  button->setVisible(slot.visible);
  if (slot.inMenu) {
    QAction* entry = PMnButtons->addAction(caption);
    entry->setToolTip(action);
    entry->setData(action);
    connect(entry, &QAction::triggered, this, [this, entry] { ExecuteLink(entry->data().toString()); });
    if (BtnMenu->isHidden()) {
      setLeft(BtnMenu, row.menuButtonLeft);
      BtnMenu->show();
    }
  }
}

// A sponsor picture: the channel's file when it names one that exists and can
// be shown, else the fallback (the built-in sponsor box, or an empty logo), so
// that one sponsor's picture never stays on another sponsor's channel.
void TFmMain::setSponsorPicture(QLabel* picture, const std::string& image, const std::string& link,
                                Fallback fallback) {
  picture->setToolTip(platform::fromFileText(link));
  QPixmap pix;
  if (const std::optional<std::string> file = channels_.channelFile(image))
    pix = QPixmap::fromImage(readPicture(platform::fromPath(*file)));
  // Pictures are made for the screen's device pixel ratio: a picture with
  // more pixels than the box keeps them, up to the ratio, and shows sharp.
  const qreal ratio = picture->devicePixelRatioF();
  if (pix.isNull()) {
    // The built-in box is drawn the first time a channel needs it.
    if (fallback == Fallback::BuiltInSponsorBox) {
      if (builtInSponsorBox_.isNull() || !qFuzzyCompare(builtInSponsorBox_.devicePixelRatio(), ratio))
        builtInSponsorBox_ = glyphs::builtInSponsorBox(ratio);
      pix = builtInSponsorBox_;
    }
  } else if (pix.width() > picture->width() || pix.height() > picture->height()) {
    const QSize box = picture->size() * ratio;
    if (pix.width() > box.width() || pix.height() > box.height())
      pix = pix.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pix.setDevicePixelRatio(std::max(static_cast<qreal>(pix.width()) / picture->width(),
                                     static_cast<qreal>(pix.height()) / picture->height()));
  }
  picture->setPixmap(pix);
}

// A sponsor picture's link is a document in the channel folder or an address;
// a file name that names nothing opens nothing.
void TFmMain::sponsorClick(QLabel* picture) {
  QString target = picture->toolTip();
  const std::string stored = platform::toFileText(target);
  if (const std::optional<std::string> file = channels_.channelFile(stored))
    target = platform::fromPath(*file);
  else if (!isAddress(stored))
    return;
  OpenInBrowser(target);
}

// ---------------------------------------------------------------------------
// Playlist area and streaming ad
// ---------------------------------------------------------------------------

void TFmMain::ShowPlayButton() {
  for (QToolButton* b : {BtnPausePlaylist, BtnPlayPlaylist, BtnStopPlaylist, BtnRewindPlaylist, BtnFFPlaylist})
    b->hide();
  BtnStartPlayList->show();
  // Only an ad that was loaded for this channel shows.
  if (!StreamingAdFile.empty() && SubTicker->Items().Count() > 0) {
    showSubTicker(true);
    TimerStreamingAd->start();
  }
}

void TFmMain::ShowPlaylistControls() {
  TimerStreamingAd->stop();
  BtnStartPlayList->hide();
  showSubTicker(false);
  for (QToolButton* b : {BtnPausePlaylist, BtnPlayPlaylist, BtnStopPlaylist, BtnRewindPlaylist, BtnFFPlaylist})
    b->show();
}

void TFmMain::LoadStreamingAd() {
  StreamingAdLines.clear();
  const std::optional<std::string> adFile = channels_.channelFile(StreamingAdFile);
  if (!adFile) {
    // No usable ad on this channel: nothing of the previous channel's ad, its
    // items or its timer, stays.
    TimerStreamingAd->stop();
    SubTicker->setActive(false);
    SubTicker->Items().Clear();
    SubTicker->hide();
    SubTicker->lower();
    return;
  }
  const std::vector<TickerLine> lines = readTickerText(*adFile, ReadMode::Player);
  for (const TickerLine& line : lines) StreamingAdLines.push_back(line.text);
  StreamingAdLine = 0;

  SubTicker->setActive(false);
  SubTicker->setLinkFolder(platform::fromPath(channels_.SubscriberFolder()));
  ticker::TScrollerCollection& items = SubTicker->Items();
  items.Clear();
  const QColor bar = toQColor(WinColor{static_cast<std::uint32_t>(layout::kBarColor)});
  SubTicker->setColor(bar);
  items.Add()->setMargin(static_cast<quint16>(std::clamp(SubTicker->width(), 0, 65535)));
  QFont font("Arial");
  font.setPointSize(8);
  for (const TickerLine& line : lines) {
    ticker::TScrollerItem* item = items.Add();
    item->setFont(font);
    item->setFontColor(Qt::black);
    item->setBackground(bar);
    item->setText1(platform::fromFileText(line.text));
    item->setHyperlink(platform::fromFileText(line.hotlink));
  }
  SubTicker->setActive(true);
  // Loaded after the play face went up (a channel switch loads the settings
  // first): the ad shows now.
  if (BtnPausePlaylist->isHidden()) {
    showSubTicker(true);
    TimerStreamingAd->start();
  }
}

// ---------------------------------------------------------------------------
// The channel's ticker
// ---------------------------------------------------------------------------

// A ticker text may hold hundreds of thousands of lines while the bar shows
// only a few: the band's first three items (gap, caption, bullet) are made
// at once, each line and its bullet only when the band comes near them (the
// line is read from the file and measured then), and they are dropped again
// once the band has long left them. A long text costs the switch the scan of
// its line ends, and nothing after that but the lines on the screen.
void TFmMain::LoadTicker(const std::string& file) {
  Ticker->setActive(false);
  Ticker->Reset();
  Ticker->setGeometry(layout::kTickerLeft, Ticker->y(), layout::tickerWidth(BtnSearch->x()), Ticker->height());
  Ticker->setShowHyperlinkHint(true);
  // "exec:" links, which the control starts itself, belong to the channel.
  Ticker->setLinkFolder(platform::fromPath(channels_.SubscriberFolder()));
  ticker::TScrollerCollection& items = Ticker->Items();
  items.Clear();
  tickerLines_ = {};

  ticker::TScrollerItem* gap = items.Add();
  gap->setMargin(static_cast<quint16>(std::clamp(layout::tickerGap(Ticker->width()), 0, 65535)));
  ticker::TScrollerItem* caption = items.Add();
  caption->setFont(TickerFont);
  caption->setFontColor(Qt::white);
  caption->setMargin(30);
  caption->setText1(platform::fromFileText(CaptionText));
  items.Add()->setBitmap(bullet_);
  if (isFile(file)) {
    tickerLines_ = TickerLineIndex::open(file, ReadMode::Player);
    const std::size_t lines = std::min<std::size_t>(tickerLines_.count(), (std::numeric_limits<int>::max() - 3) / 2);
    items.SetLazyItems(static_cast<int>(2 * lines),
                       [this](int lazyIndex, ticker::TScrollerItem& item) { fillTickerLine(lazyIndex, item); });
  }
  Ticker->setActive(true);
  ApplyTickerFont();
}

// Each line is its text item, with the ticker font set before its text so that
// it is measured once, and a bullet.
void TFmMain::fillTickerLine(int lazyIndex, ticker::TScrollerItem& item) {
  if (lazyIndex % 2 == 1) {
    item.setBitmap(bullet_);
    return;
  }
  const TickerLine line = tickerLines_.line(static_cast<std::size_t>(lazyIndex / 2));
  item.setFont(TickerFont);
  item.setFontColor(TickerFontColor);
  item.setMargin(30);
  item.setText1(platform::fromFileText(line.text));
  const QString link = platform::fromFileText(line.hotlink);
  item.setHyperlink(link);
  item.setHint(link);
}

}  // namespace tavo::player
