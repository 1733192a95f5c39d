// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/logic/SetupFlow.h"

namespace tavo::player::setup {
namespace {

// Tests the setup wizard's page logic without any window. SetupFlow is built with a flag that adds
// the updates pages (Reasons and AutoUpdate), and start() must be called before any button. Each
// button method returns a Move: nothing, show a page, install, or close. The wizard page changes
// only when a Show move is returned, and Install leaves the page for installed() to advance. walk
// replays a list of Press values from start() to reach a page; press then applies one more button
// to a copy. describe turns a Move into text so that failures print readably. Other tests check
// each page's PageLayout, the captions and the Ready page texts.
enum class Press { Next, Back, Yes, No, Cancel, Installed, Ok, Answer };

// Starts a flow and presses the buttons in order.
SetupFlow walk(bool updatesPagesOn, const std::vector<Press>& presses) {
  // start() must come before any button, because it picks the first page from the flag.
  SetupFlow flow(updatesPagesOn);
  flow.start();
  for (Press p : presses) {
    switch (p) {
      case Press::Next: flow.next(); break;
      case Press::Back: flow.back(); break;
      case Press::Yes: flow.reasonsYes(); break;
      case Press::No: flow.reasonsNo(); break;
      case Press::Cancel: flow.cancel(); break;
      case Press::Installed: flow.installed(); break;
      case Press::Ok: flow.ok(); break;
      case Press::Answer: flow.downloadAnswer(); break;
    }
  }
  // Returned by value, so each table row works on its own fresh flow.
  return flow;
}

// The flow is taken by value, so the button acts on a copy and the caller's walked flow stays as
// it was.
Move press(SetupFlow flow, Press p) {
  switch (p) {
    case Press::Next: return flow.next();
    case Press::Back: return flow.back();
    case Press::Yes: return flow.reasonsYes();
    case Press::No: return flow.reasonsNo();
    case Press::Cancel: return flow.cancel();
    case Press::Installed: return flow.installed();
    case Press::Ok: return flow.ok();
    case Press::Answer: return flow.downloadAnswer();
  }
  // Reached only with a value outside Press; it yields a default Move.
  return {};
}

// The Moves are compared through this text, so a Show move matches on its kind and page alone. A
// failure prints, for example, "page 3" instead of raw bytes.
std::string describe(const Move& m) {
  switch (m.kind) {
    case Move::Kind::Nothing: return "nothing";
    case Move::Kind::Show: return "page " + std::to_string(static_cast<int>(m.page));
    case Move::Kind::Install: return "install";
    case Move::Kind::Close: return "close";
  }
  return "?";
}

TEST(SetupFlow, StartPageFollowsShowReasonsList) {
  // The first page is Reasons with the updates pages and InstallPath without them.
  EXPECT_EQ(SetupFlow(true).start(), Page::Reasons);
  EXPECT_EQ(SetupFlow(false).start(), Page::InstallPath);
}

// Every button on every page, with and without the updates pages.
TEST(SetupFlow, ButtonsOnEveryPage) {
  // A single "nothing" Move is reused for every button that must be ignored.
  const Move nothing = Move::nothing();
  struct Row {
    const char* where;
    bool on;
    std::vector<Press> path;
    Page at;
    Press button;
    Move expected;
  };
  // With the updates pages on, Yes leads from Reasons to InstallPath. Two Nexts then lead through
  // AutoUpdate to Ready, and Installed leads on to Complete.
  const std::vector<Press> toPage2On{Press::Yes};
  const std::vector<Press> toPage4On{Press::Yes, Press::Next, Press::Next};
  const std::vector<Press> toPage5On{Press::Yes, Press::Next, Press::Next, Press::Installed};
  // With them off the flow starts on InstallPath, so a single Next reaches Ready.
  const std::vector<Press> toPage4Off{Press::Next};
  const std::vector<Press> toPage5Off{Press::Next, Press::Installed};
  // Each row names a page, states whether the updates pages are on, gives the presses that reach
  // the page, and pairs one button with the Move it must produce.
  const Row rows[] = {
      // Page 1, first visit: only Yes and No lead away.
      {"1 first", true, {}, Page::Reasons, Press::Yes, Move::show(Page::InstallPath)},
      {"1 first", true, {}, Page::Reasons, Press::No, Move::close()},
      {"1 first", true, {}, Page::Reasons, Press::Next, nothing},
      {"1 first", true, {}, Page::Reasons, Press::Back, nothing},
      {"1 first", true, {}, Page::Reasons, Press::Cancel, nothing},
      // Page 1 again through Back: the footer leads on, Yes and No are gone.
      {"1 again", true, {Press::Yes, Press::Back}, Page::Reasons, Press::Next, Move::show(Page::InstallPath)},
      {"1 again", true, {Press::Yes, Press::Back}, Page::Reasons, Press::Back, nothing},
      {"1 again", true, {Press::Yes, Press::Back}, Page::Reasons, Press::Yes, nothing},
      {"1 again", true, {Press::Yes, Press::Back}, Page::Reasons, Press::No, nothing},
      {"1 again", true, {Press::Yes, Press::Back}, Page::Reasons, Press::Cancel, Move::close()},
      // With the updates pages.
      {"2 on", true, toPage2On, Page::InstallPath, Press::Back, Move::show(Page::Reasons)},
      {"2 on", true, toPage2On, Page::InstallPath, Press::Next, Move::show(Page::AutoUpdate)},
      {"2 on", true, toPage2On, Page::InstallPath, Press::Cancel, Move::close()},
      {"3", true, {Press::Yes, Press::Next}, Page::AutoUpdate, Press::Back, Move::show(Page::InstallPath)},
      {"3", true, {Press::Yes, Press::Next}, Page::AutoUpdate, Press::Next, Move::show(Page::Ready)},
      {"4 on", true, toPage4On, Page::Ready, Press::Back, Move::show(Page::AutoUpdate)},
      {"4 on", true, toPage4On, Page::Ready, Press::Next, Move::install()},
      {"4 on", true, toPage4On, Page::Ready, Press::Installed, Move::show(Page::Complete)},
      {"4 on", true, toPage4On, Page::Ready, Press::Cancel, Move::close()},
      // Without them: 2 and 4 only.
      {"2 off", false, {}, Page::InstallPath, Press::Back, nothing},
      {"2 off", false, {}, Page::InstallPath, Press::Next, Move::show(Page::Ready)},
      {"2 off", false, {}, Page::InstallPath, Press::Installed, nothing},
      {"4 off", false, toPage4Off, Page::Ready, Press::Back, Move::show(Page::InstallPath)},
      {"4 off", false, toPage4Off, Page::Ready, Press::Next, Move::install()},
      // Pages 5 and 6 have no footer.
      {"5", true, toPage5On, Page::Complete, Press::Back, nothing},
      {"5", true, toPage5On, Page::Complete, Press::Next, nothing},
      {"5", true, toPage5On, Page::Complete, Press::Cancel, nothing},
      {"5", false, toPage5Off, Page::Complete, Press::Ok, Move::show(Page::DownloadNew)},
      {"6", false, {Press::Next, Press::Installed, Press::Ok}, Page::DownloadNew, Press::Answer, Move::close()},
      {"6", false, {Press::Next, Press::Installed, Press::Ok}, Page::DownloadNew, Press::Back, nothing},
      {"6", false, {Press::Next, Press::Installed, Press::Ok}, Page::DownloadNew, Press::Next, nothing},
  };
  for (const Row& r : rows) {
    // The flow is const here; the button is applied only to press's copy.
    const SetupFlow flow = walk(r.on, r.path);
    // ASSERT stops the loop if a path no longer reaches its page, since later rows would test the
    // wrong page.
    ASSERT_EQ(flow.page(), r.at) << r.where;
    // The button is printed as its position in Press, for example 4 for Cancel.
    EXPECT_EQ(describe(press(flow, r.button)), describe(r.expected))
        << r.where << (r.on ? " (updates pages on)" : " (updates pages off)") << ", button "
        << static_cast<int>(r.button);
  }
}

TEST(SetupFlow, YesAgreesToUpdatesAndTheWholeRoadEndsClosed) {
  SetupFlow flow(true);
  flow.start();
  // The agreement is false until Yes is pressed on Reasons.
  EXPECT_FALSE(flow.agreedToUpdates());
  EXPECT_EQ(flow.reasonsYes(), Move::show(Page::InstallPath));
  // Yes both records the agreement and moves on.
  EXPECT_TRUE(flow.agreedToUpdates());
  EXPECT_EQ(flow.next(), Move::show(Page::AutoUpdate));
  EXPECT_EQ(flow.next(), Move::show(Page::Ready));
  // On Ready, Next only asks for the installation; the page moves on only when installed() reports
  // success.
  EXPECT_EQ(flow.next(), Move::install());
  EXPECT_EQ(flow.page(), Page::Ready);  // a failed installation leaves the page as it is
  EXPECT_EQ(flow.installed(), Move::show(Page::Complete));
  EXPECT_EQ(flow.ok(), Move::show(Page::DownloadNew));
  EXPECT_EQ(flow.downloadAnswer(), Move::close());
}

// Checks the window size and the visible controls that layout() reports for each page reached by a
// path.
TEST(SetupFlow, WindowLayoutOfEachPage) {
  struct Row {
    const char* where;
    bool on;
    std::vector<Press> path;
    PageLayout expected;
  };
  // width, height, header, footer, creator link, back enabled, Yes/No, list height
  const Row rows[] = {
      {"1 first visit", true, {}, {457, 290, true, false, false, false, true, 0}},
      {"1 again", true, {Press::Yes, Press::Back}, {457, 331, true, true, false, false, false, 162}},
      {"2 on", true, {Press::Yes}, {457, 331, true, true, false, true, false, 0}},
      {"2 off", false, {}, {457, 331, true, true, false, false, false, 0}},
      {"3", true, {Press::Yes, Press::Next}, {457, 331, true, true, true, true, false, 0}},
      {"4 off", false, {Press::Next}, {457, 331, true, true, true, true, false, 0}},
      {"5", false, {Press::Next, Press::Installed}, {340, 151, false, false, true, false, false, 0}},
      {"6", false, {Press::Next, Press::Installed, Press::Ok}, {340, 151, false, false, false, false, false, 0}},
  };
  for (const Row& r : rows) {
    // The layout is read from the flow right after the walk, with no further button.
    const PageLayout l = walk(r.on, r.path).layout();
    EXPECT_EQ(l.clientWidth, r.expected.clientWidth) << r.where;
    EXPECT_EQ(l.clientHeight, r.expected.clientHeight) << r.where;
    EXPECT_EQ(l.headerVisible, r.expected.headerVisible) << r.where;
    EXPECT_EQ(l.footerVisible, r.expected.footerVisible) << r.where;
    EXPECT_EQ(l.creatorLinkVisible, r.expected.creatorLinkVisible) << r.where;
    EXPECT_EQ(l.backEnabled, r.expected.backEnabled) << r.where;
    EXPECT_EQ(l.reasonsButtonsVisible, r.expected.reasonsButtonsVisible) << r.where;
    // Only Reasons reached again by Back shows the reasons list (162 high). On the first visit the
    // list is hidden and the Yes/No buttons are shown instead.
    EXPECT_EQ(l.reasonsListHeight, r.expected.reasonsListHeight) << r.where;
  }
}

TEST(SetupFlow, ReadyPageTextsForBothChoices) {
  // The Ready page shows "Yes" or "No" for the update choice, with one explanatory text for each.
  EXPECT_EQ(autoUpdateText(true), "Yes");
  EXPECT_EQ(readyLines(true),
            (std::vector<std::string>{"New content files will be downloaded daily between 6:00 AM and 8:00 AM",
                                      "The new content will be available at 8:00 AM"}));
  EXPECT_EQ(autoUpdateText(false), "No");
  EXPECT_EQ(readyLines(false), (std::vector<std::string>{"You will have to update the presentation yourself daily.  "
                                                         "You can update the presentation each day after 6:00 AM."}));
  // The "&" marks the button's keyboard mnemonic, and only Ready's button reads Install.
  EXPECT_EQ(nextCaption(Page::Ready), "&Install");
  EXPECT_EQ(nextCaption(Page::InstallPath), "&Next");
}

TEST(SetupFlow, CaptionsAndReasonsList) {
  // The caption joins a page-dependent title, " - " and the presentation name.
  EXPECT_EQ(windowCaption(Page::InstallPath, "Harbour Town"), "Tavo Setup - Harbour Town");
  EXPECT_EQ(windowCaption(Page::DownloadNew, "Harbour Town"), "Download New Content - Harbour Town");
  EXPECT_EQ(pageTitle(Page::Reasons), "- Receive Content Updates?");
  EXPECT_EQ(pageTitle(Page::Complete), "Tavo Installation Complete");
  // Items are numbered from 1, and an empty reason is still numbered ("2. ").
  EXPECT_EQ(reasonsListItems({"Ferry times", "", "Results"}),
            (std::vector<std::string>{"1. Ferry times", "2. ", "3. Results"}));
  // No reasons give an empty list.
  EXPECT_TRUE(reasonsListItems({}).empty());
}

}  // namespace
}  // namespace tavo::player::setup
