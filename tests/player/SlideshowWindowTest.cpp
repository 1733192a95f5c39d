// SPDX-License-Identifier: Apache-2.0
// The slideshow window on sets made here, with a recording bar and sound.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "player/pictures/PictureView.h"
#include "player/slideshow/TFmSlideshow.h"
#include "tests/player/PictureWindowFixture.h"

namespace tavo::player::pictures::test {
namespace {

// Slideshow tests on the shared picture-window fixture. File writing, folder lookup, settings, the
// recording host and the recording sound come from PictureWindowTest.
class Slideshow : public PictureWindowTest {
 protected:
  // A set of `n` pictures "p1.jpg" .. with captions "Picture 1" ..; `sync` is
  // the synchronized text file's content, `options` extra option lines.
  std::string makeSet(const std::string& name, int n, const std::string& sync = {},
                      const std::string& options = {}) {
    // The options are spliced in before [Images], so they land in the Slideshow Options section.
    // "00:05" is read as a 5000 ms cycle, and Filename names the synchronized text file.
    std::string ini = "[Slideshow Options]\r\nFilename=SyncEzy.txt\r\nCycle Interval=00:05\r\n" + options + "[Images]\r\n";
    for (int i = 1; i <= n; ++i) {
      const std::string pic = "p" + std::to_string(i) + ".jpg";
      // Each picture gets its own hue, i * 30 mod 360 (30 for p1, 240 for p8). A single pixel can
      // then tell two pictures apart.
      file(name + "/" + pic, pictureBytes(64, 48, QColor::fromHsv(i * 30 % 360, 200, 200)));
      // Each image line is "ImageN=file|caption"; the caption becomes the top panel text and the
      // menu entry.
      ini += "Image" + std::to_string(i) + "=" + pic + "|Picture " + std::to_string(i) + "\r\n";
    }
    file(name + "/Slideshow.ini", ini);
    // A set without synchronized text has no SyncEzy.txt at all, even though Filename still names
    // it.
    if (!sync.empty()) file(name + "/SyncEzy.txt", sync);
    return setFolder(name);
  }
  TFmSlideshow& openSet(const std::string& folder) {
    // A window 1030 high at y 50. The picture area below the top bar is 1030 - kTopBarHeight high.
    w.port().setGeometry({0, 50, 1920, 1030});
    w.port().setFolder(folder);
    w.port().show();
    // Waiting for the loader makes the first picture decoded before any check runs.
    w.loader().waitForDone();
    return w;
  }
  QString number() const { return w.top.LbImageNum->text(); }

