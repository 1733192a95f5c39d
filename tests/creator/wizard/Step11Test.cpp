// SPDX-License-Identifier: Apache-2.0
// The test-and-publish page on a temporary work area: disk space, the test
// run and what it says when the player cannot start, the providers' disk
// space, the publishing buttons and the presentation check's grid.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>

#include "common/widgets/TQxGrid.h"
#include "creator/logic/BroadcastRules.h"
#include "creator/main/PublishCheck.h"
#include "creator/wizard/TFmStep11.h"
#include "creator/wizard/TFmWizard.h"
#include "format/ProjectFile.h"
#include "tests/creator/CreatorFixture.h"
#include "tests/support/PdfText.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;
using Kind = platform::testing::TestMessages::Kind;

// Writes settings naming Show as the current project, starts with any extra arguments (such as
// Debug), and reopens Show. The page opened afterwards then works on it.
class Step11Test : public CreatorFixture {
 protected:
  void startShow(const std::string& projectIni = "", const QStringList& arguments = {}) {
    show = presentation("Show", projectIni);
    writeSettings("[General]\r\nCurProject=Show\r\n");
    start(arguments);
    session->reopenLastPresentation();
  }
  TFmStep11& open() {
    return openPage<TFmStep11>();
  }
  std::string show;
};

TEST_F(Step11Test, AnEmptyPresentationShowsTheSmallestSizeAndRunPlaylistStartsOn) {
  startShow();
  auto& page = open();
  // An empty presentation still shows 0.01 MB, the smallest size displayed.
  EXPECT_TRUE(page.LbDiskSpace->text().endsWith("0.01 MB"));
  // With no RunPlayList stored, the box starts on, and closing the page writes 1.
  EXPECT_TRUE(page.CkBxRunPlaylist->isChecked());
  EXPECT_TRUE(page.PnProviders->isHidden());
  EXPECT_TRUE(page.BtnSamples->isHidden());
  page.closePage();
  EXPECT_EQ(ProfileFile::load(show + "Project.ini").readString("Presentation Options", "RunPlayList", "?"), "1");
}

// The instructions show whole: every line of the wrapped text lies inside
// the memo, none cut at its bottom and none left to scroll to.
TEST_F(Step11Test, TheInstructionsFitTheirMemo) {
  startShow();
  auto& page = open();
  // The memo gets its real width only once the panel has the wizard's size, is shown, and has
  // processed its events.
  panel->resize(TFmWizard::kWidth, TFmWizard::kHeight);
  panel->show();
  QApplication::processEvents();
  QPlainTextEdit& memo = *page.MemoInstructions;
  QTextDocument& text = *memo.document();
  // The total is every block's laid-out height plus the document margin at top and bottom, which
  // is what the viewport must hold.
  double height = 2 * text.documentMargin();
  int lines = 0;
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    height += text.documentLayout()->blockBoundingRect(block).height();
    lines += block.layout()->lineCount();
  }
  EXPECT_GE(lines, 4);  // laid out at the memo's width, as on screen
  EXPECT_LE(height, memo.viewport()->height());
  // A scroll maximum of zero means nothing is left to scroll to.
  EXPECT_EQ(memo.verticalScrollBar()->maximum(), 0);
  // What makes room for it stays clear of it.
  EXPECT_GE(page.PnHelp->geometry().top(), memo.geometry().bottom());
  EXPECT_GE(page.PnContent->geometry().top(), page.PnHelp->geometry().bottom());
}

TEST_F(Step11Test, AStoredRunPlaylistOffIsShownAndTestWritesTheBoxBeforeStartingThePlayer) {
  startShow("[Presentation Options]\r\nRunPlayList=0\r\n", {"Debug"});
  auto& page = open();
  EXPECT_FALSE(page.CkBxRunPlaylist->isChecked());
  page.CkBxRunPlaylist->setChecked(true);
  // The box is changed without closing the page, so Test itself must write RunPlayList=1.
  page.BtnTestClick();
  EXPECT_EQ(ProfileFile::load(show + "Project.ini").readString("Presentation Options", "RunPlayList", "?"), "1");
  // Debug mode: the command line first, then the start.
  EXPECT_EQ(messageTexts(), QStringList{QString::fromStdString(area + "FileSet/TavoPlayer\rPath=" + show)});
  ASSERT_EQ(platform.shell.started.size(), 1u);
  EXPECT_EQ(platform.shell.started[0].program.toStdString(), area + "FileSet/TavoPlayer");
  EXPECT_EQ(platform.shell.started[0].arguments, QStringList{QString::fromStdString("Path=" + show)});
  EXPECT_EQ(platform.shell.started[0].workingFolder.toStdString(), show);
  // Marked as the author's own test run, for this presentation only.
  EXPECT_EQ(platform.shell.started[0].environment, QStringList{QString::fromStdString("TAVO_AUTHOR_TEST=" + show)});
}

