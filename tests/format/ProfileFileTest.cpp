// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/QxMisc.h"
#include "format/ProfileFile.h"
#include "tests/support/TempFolder.h"

namespace tavo {
namespace {

using test::readFile;
using test::TempFolder;

TEST(ProfileFile, NamesMatchWithoutCaseAndValuesStayRaw) {
  const ProfileFile f = ProfileFile::parse(
      "[Presentation Options]\r\n"
      "RunPlayList=1\r\n"
      "  Spaced Key  = two  blanks |x \r\n"
      "Quoted=\"a\";b\r\n"
      "Eq=a=b=c\r\n"
      "Empty=\r\n");
  EXPECT_EQ(f.readString("presentation options", "RUNPLAYLIST", "?"), "1");
  EXPECT_TRUE(f.readBool("PRESENTATION OPTIONS", "RunPlaylist", false));
  EXPECT_EQ(f.readString("Presentation Options", "spaced key", "?"), " two  blanks |x ");
  EXPECT_EQ(f.readString("Presentation Options", "Quoted", "?"), "\"a\";b");
  EXPECT_EQ(f.readString("Presentation Options", "Eq", "?"), "a=b=c");
  // Present but empty is empty; only a missing key gives the default.
  EXPECT_EQ(f.readString("Presentation Options", "Empty", "default"), "");
  EXPECT_EQ(f.readString("Presentation Options", "Missing", "default"), "default");
  EXPECT_EQ(f.readString("No Such Section", "Empty", "default"), "default");
  EXPECT_EQ(f.readInteger("Presentation Options", "Empty", 42), 42);
}

TEST(ProfileFile, IntegersAndBooleans) {
  const ProfileFile f = ProfileFile::parse("[s]\na=0\nb=1\nc=-3\nd= 12 \ne=7x\nf=\ng=99999999999999999999\nh=+4\n");
  const struct {
    const char* key;
    std::int64_t expected;
  } cases[] = {{"a", 0}, {"b", 1}, {"c", -3}, {"d", 12}, {"e", -1}, {"f", -1}, {"g", -1}, {"h", 4}, {"zz", -1}};
  for (const auto& c : cases) EXPECT_EQ(f.readInteger("s", c.key, -1), c.expected) << c.key;
  EXPECT_FALSE(f.readBool("s", "a", true));
  EXPECT_TRUE(f.readBool("s", "c", false));   // any number but 0 is true
  EXPECT_TRUE(f.readBool("s", "e", true));    // not a number: the default
  EXPECT_FALSE(f.readBool("s", "e", false));
}

TEST(ProfileFile, LineEndsOfEveryKindAndNoFinalLineEnd) {
  for (const char* text : {"[s]\r\na=1\r\nb=2", "[s]\na=1\nb=2\n", "[s]\ra=1\rb=2\r", "[s]\r\na=1\nb=2\r"}) {
    const ProfileFile f = ProfileFile::parse(text);
    EXPECT_EQ(f.readString("s", "a", "?"), "1") << text;
    EXPECT_EQ(f.readString("s", "b", "?"), "2") << text;
  }
}

TEST(ProfileFile, RepeatedSectionsAndKeysTheFirstCounts) {
  const ProfileFile f = ProfileFile::parse("[A]\nk=first\nk=second\n[B]\nx=1\n[a]\nk=third\nonly=later\n");
  EXPECT_EQ(f.readString("A", "k", "?"), "first");
  // The repeated header's lines belong to no section we read.
  EXPECT_EQ(f.readString("A", "only", "?"), "?");
  EXPECT_EQ(f.sectionNames(), (std::vector<std::string>{"A", "B"}));
  const auto entries = f.sectionEntries("a");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].value, "second");
}

