// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/TFileOperation.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace tavo::platform {
namespace {

using Answer = FileOperationUi::Answer;
using test::TempFolder;

// Shorthand that turns the std::string paths built by TempFolder into the QString the operation
// takes.
QString q(const std::string& path) { return QString::fromStdString(path); }

// Everything below `folder`, one entry a line in name order: "dir/", "file=content", "link->target".
std::string tree(const std::string& folder) {
  // Lines are collected first and sorted afterwards because the directory iterator gives no fixed
  // order.
  std::vector<std::string> lines;
  // With an error code the iterator stops instead of throwing, so a missing folder gives an empty
  // string rather than an exception.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string rel = it->path().lexically_relative(folder).string();
    // is_symlink is tested before is_directory because is_directory follows the link; the iterator
    // does not descend into linked folders, so a link is listed once with its target as written.
    if (it->is_symlink())
      lines.push_back(rel + "->" + fs::read_symlink(it->path()).string());
    else if (it->is_directory())
      lines.push_back(rel + "/");
    else
      lines.push_back(rel + "=" + test::readFile(it->path().string()));
  }
  // Sorting is bytewise, so "!" and capitals come before lower case: "!Tavo.ini" precedes
  // "Beach/", and "Slideshow.ini" precedes "beach.jpg".
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// A slideshow library folder and a content provider folder, as the creator has them.
class FileOperationTest : public ::testing::Test {
 protected:
  // Each test starts from the same two folders, a presentation with one subfolder and a provider
  // holding only its ini file.
  void SetUp() override {
    t.write("Library/Beach/Slideshow.ini", "S");
    t.write("Library/Beach/beach.jpg", "B");
    t.write("Library/Beach/thumbs/t1.jpg", "T");
    t.write("Provider/!Tavo.ini", "P");
  }
  // ShowProgress off means no window and no questions, so collisions are settled only by
  // renameOnCollision.
  TFileOperation quiet(bool renameOnCollision) {
    TFileOperation op;
    op.ShowProgress = false;
    op.RenameOnCollision = renameOnCollision;
    return op;
  }
  // rel is appended as it is, so callers pass it with a leading separator, as in
  // lib("/beach.jpg").
  std::string lib(std::string_view rel = "") const { return t / ("Library/Beach" + std::string(rel)); }

