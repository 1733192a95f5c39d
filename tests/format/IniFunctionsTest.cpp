// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "format/IniFunctions.h"
#include "format/ProfileFile.h"
#include "tests/support/TempFolder.h"

namespace tavo {
namespace {

// iniReadStringDefault returns a stored text when it is not empty. An empty or absent key gives
// the default instead, and that default is written back into the file, which the fresh load below
// confirms. A key that was already set is left as it was.
TEST(IniFunctions, AnEmptyOrMissingTextIsReplacedByTheDefault) {
  test::TempFolder t;
  const std::string file = t.write("TavoCreator.ini", "[Creator]\r\nEmpty=\r\nKept=value\r\n");
  EXPECT_EQ(iniReadStringDefault(file, "Creator", "Kept", "other"), "value");
  EXPECT_EQ(iniReadStringDefault(file, "Creator", "Empty", "filled"), "filled");
  EXPECT_EQ(iniReadStringDefault(file, "Creator", "Missing", "new"), "new");
  // The file is loaded again from disk, so these checks see what the calls wrote and not some
  // state held in memory.
  const ProfileFile after = ProfileFile::load(file);
  EXPECT_EQ(after.readString("Creator", "Empty", "?"), "filled");
  EXPECT_EQ(after.readString("Creator", "Missing", "?"), "new");
  EXPECT_EQ(after.readString("Creator", "Kept", "?"), "value");
}

// The integer reader treats text it cannot parse and a stored -1 as missing. In both cases it
// returns the default and writes the default into the file.
TEST(IniFunctions, MinusOneMarksAMissingNumber) {
  test::TempFolder t;
  const std::string file = t.write("x.ini", "[S]\r\nN=12\r\nBad=abc\r\nMinus=-1\r\nF=2.5\r\n");
  EXPECT_EQ(iniReadIntegerDefault(file, "S", "N", 7), 12);
  EXPECT_EQ(iniReadIntegerDefault(file, "S", "Bad", 7), 7);
  // Even though -1 is a valid number, it is read as absent. So a caller cannot tell a stored -1
  // apart from a missing key.
  EXPECT_EQ(iniReadIntegerDefault(file, "S", "Minus", 7), 7);  // a stored -1 reads as missing
  EXPECT_EQ(iniReadIntegerDefault(file, "S", "New", 3), 3);
  // The unparsable "abc" has been overwritten with the default 7, stored as text.
  EXPECT_EQ(ProfileFile::load(file).readString("S", "Bad", "?"), "7");
  EXPECT_EQ(ProfileFile::load(file).readString("S", "New", "?"), "3");

  // The float reader follows the same rule: "2.5" parses, and the missing key G gets 0.75, which
  // is written as the text "0.75".
  EXPECT_DOUBLE_EQ(iniReadFloatDefault(file, "S", "F", 1.0), 2.5);
  EXPECT_DOUBLE_EQ(iniReadFloatDefault(file, "S", "G", 0.75), 0.75);
  EXPECT_EQ(ProfileFile::load(file).readString("S", "G", "?"), "0.75");
}

}  // namespace
}  // namespace tavo
