// SPDX-License-Identifier: Apache-2.0
// The setup wizard's form on the test platform: what each page shows, the
// path page's checks, an installation through the form, and the launchers.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <filesystem>
#include <memory>

#include "format/PlayerSettings.h"
#include "platform/testing/TestPlatform.h"
#include "player/setup/TFmTavoSetup.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace tavo::player {
namespace {

using setup::Page;

// Fixture for one wizard run: a fresh temporary folder, a redirected data home and a test platform
// that records messages, folder prompts, shortcuts and opened addresses. Each test builds the form
// through open().
class SetupForm : public ::testing::Test {
 protected:
  // The data home points inside the temporary folder, so the wizard's proposed path becomes t /
  // "data/Tavo Player/". This works only because `t` is declared before `dataHome`, since members
  // are initialised in declaration order.
  SetupForm() : dataHome("XDG_DATA_HOME", t / "data") {}

  // The presentation, with or without the updates pages, and the wizard shown on it.
  TFmTavoSetup& open(bool reasons) {
    // ShowReasonsList decides whether the wizard starts on the Reasons page or on the path page.
    // The download list's keys are 1 and 3, but the tests expect "1." and "2.", so the list is
    // numbered by position and not by key.
    t.write("cd/Harbour Town/Project.ini",
            std::string("[Project Info]\r\nPresentation Name=Harbour Town\r\n[Presentation Options]\r\n"
                        "ShowReasonsList=") +
                (reasons ? "1" : "0") +
                "\r\n[Download Item List]\r\n1=Ferry timetables\r\n3=Match results\r\n");
    // An empty !Tavo.ini makes "Town News" a channel folder of the presentation. The install test
    // later looks for this file under the chosen folder to prove the presentation was copied.
    t.write("cd/Harbour Town/Town News/!Tavo.ini", "");
    // The program path handed to the form. Every shortcut the form creates is expected to target
    // the installed copy, folder + "TavoPlayer".
    t.write("cd/TavoPlayer", "program");
    form = std::make_unique<TFmTavoSetup>(platform.platform(), t / "cd/Harbour Town/Project.ini", t / "cd/TavoPlayer");
    form->ProgressInterval = std::chrono::milliseconds(0);  // every entry reaches the test's progress window
    // The form must be shown for the isVisible checks on panels and buttons to mean anything.
    form->show();
    return *form;
  }

  // The client size is fixed per page. It is 457 x 290 on a first visit to Reasons with no bottom
  // panel, and 457 x 331 once the 41-high bottom panel appears (290 + 41 = 331).
  QSize client() const { return form->size(); }

