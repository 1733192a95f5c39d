// SPDX-License-Identifier: Apache-2.0
// The publisher window on a temporary work area: the start question, the CD,
// network, EXE and web site routes with answered prompts, and its settings.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "creator/logic/PublisherSettings.h"
#include "creator/publish/PublisherWindow.h"
#include "creator/publish/TFmBroadcaster.h"
#include "sfx/package/SfxReader.h"
#include "tests/creator/CreatorFixture.h"
#include "tests/sfx/LocalFtpServer.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;
using platform::testing::TestMessages;

// How the start question is answered, and what it showed.
struct StartAnswer {
  // When false, answerModal presses Cancel on the start question and ignores index and
  // runPlayList.
  bool ok = true;
  // Applied only when the combo box has entries. With no content providers the question is
  // confirmed without a selection.
  int index = 0;                      // the provider chosen
  // Left empty, the "Run Playlist" box keeps whatever the window preset, so a test can observe
  // that preset.
  std::optional<bool> runPlayList;    // ticked or cleared before OK
};
// A snapshot of the start question, taken in answerModal before any answer is applied. It
// therefore records the window's own choices, not the test's.
struct StartShown {
  QString caption, title;
  QStringList names;
  // -2 is a value QComboBox::currentIndex never returns, since an empty box gives -1. A
  // default-constructed entry can never pass for a real selection.
  int preselected = -2;
  bool runPlayListPreset = false;
};

// Fixture for every test below. It builds a two-channel presentation and a FileSet under the
// temporary area, opens the project, and creates the broadcaster form. It also routes every modal
// dialog through answerModal, so no test blocks on a dialog loop.
class PublisherTest : public CreatorFixture {
 protected:
  PublisherTest() {
    // StartWith is stored as Sports, the second provider, so the start-question test can tell the
    // window's own preselection of the first provider apart from the stored value.
    show = presentation("Show", "[Project Info]\r\nPresentation Name=Show\r\n[Subscribers]\r\nSubscriber1=News\r\n"
                                "Subscriber2=Sports\r\n[Presentation Options]\r\nStartWith=Sports\r\n");
    // Only News gets a sponsor file. The network test checks this file arrived in the copy.
    t.write("area/Projects/Show/News/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=News\r\n");
    t.write("area/Projects/Show/News/Ticker.txt", "Line|http://example.com\r\n");
    t.write("area/Projects/Show/Sports/Pictures/Logo.png", "picture bytes");
    // Each channel has a ticker text, so that the presentation check before
    // publishing finds nothing to ask about.
    t.write("area/Projects/Show/Sports/Ticker.txt", "Scores|\r\n");
    // What the build brings into FileSet on Linux.
    t.write("area/FileSet/TavoPlayer", "player program");
    // TavoPlayer is written without an extension but is expected as TavoPlayer.exe in every copy,
    // upload and archive, so the routes rename it on the way out.
    t.write("area/FileSet/TavoBrowser.so", "browser plug-in");
    t.write("area/FileSet/TavoPlayer.ini", "[Links]\r\n");
    t.write("area/FileSet/help/index.html", "<p>help</p>");
    // Only the EXE route reads the extractor. The CD and FTP tests check it is never copied, and
    // one EXE test removes it to force a failed build.
    t.write("area/FileSet/ZipSFX32.bin", "extractor program bytes");
    // The form is constructed after this, from *session, so it sees the opened project and its
    // loaded content providers.
    startOn("Show");
    form = std::make_unique<TFmBroadcaster>(*session);
    // Replaces the form's modal loop. Every dialog the form would run modally lands in answerModal
    // and returns at once with the result the test chose.
    form->runModal = [this](QDialog& dialog) { return answerModal(dialog); };
  }
  // Restores every stacked override cursor, so a test that stops midway with a busy cursor does
  // not leave it for the next test or for the nullptr checks.
  ~PublisherTest() override {
    if (form) form->hide();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }

  // Any dialog other than the start question is recorded by its title and rejected. The start
  // question is first snapshotted into questions, then answered from the front of startAnswers. An
  // empty queue gives the default answer: OK on index 0 with the checkbox untouched. The dialog's
  // own button handlers set its result, which is returned so the caller sees Accepted or Rejected
  // as a real click would give.
  int answerModal(QDialog& dialog) {
    auto* question = qobject_cast<TFmSelectContProv*>(&dialog);
    if (!question) {
      modalsShown.push_back(dialog.windowTitle());
      return QDialog::Rejected;
    }
    // Captured before the answer is applied, so preselected and runPlayListPreset reflect the
    // window's setup.
    StartShown seen{question->windowTitle(), question->LbTitle->text(), {}, question->CBxContProv->currentIndex(),
                    question->runPlayList()};
    for (int i = 0; i < question->CBxContProv->count(); ++i) seen.names << question->CBxContProv->itemText(i);
    questions.push_back(seen);
    // Copied before the pop, because the reference returned by front() would dangle once the
    // element is removed.
    const StartAnswer answer = startAnswers.empty() ? StartAnswer{} : startAnswers.front();
    if (!startAnswers.empty()) startAnswers.pop_front();
    if (!answer.ok) {
      question->BtnCancelClick();
      return question->result();
    }
    // Skipped on an empty box, where setCurrentIndex(0) would not select anything.
    if (question->CBxContProv->count() > 0) question->CBxContProv->setCurrentIndex(answer.index);
    if (answer.runPlayList) question->CkBxRunPlayList->setChecked(*answer.runPlayList);
    question->BtnOkClick();
    return question->result();
  }

  // Reloaded from disk on each call, so assertions see what the form actually wrote rather than a
  // cached copy.
  ProfileFile project() const { return ProfileFile::load(show + "Project.ini"); }
  std::vector<TestMessages::Shown>& shown() { return platform.messages.shown; }
  // The tests append names straight onto the result, as in cd + "TavoPlayer.exe", so the returned
  // path ends with a separator.
  std::string target(const std::string& name) { return t.mkdir(name); }

