// SPDX-License-Identifier: Apache-2.0
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tavo::test {

// mkdtemp replaces the pattern's trailing XXXXXX in place and creates the folder, so the edited
// pattern is the path; on failure the constructor throws rather than leave path_ empty, and the
// added "/" lets operator/ join by plain concatenation.
TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "tavo-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  // Every filesystem call here reports into ec, so the destructor never throws; an iteration error
  // just ends the permission pass, and removal is still tried.
  std::error_code ec;
  // Tests may make entries read-only; give write access back so everything goes.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The recursive iterator does not visit the top folder itself, so the top folder gets its write
  // access back separately.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string TempFolder::write(std::string_view relative, std::string_view bytes) const {
  const fs::path p = fs::path(path_) / fs::path(std::string(relative));
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
  return p.string();
}

std::string TempFolder::mkdir(std::string_view relative) const {
  const fs::path p = fs::path(path_) / fs::path(std::string(relative));
  fs::create_directories(p);
  std::string s = p.string();
  if (s.back() != '/') s.push_back('/');
  return s;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace tavo::test
