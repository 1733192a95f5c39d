// SPDX-License-Identifier: Apache-2.0
// The presentation check on a fixture presentation that holds one fault of
// each kind, and the picture sizes it reads from file headers.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <filesystem>

#include "creator/logic/PictureHeader.h"
#include "creator/logic/PresentationCheck.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {

// Printed in full when a comparison fails.
void PrintTo(const CheckFinding& f, std::ostream* os) {
  *os << "{" << f.provider << ", " << f.channel << ", step " << f.step << ", " << kindText(f.kind) << ", " << f.where
      << ", " << f.name << ", " << problemText(f) << "}";
}

namespace {

namespace fs = std::filesystem;
using K = CheckedKind;
using P = CheckProblem;

// A BMP header of the given size (the pixels are not needed for the check).
std::string bmpHeader(int width, int height) {
  // The 54 bytes are a 14-byte file header followed by a 40-byte info header. Every byte not set
  // below stays zero, so the bit depth and compression read as zero.
  std::string b(54, '\0');
  // le32 stores v little-endian, low byte first, at offset at. A negative value goes through
  // uint32_t, so -40 is stored as D8 FF FF FF.
  auto le32 = [&b](std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  // The file size at offset 2 and the pixel data offset at 10 are both 54, since no pixels follow.
  // Offset 14 holds the info header size.
  le32(2, 54);
  le32(10, 54);
  le32(14, 40);
  // Width sits at offset 18 and height at 22. The mending step below writes a height of -40 and
  // expects the size finding to clear, so the check reads that header as 40 x 40.
  le32(18, width);
  le32(22, height);
  return b;
}

class PresentationCheckTest : public ::testing::Test {
 protected:
  // Saves a real w x h picture in the given format under the temp folder, making parent folders
  // first, and returns its full path. A failed save is a non-fatal failure and the path is still
  // returned.
  std::string image(const std::string& relative, int w, int h, const char* format) {
    const std::string path = t / relative;
    fs::create_directories(fs::path(path).parent_path());
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    EXPECT_TRUE(picture.save(QString::fromStdString(path), format));
    return path;
  }
  // Every test builds its fixture in this folder; t / relative gives a path inside it.
  tavo::test::TempFolder t;
};

TEST_F(PresentationCheckTest, FindsOneFaultOfEachKindWithTheStepThatMendsIt) {
  const std::string show = t.mkdir("Show");
  // News: sponsor pictures, buttons, no ticker text, a playlist, a slideshow.
  t.write("Show/News/!Tavo.ini",
          "[Sponsor Options]\r\nSponsor Logo Image=logo.bmp\r\nSponsor Box Image=BOX.PNG\r\n"
          "Sponsor Logo Link=http://www.example.com/\r\nSponsor Box Link=..\\..\\secret.txt\r\n"
          "[Buttons]\r\nButton1=Menu\r\nAction1=menu.pdf\r\nButton2=Show\r\nAction2=Slideshow Gone\r\n"
          "Button3=Sports\r\nAction3=Subscriber Sports\r\nButton4=Etc\r\nAction4=/etc/passwd\r\n"
          "Button5=Web\r\nAction5=www.example.com\r\nButton6=Beach\r\nAction6=SlideShow beach\r\n");
  // Only a 50 x 50 header is written, which is enough for the size check; the expected detail says
  // a sponsor logo should be 40 x 40.
  t.write("Show/News/logo.bmp", bmpHeader(50, 50));
  // The settings name BOX.PNG but the file is box.png, and no finding is expected, so the lookup
  // ignores letter case and 120 x 24 passes.
  image("Show/News/box.png", 120, 24, "PNG");
  // Item 2's options name beach.txt, which never exists, giving the step 6 finding; "Slideshow
  // Beach" finds its folder.
  t.write("Show/News/Playlist.ini",
          "[Playlist]\r\n1=clip.avi\r\n2=Slideshow Beach|00:10\r\n"
          "[Playlist Options]\r\n2=Ticker On,Media Controls On,beach.txt\r\n");
  t.write("Show/News/Beach/Slideshow.ini",
          "[Slideshow Options]\r\nAudio File=..\\..\\..\\x.mp3\r\n[Images]\r\nImage1=a.jpg|Sand\r\nImage2=b.jpg|Sea\r\n");
  // A.JPG satisfies Image1 a.jpg without regard to case, so only picture 2 is missing.
  image("Show/News/Beach/A.JPG", 8, 8, "JPEG");
  t.write("Show/x.mp3", "not in the set folder, and the name leads further out");
  // Sports: a ticker line naming a missing page, a thumbnail set with a
  // caption link to a missing document and a picture that links out of the folder.
  t.write("Show/Sports/!Tavo.ini", "");
  t.write("Show/Sports/Ticker.txt", "Scores|scores.htm\r\nTide tables|Subscriber News\r\n");
  t.write("Show/Sports/Cards/Thumbnail.ini",
          "[Images]\r\nImage1=c.jpg|Cards|..\\News\\menu.pdf\r\nImage2=evil.jpg|Evil|\r\n");
  image("Show/Sports/Cards/c.jpg", 8, 8, "JPEG");
  const std::string outside = t.write("outside.jpg", "x");
  // evil.jpg is a symlink to a file outside Show. It is reported as leaving the folder although
  // its name stays inside, so links are followed.
  fs::create_symlink(outside, t / "Show/Sports/Cards/evil.jpg");

  // Fields are provider index, channel, step, kind, place, name, problem and detail. Order counts:
  // channels come as listed, and within News the findings run sponsor, buttons, ticker, playlist,
  // slideshow rather than by step. Buttons 3, 5 and 6 give nothing.
  const std::vector<CheckFinding> expected{
      {0, "News", 4, K::Picture, "Sponsor logo", "logo.bmp", P::WrongSize, "50 x 50, should be 40 x 40"},
      {0, "News", 4, K::Link, "Sponsor box link", "..\\..\\secret.txt", P::LeavesFolder, ""},
      {0, "News", 8, K::Link, "Button 1 \"Menu\"", "menu.pdf", P::Missing, ""},
      {0, "News", 8, K::Set, "Button 2 \"Show\"", "Slideshow Gone", P::Missing, ""},
      {0, "News", 8, K::Link, "Button 4 \"Etc\"", "/etc/passwd", P::LeavesFolder, ""},
      {0, "News", 4, K::TickerText, "Idle ticker text", "Ticker.txt", P::NoTickerText, ""},
      {0, "News", 5, K::PlaylistItem, "Playlist item 1", "clip.avi", P::Missing, ""},
      {0, "News", 6, K::SyncFile, "Playlist item 2 text", "beach.txt", P::Missing, ""},
      {0, "News", 2, K::Sound, "Slideshow Beach sound", "..\\..\\..\\x.mp3", P::LeavesFolder, ""},
      {0, "News", 2, K::Picture, "Slideshow Beach picture 2", "b.jpg", P::Missing, ""},
      {1, "Sports", 4, K::Link, "Ticker.txt line 1", "scores.htm", P::Missing, ""},
      {1, "Sports", 3, K::Link, "Thumbnails Cards picture 1 link", "..\\News\\menu.pdf", P::Missing, ""},
      {1, "Sports", 3, K::Picture, "Thumbnails Cards picture 2", "evil.jpg", P::LeavesFolder, ""},
  };
  // Each channel's position in the given list becomes its findings' provider number.
  EXPECT_EQ(checkPresentation(show, {"News", "Sports"}), expected);

  // Mending the files clears their findings; the rest stay.
  t.write("Show/News/menu.pdf", "%PDF");
  // A ticker line with an empty link still counts as ticker text.
  t.write("Show/News/Ticker.txt", "Welcome|\r\n");
  t.write("Show/News/logo.bmp", bmpHeader(40, -40));
  const std::vector<CheckFinding> after = checkPresentation(show, {"News", "Sports"});
  // Four findings go: button 1, the thumbnail link through ..\News\menu.pdf, the ticker text and
  // the logo size, leaving 9 of 13.
  EXPECT_EQ(after.size(), expected.size() - 4);
  for (const CheckFinding& f : after) {
    EXPECT_NE(f.name, "menu.pdf");
    EXPECT_NE(f.problem, P::NoTickerText);
    EXPECT_NE(f.problem, P::WrongSize);
  }
}

TEST_F(PresentationCheckTest, ChannelLinksAndSetsAreFoundOnlyWhereThePlayerLooks) {
  const std::string show = t.mkdir("Show");
  // B's settings file is !TAVO.INI and the action says "b", so both names match without regard to
  // case. NotAChannel has a folder but no settings file, and ..\.. climbs out. TavoSetup and
  // Thumbnail Pics are accepted.
  t.write("Show/A/!Tavo.ini",
          "[Buttons]\r\nButton1=b\r\nAction1=Subscriber b\r\nButton2=n\r\nAction2=Subscriber NoFolder\r\n"
          "Button3=c\r\nAction3=Subscriber NotAChannel\r\nButton4=u\r\nAction4=Subscriber ..\\..\r\n"
          "Button5=s\r\nAction5=TavoSetup\r\nButton6=t\r\nAction6=Thumbnail Pics\r\n"
          "Button7=p\r\nAction7=tool.EXE\r\nButton8=x\r\nAction8=C:\\Windows\\notepad.exe\r\n"
          "Button9=m\r\nAction9=Tides && Moon.txt\r\nButton10=g\r\nAction10=Gone && Away.txt\r\n");
  // Button 9 resolves to this file, so only Button 10's "Gone & Away.txt" is reported missing.
  t.write("Show/A/Tides & Moon.txt", "High water|\r\n");  // the player reads "&&" as "&"
  t.write("Show/B/!TAVO.INI", "");
  t.mkdir("Show/NotAChannel");
  t.write("Show/A/pics/thumbnail.INI", "");  // a set folder matched without regard to case
  // Ticker text here keeps a ticker finding out of the list.
  t.write("Show/A/Ticker.txt", "Hi|\r\n");
  const std::vector<CheckFinding> found = checkPresentation(show, {"A"});
  // Only name and problem are compared, so step and place are left unchecked here.
  std::vector<std::pair<std::string, P>> got;
  for (const CheckFinding& f : found) got.emplace_back(f.name, f.problem);
  const std::vector<std::pair<std::string, P>> expected{{"Subscriber NoFolder", P::Missing},
                                                        {"Subscriber NotAChannel", P::Missing},
                                                        {"Subscriber ..\\..", P::LeavesFolder},
                                                        {"tool.EXE", P::Missing},
                                                        {"C:\\Windows\\notepad.exe", P::LeavesFolder},
                                                        {"Gone && Away.txt", P::Missing}};
  EXPECT_EQ(got, expected);
}

TEST_F(PresentationCheckTest, PictureSizesComeFromTheHeadersOfRealFiles) {
  struct Case {
    const char* name;
    const char* format;
  } cases[] = {{"p.png", "PNG"}, {"p.jpg", "JPEG"}, {"p.bmp", "BMP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = image(c.name, 120, 24, c.format);
    // Qt's decoder gives the reference size, so each header reader must agree with it and with 120
    // x 24.
    const QSize qt = QImageReader(QString::fromStdString(path)).size();
    EXPECT_EQ(pictureSizeOf(path), (PictureSize{qt.width(), qt.height()}));
    EXPECT_EQ(pictureSizeOf(path), (PictureSize{120, 24}));
  }
  // A JPEG whose frame header comes after a large metadata segment and fill bytes.
  std::string jpeg = "\xFF\xD8";
  // The APP1 length 0xFFF0 counts its own two bytes, so 65518 filler bytes follow before the next
  // marker.
  jpeg += std::string("\xFF\xE1\xFF\xF0", 4) + std::string(0xFFF0 - 2, 'e');
  // An extra FF fill byte precedes the C2 frame marker. After length 0x0011 and precision 8 come
  // height 0x0018 = 24 and width 0x0078 = 120.
  jpeg += std::string("\xFF\xFF\xC2\x00\x11\x08\x00\x18\x00\x78", 10) + std::string(12, '\0');
  t.write("big.jpg", jpeg);
  EXPECT_EQ(pictureSizeOf(t / "big.jpg"), (PictureSize{120, 24}));
  EXPECT_EQ(pictureSizeFromBytes(jpeg), (PictureSize{120, 24}));
  // The GIF screen width and height follow the six-byte signature as little-endian 16-bit values:
  // 0x28 = 40 each.
  EXPECT_EQ(pictureSizeFromBytes(std::string("GIF89a\x28\x00\x28\x00", 10)), (PictureSize{40, 40}));
  // What is not a picture, or is cut short, has no size.
  for (const std::string& bytes : {std::string(), std::string("hello world, not a picture"), jpeg.substr(0, 40),
                                  std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), bmpHeader(0, 10)})
    EXPECT_EQ(pictureSizeFromBytes(bytes), std::nullopt);
  EXPECT_EQ(pictureSizeOf(t / "missing.png"), std::nullopt);
}

TEST_F(PresentationCheckTest, ThePublishQuestionNamesTheFirstFindingsAndTheRestByNumber) {
  std::vector<CheckFinding> findings;
  // Seven findings: the question names the first five in full and counts the remaining two.
  for (int i = 1; i <= 7; ++i)
    findings.push_back({0, "News", 8, K::Link, "Button " + std::to_string(i), "m" + std::to_string(i) + ".pdf",
                        P::Missing, ""});
  const std::string text = publishQuestion(findings);
  // Each named line gives channel, place, name in parentheses, the problem text ("not found" for
  // Missing) and the step.
  EXPECT_NE(text.find("News, Button 1 (m1.pdf): not found - Step 8"), std::string::npos) << text;
  EXPECT_NE(text.find("Button 5 (m5.pdf)"), std::string::npos);
  EXPECT_EQ(text.find("m6.pdf"), std::string::npos);
  EXPECT_NE(text.find("2 more"), std::string::npos);
  EXPECT_TRUE(text.ends_with("Publish it anyway?"));
}

}  // namespace
}  // namespace tavo::creator