TEST(ProfileFile, SectionLinesAndEntriesInFileOrder) {
  const ProfileFile f = ProfileFile::parse("[Subscribers]\nSubscriber3=C\n\n  Subscriber1=A\nnot a key\nSubscriber2=B\n[X]\n");
  EXPECT_EQ(f.sectionLines("subscribers"),
            (std::vector<std::string>{"Subscriber3=C", "Subscriber1=A", "not a key", "Subscriber2=B"}));
  const auto entries = f.sectionEntries("Subscribers");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].key, "Subscriber3");
  EXPECT_EQ(entries[1].key, "Subscriber1");
  EXPECT_EQ(entries[2].value, "B");
}

TEST(ProfileFile, NumberedValuesTakeEveryPresentNumberInOrder) {
  const ProfileFile f = ProfileFile::parse(
      "[Images]\nImage4=d\nimage1=a\nIMAGE2=\nImage10=j\nImage02=zero\nImage=none\nImagex=x\nImage3=c\nImage3=again\n"
      "Image-5=neg\nImage7=\nimage7=later\n");
  const auto values = f.numberedValues("Images", "Image");
  std::vector<std::pair<int, std::string>> got;
  for (const auto& v : values) got.emplace_back(v.number, v.value);
  // Empty values count as absent (a repeat does not fill them in); leading
  // zeros and other suffixes are no numbers.
  EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{1, "a"}, {3, "c"}, {4, "d"}, {10, "j"}}));
}

TEST(ProfileFile, WritesKeepEverythingElse) {
  const std::string original =
      "; a comment\r\n[Sponsor Options]\r\n  Caption Text=Hello\r\nOther=keep\r\n\r\n[Viewing Options]\r\nX=1\r\n";
  ProfileFile f = ProfileFile::parse(original);
  ASSERT_TRUE(f.writeString("sponsor options", "CAPTION TEXT", "Bye"));
  ASSERT_TRUE(f.writeString("Sponsor Options", "New Key", "n"));
  ASSERT_TRUE(f.writeString("Brand New", "k", "v"));
  // The key keeps its spelling and indentation, the new key goes after the
  // last key of its section (before the blank line), the new section at the end.
  EXPECT_EQ(f.serialize(),
            "; a comment\r\n[Sponsor Options]\r\n  Caption Text=Bye\r\nOther=keep\r\nNew Key=n\r\n\r\n"
            "[Viewing Options]\r\nX=1\r\n[Brand New]\r\nk=v\r\n");
}

TEST(ProfileFile, WritingBooleansAsIntegersAndRefusedNames) {
  ProfileFile f;
  EXPECT_TRUE(f.writeBool("s", "on", true));
  EXPECT_TRUE(f.writeBool("s", "off", false));
  EXPECT_TRUE(f.writeInteger("s", "n", -12));
  EXPECT_EQ(f.serialize(), "[s]\r\non=1\r\noff=0\r\nn=-12\r\n");
  const std::string before = f.serialize();
  EXPECT_FALSE(f.writeString("s", "a=b", "v"));
  EXPECT_FALSE(f.writeString("s", "", "v"));
  EXPECT_FALSE(f.writeString("s", "[k]", "v"));
  EXPECT_FALSE(f.writeString("bad]name", "k", "v"));
  EXPECT_FALSE(f.writeString("s", "two\nlines", "v"));
  EXPECT_FALSE(f.rewriteSection("s", {{"ok", "1"}, {"bad=key", "2"}}));
  EXPECT_EQ(f.serialize(), before);
  // Line ends inside a value cannot split the line.
  EXPECT_TRUE(f.writeString("s", "v", "a\r\nb"));
  EXPECT_EQ(ProfileFile::parse(f.serialize()).readString("s", "v", "?"), "a  b");
}

