// SPDX-License-Identifier: Apache-2.0
// The consent gate on the real bar: every route to a program or to the
// desktop's opener asks first where the rules say so, the viewer's three
// answers, the remembered permission and its withdrawal in Preferences, the
// playlist holding for an answer, and the author's own test run.

#include <QApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "player/bar/PlaylistRunner.h"
#include "player/preferences/TFmOptions.h"
#include "tests/player/BarFixture.h"
#include "ticker/TQxScroller.h"

namespace tavo::player::test {
namespace {

namespace fs = std::filesystem;
using platform::ConsentAnswer;

class ConsentOnTheBar : public BarFixture {
 protected:
  ConsentOnTheBar() {
    news = provider("Town News", "[Sponsor Options]\r\nCaption Text=News\r\n");
    sports = provider("Sports Club", "");
    setActiveSubscriber("Town News");
    runSh = executable("Town News/tools/run.sh");
    runExe = executable("Town News/tools/run.exe");
    file("Town News/evil.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c 'touch /tmp/owned'\n");
    file("Town News/menu.pdf", "%PDF-1.4\n%%EOF\n");
  }
  std::string executable(const std::string& relative) {
    const std::string path = file(relative, "#!/bin/sh\ntouch \"$0.ran\"\n");
    fs::permissions(fs::u8path(path), fs::perms::owner_exec, fs::perm_options::add);
    return path;
  }
  // The real path of a fixture file, as the gate names it.
  static QString real(const std::string& path) { return QString::fromStdString(fs::canonical(path).string()); }
  std::vector<platform::ConsentQuestion>& questions() { return platform.messages.consentQuestions; }
  void answer(std::initializer_list<ConsentAnswer> answers) {
    platform.messages.consentAnswers.assign(answers.begin(), answers.end());
  }
  QStringList startedPrograms() const {
    QStringList out;
    for (const auto& s : platform.shell.started) out << s.program;
    return out;
  }
  std::string news, sports, runSh, runExe;
};

TEST_F(ConsentOnTheBar, ProgramsAskNamingPresentationChannelAndPathAndStartOnlyOnAllow) {
  TFmMain& b = start();

  // No answer given: "Don't allow".
  EXPECT_FALSE(b.ExecuteLink("tools\\run.exe"));
  ASSERT_EQ(questions().size(), 1u);
  const platform::ConsentQuestion& q = questions()[0];
  EXPECT_EQ(q.presentation, "Harbour Town");
  EXPECT_EQ(q.presentationFolder, real(presentation));
  EXPECT_EQ(q.channel, "Town News");
  EXPECT_EQ(q.target, real(runExe));
  EXPECT_TRUE(q.action.contains("start")) << q.action.toStdString();
  EXPECT_TRUE(platform.shell.started.empty());

  answer({ConsentAnswer::AllowOnce});
  EXPECT_TRUE(b.ExecuteLink("TOOLS\\Run.exe"));
  EXPECT_EQ(startedPrograms(), QStringList{real(runExe)});
  EXPECT_EQ(platform.shell.started[0].workingFolder, real(news + "tools") + "/");

  // "Allow once" is once: the next click asks again.
  EXPECT_FALSE(b.ExecuteLink("tools\\run.exe"));
  EXPECT_EQ(questions().size(), 3u);
  EXPECT_EQ(platform.shell.started.size(), 1u);

  // A button and the overflow menu run the same dispatcher.
  provider("Town News", "[Buttons]\r\nButton1=Tools\r\nAction1=tools\\run.exe\r\n");
  b.LoadSubscriberSettings();
  b.Buttons[0]->click();
  EXPECT_EQ(questions().size(), 4u);
  EXPECT_EQ(platform.shell.started.size(), 1u);
}

TEST_F(ConsentOnTheBar, ASiblingChannelsProgramAsksNamingItsRealPath) {
  const std::string score = executable("Sports Club/tools/score.exe");
  TFmMain& b = start();
  answer({ConsentAnswer::AllowOnce});
  EXPECT_TRUE(b.ExecuteLink("..\\Sports Club\\tools\\score.exe"));
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].target, real(score));
  EXPECT_EQ(questions()[0].channel, "Town News");  // the channel whose link it is
  EXPECT_EQ(startedPrograms(), QStringList{real(score)});
}

