// SPDX-License-Identifier: Apache-2.0
// The self-extractor's two programs: the launcher finds the windows program
// where its own ELF file ends, in the build's real extractor and in hostile
// bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sfx/package/ExeWriter.h"
#include "sfx/package/SfxReader.h"
#include "sfx/package/StubParts.h"
#include "tests/sfx/SfxFixture.h"

using namespace tavo::sfx;

namespace {

void put(std::string& bytes, std::size_t at, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// A 64-bit little-endian ELF file of `size` bytes whose section header table
// (`count` entries of `entry` bytes) starts at `tableAt`.
std::string elf(std::size_t size, std::uint64_t tableAt, std::uint64_t count = 1, std::uint64_t entry = 64) {
  std::string bytes(size, '\0');
  std::memcpy(bytes.data(), "\x7f" "ELF\x02\x01", 6);
  put(bytes, 0x28, tableAt, 8);
  put(bytes, 0x3a, entry, 2);
  put(bytes, 0x3c, count, 2);
  return bytes;
}

}  // namespace

TEST(StubParts, TheBuildsExtractorIsTheLauncherThenTheWindowsProgram) {
  FileSource stub(TAVO_SFX_STUB);
  ASSERT_TRUE(stub.ok());
  const auto windows = windowsProgramIn(stub, stub.size());
  ASSERT_TRUE(windows);
  EXPECT_GT(windows->offset, 0u);
  EXPECT_EQ(windows->offset + windows->size, stub.size());
  char magic[4];
  ASSERT_EQ(stub.read(windows->offset, magic, 4), 4);
  EXPECT_EQ(std::string(magic, 4), "\x7f" "ELF");

  // Inside a published file, bounded by the block that follows.
  tavo::test::TempFolder area;
  const std::string presentation = tavo::test::makePresentation(area);
  ExeChoices choices;
  choices.presentationName = "Pres";
  const std::string exe = area / "Pres.run";
  ExeBuildRequest request{TAVO_SFX_STUB, {}, presentation, "Pres", {}, publisherBlock(choices), exe};
  ASSERT_EQ(buildSelfExtractor(request).status, BuildStatus::Done);
  FileSource file(exe);
  const auto layout = locateSfxPayload(file);
  ASSERT_TRUE(layout);
  const auto inside = windowsProgramIn(file, layout->blockOffset);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->offset, windows->offset);
  EXPECT_EQ(inside->size, windows->size);
}

TEST(StubParts, BytesThatAreNotTwoWholeProgramsGiveNothing) {
  const std::string first = elf(256, 192);
  const std::string second = elf(128, 64);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"nothing", ""},
      {"a header cut short", first.substr(0, 40)},
      {"not an ELF file", std::string(512, 'x')},
      {"a 32-bit ELF file", [] { std::string b = elf(256, 192); b[4] = 1; return b; }() + second},
      {"a big-endian ELF file", [] { std::string b = elf(256, 192); b[5] = 2; return b; }() + second},
      {"no section headers", elf(256, 192, 0) + second},
      {"section headers of a forged size", elf(256, 192, 1, 8) + second},
      {"a table beyond the bytes", elf(256, 1000) + second},
      {"a table whose end overflows", elf(256, ~std::uint64_t{0} - 10) + second},
      {"the launcher alone", first},
      {"a windows program cut short", first + second.substr(0, 100)},
      {"something else after the launcher", first + std::string(128, 'y')},
  };
  for (const Case& c : cases) {
    MemorySource source(c.bytes);
    EXPECT_FALSE(windowsProgramIn(source, source.size())) << c.what;
  }

  const std::string both = first + second + "block and archive";
  MemorySource source(both);
  const auto windows = windowsProgramIn(source, first.size() + second.size());
  ASSERT_TRUE(windows);
  EXPECT_EQ(windows->offset, first.size());
  EXPECT_EQ(windows->size, second.size());
  // A limit inside the windows program (a block that claims to start there) gives nothing.
  EXPECT_FALSE(windowsProgramIn(source, first.size() + 10));
  EXPECT_FALSE(windowsProgramIn(source, both.size() + 1));
}