TEST(ProfileFile, EraseAndRewriteSections) {
  ProfileFile f = ProfileFile::parse("[Top]\na=1\n[Buttons]\nButton1=A\nAction1=x\n\n[End]\nz=9\n[buttons]\nButton7=dup\n");
  ASSERT_TRUE(f.rewriteSection("BUTTONS", {{"Button2", "B"}, {"Action2", "y"}}));
  // Rewritten where it was, the repeated occurrence gone with the old lines.
  EXPECT_EQ(f.serialize(), "[Top]\r\na=1\r\n[BUTTONS]\r\nButton2=B\r\nAction2=y\r\n[End]\r\nz=9\r\n");
  f.eraseSection("End");
  EXPECT_FALSE(f.hasSection("end"));
  EXPECT_EQ(f.readString("Buttons", "Button2", "?"), "B");
  f.deleteKey("buttons", "button2");
  EXPECT_FALSE(f.hasKey("Buttons", "Button2"));
  // A repeated key goes with every occurrence, so no older value comes back.
  ProfileFile twice = ProfileFile::parse("[s]\nk=1\nk=2\nj=3\n");
  twice.deleteKey("S", "K");
  EXPECT_EQ(twice.serialize(), "[s]\r\nj=3\r\n");
  EXPECT_EQ(f.readString("Buttons", "Action2", "?"), "y");
}

TEST(ProfileFile, WriteStringsChangesSeveralKeysInOnePass) {
  ProfileFile f = ProfileFile::parse("[Playlist Options]\n1=old\n3=three\n");
  ASSERT_TRUE(f.writeStrings("Playlist Options", {{"1", "one"}, {"2", "two"}, {"2", "two again"}, {"4", "four"}}));
  EXPECT_EQ(f.serialize(), "[Playlist Options]\r\n1=one\r\n3=three\r\n2=two again\r\n4=four\r\n");
}