  // The presentation's folder path, ending in a separator; tests append "Project.ini" and channel
  // names to it.
  std::string show;
  std::unique_ptr<TFmBroadcaster> form;
  // Consumed one per start question in order; see answerModal for the empty case.
  std::deque<StartAnswer> startAnswers;
  std::vector<StartShown> questions;
  // Titles of the non-start dialogs, each of them rejected.
  QStringList modalsShown;
};

// ---- the start question -----------------------------------------------------------------------

// A presentation whose check finds a problem is published only on the
// author's Yes: No ends the route before its start question.
TEST_F(PublisherTest, AProblemFoundByTheCheckIsAskedAboutBeforeTheStartQuestion) {
  // A button whose action names a file that is not there gives the presentation check something to
  // report.
  t.write("area/Projects/Show/News/!Tavo.ini", "[Buttons]\r\nButton1=Menu\r\nAction1=menu.pdf\r\n");
  form->FormShow();
  // No to the check's question ends the route, so the start question must never open.
  platform.messages.yesNoAnswers = {false};
  EXPECT_EQ(form->AskStartWith(PublishRoute::Cd), std::nullopt);
  EXPECT_TRUE(questions.empty());
  ASSERT_FALSE(shown().empty());
  EXPECT_EQ(shown().back().kind, TestMessages::Kind::Question);
  EXPECT_TRUE(shown().back().text.contains("(menu.pdf): not found - Step 8")) << shown().back().text.toStdString();

  // On Yes the route goes on to the start question. Index 0 picks News.
  platform.messages.yesNoAnswers = {true};
  startAnswers = {{true, 0, true}};
  EXPECT_EQ(form->AskStartWith(PublishRoute::Cd), std::optional<std::string>("News"));
  EXPECT_EQ(questions.size(), 1u);
}

TEST_F(PublisherTest, StartQuestionNamesTheRoutePreselectsTheFirstProviderAndWritesBothAnswers) {
  struct Case {
    PublishRoute route;
    const char* title;
  };
  // One case per route; only the title wording differs between them.
  const Case cases[] = {{PublishRoute::Website, "Start my Website presentation with"},
                        {PublishRoute::Cd, "Start my CD presentation with"},
                        {PublishRoute::Exe, "Start my EXE presentation with"},
                        {PublishRoute::Network, "Start my Network presentation with"}};
  form->FormShow();
  // Alternates per route, so over the four cases both "1" and "0" are written and checked.
  bool run = true;
  for (const Case& c : cases) {
    questions.clear();
    // Index 1 picks Sports, which must come back from AskStartWith and be written as StartWith.
    startAnswers = {{true, 1, run}};
    EXPECT_EQ(form->AskStartWith(c.route), std::optional<std::string>("Sports"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Select Content Provider");
    EXPECT_EQ(questions[0].title, c.title);
    EXPECT_EQ(questions[0].names, (QStringList{"News", "Sports"}));
    // The first provider, not the stored StartWith.
    EXPECT_EQ(questions[0].preselected, 0) << c.title;
    const ProfileFile file = project();
    EXPECT_EQ(file.readString("Presentation Options", "StartWith", "?"), "Sports");
    EXPECT_EQ(file.readString("Presentation Options", "RunPlayList", "?"), run ? "1" : "0");
    run = !run;
  }
  // "Run Playlist" is preset from the project file.
  for (bool stored : {true, false}) {
    // The first call stores the wanted RunPlayList value through an accepted question.
    startAnswers = {{true, 0, stored}};
    form->AskStartWith(PublishRoute::Cd);
    // Cleared between the calls, so questions holds only the second, cancelled question, whose
    // snapshot shows the preset read back from Project.ini.
    questions.clear();
    startAnswers = {{false, 0, std::nullopt}};
    form->AskStartWith(PublishRoute::Cd);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].runPlayListPreset, stored);
  }
}

// Cancelling the start question must end each route before any file, message or connection. The
// FTP server points at port 1, so any connection attempt would surface as a shown error.
TEST_F(PublisherTest, CancelledStartQuestionWritesNothingAndEndsEveryRouteSilently) {
  form->FormShow();
  form->EdCdDir->setText(QString::fromStdString(target("cd")));
  form->EdNetworkDir->setText(QString::fromStdString(target("net")));
  form->EdExeFile->setText(QString::fromStdString(t / "out/Show.exe"));
  form->EdFtpServer->setText("127.0.0.1:1");
  // A byte-for-byte copy, so any write to Project.ini, even the same values, would fail the
  // comparison.
  const std::string before = read(show + "Project.ini");
  const StartAnswer cancel{false, 0, std::nullopt};
  // One cancel per route, in the order the buttons are clicked below.
  startAnswers = {cancel, cancel, cancel, cancel};
  form->BtnCdCreateClick();
  form->BtnNetworkCreateClick();
  form->BtnExeCreateClick();
  form->BtnFtpCreateClick();
  // Each of the four routes asked exactly once before stopping.
  EXPECT_EQ(questions.size(), 4u);
  EXPECT_EQ(read(show + "Project.ini"), before);
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(fs::exists(t / "cd/Show"));
  EXPECT_FALSE(fs::exists(t / "net/Show"));
  EXPECT_FALSE(fs::exists(t / "out/Show.exe"));
}

TEST_F(PublisherTest, WithoutContentProvidersOkWritesAnEmptyStartAndCopiesNothing) {
  // Both channel folders are removed and the providers reloaded, leaving the presentation with
  // none.
  fs::remove_all(show + "News");
  fs::remove_all(show + "Sports");
  session->loadContentProviders();
  ASSERT_TRUE(session->presentation.contentProviders.empty());
  form->FormShow();
  form->EdCdDir->setText(QString::fromStdString(target("cd")));
  startAnswers = {{true, 0, true}};
  form->BtnCdCreateClick();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].names.isEmpty());
  // OK on an empty list writes an empty StartWith; RunPlayList takes the ticked box from the
  // answer.
  EXPECT_EQ(project().readString("Presentation Options", "StartWith", "?"), "");
  EXPECT_EQ(project().readString("Presentation Options", "RunPlayList", "?"), "1");
  // With no providers the CD route stops after the question, silently and without copying.
  EXPECT_FALSE(fs::exists(t / "cd/Show"));
  EXPECT_TRUE(shown().empty());
}

