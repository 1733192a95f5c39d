// SPDX-License-Identifier: Apache-2.0
// Self-extracting files end to end below the user interface: what the EXE
// writer packs, that the reader finds it behind any program bytes, that
// extraction gives the same bytes, and that hostile or damaged files are refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/FileText.h"
#include "common/QxMisc.h"
#include "sfx/package/ExeWriter.h"
#include "sfx/package/SfxReader.h"
#include "tests/sfx/SfxFixture.h"

namespace fs = std::filesystem;
using namespace tavo::sfx;
using tavo::test::RawEntry;
using tavo::test::readFile;
using tavo::test::TempFolder;

namespace {

// Filled by build: the temporary work area, the presentation folder made in it, and the path of
// the built file.
struct Built {
  TempFolder area;
  std::string presentation;
  std::string exe;
};

// Builds <area>/Pres.exe from the fixture presentation, with the player when `withPlayer`.
BuildResult build(Built& b, bool withPlayer, const std::string& password = {}, const BuildProgress& progress = {}) {
  // The stub and the player are written under their shipped names, ZipSFX32.bin at the top and
  // FileSet/TavoPlayer.exe, which are the names stubFileIn and playerFilesIn pick first.
  b.presentation = tavo::test::makePresentation(b.area);
  b.area.write("ZipSFX32.bin", tavo::test::kFakeStub);
  b.area.write("FileSet/TavoPlayer.exe", "player program bytes");
  b.exe = b.area / "Pres.exe";
  ExeChoices choices;
  choices.presentationName = "Pres";
  // Fields in order: stub path, player files (none without the player), presentation folder, name
  // the presentation gets inside the archive, password, publisher block built from the choices,
  // output path.
  ExeBuildRequest request{stubFileIn(b.area.path()), withPlayer ? playerFilesIn(b.area.path()) : std::vector<PlayerFile>{},
                          b.presentation, "Pres", password, publisherBlock(choices), b.exe};
  return buildSelfExtractor(request, progress);
}

// Entry names in the order the scan found them, so tests can compare the archive's order as well
// as its contents.
std::vector<std::string> names(const SfxScan& scan) {
  std::vector<std::string> out;
  for (const auto& e : scan.entries) out.push_back(e.name);
  return out;
}

// Every regular file below a must have the same bytes at the same relative path below b; extra
// files in b are not looked for. An empty a fails, so a tree that was never made cannot pass.
void expectSameTree(const std::string& a, const std::string& b) {
  std::size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (!e.is_regular_file()) continue;
    const auto rel = fs::relative(e.path(), a);
    EXPECT_EQ(readFile((fs::path(b) / rel).string()), readFile(e.path().string())) << rel;
    ++files;
  }
  EXPECT_GT(files, 0u);
}

// Runs a shell command; the result is the shell's exit status, which for the commands below is
// that of their final test -f.
int run(const std::string& command) { return std::system(command.c_str()); }

}  // namespace

// The file is the stub bytes unchanged, then the publisher block starting right where the stub
// ends, then a zip whose first local header sits at archiveOffset. The entries come with the
// player first, then the presentation's files below Pres/ in byte order of their paths.
TEST(SfxArchive, ExeHoldsStubBlockAndTheEntriesInOrder) {
  Built b;
  ASSERT_EQ(build(b, true).status, BuildStatus::Done);
  const std::string bytes = readFile(b.exe);
  EXPECT_EQ(bytes.substr(0, tavo::test::kFakeStub.size()), tavo::test::kFakeStub);

  FileSource file(b.exe);
  std::string error;
  const auto layout = locateSfxPayload(file, &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->blockOffset, tavo::test::kFakeStub.size());
  EXPECT_EQ(layout->config.flags, 0x4C);
  EXPECT_EQ(layout->config.commandLine, "><TavoPlayer.exe|Path=\"><Pres\"");
  EXPECT_EQ(bytes.substr(layout->archiveOffset, 4), "PK\x03\x04");

  const auto scan = scanSfxArchive(file, *layout, &error);
  ASSERT_TRUE(scan) << error;
  EXPECT_EQ(names(*scan), (std::vector<std::string>{"TavoPlayer.exe", "Pres/News/!Tavo.ini",
                                                    "Pres/News/Pictures/Logo.jpg", "Pres/News/Ticker.txt",
                                                    "Pres/Project.ini"}));
  EXPECT_FALSE(scan->encrypted);
  // OR-ing owner_exec into the permissions leaves them unchanged only when that bit is already
  // set.
  EXPECT_TRUE(fs::status(b.exe).permissions() == (fs::status(b.exe).permissions() | fs::perms::owner_exec));

  // A standard zip: unzip reads it behind the program bytes.
  const std::string out = b.area / "unzipped";
  // unzip's own status is not what is checked: unzip is expected to warn about the program bytes
  // before the archive, so its stderr is dropped and the command's status is that of the test -f
  // that follows it.
  ASSERT_EQ(run("unzip -qq '" + b.exe + "' -d '" + out + "' 2>/dev/null; test -f '" + out + "/Pres/Project.ini'"), 0);
  expectSameTree(b.presentation, out + "/Pres");
  EXPECT_EQ(readFile(out + "/TavoPlayer.exe"), "player program bytes");
}

// Without the player the archive starts with the presentation's first file.
TEST(SfxArchive, WithoutThePlayerOnlyThePresentationIsPacked) {
  Built b;
  ASSERT_EQ(build(b, false).status, BuildStatus::Done);
  FileSource file(b.exe);
  const auto layout = locateSfxPayload(file);
  ASSERT_TRUE(layout);
  const auto scan = scanSfxArchive(file, *layout);
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->entries.front().name, "Pres/News/!Tavo.ini");
}

