// SPDX-License-Identifier: Apache-2.0
// The wizard's step switch, its guard, its buttons and its pages' life.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <filesystem>

#include "creator/wizard/TFmCustWizardPage.h"
#include "creator/wizard/TFmMoreInfo.h"
#include "creator/wizard/TFmSamples.h"
#include "creator/wizard/TFmStep0.h"
#include "format/ProfileFile.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// Tests the wizard window: its step buttons and their colours, the page shown for each of steps 0
// to 11, Prior and Next, and the request for a first provider before step 5. It also covers
// closing with saved settings, the More Info and Samples windows, and the object names of the
// controls. openOn() creates presentation Show, with or without the provider folder News, starts
// on it and shows the wizard. pageTitle() reads the title label from either page base, since the
// step 0 page is not a TFmCustWizardPage, and returns an empty string for any other page.
class WizardTest : public CreatorFixture {
 protected:
  TFmWizard& openOn(bool withProvider) {
    const std::string p = presentation("Show", withProvider ? "[Subscribers]\r\nSubscriber1=News\r\n" : "");
    if (withProvider) fs::create_directories(p + "News");
    startOn("Show");
    session->wizard().showWizard();
    return session->wizard();
  }
  QString pageTitle(TFmWizard& w) {
    QWidget* page = w.currentPage();
    if (auto* base = dynamic_cast<TFmCustWizardPage*>(page)) return base->LbTitle->text();
    if (auto* zero = dynamic_cast<TFmStep0*>(page)) return zero->LbTitle->text();
    return {};
  }
};

TEST_F(WizardTest, ShowingStartsAtWhatYouNeed) {
  TFmWizard& w = openOn(true);
  EXPECT_EQ(w.size(), QSize(754, 500));
  EXPECT_EQ(w.selectedStep(), 0);
  EXPECT_EQ(pageTitle(w), "What You Need to Complete The Tavo Creator Wizard");
  EXPECT_EQ(w.BtnPrint->text(), "Print Tavo Need List");
  EXPECT_FALSE(w.BtnPrev->isEnabled());
  EXPECT_TRUE(w.BtnNext->isEnabled());
  EXPECT_FALSE(w.BtnItemUp->isEnabled());
  // Red marks the selected step, maroon a step not yet visited, and green one already visited.
  EXPECT_EQ(w.stepColour(0), "red");  // selected
  EXPECT_EQ(w.stepColour(1), "maroon");
  w.showStep(1);
  EXPECT_EQ(w.stepColour(0), "green");
  // The button puts number and name on three lines; the tooltip gives the name alone.
  EXPECT_EQ(w.BtnSteps[3]->text(), "3\nCreate\nThumbnails");
  EXPECT_EQ(w.BtnSteps[3]->toolTip(), "Create Thumbnails");
}

TEST_F(WizardTest, NextWalksEveryStepWithOnePageAliveAndVisitedStepsGreen) {
  TFmWizard& w = openOn(true);
  for (int step = 1; step <= 11; ++step) {
    w.BtnNextClick();
    EXPECT_EQ(w.selectedStep(), step);
    EXPECT_TRUE(w.BtnSteps[step]->isChecked());
    EXPECT_EQ(w.stepColour(step), "red");
    EXPECT_EQ(w.stepColour(step - 1), "green");
    EXPECT_EQ(w.printTag(), step);
    // stepInfo holds each step's expected print caption, title and whether the item move buttons
    // are enabled.
    EXPECT_EQ(w.BtnPrint->text().toStdString(), std::string(stepInfo(step).printCaption));
    EXPECT_EQ(w.BtnItemUp->isEnabled(), stepInfo(step).itemMoves);
    EXPECT_EQ(pageTitle(w).toStdString(), std::string(stepInfo(step).title));
    // Exactly one page exists at a time, so the previous page is gone once the next one shows.
    EXPECT_EQ(w.PnMiddle->findChildren<TFmEmbedded*>().size(), 1);
  }
  EXPECT_FALSE(w.BtnNext->isEnabled());
  w.BtnNextClick();  // nothing past step 11
  EXPECT_EQ(w.selectedStep(), 11);
  w.BtnPrevClick();
  EXPECT_EQ(w.selectedStep(), 10);
  // Prior on step 0 stays on step 0.
  w.showStep(0);
  w.BtnPrevClick();
  EXPECT_EQ(w.selectedStep(), 0);
}