  TFmSlideshow w{platform.platform(), host, sound};
};

// With one picture, both steps stay on it. With eight, Prev from 1 wraps to 8 and Next from 8
// wraps to 1.
TEST_F(Slideshow, StepsWrapAroundAndTheMenuJumpsWithoutRestartingTheCycle) {
  openSet(makeSet("One", 1));
  EXPECT_EQ(number(), "Image 1 of 1");
  w.BtnNextClick();
  EXPECT_EQ(number(), "Image 1 of 1");
  w.BtnPrevClick();
  EXPECT_EQ(number(), "Image 1 of 1");
  EXPECT_EQ(w.top.PnTop->text(), "Picture 1");

  openSet(makeSet("Eight", 8));
  ASSERT_EQ(w.PMnImages->actions().size(), 8);
  // A menu entry is the picture number, then the caption with "&" as its shortcut marker.
  EXPECT_EQ(w.PMnImages->actions()[4]->text(), "   5    &Picture 5");
  w.BtnPrevClick();
  EXPECT_EQ(number(), "Image 8 of 8");
  w.BtnNextClick();
  EXPECT_EQ(number(), "Image 1 of 8");

  w.PMnImages->actions()[4]->trigger();
  EXPECT_EQ(number(), "Image 5 of 8");
  EXPECT_EQ(w.top.PnTop->text(), "Picture 5");
  // Opening the menu ticks only the current picture's entry.
  w.PMnImagesPopup();
  for (QAction* e : w.PMnImages->actions()) EXPECT_EQ(e->isChecked(), e == w.PMnImages->actions()[4]) << e->text().toStdString();
  // The jump through the menu leaves the timer running at 5000 ms, and one tick moves on from 5 to
  // 6.
  EXPECT_TRUE(w.TimerSlideShow->isActive());
  EXPECT_EQ(w.TimerSlideShow->interval(), 5000);
  w.TimerSlideShowTimer();
  EXPECT_EQ(number(), "Image 6 of 8");
}

TEST_F(Slideshow, EveryShowingRereadsTheSetAndStartsAtTheFirstPicture) {
  const std::string folder = makeSet("Eight", 8);
  openSet(folder);
  w.BtnNextClick();
  w.BtnNextClick();
  w.port().close();
  // The set file is rewritten with three images. p4 to p8 stay on disk but are no longer listed,
  // so the count comes from the file alone.
  makeSet("Eight", 3);  // the author changed the set meanwhile
  openSet(folder);
  EXPECT_EQ(number(), "Image 1 of 3");
  EXPECT_EQ(w.PMnImages->actions().size(), 3);
}

TEST_F(Slideshow, SynchronizedLinesGoToTheTickerPanelAndClosingBringsTheTickerBack) {
  // Two lines for four pictures: pictures 3 and 4 have no text.
  openSet(makeSet("Harbour", 4, "Boats at dawn|Slideshow Night\r\nThe old pier|\r\n"));
  EXPECT_EQ(host.calls, QStringList{"panel"});
  EXPECT_TRUE(host.panelShown);
  EXPECT_EQ(host.panelText, "Boats at dawn");
  EXPECT_EQ(host.panelHotlink, "Slideshow Night");
  // The hotlink is also shown as the picture's tooltip.
  EXPECT_EQ(w.Image1->toolTip(), "Slideshow Night");
  w.BtnNextClick();
  EXPECT_EQ(host.panelText, "The old pier");
  EXPECT_EQ(host.panelHotlink, "");
  w.BtnNextClick();
  // Picture 3 has no line, so the panel text is cleared rather than kept from picture 2.
  EXPECT_EQ(host.panelText, "");

  w.top.BtnClose->click();
  EXPECT_FALSE(w.open());
  EXPECT_FALSE(w.TimerSlideShow->isActive());
  EXPECT_EQ(host.calls, (QStringList{"panel", "ticker"}));
  EXPECT_FALSE(host.panelShown);
}

TEST_F(Slideshow, PauseStopsPicturesAndSoundAndShowsTheLabelLeftOfTheButton) {
  // The recording sound only logs calls, so the file need only exist.
  file("Sounds/tune.wav", "RIFF");
  openSet(makeSet("Sounds", 3, {}, "Audio File=tune.wav\r\n"));
  EXPECT_EQ(sound.calls, (QStringList{"open tune.wav", "play"}));
  // When paused, Play takes the Pause button's place, and the label's right edge sits 4 pixels
  // left of it.
  const int pauseLeft = w.top.BtnPause->x();

  w.top.BtnPause->click();
  EXPECT_FALSE(w.TimerSlideShow->isActive());
  EXPECT_TRUE(w.top.BtnPause->isHidden());
  EXPECT_FALSE(w.top.BtnPlay->isHidden());
  EXPECT_FALSE(w.top.LbPaused->isHidden());
  EXPECT_EQ(w.top.LbPaused->text(), "(Paused)");
  EXPECT_EQ(w.top.LbPaused->x() + w.top.LbPaused->width(), pauseLeft - 4);
  EXPECT_EQ(w.top.BtnPlay->x(), pauseLeft);
  EXPECT_EQ(sound.calls.last(), "pause");

  w.top.BtnPlay->click();
  EXPECT_TRUE(w.TimerSlideShow->isActive());
  EXPECT_TRUE(w.top.LbPaused->isHidden());
  EXPECT_FALSE(w.top.BtnPause->isHidden());
  EXPECT_EQ(sound.calls.last(), "resume");
}

TEST_F(Slideshow, TheSoundIsHeardTwiceAndASetWithoutSoundIsSilent) {
  file("Sounds/tune.wav", "RIFF");
  openSet(makeSet("Sounds", 3, {}, "Audio File=tune.wav\r\n"));
  // Each end() reports that the sound finished. Only the first end replays it, so the calls hold
  // two plays in all.
  sound.end();
  sound.end();
  EXPECT_EQ(sound.calls, (QStringList{"open tune.wav", "play", "play"}));
  w.port().close();
  EXPECT_EQ(sound.calls.last(), "close");

  sound.calls.clear();
  openSet(makeSet("Quiet", 3));
  // An end report arriving while a set without sound is open must not start anything.
  sound.end();  // a late report of the old sound
  w.port().close();
  EXPECT_TRUE(sound.calls.isEmpty()) << sound.calls.join(", ").toStdString();

  // A sound file that is named but missing, or that leaves the presentation, is silent too.
  openSet(makeSet("Missing", 2, {}, "Audio File=gone.wav\r\n"));
  // Both the missing file and the path climbing out of the presentation are skipped before any
  // open call.
  openSet(makeSet("Outside", 2, {}, "Audio File=..\\..\\..\\tune.wav\r\n"));
  EXPECT_TRUE(sound.calls.isEmpty()) << sound.calls.join(", ").toStdString();
}

// The stretched case shows the area is 1920 x 1010. Proportional scales 3000 x 1000 by 1920 / 3000
// = 0.64 to 1920 x 640 and centres it at (1010 - 640) / 2 = 185. Own size keeps the 1000 height,
// takes the middle 1920 columns and sits at (1010 - 1000) / 2 = 5.
TEST_F(Slideshow, PicturesAreDecodedForTheirAreaByTheDisplayMethod) {
  file("Big/wide.png", pictureBytes(3000, 1000, Qt::red, "PNG"));
  file("Big/Slideshow.ini", "[Images]\r\nImage1=wide.png|Wide\r\n");
  const Size area{1920, 1030 - kTopBarHeight};
  struct Case {
    int method;
    Size decoded;
    Rect target;
  } cases[] = {
      {1, {1920, 1000}, {0, 5, 1920, 1000}},     // own size: the middle of the picture
      {2, {1920, 640}, {0, 185, 1920, 640}},     // proportional
      {3, {1920, 1010}, {0, 0, 1920, 1010}},     // stretched (the default)
      {7, {1920, 1000}, {0, 5, 1920, 1000}},     // anything else: own size
  };
  for (const Case& c : cases) {
    // The display method is read at each showing, so it is set before openSet and the window is
    // closed after each case.
    settings().setSlideDisplayMethod(c.method);
    openSet(setFolder("Big"));
    const DecodedPicture& d = w.Image1->picture();
    ASSERT_TRUE(d.readable()) << c.method;
    EXPECT_EQ(w.Image1->area(), area);
    EXPECT_EQ((Size{d.image.width(), d.image.height()}), c.decoded) << c.method;
    EXPECT_EQ(d.target, c.target) << c.method;
    w.port().close();
  }
}

TEST_F(Slideshow, TheNextPictureIsDecodedAheadSoATickOnlySwapsIt) {
  openSet(makeSet("Eight", 8));
  const QImage first = w.Image1->picture().image;
  ASSERT_FALSE(first.isNull());
  // Right after the tick, with no wait, the second picture's pixel already differs. This relies on
  // it having been decoded ahead while the first one showed.
  w.TimerSlideShowTimer();
  // No wait for the decoder: the picture on screen is already the second one.
  const QImage second = w.Image1->picture().image;
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(second.pixel(10, 10), first.pixel(10, 10));
  // A jump through the menu decodes on demand; the old picture stays until it is ready.
  w.MChPickImageClick(5);
  // Until the loader finishes, the jump leaves the previous picture on screen.
  EXPECT_EQ(w.Image1->picture().image.pixel(10, 10), second.pixel(10, 10));
  w.loader().waitForDone();
  EXPECT_NE(w.Image1->picture().image.pixel(10, 10), second.pixel(10, 10));
}

// A missing file, a text file and a path leaving the folder each fail to decode. Each shows its
// name as written in the set file, and the timer still steps past it, wrapping to 1 after three
// ticks.
TEST_F(Slideshow, UnreadableAndHostilePicturesShowTheirNameAndTheShowGoesOn) {
  file("Odd/notes.jpg", "this is a text file");
  file("Odd/Slideshow.ini",
       "[Images]\r\nImage1=missing.jpg|Missing\r\nImage2=notes.jpg|Text\r\nImage3=..\\..\\..\\..\\etc\\passwd|Out\r\n");
  openSet(setFolder("Odd"));
  for (const char* name : {"missing.jpg", "notes.jpg", "..\\..\\..\\..\\etc\\passwd"}) {
    EXPECT_FALSE(w.Image1->picture().readable()) << name;
    EXPECT_EQ(w.Image1->picture().unreadableName, name);
    w.TimerSlideShowTimer();
    w.loader().waitForDone();
  }
  EXPECT_EQ(number(), "Image 1 of 3");
  // Grabbing forces a paint of the name-only picture.
  w.Image1->grab();  // paints the name without trouble
}

TEST_F(Slideshow, ASetWithoutPicturesShowsItsNameAndZeroOfZero) {
  // "  :  " is no usable interval, so the timer falls back to 15000 ms. The empty Image1 leaves no
  // pictures, so the folder name becomes the caption.
  file("Empty/Slideshow.ini", "[Slideshow Options]\r\nCycle Interval=  :  \r\n[Images]\r\nImage1=\r\n");
  openSet(setFolder("Empty"));
  EXPECT_EQ(number(), "Image 0 of 0");
  EXPECT_EQ(w.top.PnTop->text(), "Empty");
  EXPECT_EQ(w.TimerSlideShow->interval(), 15000);  // an unusable interval
  // Every control is called on the empty set, and the count must stay 0 of 0.
  w.BtnNextClick();
  w.BtnPrevClick();
  w.TimerSlideShowTimer();
  w.MChPickImageClick(0);
  w.BtnPauseClick();
  w.BtnPlayClick();
  EXPECT_EQ(number(), "Image 0 of 0");
  EXPECT_TRUE(w.PMnImages->actions().isEmpty());
}

TEST_F(Slideshow, ThePlaylistPausesAndResumesTheCycleThroughThePort) {
  openSet(makeSet("Eight", 8));
  // A pause from the port shows the Paused label as the button would.
  w.port().pause();
  EXPECT_FALSE(w.TimerSlideShow->isActive());
  EXPECT_FALSE(w.top.LbPaused->isHidden());
  w.port().resumeCycle();
  EXPECT_TRUE(w.TimerSlideShow->isActive());
  EXPECT_FALSE(w.top.LbPaused->isHidden());  // only the timer: the label stays
  w.port().close();
  // After close, resumeCycle must not restart the timer.
  w.port().resumeCycle();  // a closed window does not start cycling
  EXPECT_FALSE(w.TimerSlideShow->isActive());
}

}  // namespace
}  // namespace tavo::player::pictures::test