// Several keys at once: a key already in the section keeps its line and its
// spelling (only the first of a repeated key changes), a new key given twice
// in any case is added once where it came first, as it came last, and line
// ends in values become blanks.
TEST(ProfileFile, WriteStringsKeepsTheFirstMatchRules) {
  struct Case {
    const char* name;
    const char* before;
    std::vector<ProfileEntry> entries;
    const char* after;
  };
  const Case cases[] = {
      {"existing key in another case", "[s]\n  Key = old\nz=1\n", {{"KEY", "new"}}, "[s]\r\n  Key =new\r\nz=1\r\n"},
      {"repeated key: the first changes", "[s]\nk=1\nk=2\n", {{"K", "x"}}, "[s]\r\nk=x\r\nk=2\r\n"},
      {"existing key given twice: the last wins", "[s]\nk=1\n", {{"k", "a"}, {"K", "b"}}, "[s]\r\nk=b\r\n"},
      {"new key given twice in two cases", "[s]\na=1\n", {{"New", "1"}, {"b", "2"}, {"NEW", "3"}},
       "[s]\r\na=1\r\nNEW=3\r\nb=2\r\n"},
      {"line ends in values", "[s]\nk=1\n", {{"k", "a\r\nb"}, {"n", "c\nd"}}, "[s]\r\nk=a  b\r\nn=c d\r\n"},
      {"missing section is created", "[a]\nk=1\n", {{" x ", "1"}, {"X", "2"}}, "[a]\r\nk=1\r\n[S]\r\nX=2\r\n"},
      {"a key of a repeated section's later lines is not the section's", "[s]\n[t]\n[S]\nk=1\n", {{"k", "2"}},
       "[s]\r\nk=2\r\n[t]\r\n[S]\r\nk=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileFile f = ProfileFile::parse(c.before);
    const std::string section = std::string(c.name).find("missing") != std::string::npos ? "S" : "s";
    ASSERT_TRUE(f.writeStrings(section, c.entries));
    EXPECT_EQ(f.serialize(), c.after);
    // The index follows the change: every written key reads back as written.
    for (const ProfileEntry& e : c.entries) {
      std::string expected;
      for (const ProfileEntry& later : c.entries)
        if (equalsIgnoreCase(trimBlanks(later.key), trimBlanks(e.key))) expected = later.value;
      for (char& ch : expected)
        if (ch == '\r' || ch == '\n') ch = ' ';
      EXPECT_EQ(f.readString(section, e.key, "?"), expected);
    }
  }
}

// Writes keep the index in step with the lines: after each write, every key
// reads (one at a time and in a batch) what a fresh parse of the written text
// reads, across sections before and after the write, repeated keys and
// sections, and a key table that had to grow.
TEST(ProfileFile, IndexAgreesWithAFreshParseAfterEveryWrite) {
  ProfileFile f = ProfileFile::parse("[A]\nk=1\nK=dup\n[Mid]\nImage2=b\nimage1=a\n\n[Z]\nz=26\nk=z\n[mid]\nlate=1\n");
  std::vector<ProfileEntry> many{{"IMAGE1", "first changed"}};
  for (int i = 3; i <= 302; ++i) many.push_back({"Image" + std::to_string(i), std::to_string(i)});
  const std::vector<std::pair<std::string, std::function<bool(ProfileFile&)>>> steps = {
      {"many new keys in a middle section", [&](ProfileFile& p) { return p.writeStrings("mid", many); }},
      {"a new key in the first section", [](ProfileFile& p) { return p.writeString("a", "new", "n"); }},
      {"a key of the last section changed", [](ProfileFile& p) { return p.writeString("Z", "K", "changed"); }},
      {"a new section", [](ProfileFile& p) { return p.writeStrings("New Section", {{"x", "1"}, {"k", "2"}}); }},
      {"a key deleted", [](ProfileFile& p) { p.deleteKey("Mid", "image2"); return true; }},
      {"a new key after a delete", [](ProfileFile& p) { return p.writeString("Mid", "Image2", "again"); }},
      {"a section rewritten", [](ProfileFile& p) { return p.rewriteSection("A", {{"k", "r"}, {"q", "s"}}); }},
      {"a key added after a rewrite", [](ProfileFile& p) { return p.writeString("A", "after", "t"); }},
  };
  std::vector<std::string> keys = {"k", "new", "z", "late", "x", "q", "after", "missing"};
  for (int i = 1; i <= 303; ++i) keys.push_back("image" + std::to_string(i));
  const std::vector<std::string_view> keyViews(keys.begin(), keys.end());
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(step(f));
    const ProfileFile fresh = ProfileFile::parse(f.serialize());
    for (const char* section : {"A", "Mid", "Z", "New Section", "None"}) {
      const auto batch = f.values(section, keyViews);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::optional<std::string> expected = fresh.value(section, keys[i]);
        EXPECT_EQ(f.value(section, keys[i]), expected) << section << "/" << keys[i];
        EXPECT_EQ(batch[i] ? std::optional<std::string>(*batch[i]) : std::nullopt, expected) << section << "/" << keys[i];
      }
      EXPECT_EQ(f.sectionEntries(section).size(), fresh.sectionEntries(section).size()) << section;
    }
    std::vector<std::pair<int, std::string>> got, want;
    for (const auto& v : f.numberedValues("MID", "image")) got.emplace_back(v.number, v.value);
    for (const auto& v : fresh.numberedValues("MID", "image")) want.emplace_back(v.number, v.value);
    EXPECT_EQ(got, want);
  }
  EXPECT_EQ(f.readString("Mid", "Image1", "?"), "first changed");
  EXPECT_EQ(f.readString("Mid", "Image302", "?"), "302");
  EXPECT_EQ(f.readString("Z", "k", "?"), "changed");
  EXPECT_EQ(f.readString("A", "K", "?"), "r");
}

TEST(ProfileFile, BlankLinesSurviveARoundTrip) {
  const std::string text = "\n\n[a]\n \n\t\nk=v\n\n\n\n[b]\n\n";
  ProfileFile f = ProfileFile::parse(text);
  EXPECT_EQ(f.serialize(), "\r\n\r\n[a]\r\n \r\n\t\r\nk=v\r\n\r\n\r\n\r\n[b]\r\n\r\n");
  ASSERT_TRUE(f.writeString("a", "k2", "w"));
  EXPECT_EQ(f.serialize(), "\r\n\r\n[a]\r\n \r\n\t\r\nk=v\r\nk2=w\r\n\r\n\r\n\r\n[b]\r\n\r\n");
}

