// SPDX-License-Identifier: Apache-2.0
// Every form that shows and saves text of a presentation file goes through
// the one text-encoding rule: Windows-1252 text shows as its characters, an
// unchanged text keeps its bytes, an edited one is stored single-byte when it
// can be and as UTF-8 (the author told once) when it cannot.

#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <functional>

#include "common/widgets/TQxGrid.h"
#include "creator/wizard/TFmStep10.h"
#include "creator/wizard/TFmStep4.h"
#include "creator/wizard/TFmStep5.h"
#include "creator/wizard/TFmStep8.h"
#include "creator/wizard/TFmStep9.h"
#include "creator/wizard/TFmTickerText.h"
#include "creator/wizard/TFmEmbedded.h"
#include "format/ProfileFile.h"
#include "tests/creator/CreatorFixture.h"

namespace tavo::creator::test {
namespace {

namespace fs = std::filesystem;

// One place where a form shows a stored text and the author may change it.
struct Form {
  const char* name;
  int step;                 // the wizard step; 0 for the ticker text editor
  const char* file;         // inside the presentation folder
  std::string content;      // the file, holding the text "Caf\xE9 Concerts"
  const char* section;      // where the text is stored; null: the first line of a ticker file
  const char* key;
  std::function<QString(QWidget&)> shown;
  std::function<void(QWidget&, const QString&)> type;
};

const std::string kStored = "Caf\xE9 Concerts";

std::vector<Form> forms() {
  auto grid = [](QWidget& w) -> TQxGrid& { return *w.findChild<TQxGrid*>(); };
  return {
      {"Step 4 caption", 4, "A/!Tavo.ini", "[Sponsor Options]\r\nCaption Text=" + kStored + "\r\n", "Sponsor Options",
       "Caption Text", [](QWidget& w) { return dynamic_cast<TFmStep4&>(w).CBxCaption->currentText(); },
       [](QWidget& w, const QString& t) { dynamic_cast<TFmStep4&>(w).CBxCaption->setEditText(t); }},
      {"Step 4 logo link", 4, "A/!Tavo.ini", "[Sponsor Options]\r\nSponsor Logo Link=" + kStored + "\r\n",
       "Sponsor Options", "Sponsor Logo Link",
       [](QWidget& w) { return dynamic_cast<TFmStep4&>(w).EdLogoLink->text(); },
       [](QWidget& w, const QString& t) { dynamic_cast<TFmStep4&>(w).EdLogoLink->setText(t); }},
      {"Step 4 graphic title", 4, "A/!Tavo.ini",
       "[Sponsor Options]\r\nSound Player Graphic Link Name=" + kStored + "\r\n", "Sponsor Options",
       "Sound Player Graphic Link Name", [](QWidget& w) { return dynamic_cast<TFmStep4&>(w).EdGraphicTitle->text(); },
       [](QWidget& w, const QString& t) { dynamic_cast<TFmStep4&>(w).EdGraphicTitle->setText(t); }},
      {"ticker text editor", 0, "A/Ticker.txt", kStored + "|\r\n", nullptr, nullptr,
       [grid](QWidget& w) { return grid(w).cell(0, 1); },
       [grid](QWidget& w, const QString& t) { grid(w).setCell(0, 1, t); }},
      {"Step 5 playlist", 5, "A/Playlist.ini", "[Playlist]\r\n1=" + kStored + "\r\n", "Playlist", "1",
       [grid](QWidget& w) { return grid(w).cell(TFmStep5::kColEntry, 1); },
       [grid](QWidget& w, const QString& t) { grid(w).setCell(TFmStep5::kColEntry, 1, t); }},
      {"Step 8 buttons", 8, "A/!Tavo.ini", "[Buttons]\r\nButton1=" + kStored + "\r\nAction1=www.example.com\r\n",
       "Buttons", "Button1", [grid](QWidget& w) { return grid(w).cell(TFmStep8::kColName, 1); },
       [grid](QWidget& w, const QString& t) { grid(w).setCell(TFmStep8::kColName, 1, t); }},
      {"Step 9 search engines", 9, "A/!Tavo.ini",
       "[Search Links]\r\nSearchName1=" + kStored + "\r\nSearchAction1=www.example.com/?q=\r\n", "Search Links",
       "SearchName1", [grid](QWidget& w) { return grid(w).cell(TFmStep9::kColName, 1); },
       [grid](QWidget& w, const QString& t) { grid(w).setCell(TFmStep9::kColName, 1, t); }},
      {"Step 10 reasons", 10, "Project.ini", "", "Download Item List", "1",
       [grid](QWidget& w) { return grid(w).cell(TFmStep10::kColReason, 1); },
       [grid](QWidget& w, const QString& t) { grid(w).setCell(TFmStep10::kColReason, 1, t); }},
  };
}

class FileTextFormsTest : public CreatorFixture {
 protected:
  void prepare(const Form& f) {
    std::string project = "[Subscribers]\r\nSubscriber1=A\r\n[Presentation Options]\r\nStartWith=A\r\n";
    if (std::string(f.file) == "Project.ini") project += "[Download Item List]\r\n1=" + kStored + "\r\n";
    folder = presentation("Show", project);
    fs::create_directories(folder + "A");
    if (std::string(f.file) != "Project.ini") t.write("area/Projects/Show/" + std::string(f.file), f.content);
    startOn("Show");
  }
  // Opens the form, lets `act` work on it, closes it the way an author would.
  void withForm(const Form& f, const std::function<void(QWidget&)>& act) {
    if (f.step == 0) {
      TFmTickerText editor(*session, nullptr, "Ticker.txt", folder + "A");
      editor.FormShow();
      act(editor);
      editor.accept();
      return;
    }
    session->wizard().showWizard();
    session->wizard().showStep(f.step);
    QWidget* page = session->wizard().currentPage();
    ASSERT_NE(page, nullptr) << f.name;
    act(*page);
    session->wizard().showStep(1);
  }
  std::string stored(const Form& f) {
    const std::string path = folder + f.file;
    if (!f.section) return read(path).substr(0, read(path).find('|'));
    const std::string value = ProfileFile::load(path).value(f.section, f.key).value_or("<missing>");
    return value.substr(0, value.find('|'));
  }
  // Back to an empty work area for the next form.
  void reset() {
    session.reset();
    fs::remove_all(area);
    platform.messages.shown.clear();
  }
  std::string folder;
};

TEST_F(FileTextFormsTest, AnUnchangedTextKeepsItsBytesAndShowsItsCharacters) {
  for (const Form& f : forms()) {
    SCOPED_TRACE(f.name);
    prepare(f);
    withForm(f, [&](QWidget& w) { EXPECT_EQ(f.shown(w), QString::fromUtf8("Café Concerts")); });
    EXPECT_EQ(stored(f), kStored);
    EXPECT_EQ(messageTexts(), QStringList());
    reset();
  }
}

TEST_F(FileTextFormsTest, AnEditedTextIsStoredSingleByteWhenItCanBe) {
  for (const Form& f : forms()) {
    SCOPED_TRACE(f.name);
    prepare(f);
    withForm(f, [&](QWidget& w) { f.type(w, QString::fromUtf8("Déjà vu")); });
    EXPECT_EQ(stored(f), "D\xE9j\xE0 vu");
    EXPECT_EQ(messageTexts(), QStringList());
    reset();
  }
}

TEST_F(FileTextFormsTest, ATextWithoutASingleByteCodeIsStoredAsUtf8AndTheAuthorToldOnce) {
  for (const Form& f : forms()) {
    SCOPED_TRACE(f.name);
    prepare(f);
    withForm(f, [&](QWidget& w) { f.type(w, QString::fromUtf8("Ω café")); });
    EXPECT_EQ(stored(f), "\xCE\xA9 caf\xC3\xA9");
    // A second save of such a text tells nothing more.
    withForm(f, [&](QWidget& w) { f.type(w, QString::fromUtf8("Ω again")); });
    EXPECT_EQ(stored(f), "\xCE\xA9 again");
    EXPECT_EQ(messageTexts(), QStringList{kStoredAsUtf8Notice});
    reset();
  }
}

// A text stored as UTF-8 by some other program keeps its bytes too, although
// the creator would store its characters single-byte.
TEST_F(FileTextFormsTest, AnUnchangedUtf8TextKeepsItsBytes) {
  Form f = forms()[0];
  f.content = "[Sponsor Options]\r\nCaption Text=Caf\xC3\xA9 Concerts\r\n";
  prepare(f);
  withForm(f, [&](QWidget& w) { EXPECT_EQ(f.shown(w), QString::fromUtf8("Café Concerts")); });
  EXPECT_EQ(stored(f), "Caf\xC3\xA9 Concerts");
}

}  // namespace
}  // namespace tavo::creator::test
