// SPDX-License-Identifier: Apache-2.0
// The playlist page on a temporary work area: loading and saving through the
// grid, moving rows with their options, browsing, replacing the playlist by a
// saved one.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <filesystem>

#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/TFmStep5.h"
#include "creator/wizard/TFmStep6.h"
#include "format/Playlist.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// The constructor makes Show with providers A and B and points TavoCreator.ini at it. open()
// reopens that presentation and shows the page on A.
class Step5Test : public CreatorFixture {
 protected:
  Step5Test() {
    // `show` is joined straight to provider names, so it ends with a separator.
    show = presentation("Show");
    for (const char* provider : {"A", "B"}) fs::create_directories(show + provider);
    // CurProject=Show is what reopenLastPresentation reads to pick the presentation.
    writeSettings("[General]\r\nCurProject=Show\r\n");
  }
  TFmStep5& open() {
    start();
    session->reopenLastPresentation();
    // Set before the page opens, so it loads A's playlist.
    session->presentation.currentProvider = 0;
    page = &openPage<TFmStep5>();
    return *page;
  }
  // Valid only after open(), since `page` starts as nullptr.
  QString cell(int col, int row) const { return page->Grid->cell(col, row); }
  std::string show;
  TFmStep5* page = nullptr;
};

// The page needs no creator bar: the platform, the prompts, a presentation and
// TavoCreator.ini are enough to show a provider's playlist, link a row to
// another provider, save on a provider switch and leave Test (the bar's Play)
// doing nothing.
TEST(Step5ContextTest, ThePageRunsOnAContextAlone) {
  // Everything the page needs is built by hand: a Presentation with its folders and providers,
  // settings on the area's TavoCreator.ini, and a CreatorContext over them.
  tavo::test::TempFolder t;
  const std::string area = t.path() + "area/";
  // Playlist entries are numbered keys holding "name|time".
  t.write("area/Projects/Show/A/Playlist.ini", "[Playlist]\n1=first.htm|00:10\n");
  fs::create_directories(area + "Projects/Show/B");
  platform::testing::TestPlatform platform{"TavoCreator"};
  ScriptedDialogs dialogs;
  Presentation presentation;
  presentation.programFolder = area;
  presentation.presentationName = "Show";
  presentation.presentationFolder = area + "Projects/Show/";
  presentation.projectFile = presentation.presentationFolder + "Project.ini";
  presentation.contentProviders = {"A", "B"};
  presentation.currentProvider = 0;
  CreatorSettings settings(area + "TavoCreator.ini");
  CreatorContext context(platform.platform(), dialogs, presentation, settings);

  QWidget panel;
  auto* page = TFmEmbedded::CreateEmbedded<TFmStep5>(context, &panel);
  page->FormShow();
  EXPECT_EQ(page->CBxProviders->currentText(), "A");
  EXPECT_EQ(page->Grid->cell(TFmStep5::kColEntry, 1), "first.htm");

  // Clicking the "Provider," label makes browse pick a provider. The queued "B" puts "Subscriber
  // B" into row 2.
  page->FileTypes->click(*page->FileTypes->labelNamed("Provider,"));
  dialogs.pickAnswers = {QString("B")};
  page->Grid->setCurrentCell(TFmStep5::kColEntry, 2);
  page->browse();
  EXPECT_EQ(page->Grid->cell(TFmStep5::kColEntry, 2), "Subscriber B");
  // Without the creator bar, Test starts no program.
  page->BtnTestClick();
  EXPECT_TRUE(platform.shell.started.empty());

  page->BtnNextProviderClick();  // saves A
  EXPECT_EQ(presentation.currentProvider, 1);
  // The saved file holds the loaded entry and the linked provider, in grid order.
  const auto items = readPlaylist(presentation.presentationFolder + "A", ReadMode::Player);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].item, "first.htm");
  EXPECT_EQ(items[1].item, "Subscriber B");
}

