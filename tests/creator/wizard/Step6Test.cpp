// SPDX-License-Identifier: Apache-2.0
// The playlist text page on a temporary work area: the items of the playlist,
// the synchronized file's name and lines, ticker text without "|", the link
// dialog's play time.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"  // GCC 12, the fixture's optional<QString> answers
#include <QApplication>
#include <QKeyEvent>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmGetWebHotlink.h"
#include "creator/wizard/TFmStep5.h"
#include "creator/wizard/TFmStep6.h"
#include "creator/wizard/TFmWizard.h"
#include "format/Playlist.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;
using S = TFmStep6;

class Step6Test : public CreatorFixture {
 protected:
  // Each test gets a presentation "Show" with provider folders A and B, and settings that name it
  // as the current project. currentProvider is set to 0 after FormShow, so the pages read and
  // write under show + "A".
  Step6Test() {
    show = presentation("Show");
    for (const char* provider : {"A", "B"}) fs::create_directories(show + provider);
    writeSettings("[General]\r\nCurProject=Show\r\n");
    start();
    main->FormShow();
    main->presentation().currentProvider = 0;
    panel = std::make_unique<QWidget>();
  }
  template <typename Page>
  Page& open() {
    // The page is embedded under panel through the main form's context. FormShow runs before the
    // page is returned, so its grid is already filled from the files when the test first reads it.
    auto* page = TFmEmbedded::CreateEmbedded<Page>(main->context(), panel.get());
    page->FormShow();
    return *page;
  }
  std::string show;
  std::unique_ptr<QWidget> panel;
};

// Item 3 has no options and item 7 has two option fields. The empty Product.txt already exists, so
// the name "Product" collides with it.
TEST_F(Step6Test, ProposesANameRefusesUnsafeAnswersAndRecordsTheFileUnderTheKey) {
  t.write("area/Projects/Show/A/Playlist.ini",
          "[Playlist]\n3=Product.avi\n7=Slideshow Beach|00:10\n[Playlist Options]\n7=Ticker Off,Media Controls Off\n");
  t.write("area/Projects/Show/A/Product.txt", "");
  auto& p = open<TFmStep6>();
  EXPECT_EQ(p.CBxItems->count(), 2);
  // Rows past the file's lines already carry a time and a mode: row 91 shows 06:00 and row 2 shows
  // Scroll.
  EXPECT_EQ(p.Grid->cell(S::kColTime, 91), "06:00");
  EXPECT_EQ(p.Grid->cell(S::kColMode, 2), "Scroll");
  p.Grid->setCell(S::kColText, 1, "Hello");
  // Clearing row 2's time makes an untimed line, and it is written with an empty first field
  // ("|untimed||").
  p.Grid->setCell(S::kColTime, 2, "");
  p.Grid->setCell(S::kColText, 2, "untimed");
  // The answers are used in order: a name that leaves the folder, an empty name, a name whose .txt
  // already exists, and then Notes. The first three are refused and the question is asked again,
  // so four prompts are shown.
  dialogs.inputAnswers = {QString("../x.txt"), QString(""), QString("Product"), QString("Notes")};
  // Leaving item 1 after text was typed on it makes the page save its lines, and that asks for a
  // file name.
  p.changeItem(1);
  ASSERT_GE(dialogs.inputs.size(), 4u);
  EXPECT_EQ(dialogs.inputs[0].caption, "File name");
  // The proposal is Product_1.txt, while Product.txt is already present in A.
  EXPECT_EQ(dialogs.inputs[0].third, "Product_1.txt");
  EXPECT_EQ(dialogs.inputs[3].caption, "File exists");  // Product -> Product.txt exists
  // The refused "../x.txt" answer created nothing in the presentation folder.
  EXPECT_FALSE(fs::exists(show + "x.txt"));
  // Each line is written as time|text|links| with CRLF. Row 1 keeps its 00:00 time, and row 2 has
  // none.
  EXPECT_EQ(read(show + "A/Notes.txt"), "00:00|Hello||\r\n|untimed||\r\n");
  // Item 3 had no options record, so it gets two empty fields and then the file name:
  // ",,Notes.txt".
  EXPECT_EQ(ProfileFile::load(show + "A/Playlist.ini").readString("Playlist Options", "3", ""), ",,Notes.txt");

  // The second item has two option fields: the name becomes the third; the
  // proposal is the whole entry + ".txt". Cancel takes it.
  p.Grid->setCell(S::kColText, 1, "Beach views");
  // closePage saves the current item (7) without any changeItem call. The answer list is already
  // used up, so the last prompt gets no answer.
  p.closePage();
  EXPECT_EQ(dialogs.inputs.back().third, "Slideshow Beach.txt");
  // The existing two option fields are kept, and the file name is appended as the third field.
  EXPECT_EQ(ProfileFile::load(show + "A/Playlist.ini").readString("Playlist Options", "7", ""),
            "Ticker Off,Media Controls Off,Slideshow Beach.txt");
  EXPECT_EQ(read(show + "A/Slideshow Beach.txt"), "00:00|Beach views||\r\n");
}

