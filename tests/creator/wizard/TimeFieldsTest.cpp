// SPDX-License-Identifier: Apache-2.0
// The masked "mm:ss" fields of the wizard pages and the time cells of the
// playlist and sync-line grids: a half-typed time is never stored; the author
// is warned and the field or cell is reset, when it loses the focus and when
// the page saves, whichever comes first.

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <filesystem>

#include "creator/logic/PageRules.h"
#include "creator/wizard/TFmSetPage.h"
#include "creator/wizard/TFmStep4.h"
#include "creator/wizard/TFmStep5.h"
#include "creator/wizard/TFmStep6.h"
#include "creator/wizard/TFmEmbedded.h"
#include "format/ProfileFile.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// Tests the masked mm:ss fields of steps 2 to 4 and the time cells of the step 5 and 6 grids,
// driven by the tables kFields and kCells. Each entry names its step, how to reach the field or
// cell, and where its value is saved. Each open() drops the session and the work area, then writes
// a fresh presentation with provider A and the files the step needs, restarts and shows the step.
// A half-typed time must give exactly one kWarning and be reset to "00:05", whether the field
// loses focus first or the wizard moves to step 1 and so saves the page. A complete time is kept.
const QString kWarning = "You have not entered a valid time value.\rEnter a value of the form mm:ss";

struct TimeField {
  const char* name;
  int step;
  const char* file;  // in the work area, where the time is stored
  const char* section;
  const char* key;
  // Picks the page's interval field. Steps 2 and 3 share the TFmSetPage class, and step 4 has its
  // own.
  std::function<QLineEdit&(QWidget&)> field;
};

// Steps 2 and 3 save into the slideshow and thumbnail the settings name as current; step 4 saves
// into provider A's profile.
const TimeField kFields[] = {
    {"Step 2 cycle interval", 2, "Custom/Slideshow/Beach/Slideshow.ini", "Slideshow Options", "Cycle Interval",
     [](QWidget& w) -> QLineEdit& { return *dynamic_cast<TFmSetPage&>(w).EdInterval; }},
    {"Step 3 cycle interval", 3, "Custom/Thumbnail/Harbour/Thumbnail.ini", "Thumbnail Options", "Cycle Interval",
     [](QWidget& w) -> QLineEdit& { return *dynamic_cast<TFmSetPage&>(w).EdInterval; }},
    {"Step 4 streaming ad interval", 4, "Projects/Show/A/!Tavo.ini", "Sponsor Options", "Streaming Ad Interval",
     [](QWidget& w) -> QLineEdit& { return *dynamic_cast<TFmStep4&>(w).EdInterval; }},
};

class TimeFieldsTest : public CreatorFixture {
 protected:
  QWidget& open(const TimeField& f) {
    // The old session is dropped before the work area it used is removed.
    session.reset();
    fs::remove_all(area);
    // Cleared so each case counts only its own warnings.
    dialogs.warnings.clear();
    presentation("Show", "[Subscribers]\r\nSubscriber1=A\r\n[Presentation Options]\r\nStartWith=A\r\n");
    t.write("area/Projects/Show/A/!Tavo.ini", "");
    t.write("area/Custom/Slideshow/Beach/Slideshow.ini", "[Images]\r\nImage1=p1.jpg|One\r\n");
    t.write("area/Custom/Thumbnail/Harbour/Thumbnail.ini", "[Images]\r\nImage1=p1.jpg|One\r\n");
    // CurSlideShow and CurThumbnail select Beach and Harbour, the folders whose files kFields
    // checks.
    writeSettings("[General]\r\nCurProject=Show\r\n[Step2]\r\nCurSlideShow=Beach\r\n[Step3]\r\nCurThumbnail=Harbour\r\n");
    start();
    session->reopenLastPresentation();
    session->wizard().showWizard();
    session->wizard().showStep(f.step);
    return *session->wizard().currentPage();
  }
  std::string stored(const TimeField& f) {
    // "<missing>" makes a failure readable when the key was not written at all.
    return ProfileFile::load(area + f.file).value(f.section, f.key).value_or("<missing>");
  }
};

TEST_F(TimeFieldsTest, AHalfTypedTimeIsRefusedWhenThePageSaves) {
  for (const TimeField& f : kFields) {
    // "1" is too short and "12:3" lacks its last digit; neither is a whole time.
    for (const char* typed : {"1", "12:3"}) {
      SCOPED_TRACE(std::string(f.name) + " typed " + typed);
      QWidget& page = open(f);
      QLineEdit& field = f.field(page);
      field.clear();
      field.insert(typed);
      // Moving to step 1 saves the page being left.
      session->wizard().showStep(1);
      EXPECT_EQ(dialogs.warnings, QStringList{kWarning});
      EXPECT_EQ(stored(f), "00:05");
    }
  }
}