TEST_F(Step5Test, LoadsInFileOrderAndSavesOnProviderChangeWithOptionsFollowingTheirRow) {
  t.write("area/Projects/Show/A/Playlist.ini",
          "[Playlist]\n1=first.htm|00:10\n5=Clip.MPG\n9=Slideshow Beach|\n"
          "[Playlist Options]\n1=Ticker On,Media Controls Off,First.txt\n5=Ticker Off,Media Controls On,Clip.txt\n");
  // Keys 1, 5 and 9 have gaps, yet they load into rows 1 to 3 in file order. Clip.MPG, stored with
  // no time, shows "N/A".
  TFmStep5& p = open();
  EXPECT_EQ(p.CBxProviders->currentText(), "A");
  EXPECT_EQ(cell(TFmStep5::kColEntry, 2), "Clip.MPG");
  EXPECT_EQ(cell(TFmStep5::kColTime, 2), "N/A");
  EXPECT_EQ(cell(TFmStep5::kColEntry, 3), "Slideshow Beach");

  p.Grid->setCurrentCell(TFmStep5::kColEntry, 1);
  // Deletes row 1 (first.htm), together with the options stored under key 1.
  p.Grid->deleteCurrentRow();
  p.BtnNextProviderClick();  // saves A
  EXPECT_EQ(p.CBxProviders->currentText(), "B");
  const auto items = readPlaylist(show + "A", ReadMode::Player);
  ASSERT_EQ(items.size(), 2u);
  // Saving renumbers from 1, so Clip.MPG is now key "1" and keeps its own options: Ticker Off
  // reads back as tickerHidden.
  EXPECT_EQ(items[0].key, "1");
  EXPECT_EQ(items[0].item, "Clip.MPG");
  EXPECT_TRUE(items[0].options->tickerHidden);
  EXPECT_EQ(items[0].options->syncFileName, "Clip.txt");
  EXPECT_EQ(items[1].playTime, "");
  EXPECT_FALSE(items[1].options->tickerHidden);  // no options of its own: First.txt did not move onto it
  EXPECT_EQ(items[1].options->syncFileName, "");
  // B has no playlist, so after the switch row 1 is empty.
  EXPECT_EQ(p.Grid->cell(TFmStep5::kColEntry, 1), "");
}

TEST_F(Step5Test, AFailedImportLeavesTheRowAndSaysWhichFile) {
  TFmStep5& p = open();
  p.Grid->setCurrentCell(TFmStep5::kColEntry, 1);
  p.Grid->setCell(TFmStep5::kColEntry, 1, "old.htm");
  // The path does not exist, so the row keeps "old.htm" and the last message names the file.
  p.browse(QString::fromStdString(t / "missing/none.avi"));
  EXPECT_EQ(cell(TFmStep5::kColEntry, 1), "old.htm");
  ASSERT_FALSE(messageTexts().isEmpty());
  EXPECT_TRUE(messageTexts().back().contains("none.avi"));

  // The video is copied into A and shows "N/A" for time. The .exe gets "00:00", and the current
  // column moves to Time.
  const std::string video = t.write("media/Movie.avi", "x");
  const std::string page2 = t.write("media/tour.exe", "x");
  p.browse(QString::fromStdString(video));
  EXPECT_EQ(cell(TFmStep5::kColEntry, 1), "Movie.avi");
  EXPECT_EQ(cell(TFmStep5::kColTime, 1), "N/A");
  EXPECT_TRUE(fs::exists(show + "A/Movie.avi"));
  p.Grid->setCurrentCell(TFmStep5::kColEntry, 2);
  p.browse(QString::fromStdString(page2));
  EXPECT_EQ(cell(TFmStep5::kColTime, 2), "00:00");
  EXPECT_EQ(p.Grid->Col(), TFmStep5::kColTime);
}