// Item 7 is already linked to Map.txt through its third option field. Item 3 has no file.
TEST_F(Step6Test, AnItemWithoutAFileAndWithoutLinesGetsNoFileWhileAnItemWithOneIsStillSaved) {
  const std::string playlist =
      "[Playlist]\n3=Product.avi\n7=Map.html|00:10\n[Playlist Options]\n7=Ticker Off,Media Controls Off,Map.txt\n";
  t.write("area/Projects/Show/A/Playlist.ini", playlist);
  t.write("area/Projects/Show/A/Map.txt", "00:00|Harbour map||\r\n");
  auto& p = open<TFmStep6>();
  p.Grid->setCell(S::kColLinks, 2, "http://www.example.com");  // a link without text makes no line either
  p.changeItem(1);  // leaving Product.avi with nothing typed
  // The streamed text only runs when the check fails, and then it names the file that was asked
  // for.
  EXPECT_TRUE(dialogs.inputs.empty()) << "asked for a file name: " << dialogs.inputs.front().third.toStdString();
  EXPECT_FALSE(fs::exists(show + "A/Product.txt"));
  // The playlist is byte-for-byte unchanged, so it was not rewritten for the empty item.
  EXPECT_EQ(read(show + "A/Playlist.ini"), playlist);
  // After the switch to item 2, the grid shows Map.txt's line.
  EXPECT_EQ(p.Grid->cell(S::kColText, 1), "Harbour map");

  // Map.html has its file: emptied, it is still written, as empty.
  p.Grid->setCell(S::kColText, 1, "");
  // Item 2 already had a file, so leaving it with no lines overwrites Map.txt as empty instead of
  // deleting it.
  p.changeItem(0);
  EXPECT_TRUE(fs::exists(show + "A/Map.txt"));
  EXPECT_EQ(read(show + "A/Map.txt"), "");
  // Closing on an item with nothing typed must not prompt, must not create a file and must not
  // touch the playlist.
  p.closePage();  // back on Product.avi, still nothing typed
  EXPECT_TRUE(dialogs.inputs.empty());
  EXPECT_FALSE(fs::exists(show + "A/Product.txt"));
  EXPECT_EQ(read(show + "A/Playlist.ini"), playlist);
}