TEST_F(ConsentOnTheBar, DocumentsOpenAtOnceWhenPlainlyDataAndAskOtherwise) {
  file("Town News/holiday.jpg", std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(60, '\0'));
  fs::create_symlink(fs::u8path(runSh), fs::u8path(news + "brochure.pdf"));
  TFmMain& b = start();

  EXPECT_TRUE(b.ExecuteLink("menu.pdf"));
  EXPECT_TRUE(b.ExecuteLink("http://www.example.com/ferry"));
  EXPECT_TRUE(b.ExecuteLink("mailto:news@example.com"));
  EXPECT_TRUE(b.ExecuteLink("www.example.com"));
  EXPECT_TRUE(questions().empty());
  EXPECT_EQ(platform.shell.opened, (QStringList{real(news + "menu.pdf"), "http://www.example.com/ferry",
                                                "mailto:news@example.com", "www.example.com"}));
  platform.shell.opened.clear();

  // Each of these asks; unanswered, nothing goes to the opener.
  const char* asking[] = {"evil.desktop", "holiday.jpg", "brochure.pdf", "tools/run.sh"};
  for (const char* link : asking) EXPECT_FALSE(b.ExecuteLink(link)) << link;
  ASSERT_EQ(questions().size(), 4u);
  EXPECT_EQ(questions()[0].target, real(news + "evil.desktop"));
  EXPECT_EQ(questions()[2].target, real(runSh));  // the link resolved: what would really open
  EXPECT_TRUE(platform.shell.opened.isEmpty());
  EXPECT_TRUE(platform.shell.started.empty());

  // "Allow once" hands the file itself, links resolved, to the opener.
  answer({ConsentAnswer::AllowOnce});
  EXPECT_TRUE(b.ExecuteLink("brochure.pdf"));
  EXPECT_EQ(platform.shell.opened, QStringList{real(runSh)});
}

// The desktop that has no program for a document or an address (or no
// opener at all) is not silent: the user is told what could not be opened,
// and the link reports its failure (a playlist then goes on).
TEST_F(ConsentOnTheBar, ADocumentOrAddressTheDesktopCannotOpenIsReported) {
  TFmMain& b = start();
  platform.shell.openResult = false;
  platform.messages.shown.clear();
  EXPECT_FALSE(b.ExecuteLink("menu.pdf"));
  EXPECT_FALSE(b.ExecuteLink("http://www.example.com/ferry"));
  ASSERT_EQ(platform.messages.texts().size(), 2u);
  EXPECT_TRUE(platform.messages.texts()[0].contains("\u201Cmenu.pdf\u201D could not be opened"))
      << platform.messages.texts()[0].toStdString();
  EXPECT_TRUE(platform.messages.texts()[1].contains("\u201Chttp://www.example.com/ferry\u201D could not be opened"))
      << platform.messages.texts()[1].toStdString();
  // A link the viewer refused is no failure of the desktop: nothing more is said.
  platform.messages.shown.clear();
  EXPECT_FALSE(b.ExecuteLink("evil.desktop"));
  EXPECT_EQ(platform.messages.texts().size(), 0u);
}

