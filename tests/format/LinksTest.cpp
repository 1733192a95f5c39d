// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "format/Links.h"

namespace tavo {
namespace {

// The word prefixes are matched without regard to letter case. The name is then taken from a fixed
// position, whatever character lies between. For example, "Subscriber" has 10 letters and the name
// starts at index 11, so "SubscriberXName" gives "Name". "Thumbnail" has 9 letters and the name
// starts at index 10, so in "THUMBNAILS Shop" the name is " Shop", keeping the blank.
TEST(ClassifyLink, EveryClassByItsFirstCharactersOrExtension) {
  const struct {
    const char* link;
    LinkClass kind;
    // For channel, slideshow and thumbnail links this is the part after the prefix. For every
    // other class in the table it is the whole link, unchanged.
    const char* name;
  } cases[] = {
      {"Subscriber Town News", LinkClass::Channel, "Town News"},
      {"SUBSCRIBER town news", LinkClass::Channel, "town news"},
      {"Subscriber", LinkClass::Channel, ""},
      {"SubscriberXName", LinkClass::Channel, "Name"},  // the name starts at the 12th character
      {"Slideshow Beach", LinkClass::Slideshow, "Beach"},
      {"slideshow beach walk", LinkClass::Slideshow, "beach walk"},
      {"SlideShowXBeach", LinkClass::Slideshow, "Beach"},  // from the 11th character
      {"Slideshow", LinkClass::Slideshow, ""},
      {"Thumbnail Shop", LinkClass::Thumbnails, "Shop"},
      {"THUMBNAILS Shop", LinkClass::Thumbnails, " Shop"},
      {"Browser", LinkClass::Browser, "Browser"},
      {"browser http://x", LinkClass::Browser, "browser http://x"},
      {"TavoSetup", LinkClass::Setup, "TavoSetup"},
      {"tavosetup.exe", LinkClass::Setup, "tavosetup.exe"},  // the word wins over ".exe"
      {"game.exe", LinkClass::Program, "game.exe"},
      {"GAME.EXE", LinkClass::Program, "GAME.EXE"},
      {"tools\\setup.exe", LinkClass::Program, "tools\\setup.exe"},
      {"news.txt", LinkClass::TickerText, "news.txt"},
      {"Prices.TXT", LinkClass::TickerText, "Prices.TXT"},
      {"http://www.example.com/list.txt", LinkClass::TickerText, "http://www.example.com/list.txt"},
      {"readme.txt.doc", LinkClass::Document, "readme.txt.doc"},
      {"price.htm", LinkClass::Document, "price.htm"},
      {"http://www.example.com", LinkClass::Document, "http://www.example.com"},
      {"http://example.exe/page", LinkClass::Document, "http://example.exe/page"},
      {"mailto:club@example.com", LinkClass::Document, "mailto:club@example.com"},
      {" Slideshow Beach", LinkClass::Document, " Slideshow Beach"},  // a leading blank is not the word
      {"Slide", LinkClass::Document, "Slide"},
      {"", LinkClass::Document, ""},
      {"exe", LinkClass::Document, "exe"},
      {".exe", LinkClass::Program, ".exe"},
  };
  // Each row is classified on its own. The link is streamed into each failure message so the row
  // that failed can be found.
  for (const auto& c : cases) {
    const ClassifiedLink got = classifyLink(c.link);
    EXPECT_EQ(got.kind, c.kind) << c.link;
    EXPECT_EQ(got.name, c.name) << c.link;
  }
}

TEST(IsAddress, SchemesAndWwwAreAddressesFileNamesAreNot) {
  const struct {
    const char* link;
    bool address;
  } cases[] = {
      {"http://www.example.com", true},
      {"HTTPS://example.com/a b", true},
      {"mailto:club@example.com", true},
      {"ftp://files.example.com/x.zip", true},
      {"svn+ssh://host/repo", true},
      {"www.example.com", true},
      {"WWW.Example.com/menu.pdf", true},
      {"menu.pdf", false},
      {"Menu", false},
      {"example.com", false},  // a file name with an extension, as the system shell takes it
      {"..\\..\\etc\\passwd", false},
      {"../../etc/passwd", false},
      {"C:\\Windows\\notepad.exe", false},  // a drive letter
      {"c:x.txt", false},
      {"file:///etc/passwd", false},
      {"FILE:/etc/passwd", false},
      {"1http://x", false},
      {"my file:name", false},
      {":x", false},
      {"", false},
  };
  // Each link is checked alone and is named in any failure message.
  for (const auto& c : cases) EXPECT_EQ(isAddress(c.link), c.address) << c.link;
}

// The extension includes its dot and is taken from the last dot. A dot inside a folder name before
// "/" or "\\" does not count, so "folder.d/clip" has no extension, while "trailing." gives just
// ".".
TEST(FileExtension, FromTheLastDotAfterTheLastSeparator) {
  EXPECT_EQ(fileExtension("clip.final.avi"), ".avi");
  EXPECT_EQ(fileExtension("folder.d/clip"), "");
  EXPECT_EQ(fileExtension("folder.d\\clip"), "");
  EXPECT_EQ(fileExtension("C:name"), "");
  EXPECT_EQ(fileExtension("noext"), "");
  EXPECT_EQ(fileExtension("trailing."), ".");
}

// The builders and the classifier must agree. A name made by channelLink, slideshowLink or
// thumbnailLink classifies back to the same class and name.
TEST(Links, BuildersMakeWhatTheClassifierReads) {
  EXPECT_EQ(classifyLink(channelLink("Art Gallery")).name, "Art Gallery");
  EXPECT_EQ(classifyLink(slideshowLink("Beach")).kind, LinkClass::Slideshow);
  EXPECT_EQ(classifyLink(thumbnailLink("Shop")).name, "Shop");
}

}  // namespace
}  // namespace tavo