  TempFolder t;
  // The presentation's expected tree in the sorted form tree() returns, used to check both
  // untouched sources and complete copies.
  const std::string beachTree = "Slideshow.ini=S\nbeach.jpg=B\nthumbs/\nthumbs/t1.jpg=T\n";
};

// Each case gets a fresh copy of the fixture folders and is run once with renaming on and once
// with it off.
TEST_F(FileOperationTest, CopyPlacesTheSourceByTheShellsRules) {
  struct Case {
    const char* what;
    const char* source;       // below the temporary folder
    const char* destination;  // below the temporary folder
    bool filesOnly;
    const char* expectedProvider;  // tree of Provider/ afterwards
  };
  const Case cases[] = {
      {"folder into an existing folder lands inside it under its own name", "Library/Beach", "Provider", false,
       "!Tavo.ini=P\nBeach/\nBeach/Slideshow.ini=S\nBeach/beach.jpg=B\nBeach/thumbs/\nBeach/thumbs/t1.jpg=T\n"},
      {"one trailing separator on each path changes nothing", "Library/Beach/", "Provider/", false,
       "!Tavo.ini=P\nBeach/\nBeach/Slideshow.ini=S\nBeach/beach.jpg=B\nBeach/thumbs/\nBeach/thumbs/t1.jpg=T\n"},
      {"folder to a missing destination is made under the destination's name", "Library/Beach", "Provider/Sunset",
       false,
       "!Tavo.ini=P\nSunset/\nSunset/Slideshow.ini=S\nSunset/beach.jpg=B\nSunset/thumbs/\nSunset/thumbs/t1.jpg=T\n"},
      {"missing parent folders of the destination are created", "Library/Beach", "Provider/a/b", false,
       "!Tavo.ini=P\na/\na/b/\na/b/Slideshow.ini=S\na/b/beach.jpg=B\na/b/thumbs/\na/b/thumbs/t1.jpg=T\n"},
      {"file into an existing folder", "Library/Beach/beach.jpg", "Provider", false, "!Tavo.ini=P\nbeach.jpg=B\n"},
      {"file to a missing name", "Library/Beach/beach.jpg", "Provider/sand.jpg", false,
       "!Tavo.ini=P\nsand.jpg=B\n"},
      {"*.* takes files and folders", "Library/Beach/*.*", "Provider", false,
       "!Tavo.ini=P\nSlideshow.ini=S\nbeach.jpg=B\nthumbs/\nthumbs/t1.jpg=T\n"},
      {"*.* with FilesOnly takes files only", "Library/Beach/*.*", "Provider", true,
       "!Tavo.ini=P\nSlideshow.ini=S\nbeach.jpg=B\n"},
      {"a pattern matches without regard to case", "Library/Beach/*.JPG", "Provider", false,
       "!Tavo.ini=P\nbeach.jpg=B\n"},
      {"a pattern fills a new folder named by a missing destination", "Library/Beach/*.ini", "Provider/Set", false,
       "!Tavo.ini=P\nSet/\nSet/Slideshow.ini=S\n"},
      {"a pattern that matches nothing copies nothing and succeeds", "Library/Beach/*.wav", "Provider", false,
       "!Tavo.ini=P\n"},
  };
  for (const auto& c : cases) {
    for (bool rename : {true, false}) {  // nothing collides here, so renaming makes no difference
      SCOPED_TRACE(std::string(c.what) + (rename ? " (RenameOnCollision)" : ""));
      // A new folder for each run, so one case's copy cannot collide with another's result.
      TempFolder run;
      fs::copy(t.path(), run.path(), fs::copy_options::recursive);
      TFileOperation op = quiet(rename);
      op.FilesOnly = c.filesOnly;
      EXPECT_TRUE(op.copy(q(run / c.source), q(run / c.destination)));
      EXPECT_EQ(tree(run / "Provider"), c.expectedProvider);
      // Whatever the destination, copying must leave the source unchanged.
      EXPECT_EQ(tree(run / "Library/Beach"), beachTree) << "the source stays as it was";
    }
  }
}

// Provider/Beach already exists, so even the first copy collides and becomes "Copy of Beach", and
// the second becomes "Copy (2) of Beach".
TEST_F(FileOperationTest, CollisionWithRenameOnCollisionGivesCopyOfNames) {
  t.write("Provider/Beach/old.jpg", "O");
  TFileOperation op = quiet(true);
  ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
  ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
  // With renaming on, the colliding folder is not merged into: its single old file is all it
  // holds.
  EXPECT_EQ(tree(t / "Provider/Beach"), "old.jpg=O\n") << "the existing folder is left alone";
  EXPECT_EQ(tree(t / "Provider/Copy of Beach"), beachTree);
  EXPECT_EQ(tree(t / "Provider/Copy (2) of Beach"), beachTree);

  // A file copied into its own folder is a collision with itself.
  ASSERT_TRUE(op.copy(q(lib("/beach.jpg")), q(lib())));
  // Copying a file into the folder it is already in collides with itself and is renamed the same
  // way.
  EXPECT_EQ(test::readFile(lib("/Copy of beach.jpg")), "B");
}

TEST_F(FileOperationTest, CollisionWithoutRenameReplacesAndMergesWithoutAsking) {
  t.write("Provider/Beach/beach.jpg", "old");
  t.write("Provider/Beach/keep.txt", "K");
  TFileOperation op = quiet(false);
  ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
  EXPECT_EQ(tree(t / "Provider/Beach"), "Slideshow.ini=S\nbeach.jpg=B\nkeep.txt=K\nthumbs/\nthumbs/t1.jpg=T\n");
}

// BEACH collides with Beach even though only the case differs.
TEST_F(FileOperationTest, TargetNamesCollideWithoutRegardToCase) {
  t.write("Provider/BEACH/BEACH.JPG", "old");
  {
    TFileOperation op = quiet(false);
    ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
    // The copy merges into BEACH, and beach.jpg's content replaces BEACH.JPG while keeping its
    // upper case name.
    EXPECT_EQ(tree(t / "Provider"),
              "!Tavo.ini=P\nBEACH/\nBEACH/BEACH.JPG=B\nBEACH/Slideshow.ini=S\nBEACH/thumbs/\nBEACH/thumbs/t1.jpg=T\n")
        << "merged into the existing folder; the replaced file keeps its name";
  }
  {
    // With renaming, the new name is built from the source's name, not from the existing BEACH.
    TFileOperation op = quiet(true);
    ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
    EXPECT_EQ(tree(t / "Provider/Copy of Beach"), beachTree);
  }
  // A missing destination whose name exists in another case is that folder.
  TFileOperation op = quiet(false);
  // "provider" does not exist but "Provider" does, so the file goes into Provider and no new
  // folder is made.
  ASSERT_TRUE(op.copy(q(lib("/beach.jpg")), q(t / "provider")));
  EXPECT_EQ(test::readFile(t / "Provider/beach.jpg"), "B");
  EXPECT_FALSE(fs::exists(t / "provider"));
}

TEST_F(FileOperationTest, SourceNamesDifferingOnlyInCaseAreAllCopied) {
  t.write("Two/a.txt", "1");
  t.write("Two/A.txt", "2");
  t.write("Into/Two/A.TXT", "old");
  TFileOperation op = quiet(false);
  ASSERT_TRUE(op.copy(q(t / "Two"), q(t / "Into")));
  EXPECT_EQ(tree(t / "Into/Two"), "A.TXT=2\na.txt=1\n");
}

// The same folder and one of its subfolders are refused as destinations, with renaming on and off.
TEST_F(FileOperationTest, CopyRefusesToCopyAFolderIntoItself) {
  for (bool rename : {true, false}) {
    for (const std::string& into : {lib(), lib("/thumbs")}) {
      TFileOperation op = quiet(rename);
      // With ShowWin32Errors off a failure returns false instead of raising FileOperationError.
      op.ShowWin32Errors = false;
      EXPECT_FALSE(op.copy(q(lib()), q(into))) << into;
      EXPECT_EQ(tree(lib()), beachTree);
    }
  }
  TFileOperation op = quiet(false);
  op.ShowWin32Errors = false;
  // Without renaming, a file copied into its own folder would replace itself, so the copy is
  // refused.
  EXPECT_FALSE(op.copy(q(lib("/beach.jpg")), q(lib()))) << "a file onto itself without a new name";
  EXPECT_EQ(test::readFile(lib("/beach.jpg")), "B");
}

// The target's beach.jpg is a link to a file outside the folder, so writing into it would change
// that outside file.
TEST_F(FileOperationTest, ReplacingNeverWritesThroughALinkAndKeepsFileTimes) {
  t.write("Outside/secret.txt", "untouched");
  fs::create_directories(t / "Provider/Beach");
  fs::create_symlink(t / "Outside/secret.txt", t / "Provider/Beach/beach.jpg");
  // A time 48 hours back cannot be mistaken for the moment of the copy.
  const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(48);
  fs::last_write_time(lib("/Slideshow.ini"), stamp);
  // The source beach.jpg is made read-only, so the copy can be checked for keeping its
  // permissions.
  fs::permissions(lib("/beach.jpg"), fs::perms::owner_read | fs::perms::group_read);

  TFileOperation op = quiet(false);
  ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
  EXPECT_EQ(test::readFile(t / "Outside/secret.txt"), "untouched");
  EXPECT_FALSE(fs::is_symlink(t / "Provider/Beach/beach.jpg"));
  EXPECT_EQ(test::readFile(t / "Provider/Beach/beach.jpg"), "B");
  EXPECT_EQ(fs::last_write_time(t / "Provider/Beach/Slideshow.ini"), stamp);
  EXPECT_EQ(fs::status(t / "Provider/Beach/beach.jpg").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read)
      << "a read-only file stays read-only in the copy";
  // The read-only copy can be replaced again.
  ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
  EXPECT_EQ(tree(t / "Provider/Beach"), beachTree);
}

// Links inside a copied folder are recreated as links and never followed: a loop to "..", a link
// to an outside file and one whose target is missing.
TEST_F(FileOperationTest, LinksInsideACopiedFolderAreCopiedAsLinks) {
  t.write("Outside/big.bin", "outside");
  fs::create_directory_symlink("..", lib("/loop"));  // would recurse for ever if followed
  fs::create_symlink(t / "Outside/big.bin", lib("/big.bin"));
  fs::create_symlink("missing", lib("/dangling"));

  TFileOperation op = quiet(false);
  ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
  // Each link's target is kept as it was written, whether relative or absolute.
  EXPECT_EQ(tree(t / "Provider/Beach"), "Slideshow.ini=S\nbeach.jpg=B\nbig.bin->" + (t / "Outside/big.bin") +
                                            "\ndangling->missing\nloop->..\nthumbs/\nthumbs/t1.jpg=T\n");

  // A link named as the source stands for its folder.
  fs::create_directory_symlink(lib(), t / "BeachLink");
  ASSERT_TRUE(op.copy(q(t / "BeachLink"), q(t / "Second")));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(t / "Second")));
  EXPECT_EQ(test::readFile(t / "Second/beach.jpg"), "B");
}

