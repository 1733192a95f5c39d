// SPDX-License-Identifier: Apache-2.0
// The search engine library "TavoSearch.ini" and a content provider's search
// rows: the library made on first use, engines stored and found without
// regard to case, the row an added engine takes, and the rows written for
// the player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "creator/logic/SearchEngines.h"
#include "format/ProfileFile.h"
#include "format/ProviderSettings.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using tavo::test::TempFolder;
using tavo::test::readFile;

std::vector<std::string> namesOf(const std::vector<SearchEngine>& engines) {
  std::vector<std::string> names;
  for (const SearchEngine& e : engines) names.push_back(e.name);
  return names;
}

TEST(SearchEngines, ANewLibraryHoldsTheSeventeenEnginesInTheirOrder) {
  const struct Default {
    const char* name;
    bool withScheme;     // "http://" + host, else the host alone
    const char* ending;  // the path and query up to the query key
  } defaults[] = {
      {"All The Web", true, "/search?cat=web&q"},
      {"Alta Vista", false, "/sites/search/web?q"},
      {"AOL Search", true, "/dirsearch.adp?query"},
      {"Ask Jeeves", true, "/main/askjeeves.asp?ask"},
      {"Dogpile", true, "/texis/search?q"},
      {"Excite", true, "/dog/results?otmpl=dog/webresults.htm&qkw"},
      {"Hotbot", true, "/?query"},
      {"Google", false, "/search?q"},
      {"LookSmart", false, "/r_search?look=&key"},
      {"Lycos", true, "/default.asp?query"},
      {"MetaCrawler", true, "/texis/search?q"},
      {"MSN", true, "/results.asp?q"},
      {"Northern Light", true, "/nlquery.fcg?qr"},
      {"Overture", false, "/d/search/?Keywords"},
      {"Teoma", true, "/search?q"},
      {"Yahoo!", true, "/bin/search?p"},
      {"WebCrawler", true, "/dog/results?otmpl=dog/webresults.htm&qkw"},
  };
  TempFolder t;
  const std::string area = t.mkdir("area/");
  const SearchLibrary first = loadSearchLibrary(area);
  EXPECT_TRUE(first.created);
  EXPECT_EQ(first.error, "");
  ASSERT_EQ(first.engines.size(), std::size(defaults));
  for (std::size_t i = 0; i < std::size(defaults); ++i) {
    const Default& d = defaults[i];
    const std::string& s = first.engines[i].searchString;
    EXPECT_EQ(first.engines[i].name, d.name) << i;
    EXPECT_EQ(s.rfind("http://", 0) == 0, d.withScheme) << d.name << ": " << s;
    ASSERT_GE(s.size(), std::string(d.ending).size()) << d.name;
    EXPECT_EQ(s.substr(s.size() - std::string(d.ending).size()), d.ending) << d.name << ": " << s;
  }
  // The file holds them in that order, and the next reading creates nothing.
  EXPECT_EQ(namesOf(loadSearchLibrary(area).engines), namesOf(first.engines));
  EXPECT_FALSE(loadSearchLibrary(area).created);
  EXPECT_EQ(ProfileFile::load(area + "TavoSearch.ini").sectionEntries("Search Engines").size(), 17u);
}

TEST(SearchEngines, TheAuthorsLibraryIsReadAsItIsWithoutDefaultsAdded) {
  TempFolder t;
  t.write("area/TavoSearch.ini",
          "[Search Engines]\r\nMine=http://mine.example.org/find?w\r\nmine=http://second/?x\r\n"
          "Caf\xE9=http://cafe/?q\r\n");
  const SearchLibrary library = loadSearchLibrary(t / "area/");
  EXPECT_FALSE(library.created);
  // A key written twice counts once, with its first value; texts arrive as UTF-8.
  ASSERT_EQ(library.engines.size(), 2u);
  EXPECT_EQ(library.engines[0].name, "Mine");
  EXPECT_EQ(library.engines[0].searchString, "http://mine.example.org/find?w");
  EXPECT_EQ(library.engines[1].name, "Caf\xC3\xA9");
  // An empty file is the author's choice too.
  t.write("area/TavoSearch.ini", "");
  EXPECT_TRUE(loadSearchLibrary(t / "area/").engines.empty());
}

TEST(SearchEngines, WhenTheLibraryCannotBeReadOrMadeTheDefaultsAreStillOffered) {
  TempFolder t;
  t.write("area", "a file where the work area should be");
  const SearchLibrary library = loadSearchLibrary(t / "area/");
  EXPECT_FALSE(library.created);
  EXPECT_NE(library.error.find("TavoSearch.ini"), std::string::npos) << library.error;
  EXPECT_EQ(namesOf(library.engines), namesOf(defaultSearchEngines()));
  EXPECT_EQ(readFile(t / "area"), "a file where the work area should be");

  // A library that is there but cannot be read is not written over.
  t.mkdir("other/TavoSearch.ini");
  const SearchLibrary unread = loadSearchLibrary(t / "other/");
  EXPECT_FALSE(unread.created);
  EXPECT_NE(unread.error.find("cannot be read"), std::string::npos) << unread.error;
  EXPECT_EQ(namesOf(unread.engines), namesOf(defaultSearchEngines()));
  EXPECT_TRUE(std::filesystem::is_directory(t / "other/TavoSearch.ini"));
}