TEST_F(ConsentOnTheBar, OtherSchemesAskAndScriptAndDataAddressesAreNeverHandedOn) {
  TFmMain& b = start();
  // The dispatcher hands addresses that name no file to the opener. (An
  // address ending in ".exe" is a program link, found nowhere inside: nothing.)
  EXPECT_FALSE(b.ExecuteLink("smb://server/share/run.exe"));
  EXPECT_TRUE(questions().empty());
  EXPECT_FALSE(b.ExecuteLink("smb://server/share/"));
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].target, "smb://server/share/");
  EXPECT_TRUE(questions()[0].action.contains("smb:"));
  EXPECT_FALSE(b.ExecuteLink("tavo-made-up:launch"));
  EXPECT_EQ(questions().size(), 2u);

  platform.messages.consentAnswers.assign(8, ConsentAnswer::AlwaysAllow);
  EXPECT_FALSE(b.ExecuteLink("javascript:alert(1)"));
  EXPECT_FALSE(b.ExecuteLink("data:text/html,<script>alert(1)</script>"));
  EXPECT_EQ(questions().size(), 2u);  // never even asked
  EXPECT_TRUE(platform.shell.opened.isEmpty());

  // The sponsor pictures and the prompt go through the same gate.
  provider("Town News", "[Sponsor Options]\r\nSponsor Box Link=smb://server/x\r\nSponsor Logo Link=evil.desktop\r\n");
  b.LoadSubscriberSettings();
  platform.messages.consentAnswers.clear();
  b.ImgAdSponsorClick();
  b.ImgSponsorLogoClick();
  b.PendingPromptLink = "javascript:alert(1)";
  b.OpenPromptLink();
  ASSERT_EQ(questions().size(), 4u);
  EXPECT_EQ(questions()[2].target, "smb://server/x");
  EXPECT_EQ(questions()[3].target, real(news + "evil.desktop"));
  EXPECT_TRUE(platform.shell.opened.isEmpty());
}

TEST_F(ConsentOnTheBar, ExecLinksResolveInsideThePresentationAndAsk) {
  file("outside/run.sh", "#!/bin/sh\n");
  TFmMain& b = start();

  // Relative names resolve as every other name: inside the presentation, letter case ignored.
  EXPECT_FALSE(b.RunExecLink("exec:TOOLS/Run.sh"));
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].target, real(runSh));
  EXPECT_EQ(b.ExecProgram("tools\\run.sh"), std::optional<std::string>(runSh));
  // Names that leave the presentation name nothing.
  EXPECT_FALSE(b.ExecProgram("../../outside/run.sh"));
  EXPECT_FALSE(b.ExecProgram("..\\..\\..\\..\\bin\\sh"));
  EXPECT_FALSE(b.ExecProgram("tools/missing.sh"));
  EXPECT_FALSE(b.RunExecLink("exec:../../outside/run.sh"));
  EXPECT_EQ(questions().size(), 1u);

  // An absolute name and a name from the PATH ask, naming the full path.
  const std::string sh = fs::canonical(QStandardPaths::findExecutable("sh").toStdString()).string();
  EXPECT_FALSE(b.RunExecLink("exec:/bin/sh"));
  EXPECT_FALSE(b.RunExecLink("EXEC: sh"));
  ASSERT_EQ(questions().size(), 3u);
  EXPECT_EQ(questions()[1].target.toStdString(), fs::canonical("/bin/sh").string());
  EXPECT_EQ(questions()[2].target.toStdString(), sh);
  EXPECT_TRUE(platform.shell.started.empty());

  answer({ConsentAnswer::AllowOnce});
  EXPECT_TRUE(b.RunExecLink("exec:tools/run.sh"));
  EXPECT_EQ(startedPrograms(), QStringList{real(runSh)});
}

TEST_F(ConsentOnTheBar, TickerAndStreamingAdExecLinksGoThroughTheGate) {
  file("Town News/Ticker.txt", "Run the tool|exec:tools/run.sh\r\n");
  TFmMain& b = start();
  b.show();
  QApplication::processEvents();
  for (int i = 0; i < 3; ++i) b.BtnNextChannelClick();  // gap, caption, bullet: the line leads
  QTest::mousePress(b.Ticker, Qt::LeftButton, {}, QPoint(8, 10));
  QTest::mouseRelease(b.Ticker, Qt::LeftButton, {}, QPoint(8, 10));
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].target, real(runSh));
  EXPECT_TRUE(platform.shell.started.empty());

  // The streaming ad opens its links itself: through the gate as well.
  bool execute = true;
  QString link = "exec:tools/run.sh";
  ASSERT_TRUE(b.SubTicker->OnHyperlinkClick);
  b.SubTicker->OnHyperlinkClick(b.SubTicker, link, execute);
  EXPECT_FALSE(execute);
  EXPECT_EQ(questions().size(), 2u);
  ASSERT_EQ(b.SubTicker->shell(), &b.Gate());
  ASSERT_EQ(b.Ticker->shell(), &b.Gate());
  EXPECT_TRUE(platform.shell.started.empty());
}