TEST(ProfileFile, BinaryNulAndHugeLines) {
  std::string bytes = "[s]\nk=a";
  bytes.push_back('\0');
  bytes += "b\n";
  bytes += "big=" + std::string(1 << 20, 'x') + "\n";
  bytes += std::string(1 << 20, '|') + "\n";
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  bytes += "\n[t]\nafter=1";
  const ProfileFile f = ProfileFile::parse(bytes);
  EXPECT_EQ(f.readString("s", "k", "?"), std::string("a\0b", 3));
  EXPECT_EQ(f.readString("s", "big", "?").size(), std::size_t{1} << 20);
  EXPECT_EQ(f.readString("t", "after", "?"), "1");
  // Everything read comes back when written: the file is unchanged but for CR LF.
  const ProfileFile again = ProfileFile::parse(f.serialize());
  EXPECT_EQ(again.serialize(), f.serialize());
}

TEST(ProfileFile, SaveCreatesReplacesAndKeepsOtherKeys) {
  TempFolder dir;
  const std::string path = dir / "Project.ini";
  EXPECT_EQ(readProfileString(path, "s", "k", "missing"), "missing");
  ASSERT_TRUE(writeProfileString(path, "Project Info", "Presentation Name", "Demo"));
  ASSERT_TRUE(writeProfileString(path, "Project Info", "Project Folder", "/p/"));
  ASSERT_TRUE(writeProfileString(path, "project info", "presentation name", "Renamed"));
  EXPECT_EQ(readFile(path), "[Project Info]\r\nPresentation Name=Renamed\r\nProject Folder=/p/\r\n");
}