TEST(SearchEngines, StoringAddsANewKeyOrReplacesTheStringOfOneInAnyCase) {
  TempFolder t;
  const std::string area = t.mkdir("area/");
  t.write("area/TavoSearch.ini", "[Search Engines]\r\nGoogle=old/?q\r\nCaf\xE9=old-cafe/?q\r\n");
  const struct Case {
    SearchEngine engine;
    bool stored;
  } cases[] = {
      {{"Bing", "http://bing.example.com/search?q"}, true},
      {{"GOOGLE", "new/?q"}, true},                  // the key there already, in other letters
      {{"CAF\xC3\x89", "new-cafe/?q"}, true},        // so also beyond ASCII
      {{"Search = Find", "x/?q"}, false},            // "=" would end the key
      {{"[Section", "x/?q"}, false},                 // would start a section
      {{"", "x/?q"}, false},
      {{"   ", "x/?q"}, false},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(storeSearchEngine(area, c.engine, &error), c.stored) << c.engine.name;
    EXPECT_EQ(error.empty(), c.stored) << c.engine.name << ": " << error;
  }
  const std::vector<SearchEngine> engines = loadSearchLibrary(area).engines;
  EXPECT_EQ(namesOf(engines), (std::vector<std::string>{"Google", "Caf\xC3\xA9", "Bing"}));
  EXPECT_EQ(engines[0].searchString, "new/?q");
  EXPECT_EQ(engines[1].searchString, "new-cafe/?q");
  // The file keeps single-byte text.
  EXPECT_NE(readFile(area + "TavoSearch.ini").find("Caf\xE9=new-cafe/?q"), std::string::npos);

  const struct Find {
    const char* name;
    std::optional<std::size_t> at;
  } finds[] = {{"google", 0}, {"GOOGLE", 0}, {"caf\xC3\xA9", 1}, {"Bing", 2}, {"Goog", std::nullopt},
               {"", std::nullopt}, {"Google ", std::nullopt}};
  for (const Find& f : finds) EXPECT_EQ(findLibraryKey(engines, f.name), f.at) << f.name;
}

TEST(SearchEngines, TheRowAnAddedEngineTakes) {
  const std::vector<std::string> ten = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
  std::vector<std::string> tenThenEmpty = ten;
  tenThenEmpty.push_back("");
  std::vector<std::string> elevenFilled = ten;
  elevenFilled.push_back("K");
  const struct Case {
    std::vector<std::string> names;  // the Search Engine column from row 1
    const char* name;
    std::optional<int> row;
  } cases[] = {
      {{}, "Google", 1},
      {{"Google"}, "Yahoo!", 2},
      {{"A", "", "C"}, "Google", 2},  // the first empty row
      {{"", "", ""}, "Google", 1},
      {{"A", "B"}, "Google", 3},      // rows below the ones given are empty
      {{"Google"}, "Google", std::nullopt},          // in the grid already
      {{"A", "", "Google"}, "Google", std::nullopt},  // wherever it is
      {{"google"}, "Google", 2},      // names are compared exactly
      {{"Google "}, "Google", 2},
      {ten, "K", 10},                 // all ten filled: row 10 is replaced
      {ten, "J", std::nullopt},
      {tenThenEmpty, "K", 10},        // only rows 1 to 10 take an engine
      {elevenFilled, "K", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(rowForEngine(c.names, c.name), c.row) << c.name << " into " << c.names.size();
}

TEST(SearchEngines, FilledRowsAreWrittenUnderTheirRowNumbers) {
  TempFolder t;
  const std::string provider = t.mkdir("Show/A");
  t.write("Show/A/!Tavo.ini",
          "[Search Links]\r\nSearchName7=Old\r\nSearchAction7=http://old/?q\r\n[Buttons]\r\nButton1=Home\r\n");
  const std::vector<provider::GridPair> rows = {
      {"Google", "search8.example.com/search?q"},
      {"", ""},
      {"Caf\xC3\xA9", "http://cafe.example.com/?q"},
      {"Name only", ""},
      {"", "http://action-only/?q"},
  };
  ASSERT_TRUE(saveSearchRows(provider, rows));
  const ProfileFile file = ProfileFile::load(provider + "/!Tavo.ini");
  EXPECT_EQ(file.sectionLines("Search Links"),
            (std::vector<std::string>{"SearchName1=Google", "SearchAction1=search8.example.com/search?q",
                                      "SearchName3=Caf\xE9", "SearchAction3=http://cafe.example.com/?q"}));
  EXPECT_EQ(file.readString("Buttons", "Button1", ""), "Home");
  // The page reads them back into rows 1 and 2.
  EXPECT_THAT(loadSearchRows(provider), ElementsAre(FieldsAre("Google", "search8.example.com/search?q"),
                                                    FieldsAre("Caf\xC3\xA9", "http://cafe.example.com/?q")));

  t.mkdir("Show/B/!Tavo.ini");
  std::string error;
  EXPECT_FALSE(saveSearchRows(t / "Show/B", rows, &error));
  EXPECT_NE(error.find("!Tavo.ini"), std::string::npos) << error;
  EXPECT_TRUE(loadSearchRows(t / "Show/missing").empty());
}

}  // namespace
}  // namespace tavo::creator
