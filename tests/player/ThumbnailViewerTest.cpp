// SPDX-License-Identifier: Apache-2.0
// The thumbnail viewer on sets made here, with a recording bar and sound.

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "player/bar/BarMessageEvent.h"
#include "player/pictures/PictureView.h"
#include "player/thumbnails/TFmThumbViewer.h"
#include "tests/player/PictureWindowFixture.h"

namespace tavo::player::pictures::test {
namespace {

// Stands for the bar: keeps the notices it receives.
class NoticeReceiver : public QWidget {
 public:
  // Notices from the viewer arrive as BarMessageEvent. They are kept and marked handled, and every
  // other event goes on to QWidget.
  bool event(QEvent* e) override {
    if (e->type() == BarMessageEvent::eventType()) {
      notices.push_back(static_cast<BarMessageEvent*>(e)->message);
      return true;
    }
    return QWidget::event(e);
  }
  std::vector<BarMessage> notices;
};

class ThumbViewer : public PictureWindowTest {
 protected:
  // A set of `n` pictures with captions "Caption i" and links "link i".
  std::string makeSet(const std::string& name, int n, const std::string& options = "Cycle Interval=00:07\r\n") {
    // The Title Caption becomes LbTitle. The default options give a 7000 ms cycle.
    std::string ini = "[Thumbnail Options]\r\nTitle Caption=Harbour in Pictures\r\n" + options + "[Images]\r\n";
    for (int i = 1; i <= n; ++i) {
      const std::string pic = "t" + std::to_string(i) + ".jpg";
      // Every picture is 800 x 600 (4:3), which the size checks rely on. Hue i * 25 keeps them
      // apart.
      file(name + "/" + pic, pictureBytes(800, 600, QColor::fromHsv(i * 25 % 360, 200, 200)));
      // Image lines are "ImageN=file|caption|link", and the link shows as the caption's tooltip.
      ini += "Image" + std::to_string(i) + "=" + pic + "|Caption " + std::to_string(i) + "|link " +
             std::to_string(i) + "\r\n";
    }
    file(name + "/Thumbnail.ini", ini);
    return setFolder(name);
  }
  void openSet(const std::string& folder) {
    // The notice receiver is set as the main window, so the viewer's closing notice reaches `bar`.
    w.port().setMainWindow(&bar);
    w.port().setGeometry({0, 50, 1920, 990});
    w.port().setFolder(folder);
    w.port().show();
    w.loader().waitForDone();
  }
  QString number() const { return w.top.LbImageNum->text(); }
  // The captions on view.
  QStringList captions() const {
    QStringList out;
    // Captions of hidden panels are left out, so the list shows only what is on screen.
    for (QLabel* c : w.LbThumbCaption)
      if (!c->isHidden()) out << c->text();
    return out;
  }
  // A left press and release at the widget's centre, sent synchronously, so the click's handler
  // has run before this returns.
  void click(QWidget* target) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
  }