TEST_F(WizardTest, PagesHideTheSelectorOnSteps1To3And11) {
  TFmWizard& w = openOn(true);
  for (int step = 1; step <= 11; ++step) {
    w.showStep(step);
    auto* page = dynamic_cast<TFmCustWizardPage*>(w.currentPage());
    ASSERT_NE(page, nullptr);
    // The provider selector is hidden on steps 1 to 3 and on step 11.
    const bool hidden = step <= 3 || step == 11;
    EXPECT_EQ(page->PnProviders->isVisibleTo(page), !hidden) << step;
    EXPECT_EQ(page->stepNumber, step);
    // providerFolder is the presentation folder followed by the current provider's name.
    EXPECT_EQ(page->providerFolder, session->presentation.presentationFolder + "News") << step;
  }
}

TEST_F(WizardTest, Step5WithoutProvidersAndTheNameCancelledStaysOnStep1) {
  TFmWizard& w = openOn(false);
  // With no provider, the wizard asks for one. No name is queued, so the request is cancelled and
  // the wizard falls back to step 1 with all its buttons.
  w.showStep(5);
  EXPECT_EQ(dialogs.newNameKinds, QStringList{"content provider"});
  EXPECT_EQ(w.selectedStep(), 1);
  EXPECT_TRUE(w.BtnSteps[1]->isChecked());
  EXPECT_EQ(w.BtnPrint->text(), "Print Provider List");
  EXPECT_EQ(w.printTag(), 1);
  EXPECT_TRUE(w.BtnItemUp->isEnabled());
  EXPECT_EQ(pageTitle(w), "Step 1 - Define Content Providers");
  EXPECT_EQ(messageTexts(), QStringList{"You must enter a content provider before you can add any other data."});
}

TEST_F(WizardTest, Step5WithANewFirstProviderGoesThere) {
  TFmWizard& w = openOn(false);
  // The queued name answers the provider request, so the provider is created, becomes index 0, and
  // step 5 opens.
  dialogs.newNames = {"News"};
  w.showStep(5);
  EXPECT_EQ(w.selectedStep(), 5);
  EXPECT_EQ(session->presentation.currentProvider, 0);
  EXPECT_TRUE(fs::is_directory(session->presentation.presentationFolder + "News"));
}

TEST_F(WizardTest, TheCloseBoxClosesThePageLikeTheCloseButton) {
  TFmWizard& w = openOn(true);
  w.showStep(5);
  auto* page = dynamic_cast<TFmCustWizardPage*>(w.currentPage());
  ASSERT_NE(page, nullptr);
  // Values changed on the page must reach the settings when the wizard closes.
  page->initialDir = "/home/u/Pictures";
  page->overwritePrompt = true;
  w.close();  // what the title bar's close box does
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.currentPage(), nullptr);
  const ProfileFile settings = ProfileFile::load(settingsFile());
  EXPECT_EQ(settings.value("General", "InitialDir"), "/home/u/Pictures");
  EXPECT_EQ(settings.value("General", "OverwritePrompt"), "1");
  // The next page starts from what the closed one remembered.
  w.showWizard();
  w.showStep(8);
  // The new page starts from the initialDir saved by the closed page.
  EXPECT_EQ(dynamic_cast<TFmCustWizardPage*>(w.currentPage())->initialDir, "/home/u/Pictures");
}

TEST_F(WizardTest, ASavingErrorOnCloseIsShownAndTheWizardStillCloses) {
  TFmWizard& w = openOn(true);
  w.showStep(5);
  fs::remove(settingsFile());
  // A directory in place of the settings file makes saving fail.
  fs::create_directory(settingsFile());
  // Closing still completes: the page is gone and an error message is shown.
  w.BtnCloseClick();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.currentPage(), nullptr);
  ASSERT_FALSE(platform.messages.shown.empty());
  EXPECT_EQ(platform.messages.shown.back().kind, platform::testing::TestMessages::Kind::Error);
}

TEST_F(WizardTest, ProgramEndClosesTheOpenPage) {
  TFmWizard& w = openOn(true);
  w.showStep(4);
  session->end(false);
  EXPECT_FALSE(w.isVisible());
  // Ending the program saves the settings, including the current project.
  EXPECT_TRUE(ProfileFile::load(settingsFile()).hasKey("General", "OverwritePrompt"));
  EXPECT_EQ(readProfileString(settingsFile(), "General", "CurProject", ""), "Show");
}