// The page's button and the creator's Play (the bar's test button) say why nothing started.
TEST_F(Step11Test, APlayerThatCannotStartSaysWhy) {
  startShow();
  auto& page = open();
  const std::string player = area + "FileSet/TavoPlayer";
  fs::create_directories(area + "FileSet");
  // Each case sets up what lies at the player's path. In the last case the file is executable, so
  // the text is the error the shell reports, Exec format error.
  struct Case {
    const char* setUp;  // what lies at the player's place
    const char* reason;
  } cases[] = {{"nothing", ": there is no such file."},
               {"folder", ": it is a folder, not a program."},
               {"plain file", ": it cannot be run (is it executable?)."},
               {"program the system refuses", ": Exec format error."}};
  for (const auto& c : cases) {
    // The same message must come from Step 11's Test button and from the session's Play.
    for (bool fromMainBar : {false, true}) {
      SCOPED_TRACE(std::string(c.setUp) + (fromMainBar ? " / the creator's Play" : " / Step 11"));
      // Cleared each round, so a folder or file left by the previous case cannot change the
      // outcome.
      fs::remove_all(player);
      const std::string what = c.setUp;
      if (what == "folder") fs::create_directories(player);
      if (what == "plain file" || what == "program the system refuses") t.write("area/FileSet/TavoPlayer", "x");
      if (what == "program the system refuses")
        fs::permissions(player, fs::perms::owner_all, fs::perm_options::replace);
      // The shell fails every start here, so only what lies at the path decides the reason.
      platform.shell.startResult = false;
      platform.shell.startError = "Exec format error";
      platform.messages.shown.clear();
      if (fromMainBar)
        session->play();
      else
        page.BtnTestClick();
      ASSERT_EQ(platform.messages.shown.size(), 1u);
      EXPECT_EQ(platform.messages.shown[0].kind, Kind::Error);
      const QString text = platform.messages.shown[0].text;
      EXPECT_EQ(text.toStdString(), "TavoCreator could not start " + player + c.reason);
    }
  }
  // With starts succeeding again, the executable file left by the last case gives no message.
  platform.shell.startResult = true;
  platform.messages.shown.clear();
  page.BtnTestClick();
  EXPECT_TRUE(platform.messages.shown.empty());
}

TEST_F(Step11Test, DiskSpaceIsCountedInSixtyFourBits) {
  // Sizes are shown in MB with two decimals, never below 0.01. 10486 bytes is just 0.0100 MB, and
  // 1572864 is 1.5 × 1048576. The last three sizes pass 32 bits, and 5497558138880 is 5 × 2^40,
  // which is 5242880 MB.
  struct Case {
    std::uint64_t bytes;
    const char* text;
  } cases[] = {{0, "0.01 MB"},
               {5000, "0.01 MB"},
               {10486, "0.01 MB"},
               {1572864, "1.50 MB"},
               {2147483648ull, "2048.00 MB"},
               {3221225472ull, "3072.00 MB"},
               {5497558138880ull, "5242880.00 MB"}};
  for (const auto& c : cases) EXPECT_EQ(diskSpaceText(c.bytes), c.text) << c.bytes;
  // An empty folder path gives 0 KB, not the 0.01 MB floor.
  EXPECT_EQ(folderDiskSpaceText(""), "0 KB");

  // A presentation past 2 GB on disk: a sparse file takes no real space.
  startShow();
  const std::string big = show + "A/Big.avi";
  fs::create_directories(show + "A");
  std::error_code ec;
  { std::ofstream(big, std::ios::binary).put('x'); }
  // The file is written with one byte and then stretched to 3221225472 bytes, which is 3072 MB.
  fs::resize_file(big, 3221225472ull, ec);
  // Where the file system rejects that size, the test is skipped rather than failed.
  if (ec) GTEST_SKIP() << "the file system refuses a 3 GB sparse file: " << ec.message();
  // A !Tavo.ini of exactly 1 MB.
  t.write("area/Projects/Show/A/!Tavo.ini", std::string(1048576, ' '));
  // Providers are reloaded so that A's new files are counted.
  session->loadContentProviders();
  auto& page = open();
  // 3072 MB + 1 MB + the few bytes of Project.ini.
  EXPECT_TRUE(page.LbDiskSpace->text().endsWith("3073.00 MB")) << page.LbDiskSpace->text().toStdString();
  const auto rows = page.providerDiskSpace();
  ASSERT_EQ(rows.size(), 1u);
  // A holds nearly everything, so its row rounds to the same 3073.00 MB as the whole presentation.
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"A", "3073.00 MB"}));
}