// The file's line holds a link in its second field and text in its third. The text cell shows both
// joined by a bar.
TEST_F(Step6Test, TypedBarsAreRefusedButDialogLinesKeepTheirs) {
  t.write("area/Projects/Show/A/Playlist.ini", "[Playlist]\n1=a.htm|00:10\n[Playlist Options]\n1=,,a.txt\n");
  t.write("area/Projects/Show/A/a.txt", "00:02|http://q|Ready?|\r\n");
  auto& p = open<TFmStep6>();
  EXPECT_EQ(p.Grid->cell(S::kColText, 1), "http://q|Ready?");
  // As the cell editor stores typed text.
  p.Grid->model()->setData(p.Grid->model()->index(2 - p.Grid->FixedRows(), S::kColText - p.Grid->FixedCols()),
                           QString("cut|here"), Qt::EditRole);
  EXPECT_EQ(p.Grid->cell(S::kColText, 2), "cuthere");
  p.Grid->setCurrentCell(S::kColText, 3);
  // The dialog is replaced by a lambda that checks it was asked in Question mode and answers with
  // a fixed link, question and time.
  p.askHotlink = [](TFmGetWebHotlink::Mode mode, const QString&, QString& link, QString& question, QString& time) {
    EXPECT_EQ(mode, TFmGetWebHotlink::Mode::Question);
    link = "http://w";
    question = "Buy?";
    time = "01:30";
    return true;
  };
  p.BtnAskQuestionClick();
  // After the question line is placed on row 3, the cursor moves on to row 4.
  EXPECT_EQ(p.Grid->Row(), 4);
  p.closePage();
  const auto lines = readSyncLines(show + "A/a.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "http://q");
  EXPECT_EQ(lines[1].text, "cuthere");
  // The answer "01:30" is stored as 90 seconds. The bar inside the dialog's line survives in its
  // remainder, unlike the typed one above.
  EXPECT_EQ(lines[2].seconds, 90);
  EXPECT_EQ(lines[2].text, "http://w");
  EXPECT_EQ(lines[2].remainder, "Buy?|");
}

// The file holds 120 lines whose times cycle 00:00 to 00:59, for example i = 65 gives
// "00:05|l65||". Step 5 deletes row 1 (a.htm), so v.avi becomes the only item and must still find
// v.txt through its own options.
TEST_F(Step6Test, AFileOf120LinesIsKeptWholeAndFollowsItsItemWhenARowIsDeleted) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += "00:" + std::string(i % 60 < 10 ? "0" : "") + std::to_string(i % 60) + "|l" + std::to_string(i) + "||\r\n";
  t.write("area/Projects/Show/A/v.txt", text);
  t.write("area/Projects/Show/A/Playlist.ini",
          "[Playlist]\n1=a.htm|00:10\n2=v.avi\n[Playlist Options]\n1=,,a.txt\n2=Ticker Off,Media Controls On,v.txt\n");
  {
    auto& five = open<TFmStep5>();
    five.Grid->setCurrentCell(TFmStep5::kColEntry, 1);
    five.Grid->deleteCurrentRow();
    five.closePage();
  }
  auto& p = open<TFmStep6>();
  ASSERT_EQ(p.CBxItems->count(), 1);
  // All 120 lines are loaded: row 120 holds the last one, l119.
  EXPECT_EQ(p.Grid->cell(S::kColText, 120), "l119");
  p.closePage();
  // Saving unchanged lines gives back the exact bytes that were written.
  EXPECT_EQ(read(show + "A/v.txt"), text);
  EXPECT_EQ(readPlaylist(show + "A", ReadMode::Player).at(0).options->syncFileName, "v.txt");
}

// The page opens on row 1's text column. Enter in the time column inserts an empty Scroll row
// below and keeps the cursor in the time column, which pushes "two" and its link down to row 3.
TEST_F(Step6Test, EnterInTheTimeColumnInsertsAScrollRowElsewhereItMovesToTheNextCell) {
  t.write("area/Projects/Show/A/Playlist.ini", "[Playlist]\n1=a.htm|00:10\n[Playlist Options]\n1=,,a.txt\n");
  t.write("area/Projects/Show/A/a.txt", "00:02|one||\r\n00:09|two||h.htm\r\n");
  auto& p = open<TFmStep6>();
  EXPECT_EQ(p.Grid->Row(), 1);
  EXPECT_EQ(p.Grid->Col(), S::kColText);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  p.Grid->setCurrentCell(S::kColTime, 1);
  QApplication::sendEvent(p.Grid, &enter);
  EXPECT_EQ(p.Grid->Row(), 2);
  EXPECT_EQ(p.Grid->Col(), S::kColTime);
  EXPECT_EQ(p.Grid->cell(S::kColMode, 2), "Scroll");
  EXPECT_EQ(p.Grid->cell(S::kColTime, 2), "");
  EXPECT_EQ(p.Grid->cell(S::kColText, 2), "");
  EXPECT_EQ(p.Grid->cell(S::kColText, 3), "two");
  EXPECT_EQ(p.Grid->cell(S::kColLinks, 3), "h.htm");
  p.Grid->setCell(S::kColTime, 2, "00:05");
  p.Grid->setCell(S::kColText, 2, "between");

  // Enter on text moves right to links. Enter on links skips the hidden column and wraps to the
  // next row's Mode column.
  p.Grid->setCurrentCell(S::kColText, 3);
  QApplication::sendEvent(p.Grid, &enter);
  EXPECT_EQ(p.Grid->Col(), S::kColLinks);
  QApplication::sendEvent(p.Grid, &enter);  // never into the hidden column
  EXPECT_EQ(p.Grid->Row(), 4);
  EXPECT_EQ(p.Grid->Col(), S::kColMode);
  p.closePage();
  // The inserted line is saved in its row position, between the two original lines.
  EXPECT_EQ(read(show + "A/a.txt"), "00:02|one||\r\n00:05|between||\r\n00:09|two||h.htm\r\n");
}

