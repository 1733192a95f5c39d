// SPDX-License-Identifier: Apache-2.0
#pragma once
// A creator on a temporary work area with the test platform and prompts
// answered from a script: what the wizard's and the publisher's tests start
// from. They run on a session (the presentation, TavoCreator.ini, the context
// and the wizard on it) without the creator's bar; the bar's own tests add it
// (tests/creator/main/BarFixture.h).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorDialogs.h"
#include "creator/main/CreatorSession.h"
#include "creator/main/Publisher.h"
#include "creator/wizard/TFmEmbedded.h"
#include "creator/wizard/TFmWizard.h"
#include "format/ProfileFile.h"
#include "platform/testing/TestPlatform.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator::test {

class ScriptedDialogs : public CreatorDialogs {
 public:
  QString askNewName(const QString& kind, const QString& targetFolder) override {
    newNameKinds.push_back(kind);
    newNameFolders.push_back(targetFolder);
    if (newNames.empty()) return {};  // an unscripted prompt is cancelled
    QString answer = newNames.front();
    newNames.pop_front();
    return answer;
  }
  std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& text) override {
    inputs.push_back({caption, prompt, text});
    if (inputAnswers.empty()) return std::nullopt;
    const bool given = inputAnswers.front().has_value();
    const QString answer = given ? *inputAnswers.front() : QString();
    inputAnswers.pop_front();
    if (!given) return std::nullopt;
    return answer;
  }
  std::optional<std::pair<QString, QString>> getTwoStrings(const TwoStringsRequest& request) override {
    twoStringRequests.push_back(request);
    if (twoStringAnswers.empty()) return std::nullopt;
    const bool given = twoStringAnswers.front().has_value();
    const std::pair<QString, QString> answer = given ? *twoStringAnswers.front() : std::pair<QString, QString>();
    twoStringAnswers.pop_front();
    if (!given) return std::nullopt;
    return answer;
  }
  Pick pickFolder(const QString& caption, const QString& pathPattern, const QString& prompt) override {
    Pick pick;
    pick.offered = static_cast<int>(listVisibleSubfoldersSorted(folderOf(pathPattern.toStdString())).size());
    if (pick.offered == 0) return pick;
    picksShown.push_back({caption, pathPattern, prompt});
    if (!pickAnswers.empty()) {
      pick.choice = pickAnswers.front();
      pickAnswers.pop_front();
    }
    return pick;
  }
  // Prints to the PDF file `printToPdf` names; without one the print dialog is cancelled.
  bool choosePrinter(QPrinter& printer, QWidget*) override {
    if (printToPdf.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printToPdf);
    return true;
  }
  void showWarning(const QString& message) override { warnings.push_back(message); }
  void showAbout() override { ++aboutShown; }

  struct Shown {
    QString caption, second, third;
  };
  std::deque<QString> newNames;
  QStringList newNameKinds, newNameFolders;
  std::deque<std::optional<QString>> inputAnswers;
  std::vector<Shown> inputs;
  std::deque<std::optional<QString>> pickAnswers;
  std::vector<Shown> picksShown;
  std::vector<TwoStringsRequest> twoStringRequests;
  std::deque<std::optional<std::pair<QString, QString>>> twoStringAnswers;
  QStringList warnings;
  int aboutShown = 0;
  QString printToPdf;
};

class RecordingPublisher : public Publisher {
 public:
  void open(Page page) override { opened.push_back(page); }
  std::vector<Page> opened;
};

// The temporary work area, the test platform, the scripted prompts and the
// recording publisher.
class WorkAreaFixture : public ::testing::Test {
 protected:
  WorkAreaFixture() : area(t.path() + "area/") {}

  // A presentation folder with a Project.ini.
  std::string presentation(const std::string& name, const std::string& projectIni = "") {
    t.write("area/Projects/" + name + "/Project.ini", projectIni);
    return area + "Projects/" + name + "/";
  }
  std::string settingsFile() const { return area + "TavoCreator.ini"; }
  void writeSettings(const std::string& bytes) { t.write("area/TavoCreator.ini", bytes); }
  std::string read(const std::string& path) const { return tavo::test::readFile(path); }
  QStringList messageTexts() const { return platform.messages.texts(); }

  tavo::test::TempFolder t;
  std::string area;
  platform::testing::TestPlatform platform{"TavoCreator"};
  ScriptedDialogs dialogs;
  RecordingPublisher publisher;
};

class CreatorFixture : public WorkAreaFixture {
 protected:
  ~CreatorFixture() override {
    panel.reset();  // the pages go before the wizard is hidden and the session freed
    if (session) session->wizard().hide();
  }

  // Starts the creator on the work area: TavoCreator.ini not read yet, no
  // presentation open.
  CreatorSession& start(const QStringList& arguments = {}) {
    session = std::make_unique<CreatorSession>(platform.platform(), dialogs, publisher, area, arguments);
    return *session;
  }
  // A started creator with `name` reopened as the last presentation (through
  // TavoCreator.ini's CurProject).
  CreatorSession& startOn(const std::string& name) {
    if (!isFolder(area + "Projects/" + name)) presentation(name);
    writeSettings("[General]\r\nCurProject=" + name + "\r\n");
    start();
    EXPECT_TRUE(session->reopenLastPresentation());
    return *session;
  }
  // A wizard page of the started creator, embedded in `panel` and shown as
  // the wizard shows it. The panel owns it.
  template <typename Page>
  Page& openPage() {
    auto* page = TFmEmbedded::CreateEmbedded<Page>(*session, panel.get());
    page->FormShow();
    return *page;
  }

  std::unique_ptr<CreatorSession> session;
  // Where the tests embed pages, as the wizard embeds its current page.
  std::unique_ptr<QWidget> panel = std::make_unique<QWidget>();
};

// A started creator on the presentation "Show" with the content providers A
// and B (folders only), A current: what the pages of one provider start from.
// `settings` adds lines to TavoCreator.ini after its [General] section.
class PageFixture : public CreatorFixture {
 protected:
  explicit PageFixture(const std::string& settings = "") {
    show = presentation("Show");
    for (const char* provider : {"A", "B"}) std::filesystem::create_directories(show + provider);
    writeSettings("[General]\r\nCurProject=Show\r\n" + settings);
    start();
    session->reopenLastPresentation();
    session->presentation.currentProvider = 0;
  }
  std::string show;  // the presentation folder
};

// Opens a grid cell's editor and types into it, leaving the editor open, as
// an author does who then clicks elsewhere.
inline void typeIntoOpenEditor(TQxGrid& grid, int col, int row, const QString& text) {
  grid.setFocus();
  grid.setCurrentCell(col, row);
  grid.edit(grid.model()->index(row - grid.FixedRows(), col - grid.FixedCols()));
  // The open editor of the current cell (an earlier cell's closed editor may
  // not be deleted yet).
  auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText(text);
}

}  // namespace tavo::creator::test