// Entries matched by a pattern are copied as links too; following the link to "/" would copy the
// whole filesystem.
TEST_F(FileOperationTest, APatternCopiesTheLinksItMatchesAsLinks) {
  t.write("Outside/secret.txt", "outside");
  // A presentation with a link to "/" and one to a file outside it.
  fs::create_directory_symlink("/", lib("/root"));
  fs::create_symlink(t / "Outside/secret.txt", lib("/secret.txt"));
  const std::string expected = "Slideshow.ini=S\nbeach.jpg=B\nroot->/\nsecret.txt->" + (t / "Outside/secret.txt") +
                               "\nthumbs/\nthumbs/t1.jpg=T\n";
  TFileOperation op = quiet(false);
  // Into an existing folder, and into a missing one the pattern fills.
  t.mkdir("Into");
  ASSERT_TRUE(op.copy(q(lib("/*.*")), q(t / "Into")));
  EXPECT_EQ(tree(t / "Into"), expected);
  // "*" matches the same entries as "*.*" here, and a missing destination is created as a folder
  // to hold the matches.
  ASSERT_TRUE(op.copy(q(lib("/*")), q(t / "New")));
  EXPECT_EQ(tree(t / "New"), expected);
}

// Only beach.jpg collides inside the folder, so there are two questions, one for the folder and
// one for that file, answered from the test UI instead of renaming.
TEST_F(FileOperationTest, ShowProgressShowsTheTitleAsksInsteadOfRenamingAndReportsEveryEntry) {
  t.write("Provider/Beach/beach.jpg", "old");
  testing::TestFileOperationUi ui;
  TFileOperation op(&ui);  // ShowProgress and RenameOnCollision are on after creation
  op.ProgressTitle = "Installing presentation to /opt/";
  ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
  EXPECT_EQ(ui.titles, QStringList{"Installing presentation to /opt/"});
  EXPECT_EQ(ui.ended, 1);
  EXPECT_EQ(ui.replaceQuestions, (QStringList{q(t / "Provider/Beach"), q(t / "Provider/Beach/beach.jpg")}));
  // Each entry is reported once, the folder before its contents, and the contents in the sorted
  // order seen in beachTree.
  EXPECT_EQ(ui.entries, (QStringList{q(lib()), q(lib("/Slideshow.ini")), q(lib("/beach.jpg")), q(lib("/thumbs")),
                                     q(lib("/thumbs/t1.jpg"))}));
  EXPECT_FALSE(fs::exists(t / "Provider/Copy of Beach"));
  EXPECT_EQ(tree(t / "Provider/Beach"), beachTree);
}