  NoticeReceiver bar;
  TFmThumbViewer w{platform.platform(), host, sound};
};

// Six thumbnails per screen: eight pictures make screens 1-6 and 7-8, one menu entry each.
TEST_F(ThumbViewer, EightPicturesMakeTwoScreensAndTwoMenuEntries) {
  openSet(makeSet("Eight", 8));
  EXPECT_EQ(w.LbTitle->text(), "Harbour in Pictures");
  EXPECT_EQ(number(), "Images 1-6 of 8");
  EXPECT_EQ(captions(), (QStringList{"Caption 1", "Caption 2", "Caption 3", "Caption 4", "Caption 5", "Caption 6"}));
  EXPECT_EQ(w.LbThumbCaption[0]->toolTip(), "link 1");
  ASSERT_EQ(w.PMnImages->actions().size(), 2);
  EXPECT_EQ(w.PMnImages->actions()[0]->text(), "Images 1 - 6");
  EXPECT_EQ(w.PMnImages->actions()[1]->text(), "Images 7 - 8");
  EXPECT_EQ(w.CycleTimer->interval(), 7000);

  w.CycleTimerTimer();
  EXPECT_EQ(number(), "Images 7-8 of 8");
  EXPECT_EQ(captions(), (QStringList{"Caption 7", "Caption 8"}));
  // The last screen fills only two panels and hides the rest.
  for (int i = 2; i < kThumbsPerScreen; ++i) EXPECT_TRUE(w.PnThumb[i]->isHidden()) << i;
  w.BtnNextClick();  // from the last screen to the first
  EXPECT_EQ(number(), "Images 1-6 of 8");
  w.BtnPrevClick();
  EXPECT_EQ(number(), "Images 7-8 of 8");
  w.PMnImages->actions()[0]->trigger();
  EXPECT_EQ(number(), "Images 1-6 of 8");
}

TEST_F(ThumbViewer, ThumbnailsAreDecodedAtTheirShownSizeInTheGrid) {
  openSet(makeSet("Four", 4));
  const ThumbGrid g = thumbGrid(1920, 990);
  for (int i = 0; i < 4; ++i) {
    const Rect& p = g.panels[i];
    EXPECT_EQ(w.PnThumb[i]->geometry(), QRect(p.left, p.top, p.width, p.height)) << i;
    const DecodedPicture& d = w.ImgThumb[i]->picture();
    ASSERT_TRUE(d.readable()) << i;
    // 800 x 600 shrunk into the picture area with its proportions.
    EXPECT_EQ(d.image.height(), g.pictureHeight) << i;
    // The width keeps the 4:3 proportion, rounded to the nearest pixel by adding half of 600. With
    // a height of 150, (120000 + 300) / 600 gives 200.
    EXPECT_EQ(d.image.width(), (800 * g.pictureHeight + 300) / 600) << i;
  }
  EXPECT_EQ(w.PMnImages->actions().size(), 1);
  // With one screen, both steps stay on it.
  w.BtnNextClick();
  EXPECT_EQ(number(), "Images 1-4 of 4");
  w.BtnPrevClick();
  EXPECT_EQ(number(), "Images 1-4 of 4");
}

TEST_F(ThumbViewer, TheBigViewStepsThroughAllPicturesAndReturnsToTheirScreen) {
  settings().setThumbDisplayMethod(2);
  openSet(makeSet("Twelve", 12));
  w.BtnPrevClick();  // previous from the first screen: pictures 7 to 12
  ASSERT_EQ(number(), "Images 7-12 of 12");

  // On screen 7-12, the first thumbnail is picture 7.
  click(w.ImgThumb[0]);  // the 7th picture
  w.loader().waitForDone();
  EXPECT_TRUE(w.bigView());
  EXPECT_EQ(number(), "Image 7 of 12");
  EXPECT_EQ(w.top.BtnPrev->toolTip(), "Previous Image");
  EXPECT_EQ(w.top.BtnNext->toolTip(), "Next Image");
  for (QFrame* p : w.PnThumb) EXPECT_TRUE(p->isHidden());
  EXPECT_TRUE(host.panelShown);
  EXPECT_EQ(host.panelText, "Caption 7");
  EXPECT_EQ(host.panelHotlink, "link 7");
  // Proportional: 800 x 600 into 1920 x 970.
  EXPECT_EQ(w.ImageBig->picture().image.size(), QSize(1293, 970));

  // In the big view, each tick moves one picture: 7 to 12 in five ticks.
  for (int i = 0; i < 5; ++i) w.CycleTimerTimer();
  EXPECT_EQ(number(), "Image 12 of 12");
  w.BtnNextClick();
  EXPECT_EQ(number(), "Image 1 of 12");
  w.BtnPrevClick();
  w.BtnPrevClick();
  EXPECT_EQ(number(), "Image 11 of 12");
  w.BtnNextClick();
  w.BtnNextClick();
  w.BtnNextClick();
  w.BtnNextClick();
  w.BtnNextClick();
  w.BtnNextClick();
  // Next wraps 12 to 1, two Prevs go 1, 12, 11, and seven Nexts go from 11 over 12 and 1 up to 6.
  // Closing the big view then returns to the screen holding 6.
  w.BtnNextClick();  // the 6th: back on the first screen
  click(w.ImageBig);
  EXPECT_FALSE(w.bigView());
  EXPECT_EQ(number(), "Images 1-6 of 12");
  EXPECT_EQ(w.top.BtnNext->toolTip(), "Next Screen");
  EXPECT_FALSE(host.panelShown);

  click(w.ImgThumb[0]);
  w.BtnNextClick();
  w.BtnNextClick();
  w.BtnNextClick();
  w.BtnNextClick();
  w.BtnNextClick();
  w.BtnNextClick();  // the 7th
  click(w.ImageBig);
  EXPECT_EQ(number(), "Images 7-12 of 12");
}

TEST_F(ThumbViewer, ACaptionClickPausesBeforeTheLinkIsExecuted) {
  openSet(makeSet("Eight", 8));
  bool timerWhenExecuted = true, pausedWhenExecuted = false;
  // The host calls this while the link is executed, recording the timer and the Paused label at
  // that moment.
  host.onLink = [&] {
    timerWhenExecuted = w.CycleTimer->isActive();
    pausedWhenExecuted = !w.top.LbPaused->isHidden();
  };
  click(w.LbThumbCaption[2]);
  // The host records the link with the set folder's name.
  EXPECT_EQ(host.calls.last(), "link link 3 in Eight");
  EXPECT_FALSE(timerWhenExecuted);
  EXPECT_TRUE(pausedWhenExecuted);
  EXPECT_FALSE(w.top.BtnPlay->isHidden());
  EXPECT_EQ(w.LbThumbCaption[2]->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ThumbViewer, MinimizingStopsTheViewerUntilPauseAndPlay) {
  openSet(makeSet("Eight", 8));
  // Minimising stops the timer. Showing the window again does not restart it; only Pause then Play
  // does.
  w.top.BtnMinimize->click();
  EXPECT_FALSE(w.CycleTimer->isActive());
  w.showNormal();
  EXPECT_FALSE(w.CycleTimer->isActive());
  w.top.BtnPause->click();
  w.top.BtnPlay->click();
  EXPECT_TRUE(w.CycleTimer->isActive());
}

TEST_F(ThumbViewer, TheSoundRepeatsWhileOpenAndNotPaused) {
  file("Tunes/loop.wav", "RIFF");
  openSet(makeSet("Tunes", 3, "Audio File=loop.wav\r\n"));
  // No Cycle Interval in the file, so the timer uses 15000 ms.
  EXPECT_EQ(w.CycleTimer->interval(), 15000);  // no cycle interval in the file
  sound.end();
  sound.end();
  w.BtnPauseClick();
  sound.end();
  w.BtnPlayClick();
  sound.end();
  // Each end while playing replays the sound. The end during the pause adds no play, and the end
  // after resume plays again.
  EXPECT_EQ(sound.calls, (QStringList{"open loop.wav", "play", "play", "play", "pause", "resume", "play"}));
}

TEST_F(ThumbViewer, ClosingClearsThePanelBringsTheTickerBackAndTellsTheBar) {
  file("Tunes/loop.wav", "RIFF");
  openSet(makeSet("Tunes", 3, "Audio File=loop.wav\r\n"));
  // Clicking the second thumbnail opens the big view with its caption in the host's panel.
  click(w.ImgThumb[1]);
  ASSERT_EQ(host.panelText, "Caption 2");
  w.top.BtnClose->click();
  EXPECT_FALSE(w.open());
  EXPECT_FALSE(w.CycleTimer->isActive());
  EXPECT_EQ(host.panelText, "");
  EXPECT_EQ(host.panelHotlink, "");
  EXPECT_FALSE(host.panelShown);
  EXPECT_EQ(sound.calls.last(), "close");
  // Closing clears and hides the panel, closes the sound and sends the bar one
  // ThumbnailViewerClosed notice.
  EXPECT_EQ(bar.notices, std::vector<BarMessage>{BarMessage::ThumbnailViewerClosed});

  // Shown again: the first screen, thumbnails, not the big view.
  openSet(setFolder("Tunes"));
  EXPECT_FALSE(w.bigView());
  EXPECT_EQ(number(), "Images 1-3 of 3");
  EXPECT_EQ(captions().size(), 3);
}

// A long title takes the room between the picture number and the buttons and
// is shortened at its end only when even that is too narrow.
TEST_F(ThumbViewer, ALongTitleUsesTheFreeSpanOfTheTopBarAndKeepsItsBeginning) {
  const std::string folder = makeSet("Long", 2);
  const QString longTitle = "The Harbour Town Art Gallery presents its summer exhibition of seascapes, "
                            "ferries and fishermen";
  // The set file is rewritten with the long title. Each image's link after the second "|" is
  // empty.
  file("Long/Thumbnail.ini", "[Thumbnail Options]\r\nTitle Caption=" + longTitle.toStdString() +
                                 "\r\n[Images]\r\nImage1=t1.jpg|One|\r\nImage2=t2.jpg|Two|\r\n");
  openSet(folder);
  const QRect title = w.LbTitle->geometry();
  EXPECT_EQ(w.LbTitle->text(), longTitle);
  // The label is at least as wide as the whole title, so nothing is cut and no tooltip is needed.
  EXPECT_GE(title.width(), w.LbTitle->fontMetrics().horizontalAdvance(longTitle));
  EXPECT_GT(title.left(), w.top.LbImageNum->geometry().right());
  EXPECT_LT(title.right(), w.top.BtnPause->x());

  EXPECT_TRUE(w.LbTitle->toolTip().isEmpty());

  // Too long for the whole span: its beginning shows, the whole title is the tooltip.
  const QString tooLong = longTitle + ", " + longTitle + ", " + longTitle + ", " + longTitle;
  file("Long/Thumbnail.ini", "[Thumbnail Options]\r\nTitle Caption=" + tooLong.toStdString() +
                                 "\r\n[Images]\r\nImage1=t1.jpg|One|\r\nImage2=t2.jpg|Two|\r\n");
  openSet(folder);
  const QString shown = w.LbTitle->text();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(tooLong.startsWith(shown.left(shown.size() - 1)));
  EXPECT_EQ(w.LbTitle->toolTip(), tooLong);
  EXPECT_GT(w.LbTitle->geometry().left(), w.top.LbImageNum->geometry().right());
  EXPECT_LT(w.LbTitle->geometry().right(), w.top.BtnPause->x());
}

TEST_F(ThumbViewer, ASetWithoutPicturesShowsItsNameAndNothingHarmful) {
  // "xx" is no usable interval and there is no Images section. The folder name becomes the title.
  file("Empty/Thumbnail.ini", "[Thumbnail Options]\r\nCycle Interval=xx\r\n");
  openSet(setFolder("Empty"));
  EXPECT_EQ(w.LbTitle->text(), "Empty");
  EXPECT_EQ(number(), "Image 0 of 0");
  EXPECT_TRUE(captions().isEmpty());
  EXPECT_TRUE(w.PMnImages->actions().isEmpty());
  w.BtnNextClick();
  w.BtnPrevClick();
  w.CycleTimerTimer();
  // Every handler is called with index 0 on an empty set, and no link may be executed.
  w.ImgThumb1Click(0);
  w.LbThumbCaption1Click(0);
  w.MChPickThumbnailClick(0);
  EXPECT_EQ(number(), "Image 0 of 0");
  EXPECT_FALSE(w.bigView());
  EXPECT_EQ(host.calls.filter("link").size(), 0);
}

}  // namespace
}  // namespace tavo::player::pictures::test