TEST_F(Step5Test, ChoosingASavedPlaylistAsksAndKeepsFilesTheChannelStillUses) {
  t.write("area/Projects/Show/A/Playlist.ini", "[Playlist]\n1=logo.jpg|00:05\n2=talk.mp3\n");
  t.write("area/Projects/Show/A/logo.jpg", "x");
  t.write("area/Projects/Show/A/talk.mp3", "x");
  // The sponsor setting names the logo as "LOGO.JPG", in a different letter case from logo.jpg.
  t.write("area/Projects/Show/A/!Tavo.ini", "[Sponsor]\nLogo=LOGO.JPG\n");
  // The one saved playlist, "Evening", holds e.htm and no playlist file.
  t.write("area/Custom/Playlist/Evening/e.htm", "x");
  TFmStep5& p = open();
  ASSERT_EQ(p.LBxSaved->count(), 1);

  // No leaves A's playlist, its files and the grid as they were.
  platform.messages.yesNoAnswers = {false};
  p.LBxSaved->setCurrentRow(0);
  EXPECT_TRUE(fs::exists(show + "A/Playlist.ini"));
  EXPECT_TRUE(fs::exists(show + "A/talk.mp3"));
  EXPECT_EQ(cell(TFmStep5::kColEntry, 1), "logo.jpg");

  platform.messages.yesNoAnswers = {true};
  // Yes replaces the playlist: the old playlist file and talk.mp3 go.
  p.LBxSaved->setCurrentRow(0);
  EXPECT_FALSE(fs::exists(show + "A/Playlist.ini"));
  EXPECT_FALSE(fs::exists(show + "A/talk.mp3"));
  EXPECT_TRUE(fs::exists(show + "A/logo.jpg"));  // the sponsor settings still name it
  // The saved playlist's files come into the channel folder itself; this one
  // holds no playlist file, so the channel has no playlist now.
  EXPECT_TRUE(fs::exists(show + "A/e.htm"));
  EXPECT_EQ(cell(TFmStep5::kColEntry, 1), "");
  // The saved playlist now in use is recorded by name.
  EXPECT_EQ(p.currentSavedPlaylist, "Evening");
}

TEST_F(Step5Test, TestRunsThePlayerOnThePresentationAsLastSaved) {
  TFmStep5& p = open();
  p.Grid->setCell(TFmStep5::kColEntry, 1, "page.htm");
  // Test starts the player once, on "Path=" plus the presentation folder, and does not write the
  // grid's edit to A's playlist.
  p.BtnTestClick();
  ASSERT_EQ(platform.shell.started.size(), 1u);
  EXPECT_EQ(platform.shell.started[0].arguments, QStringList{"Path=" + QString::fromStdString(show)});
  EXPECT_FALSE(fs::exists(show + "A/Playlist.ini"));
  p.closePage();
  // Closing the page saves the entry with an empty time: "page.htm|".
  EXPECT_EQ(readPlaylist(show + "A", ReadMode::Editor).at(0).playTime, "");
  EXPECT_EQ(ProfileFile::load(show + "A/Playlist.ini").readString("Playlist", "1", ""), "page.htm|");
}