TEST_F(Step11Test, ProviderDiskSpaceListsEveryProviderInOrder) {
  startShow("[Subscribers]\r\nSubscriber1=Zed\r\nSubscriber2=Alpha\r\n");
  // Zed holds 2 MB, while Alpha holds only an empty !Tavo.ini and so shows the 0.01 MB floor.
  t.write("area/Projects/Show/Zed/clip.avi", std::string(2 * 1048576, 'z'));
  t.write("area/Projects/Show/Alpha/!Tavo.ini", "");
  session->loadContentProviders();
  auto& page = open();
  // Rows follow the Subscriber order, Zed before Alpha, not the order of their names.
  const std::vector<std::pair<std::string, std::string>> expected{{"Zed", "2.00 MB"}, {"Alpha", "0.01 MB"}};
  EXPECT_EQ(page.providerDiskSpace(), expected);
  TFmProviderDiskSpace window(page.providerDiskSpace());
  EXPECT_EQ(window.windowTitle(), "Content Provider Disk Space");
  EXPECT_EQ(window.LvDiskSpace->headerItem()->text(0), "Subscriber");
  EXPECT_EQ(window.LvDiskSpace->headerItem()->text(1), "Disk Space");
  EXPECT_EQ(window.LvDiskSpace->columnWidth(0), 282);
  EXPECT_EQ(window.LvDiskSpace->topLevelItem(1)->text(0), "Alpha");
  EXPECT_EQ(window.LvDiskSpace->topLevelItem(0)->text(1), "2.00 MB");
}

TEST_F(Step11Test, PublishingButtonsOpenThePublisherOnTheirPages) {
  startShow();
  auto& page = open();
  // All four buttons are clicked in one pass, and the publisher records each page it is asked to
  // open, in order.
  for (QPushButton* b : {page.BtnFtp, page.BtnCd, page.BtnExe, page.BtnNetwork}) b->click();
  using P = Publisher::Page;
  EXPECT_EQ(publisher.opened, (std::vector<P>{P::Ftp, P::Cd, P::Exe, P::Network}));
}

