// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/SearchEngines.h"

#include "common/TextEncoding.h"
#include "format/ProfileFile.h"

namespace tavo::creator {

namespace {

// Keeps only the converted bytes from utf8ToFileText. Texts written by storeSearchEngine and
// saveSearchRows pass through here.
std::string fileText(const std::string& utf8) { return utf8ToFileText(utf8).bytes; }

// The n-th default engine's placeholder address: "http://" + host when
// `withScheme`, the host alone otherwise (as the engine's address is usually
// written), then the path and query up to the query key.
SearchEngine placeholder(int n, const char* name, bool withScheme, const std::string& path) {
  const std::string host = "search" + std::to_string(n) + ".example.com";
  return {name, (withScheme ? "http://" : "") + host + path};
}

// The identifier segment of the two engines whose addresses carry one.
constexpr const char* kIdentifierSegment = "/engine-id";
// Engines 6 and 17 both join kIdentifierSegment and this path, so they differ only in their host.
constexpr const char* kResultsPath = "/dog/results?otmpl=dog/webresults.htm&qkw";

// Both sides are case-folded, so "GOOGLE" and "google" name the same key.
bool sameKey(const std::string& a, const std::string& b) { return foldCaseUtf8(a) == foldCaseUtf8(b); }

}  // namespace

const std::vector<SearchEngine>& defaultSearchEngines() {
  // This is a function-local static, so the list is built once, on the first call. The returned
  // reference stays valid for the rest of the program. The language makes that first
  // initialization happen once, even if callers arrive concurrently.
  static const std::vector<SearchEngine> engines = {
      placeholder(1, "All The Web", true, "/search?cat=web&q"),
      placeholder(2, "Alta Vista", false, "/sites/search/web?q"),
      placeholder(3, "AOL Search", true, "/dirsearch.adp?query"),
      placeholder(4, "Ask Jeeves", true, "/main/askjeeves.asp?ask"),
      placeholder(5, "Dogpile", true, "/texis/search?q"),
      placeholder(6, "Excite", true, std::string(kIdentifierSegment) + kResultsPath),
      placeholder(7, "Hotbot", true, "/?query"),
      placeholder(8, "Google", false, "/search?q"),
      placeholder(9, "LookSmart", false, "/r_search?look=&key"),
      placeholder(10, "Lycos", true, "/default.asp?query"),
      placeholder(11, "MetaCrawler", true, "/texis/search?q"),
      placeholder(12, "MSN", true, "/results.asp?q"),
      placeholder(13, "Northern Light", true, "/nlquery.fcg?qr"),
      placeholder(14, "Overture", false, "/d/search/?Keywords"),
      placeholder(15, "Teoma", true, "/search?q"),
      placeholder(16, "Yahoo!", true, "/bin/search?p"),
      placeholder(17, "WebCrawler", true, std::string(kIdentifierSegment) + kResultsPath),
  };
  return engines;
}

std::string searchLibraryPath(const std::string& workArea) { return workArea + kSearchLibraryFile; }

SearchLibrary loadSearchLibrary(const std::string& workArea) {
  SearchLibrary library;
  const std::string path = searchLibraryPath(workArea);
  ProfileFile file = ProfileFile::load(path);
  if (file.unreadable()) {
    // The author still gets the engines to choose from; nothing is written over the file.
    library.error = "The search engine library " + path + " cannot be read";
    library.engines = defaultSearchEngines();
    return library;
  }
  // The defaults are put into the in-memory file before it is saved. The loop below therefore
  // reads them even when save fails, so the author still gets the engines while `error` reports
  // the failed write.
  if (!file.existed()) {
    std::vector<ProfileEntry> entries;
    for (const SearchEngine& e : defaultSearchEngines()) entries.push_back({e.name, e.searchString});
    file.rewriteSection(kSectionSearchEngines, entries);
    std::string why;
    if (file.save(path, &why))
      library.created = true;
    else
      library.error = "The search engine library " + path + " could not be created" + (why.empty() ? "" : ": " + why);
  }
  // Each key is converted back to UTF-8. A later key whose name folds to one already taken is
  // dropped. For example, "Google=a" followed by "google=b" keeps only "Google" with "a".
  for (const ProfileEntry& entry : file.sectionEntries(kSectionSearchEngines)) {
    SearchEngine engine{fileTextToUtf8(entry.key), fileTextToUtf8(entry.value)};
    if (!findLibraryKey(library.engines, engine.name)) library.engines.push_back(std::move(engine));
  }
  return library;
}

bool storeSearchEngine(const std::string& workArea, const SearchEngine& engine, std::string* error) {
  const std::string path = searchLibraryPath(workArea);
  ProfileFile file = ProfileFile::load(path);
  // A false return from writeString is reported as a refused name. The file is then not saved at
  // all.
  if (!file.writeString(kSectionSearchEngines, fileText(engine.name), fileText(engine.searchString))) {
    if (error) *error = "\"" + engine.name + "\" cannot be the name of a search engine";
    return false;
  }
  std::string why;
  if (file.save(path, &why)) return true;
  // The reason that save gives is preferred; the path alone is used only when save gave none.
  if (error) *error = why.empty() ? path + " cannot be written" : why;
  return false;
}

// Linear scan that returns the first match, so with duplicate names the earlier position wins.
std::optional<std::size_t> findLibraryKey(const std::vector<SearchEngine>& engines, const std::string& name) {
  for (std::size_t i = 0; i < engines.size(); ++i)
    if (sameKey(engines[i].name, name)) return i;
  return std::nullopt;
}

// This first check compares exactly and covers every name given, even beyond row 10. For example,
// "google" does not match a row holding "Google".
std::optional<int> rowForEngine(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return std::nullopt;
  // Example: names {"A", "", "C"} with name "D" gives row 2, the first empty one. Names {"A"}
  // gives row 2 as well, because rows past the end of `names` count as empty. Ten filled rows fall
  // through to row 10.
  for (int r = 1; r <= kSearchRows; ++r)
    if (static_cast<std::size_t>(r) > names.size() || names[static_cast<std::size_t>(r - 1)].empty()) return r;
  return kSearchRows;
}

std::vector<provider::GridPair> loadSearchRows(const std::string& providerFolder) {
  const ProfileFile file = ProfileFile::load(provider::settingsFilePath(providerFolder));
  std::vector<provider::GridPair> rows;
  // Read in Editor mode, in file order. Each name and address is converted to UTF-8 for the grid.
  for (const provider::SearchEntry& e : provider::readSearchLinks(file, ReadMode::Editor))
    rows.push_back({fileTextToUtf8(e.name), fileTextToUtf8(e.address)});
  return rows;
}

bool saveSearchRows(const std::string& providerFolder, const std::vector<provider::GridPair>& rows,
                    std::string* error) {
  std::vector<provider::GridPair> stored;
  stored.reserve(rows.size());
  for (const provider::GridPair& row : rows) stored.push_back({fileText(row.first), fileText(row.second)});
  // Erasing the section and skipping half-filled rows are left to writeSearchLinks. On failure the
  // message names the provider's settings file.
  if (provider::writeSearchLinks(providerFolder, stored)) return true;
  if (error) *error = provider::settingsFilePath(providerFolder) + " cannot be written";
  return false;
}

}  // namespace tavo::creator
