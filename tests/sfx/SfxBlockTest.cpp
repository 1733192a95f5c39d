// SPDX-License-Identifier: Apache-2.0
// The configuration block: its bytes as the publisher writes them, the
// refusal of texts too long for their length fields, and the reader's checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "sfx/package/ExeWriter.h"
#include "sfx/package/SfxBlock.h"
#include "tests/sfx/SfxFixture.h"

using namespace tavo::sfx;
using tavo::test::TempFolder;

namespace {

// Builds a byte string from integer values, each cut to one char, so header bytes and lengths can
// be written as numbers next to text literals.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

}  // namespace

TEST(SfxBlock, PublisherBlockIsLaidOutByteForByte) {
  struct Case {
    bool userCanBrowse;
    int flags;
  };
  // The two publisher flag values differ only in 0x40, which is set when the user may not browse;
  // OverwriteModeFromFlags below shows that both still map to Always.
  for (const Case c : {Case{false, 0x4C}, Case{true, 0x0C}}) {
    ExeChoices choices;
    choices.presentationName = "Ab";
    choices.userCanBrowse = c.userCanBrowse;
    choices.showInfo = true;
    choices.infoTitle = "T";
    choices.infoText = "Hi\r\nyou";
    const std::string command = "><TavoPlayer.exe|Path=\"><Ab\"";
    // Guards the hand-written length byte 28 in the expected header: the fixed part of the command
    // line adds 26 bytes around the two-byte name.
    ASSERT_EQ(command.size(), 28u);
    // Layout: "MPU", the flags byte, one-byte lengths of caption (2), default path (2) and command
    // line (28), the message length as two bytes low first (7, 0), the title length (1), then the
    // texts in that order and a two-byte total that counts itself: 10 + 2 + 2 + 28 + 7 + 1 + 2 =
    // 52.
    const std::string expected = bytes({'M', 'P', 'U', c.flags, 2, 2, 28, 7, 0, 1}) + "Ab" + "><" + command +
                                 "Hi\r\nyou" + "T" + bytes({52, 0});
    EXPECT_EQ(*encodeSfxBlock(publisherBlock(choices)), expected) << "userCanBrowse=" << c.userCanBrowse;
  }
}

TEST(SfxBlock, UncheckedMessageBoxLeavesMessageAndTitleEmpty) {
  ExeChoices choices;
  choices.presentationName = "Harbour Town";
  choices.showInfo = false;
  choices.infoTitle = "Welcome";
  choices.infoText = "Please read this first";
  const SfxConfig block = publisherBlock(choices);
  EXPECT_EQ(block.message, "");
  EXPECT_EQ(block.title, "");
  const std::string encoded = *encodeSfxBlock(block);
  // Offsets 7 and 8 hold the two-byte message length and offset 9 the title length, so three zeros
  // show that both texts were dropped from the block.
  EXPECT_EQ(encoded[7], 0);
  EXPECT_EQ(encoded[8], 0);
  EXPECT_EQ(encoded[9], 0);
  // The command line is still built from the presentation name when the message box is off.
  EXPECT_EQ(block.commandLine, "><TavoPlayer.exe|Path=\"><Harbour Town\"");
}

TEST(SfxBlock, PasswordOnlyWhenRequiredAndGiven) {
  struct Case {
    bool required;
    std::string typed;
    std::string used;
  };
  // A required password with nothing typed gives none, a required and typed one passes through,
  // and a typed password is ignored when none is required.
  for (const Case& c : {Case{true, "", ""}, Case{true, "secret", "secret"}, Case{false, "secret", ""}}) {
    ExeChoices choices;
    choices.passwordRequired = c.required;
    choices.password = c.typed;
    EXPECT_EQ(archivePassword(choices), c.used) << c.required << " " << c.typed;
  }
}

TEST(SfxBlock, LongestMessageFillsTheTwoByteTotal) {
  // The total length is a two-byte field too: a 65,535-byte message would wrap
  // it, so the message may only take what the header and the other texts leave.
  SfxConfig config;
  config.caption = "Cap";
  // The 10-byte header and the 2-byte total make 12 bytes of overhead; with the 3-byte caption
  // that leaves 65520 for the message, so the block is exactly 65535 bytes.
  config.message = std::string(65535 - 12 - 3, 'm');
  const std::string encoded = *encodeSfxBlock(config);
  EXPECT_EQ(encoded.size(), 65535u);
  // 65520 is 0xFFF0, stored low byte first.
  EXPECT_EQ(static_cast<unsigned char>(encoded[7]), 0xF0);
  EXPECT_EQ(static_cast<unsigned char>(encoded[8]), 0xFF);
  EXPECT_EQ(encoded.substr(encoded.size() - 2), bytes({0xFF, 0xFF}));
  EXPECT_EQ(decodeSfxBlock(encoded), config);

  // One more byte would make the total 65536; the reported limit is the room the rest of the
  // config leaves, not the field's own 65535.
  config.message += 'm';
  const auto tooLong = findTextTooLong(config);
  ASSERT_TRUE(tooLong);
  EXPECT_EQ(tooLong->text, SfxText::Message);
  EXPECT_EQ(tooLong->limit, 65535u - 12 - 3);
  EXPECT_FALSE(encodeSfxBlock(config));
}

