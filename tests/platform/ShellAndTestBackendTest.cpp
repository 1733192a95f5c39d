// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

#include "platform/QtServices.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

namespace tavo::platform {
namespace {

// An empty program path and a path below a fresh temporary folder that was never written must both
// be refused, and the second refusal has to leave a reason behind for the check that follows.
TEST(QtShell, RefusesWhatItCannotStart) {
  test::TempFolder t;
  QtShell shell;
  EXPECT_FALSE(shell.startProgram("", {}, QString::fromStdString(t.path())));
  EXPECT_FALSE(shell.startProgram(QString::fromStdString(t / "missing-program"), {}, QString::fromStdString(t.path())));
  // The system's reason is kept for the message the author sees.
  EXPECT_FALSE(shell.lastStartError().isEmpty());
  // openDocument fails both on an empty name and on a file that does not exist in the temporary
  // folder.
  EXPECT_FALSE(shell.openDocument(""));
  EXPECT_FALSE(shell.openDocument(QString::fromStdString(t / "missing.txt")));
}

TEST(QtShell, StartsAProgramWithItsArgumentsUntouchedInItsWorkingFolder) {
  // The script writes its working folder and each argument on a line of its own.
  test::TempFolder t;
  // The script writes to out.tmp and only then renames it to out.txt, so once out.txt exists its
  // content is complete and the polling below cannot read a half-written file.
  const std::string script = t.write("echo-args", "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > out.tmp\n"
                                                  "mv out.tmp out.txt\n");
  // Owner read and execute only, which is what lets startProgram run the script directly.
  QFile::setPermissions(QString::fromStdString(script), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  // Each argument holds characters a shell would split or expand (quotes around a space, $HOME, *,
  // ; and |, backticks); getting them back byte for byte shows that none of them was interpreted.
  const QStringList arguments{"Path=\"/home/u/My Show/\"", "$HOME", "*", "a;b|c", "`x`"};
  QtShell shell;
  ASSERT_TRUE(shell.startProgram(QString::fromStdString(script), arguments, QString::fromStdString(t.path())));
  const std::string out = t / "out.txt";
  // The program runs on its own, so the test processes events and polls for up to 10000 ms for the
  // output file.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(QString::fromStdString(out)); }, 10000));
  // t.path() ends in a separator that pwd does not print, so its last character is dropped before
  // comparing.
  std::string expected = t.path().substr(0, t.path().size() - 1) + "\n";
  for (const QString& a : arguments) expected += a.toStdString() + "\n";
  EXPECT_EQ(test::readFile(out), expected);
}

// The backend records each call in public lists and answers from values the test sets beforehand,
// so the calls below check both the answers and the records.
TEST(TestPlatform, RecordsEveryCallAndAnswersFromItsScript) {
  testing::TestPlatform test("TavoPlayer");
  Platform& p = test.platform();
  test.messages.yesNoAnswers = {true};
  test.folderBrowser.answers = {"/media/cdrom/"};
  test.shell.openResult = false;

  p.messages.showInfo("TavoPlayer is already open.");
  p.messages.showInfoTitled("Copied", "Setup");
  EXPECT_TRUE(p.messages.askYesNo("Delete?", "Confirm"));
  // The second question finds the scripted answers used up.
  EXPECT_FALSE(p.messages.askYesNo("Again?", "Confirm")) << "an unscripted question is answered No";
  p.messages.showError("Could not copy");
  // Every message call is recorded, the titled one and both questions included, so five calls give
  // five entries.
  ASSERT_EQ(test.messages.shown.size(), 5u);
  // showInfo has no title of its own and gets the program name given to the TestPlatform
  // constructor.
  EXPECT_EQ(test.messages.shown[0].title, "TavoPlayer");
  EXPECT_EQ(test.messages.shown[1].title, "Setup");
  EXPECT_EQ(test.messages.shown[4].kind, testing::TestMessages::Kind::Error);
  EXPECT_EQ(test.messages.texts(),
            (QStringList{"TavoPlayer is already open.", "Copied", "Delete?", "Again?", "Could not copy"}));

  EXPECT_EQ(p.folderBrowser.browseForFolder("Install to"), "/media/cdrom/");
  EXPECT_EQ(p.folderBrowser.browseForFolder("Again"), "") << "an unscripted browse is cancelled";
  EXPECT_EQ(test.folderBrowser.prompts, (QStringList{"Install to", "Again"}));

  // openResult was set to false above, so the call fails but is still recorded in opened.
  EXPECT_FALSE(p.shell.openDocument("www.example.com"));
  EXPECT_TRUE(p.shell.startProgram("/opt/tavo/setup", {"a b"}, "/opt/tavo/"));
  EXPECT_EQ(test.shell.opened, QStringList{"www.example.com"});
  ASSERT_EQ(test.shell.started.size(), 1u);
  EXPECT_EQ(test.shell.started[0].arguments, QStringList{"a b"});
  EXPECT_EQ(test.shell.started[0].workingFolder, "/opt/tavo/");

  EXPECT_TRUE(p.shortcuts.createShortcut("Tavo.lnk", "Desktop", "/opt/tavo/TavoPlayer", ""));
  ASSERT_EQ(test.shortcuts.created.size(), 1u);
  EXPECT_EQ(test.shortcuts.created[0].place, "Desktop");

  // The instance and drive answers come from flags set just before each call.
  test.instance.otherInstanceRunning = true;
  EXPECT_FALSE(p.instance.acquire());
  test.drives.cdRom = true;
  EXPECT_TRUE(p.drives.isCdRom("/media/cdrom/TavoPlayer"));
  EXPECT_EQ(test.drives.queried, QStringList{"/media/cdrom/TavoPlayer"});

  // The settings store lives in the test's own folder.
  p.registry.user.writeText("Software/Corvenna/TavoPlayer/General", "x", "1");
  // The user registry is stored below the test's settings folder, one folder per key part, with
  // the values in a ".values" file.
  EXPECT_TRUE(QFile::exists(test.settingsFolder() + "/user/Software/Corvenna/TavoPlayer/General/.values"));
  test.setProgramFolder("/opt/tavo");
  EXPECT_EQ(p.programFolder, "/opt/tavo/");
}

}  // namespace
}  // namespace tavo::platform