// Save As on channel A keeps the playlist with its files and synchronized
// text; choosing it on channel B brings all of it, and B plays what A played.
TEST_F(Step5Test, SavedAsOnOneChannelAndChosenOnAnotherThePlayerReadsTheSame) {
  // Slideshow Beach and Thumbnail Shop have settings in the Beach and Shop folders. clip.txt's
  // second line names ask.htm, and the saved "Tour" already holds old.jpg.
  t.write("area/Projects/Show/A/Playlist.ini",
          "[Playlist]\n1=Slideshow Beach|00:10\n2=clip.mp4|00:20\n3=Thumbnail Shop|00:30\n"
          "[Playlist Options]\n2=Ticker Off,Media Controls On,clip.txt\n");
  t.write("area/Projects/Show/A/Beach/Slideshow.ini", "[Slideshow]\n");
  t.write("area/Projects/Show/A/Shop/Thumbnail.ini", "[Thumbnail]\n");
  t.write("area/Projects/Show/A/clip.mp4", "video");
  t.write("area/Projects/Show/A/clip.txt", "00:02|Welcome||\r\n00:05|ask.htm|Open the page?|\r\n");
  t.write("area/Projects/Show/A/ask.htm", "<html>");
  t.write("area/Custom/Playlist/Tour/old.jpg", "old");
  TFmStep5& p = open();
  p.Grid->setCell(TFmStep5::kColTime, 1, "00:12");  // shown, not yet saved: Save As takes it

  // The own name is refused, an existing one is replaced only after a Yes.
  dialogs.inputAnswers = {QString("A"), QString("Tour")};
  // Answers the question about replacing the existing Tour.
  platform.messages.yesNoAnswers = {true};
  p.BtnSaveAsClick();
  // Two prompts: "A" is refused as the channel's own name, then "Tour" is taken.
  ASSERT_EQ(dialogs.inputs.size(), 2u);
  EXPECT_EQ(dialogs.inputs[0].caption, "Save Playlist As");
  EXPECT_EQ(dialogs.inputs[0].second, "Save A as");
  EXPECT_EQ(p.currentSavedPlaylist, "Tour");
  ASSERT_EQ(p.LBxSaved->count(), 1);
  EXPECT_EQ(p.LBxSaved->currentRow(), 0);
  const std::string saved = area + "Custom/Playlist/Tour/";
  // Replacing Tour removes what it held before, so old.jpg is gone.
  EXPECT_FALSE(fs::exists(saved + "old.jpg"));
  // Save As copies the playlist file, the slideshow and thumbnail folders, the media, the sync
  // text and the page that text names.
  for (const char* name : {"Playlist.ini", "Beach/Slideshow.ini", "Shop/Thumbnail.ini", "clip.mp4", "clip.txt", "ask.htm"})
    EXPECT_TRUE(fs::exists(saved + name)) << name;

  p.BtnNextProviderClick();
  ASSERT_EQ(p.CBxProviders->currentText(), "B");
  // Answers the question about replacing B's playlist with Tour.
  platform.messages.yesNoAnswers = {true};
  p.LBxSaved->setCurrentRow(0);
  EXPECT_EQ(cell(TFmStep5::kColEntry, 2), "clip.mp4");
  // The 00:12 typed on A but never saved there still reached B through Tour.
  EXPECT_EQ(cell(TFmStep5::kColTime, 1), "00:12");
  p.closePage();

  const auto a = readPlaylist(show + "A", ReadMode::Player);
  const auto b = readPlaylist(show + "B", ReadMode::Player);
  ASSERT_EQ(b.size(), 3u);
  // Entry by entry, B matches A in item, time and options.
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(b[i].item, a[i].item);
    EXPECT_EQ(b[i].playTime, a[i].playTime);
    EXPECT_EQ(b[i].options, a[i].options);
  }
  EXPECT_EQ(b[0].playTime, "00:12");
  EXPECT_TRUE(b[1].options->tickerHidden);
  // The sync text arrives line for line; the second line's remainder keeps its trailing bar.
  const auto lines = readSyncLines(show + "B/clip.txt");
  EXPECT_EQ(lines, readSyncLines(show + "A/clip.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].remainder, "Open the page?|");
  for (const char* name : {"Beach/Slideshow.ini", "Shop/Thumbnail.ini", "clip.mp4", "ask.htm"})
    EXPECT_TRUE(fs::exists(show + "B/" + name)) << name;
}

// Time cells take digits, ":" and Backspace only; Enter moves on, and on the
// last cell of the last row adds a numbered row.
TEST_F(Step5Test, TheGridShowsTheFileNameAndPlayTimeButNotTheOptionsItCarries) {
  TFmStep5& p = open();
  QStringList shown;
  // Only columns that are not hidden are collected, so the options column the grid carries is left
  // out.
  for (int section = 0; section < p.Grid->model()->columnCount(); ++section)
    if (!p.Grid->isColumnHidden(section)) shown << p.Grid->model()->headerData(section, Qt::Horizontal).toString();
  EXPECT_EQ(shown, (QStringList{"Playlist File Name", "Play Time"}));
}

// Every file-type label shows its whole text inside the page, none over another.
TEST_F(Step5Test, TheFileTypeLabelsFitThePage) {
  TFmStep5& p = open();
  std::vector<std::pair<QString, QRect>> placed;
  // Labels in the two panels are mapped into PnContent's coordinates. LbChange's geometry is used
  // as it stands.
  for (QWidget* panel : {p.FileTypes->PnTypes, p.FileTypes->PnExtensions})
    for (QLabel* label : panel->findChildren<QLabel*>())
      placed.push_back({label->text(), QRect(panel->mapTo(p.PnContent, label->pos()), label->size())});
  placed.push_back({p.FileTypes->LbChange->text(), p.FileTypes->LbChange->geometry()});
  // More than 30 labels are expected, so an empty search cannot pass.
  ASSERT_GT(placed.size(), 30u);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const auto& [text, rect] = placed[i];
    // A fresh QLabel's sizeHint gives the width the whole text needs. Each label must be that
    // wide, lie inside PnContent, and overlap no label placed before it; the j < i loop checks
    // each pair once.
    QLabel probe(text);
    EXPECT_LE(probe.sizeHint().width(), rect.width()) << text.toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), p.PnContent->size()).contains(rect)) << text.toStdString();
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(rect.intersects(placed[j].second)) << text.toStdString() << " / " << placed[j].first.toStdString();
  }
}