// ---- CD and network ---------------------------------------------------------------------------

TEST_F(PublisherTest, CdRouteCopiesThePresentationAndThePlayerWithItsFilesUnderTheTypedFolder) {
  form->FormShow();
  // Neither cd nor master exists yet, so the route has to create the whole chain.
  const std::string cd = t / "master/cd";  // missing, with its parent
  // Leading spaces and a trailing separator are typed on purpose; the assertions use the clean
  // path, so the route trims and normalises the typed text.
  form->EdCdDir->setText(QString::fromStdString("  " + cd + "/"));
  form->BtnCdCreateClick();

  EXPECT_EQ(read(cd + "/Show/News/Ticker.txt"), "Line|http://example.com\r\n");
  EXPECT_EQ(read(cd + "/Show/Sports/Pictures/Logo.png"), "picture bytes");
  // Guards against copying the presentation folder into a folder already named after it.
  EXPECT_FALSE(fs::exists(cd + "/Show/Show")) << "copied once, into the folder";
  EXPECT_EQ(read(cd + "/TavoPlayer.exe"), "player program");
  EXPECT_EQ(read(cd + "/TavoBrowser.so"), "browser plug-in");
  EXPECT_EQ(read(cd + "/TavoPlayer.ini"), "[Links]\r\n");
  EXPECT_EQ(read(cd + "/help/index.html"), "<p>help</p>");
  // The extractor belongs only to self-extracting builds.
  EXPECT_FALSE(fs::exists(cd + "/ZipSFX32.bin"));
  const ProfileFile inf = ProfileFile::load(cd + "/AutoRun.inf");
  EXPECT_EQ(inf.readString("autorun", "OPEN", ""), "TavoPlayer.exe");
  EXPECT_EQ(inf.readString("autorun", "ICON", ""), "TavoPlayer.exe");
  // The file-operation UI was opened once, titled with the clean target path.
  EXPECT_EQ(platform.fileOperationUi.titles, QStringList{QString::fromStdString("Copying presentation to " + cd)});
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, TestMessages::Kind::Info);
  // The message uses bare \r line breaks, compared exactly.
  EXPECT_EQ(shown()[0].text.toStdString(),
            "Your presentation has been copied to " + cd +
                "\r\rWhen burning your CD master, make sure that (TavoPlayer.exe and Autorun.inf)\r"
                "are in the root directory or your CD will not Autoplay.");
}

// The built-in browser is the author's choice: without it the copy has the
// player and its libraries but none of the browser's files; the window says
// what each part weighs. The copy never carries the author's own folder.
TEST_F(PublisherTest, CdRouteWithoutTheBrowserLeavesItsFilesBehindAndNoAuthorFolderTravels) {
  // Big library files so the size label has real weights to report: the player's share includes
  // lib, the browser's includes browser/lib.
  t.write("area/FileSet/lib/libQt6Core.so.6", std::string(2'000'000, 'c'));
  t.write("area/FileSet/browser/lib/libQt6WebEngineCore.so.6", std::string(3'000'000, 'w'));
  // The project file now carries a Project Folder key, so the test can check what the copy
  // carries.
  t.write("area/Projects/Show/Project.ini",
          "[Project Info]\r\nPresentation Name=Show\r\nProject Folder=/home/ann/Tavo/Projects/Show/\r\n"
          "[Subscribers]\r\nSubscriber1=News\r\nSubscriber2=Sports\r\n");
  form->FormShow();
  EXPECT_EQ(form->LbPlayerSize->text(), "Player 3 MB; the browser adds 4 MB");
  const std::string cd = target("cd");
  form->EdCdDir->setText(QString::fromStdString(cd));
  // Unticked, the browser plug-in and the browser folder stay behind, while lib and help still go
  // with the player.
  form->CkBxIncludeBrowser->setChecked(false);
  form->BtnCdCreateClick();
  EXPECT_EQ(read(cd + "TavoPlayer.exe"), "player program");
  EXPECT_TRUE(fs::exists(cd + "lib/libQt6Core.so.6"));
  EXPECT_TRUE(fs::exists(cd + "help/index.html"));
  EXPECT_FALSE(fs::exists(cd + "TavoBrowser.so"));
  EXPECT_FALSE(fs::exists(cd + "browser"));
  const ProfileFile copied = ProfileFile::load(cd + "Show/Project.ini");
  // The key survives in the copy but with an empty value; value() gives "" rather than an absent
  // optional.
  EXPECT_EQ(copied.value("Project Info", "Project Folder"), std::optional<std::string>(""));
  EXPECT_EQ(copied.readString("Subscribers", "Subscriber2", ""), "Sports");
  // Only the copy is rewritten; the source project file is untouched.
  EXPECT_EQ(project().readString("Project Info", "Project Folder", ""), "/home/ann/Tavo/Projects/Show/")
      << "the author's own file keeps its folder";
}

TEST_F(PublisherTest, CdRouteWithoutThePlayerStillRemindsOfAutoplay) {
  form->FormShow();
  const std::string cd = target("cd");
  form->EdCdDir->setText(QString::fromStdString(cd));
  // Without the player there is no AutoRun.inf and no player files. The closing message still
  // carries the autoplay reminder.
  form->CkBxIncludePlayer->setChecked(false);
  form->BtnCdCreateClick();
  EXPECT_TRUE(fs::exists(cd + "Show/Project.ini"));
  for (const char* absent : {"AutoRun.inf", "TavoPlayer.exe", "TavoBrowser.so", "help"})
    EXPECT_FALSE(fs::exists(cd + absent)) << absent;
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].text.contains("make sure that (TavoPlayer.exe and Autorun.inf)"));
}