TEST_F(TimeFieldsTest, AHalfTypedTimeIsRefusedWhenTheFieldLosesTheFocusAndACompleteOneIsKept) {
  for (const TimeField& f : kFields) {
    SCOPED_TRACE(f.name);
    QWidget& page = open(f);
    QLineEdit& field = f.field(page);
    field.clear();
    field.insert("1");
    // The event is sent directly because the field never has real focus in a test. The same event
    // is reused for the second check below.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &out);
    EXPECT_EQ(dialogs.warnings, QStringList{kWarning});
    EXPECT_EQ(field.text(), "00:05");

    field.clear();
    // The mask supplies the colon, so "0230" becomes "02:30".
    field.insert("0230");
    QApplication::sendEvent(&field, &out);
    session->wizard().showStep(1);
    // Still one warning: the complete time raised none, and saving the page kept it.
    EXPECT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(stored(f), "02:30");
  }
}

// A time cell of a grid page, with the file its rows are saved to.
struct TimeCell {
  const char* name;
  int step;
  int col;
  const char* file;       // in the presentation's folder
  const char* reset;      // what the file holds once the cell is reset
  const char* completed;  // ... and once "2:30" is typed
};

// Step 5 saves playlist rows as "n=file|time" in Playlist.ini; step 6 saves Map.html's lines as
// "time|text|" in Map.txt.
const TimeCell kCells[] = {
    {"Step 5 play time", 5, TFmStep5::kColTime, "A/Playlist.ini", "1=logo.jpg|00:05", "1=logo.jpg|2:30"},
    {"Step 6 line time", 6, TFmStep6::kColTime, "A/Map.txt", "00:05|Harbour map|", "2:30|Harbour map|"},
};

class TimeCellsTest : public CreatorFixture {
 protected:
  TQxGrid& open(const TimeCell& c) {
    // The old session is dropped before the work area it used is removed.
    session.reset();
    fs::remove_all(area);
    dialogs.warnings.clear();
    // show keeps the presentation folder for stored().
    show = presentation("Show", "[Subscribers]\r\nSubscriber1=A\r\n[Presentation Options]\r\nStartWith=A\r\n");
    t.write("area/Projects/Show/A/!Tavo.ini", "");
    t.write("area/Projects/Show/A/logo.jpg", "x");
    t.write("area/Projects/Show/A/Playlist.ini",
            "[Playlist]\r\n1=logo.jpg|00:10\r\n2=Map.html|00:10\r\n[Playlist Options]\r\n2=,,Map.txt\r\n");
    t.write("area/Projects/Show/A/Map.txt", "00:00|Harbour map||\r\n");
    writeSettings("[General]\r\nCurProject=Show\r\n");
    start();
    session->reopenLastPresentation();
    session->wizard().showWizard();
    session->wizard().showStep(c.step);
    // Step 6 shows Map.txt's lines only once Map.html is the chosen item.
    if (c.step == 6) {  // Map.html's lines
      auto& lines = dynamic_cast<TFmStep6&>(*session->wizard().currentPage());
      lines.changeItem(lines.CBxItems->findText("Map.html"));
    }
    auto* grid = session->wizard().currentPage()->findChild<TQxGrid*>();
    EXPECT_NE(grid, nullptr);
    return *grid;
  }
  std::string stored(const TimeCell& c) { return read(show + c.file); }
  std::string show;
};

TEST_F(TimeCellsTest, AHalfTypedTimeInAnOpenCellIsRefusedWhenThePageIsLeft) {
  for (const TimeCell& c : kCells) {
    // "12:" and "7:6" lack digits, like "1"; all three are half-typed.
    for (const char* typed : {"1", "12:", "7:6"}) {
      SCOPED_TRACE(std::string(c.name) + " typed " + typed);
      // The editor stays open on row 1, so only leaving the page can check the time.
      typeIntoOpenEditor(open(c), c.col, 1, typed);
      session->wizard().showStep(1);
      EXPECT_EQ(dialogs.warnings, QStringList{kWarning});
      // The file holds other lines as well, so the test looks for the reset row inside it.
      EXPECT_NE(stored(c).find(c.reset), std::string::npos) << stored(c);
    }
  }
}

TEST_F(TimeCellsTest, AHalfTypedTimeIsRefusedWhenTheCellIsLeftAndACompleteOneIsKept) {
  for (const TimeCell& c : kCells) {
    SCOPED_TRACE(c.name);
    TQxGrid& grid = open(c);
    typeIntoOpenEditor(grid, c.col, 1, "1");
    grid.commitOpenEditor();  // what leaving the cell does
    EXPECT_EQ(dialogs.warnings, QStringList{kWarning});
    EXPECT_EQ(grid.cell(c.col, 1), "00:05");

    // A complete time is stored as typed; kCells expects "2:30" without a leading zero.
    typeIntoOpenEditor(grid, c.col, 1, "2:30");
    session->wizard().showStep(1);
    EXPECT_EQ(dialogs.warnings.size(), 1);
    EXPECT_NE(stored(c).find(c.completed), std::string::npos) << stored(c);
  }
}

}  // namespace
}  // namespace tavo::creator::test