// The progress callback checks that done never goes down; the last value must equal the total,
// which is the presentation's size plus the player's 20 bytes. Extraction then writes 5 files, the
// player and the 4 presentation files, with the player runnable by its owner.
TEST(SfxArchive, ExtractionGivesBackEveryByteAndAnExecutablePlayer) {
  Built b;
  std::uint64_t last = 0, total = 0;
  bool monotonic = true;
  ASSERT_EQ(build(b, true, {}, [&](std::uint64_t done, std::uint64_t all) {
              monotonic = monotonic && done >= last;
              last = done;
              total = all;
              return true;
            }).status,
            BuildStatus::Done);
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(last, total);
  EXPECT_EQ(total, tavo::folderSize(b.presentation) + std::string("player program bytes").size());

  FileSource file(b.exe);
  const auto layout = locateSfxPayload(file);
  ASSERT_TRUE(layout);
  ExtractOptions options;
  options.folder = b.area / "home/Pres";
  const ExtractResult result = extractSfxArchive(file, *layout, options);
  ASSERT_EQ(result.status, ExtractStatus::Done) << result.error;
  EXPECT_EQ(result.filesWritten, 5u);
  expectSameTree(b.presentation, options.folder + "/Pres");
  EXPECT_NE(fs::status(options.folder + "/TavoPlayer.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
}

// Two Qt files are added below lib/ and plugins/; with a password every entry is expected
// encrypted except these two.
TEST(SfxArchive, PasswordEncryptsEveryEntryTheTraditionalWayButThePlayersLibraries) {
  Built b;
  // The player's Qt libraries and plugins, which the extractor's windows run on
  // before the password is asked.
  b.area.write("FileSet/lib/libQt6Core.so.6", std::string(300, 'q'));
  b.area.write("FileSet/plugins/platforms/libqxcb.so", "platform plugin bytes");
  ASSERT_EQ(build(b, true, "s3cret").status, BuildStatus::Done);
  FileSource file(b.exe);
  const auto layout = locateSfxPayload(file);
  ASSERT_TRUE(layout);
  const auto scan = scanSfxArchive(file, *layout);
  ASSERT_TRUE(scan);
  EXPECT_TRUE(scan->encrypted);
  int open = 0;
  for (const auto& e : scan->entries) {
    // rfind with a start position of 0 only matches at the beginning, so this is a starts-with
    // test.
    const bool library = e.name.rfind("lib/", 0) == 0 || e.name.rfind("plugins/", 0) == 0;
    EXPECT_EQ(e.encrypted, !library) << e.name;
    open += library;
  }
  EXPECT_EQ(open, 2);

  // Without the password, only the libraries can be had.
  {
    ExtractOptions libraries;
    libraries.folder = b.area / "libraries";
    // The filter lets through only unencrypted entries whose names isExtractorRuntime accepts;
    // written lists the two libraries in archive order, and neither the player nor the
    // presentation appears.
    libraries.only = [](const SfxEntry& e) { return !e.encrypted && isExtractorRuntime(e.name); };
    const ExtractResult r = extractSfxArchive(file, *layout, libraries);
    ASSERT_EQ(r.status, ExtractStatus::Done) << r.error;
    EXPECT_EQ(r.written, (std::vector<std::string>{"lib/libQt6Core.so.6", "plugins/platforms/libqxcb.so"}));
    EXPECT_EQ(readFile(libraries.folder + "/lib/libQt6Core.so.6"), std::string(300, 'q'));
    EXPECT_FALSE(fs::exists(libraries.folder + "/TavoPlayer.exe"));
    EXPECT_FALSE(fs::exists(libraries.folder + "/Pres"));
  }
  // The plain text is not in the file.
  EXPECT_EQ(readFile(b.exe).find(std::string(200, 'x')), std::string::npos);

  // Only the exact password passes; an empty one is refused like a wrong one.
  EXPECT_FALSE(checkSfxPassword(file, *layout, "wrong"));
  EXPECT_FALSE(checkSfxPassword(file, *layout, ""));
  EXPECT_TRUE(checkSfxPassword(file, *layout, "s3cret"));

  ExtractOptions options;
  options.folder = b.area / "wrong";
  options.password = "wrong";
  // A wrong password ends as WrongPassword and leaves not even the first entry, the player, on
  // disk.
  EXPECT_EQ(extractSfxArchive(file, *layout, options).status, ExtractStatus::WrongPassword);
  EXPECT_FALSE(fs::exists(options.folder + "/TavoPlayer.exe"));

  options.folder = b.area / "right";
  options.password = "s3cret";
  ASSERT_EQ(extractSfxArchive(file, *layout, options).status, ExtractStatus::Done);
  expectSameTree(b.presentation, options.folder + "/Pres");

  // Other zip tools open it with the same password.
  const std::string out = b.area / "unzipped";
  // -P hands unzip the password, so the traditional zip encryption has to be readable by another
  // tool.
  ASSERT_EQ(run("unzip -qq -P s3cret '" + b.exe + "' -d '" + out + "' 2>/dev/null; test -f '" + out + "/Pres/Project.ini'"), 0);
  expectSameTree(b.presentation, out + "/Pres");
}

// Two ways to fail: the stub removed before the build, or a progress callback that always refuses.
// Either way the old Pres.exe keeps its bytes, and no file whose name contains ".part" is left in
// the area.
TEST(SfxArchive, FailedOrCancelledBuildKeepsTheOldFileAndLeavesNoTemporary) {
  struct Case {
    const char* what;
    bool removeStub;
    bool cancel;
    BuildStatus status;
  };
  for (const Case c : {Case{"stub missing", true, false, BuildStatus::Failed},
                       Case{"cancelled", false, true, BuildStatus::Cancelled}}) {
    Built b;
    b.area.write("Pres.exe", "the old file");
    b.presentation = tavo::test::makePresentation(b.area);
    b.area.write("ZipSFX32.bin", tavo::test::kFakeStub);
    if (c.removeStub) fs::remove(b.area / "ZipSFX32.bin");
    // The stub path is given directly, with no player files, no password and an empty publisher
    // block.
    ExeBuildRequest request{b.area / "ZipSFX32.bin", {}, b.presentation, "Pres", {}, {}, b.area / "Pres.exe"};
    const BuildResult result = buildSelfExtractor(request, [&](std::uint64_t, std::uint64_t) { return !c.cancel; });
    EXPECT_EQ(result.status, c.status) << c.what;
    if (c.removeStub) {
      // The error names the missing stub file.
      EXPECT_NE(result.error.find("ZipSFX32.bin"), std::string::npos) << result.error;
    }
    EXPECT_EQ(readFile(b.area / "Pres.exe"), "the old file") << c.what;
    for (const auto& e : fs::directory_iterator(b.area.path()))
      EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << c.what << ": " << e.path();
  }
}

// playerFilesIn names the player even when FileSet lacks it, so the build fails with a message
// naming FileSet/TavoPlayer.exe and writes no output file.
TEST(SfxArchive, IncludedPlayerThatIsMissingIsAnError) {
  Built b;
  b.presentation = tavo::test::makePresentation(b.area);
  b.area.write("ZipSFX32.bin", tavo::test::kFakeStub);
  ExeBuildRequest request{b.area / "ZipSFX32.bin", playerFilesIn(b.area.path()), b.presentation, "Pres", {}, {}, b.area / "Pres.exe"};
  const BuildResult result = buildSelfExtractor(request);
  EXPECT_EQ(result.status, BuildStatus::Failed);
  EXPECT_NE(result.error.find("FileSet/TavoPlayer.exe"), std::string::npos) << result.error;
  EXPECT_FALSE(fs::exists(b.area / "Pres.exe"));
}

TEST(SfxArchive, WorkAreaFilesArePreferredByTheirShippedNames) {
  struct Case {
    std::vector<std::string> present;
    std::string stub, player;
  };
  const Case cases[] = {
      {{}, "ZipSFX32.bin", "FileSet/TavoPlayer.exe"},
      {{"ZipSFX32.bin", "FileSet/ZipSFX32.bin", "FileSet/TavoPlayer.exe", "FileSet/TavoPlayer"},
       "ZipSFX32.bin", "FileSet/TavoPlayer.exe"},
      {{"FileSet/ZipSFX32.bin", "FileSet/TavoPlayer"}, "FileSet/ZipSFX32.bin", "FileSet/TavoPlayer"},
  };
  for (const Case& c : cases) {
    TempFolder area;
    for (const auto& f : c.present) area.write(f, "x");
    EXPECT_EQ(stubFileIn(area.path()), area / c.stub);
    EXPECT_EQ(playerFileIn(area.path()), area / c.player);
  }
}

// Archives that try to write outside the extraction folder: nothing of them is written.
TEST(SfxArchive, HostileEntriesAreRefusedBeforeAnythingIsWritten) {
  // Each case begins with a harmless ok.txt. Since ok.txt must not appear, the whole archive's
  // names are expected to be checked before the first file is written, not entry by entry.
  struct Case {
    const char* what;
    std::vector<RawEntry> entries;
  };
  const Case cases[] = {
      {"dot-dot", {{"ok.txt", "fine"}, {"../evil.txt", "escaped"}}},
      {"dot-dot inside", {{"ok.txt", "fine"}, {"a/../../evil.txt", "escaped"}}},
      {"backslash dot-dot", {{"ok.txt", "fine"}, {"..\\evil.txt", "escaped"}}},
      {"absolute", {{"ok.txt", "fine"}, {"/tmp/tavo-sfx-evil.txt", "escaped"}}},
      {"drive letter", {{"ok.txt", "fine"}, {"C:evil.txt", "escaped"}}},
      {"symbolic link then through it", {{"ok.txt", "fine"}, {"link", "", AE_IFLNK, ".."}, {"link/evil.txt", "escaped"}}},
  };
  for (const Case& c : cases) {
    TempFolder area;
    // rawZip writes the entries as given, and selfExtracting puts the zip behind program bytes;
    // locating has to succeed, so the refusal comes from the scan and the extraction.
    const std::string exe = area.write("x.exe", tavo::test::selfExtracting(tavo::test::rawZip(c.entries)));
    FileSource file(exe);
    std::string error;
    const auto layout = locateSfxPayload(file, &error);
    ASSERT_TRUE(layout) << c.what << ": " << error;
    EXPECT_FALSE(scanSfxArchive(file, *layout, &error)) << c.what;
    ExtractOptions options;
    // Extracting into sub/out lets one ".." (to sub/evil.txt) and two (to the area) be checked
    // separately.
    options.folder = area / "sub/out";
    const ExtractResult result = extractSfxArchive(file, *layout, options);
    EXPECT_EQ(result.status, ExtractStatus::Failed) << c.what;
    EXPECT_FALSE(result.error.empty()) << c.what;
    EXPECT_FALSE(fs::exists(area / "sub/out/ok.txt")) << c.what;
    EXPECT_FALSE(fs::exists(area / "sub/evil.txt")) << c.what;
    EXPECT_FALSE(fs::exists(area / "evil.txt")) << c.what;
    EXPECT_FALSE(fs::exists("/tmp/tavo-sfx-evil.txt")) << c.what;
  }
}

// ".." is refused only as a whole path component, so "a..b" and "..." pass; a trailing slash, as a
// folder entry has, is allowed. Empty names, names starting with / or \, and a drive letter with
// or without a slash are refused.
TEST(SfxArchive, SafeNames) {
  for (const char* name : {"a.txt", "Pres/News/Ticker.txt", "a..b/c", "...", "Pres/"})
    EXPECT_TRUE(isSafeEntryName(name)) << name;
  for (const char* name : {"", "/etc/x", "\\x", "..", "../x", "a/..", "a\\..\\..\\x", "C:/x", "c:x"})
    EXPECT_FALSE(isSafeEntryName(name)) << name;
}

// out/Pres is already a link to elsewhere; extracting Pres/a.txt must fail instead of writing
// through the link.
TEST(SfxArchive, ExistingFileThroughALinkInTheFolderIsNotFollowed) {
  // A link already in the chosen folder must not carry an entry outside it.
  TempFolder area;
  fs::create_directories(area / "out");
  fs::create_directories(area / "elsewhere");
  fs::create_symlink(area / "elsewhere", area / "out/Pres");
  const std::string exe = area.write("x.exe", tavo::test::selfExtracting(tavo::test::rawZip({{"Pres/a.txt", "data"}})));
  FileSource file(exe);
  const auto layout = locateSfxPayload(file);
  ASSERT_TRUE(layout);
  ExtractOptions options;
  options.folder = area / "out";
  EXPECT_EQ(extractSfxArchive(file, *layout, options).status, ExtractStatus::Failed);
  EXPECT_FALSE(fs::exists(area / "elsewhere/a.txt"));
}

// Each case is the good file cut short, with one byte changed, or with bytes added or removed at
// an end. Either outcome passes: locating fails with a message, or it succeeds and extraction then
// fails with a message.
TEST(SfxArchive, TruncatedOrForgedFilesGiveErrors) {
  Built b;
  ASSERT_EQ(build(b, true).status, BuildStatus::Done);
  const std::string good = readFile(b.exe);
  FileSource goodFile(b.exe);
  const auto layout = locateSfxPayload(goodFile);
  ASSERT_TRUE(layout);
  const std::size_t block = layout->blockOffset, archive = layout->archiveOffset;

  // A copy of the good bytes with the one byte at `at` replaced by c.
  auto with = [&](std::size_t at, char c) {
    std::string s = good;
    s[at] = c;
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"stub only", good.substr(0, block)},
      {"cut inside the block", good.substr(0, block + 5)},
      {"cut inside the archive", good.substr(0, archive + (good.size() - archive) / 2)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"block signature", with(block, 'X')},
      {"block total", with(archive - 1, '\x7f')},
      {"directory offset beyond the file", with(good.size() - 5, '\x7f')},
      {"archive without block", good.substr(archive)},
      {"trailing bytes", good + "junk"},
  };
  for (const Case& c : cases) {
    TempFolder area;
    const std::string path = area.write("x.exe", c.bytes);
    FileSource file(path);
    std::string error;
    const auto found = locateSfxPayload(file, &error);
    if (!found) {
      EXPECT_FALSE(error.empty()) << c.what;
      continue;
    }
    ExtractOptions options;
    options.folder = area / "out";
    const ExtractResult result = extractSfxArchive(file, *found, options);
    EXPECT_EQ(result.status, ExtractStatus::Failed) << c.what;
    EXPECT_FALSE(result.error.empty()) << c.what;
  }
}

// Three entries, two already in out. Always replaces both and Never keeps both, neither asking;
// Ask calls askOverwrite for each existing file, and YesToAll or NoToAll settle the rest without
// asking again. c.txt is new, so it is written in every mode and never asked about.
TEST(SfxArchive, OverwriteModes) {
  struct Case {
    const char* what;
    OverwriteMode mode;
    std::vector<OverwriteAnswer> answers;
    std::string a, b;  // contents afterwards
    int asked;
  };
  const Case cases[] = {
      {"always", OverwriteMode::Always, {}, "new a", "new b", 0},
      {"never", OverwriteMode::Never, {}, "old a", "old b", 0},
      {"ask yes, no", OverwriteMode::Ask, {OverwriteAnswer::Yes, OverwriteAnswer::No}, "new a", "old b", 2},
      {"ask yes to all", OverwriteMode::Ask, {OverwriteAnswer::YesToAll}, "new a", "new b", 1},
      {"ask no to all", OverwriteMode::Ask, {OverwriteAnswer::NoToAll}, "old a", "old b", 1},
  };
  for (const Case& c : cases) {
    TempFolder area;
    const std::string exe =
        area.write("x.exe", tavo::test::selfExtracting(tavo::test::rawZip({{"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "new c"}})));
    area.write("out/a.txt", "old a");
    area.write("out/b.txt", "old b");
    FileSource file(exe);
    const auto layout = locateSfxPayload(file);
    ASSERT_TRUE(layout);
    ExtractOptions options;
    options.folder = area / "out";
    options.overwrite = c.mode;
    int asked = 0;
    // at() instead of [] makes one question more than the case planned throw, failing the test.
    options.askOverwrite = [&](const std::string&) { return c.answers.at(asked++); };
    ASSERT_EQ(extractSfxArchive(file, *layout, options).status, ExtractStatus::Done) << c.what;
    EXPECT_EQ(readFile(area / "out/a.txt"), c.a) << c.what;
    EXPECT_EQ(readFile(area / "out/b.txt"), c.b) << c.what;
    EXPECT_EQ(readFile(area / "out/c.txt"), "new c") << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

// What of FileSet goes with the player: the player under its published name,
// its plug-ins, configuration, icons and help pages; nothing else.
TEST(SfxArchive, PlayerFilesAreThePlayerWithItsPluginsConfigurationAndHelp) {
  // The expected list has the player first under TavoPlayer.exe, then the other files in byte
  // order of their paths. Left out are the stub, notes.txt, a .bak copy, old/ and libs/, which
  // match none of the kinds the test's title names.
  struct Case {
    const char* what;
    std::vector<std::string> present;
    std::vector<std::pair<std::string, std::string>> expected;  // source in FileSet, published name
  };
  const Case cases[] = {
      {"the Linux player with everything beside it",
       {"TavoPlayer", "TavoBrowser.so", "TavoMedia.so", "TavoPlayer.ini", "help/index.html", "help/tavoplayer/a.png",
        "ZipSFX32.bin", "notes.txt", "TavoBrowser.so.bak", "old/TavoOld.so"},
       {{"TavoPlayer", "TavoPlayer.exe"},
        {"TavoBrowser.so", "TavoBrowser.so"},
        {"TavoMedia.so", "TavoMedia.so"},
        {"TavoPlayer.ini", "TavoPlayer.ini"},
        {"help/index.html", "help/index.html"},
        {"help/tavoplayer/a.png", "help/tavoplayer/a.png"}}},
      {"the shipped name wins, icons travel",
       {"TavoPlayer.exe", "TavoPlayer", "TavoPlayer.ico", "TavoPlayer.png"},
       {{"TavoPlayer.exe", "TavoPlayer.exe"}, {"TavoPlayer.ico", "TavoPlayer.ico"}, {"TavoPlayer.png", "TavoPlayer.png"}}},
      {"the self-contained player: its libraries, Qt plugins, Qt's settings, notices and the browser's part",
       {"TavoPlayer", "TavoBrowser.so", "lib/libQt6Core.so.6", "plugins/platforms/libqxcb.so", "qt.conf",
        "THIRD-PARTY-NOTICES.txt", "browser/QtWebEngineProcess", "browser/lib/libQt6WebEngineCore.so.6",
        "libs/stray.so.1", "ZipSFX32.bin"},
       {{"TavoPlayer", "TavoPlayer.exe"},
        {"THIRD-PARTY-NOTICES.txt", "THIRD-PARTY-NOTICES.txt"},
        {"TavoBrowser.so", "TavoBrowser.so"},
        {"browser/QtWebEngineProcess", "browser/QtWebEngineProcess"},
        {"browser/lib/libQt6WebEngineCore.so.6", "browser/lib/libQt6WebEngineCore.so.6"},
        {"lib/libQt6Core.so.6", "lib/libQt6Core.so.6"},
        {"plugins/platforms/libqxcb.so", "plugins/platforms/libqxcb.so"},
        {"qt.conf", "qt.conf"}}},
      {"no player: still named, so that the caller can say it is missing",
       {"TavoBrowser.so"},
       {{"TavoPlayer.exe", "TavoPlayer.exe"}, {"TavoBrowser.so", "TavoBrowser.so"}}},
  };
  for (const Case& c : cases) {
    TempFolder area;
    for (const auto& f : c.present) area.write("FileSet/" + f, f);
    // Every case also gets a symbolic link Linked.so pointing outside the area; no expected list
    // has it, so links are never taken.
    fs::create_symlink("/etc/hostname", area / "FileSet/Linked.so");
    std::vector<std::pair<std::string, std::string>> got;
    // Sources are compared as full paths below FileSet, names as they are published.
    for (const PlayerFile& f : playerFilesIn(area.path())) got.emplace_back(f.source, f.name);
    std::vector<std::pair<std::string, std::string>> want;
    for (const auto& [source, name] : c.expected) want.emplace_back(area / ("FileSet/" + source), name);
    EXPECT_EQ(got, want) << c.what;
  }
}

// Without the built-in browser, its plugin and folder stay behind and nothing else does;
// the sizes say what the browser weighs.
TEST(SfxArchive, PlayerFilesWithoutTheBrowserLeaveOnlyItsPart) {
  TempFolder area;
  area.write("FileSet/TavoPlayer", std::string(100, 'p'));
  area.write("FileSet/TavoMedia.so", std::string(10, 'm'));
  area.write("FileSet/TavoBrowser.so", std::string(1000, 'b'));
  area.write("FileSet/browser/lib/libQt6WebEngineCore.so.6", std::string(5000, 'w'));
  area.write("FileSet/lib/libQt6Core.so.6", std::string(300, 'c'));
  area.write("FileSet/lib/browser.txt", "not the browser's: it is below lib/");
  std::vector<std::string> names;
  for (const PlayerFile& f : playerFilesIn(area.path(), false)) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"TavoPlayer.exe", "TavoMedia.so", "lib/browser.txt", "lib/libQt6Core.so.6"}));
  // browser is 1000 + 5000 = 6000 bytes, the plugin and the browser folder; total adds 100, 10,
  // 300 and the 35-byte text, 6445 in all.
  const PlayerFilesSize with = playerFilesSize(playerFilesIn(area.path(), true));
  EXPECT_EQ(with.browser, 6000u);
  EXPECT_EQ(with.total, 6000u + 100 + 10 + 300 + std::string("not the browser's: it is below lib/").size());
  // Without the browser its size is 0.
  EXPECT_EQ(playerFilesSize(playerFilesIn(area.path(), false)).browser, 0u);
}

// A player started from an extracted file finds its plug-ins and help beside it.
TEST(SfxArchive, ExtractedPlayerHasItsPluginsBesideIt) {
  // The player and its files land at the top of the chosen folder and the presentation under Pres.
  // The helper gets owner read, write and run only, replacing its other bits, before the build.
  Built b;
  b.area.write("FileSet/TavoBrowser.so", "browser plug-in");
  b.area.write("FileSet/help/index.html", "<p>help</p>");
  b.area.write("FileSet/lib/libQt6Core.so.6", "qt core");
  const std::string helper = b.area.write("FileSet/browser/QtWebEngineProcess", "browser helper program");
  fs::permissions(helper, fs::perms::owner_all, fs::perm_options::replace);
  ASSERT_EQ(build(b, true).status, BuildStatus::Done);
  FileSource file(b.exe);
  const auto layout = locateSfxPayload(file);
  ASSERT_TRUE(layout);
  ExtractOptions options;
  options.folder = b.area / "home/Pres";
  const ExtractResult result = extractSfxArchive(file, *layout, options);
  ASSERT_EQ(result.status, ExtractStatus::Done) << result.error;
  EXPECT_EQ(readFile(options.folder + "/TavoPlayer.exe"), "player program bytes");
  EXPECT_EQ(readFile(options.folder + "/TavoBrowser.so"), "browser plug-in");
  EXPECT_EQ(readFile(options.folder + "/help/index.html"), "<p>help</p>");
  EXPECT_EQ(readFile(options.folder + "/lib/libQt6Core.so.6"), "qt core");
  // The browser's helper program is started by the browser: it must stay runnable.
  const fs::perms helperPerms = fs::status(options.folder + "/browser/QtWebEngineProcess").permissions();
  // The run bit has to survive the archive, while a plain file such as the help page must not gain
  // it.
  EXPECT_NE(helperPerms & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(fs::status(options.folder + "/help/index.html").permissions() & fs::perms::owner_exec, fs::perms::none);
  expectSameTree(b.presentation, options.folder + "/Pres");
}

namespace {

using tavo::test::HandEntry;

// A self-extracting file of hand-made entries in `area`, and what extracting
// it into area/out gives.
struct Extraction {
  // What the extraction reported, and the folder the helper chose for it.
  ExtractResult result;
  std::string folder;
};

// Writes x.exe from hand-made entries, locates its payload and extracts into area/out after adjust
// has changed the options. out.folder is set before adjust runs, so a folder changed by adjust is
// not reflected in it. A failed locate is reported as a test failure, and the result is left
// default.
Extraction extractHand(const TempFolder& area, const std::vector<HandEntry>& entries,
                       const std::function<void(ExtractOptions&)>& adjust = {}) {
  const std::string exe = area.write("x.exe", tavo::test::selfExtracting(tavo::test::handZip(entries)));
  FileSource file(exe);
  std::string error;
  const auto layout = locateSfxPayload(file, &error);
  EXPECT_TRUE(layout) << error;
  Extraction out;
  out.folder = area / "out";
  if (!layout) return out;
  ExtractOptions options;
  options.folder = out.folder;
  if (adjust) adjust(options);
  out.result = extractSfxArchive(file, *layout, options);
  return out;
}

// A xorshift generator with shifts 13, 17 and 5 from a fixed start gives the same bytes each run;
// they barely compress, so the packed size stays close to n.
std::string noise(std::size_t n) {
  std::string s(n, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

}  // namespace

// A data error stops the extraction at the entry it is in: that entry's file
// is not left half written, and the message names the files already written.
TEST(SfxArchive, ADataErrorRemovesTheFileBeingWrittenAndNamesTheFilesWritten) {
  // In the entries, the fourth value is a declared size that differs from the data and the fifth a
  // checksum that does not match, as the case names say. written holds only finished files: in the
  // folder-then-file case the folder entry Pres/ is not among them.
  const std::string zeros(200000, '\0');
  const std::string text = "Harbour Town news\r\n";
  struct Case {
    const char* what;
    std::vector<HandEntry> entries;
    std::string failing;                // named in the error, and not on disk as a file
    std::vector<std::string> written;  // what stays
    std::vector<std::pair<std::string, std::string>> before = {};  // files in the folder beforehand
  };
  const Case cases[] = {
      {"more data than declared",
       {{"Pres/Project.ini", text}, {"Pres/News/big.bin", zeros, true, 1000}, {"Pres/last.txt", text}},
       "Pres/News/big.bin", {"Pres/Project.ini"}},
      {"less data than declared",
       {{"Pres/Project.ini", text}, {"Pres/short.bin", zeros, true, 300000}},
       "Pres/short.bin", {"Pres/Project.ini"}},
      {"stored, less data than declared",
       {{"a.txt", text}, {"b.txt", text, false, 7}},
       "b.txt", {"a.txt"}},
      {"bad checksum",
       {{"a.txt", text}, {"b.txt", text}, {"c.bin", zeros, true, std::nullopt, 0x12345678u}},
       "c.bin", {"a.txt", "b.txt"}},
      {"bad checksum, stored",
       {{"a.txt", text, false, std::nullopt, 0xDEADBEEFu}},
       "a.txt", {}},
      {"a file where a later entry needs a folder",
       {{"a.txt", text}, {"Pres", "a file"}, {"Pres/Project.ini", text}},
       "Pres/Project.ini", {"a.txt", "Pres"}},
      {"a folder where a later entry is a file",
       {{"a.txt", text}, {"Pres/", ""}, {"Pres", "a file"}},
       "Pres", {"a.txt"}},
      {"the user's file where a folder goes",
       {{"a.txt", text}, {"Pres/Project.ini", text}},
       "Pres/Project.ini", {"a.txt"}, {{"Pres", "the user's own file"}}},
      {"the user's folder where a file goes",
       {{"a.txt", text}, {"Notes", text}},
       "Notes", {"a.txt"}, {{"Notes/mine.txt", "the user's own file"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder area;
    for (const auto& [name, bytes] : c.before) area.write("out/" + name, bytes);
    const Extraction x = extractHand(area, c.entries);
    EXPECT_EQ(x.result.status, ExtractStatus::Failed);
    // The failing entry's name appears in the error between double quotes.
    EXPECT_NE(x.result.error.find("\"" + c.failing + "\""), std::string::npos) << x.result.error;
    EXPECT_EQ(x.result.written, c.written);
    // The files written before are whole; the one being written is gone.
    for (const std::string& name : c.written) {
      for (const HandEntry& e : c.entries) {
        if (e.name == name) {
          EXPECT_EQ(readFile(x.folder + "/" + name), e.data) << name;
        }
      }
    }
    // Only when the folder started empty and the failing name is not a finished file must no
    // regular file be there; otherwise a file of that name is expected.
    if (c.before.empty() && std::find(c.written.begin(), c.written.end(), c.failing) == c.written.end()) {
      EXPECT_FALSE(fs::is_regular_file(x.folder + "/" + c.failing)) << c.failing;
    }
    // What was in the way is left as it was.
    for (const auto& [name, bytes] : c.before) EXPECT_EQ(readFile(x.folder + "/" + name), bytes) << name;
    // The message says which files stay.
    const std::string message = extractFailureText(x.result, x.folder);
    for (const std::string& name : c.written) {
      EXPECT_NE(message.find("\n" + name), std::string::npos) << message;
    }
    if (c.written.empty()) {
      EXPECT_NE(message.find("No file was written"), std::string::npos) << message;
    }
  }
}

// Of 13 written names the first ten are listed, then the rest are counted; the error gets a full
// stop, then a blank line and a sentence naming the folder.
TEST(SfxArchive, TheMessageListsTenWrittenFilesThenHowManyMore) {
  ExtractResult result;
  result.error = "\"x\" is damaged";
  for (int i = 1; i <= 13; ++i) result.written.push_back("f" + std::to_string(i));
  const std::string text = extractFailureText(result, "/home/ann/Pres");
  EXPECT_EQ(text, "\"x\" is damaged.\n\nThese files had been written to /home/ann/Pres before it stopped, and are "
                  "left there:\nf1\nf2\nf3\nf4\nf5\nf6\nf7\nf8\nf9\nf10\n... and 3 more.");
}

// The disk fills (here: the process may not write files over 64 KB) in the
// middle of a file: that file is removed, the ones before it stay.
TEST(SfxArchive, AWriteThatFailsRemovesThePartialFile) {
  // movie.bin is 300000 noise bytes, which stay well over 64 KB when packed, so with the limit set
  // below the write fails in the middle of that file.
  TempFolder area;
  const std::string exe = area.write(
      "x.exe", tavo::test::selfExtracting(tavo::test::handZip(
                   {{"Pres/Project.ini", "[Project Info]\r\n"}, {"Pres/movie.bin", noise(300000), true}, {"z.txt", "z"}})));
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child ignores SIGXFSZ so a write past the limit returns an error instead of ending the
  // process, sets the limit only for itself, and sends status number, error and written names
  // through the pipe; _exit skips the parent's handlers and static destructors in the copy.
  if (child == 0) {
    ::close(channel[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both 64 KB.
    struct rlimit limit {64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FileSource file(exe);
    const auto layout = locateSfxPayload(file);
    ExtractOptions options;
    options.folder = area / "out";
    const ExtractResult r = layout ? extractSfxArchive(file, *layout, options) : ExtractResult{};
    std::string report = std::to_string(static_cast<int>(r.status)) + "\n" + r.error + "\n";
    for (const auto& name : r.written) report += name + "\n";
    const ssize_t put = ::write(channel[1], report.data(), report.size());
    ::_exit(put == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string report;
  char buffer[4096];
  // Reads until end of file, which comes only once every write end is closed: the child's at its
  // exit and the parent's, closed just above.
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  EXPECT_EQ(report.substr(0, 2), std::to_string(static_cast<int>(ExtractStatus::Failed)) + "\n") << report;
  EXPECT_NE(report.find("\"Pres/movie.bin\" cannot be written"), std::string::npos) << report;
  EXPECT_NE(report.find("\nPres/Project.ini\n"), std::string::npos) << report;
  EXPECT_EQ(readFile(area / "out/Pres/Project.ini"), "[Project Info]\r\n");
  EXPECT_FALSE(fs::exists(area / "out/Pres/movie.bin"));
  // z.txt comes after the failing entry, so it is never started.
  EXPECT_FALSE(fs::exists(area / "out/z.txt"));
}

// Cancelled in the middle of a file: that file does not stay half written.
TEST(SfxArchive, CancellingRemovesTheFileBeingWritten) {
  // The callback refuses once 100000 bytes are done: the 5-byte a.txt is finished by then, and the
  // 2 MB big.bin is cut in the middle and must be removed.
  TempFolder area;
  const Extraction x = extractHand(area, {{"a.txt", "first"}, {"big.bin", noise(2'000'000), true}},
                                   [](ExtractOptions& o) {
                                     o.progress = [](std::uint64_t done, std::uint64_t) { return done < 100'000; };
                                   });
  EXPECT_EQ(x.result.status, ExtractStatus::Cancelled);
  EXPECT_EQ(x.result.written, std::vector<std::string>{"a.txt"});
  EXPECT_EQ(readFile(x.folder + "/a.txt"), "first");
  EXPECT_FALSE(fs::exists(x.folder + "/big.bin"));
}

// The declared total against the free space of the target, before anything
// is written; the figures are named.
TEST(SfxArchive, AnArchiveThatDoesNotFitIsRefusedBeforeAnythingIsWritten) {
  // The declared total is 3000 + 2120 = 5120 bytes, shown as 5.00 KB. 5119 free is refused,
  // exactly 5120 is enough, and an unknown free space lets the extraction go on.
  const std::vector<HandEntry> entries = {{"Pres/Project.ini", std::string(3000, 'p')}, {"Pres/a.bin", noise(2120)}};
  struct Case {
    const char* what;
    std::optional<std::uint64_t> free;
    ExtractStatus status;
  };
  for (const Case& c : {Case{"one byte short", 5119, ExtractStatus::NoRoom}, Case{"nothing free", 0, ExtractStatus::NoRoom},
                        Case{"exactly enough", 5120, ExtractStatus::Done},
                        Case{"free space unknown", std::nullopt, ExtractStatus::Done}}) {
    SCOPED_TRACE(c.what);
    TempFolder area;
    std::string asked;
    const Extraction x = extractHand(area, entries, [&](ExtractOptions& o) {
      o.folder = area / "out/Pres Home";
      // The hook records the folder it is asked about, which does not exist yet, and returns the
      // case's figure, captured by value.
      o.freeSpace = [&, free = c.free](const std::string& folder) {
        asked = folder;
        return free;
      };
    });
    EXPECT_EQ(asked, area / "out/Pres Home");
    EXPECT_EQ(x.result.status, c.status) << x.result.error;
    if (c.status != ExtractStatus::NoRoom) continue;
    EXPECT_EQ(x.result.bytesNeeded, 5120u);
    EXPECT_EQ(x.result.bytesFree, *c.free);
    EXPECT_NE(x.result.error.find("5.00 KB"), std::string::npos) << x.result.error;
    EXPECT_NE(x.result.error.find(byteSizeText(*c.free)), std::string::npos) << x.result.error;
    EXPECT_TRUE(x.result.written.empty());
    // The check happens before any folder is made, so even area/out is absent afterwards.
    EXPECT_FALSE(fs::exists(area / "out")) << "nothing, not even the folder, is made";
  }
}

// The same on a real small disk, where the test may make one.
TEST(SfxArchive, AnArchiveLargerThanTheDiskIsRefused) {
  TempFolder area;
  const std::string disk = area.mkdir("disk");
  // Needs root and a working tmpfs mount of 1 MB; otherwise the test is skipped.
  if (::geteuid() != 0 || std::system(("mount -t tmpfs -o size=1m tavo-test '" + disk + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "making a 1 MB disk needs root and the right to mount; the refusal itself is tested with a "
                    "given free space above";
  struct Unmount {
    std::string at;
    // The guard's destructor unmounts on every way out of the test after the mount, including a
    // failed ASSERT.
    ~Unmount() { EXPECT_EQ(std::system(("umount '" + at + "'").c_str()), 0); }
  } unmount{disk};
  // Two 700000-byte noise entries need 1400000 bytes, more than the 1048576 a 1 MB disk can hold.
  const Extraction x = extractHand(area, {{"Pres/a.bin", noise(700'000), true}, {"Pres/b.bin", noise(700'000), true}},
                                   [&](ExtractOptions& o) { o.folder = disk + "Pres"; });
  // Measured after the refusal; since Pres was never made, the figure is that of the nearest
  // existing parent, the mounted disk.
  const std::optional<std::uint64_t> free = freeBytesFor(disk + "Pres");
  EXPECT_FALSE(fs::exists(disk + "Pres"));
  EXPECT_EQ(x.result.status, ExtractStatus::NoRoom) << x.result.error;
  EXPECT_EQ(x.result.bytesNeeded, 1'400'000u);
  ASSERT_TRUE(free);
  EXPECT_EQ(x.result.bytesFree, *free);
  EXPECT_LE(*free, 1u << 20);
}

TEST(SfxArchive, FreeSpaceOfAFolderNotYetMadeIsThatOfItsNearestParent) {
  TempFolder area;
  const auto here = freeBytesFor(area.path());
  const auto deeper = freeBytesFor(area / "not/yet/made");
  ASSERT_TRUE(here && deeper);
  // The same disk; other programs may write in between, so only roughly the same.
  EXPECT_LT(*here > *deeper ? *here - *deeper : *deeper - *here, std::uint64_t{64} << 20);
}

TEST(SfxArchive, SuspiciousExpansionIsOverAHundredTimesAndOverOneGigabyte) {
  constexpr std::uint64_t GB = std::uint64_t{1} << 30, MB = std::uint64_t{1} << 20;
  struct Case {
    std::uint64_t total, archive;
    bool suspicious;
  };
  // Suspicious needs both a total over 1 GB and more than 100 times the archive: exactly 1 GB is
  // not, 3000000000 from 30000000 is exactly 100 times and not, one byte less of archive tips it
  // over, 50 times is not, and an empty archive with 2 GB is.
  const Case cases[] = {
      {GB + 1, MB, true},             // over 1 GB, about 1000 times
      {GB, MB, false},                // not over 1 GB
      {3'000'000'000u, 30'000'000u, false},  // exactly 100 times
      {3'000'000'000u, 29'999'999u, true},
      {50 * GB, GB, false},           // 50 times
      {2 * GB, 0, true},
      {100, 1, false},                // small, however the ratio
  };
  for (const Case& c : cases)
    EXPECT_EQ(expandsSuspiciously(c.total, c.archive), c.suspicious) << c.total << " from " << c.archive;
}

// A small file that says it unpacks to gigabytes asks first; "no" (or no one
// to ask) writes nothing; "yes" goes on, and the data then has to be what was
// declared.
TEST(SfxArchive, AnArchiveThatExpandsHugelyAsksFirst) {
  // bomb.bin declares 3000000000 bytes but holds 100000 zeros, which pack into few bytes; with
  // a.txt's 4 bytes the total asked about is 3000000004, about 2.79 GB.
  const std::vector<HandEntry> entries = {{"a.txt", "fine"}, {"bomb.bin", std::string(100000, '\0'), true, 3'000'000'000u}};
  struct Case {
    const char* what;
    std::optional<bool> answer;  // nothing: no question can be asked
    ExtractStatus status;
  };
  for (const Case& c : {Case{"no", false, ExtractStatus::Cancelled}, Case{"nobody to ask", std::nullopt, ExtractStatus::Cancelled},
                        Case{"yes", true, ExtractStatus::Failed}}) {
    SCOPED_TRACE(c.what);
    TempFolder area;
    std::uint64_t askedTotal = 0, askedArchive = 0;
    const Extraction x = extractHand(area, entries, [&](ExtractOptions& o) {
      // 1 TB free, so the room check passes and the expansion question is reached.
      o.freeSpace = [](const std::string&) { return std::optional<std::uint64_t>(std::uint64_t{1} << 40); };
      if (c.answer)
        o.confirmExpansion = [&, answer = *c.answer](std::uint64_t total, std::uint64_t archive) {
          askedTotal = total;
          askedArchive = archive;
          return answer;
        };
    });
    EXPECT_EQ(x.result.status, c.status) << x.result.error;
    if (c.answer) {
      EXPECT_EQ(askedTotal, 3'000'000'004u);
      EXPECT_GT(askedArchive, 0u);
      EXPECT_LT(askedArchive, 2000u);
    }
    // With no callback the answer counts as no. Refusing writes nothing, not even the folder;
    // "yes" writes a.txt, then fails at bomb.bin because its data is not the declared size, and
    // the part written is removed.
    if (c.status == ExtractStatus::Cancelled) {
      EXPECT_FALSE(fs::exists(x.folder));
      EXPECT_NE(x.result.error.find("2.79 GB"), std::string::npos) << x.result.error;
    } else {
      EXPECT_EQ(x.result.written, std::vector<std::string>{"a.txt"});
      EXPECT_FALSE(fs::exists(x.folder + "/bomb.bin"));
    }
  }
}

TEST(SfxArchive, ByteSizesAreShownInTheUnitThatFits) {
  // Below 1024 the count is in bytes, with "1 byte" singular; from 1024 up it is given with two
  // decimals in KB, MB, GB or TB, steps of 1024: 1536 × 1024 is 1.5 × 2^20, "1.50 MB".
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 bytes"}, {1, "1 byte"}, {1023, "1023 bytes"}, {1024, "1.00 KB"}, {5120, "5.00 KB"},
      {1536 * 1024, "1.50 MB"}, {std::uint64_t{3} << 30, "3.00 GB"}, {std::uint64_t{5} << 40, "5.00 TB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(byteSizeText(bytes), text) << bytes;
}