// A stale copy sits where the route will write. The test answers No, then Yes.
TEST_F(PublisherTest, ExistingCopyIsReplacedAfterOneQuestionOrLeftAloneOnNo) {
  form->FormShow();
  const std::string cd = target("cd");
  t.write("cd/Show/News/Ticker.txt", "old ticker");
  t.write("cd/Show/Sports/Pictures/Logo.png", "old picture");
  form->EdCdDir->setText(QString::fromStdString(cd));

  // No leaves the old files in place and shows only the overwrite question.
  platform.messages.yesNoAnswers = {false};
  form->BtnCdCreateClick();
  EXPECT_EQ(read(cd + "Show/News/Ticker.txt"), "old ticker");
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].kind, TestMessages::Kind::Question);
  EXPECT_EQ(shown()[0].text, "This presentation already exists at this location. Do you want to overwrite it?");
  EXPECT_EQ(shown()[0].title, "Overwrite presentation?");

  shown().clear();
  platform.messages.yesNoAnswers = {true};
  // Yes replaces both stale files with the presentation's.
  form->BtnCdCreateClick();
  EXPECT_EQ(read(cd + "Show/News/Ticker.txt"), "Line|http://example.com\r\n");
  EXPECT_EQ(read(cd + "Show/Sports/Pictures/Logo.png"), "picture bytes");
  // Counts questions among all messages: the overwrite question must be the only one.
  int questionsAsked = 0;
  for (const auto& m : shown()) questionsAsked += m.kind == TestMessages::Kind::Question;
  EXPECT_EQ(questionsAsked, 1);
  // After the one Yes, the file-operation layer is not asked about each replaced file.
  EXPECT_TRUE(platform.fileOperationUi.replaceQuestions.isEmpty()) << "the copy asks nothing more";
}

TEST_F(PublisherTest, FolderProblemsStopTheCopyWithTheirMessage) {
  form->FormShow();
  // A plain file named blocker makes creating blocker/cd fail.
  t.write("blocker", "a file where a folder should be");
  struct Case {
    const char* what;
    std::string typed;
    std::string message;
  };
  // The last two cases check only that one Info message appears and nothing is copied; their
  // wording is left free. The last one names the folder holding Show, so the copy would land on
  // the presentation itself.
  const Case cases[] = {
      {"empty", "   ", "You must specify a folder for this presentation"},
      {"cannot be created", t / "blocker/cd", "The folder " + (t / "blocker/cd") + " could not be created"},
      {"inside the presentation", show + "Sports/", ""},
      {"the presentation's own parent", t / "area/Projects", ""},
  };
  for (const Case& c : cases) {
    shown().clear();
    // Cleared per case, though the prompts are checked only after the loop.
    platform.folderBrowser.prompts.clear();
    form->EdCdDir->setText(QString::fromStdString(c.typed));
    form->BtnCdCreateClick();
    ASSERT_EQ(shown().size(), 1u) << c.what;
    EXPECT_EQ(shown()[0].kind, TestMessages::Kind::Info) << c.what;
    if (!c.message.empty()) {
      EXPECT_EQ(shown()[0].text.toStdString(), c.message) << c.what;
    }
    // No copy dialog opened, so the check stops the route before copying.
    EXPECT_TRUE(platform.fileOperationUi.titles.isEmpty()) << c.what << ": nothing is copied";
  }
  // The "inside the presentation" case created no nested Show under Sports.
  EXPECT_FALSE(fs::exists(show + "Sports/Show"));
  // Only the empty folder opens the browser, with its prompt.
  form->EdCdDir->clear();
  form->BtnCdCreateClick();
  // Clearing the edit entirely makes the route ask the folder browser, with this prompt, as well
  // as showing its message.
  EXPECT_EQ(platform.folderBrowser.prompts, QStringList{"Select the folder where you want to save this presentation"});
}

TEST_F(PublisherTest, FailedCopySaysSoAndAddsNoPlayer) {
  form->FormShow();
  const std::string cd = target("cd");
  form->EdCdDir->setText(QString::fromStdString(cd));
  // Makes the file operation fail at its first entry, standing for a copy the user cancels or that
  // cannot finish.
  platform.fileOperationUi.cancelAtEntry = 1;
  form->BtnCdCreateClick();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "Presentation has not been copied");
  // Neither the autorun file nor the player follows a failed presentation copy.
  EXPECT_FALSE(fs::exists(cd + "AutoRun.inf"));
  EXPECT_FALSE(fs::exists(cd + "TavoPlayer.exe"));
}

TEST_F(PublisherTest, NetworkRouteMakesTheDesktopLauncherEvenWithoutThePlayer) {
  form->FormShow();
  for (bool withPlayer : {true, false}) {
    shown().clear();
    platform.shortcuts.created.clear();
    const std::string net = target(withPlayer ? "with" : "without");
    form->EdNetworkDir->setText(QString::fromStdString(net));
    // Run once with the player and once without. The launcher is made both times and always
    // targets TavoPlayer.exe inside the chosen folder.
    form->CkBxIncludePlayer->setChecked(withPlayer);
    form->CkBxCreateShortcut->setChecked(true);
    form->BtnNetworkCreateClick();
    EXPECT_TRUE(fs::exists(net + "Show/News/!Tavo.ini"));
    EXPECT_EQ(fs::exists(net + "TavoPlayer.exe"), withPlayer);
    EXPECT_EQ(fs::exists(net + "TavoBrowser.so"), withPlayer);
    EXPECT_FALSE(fs::exists(net + "AutoRun.inf"));
    ASSERT_EQ(platform.shortcuts.created.size(), 1u);
    const auto& link = platform.shortcuts.created[0];
    // A fixed link name built from the presentation name, placed on the desktop, with no
    // arguments.
    EXPECT_EQ(link.linkFileName, "Tavo Player - Show.lnk");
    EXPECT_EQ(link.place, "Desktop");
    EXPECT_EQ(link.target.toStdString(), net + "TavoPlayer.exe");
    EXPECT_EQ(link.arguments, "");
    ASSERT_EQ(shown().size(), 1u);
    // The folder's trailing separator is dropped before the closing period.
    EXPECT_EQ(shown()[0].text.toStdString(), "Your presentation has been copied to " + net.substr(0, net.size() - 1) + ".");
  }
}