// The first click names a file that does not exist: the link cell keeps "before.htm" and a message
// names the file. The second click copies the page and its _files folder into A and stores the
// bare file name.
TEST_F(Step6Test, TheHotlinkButtonImportsThePageWithItsFolderAndAFailureLeavesTheCell) {
  t.write("area/Projects/Show/A/Playlist.ini", "[Playlist]\n1=a.htm|00:10\n[Playlist Options]\n1=,,a.txt\n");
  const std::string page = t.write("web/Offer.htm", "<html>");
  t.write("web/Offer_files/pic.gif", "gif");
  auto& p = open<TFmStep6>();
  p.Grid->setCurrentCell(S::kColLinks, 1);
  p.Grid->setCell(S::kColLinks, 1, "before.htm");
  p.BtnHotlinkClick(QString::fromStdString(t / "web/none.htm"));
  EXPECT_EQ(p.Grid->cell(S::kColLinks, 1), "before.htm");
  ASSERT_FALSE(messageTexts().isEmpty());
  EXPECT_TRUE(messageTexts().back().contains("none.htm"));
  p.BtnHotlinkClick(QString::fromStdString(page));
  EXPECT_EQ(p.Grid->cell(S::kColLinks, 1), "Offer.htm");
  EXPECT_TRUE(fs::exists(show + "A/Offer.htm"));
  EXPECT_TRUE(fs::exists(show + "A/Offer_files/pic.gif"));
  // The Mode cell's button toggles as selecting the cell does.
  p.Grid->setCurrentCell(S::kColLinks, 2);
  // With the current cell on row 2's links, the Mode button still toggles row 2's mode from Scroll
  // to Flash.
  p.BtnMode->click();
  EXPECT_EQ(p.Grid->cell(S::kColMode, 2), "Flash");
}

// The panel is 154 px high for 6 lines and 327 px for 16. The button names the size it would
// switch to, and the grid is always 25 px shorter than the panel.
TEST_F(Step6Test, TheLinesPanelKeepsBetweenSixAndSixteenLinesAndTheGridIs25Shorter) {
  auto& p = open<TFmStep6>();
  EXPECT_EQ(p.PnLines->height(), 154);
  p.toggleLines();
  EXPECT_EQ(p.PnLines->height(), 327);
  EXPECT_EQ(p.BtnLines->text(), "Show 6 Lines");
  EXPECT_EQ(p.Grid->height(), 302);
  p.toggleLines();
  EXPECT_EQ(p.PnLines->height(), 154);
  EXPECT_EQ(p.BtnLines->text(), "Show 16 Lines");
  // setLinesHeight clamps its argument: 100 rises to 154, 200 is kept, and 400 falls to 327. The
  // bottom check puts the panel's bottom edge exactly the panel's height below the splitter's
  // bottom edge.
  for (auto [asked, got] : {std::pair{100, 154}, {200, 200}, {400, 327}}) {
    p.setLinesHeight(asked);
    EXPECT_EQ(p.PnLines->height(), got) << asked;
    EXPECT_EQ(p.Grid->height(), got - 25) << asked;
    EXPECT_EQ(p.PnLines->geometry().bottom(), p.SplitterLines->geometry().bottom() + got);  // on the page's bottom
  }
  // Without items the grid is off, and Item Up / Item Down leave it alone.
  EXPECT_FALSE(p.Grid->isEnabled());
  // setCell writes even into the disabled grid. This gives moveItemUp a row it could disturb.
  p.Grid->setCell(S::kColText, 2, "x");
  p.Grid->setCurrentCell(S::kColText, 2);
  p.moveItemUp();
  EXPECT_EQ(p.Grid->cell(S::kColText, 2), "x");
}

// The panel is shown at wizard size and events are processed, so the column widths have been laid
// out before they are measured.
TEST_F(Step6Test, ModeAndTimeCellsShowTheirTextWhileTheColumnsFillTheGrid) {
  auto& p = open<TFmStep6>();
  panel->resize(TFmWizard::kWidth, TFmWizard::kHeight);
  panel->show();
  QApplication::processEvents();
  const QFontMetrics metrics = p.Grid->fontMetrics();
  EXPECT_GT(p.Grid->colWidth(S::kColMode), metrics.horizontalAdvance("Scroll"));
  EXPECT_GT(p.Grid->colWidth(S::kColTime), metrics.horizontalAdvance("00:00"));
  EXPECT_GE(p.Grid->colWidth(S::kColMode), 36);
  EXPECT_GE(p.Grid->colWidth(S::kColTime), 38);
  EXPECT_GE(p.Grid->colWidth(S::kColLinks), p.BtnHotlink->width());
  // The columns reach the grid's right edge: no empty strip beside the last one.
  int total = 0;
  for (int c = S::kColMode; c <= S::kColLinks; ++c) total += p.Grid->colWidth(c);
  // The widths of the Mode through Links columns add up to exactly the viewport width.
  EXPECT_EQ(total, p.Grid->viewport()->width());
  // The text column keeps its lead over the link column.
  EXPECT_GE(p.Grid->colWidth(S::kColText), 532 * p.Grid->colWidth(S::kColLinks) / 82 - 20);
}