TEST_F(ConsentOnTheBar, AlwaysAllowIsRememberedPerPresentationAndWithdrawnInPreferences) {
  TFmMain& b = start();
  answer({ConsentAnswer::AlwaysAllow, ConsentAnswer::AlwaysAllow});
  EXPECT_TRUE(b.ExecuteLink("tools\\run.exe"));
  EXPECT_TRUE(b.ExecuteLink("smb://server/a"));
  EXPECT_EQ(questions().size(), 2u);

  // Remembered: no more questions for that program or scheme of this presentation.
  EXPECT_TRUE(b.ExecuteLink("tools\\run.exe"));
  EXPECT_TRUE(b.ExecuteLink("SMB://server/other"));
  EXPECT_EQ(questions().size(), 2u);
  EXPECT_EQ(platform.shell.started.size(), 2u);
  EXPECT_EQ(platform.shell.opened, (QStringList{"smb://server/a", "SMB://server/other"}));
  // ... but another program, and another scheme, still ask.
  EXPECT_FALSE(b.ExecuteLink("tools/run.sh"));
  EXPECT_FALSE(b.ExecuteLink("nfs://server/a"));
  EXPECT_EQ(questions().size(), 4u);

  const PlayerSettings settings(platform.platform().registry);
  const std::string folder = fs::canonical(presentation).string();
  const std::string program = fs::canonical(runExe).string();
  EXPECT_EQ(settings.linkPermissions(), (std::vector<LinkPermission>{{folder, program}, {folder, "smb:"}}));
  // The same program seen from another presentation is not covered.
  EXPECT_FALSE(settings.isLinkPermitted({folder + "-copy", program}));

  // Preferences lists them on a page of its own; Remove withdraws the selected one.
  PreferencesDialogPort::Request request;
  request.channelCount = 2;
  TFmOptions dialog(settings, request, parsePlayerLinks("", "/opt/tavo/"), platform.shell, {});
  dialog.show();
  ASSERT_EQ(dialog.PageControl->tabText(dialog.PageControl->indexOf(dialog.TabPermissions)), "Permissions");
  ASSERT_EQ(dialog.LVPermissions->topLevelItemCount(), 2);
  EXPECT_EQ(dialog.LVPermissions->topLevelItem(0)->text(0).toStdString(), folder);
  EXPECT_EQ(dialog.LVPermissions->topLevelItem(0)->text(1).toStdString(), program);
  EXPECT_EQ(dialog.LVPermissions->topLevelItem(1)->text(1), "smb:");
  EXPECT_FALSE(dialog.BtnRemovePermission->isEnabled());  // nothing selected
  dialog.LVPermissions->topLevelItem(0)->setSelected(true);
  ASSERT_TRUE(dialog.BtnRemovePermission->isEnabled());
  dialog.BtnRemovePermission->click();
  EXPECT_EQ(dialog.LVPermissions->topLevelItemCount(), 1);
  EXPECT_EQ(dialog.LVPermissions->topLevelItem(0)->text(1), "smb:");
  // Withdrawn in the store at once (Cancel does not bring it back).
  dialog.BtnCancel->click();
  EXPECT_EQ(settings.linkPermissions(), (std::vector<LinkPermission>{{folder, "smb:"}}));

  // The program asks again; the scheme still does not.
  EXPECT_FALSE(b.ExecuteLink("tools\\run.exe"));
  EXPECT_EQ(questions().size(), 5u);
  EXPECT_TRUE(b.ExecuteLink("smb://server/b"));
  EXPECT_EQ(questions().size(), 5u);
}