TEST_F(PublisherTest, MissingPlayerIsReportedButThePresentationIsCopied) {
  // Without the player in FileSet the route reports it by the .exe name it would have had. It
  // copies no other player files, though the presentation still goes.
  fs::remove(area + "FileSet/TavoPlayer");
  form->FormShow();
  const std::string net = target("net");
  form->EdNetworkDir->setText(QString::fromStdString(net));
  form->BtnNetworkCreateClick();
  EXPECT_TRUE(fs::exists(net + "Show/Project.ini"));
  EXPECT_FALSE(fs::exists(net + "TavoBrowser.so"));
  // Two messages in order: the missing player first, then the usual completion.
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_TRUE(shown()[0].text.contains("FileSet/TavoPlayer.exe is missing")) << shown()[0].text.toStdString();
  EXPECT_TRUE(shown()[1].text.startsWith("Your presentation has been copied to "));
}

// ---- the self-extracting file ---------------------------------------------------------------

TEST_F(PublisherTest, ExeRouteBuildsTheFileWithPasswordAndMessageAndReportsProgress) {
  form->FormShow();
  form->EdExeFile->setText(QString::fromStdString(t / "Show.exe"));
  // setChecked alone does not run the handlers, so each click handler is called to enable the
  // password and message fields as a user's click would.
  form->CkBxPwRequired->setChecked(true);
  form->CkBxPwRequiredClick();
  form->EdZipPw->setText("gulls");
  form->CkBxShowInfo->setChecked(true);
  form->CkBxShowInfoClick();
  // Enabling the message copies the file name part of EdExeFile into the title.
  EXPECT_EQ(form->EdInfoTitle->text(), "Show.exe") << "the title follows the file name";
  form->EdInfoTitle->setText("Welcome");
  // The memo's \n line breaks are stored as \r\n in the archive's message.
  form->MemoInfoText->setPlainText("Line one\nLine two");
  QStringList percents;
  // Records the label on each progress change, to prove progress was reported during the build and
  // not only at the end.
  QObject::connect(form->PbExe, &QProgressBar::valueChanged, [&] { percents << form->LbPercent->text(); });
  form->BtnExeCreateClick();

  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text.toStdString(), (t / "Show.exe") + " has been created");
  EXPECT_FALSE(percents.isEmpty());
  EXPECT_EQ(form->PbExe->value(), 100);
  EXPECT_EQ(form->LbPercent->text(), "100% done");
  // After the build the message memo is visible again, the progress panel is hidden, and no busy
  // cursor remains.
  EXPECT_FALSE(form->MemoInfoText->isHidden());
  EXPECT_TRUE(form->PnProgress->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Reads the built file back through the extractor's own reader, checking what a user's machine
  // would see.
  sfx::FileSource file(t / "Show.exe");
  std::string error;
  const auto layout = sfx::locateSfxPayload(file, &error);
  ASSERT_TRUE(layout) << error;
  // The exact flag value for this combination of options; the next test shows a different
  // combination gives a different value.
  EXPECT_EQ(layout->config.flags, 0x4C);
  // The caption comes from the presentation name, not from anything typed on the page.
  EXPECT_EQ(layout->config.caption, "Show");
  EXPECT_EQ(layout->config.title, "Welcome");
  EXPECT_EQ(layout->config.message, "Line one\r\nLine two");
  const auto scan = sfx::scanSfxArchive(file, *layout, &error);
  ASSERT_TRUE(scan) << error;
  EXPECT_TRUE(scan->encrypted);
  std::vector<std::string> names;
  for (const auto& e : scan->entries) names.push_back(e.name);
  // Player files first at the archive root, then the presentation under Show/; the extractor is
  // not among them.
  EXPECT_EQ(names, (std::vector<std::string>{"TavoPlayer.exe", "TavoBrowser.so", "TavoPlayer.ini", "help/index.html",
                                             "Show/News/!Tavo.ini", "Show/News/Ticker.txt", "Show/Project.ini",
                                             "Show/Sports/Pictures/Logo.png", "Show/Sports/Ticker.txt"}));
}

TEST_F(PublisherTest, ExeRouteLeavesMessageOutWhenUncheckedAndPasswordOutWhenEmpty) {
  form->FormShow();
  form->EdExeFile->setText(QString::fromStdString(t / "Show.exe"));
  // Browsing allowed, password required but empty, message unticked with text typed, player
  // unticked.
  form->CkBxUserCanBrowse->setChecked(true);
  form->CkBxPwRequired->setChecked(true);
  form->EdZipPw->clear();
  form->MemoInfoText->setPlainText("typed but not shown");
  form->EdInfoTitle->setText("title");
  form->CkBxIncludePlayer->setChecked(false);
  form->BtnExeCreateClick();
  sfx::FileSource file(t / "Show.exe");
  const auto layout = sfx::locateSfxPayload(file);
  ASSERT_TRUE(layout);
  // A different option set from the previous test, giving a different flag value.
  EXPECT_EQ(layout->config.flags, 0x0C);
  // Text typed while the message is unticked is not stored: title and message are empty.
  EXPECT_EQ(layout->config.message, "");
  EXPECT_EQ(layout->config.title, "");
  const auto scan = sfx::scanSfxArchive(file, *layout);
  ASSERT_TRUE(scan);
  // An empty password leaves the archive unencrypted although the password box is ticked.
  EXPECT_FALSE(scan->encrypted);
  // Without the player the presentation's files come first.
  EXPECT_EQ(scan->entries.front().name, "Show/News/!Tavo.ini");
}

// The folder typed for the file is made when missing, as on the other routes;
// the password is typed into a masked field.
TEST_F(PublisherTest, ExeRouteMakesAMissingFolderAndMasksThePassword) {
  form->FormShow();
  EXPECT_EQ(form->EdZipPw->echoMode(), QLineEdit::Password);
  form->EdExeFile->setText(QString::fromStdString(t / "new/folder/Show.exe"));
  form->CkBxIncludePlayer->setChecked(false);
  form->BtnExeCreateClick();
  // The build creates new/folder before writing the file.
  EXPECT_EQ(platform.messages.texts().back().toStdString(), t / "new/folder/Show.exe" + " has been created");
  sfx::FileSource file(t / "new/folder/Show.exe");
  EXPECT_TRUE(sfx::locateSfxPayload(file));
}