  test::TempFolder t;
  test::ScopedEnv dataHome;
  platform::testing::TestPlatform platform;
  // Each call to open() replaces the form, so the launcher loop gets a new wizard per row.
  // Declared last, the form is destroyed before the platform it was built on.
  std::unique_ptr<TFmTavoSetup> form;
};

// The first visit to Reasons answers with its own Yes/No buttons. A second visit through Back
// hides them, gives the list more height and disables Back, because Reasons is then the first
// page.
TEST_F(SetupForm, ReasonsPageFirstAndLaterVisit) {
  TFmTavoSetup& f = open(true);
  EXPECT_EQ(f.page(), Page::Reasons);
  EXPECT_EQ(f.windowTitle(), "Tavo Setup - Harbour Town");
  EXPECT_EQ(f.LbTitle->text(), "- Receive Content Updates?");
  EXPECT_EQ(f.LbReasonsName->text(), "the Harbour Town Presentation?");
  ASSERT_EQ(f.LBxReasons->count(), 2);
  EXPECT_EQ(f.LBxReasons->item(0)->text(), "1. Ferry timetables");
  EXPECT_EQ(f.LBxReasons->item(1)->text(), "2. Match results");
  EXPECT_EQ(client(), QSize(457, 290));
  EXPECT_FALSE(f.PnBottom->isVisible());
  EXPECT_TRUE(f.BtnReasonsYes->isVisible());

  f.BtnReasonsYes->click();
  EXPECT_EQ(f.page(), Page::InstallPath);
  EXPECT_EQ(client(), QSize(457, 331));
  EXPECT_TRUE(f.PnBottom->isVisible());
  EXPECT_EQ(f.PnBottom->height(), 41);
  EXPECT_TRUE(f.BtnBack->isEnabled());

  f.BtnBack->click();
  EXPECT_EQ(f.page(), Page::Reasons);
  EXPECT_FALSE(f.BtnReasonsYes->isVisible());
  EXPECT_FALSE(f.BtnReasonsNo->isVisible());
  EXPECT_EQ(f.LBxReasons->height(), 162);
  EXPECT_FALSE(f.BtnBack->isEnabled());
  f.BtnNext->click();
  EXPECT_EQ(f.page(), Page::InstallPath);
}

// No on the first page ends the wizard at once as a rejected dialog.
TEST_F(SetupForm, NoOnTheReasonsPageCloses) {
  TFmTavoSetup& f = open(true);
  f.BtnReasonsNo->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
}

// Without the reasons list, the path page comes first, so Back is disabled there.
TEST_F(SetupForm, PathPageProposesTheDataFolderAndChecksTheBox) {
  TFmTavoSetup& f = open(false);
  EXPECT_EQ(f.page(), Page::InstallPath);
  EXPECT_FALSE(f.BtnBack->isEnabled());
  EXPECT_EQ(f.EdInstallPath->text(), QString::fromStdString(t / "data/Tavo Player/"));
  EXPECT_EQ(f.LbInstallIntro->text(), "Tavo Setup will install the Harbour Town presentation on your PC.");

  // Empty: the message, then the folder browser; the page stays.
  f.EdInstallPath->setText("   ");
  // The folder browser's answer is queued first, because it is asked during the click itself and
  // the chosen folder goes into the edit box.
  platform.folderBrowser.answers.push_back("/opt/chosen/");
  f.BtnNextClick();
  EXPECT_EQ(platform.messages.texts(), QStringList{"Please enter an installation path"});
  EXPECT_EQ(platform.folderBrowser.prompts, QStringList{"Choose an installation path."});
  EXPECT_EQ(f.EdInstallPath->text(), "/opt/chosen/");
  EXPECT_EQ(f.page(), Page::InstallPath);

  // Relative, and the presentation's own place: refused, the page stays.
  f.EdInstallPath->setText("Tavo");
  f.BtnNextClick();
  EXPECT_EQ(f.page(), Page::InstallPath);
  f.EdInstallPath->setText(QString::fromStdString(t / "cd"));
  f.BtnNextClick();
  EXPECT_EQ(f.page(), Page::InstallPath);
  // Three messages in all: the empty path, the relative "Tavo", and t / "cd", which holds the
  // presentation's folder and is refused.
  ASSERT_EQ(platform.messages.shown.size(), 3u);
  EXPECT_TRUE(platform.messages.shown[1].text.contains("is not a full path"));
  EXPECT_TRUE(platform.messages.shown[2].text.contains("Please choose another installation path."));

  // Accepted: a trailing separator is added, and page 4 shows it.
  f.EdInstallPath->setText(QString::fromStdString(t / "Apps/Tavo"));
  f.BtnNextClick();
  EXPECT_EQ(f.page(), Page::Ready);
  EXPECT_EQ(f.LbInstallPathValue->text(), QString::fromStdString(t / "Apps/Tavo/"));
  // On the Ready page, Next becomes the install button; "&" marks its keyboard shortcut.
  EXPECT_EQ(f.BtnNext->text(), "&Install");
}

// With reasons on, the path is Reasons, then the install path, then AutoUpdate. Ticking Universal
// first shows that choosing No also clears the box, not only disables it.
TEST_F(SetupForm, AutoUpdateChoiceOnTheReadyPage) {
  TFmTavoSetup& f = open(true);
  f.BtnReasonsYes->click();
  f.BtnNext->click();
  ASSERT_EQ(f.page(), Page::AutoUpdate);
  EXPECT_TRUE(f.LbCreator->isVisible());
  EXPECT_TRUE(f.CkBxUniversal->isEnabled());
  f.CkBxUniversal->setChecked(true);

  f.RBtnAutoNo->click();
  EXPECT_FALSE(f.CkBxUniversal->isEnabled());
  EXPECT_FALSE(f.CkBxUniversal->isChecked());
  EXPECT_FALSE(f.LbUniversal->isEnabled());
  f.BtnNext->click();
  // The Ready page sums up the choice. With No, only the first line is shown.
  EXPECT_EQ(f.LbAutoUpdateValue->text(), "No");
  EXPECT_EQ(f.LbReadyLine1->text(),
            "You will have to update the presentation yourself daily.  You can update the presentation each day after "
            "6:00 AM.");
  EXPECT_FALSE(f.LbReadyLine2->isVisible());

  // Back from Ready returns to AutoUpdate, where Yes enables the Universal box again.
  f.BtnBack->click();
  f.RBtnAutoYes->click();
  EXPECT_TRUE(f.CkBxUniversal->isEnabled());
  f.BtnNext->click();
  EXPECT_EQ(f.LbAutoUpdateValue->text(), "Yes");
  EXPECT_EQ(f.LbReadyLine2->text(), "The new content will be available at 8:00 AM");
  EXPECT_TRUE(f.LbReadyLine2->isVisible());

  f.LbCreatorClick();
  EXPECT_EQ(platform.shell.opened, QStringList{kCreatorPageAddress});
}

TEST_F(SetupForm, FailedInstallationStaysOnTheReadyPage) {
  TFmTavoSetup& f = open(false);
  f.EdInstallPath->setText(QString::fromStdString(t / "Tavo Player/"));
  // The first Next accepts the path and shows Ready; the second starts the installation. The
  // file-operation window then cancels at entry 2, which every entry reaches because of the zero
  // progress interval set in open().
  f.BtnNextClick();
  platform.fileOperationUi.cancelAtEntry = 2;
  f.BtnNextClick();
  EXPECT_EQ(f.page(), Page::Ready);
  EXPECT_EQ(platform.messages.texts(), QStringList{"Presentation was not installed."});
  // After a cancel, no project is in the player's settings.
  EXPECT_TRUE(PlayerSettings(platform.platform().registry).projects().empty());
}

// The whole road through the form, with each combination of the launcher boxes.
TEST_F(SetupForm, InstallsAndWritesTheTickedLaunchers) {
  // Each row pairs the two boxes with the places of the created shortcuts, in order.
  // "Programs\Tavo Player" is always present, Desktop comes before it when ticked, and an empty
  // place follows it when the start-menu box is ticked.
  struct Row {
    bool desktop, startMenu;
    QStringList places;
  };
  const Row rows[] = {
      {false, false, {"Programs\\Tavo Player"}},
      {true, false, {"Desktop", "Programs\\Tavo Player"}},
      {false, true, {"Programs\\Tavo Player", ""}},
      {true, true, {"Desktop", "Programs\\Tavo Player", ""}},
  };
  for (const Row& r : rows) {
    // The platform lives across rows, so the shortcut records from the previous row are cleared
    // here. The log-in entry is cleared at the end of each row.
    platform.shortcuts.created.clear();
    TFmTavoSetup& f = open(false);
    const std::string folder = t / "Tavo Player/";
    f.EdInstallPath->setText(QString::fromStdString(folder));
    f.BtnNextClick();
    f.BtnNextClick();
    // Installing again into the same folder on later rows must still reach Complete. On failure,
    // the shown messages are printed.
    ASSERT_EQ(f.page(), Page::Complete) << platform.messages.texts().join("; ").toStdString();
    // The Complete page drops both panels and shrinks to 340 x 151.
    EXPECT_EQ(client(), QSize(340, 151));
    EXPECT_FALSE(f.PnTop->isVisible());
    EXPECT_FALSE(f.PnBottom->isVisible());
    EXPECT_TRUE(std::filesystem::exists(folder + "Harbour Town/Town News/!Tavo.ini"));

    f.CkBxDesktop->setChecked(r.desktop);
    f.CkBxStartMenu->setChecked(r.startMenu);
    // OK writes the shortcuts for the ticked boxes, then moves on to the DownloadNew page.
    f.BtnOK->click();
    QStringList places;
    for (const auto& c : platform.shortcuts.created) {
      places << c.place;
      EXPECT_EQ(c.linkFileName, "Tavo Player - Harbour Town.lnk");
      EXPECT_EQ(c.target, QString::fromStdString(folder + "TavoPlayer"));
      EXPECT_EQ(c.arguments, "");
    }
    EXPECT_EQ(places, r.places);
    // Whatever is ticked, the installed player starts at log-in, with no
    // argument: it then shows the installed presentations.
    ASSERT_EQ(platform.shortcuts.atLogin.count("TavoPlayer"), 1u);
    EXPECT_EQ(platform.shortcuts.atLogin["TavoPlayer"].target, QString::fromStdString(folder + "TavoPlayer"));
    EXPECT_EQ(platform.shortcuts.atLogin["TavoPlayer"].arguments, "");
    platform.shortcuts.atLogin.clear();
    EXPECT_EQ(f.page(), Page::DownloadNew);
    EXPECT_EQ(f.windowTitle(), "Download New Content - Harbour Town");
    // No on the download question closes the wizard.
    f.BtnDownloadNo->click();
    EXPECT_FALSE(f.isVisible());
  }
}

}  // namespace
}  // namespace tavo::player