// Both target files already hold "old", so questions come for the folder, then Slideshow.ini, then
// beach.jpg, and the fourth case shows that order: its No falls on Slideshow.ini.
TEST_F(FileOperationTest, ShowProgressAnswersDecideWhatIsReplaced) {
  struct Case {
    const char* what;
    std::deque<Answer> answers;
    bool result;
    int questions;
    const char* beachJpg;
    const char* slideshowIni;
  };
  // In the first case the third question has no scripted answer, yet both files are expected to be
  // replaced; any answer other than Yes or YesToAll makes copy return false.
  const Case cases[] = {
      {"Yes, Yes", {Answer::Yes, Answer::Yes}, true, 3, "B", "S"},
      {"Yes to all asks no more", {Answer::YesToAll}, true, 1, "B", "S"},
      {"No for the folder skips it all", {Answer::No}, false, 1, "old", "old"},
      {"No for one file skips that file", {Answer::Yes, Answer::No, Answer::Yes}, false, 3, "B", "old"},
      {"Cancel ends the copy", {Answer::Yes, Answer::Cancel}, false, 2, "old", "old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    run.write("Library/Beach/Slideshow.ini", "S");
    run.write("Library/Beach/beach.jpg", "B");
    run.write("Provider/Beach/Slideshow.ini", "old");
    run.write("Provider/Beach/beach.jpg", "old");
    testing::TestFileOperationUi ui;
    ui.answers = c.answers;
    TFileOperation op(&ui);
    EXPECT_EQ(op.copy(q(run / "Library/Beach"), q(run / "Provider")), c.result);
    EXPECT_EQ(ui.replaceQuestions.size(), c.questions);
    EXPECT_EQ(test::readFile(run / "Provider/Beach/beach.jpg"), c.beachJpg);
    EXPECT_EQ(test::readFile(run / "Provider/Beach/Slideshow.ini"), c.slideshowIni);
    EXPECT_EQ(ui.ended, 1);
  }
}

TEST_F(FileOperationTest, CancelInTheProgressWindowStopsWithoutRaising) {
  testing::TestFileOperationUi ui;
  ui.cancelAtEntry = 3;
  TFileOperation op(&ui);
  EXPECT_FALSE(op.copy(q(lib()), q(t / "Provider")));  // ShowWin32Errors is on: a cancel is no error
  EXPECT_EQ(ui.entries.size(), 3);
  EXPECT_EQ(tree(t / "Provider/Beach"), "Slideshow.ini=S\n") << "what was copied before the cancel stays";
  EXPECT_EQ(ui.ended, 1);

  // A cancel at the second entry of a delete leaves the folder in place and returns false.
  testing::TestFileOperationUi deleting;
  deleting.cancelAtEntry = 2;
  TFileOperation del(&deleting);
  EXPECT_FALSE(del.deleteFiles(q(lib())));
  EXPECT_TRUE(fs::exists(lib()));
}

// Progress is on by default but without a UI nothing can ask, so the collision is replaced in
// place and no "Copy of" folder is made.
TEST_F(FileOperationTest, ShowProgressWithoutAWindowReplacesWithoutRenaming) {
  t.write("Provider/Beach/beach.jpg", "old");
  TFileOperation op;  // no FileOperationUi
  ASSERT_TRUE(op.copy(q(lib()), q(t / "Provider")));
  EXPECT_EQ(tree(t / "Provider/Beach"), beachTree);
  EXPECT_FALSE(fs::exists(t / "Provider/Copy of Beach"));
}

// Each failure runs twice: raising, the error must carry the matching std::errc and a message
// naming the temporary folder; silent, it must return false.
TEST_F(FileOperationTest, FailuresRaiseTheSystemsErrorOrReturnFalse) {
  t.write("Blocker", "a file where a folder is needed");
  t.write("Provider/Taken", "x");
  struct Case {
    const char* what;
    std::function<bool(TFileOperation&)> run;
    std::errc code;
  };
  const Case cases[] = {
      {"copy of a missing source", [&](TFileOperation& op) { return op.copy(q(t / "Nothing"), q(t / "Provider")); },
       std::errc::no_such_file_or_directory},
      {"copy of a pattern in a missing folder",
       [&](TFileOperation& op) { return op.copy(q(t / "Nothing/*.*"), q(t / "Provider")); },
       std::errc::no_such_file_or_directory},
      {"copy below a file", [&](TFileOperation& op) { return op.copy(q(lib()), q(t / "Blocker/Set")); },
       std::errc::not_a_directory},
      {"copy of a folder onto a file", [&](TFileOperation& op) { return op.copy(q(lib()), q(t / "Blocker")); },
       std::errc::not_a_directory},
      {"rename of a missing source",
       [&](TFileOperation& op) { return op.rename(q(t / "Nothing"), q(t / "Something")); },
       std::errc::no_such_file_or_directory},
      {"rename onto an existing name",
       [&](TFileOperation& op) { return op.rename(q(t / "Provider/!Tavo.ini"), q(t / "Provider/Taken")); },
       std::errc::file_exists},
      {"rename onto a name differing only in case",
       [&](TFileOperation& op) { return op.rename(q(t / "Provider/!Tavo.ini"), q(t / "Provider/TAKEN")); },
       std::errc::file_exists},
      {"delete of a missing source", [&](TFileOperation& op) { return op.deleteFiles(q(t / "Nothing")); },
       std::errc::no_such_file_or_directory},
      {"delete of a pattern in a missing folder",
       [&](TFileOperation& op) { return op.deleteFiles(q(t / "Nothing/*.*")); },
       std::errc::no_such_file_or_directory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFileOperation raising = quiet(false);
    try {
      c.run(raising);
      ADD_FAILURE() << "no FileOperationError";
    } catch (const FileOperationError& e) {
      EXPECT_EQ(e.code(), std::make_error_code(c.code));
      EXPECT_NE(std::string(e.what()).find(t.path()), std::string::npos) << e.what();
    }
    TFileOperation silent = quiet(false);
    silent.ShowWin32Errors = false;
    EXPECT_FALSE(c.run(silent));
  }
  // Neither refused rename touched the existing files.
  EXPECT_EQ(test::readFile(t / "Provider/Taken"), "x");
  EXPECT_EQ(test::readFile(t / "Provider/!Tavo.ini"), "P");
}

// A rename may move an entry to a new name, change only its letter case, or name the same entry,
// which succeeds without change.
TEST_F(FileOperationTest, RenameMovesTheEntryAndMayChangeOnlyItsCase) {
  TFileOperation op = quiet(true);
  ASSERT_TRUE(op.rename(q(lib()), q(t / "Library/Sunset")));
  EXPECT_EQ(tree(t / "Library/Sunset"), beachTree);
  EXPECT_FALSE(fs::exists(lib()));
  ASSERT_TRUE(op.rename(q(t / "Library/Sunset"), q(t / "Library/SUNSET")));
  EXPECT_EQ(tree(t / "Library"),
            "SUNSET/\nSUNSET/Slideshow.ini=S\nSUNSET/beach.jpg=B\nSUNSET/thumbs/\nSUNSET/thumbs/t1.jpg=T\n");
  EXPECT_TRUE(op.rename(q(t / "Library/SUNSET"), q(t / "Library/SUNSET"))) << "the same name is no change";
}

// Each delete case starts from a fresh copy of the folder, and FilesOnly keeps folders out of what
// a pattern matches.
TEST_F(FileOperationTest, DeleteRemovesFilesFoldersAndPatternMatches) {
  struct Case {
    const char* what;
    std::string source;
    bool filesOnly;
    const char* remaining;  // tree of Library/Beach afterwards
  };
  const Case cases[] = {
      {"one file", "beach.jpg", false, "Slideshow.ini=S\nthumbs/\nthumbs/t1.jpg=T\n"},
      {"*.* takes folders too", "*.*", false, ""},
      {"*.* with FilesOnly keeps folders", "*.*", true, "thumbs/\nthumbs/t1.jpg=T\n"},
      {"a pattern without regard to case", "*.JPG", false, "Slideshow.ini=S\nthumbs/\nthumbs/t1.jpg=T\n"},
      {"a pattern that matches nothing", "*.wav", false, "Slideshow.ini=S\nbeach.jpg=B\nthumbs/\nthumbs/t1.jpg=T\n"},
      {"a folder with everything in it", "thumbs", false, "Slideshow.ini=S\nbeach.jpg=B\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    run.write("Beach/Slideshow.ini", "S");
    run.write("Beach/beach.jpg", "B");
    run.write("Beach/thumbs/t1.jpg", "T");
    TFileOperation op = quiet(true);
    op.FilesOnly = c.filesOnly;
    EXPECT_TRUE(op.deleteFiles(q(run / "Beach/" + c.source)));
    EXPECT_EQ(tree(run / "Beach"), c.remaining);
  }
  TFileOperation op = quiet(true);
  EXPECT_TRUE(op.deleteFiles(q(lib())));
  EXPECT_FALSE(fs::exists(lib()));
}

// A link given as the source is removed with any trailing separator, links found inside a deleted
// folder are removed as links, and the folder they point to keeps its file.
TEST_F(FileOperationTest, DeleteNeverReachesThroughALink) {
  t.write("Outside/keep.txt", "K");
  fs::create_directory_symlink(t / "Outside", lib("/outside"));
  fs::create_directory_symlink(t / "Outside", t / "Link");
  TFileOperation op = quiet(true);
  ASSERT_TRUE(op.deleteFiles(q(t / "Link/")));  // the trailing separator does not make it the folder
  EXPECT_FALSE(fs::exists(fs::symlink_status(t / "Link")));
  ASSERT_TRUE(op.deleteFiles(q(lib())));
  EXPECT_FALSE(fs::exists(lib()));
  EXPECT_EQ(tree(t / "Outside"), "keep.txt=K\n");

  op.ShowWin32Errors = false;
  // "Provider/.." names the folder that holds Provider, so the delete is refused and Provider's
  // file is unchanged.
  EXPECT_FALSE(op.deleteFiles(q(t / "Provider/..")));
  EXPECT_EQ(test::readFile(t / "Provider/!Tavo.ini"), "P");
}

// thumbs has no write permission, and yet its file and the folder itself must be removed.
TEST_F(FileOperationTest, DeleteEmptiesReadOnlyFolders) {
  fs::permissions(lib("/thumbs"), fs::perms::owner_read | fs::perms::owner_exec);
  TFileOperation op = quiet(true);
  EXPECT_TRUE(op.deleteFiles(q(lib())));
  EXPECT_FALSE(fs::exists(lib()));
}

// A delete asks one question for the whole pattern, with the pattern as its text; only Yes deletes
// and returns true.
TEST_F(FileOperationTest, DeleteWithShowProgressAsksOnce) {
  for (Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
    testing::TestFileOperationUi ui;
    ui.answers = {answer};
    TFileOperation op(&ui);
    op.ProgressTitle = "Deleting";
    EXPECT_EQ(op.deleteFiles(q(lib("/*.*"))), answer == Answer::Yes);
    EXPECT_EQ(ui.deleteQuestions, QStringList{q(lib("/*.*"))});
    EXPECT_EQ(fs::exists(lib("/beach.jpg")), answer != Answer::Yes);
  }
}

// copyFolderQuiet replaces an existing file without asking and raises FileOperationError on a
// missing source.
TEST_F(FileOperationTest, CopyFolderQuietReplacesWithoutAskingAndRaisesFailures) {
  t.write("Provider/Beach/beach.jpg", "old");
  EXPECT_TRUE(copyFolderQuiet(q(lib()), q(t / "Provider")));
  EXPECT_EQ(tree(t / "Provider/Beach"), beachTree);
  EXPECT_THROW(copyFolderQuiet(q(t / "Nothing"), q(t / "Provider")), FileOperationError);
}

}  // namespace
}  // namespace tavo::platform