TEST_F(PublisherTest, ExeRouteAsksBeforeReplacingAndRefusesTextsTooLong) {
  form->FormShow();
  // An existing file at the target stands in the way.
  t.write("Show.exe", "the old file");
  form->EdExeFile->setText(QString::fromStdString(t / "Show.exe"));
  // No to the overwrite question keeps the old file and ends the route.
  platform.messages.yesNoAnswers = {false};
  form->BtnExeCreateClick();
  EXPECT_EQ(read(t / "Show.exe"), "the old file");
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text.toStdString(), (t / "Show.exe") + " already exists.  Do you want to overwrite it?");
  EXPECT_EQ(shown()[0].title, "Overwrite Show.exe");

  shown().clear();
  form->CkBxShowInfo->setChecked(true);
  form->CkBxShowInfoClick();
  // 300 characters, above the 255-byte limit of a self-extracting file.
  form->EdInfoTitle->setText(QString(300, 'T'));
  form->BtnExeCreateClick();
  // Only the length message appears and no overwrite question, so the length is checked before the
  // existing file is considered, and the old file stays.
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "The Title Bar Caption is 300 bytes long; a self-extracting file holds at most 255 bytes.");
  EXPECT_EQ(read(t / "Show.exe"), "the old file");
}

TEST_F(PublisherTest, EmptyExeNameAsksForAFolderAndFailedBuildRestoresThePage) {
  form->FormShow();
  // The browser's answer is taken as the folder; the route appends the presentation name with the
  // .run extension.
  platform.folderBrowser.answers = {QString::fromStdString(t / "out/")};
  form->BtnExeCreateClick();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "You must specify a compressed exe file name");
  EXPECT_EQ(platform.folderBrowser.prompts,
            QStringList{"Select the folder where you want to save the self extracting EXE"});
  // The route stops after filling the edit, so the author can review the name first.
  EXPECT_EQ(form->EdExeFile->text().toStdString(), (t / "out/") + "Show.run");

  // No extractor in the work area: the error goes to the application's handler, the page is as before.
  shown().clear();
  // Without the extractor the build throws. The test expects the exception to reach the caller,
  // with the page and cursor restored beforehand.
  fs::remove(area + "FileSet/ZipSFX32.bin");
  // The folder exists here, so the failure comes from the missing extractor and not from folder
  // creation.
  fs::create_directories(t / "out");
  EXPECT_THROW(form->BtnExeCreateClick(), std::runtime_error);
  EXPECT_FALSE(form->MemoInfoText->isHidden());
  EXPECT_TRUE(form->PnProgress->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(shown().empty()) << "no \"has been created\"";
  // The throw left no partial output file behind.
  EXPECT_FALSE(fs::exists(t / "out/Show.run"));
}

// ---- web site ----------------------------------------------------------------------------------

TEST_F(PublisherTest, FtpRouteReportsAFailedUploadAndHidesItsProgress) {
  form->FormShow();
  // Port 1 refuses connections, so the upload fails quickly.
  form->EdFtpServer->setText("127.0.0.1:1");  // nothing listens there
  form->EdFtpUserName->setText("author");
  form->EdFtpPassword->setText("secret");
  form->BtnFtpCreateClick();
  // StartWith is written from the default answer, index 0 (News), before the upload is attempted.
  EXPECT_EQ(project().readString("Presentation Options", "StartWith", "?"), "News");
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].text.startsWith("Presentation has not been uploaded: ")) << shown()[0].text.toStdString();
  // The progress bar and busy cursor are cleared on failure as well.
  EXPECT_TRUE(form->PbFtp->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  shown().clear();
  // With no server typed, the route stops with its message before any connection.
  form->EdFtpServer->clear();
  form->BtnFtpCreateClick();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].text, "You must specify a server for this presentation");
}

// With "Include TavoPlayer.exe" ticked, the player and its files reach the
// server's folder beside the presentation, as on a CD; the uploaded
// Project.ini does not carry the author's folder.
TEST_F(PublisherTest, FtpRouteWithThePlayerTickedUploadsThePlayerBesideThePresentation) {
  // A local FTP server rooted in a temporary folder lets the test read the uploaded files straight
  // from disk.
  tavo::test::TempFolder server;
  tavo::test::LocalFtpServer ftp(server.path(), "author", "secret");
  // Without a port the rest of the test would only time out.
  ASSERT_GT(ftp.port(), 0) << "the local FTP server did not start";
  t.write("area/FileSet/lib/libQt6Core.so.6", "qt core");
  t.write("area/Projects/Show/Project.ini",
          "[Project Info]\r\nPresentation Name=Show\r\nProject Folder=/home/ann/Tavo/Projects/Show/\r\n"
          "[Subscribers]\r\nSubscriber1=News\r\nSubscriber2=Sports\r\n");
  form->FormShow();
  form->EdFtpServer->setText("127.0.0.1:" + QString::number(ftp.port()));
  form->EdFtpUserName->setText("author");
  form->EdFtpPassword->setText("secret");
  // Uploaded files land under this folder inside the server's root.
  form->EdFtpDirectory->setText("site");
  ASSERT_TRUE(form->CkBxIncludePlayer->isChecked());
  form->BtnFtpCreateClick();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].text.startsWith("Your presentation has been uploaded")) << shown()[0].text.toStdString();
  const std::string site = server.path() + "/site/";
  EXPECT_EQ(read(site + "TavoPlayer.exe"), "player program");
  EXPECT_EQ(read(site + "TavoBrowser.so"), "browser plug-in");
  EXPECT_EQ(read(site + "lib/libQt6Core.so.6"), "qt core");
  EXPECT_EQ(read(site + "help/index.html"), "<p>help</p>");
  EXPECT_EQ(read(site + "Show/Sports/Pictures/Logo.png"), "picture bytes");
  // As on the CD route, the extractor does not travel with the player.
  EXPECT_FALSE(fs::exists(site + "ZipSFX32.bin"));
  EXPECT_EQ(ProfileFile::load(site + "Show/Project.ini").value("Project Info", "Project Folder"),
            std::optional<std::string>(""));

  // Unticked: the presentation alone.
  tavo::test::TempFolder second;
  tavo::test::LocalFtpServer bare(second.path(), "author", "secret");
  ASSERT_GT(bare.port(), 0);
  shown().clear();
  form->EdFtpServer->setText("127.0.0.1:" + QString::number(bare.port()));
  // Unticked, only the presentation is uploaded.
  form->CkBxIncludePlayer->setChecked(false);
  form->BtnFtpCreateClick();
  EXPECT_TRUE(fs::exists(second.path() + "/site/Show/Project.ini"));
  EXPECT_FALSE(fs::exists(second.path() + "/site/TavoPlayer.exe"));
}

