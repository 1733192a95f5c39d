// SPDX-License-Identifier: Apache-2.0
// The publisher's settings file: line breaks on one line, and the file kept private.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "creator/logic/PublisherSettings.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using tavo::test::TempFolder;

TEST(PublisherSettings, MessageLinesSurviveTheSettingsFile) {
  struct Case {
    std::string text, line;
  };
  const Case cases[] = {
      {"One\r\nTwo", "One\\nTwo"},
      {"C:\\new\\folder", "C:\\\\new\\\\folder"},
      {"a\\nb", "a\\\\nb"},
      {"end\r\n", "end\\n"},
      {"\r\n\r\n", "\\n\\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeLines(c.text), c.line) << c.text;
    EXPECT_EQ(decodeLines(c.line), c.text) << c.line;
  }
  // Lone LF and CR are line breaks too and come back as CR LF.
  EXPECT_EQ(decodeLines(encodeLines("a\nb\rc")), "a\r\nb\r\nc");
  // A backslash before anything else, as a single-line text of an older file holds it, is kept.
  EXPECT_EQ(decodeLines("C:\\Tavo\\Out"), "C:\\Tavo\\Out");
  EXPECT_EQ(decodeLines("trailing\\"), "trailing\\");
}

TEST(PublisherSettings, WrittenFileIsPrivateAndReadsBack) {
  TempFolder t;
  const std::string file = t.write("TavoCreator.ini", "[General]\r\nCurProject=Show\r\n");
  ::chmod(file.c_str(), 0644);
  PublisherSettings s;
  s.ftpServer = "ftp.example.com";
  s.zipPw = "gulls&ferries";
  s.zipPwRequired = true;
  s.zipInfoText = "Caf\xC3\xA9 line\r\nsecond";
  s.nwSchedCopy = true;
  writePublisherSettings(file, s);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(readPublisherSettings(file), s);
  EXPECT_EQ(readPublisherSettings(t / "missing.ini"), PublisherSettings{});

  // A new file is created private before anything is written into it.
  const std::string fresh = t / "fresh/TavoCreator.ini";
  t.mkdir("fresh");
  writePublisherSettings(fresh, s);
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(keepSettingsFilePrivate(t / "no such folder/TavoCreator.ini"));
}

}  // namespace
}  // namespace tavo::creator
