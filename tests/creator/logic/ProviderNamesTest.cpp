// SPDX-License-Identifier: Apache-2.0
// The content-provider grid's rules on a real presentation folder, the folder
// operations and the author's answers scripted: what a typed, changed or
// cleared name does to the folders, and the list the page leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creator/logic/ProviderNames.h"
#include "format/ProviderSettings.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using tavo::test::TempFolder;
using tavo::test::readFile;

// Folder operations and answers from a script. Every call is recorded in
// order, its paths relative to the presentation folder.
struct ScriptedOps {
  std::string root;
  bool answerYes = true;
  bool succeed = true;
  std::vector<std::string> calls;

  std::string rel(const std::string& path) const {
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : "outside:" + path;
  }
  ProviderFolderOps ops() {
    ProviderFolderOps o;
    o.rename = [this](const std::string& from, const std::string& to) {
      calls.push_back("rename " + rel(from) + " > " + rel(to));
      return succeed;
    };
    o.removeAll = [this](const std::string& folder) {
      calls.push_back("remove " + rel(folder));
      return succeed;
    };
    o.create = [this](const std::string& folder) {
      calls.push_back("create " + rel(folder));
      return succeed;
    };
    o.askYesNo = [this](const std::string& question, const std::string& caption) {
      calls.push_back("ask " + question + " | " + caption);
      return answerYes;
    };
    o.showError = [this](const std::string& message) { calls.push_back("error " + message); };
    // The name rules' own wording is theirs; here it matters that the author is told.
    o.showInfo = [this](const std::string& message) { calls.push_back(message.empty() ? "info (empty)" : "info"); };
    return o;
  }
};

const char* kAskMusic = "ask Delete content provider Music? | Delete content provider?";

TEST(ProviderNames, WhatATypedNameDoesToTheFolders) {
  TempFolder t;
  t.mkdir("Show/Music");
  t.mkdir("Show/News");
  const std::string show = t / "Show/";
  const std::string tooLong(256, 'x');
  const struct Case {
    const char* oldName;
    const char* newName;
    bool yes, succeed;
    ProviderEdit outcome;
    const char* cell;
    std::vector<std::string> calls;
  } cases[] = {
      // Nothing typed, or only blanks around the same name: nothing happens.
      {"", "", true, true, ProviderEdit::Unchanged, "", {}},
      {"Music", "Music", true, true, ProviderEdit::Unchanged, "Music", {}},
      {"Music", "  Music\t", true, true, ProviderEdit::Unchanged, "Music", {}},
      {"", "   ", true, true, ProviderEdit::Unchanged, "", {}},
      // A name typed into an empty row makes its folder, trimmed.
      {"", "Songs", true, true, ProviderEdit::Created, "Songs", {"create Songs"}},
      {"", "  Sports Club ", true, true, ProviderEdit::Created, "Sports Club", {"create Sports Club"}},
      // A changed name renames the folder; a change of letter case is no clash with itself.
      {"Music", "Songs", true, true, ProviderEdit::Renamed, "Songs", {"rename Music > Songs"}},
      {"Music", "MUSIC", true, true, ProviderEdit::Renamed, "MUSIC", {"rename Music > MUSIC"}},
      // A cleared name (blanks count as cleared) deletes the folder on Yes only.
      {"Music", "", true, true, ProviderEdit::Deleted, "", {kAskMusic, "remove Music"}},
      {"Music", " \t ", true, true, ProviderEdit::Deleted, "", {kAskMusic, "remove Music"}},
      {"Music", "", false, true, ProviderEdit::KeptFolder, "Music", {kAskMusic}},
      // Names the rules refuse: the old name is back and no folder is touched.
      {"", "../Other", true, true, ProviderEdit::Refused, "", {"info"}},
      {"", "a/b", true, true, ProviderEdit::Refused, "", {"info"}},
      {"Music", "a\\b", true, true, ProviderEdit::Refused, "Music", {"info"}},
      {"Music", "..", true, true, ProviderEdit::Refused, "Music", {"info"}},
      {"", ".hidden", true, true, ProviderEdit::Refused, "", {"info"}},
      {"", "Tab\there", true, true, ProviderEdit::Refused, "", {"info"}},
      {"", tooLong.c_str(), true, true, ProviderEdit::Refused, "", {"info"}},
      // Another provider's name, in any letter case, is taken.
      {"", "news", true, true, ProviderEdit::Refused, "", {"info"}},
      {"Music", "News", true, true, ProviderEdit::Refused, "Music", {"info"}},
      // A failed operation is reported and the row keeps its old name.
      {"", "Songs", true, false, ProviderEdit::Failed, "", {"create Songs", "error Could not create content provider Songs"}},
      {"Music", "Songs", true, false, ProviderEdit::Failed, "Music",
       {"rename Music > Songs", "error Could not rename Music to Songs"}},
      {"Music", "", true, false, ProviderEdit::Failed, "Music",
       {kAskMusic, "remove Music", "error Could not delete content provider Music"}},
  };
  for (const Case& c : cases) {
    ScriptedOps script{show, c.yes, c.succeed, {}};
    const ProviderEditResult r = applyProviderEdit(show, c.oldName, c.newName, script.ops());
    const std::string label = std::string("'") + c.oldName + "' -> '" + c.newName + "'";
    EXPECT_EQ(r.outcome, c.outcome) << label;
    EXPECT_EQ(r.cellText, c.cell) << label;
    EXPECT_EQ(script.calls, c.calls) << label;
  }
}