TEST_F(ConsentOnTheBar, TheAuthorsOwnTestRunAsksNothing) {
  // The creator names the presentation it starts the player on.
  {
    TFmMain& b = start();
    b.SetAuthorTest(presentation);
    EXPECT_TRUE(b.ExecuteLink("tools\\run.exe"));
    EXPECT_TRUE(b.ExecuteLink("evil.desktop"));
    EXPECT_TRUE(b.ExecuteLink("smb://server/share"));
    EXPECT_TRUE(b.RunExecLink("exec:tools/run.sh"));
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(startedPrograms(), (QStringList{real(runExe), real(runSh)}));
    EXPECT_EQ(platform.shell.opened, (QStringList{real(news + "evil.desktop"), "smb://server/share"}));
    // Script and data addresses are still never handed on.
    EXPECT_FALSE(b.ExecuteLink("javascript:alert(1)"));
    EXPECT_EQ(platform.shell.opened.size(), 2);
    // Nothing of the test run was remembered for later runs.
    EXPECT_TRUE(PlayerSettings(platform.platform().registry).linkPermissions().empty());
  }
  // A test run of another folder trusts nothing here.
  bar.reset();
  TFmMain& b = start();
  b.SetAuthorTest(t.mkdir("Other Presentation"));
  EXPECT_FALSE(b.ExecuteLink("tools\\run.exe"));
  EXPECT_EQ(questions().size(), 1u);
}

// The playlist on the real bar, started by the presentation itself.
class ConsentInThePlaylist : public ConsentOnTheBar {
 protected:
  ConsentInThePlaylist() {
    t.write("Harbour Town/Project.ini", "[Project Info]\r\nPresentation Name=Harbour Town\r\n"
                                        "[Presentation Options]\r\nRunPlayList=1\r\n");
    file("Town News/Beach/Slideshow.ini", "[Slideshow]\r\n");
    file("Town News/Playlist.ini", "[Playlist]\r\n1=tools\\run.exe\r\n2=Slideshow Beach|00:30\r\n");
  }
  // Starts the bar with its runner and shows it: the playlist starts by itself.
  TFmMain& startRunning() {
    bar = std::make_unique<TFmMain>(platform.platform(), QStringList{QString::fromStdString("Path=" + presentation)});
    runner = std::make_unique<PlaylistRunner>(*bar, &peers.video);
    BarPeers ports = peers.ports();
    ports.playlist = runner.get();
    bar->setPeers(ports);
    EXPECT_TRUE(bar->FormCreate());
    bar->show();
    EXPECT_TRUE(bar->PlaylistStartedAtShow());
    return *bar;
  }
  std::unique_ptr<PlaylistRunner> runner;
};

TEST_F(ConsentInThePlaylist, AnAutoRunItemNeedingConsentHoldsTheRunUntilAnsweredAndDontAllowSkipsIt) {
  struct Seen {
    bool timerActive = true;
    int index = -1;
    bool slideshowShown = true;
  } seen;
  platform.messages.whileAsking = [&](const platform::ConsentQuestion&) {
    seen = {bar->TimerPlayList->isActive(), runner->run().currentIndex(), peers.slideshow.visible};
  };
  TFmMain& b = startRunning();
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].target, real(runExe));
  // While the question is open the run holds at the first item.
  EXPECT_FALSE(seen.timerActive);
  EXPECT_EQ(seen.index, 0);
  EXPECT_FALSE(seen.slideshowShown);
  // "Don't allow": nothing ran, and the run goes on with the next item shortly.
  EXPECT_TRUE(platform.shell.started.empty());
  EXPECT_TRUE(b.TimerPlayList->isActive());
  EXPECT_EQ(b.TimerPlayList->interval(), 100);
  runner->TimerPlayListTimer();
  EXPECT_EQ(runner->run().currentIndex(), 1);
  EXPECT_TRUE(peers.slideshow.visible);
  EXPECT_EQ(questions().size(), 1u);
}

TEST_F(ConsentInThePlaylist, AllowOnceStartsTheItemsProgramOnce) {
  answer({ConsentAnswer::AllowOnce});
  TFmMain& b = startRunning();
  EXPECT_EQ(startedPrograms(), QStringList{real(runExe)});
  runner->TimerPlayListTimer();
  EXPECT_TRUE(peers.slideshow.visible);
  // Start again: the item asks again.
  runner->stop();
  b.BtnStartPlayListClick();
  EXPECT_EQ(questions().size(), 2u);
  EXPECT_EQ(platform.shell.started.size(), 1u);
}

}  // namespace
}  // namespace tavo::player::test