// The current row's Mode cell shows its mode on the button that toggles it,
// and the button covers that cell only.
TEST_F(Step6Test, TheCurrentModeCellShowsItsModeOnItsButton) {
  // The one item has no options record, and row 3 starts in Scroll mode.
  t.write("area/Projects/Show/A/Playlist.ini", "[Playlist]\n1=a.htm|00:10\n");
  auto& p = open<TFmStep6>();
  panel->resize(TFmWizard::kWidth, TFmWizard::kHeight);
  panel->show();
  QApplication::processEvents();
  p.Grid->setCurrentCell(S::kColText, 3);
  ASSERT_EQ(p.Grid->cell(S::kColMode, 3), "Scroll");
  p.Grid->setCurrentCell(S::kColMode, 3);  // selecting the cell toggles it
  QApplication::processEvents();
  ASSERT_TRUE(p.BtnMode->isVisible());
  EXPECT_EQ(p.BtnMode->text(), "Flash");
  p.BtnMode->click();
  EXPECT_EQ(p.Grid->cell(S::kColMode, 3), "Scroll");
  EXPECT_EQ(p.BtnMode->text(), "Scroll");
  // Its text fits the button, which lies on the cell and not over its neighbours.
  EXPECT_LE(p.BtnMode->fontMetrics().horizontalAdvance("Scroll"), p.BtnMode->contentsRect().width() - 2);
  const QRect cell = p.Grid->visualRect(p.Grid->currentIndex());
  // The button's position is mapped from its parent into viewport coordinates, so it can be
  // compared with visualRect, which uses those same coordinates.
  const QRect button(p.Grid->viewport()->mapFrom(p.BtnMode->parentWidget(), p.BtnMode->pos()), p.BtnMode->size());
  EXPECT_EQ(button.left(), cell.left());
  // The right edge may reach one pixel past the cell's right(), which QRect reports as width - 1.
  EXPECT_LE(button.right(), cell.right() + 1);
  EXPECT_EQ(button.top(), cell.top());
  // Typing does not change the mode behind the button's back.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(p.Grid, &key);
  EXPECT_EQ(p.Grid->cell(S::kColMode, 3), "Scroll");
}

// "00:60" is refused because its seconds exceed 59. "1:00" is refused for having one minute digit.
// "99:59" is accepted, so minutes are not capped. A refused time shows the message and puts back
// the starting "00:08".
TEST(GetWebHotlink, PlayTimeRule) {
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {{"00:60", false}, {"09:59", true}, {"99:59", true}, {"1:00", false}};
  for (const Case& c : cases) {
    TFmGetWebHotlink dialog(TFmGetWebHotlink::Mode::Banner, "00:08");
    QStringList shown;
    dialog.showMessage = [&](const QString& m) { shown << m; };
    dialog.EdPlayTime->setText(c.typed);
    dialog.BtnOkClick();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
    if (c.accepted) {
      EXPECT_EQ(dialog.playTime(), c.typed);
    } else {
      EXPECT_EQ(shown, QStringList{"Playtime must be of the form 00:00"});
      EXPECT_EQ(dialog.EdPlayTime->text(), "00:08");
    }
  }
  TFmGetWebHotlink banner(TFmGetWebHotlink::Mode::Banner, "00:00");
  TFmGetWebHotlink question(TFmGetWebHotlink::Mode::Question, "00:00");
  EXPECT_EQ(banner.windowTitle(), "Flash Banner Ad");
  // The Question dialog is 55 px taller than the Banner one, and the Banner dialog hides the
  // question field.
  EXPECT_EQ(question.height() - banner.height(), 55);
  EXPECT_TRUE(banner.EdQuestion->isHidden());
}

}  // namespace
}  // namespace tavo::creator::test