TEST(ProviderNames, DeletingARowAsksAndRemovesTheFolderOnYes) {
  TempFolder t;
  t.mkdir("Show/Music");
  const std::string show = t / "Show/";
  const struct Case {
    const char* name;
    bool yes, succeed;
    bool rowGoes;
    std::vector<std::string> calls;
  } cases[] = {
      {"", true, true, true, {}},
      {"  ", false, true, true, {}},  // an empty row goes without a question
      {"Music", true, true, true, {kAskMusic, "remove Music"}},
      {" Music ", true, true, true, {kAskMusic, "remove Music"}},
      {"Music", false, true, false, {kAskMusic}},
      {"Music", true, false, false, {kAskMusic, "remove Music", "error Could not delete content provider Music"}},
      // A name whose folder is gone (deleted outside the creator) goes on Yes.
      {"Gone", true, true, true, {"ask Delete content provider Gone? | Delete content provider?"}},
  };
  for (const Case& c : cases) {
    ScriptedOps script{show, c.yes, c.succeed, {}};
    EXPECT_EQ(confirmProviderRowDeletion(show, c.name, script.ops()), c.rowGoes) << c.name;
    EXPECT_EQ(script.calls, c.calls) << c.name;
  }
}

TEST(ProviderNames, AProviderFolderGetsASettingsFileAndKeepsItsOwn) {
  TempFolder t;
  // A new folder, with parents: the player lists it once it holds "!Tavo.ini".
  ASSERT_TRUE(createProviderFolder(t / "Show/New/"));
  EXPECT_EQ(readFile(provider::settingsFilePath(t / "Show/New/")), "");
  // An existing provider's settings are never replaced.
  t.write("Show/Old/!Tavo.ini", "[Buttons]\r\nButton1=Home\r\n");
  ASSERT_TRUE(createProviderFolder(t / "Show/Old/"));
  EXPECT_EQ(readFile(t / "Show/Old/!Tavo.ini"), "[Buttons]\r\nButton1=Home\r\n");
  // A file where the folder should be.
  t.write("Show/Plain", "not a folder");
  EXPECT_FALSE(createProviderFolder(t / "Show/Plain/"));
  EXPECT_EQ(readFile(t / "Show/Plain"), "not a folder");
}

TEST(ProviderNames, TheListThePageLeavesBehind) {
  const struct Case {
    std::vector<std::string> cells;
    std::vector<std::string> providers;
  } lists[] = {
      {{}, {}},
      {{"", "  ", "\t"}, {}},
      {{" News ", "", "Sports Club", "\tMusic\r"}, {"News", "Sports Club", "Music"}},
      {{"B", "A", "b"}, {"B", "A", "b"}},  // row order, nothing sorted or merged
  };
  for (const Case& c : lists) EXPECT_EQ(providersFromCells(c.cells), c.providers);

  // The current provider is kept by its name (exactly), else the first.
  const std::vector<std::string> providers = {"News", "Music", "Sports"};
  const struct Current {
    std::vector<std::string> providers;
    const char* startWith;
    int expected;
  } currents[] = {
      {providers, "Music", 1}, {providers, "Sports", 2}, {providers, "News", 0},
      {providers, "Gone", 0},  {providers, "music", 0},  {providers, "", 0},
      {{}, "Music", -1},       {{}, "", -1},
  };
  for (const Current& c : currents) EXPECT_EQ(currentProviderByName(c.providers, c.startWith), c.expected) << c.startWith;
}

}  // namespace
}  // namespace tavo::creator