// A server that takes the connection and never answers: the upload waits, its
// progress keeps the window responsive, and Cancel is the only way out.
TEST_F(PublisherTest, FtpCancelStopsTheUploadSaysSoAndTakesNothingElseMeanwhile) {
  // Accepts TCP connections but never speaks FTP, so the upload waits for a greeting indefinitely.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  form->FormShow();
  // The window must be shown for windowHandle() to exist and for synthetic keys and clicks to be
  // delivered.
  form->show();
  form->EdFtpServer->setText("127.0.0.1:" + QString::number(silent.serverPort()));
  form->EdFtpUserName->setText("author");
  form->EdFtpPassword->setText("secret");
  bool cancelShown = false;
  QString serverWhileUploading;
  // Runs once the upload has started its own event loop inside BtnFtpCreateClick. That is the only
  // point where the test can act while the route is still running.
  QTimer::singleShot(0, form.get(), [&] {
    cancelShown = form->BtnFtpCancel->isVisible() && form->BtnFtpCancel->isEnabled();
    form->EdFtpServer->setFocus();
    // Keys sent to the window while the upload runs must be ignored by the server edit.
    for (char c : std::string("typed meanwhile")) QTest::keyClick(form->windowHandle(), c);  // taken by nothing but Cancel
    serverWhileUploading = form->EdFtpServer->text();
    // Through the window, as the window system delivers a click.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                      form->BtnFtpCancel->mapTo(form.get(), form->BtnFtpCancel->rect().center()));
  });
  // Returns only after Cancel ends the upload; without the timer above it would wait forever.
  form->BtnFtpCreateClick();
  EXPECT_TRUE(cancelShown);
  // The edit still holds the original address, so the keystrokes did not reach it.
  EXPECT_EQ(serverWhileUploading, "127.0.0.1:" + QString::number(silent.serverPort()));
  ASSERT_EQ(shown().size(), 1u);
  // The message states that no file was sent and names the server typed.
  EXPECT_EQ(shown()[0].text, "The upload was cancelled before any file reached 127.0.0.1:" +
                                QString::number(silent.serverPort()) + ".");
  EXPECT_TRUE(form->PbFtp->isHidden());
  EXPECT_TRUE(form->BtnFtpCancel->isHidden());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  // Input goes everywhere again, and the next upload starts afresh (here: to nothing, and fails).
  QTest::keyClicks(form->EdFtpServer, "x");
  EXPECT_TRUE(form->EdFtpServer->text().endsWith("x"));
  shown().clear();
  // A refused port shows that the cancelled upload left no state behind: the next attempt fails
  // normally.
  form->EdFtpServer->setText("127.0.0.1:1");
  form->BtnFtpCreateClick();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_TRUE(shown()[0].text.startsWith("Presentation has not been uploaded: ")) << shown()[0].text.toStdString();
}

// ---- settings and controls --------------------------------------------------------------------