TEST_F(WizardTest, MoreInfoShowsTheStepsPageAndWalksTheList) {
  TFmWizard& w = openOn(true);
  fs::create_directories(area + "Help");
  for (const char* page : {"Step1.htm", "Step2.htm", "Cast.htm"})
    t.write(std::string("area/Help/") + page, std::string("<html><body><p>") + page + "</p></body></html>");
  // The More Info window opens on topic 1. The offsets of its position are not explained here.
  TFmMoreInfo info(*session, 1, &w);
  EXPECT_EQ(info.pos(), QPoint(w.geometry().left(), w.geometry().top() + 59));
  EXPECT_EQ(info.windowTitle(), "More Info - Step 1 Content Providers");
  EXPECT_EQ(info.LBxSteps->currentRow(), 0);
  EXPECT_EQ(info.shownFile(), "Step1.htm");
  EXPECT_TRUE(info.WebBrowser->toPlainText().contains("Step1.htm"));
  // Topic is the list row plus one, so one step forward shows Step2.htm.
  info.BtnNextArrowClick();
  EXPECT_EQ(info.topic(), 2);
  EXPECT_EQ(info.shownFile(), "Step2.htm");
  info.BtnNextArrowClick();  // Step3.htm is missing: the page stays
  EXPECT_EQ(info.topic(), 3);
  EXPECT_EQ(info.shownFile(), "Step2.htm");
  EXPECT_EQ(info.windowTitle(), "More Info - Step 3 Create Thumbnails");
  // Row 11 is topic 12, whose page is Cast.htm.
  info.LBxSteps->setCurrentRow(11);
  EXPECT_EQ(info.topic(), 12);
  EXPECT_EQ(info.shownFile(), "Cast.htm");
  // Past the last topic, the next arrow is disabled; at the first, the prior arrow is disabled.
  info.BtnNextArrowClick();
  EXPECT_FALSE(info.BtnNextArrow->isEnabled());
  info.LBxSteps->setCurrentRow(0);
  info.BtnPriorArrowClick();
  EXPECT_FALSE(info.BtnPriorArrow->isEnabled());
  EXPECT_TRUE(info.BtnNextArrow->isEnabled());
  info.BtnCompleteInstructionsClick();
  EXPECT_EQ(platform.shell.opened, QStringList{QString::fromStdString(area + "Help/TavoUserGuide.htm")});
}

TEST_F(WizardTest, SamplesShowTheirTopicsPage) {
  for (int topic : {1, 5, 8, 11}) {
    TFmSamples samples(topic);
    // Topic n shows page n-1 of PgSamples.
    EXPECT_EQ(samples.PgSamples->currentIndex(), topic - 1);
    EXPECT_NE(sampleText(topic), sampleText(2)) << topic;  // a page of its own, not the empty one
  }
}

TEST_F(WizardTest, WhatYouNeedOpensTopicsOneToTenAndPublishing) {
  // topicOf maps a label index to a topic: indexes 0 to 9 give topics 1 to 10, and index 10 gives
  // 12, so topic 11 is skipped.
  EXPECT_EQ(TFmStep0::topicOf(0), 1);
  EXPECT_EQ(TFmStep0::topicOf(9), 10);
  EXPECT_EQ(TFmStep0::topicOf(10), 12);
  TFmWizard& w = openOn(true);
  auto* zero = dynamic_cast<TFmStep0*>(w.currentPage());
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->LbStep[0]->text(), "Step 1.");
  EXPECT_EQ(zero->LbStep[10]->text(), "Publish Presentation - ");
  zero->BtnCompleteInstructionsClick();
  EXPECT_EQ(platform.shell.opened, QStringList{QString::fromStdString(area + "Help/TavoUserGuide.htm")});
}

// Screen tools and tests find the wizard's controls by name: on every step, each
// control the author works with (not the parts a control is made of) has an
// object name of its own, and the page is named after its class.
TEST_F(WizardTest, EveryStepNamesItsControls) {
  TFmWizard& w = openOn(true);
  EXPECT_EQ(w.objectName(), "TFmWizard");
  // Only these widget kinds count as controls the author works with.
  auto isControl = [](QWidget* widget) {
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
           qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
  };
  for (int step = 0; step <= 11; ++step) {
    w.showStep(step);
    QWidget* page = w.currentPage();
    ASSERT_NE(page, nullptr);
    SCOPED_TRACE(page->objectName().toStdString());
    // Each page is named after its class, "TFmStep" plus the step number.
    EXPECT_EQ(page->objectName(), step == 0 ? QString("TFmStep0") : QString("TFmStep%1").arg(step));
    // The set is created for each step, so a name only has to be unique within its page.
    QSet<QString> names;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
      if (!isControl(widget)) continue;
      bool part = false;  // inside another control (a grid's button, a combo box's list)
      // Walks up the parents to the page. If any of them is a control, this widget is part of that
      // control and is skipped.
      for (QWidget* up = widget->parentWidget(); up && up != page; up = up->parentWidget()) part = part || isControl(up);
      if (part) continue;
      const QString name = widget->objectName();
      EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className() << " "
                                   << widget->property("text").toString().toStdString();
      // Duplicates are checked only for non-empty names, so an unnamed control is reported once,
      // not also as a duplicate.
      if (!name.isEmpty()) {
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
      }
      names.insert(name);
    }
  }
}

}  // namespace
}  // namespace tavo::creator::test