TEST(ProfileFile, FailedSaveKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempFolder dir;
  const std::string folder = dir.mkdir("locked");
  const std::string path = dir.write("locked/Playlist.ini", "[Playlist]\r\n1=a\r\n");
  ::chmod(folder.c_str(), 0555);
  std::string error;
  ProfileFile f = ProfileFile::load(path);
  ASSERT_TRUE(f.writeString("Playlist", "2", "b"));
  EXPECT_FALSE(f.save(path, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(writeProfileString(path, "Playlist", "3", "c"));
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(readFile(path), "[Playlist]\r\n1=a\r\n");
}

// A write that fails half-way (here: the file-size limit, which holds for root
// too) leaves the old file whole and no temporary file behind.
TEST(ProfileFile, AWriteThatFailsHalfWayKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir.write("Playlist.ini", "[Playlist]\r\n1=a\r\n");
  ProfileFile f = ProfileFile::load(path);
  ASSERT_TRUE(f.writeString("Playlist", "2", std::string(4096, 'b')));
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1024;
  ::setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  const bool saved = f.save(path, &error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(path), "[Playlist]\r\n1=a\r\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST(ProfileFile, AFileThatCannotBeReadIsNeverReplaced) {
  TempFolder dir;
  const std::string asFolder = dir.mkdir("Thumbnail.ini");  // a folder where the file should be
  ProfileFile f = ProfileFile::load(asFolder.substr(0, asFolder.size() - 1));
  EXPECT_TRUE(f.unreadable());
  EXPECT_TRUE(f.writeString("s", "k", "v"));
  std::string error;
  EXPECT_FALSE(f.save(dir / "other.ini", &error));
  EXPECT_FALSE(error.empty());

  if (::geteuid() != 0) {
    const std::string path = dir.write("secret.ini", "[s]\r\nkeep=1\r\n");
    ::chmod(path.c_str(), 0200);  // write-only: cannot be read
    EXPECT_FALSE(writeProfileString(path, "s", "new", "2"));
    ::chmod(path.c_str(), 0644);
    EXPECT_EQ(readFile(path), "[s]\r\nkeep=1\r\n");
  }
}

// Reading one key without loading the file gives what the loaded file gives,
// whatever the line ends, repeats, blanks and where the 64 KB pieces of the
// reading fall (long lines, a CR LF split between two pieces).
TEST(ProfileFile, OneKeyReadWithoutLoadingGivesWhatTheLoadedFileGives) {
  const std::string piece(65536 - 5, 'x');  // "[s]\r\n" + piece ends a piece exactly before "\r\n"
  std::string nul = "[s]\nk=a";
  nul.push_back('\0');
  nul += "b\n";
  const std::vector<std::string> files = {
      "[s]\r\na=1\r\nb=2",
      "[s]\na=1\nb=2\n",
      "[s]\ra=1\rb=2\r",
      "[s]\r\na=1\nb=2\r",
      "  [ S ]  trailing\r\n\t A \t= spaced value \r\nb==2=3\r\n",
      "[A]\nk=first\nk=second\n[B]\nx=1\n[a]\nk=third\nonly=later\n",
      "[s\nk=no closing bracket\n",
      "k=before any section\n[s]\nother line\n\n\r\n  \r\nk=\n",
      "[s]\r\n" + piece + "\r\nk=line end at the next piece's start\r\n",
      "[s]\r\n" + piece.substr(1) + "\r\nk=CR at a piece's end, LF at the next one's start\r\n",
      "[s]\r\n" + piece.substr(2) + "\r\nk=CR LF at a piece's end\r\n",
      "[s]\r\n" + piece.substr(1) + "\rk=CR alone at a piece's end\r\n",
      "[s]\r\nbig=" + std::string(300000, 'v') + "\r\nk=after a long line",
      "[t]\r\n" + std::string(200000, '[') + "\r\n[s]\r\nk=after a long header",
      nul,
      "",
      "\r\n\r\n",
  };
  const std::vector<std::pair<std::string, std::string>> lookups = {
      {"s", "a"}, {"s", "b"}, {"s", "k"}, {"S", "K"}, {" s ", "a"}, {"s", "big"}, {"A", "k"}, {"A", "only"},
      {"B", "x"}, {"t", "k"}, {"s", "missing"}, {"missing", "k"}, {"s", "b="}, {"s", "other line"},
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    TempFolder dir;
    const std::string path = dir.write("Project.ini", files[i]);
    const ProfileFile loaded = ProfileFile::load(path);
    for (const auto& [section, key] : lookups)
      EXPECT_EQ(readProfileValue(path, section, key), loaded.value(section, key))
          << "file " << i << ", [" << section << "] " << key;
  }
  TempFolder dir;
  EXPECT_EQ(readProfileValue(dir / "missing.ini", "s", "k"), std::nullopt);
  EXPECT_EQ(readProfileValue(dir.mkdir("folder.ini"), "s", "k"), std::nullopt);
}

// A file of very many keys (damaged, or made to harm): the key the reader
// wants is found behind them, and the one after the section is not taken
// from a later repeat of it.
TEST(ProfileFile, OneKeyReadFindsItsKeyBehindAMillionOthers) {
  std::string bytes = "[Presentation Options]\r\n";
  for (int i = 1; i <= 1'000'000; ++i) bytes += "Key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
  bytes += "RunPlayList=1\r\n[Project Info]\r\nPresentation Name=Harbour Town\r\n[Presentation Options]\r\nStartWith=Later\r\n";
  TempFolder dir;
  const std::string path = dir.write("Project.ini", bytes);
  bytes = {};
  EXPECT_EQ(readProfileValue(path, "Presentation Options", "runplaylist"), "1");
  EXPECT_EQ(readProfileValue(path, "Presentation Options", "Key999999"), "value 999999");
  EXPECT_EQ(readProfileValue(path, "Project Info", "Presentation Name"), "Harbour Town");
  EXPECT_EQ(readProfileValue(path, "Presentation Options", "StartWith"), std::nullopt);
}

}  // namespace
}  // namespace tavo