TEST_F(PublisherTest, SettingsAreReadOnShowAndWrittenOnCloseWithoutTheFtpPasswordAndPrivately) {
  writeSettings("[General]\r\nCurProject=Show\r\n[Creator]\r\nFTPServer=ftp.example.com\r\nFTPUserName=author\r\n"
                "CDDir=/media/cd\r\nZipUserCanBrowse=1\r\nZipPWRequired=1\r\nZipShowInfo=1\r\nZipPW=gulls\r\n"
                "ZipInfoTitle=Welcome\r\nZipInfoText=One\\nTwo \\\\ three\r\nNWLaunchEMail=1\r\nNWCreateShortcut=1\r\n"
                "NWSchedCopy=1\r\n");
  ::chmod(settingsFile().c_str(), 0644);
  form->FormShow();
  EXPECT_EQ(form->windowTitle(), "Tavo Publisher - Show");
  EXPECT_EQ(form->EdExeCaption->text(), "Show");
  // The example uses the home folder, the presentation name and the .run extension.
  EXPECT_EQ(form->LbExeExample->text(), "Example: " + QDir::homePath() + "/Show.run");
  EXPECT_EQ(form->EdFtpServer->text(), "ftp.example.com");
  EXPECT_EQ(form->EdCdDir->text(), "/media/cd");
  EXPECT_TRUE(form->CkBxUserCanBrowse->isChecked());
  EXPECT_TRUE(form->EdZipPw->isEnabled());
  EXPECT_EQ(form->EdZipPw->text(), "gulls");
  EXPECT_TRUE(form->MemoInfoText->isEnabled());
  EXPECT_EQ(form->MemoInfoText->toPlainText(), "One\nTwo \\ three");
  EXPECT_TRUE(form->CkBxCreateShortcut->isChecked());
  EXPECT_TRUE(form->CkBxLaunchEMail->isChecked()) << "hidden, but carried";
  // NWSchedCopy=1 enables the schedule date control.
  EXPECT_TRUE(form->DtpSchedDate->isEnabled());
  EXPECT_TRUE(form->CkBxIncludePlayer->isChecked());

  // A password typed into the FTP field must not be written to disk on close.
  form->EdFtpPassword->setText("ftp-secret");
  form->EdFtpUserName->setText("editor");
  form->CkBxSchedCopy->setChecked(false);
  form->MemoInfoText->setPlainText("First\nSecond");
  form->FormClose();
  const std::string written = read(settingsFile());
  EXPECT_EQ(written.find("ftp-secret"), std::string::npos);
  // Sections other than the publisher's are kept as they were.
  EXPECT_NE(written.find("[General]\r\nCurProject=Show\r\n"), std::string::npos) << "other sections stay";
  // Keys are rewritten in a fixed order. The memo's line break is escaped back to \n, the changed
  // user name and cleared schedule box are stored, and the ZIP password stays.
  EXPECT_NE(written.find("[Creator]\r\nFTPServer=ftp.example.com\r\nFTPUserName=editor\r\nCDDir=/media/cd\r\n"
                         "ZipUserCanBrowse=1\r\nZipPWRequired=1\r\nZipShowInfo=1\r\nZipPW=gulls\r\n"
                         "ZipInfoTitle=Welcome\r\nZipInfoText=First\\nSecond\r\nNWLaunchEMail=1\r\n"
                         "NWCreateShortcut=1\r\nNWSchedCopy=0\r\n"),
            std::string::npos)
      << written;
  struct stat st {};
  ASSERT_EQ(::stat(settingsFile().c_str(), &st), 0);
  // After FormClose the file is readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Later writes of the file by the rest of the creator keep it private.
  session->saveOnExit(false);
  ASSERT_EQ(::stat(settingsFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PublisherTest, DependentControlsFollowTheirCheckBoxesAndTheFileName) {
  form->FormShow();
  // On first show the message and password fields start disabled.
  EXPECT_FALSE(form->EdInfoTitle->isEnabled());
  EXPECT_FALSE(form->MemoInfoText->isEnabled());
  EXPECT_FALSE(form->EdZipPw->isEnabled());
  form->EdExeFile->setText("/tmp/out/Harbour.exe");
  // While the message is unticked, changing the file name does not touch the title.
  EXPECT_EQ(form->EdInfoTitle->text(), "") << "a disabled title is left alone";
  form->CkBxShowInfo->setChecked(true);
  // Ticking the message enables both labels and fills the title from the current file name.
  form->CkBxShowInfoClick();
  EXPECT_TRUE(form->LbInfoTitle->isEnabled());
  EXPECT_TRUE(form->LbInfoText->isEnabled());
  EXPECT_EQ(form->EdInfoTitle->text(), "Harbour.exe");
  form->EdExeFile->setText("/tmp/out/Town.exe");
  EXPECT_EQ(form->EdInfoTitle->text(), "Town.exe");
  // A path ending in a separator has an empty file-name part, which leaves the title as it was.
  form->EdExeFile->setText("/tmp/out/");
  EXPECT_EQ(form->EdInfoTitle->text(), "Town.exe") << "an empty file-name part changes nothing";
  form->CkBxShowInfo->setChecked(false);
  form->CkBxShowInfoClick();
  EXPECT_FALSE(form->EdInfoTitle->isEnabled());
  form->CkBxPwRequired->setChecked(true);
  form->CkBxPwRequiredClick();
  EXPECT_TRUE(form->EdZipPw->isEnabled());
  EXPECT_TRUE(form->LbZipPw->isEnabled());

  // Answers in order: a folder, then an empty string standing for a cancelled browser, then a
  // second folder.
  platform.folderBrowser.answers = {QString::fromStdString(t / "cd/"), QString(), QString::fromStdString(t / "net/")};
  form->BtnCdBrowseClick();
  EXPECT_EQ(form->EdCdDir->text().toStdString(), t / "cd/");
  // The empty answer leaves the edit unchanged.
  form->BtnCdBrowseClick();  // cancelled: the edit keeps its text
  EXPECT_EQ(form->EdCdDir->text().toStdString(), t / "cd/");
  form->BtnNetworkBrowseClick();
  EXPECT_EQ(form->EdNetworkDir->text().toStdString(), t / "net/");

  // Opened modally, so answerModal records its title and rejects it.
  form->BtnMoreInfoClick();
  EXPECT_EQ(modalsShown, QStringList{"More Info - Publish Presentation"});
}

// ---- the creator's publisher window -------------------------------------------------------------

TEST_F(PublisherTest, PublisherWindowIsCreatedOnceOpensAtThePageAndClosesWithTheMainWindow) {
  // Set as session->window, so the publisher closes along with it.
  QWidget bar;  // the creator's window, which the publisher belongs to
  session->window = &bar;
  PublisherWindow publisher;
  publisher.attach(*session);
  // No form exists until the first open.
  EXPECT_EQ(publisher.window(), nullptr);
  publisher.open(Publisher::Page::Exe);
  TFmBroadcaster* window = publisher.window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // open selects the page asked for; the tabs keep a fixed order.
  EXPECT_EQ(window->PageControl->currentWidget(), window->TsExe);
  EXPECT_EQ(window->PageControl->tabText(0), "Web Site FTP");
  EXPECT_EQ(window->PageControl->tabText(1), "Create CD Files");
  EXPECT_EQ(window->PageControl->tabText(2), "Create EXE File");
  EXPECT_EQ(window->PageControl->tabText(3), "Create Network Files");
  // Typed into the form but not yet saved.
  window->EdFtpServer->setText("typed, not yet stored");
  publisher.open(Publisher::Page::Network);
  // A second open reuses the same form and only switches the page; settings are not read again, so
  // the unsaved text survives.
  EXPECT_EQ(publisher.window(), window);
  EXPECT_EQ(window->PageControl->currentWidget(), window->TsNetwork);
  EXPECT_EQ(window->EdFtpServer->text(), "typed, not yet stored") << "an open window is not read again";

  // Closing the owning window closes the publisher, which writes its settings.
  bar.close();
  EXPECT_FALSE(window->isVisible());
  // The close wrote the unsaved text typed earlier.
  EXPECT_EQ(readPublisherSettings(settingsFile()).ftpServer, "typed, not yet stored");
  // A section written afresh has the keys in their order.
  EXPECT_NE(read(settingsFile()).find("[Creator]\r\nFTPServer=typed, not yet stored\r\nFTPUserName=\r\nCDDir=\r\n"
                                      "ZipUserCanBrowse=0\r\nZipPWRequired=0\r\nZipShowInfo=0\r\nZipPW=\r\n"
                                      "ZipInfoTitle=\r\nZipInfoText=\r\nNWLaunchEMail=0\r\nNWCreateShortcut=0\r\n"
                                      "NWSchedCopy=0\r\n"),
            std::string::npos)
      << read(settingsFile());
}

}  // namespace
}  // namespace tavo::creator::test
