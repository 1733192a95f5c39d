// SPDX-License-Identifier: Apache-2.0
// Text typed into a grid cell whose editor is still open is saved however the
// page is left: by another step button, by the bar's X, by the wizard's close
// box, none of which takes the focus from the editor.

#include <QLineEdit>
#include <filesystem>
#include <functional>

#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmEmbedded.h"
#include "creator/wizard/TFmTickerText.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// One wizard page with a grid to test. step is the number given to showStep, col and row are the
// cell that gets typed into, and file is the path under area where the text has to show up after
// leaving.
struct GridPage {
  const char* name;
  int step;
  int col, row;
  const char* file;  // inside the work area, where the typed text must arrive
};

// Steps 8 and 9 both expect the text in the provider's !Tavo.ini, and steps 1 and 10 both expect
// it in Project.ini. Each entry is run once per route below, so there are 7 × 3 = 21 runs in all.
const GridPage kPages[] = {
    {"Step 1", 1, 1, 2, "Projects/Show/Project.ini"},
    {"Step 2", 2, 2, 1, "Custom/Slideshow/Beach/Slideshow.ini"},
    {"Step 3", 3, 2, 1, "Custom/Thumbnail/Harbour/Thumbnail.ini"},
    {"Step 5", 5, 1, 1, "Projects/Show/A/Playlist.ini"},
    {"Step 8", 8, 1, 1, "Projects/Show/A/!Tavo.ini"},
    {"Step 9", 9, 1, 1, "Projects/Show/A/!Tavo.ini"},
    {"Step 10", 10, 1, 1, "Projects/Show/Project.ini"},
};

struct Route {
  const char* name;
  std::function<void(CreatorSession&)> leave;
};

// Step 11 is not in kPages, so showing it always means leaving the page under test through the
// step buttons.
const Route kRoutes[] = {
    {"another step button", [](CreatorSession& c) { c.wizard().showStep(11); }},
    {"the creator's end (the bar's X)", [](CreatorSession& c) { c.end(false); }},
    {"the wizard's close box", [](CreatorSession& c) { c.wizard().close(); }},
};

class LeavingPagesTest : public CreatorFixture {
 protected:
  // Called at the top of every iteration because each run leaves the work area, the recorded
  // messages and the session changed. The settings make Show, Beach and Harbour current so that
  // steps 1 to 10 all open on the files written here.
  void prepare() {
    fs::remove_all(area);
    platform.messages.shown.clear();
    const std::string show =
        presentation("Show", "[Subscribers]\r\nSubscriber1=A\r\n[Presentation Options]\r\nStartWith=A\r\n");
    t.write("area/Projects/Show/A/!Tavo.ini",
            "[Buttons]\r\nButton1=Map\r\nAction1=map.htm\r\n"
            "[Search Links]\r\nSearchName1=Find\r\nSearchAction1=www.example.com/?q=\r\n");
    t.write("area/Custom/Slideshow/Beach/Slideshow.ini", "[Images]\r\nImage1=p1.jpg|Old caption\r\n");
    t.write("area/Custom/Thumbnail/Harbour/Thumbnail.ini", "[Images]\r\nImage1=p1.jpg|Old caption\r\n");
    writeSettings("[General]\r\nCurProject=Show\r\n[Step2]\r\nCurSlideShow=Beach\r\n[Step3]\r\nCurThumbnail=Harbour\r\n");
    start();
    session->reopenLastPresentation();
  }
};

TEST_F(LeavingPagesTest, TextInAnOpenCellEditorIsSavedOnEveryWayOut) {
  for (const GridPage& page : kPages) {
    for (const Route& route : kRoutes) {
      // Names the page and route in any failure, since all 21 runs share one test.
      SCOPED_TRACE(std::string(page.name) + " left by " + route.name);
      prepare();
      session->wizard().showWizard();
      session->wizard().showStep(page.step);
      QWidget* shown = session->wizard().currentPage();
      ASSERT_NE(shown, nullptr);
      auto* grid = shown->findChild<TQxGrid*>();
      ASSERT_NE(grid, nullptr);
      // The editor is left open on purpose; only the chosen route may commit it.
      typeIntoOpenEditor(*grid, page.col, page.row, "Typed words");
      route.leave(*session);
      // Streaming the file's content makes a failure show what was actually saved.
      EXPECT_NE(tavo::test::readFile(area + page.file).find("Typed words"), std::string::npos)
          << tavo::test::readFile(area + page.file);
      // Drops the session so that the next prepare() starts a new one.
      session.reset();
    }
  }
}

TEST_F(LeavingPagesTest, TheTickerEditorSavesAnOpenCellEditorWhenClosed) {
  // true closes through accept (the OK button) and false through reject (the close box); both must
  // write the still-open cell.
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "close box");
    prepare();
    TFmTickerText editor(*session, nullptr, "Ticker.txt", area + "Projects/Show/A");
    editor.FormShow();
    typeIntoOpenEditor(*editor.Grid, 0, 1, "Typed words");
    ok ? editor.accept() : editor.reject();
    // The typed cell is column 0 of row 1. The line ends with the separator and an empty second
    // field.
    EXPECT_EQ(read(area + "Projects/Show/A/Ticker.txt"), "Typed words|\r\n");
    session.reset();
  }
}

}  // namespace
}  // namespace tavo::creator::test