// Eight whole rows show under the titles; moving down past them scrolls by
// whole rows, so no row is ever cut at the top or the bottom.
TEST_F(Step5Test, TheGridScrollsByWholeRows) {
  TFmStep5& p = open();
  // Shown at 800x600, so the layout gives the grid its real viewport height.
  panel->resize(800, 600);
  panel->show();
  QApplication::processEvents();
  EXPECT_EQ(p.Grid->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
  const int rowHeight = p.Grid->DefaultRowHeight();
  // The viewport is exactly eight rows high, so no part row fits below the last whole one.
  EXPECT_EQ(p.Grid->viewport()->height(), 8 * rowHeight);
  p.Grid->setCurrentCell(TFmStep5::kColEntry, 1);
  // Twelve Down presses from row 1 reach row 13. After each press the top row starts at viewport y
  // 0, and the current row ends inside the viewport.
  for (int down = 1; down <= 12; ++down) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(p.Grid, &key);
    QApplication::processEvents();
    SCOPED_TRACE(down);
    ASSERT_EQ(p.Grid->Row(), 1 + down);
    EXPECT_EQ(p.Grid->rowViewportPosition(p.Grid->rowAt(0)), 0);  // the top row whole
    EXPECT_LE(p.Grid->visualRect(p.Grid->currentIndex()).bottom(), p.Grid->viewport()->height() - 1);
  }
  // With row 13 the last of eight whole rows, the top row is 13 - 8 + 1 = 6.
  EXPECT_EQ(p.Grid->TopRow(), 13 - 8 + 1);
}

TEST_F(Step5Test, TimeCellsTakeOnlyTimeCharactersAndEnterMovesOn) {
  TFmStep5& p = open();
  // A Step 6 page is built inside the same panel, so both pages' time columns are checked with one
  // loop.
  auto* panel6 = new QWidget(panel.get());
  auto* six = TFmEmbedded::CreateEmbedded<TFmStep6>(*session, panel6);
  struct Column {
    TQxGrid* grid;
    int col;
  };
  for (const Column& c : {Column{p.Grid, TFmStep5::kColTime}, Column{six->Grid, TFmStep6::kColTime}}) {
    // Delegates are set per model column, which is the grid column minus the fixed columns.
    QAbstractItemDelegate* delegate = c.grid->itemDelegateForColumn(c.col - c.grid->FixedCols());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    // The editor is made only to reach its validator; the index passed does not affect these
    // checks.
    std::unique_ptr<QWidget> editor(delegate->createEditor(c.grid->viewport(), option, c.grid->model()->index(0, 0)));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    // "01:14", "0114" and an empty text are accepted. A letter, a space, a full-width digit and a
    // backspace character are not.
    for (auto [typed, ok] : {std::pair{"01:14", true}, {"0114", true}, {"", true}, {"1m", false}, {"01 14", false},
                             {"０1", false}, {"01\b", false}}) {
      QString text = QString::fromUtf8(typed);
      int at = 0;
      EXPECT_EQ(edit->validator()->validate(text, at) == QValidator::Acceptable, ok) << typed;
    }
  }

  // Starting on the entry cell of the last row, Enter moves to Time. A second Enter adds a row,
  // numbered last + 1 in the number column, and returns to the entry column.
  const int last = p.Grid->RowCount() - 1;
  p.Grid->setCurrentCell(TFmStep5::kColEntry, last);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(p.Grid, &enter);
  EXPECT_EQ(p.Grid->Col(), TFmStep5::kColTime);
  QApplication::sendEvent(p.Grid, &enter);  // never into the hidden options column
  EXPECT_EQ(p.Grid->RowCount(), last + 2);
  EXPECT_EQ(p.Grid->Col(), TFmStep5::kColEntry);
  EXPECT_EQ(cell(TFmStep5::kColNumber, last + 1).trimmed(), QString::number(last + 1));
}

}  // namespace
}  // namespace tavo::creator::test