// The wizard's "Print C.P. Disk Space" prints what the disk space window lists.
TEST_F(Step11Test, PrintCpDiskSpacePrintsEveryProviderWithItsDiskSpace) {
  // The printed PDF is read back as text through pdftotext.
  if (tavo::test::pdftotextMissing()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  startShow("[Subscribers]\r\nSubscriber1=Harbour News\r\nSubscriber2=Ferry Times\r\n");
  t.write("area/Projects/Show/Harbour News/!Tavo.ini", "");
  t.write("area/Projects/Show/Ferry Times/!Tavo.ini", "");
  t.write("area/Projects/Show/Ferry Times/big.bin", std::string(3 * 1024 * 1024, 'x'));
  session->loadContentProviders();
  // The wizard shows step 11 itself, so its Print button acts on this page.
  session->wizard().showStep(11);
  auto* page = dynamic_cast<TFmStep11*>(session->wizard().currentPage());
  ASSERT_NE(page, nullptr);
  const auto rows = page->providerDiskSpace();
  ASSERT_EQ(rows.size(), 2u);

  // Cancelled: nothing is printed.
  session->wizard().BtnPrintClick();
  const QString pdf = QString::fromStdString(t / "disk-space.pdf");
  EXPECT_FALSE(QFile::exists(pdf));

  // From here on, the print dialog prints to this file.
  dialogs.printToPdf = pdf;
  EXPECT_EQ(session->wizard().BtnPrint->text(), "Print C.P. Disk Space");
  session->wizard().BtnPrintClick();
  const QString printed = tavo::test::pdfPages(pdf).join("");
  EXPECT_TRUE(printed.contains("Subscriber")) << printed.toStdString();
  EXPECT_TRUE(printed.contains("Disk Space")) << printed.toStdString();
  // Each provider's name and size must appear together, separated by spaces, for example Ferry
  // Times then 3.00 MB. Escaping keeps the spaces and the dot literal.
  for (const auto& [name, space] : rows)
    EXPECT_TRUE(QRegularExpression(QRegularExpression::escape(QString::fromStdString(name)) + " +" +
                                   QRegularExpression::escape(QString::fromStdString(space)))
                    .match(printed)
                    .hasMatch())
        << name << " " << space << "\n" << printed.toStdString();
}

TEST_F(Step11Test, TheCheckListsFindingsAndADoubleClickOpensTheirStepOnTheirChannel) {
  startShow("[Subscribers]\r\nSubscriber1=First\r\nSubscriber2=Second\r\n");
  t.write("area/Projects/Show/First/!Tavo.ini", "");
  t.write("area/Projects/Show/First/Ticker.txt", "Welcome|\r\n");
  // First is complete, but Second's button 2 points at menu.pdf, which does not exist; this is the
  // only finding.
  t.write("area/Projects/Show/Second/!Tavo.ini", "[Buttons]\r\nButton2=Menu\r\nAction2=menu.pdf\r\n");
  t.write("area/Projects/Show/Second/Ticker.txt", "Hello|\r\n");
  session->loadContentProviders();
  session->wizard().showStep(11);
  auto* page = dynamic_cast<TFmStep11*>(session->wizard().currentPage());
  ASSERT_NE(page, nullptr);
  page->BtnCheckClick();
  ASSERT_EQ(page->findings.size(), 1u);
  // Row 0 of the grid is its title row, so the first finding is in row 1.
  EXPECT_EQ(page->GrdCheck->cell(TFmStep11::kColChannel, 1), "Second");
  EXPECT_EQ(page->GrdCheck->cell(TFmStep11::kColStep, 1), "Step 8");
  EXPECT_EQ(page->GrdCheck->cell(TFmStep11::kColName, 1), "menu.pdf");
  EXPECT_EQ(page->GrdCheck->cell(TFmStep11::kColProblem, 1), "not found");
  EXPECT_TRUE(page->BtnPrintCheck->isEnabled());

  // Starting on channel First makes the switch to Second visible.
  session->presentation.currentProvider = 0;
  page->openFinding(1);
  // Opening the step runs through posted events, so they are processed before the wizard is
  // checked.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(session->wizard().selectedStep(), 8);
  EXPECT_EQ(session->presentation.currentProvider, 1);

  // Mended: the check comes back clean.
  t.write("area/Projects/Show/Second/menu.pdf", "%PDF");
  session->wizard().showStep(11);
  // The page is looked up again after showStep rather than reusing the old pointer.
  page = dynamic_cast<TFmStep11*>(session->wizard().currentPage());
  ASSERT_NE(page, nullptr);
  page->BtnCheckClick();
  EXPECT_TRUE(page->findings.empty());
  EXPECT_EQ(page->LbCheckResult->text(), "No problems found.");
  EXPECT_FALSE(page->BtnPrintCheck->isEnabled());
}

// What the publisher calls before it copies: a clean presentation goes on
// without a question; one with problems asks, and the author's answer decides.
TEST_F(Step11Test, PublishingAsksFirstOnlyWhenTheCheckFindsProblems) {
  startShow("[Subscribers]\r\nSubscriber1=News\r\n");
  t.write("area/Projects/Show/News/!Tavo.ini", "[Buttons]\r\nButton1=Menu\r\nAction1=menu.pdf\r\n");
  t.write("area/Projects/Show/News/Ticker.txt", "Welcome|\r\n");
  session->loadContentProviders();
  // The same problem is asked about twice, answered yes and then no. Each time there is one
  // question naming the missing file, and the function returns the answer.
  for (bool answer : {true, false}) {
    platform.messages.shown.clear();
    platform.messages.yesNoAnswers = {answer};
    EXPECT_EQ(confirmPublishingDespiteProblems(*session), answer);
    ASSERT_EQ(platform.messages.shown.size(), 1u);
    EXPECT_EQ(platform.messages.shown[0].kind, Kind::Question);
    EXPECT_TRUE(platform.messages.shown[0].text.contains("menu.pdf"));
  }
  // With menu.pdf present the check finds nothing, so no question is asked and publishing goes on.
  t.write("area/Projects/Show/News/menu.pdf", "%PDF");
  platform.messages.shown.clear();
  EXPECT_TRUE(confirmPublishingDespiteProblems(*session));
  EXPECT_TRUE(platform.messages.shown.empty());
}

}  // namespace
}  // namespace tavo::creator::test