TEST(SfxBlock, TextsLongerThanTheirFieldsAreRefusedByName) {
  struct Case {
    std::string SfxConfig::*text;
    SfxText which;
    std::size_t limit;
    const char* named;
  };
  const Case cases[] = {
      {&SfxConfig::caption, SfxText::Caption, 255, "presentation name"},
      {&SfxConfig::defaultPath, SfxText::DefaultPath, 255, "default extraction path"},
      {&SfxConfig::commandLine, SfxText::CommandLine, 255, "command line"},
      {&SfxConfig::title, SfxText::Title, 255, "Title Bar Caption"},
  };
  for (const Case& c : cases) {
    SfxConfig config;
    // A 1000-byte message keeps the total far below 65535, so only the one-byte field under test
    // can cause a refusal.
    config.message = std::string(1000, 'm');
    // Each text is filled to exactly 255 bytes, which must encode, and then grown by one byte,
    // which must be refused with the field named and its limit stated.
    config.*c.text = std::string(c.limit, 'a');
    EXPECT_FALSE(findTextTooLong(config)) << c.named;
    EXPECT_TRUE(encodeSfxBlock(config)) << c.named;
    config.*c.text += 'a';
    const auto tooLong = findTextTooLong(config);
    ASSERT_TRUE(tooLong) << c.named;
    EXPECT_EQ(tooLong->text, c.which);
    EXPECT_EQ(tooLong->limit, c.limit);
    EXPECT_FALSE(encodeSfxBlock(config)) << c.named;
    const std::string message = textTooLongMessage(*tooLong);
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(c.limit)), std::string::npos) << message;
  }
  SfxConfig config;
  // 65536 bytes no longer fit even the message's own two-byte length, whatever else the block
  // holds.
  config.message = std::string(65536, 'm');
  const auto tooLong = findTextTooLong(config);
  ASSERT_TRUE(tooLong);
  EXPECT_EQ(tooLong->text, SfxText::Message);
  EXPECT_NE(textTooLongMessage(*tooLong).find("User Message"), std::string::npos);
}

TEST(SfxBlock, LongPresentationNameOverflowsTheCommandLineAndNothingIsWritten) {
  TempFolder area;
  // The publisher command line adds 26 bytes around the name, so 230 gives 256, one over its 255
  // limit, while the 230-byte caption alone fits.
  const std::string name(230, 'n');  // the caption fits, the command line does not
  area.write("Projects/" + name + "/Project.ini", "[Project Info]\r\n");
  area.write("ZipSFX32.bin", tavo::test::kFakeStub);
  const std::string out = area / "Out.exe";
  // The existing output has known content; finding it unchanged shows that the failed build wrote
  // nothing.
  area.write("Out.exe", "old file");
  ExeChoices choices;
  choices.presentationName = name;
  ExeBuildRequest request{area / "ZipSFX32.bin", {}, area / ("Projects/" + name), name, {}, publisherBlock(choices), out};
  const BuildResult result = buildSelfExtractor(request);
  EXPECT_EQ(result.status, BuildStatus::Failed);
  EXPECT_NE(result.error.find("command line"), std::string::npos) << result.error;
  EXPECT_EQ(tavo::test::readFile(out), "old file");
}

TEST(SfxBlock, ReaderRefusesForgedBlocks) {
  SfxConfig config;
  config.caption = "Cap";
  config.commandLine = "><x";
  // With an empty default path, message and title, the block is 10 + 3 + 3 + 2 = 18 bytes.
  const std::string good = *encodeSfxBlock(config);
  ASSERT_EQ(decodeSfxBlock(good), config);

  struct Case {
    const char* what;
    std::string block;
  };
  std::string badSignature = good;
  badSignature[0] = 'Z';
  std::string longerLength = good;
  // Byte 4 is the caption length; raising it from 3 to 9 makes the declared texts run past the
  // block while the total stays unchanged.
  longerLength[4] = 9;
  std::string wrongTotal = good;
  // Flipping the low bit of the total's low byte makes it disagree with the block's real size.
  wrongTotal[wrongTotal.size() - 2] ^= 1;
  const Case cases[] = {{"empty", ""},
                        {"header only", good.substr(0, 10)},
                        {"signature", badSignature},
                        {"a length beyond the block", longerLength},
                        {"total", wrongTotal},
                        {"one byte short", good.substr(0, good.size() - 1)}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(decodeSfxBlock(c.block, &error), std::nullopt) << c.what;
    // Each refusal must also leave a reason in the error out-parameter.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(SfxBlock, OverwriteModeFromFlags) {
  // 0x4C and 0x0C are the two flag bytes the publisher block writes.
  EXPECT_EQ(overwriteModeOf(0x4C), OverwriteMode::Always);
  EXPECT_EQ(overwriteModeOf(0x0C), OverwriteMode::Always);
  EXPECT_EQ(overwriteModeOf(0x10), OverwriteMode::Never);
  EXPECT_EQ(overwriteModeOf(0x40), OverwriteMode::Ask);
  EXPECT_EQ(overwriteModeOf(0x18), OverwriteMode::Ask);
}
