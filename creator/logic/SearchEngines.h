// SPDX-License-Identifier: Apache-2.0
#pragma once
// The creator's library of search engines, "TavoSearch.ini" in the work area,
// section [Search Engines] with one key per engine (name = search string), and
// the rules of the search grid of a content provider ([Search Links] of its
// "!Tavo.ini"): which row an engine from the library goes into.
//
// A search string is the start of a query address up to and including the
// name of the query parameter; the player adds "=" and the search words.
// The library shipped by the creator uses placeholder hosts under example.com:
// the author sets real ones in "TavoSearch.ini" (docs/creator-search-engines.md).
//
// Texts here are UTF-8; the files hold single-byte text, converted on the way
// in and out.

#include <optional>
#include <string>
#include <vector>

#include "format/ProviderSettings.h"

namespace tavo::creator {

inline constexpr const char* kSearchLibraryFile = "TavoSearch.ini";
inline constexpr const char* kSectionSearchEngines = "Search Engines";
inline constexpr int kSearchRows = 10;  // rows the page shows, and the rows an added engine can take

struct SearchEngine {
  std::string name;
  std::string searchString;
};

// The seventeen engines a new library starts with, in their order.
const std::vector<SearchEngine>& defaultSearchEngines();

// workArea (with its trailing separator) + "TavoSearch.ini".
std::string searchLibraryPath(const std::string& workArea);

struct SearchLibrary {
  std::vector<SearchEngine> engines;  // in file order; a key written twice counts once (its first value)
  bool created = false;               // the file was missing and has been written with the defaults
  std::string error;                  // not empty: the file could not be read, or the missing one written
};
// Reads the library; a missing file is first created with the defaults. When
// the file cannot be read or written, the defaults are still offered and
// `error` says why.
SearchLibrary loadSearchLibrary(const std::string& workArea);

// Writes `engine` into the library file: a new key, or a new string for a key
// that is there already (names compared without regard to case). Refused
// (false, with `error`) for a name that cannot be an INI key (empty after
// trimming, holding "=", beginning with "[") or when the file cannot be written.
bool storeSearchEngine(const std::string& workArea, const SearchEngine& engine, std::string* error);

// The position in `engines` of the key `name` (without regard to case, as the
// file's keys are matched), or nothing.
std::optional<std::size_t> findLibraryKey(const std::vector<SearchEngine>& engines, const std::string& name);

// The grid row (from 1) that an engine named `name` goes into, given the
// Search Engine column of rows 1, 2, ... (`names`): nothing when a row holds
// that name already (compared exactly); else the first of rows 1 to 10 whose
// name is empty; else row 10, whose engine is replaced.
std::optional<int> rowForEngine(const std::vector<std::string>& names, const std::string& name);

// The provider's engines in file order, one per grid row from row 1.
std::vector<provider::GridPair> loadSearchRows(const std::string& providerFolder);
// Erases [Search Links] and writes "SearchName" + r / "SearchAction" + r for
// every row r (from 1) whose two cells are both filled.
bool saveSearchRows(const std::string& providerFolder, const std::vector<provider::GridPair>& rows,
                    std::string* error = nullptr);

}  // namespace tavo::creator
