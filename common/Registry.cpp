// SPDX-License-Identifier: Apache-2.0
#include "common/Registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "common/FileText.h"
#include "common/QxMisc.h"
#include "common/TextEncoding.h"

namespace fs = std::filesystem;

namespace tavo {

namespace {

// Each key is a folder, and its values live in this one file inside it.
constexpr const char* kValuesFile = ".values";

std::vector<std::string> splitKeyPath(std::string_view keyPath) {
  // Both separators split, and empty parts, "." and ".." are dropped so a key path cannot leave
  // the root: "a\..\b//c" gives a, b, c. The loop runs while start <= size so the part after the
  // last separator is read; an empty key path gives no parts, which openKey takes as the root.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= keyPath.size()) {
    std::size_t sep = keyPath.find_first_of("/\\", start);
    if (sep == std::string_view::npos) sep = keyPath.size();
    std::string part(keyPath.substr(start, sep - start));
    if (!part.empty() && part != "." && part != "..") parts.push_back(std::move(part));
    start = sep + 1;
  }
  return parts;
}

std::string escape(std::string_view s, bool isName) {
  // Backslash, LF and CR are always escaped so each value stays on one line; "=" is escaped only
  // in names, where the first unescaped "=" ends the name, because a text value is read to the end
  // of the line: the name "a=b" is written "a\=b".
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '=':
        if (isName) {
          out += "\\=";
          break;
        }
        [[fallthrough]];
      default: out.push_back(c);
    }
  }
  return out;
}

// Reads an escaped text up to an unescaped `stop` (or the end when stop is 0).
// Returns the position after `stop`, or npos when it is missing or an escape is broken.
std::size_t unescape(std::string_view s, std::size_t pos, char stop, std::string& out) {
  while (pos < s.size()) {
    const char c = s[pos];
    if (c == '\\') {
      // A backslash at the very end, or one before any character other than n, r, backslash or
      // "=", makes the whole line invalid.
      if (pos + 1 >= s.size()) return std::string_view::npos;
      const char e = s[pos + 1];
      if (e == 'n') out.push_back('\n');
      else if (e == 'r') out.push_back('\r');
      else if (e == '\\' || e == '=') out.push_back(e);
      else return std::string_view::npos;
      pos += 2;
      continue;
    }
    if (stop != 0 && c == stop) return pos + 1;
    out.push_back(c);
    ++pos;
  }
  // Without a stop character reaching the end is success; with one, reaching the end means the
  // stop was missing.
  return stop == 0 ? pos : std::string_view::npos;
}

std::optional<RegistryValue> parseLine(std::string_view line) {
  RegistryValue v;
  std::size_t pos;
  // rfind from position 0 is a starts-with test; lines with any other prefix, blank ones included,
  // are rejected and so dropped by the parser.
  if (line.rfind("sz:", 0) == 0) {
    v.type = RegistryValue::Type::Text;
    pos = 3;
  } else if (line.rfind("dword:", 0) == 0) {
    v.type = RegistryValue::Type::Integer;
    pos = 6;
  } else {
    return std::nullopt;
  }
  pos = unescape(line, pos, '=', v.name);
  // The name runs to the first unescaped "=" and may not be empty.
  if (pos == std::string_view::npos || v.name.empty()) return std::nullopt;
  if (v.type == RegistryValue::Type::Text) {
    if (unescape(line, pos, 0, v.text) == std::string_view::npos) return std::nullopt;
  } else {
    const std::string digits(line.substr(pos));
    // Texts longer than 20 characters, the length of the smallest int64 with its sign, are
    // rejected unparsed; strtoll reports overflow through errno, and end must reach the
    // terminator, so "12a" fails while "-5" reads as -5.
    if (digits.empty() || digits.size() > 20) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(digits.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return std::nullopt;
    v.number = n;
  }
  return v;
}

// The values of a key's file: none when there is no file, and none for a file
// larger than kMaxValuesFileBytes, which is damage (the store writes a few
// hundred bytes) and is not read; nothing when a file is there but could not
// be read (permissions, an I/O error, not a regular file), so that no write
// replaces values it never saw.
std::optional<std::vector<RegistryValue>> readValuesFile(const std::string& keyFolder, std::string* text = nullptr) {
  const std::string path = keyFolder + "/" + kValuesFile;
  struct stat st {};
  // A missing file, or a path part that is not a folder, means no values yet, so store may create
  // the file; any other stat failure leaves the content unknown and gives nullopt.
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::vector<RegistryValue>{};
    return std::nullopt;
  }
  // A folder or device under the values file's name is not read, and so blocks writes.
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::uint64_t>(st.st_size) > kMaxValuesFileBytes) return std::vector<RegistryValue>{};
  const auto bytes = readFileBytes(path);
  if (!bytes) return std::nullopt;
  // The size is checked before reading and again after, since the file may grow in between.
  if (bytes->size() > kMaxValuesFileBytes) return std::vector<RegistryValue>{};  // grew while read
  std::vector<RegistryValue> values = parseRegistryValues(*bytes);
  // The raw text is handed back only on success; store compares its new text with it.
  if (text) *text = std::move(*bytes);
  return values;
}

std::string formatValues(const std::vector<RegistryValue>& values) {
  // One line per value in vector order, in the form parseLine reads back: a text "x" named "Vol"
  // becomes "sz:Vol=x".
  std::string out;
  for (const auto& v : values) {
    if (v.type == RegistryValue::Type::Text)
      out += "sz:" + escape(v.name, true) + "=" + escape(v.text, false) + "\n";
    else
      out += "dword:" + escape(v.name, true) + "=" + std::to_string(v.number) + "\n";
  }
  return out;
}

std::string environment(const char* name) {
  // An unset variable and an empty one both give an empty text.
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An XDG base folder: a relative value is not valid and counts as unset.
std::string xdgFolder(const char* name) {
  std::string v = environment(name);
  return !v.empty() && v.front() == '/' ? v : std::string();
}

std::string homeFolder() {
  std::string home = environment("HOME");
  // Without HOME the settings folders fall back under /tmp.
  return home.empty() ? std::string("/tmp") : home;
}

}  // namespace

std::vector<RegistryValue> parseRegistryValues(std::string_view fileText) {
  std::vector<RegistryValue> result;
  std::unordered_set<std::string> seen;  // lower-case names
  forEachLine(fileText, [&](std::string_view line) {
    auto v = parseLine(line);
    if (!v) return;
    // Names compare after toLowerAnsi, so of "sz:A=1" and "dword:a=2" only the first is kept; a
    // damaged line is skipped before this test and never hides a later good one.
    if (!seen.insert(toLowerAnsi(v->name)).second) return;  // the first one counts
    result.push_back(std::move(*v));
  });
  return result;
}

// Trailing separators are stripped so the root has one spelling; "/" itself stays.
Registry::Registry(std::string rootFolder) : root_(withoutTrailingSeparator(rootFolder)) {}

std::optional<std::string> Registry::openKey(std::string_view keyPath, bool create) const {
  std::error_code ec;
  fs::path current(root_);
  if (!fs::is_directory(current, ec)) {
    // The root is made, with all its parents, only when creating.
    if (!create) return std::nullopt;
    fs::create_directories(current, ec);
    if (ec || !fs::is_directory(current, ec)) return std::nullopt;
  }
  const std::vector<std::string> parts = splitKeyPath(keyPath);
  // The usual case: every key is spelt as it is stored, and one look-up finds it.
  {
    // For an empty key path this is the root itself.
    fs::path exact = current;
    for (const std::string& part : parts) exact /= part;
    if (fs::is_directory(exact, ec)) return exact.string();
  }
  // Each part is resolved in turn: the exact spelling, then a case-ignoring scan of the folder
  // where the first match the iteration meets wins, and only then, when creating, a new folder
  // spelt as asked. Asking for "settings" thus finds an existing "Settings".
  for (const std::string& part : parts) {
    fs::path exact = current / part;
    if (fs::is_directory(exact, ec)) {
      current = exact;
      continue;
    }
    bool found = false;
    for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string entry = it->path().filename().string();
      std::error_code typeError;
      if (equalsIgnoreCase(entry, part) && it->is_directory(typeError)) {
        current = it->path();
        found = true;
        break;
      }
    }
    if (found) continue;
    // Without create any missing part ends the look-up, so reading never makes folders.
    if (!create) return std::nullopt;
    ec.clear();
    fs::create_directory(exact, ec);
    if (ec) return std::nullopt;
    current = exact;
  }
  return current.string();
}

std::vector<RegistryValue> Registry::values(std::string_view keyPath) const {
  // A missing key and an unreadable values file both give an empty list.
  const auto folder = openKey(keyPath, false);
  if (!folder) return {};
  return readValuesFile(*folder).value_or(std::vector<RegistryValue>{});
}

std::vector<std::string> Registry::valueNames(std::string_view keyPath) const {
  std::vector<std::string> names;
  // Names keep their stored spelling and file order.
  for (auto& v : values(keyPath)) names.push_back(std::move(v.name));
  return names;
}

std::optional<RegistryValue> Registry::value(std::string_view keyPath, std::string_view name) const {
  // At most one value can match, since the parser dropped case-ignoring duplicates.
  for (auto& v : values(keyPath))
    if (equalsIgnoreCase(v.name, name)) return std::move(v);
  return std::nullopt;
}

std::vector<std::string> Registry::subKeys(std::string_view keyPath) const {
  std::vector<std::string> names;
  const auto folder = openKey(keyPath, false);
  // Names come in the order sortNamesAsListed gives them; a missing key gives none.
  if (folder) listSubfolders(*folder, names);
  return names;
}

bool Registry::store(std::string_view keyPath, const RegistryValue& v, bool erase) const {
  // An empty name could never be read back, since parseLine rejects it.
  if (v.name.empty()) return false;
  // Folders are created only for a write, so deleting from a missing key makes nothing and returns
  // false.
  const auto folder = openKey(keyPath, !erase);
  if (!folder) return false;
  // Writes that a killed program never finished left their temporary files;
  // each write of the key clears them away.
  removeStaleTemporaries(*folder + "/" + kValuesFile);
  std::string stored;
  std::optional<std::vector<RegistryValue>> read = readValuesFile(*folder, &stored);
  if (!read) return false;  // a file that could not be read is left as it is
  std::vector<RegistryValue> all = std::move(*read);
  bool replaced = false;
  for (auto it = all.begin(); it != all.end(); ++it) {
    if (!equalsIgnoreCase(it->name, v.name)) continue;
    if (erase) {
      // The loop ends right after the erase, so the invalidated iterator is never used again.
      all.erase(it);
    } else {
      // A replacement keeps the stored spelling of the name and the value's place in the file:
      // writing "volume" over "Volume" leaves "Volume".
      const std::string keptName = it->name;
      *it = v;
      it->name = keptName;
    }
    replaced = true;
    break;
  }
  // Deleting a name that is not there succeeds without writing.
  if (erase && !replaced) return true;
  // A new name goes to the end of the file.
  if (!replaced) all.push_back(v);
  const std::string text = formatValues(all);
  // Storing what is already there writes nothing (the player stores its
  // options at every close); a file with damaged lines is still rewritten.
  if (text == stored) return true;
  return writeFileAtomic(*folder + "/" + kValuesFile, text);
}

bool Registry::writeText(std::string_view keyPath, std::string_view name, std::string_view text) const {
  RegistryValue v;
  v.name = std::string(name);
  v.type = RegistryValue::Type::Text;
  v.text = std::string(text);
  return store(keyPath, v, false);
}

bool Registry::writeInteger(std::string_view keyPath, std::string_view name, std::int64_t number) const {
  RegistryValue v;
  v.name = std::string(name);
  v.type = RegistryValue::Type::Integer;
  v.number = number;
  return store(keyPath, v, false);
}

bool Registry::deleteValue(std::string_view keyPath, std::string_view name) const {
  RegistryValue v;
  v.name = std::string(name);
  // Only the name matters for a deletion, since store matches by name alone.
  return store(keyPath, v, true);
}

std::string RegistryRoots::settingsFolderFromEnvironment() {
  // Precedence: TAVO_SETTINGS_DIR as given, then an absolute XDG_CONFIG_HOME, then HOME/.config,
  // then /tmp/.config, the last three followed by /tavo; with HOME=/home/u and no other variables
  // the result is /home/u/.config/tavo.
  const std::string explicitFolder = environment("TAVO_SETTINGS_DIR");
  if (!explicitFolder.empty()) return withoutTrailingSeparator(explicitFolder);
  std::string config = xdgFolder("XDG_CONFIG_HOME");
  if (config.empty()) config = homeFolder() + "/.config";
  return withoutTrailingSeparator(config) + "/tavo";
}

RegistryRoots RegistryRoots::inFolder(const std::string& folder) {
  const std::string f = withoutTrailingSeparator(folder);
  // Both roots sit side by side, as folder/user and folder/machine.
  return RegistryRoots{Registry(f + "/user"), Registry(f + "/machine")};
}

RegistryRoots RegistryRoots::fromEnvironment() {
  const std::string explicitFolder = environment("TAVO_SETTINGS_DIR");
  // An explicit folder holds both roots; otherwise user settings go under the config folder and
  // machine settings under the data folder, such as /home/u/.config/tavo/user and
  // /home/u/.local/share/tavo/machine. settingsFolderFromEnvironment reads the variable again but
  // finds it empty here.
  if (!explicitFolder.empty()) return inFolder(explicitFolder);
  std::string data = xdgFolder("XDG_DATA_HOME");
  if (data.empty()) data = homeFolder() + "/.local/share";
  return RegistryRoots{Registry(settingsFolderFromEnvironment() + "/user"),
                       Registry(withoutTrailingSeparator(data) + "/tavo/machine")};
}

// ---- reading and writing rules ----------------------------------------------

std::int64_t readUserInteger(const Registry& user, std::string_view key, std::string_view name,
                             std::int64_t fallback) {
  // The key folder is created first; when that fails the fallback is returned and nothing is
  // written.
  if (!user.openKey(key, true)) return fallback;
  const auto v = user.value(key, name);
  if (v && v->type == RegistryValue::Type::Integer) return v->number;
  // A missing value, or a text value under the same name, is replaced by the fallback, so the
  // first read seeds the file with the default.
  user.writeInteger(key, name, fallback);
  return fallback;
}

std::string readUserText(const Registry& user, std::string_view key, std::string_view name,
                         std::string_view fallback) {
  if (!user.openKey(key, true)) return std::string(fallback);
  const auto v = user.value(key, name);
  if (v && v->type == RegistryValue::Type::Text) return v->text;
  user.writeText(key, name, fallback);
  return std::string(fallback);
}

bool readUserBool(const Registry& user, std::string_view key, std::string_view name, bool fallback) {
  // Stored as 0 or 1; any other non-zero number also reads as true.
  return readUserInteger(user, key, name, fallback ? 1 : 0) != 0;
}

void writeUserInteger(const Registry& user, std::string_view key, std::string_view name, std::int64_t v) {
  user.writeInteger(key, name, v);
}

void writeUserText(const Registry& user, std::string_view key, std::string_view name, std::string_view v) {
  user.writeText(key, name, v);
}

void writeUserBool(const Registry& user, std::string_view key, std::string_view name, bool v) {
  user.writeInteger(key, name, v ? 1 : 0);
}

std::string readMachineText(const Registry& machine, std::string_view key, std::string_view name,
                            std::string_view fallback) {
  if (!machine.openKey(key, true)) return std::string(fallback);
  const auto v = machine.value(key, name);
  if (!v || v->type != RegistryValue::Type::Text) {
    // An empty fallback is never written, so a missing value stays missing.
    if (!fallback.empty()) machine.writeText(key, name, fallback);
    return std::string(fallback);
  }
  // A stored empty text counts as unset when the fallback is non-empty and is overwritten with it;
  // a stored non-empty text always wins.
  if (v->text.empty() && !fallback.empty()) {
    machine.writeText(key, name, fallback);
    return std::string(fallback);
  }
  return v->text;
}

bool readMachineBool(const Registry& machine, std::string_view key, std::string_view name, bool fallback) {
  if (!machine.openKey(key, true)) return fallback;
  const auto v = machine.value(key, name);
  // As in readUserInteger: a missing value, or one of the text type, is replaced by the fallback
  // as 0 or 1.
  if (v && v->type == RegistryValue::Type::Integer) return v->number != 0;
  machine.writeInteger(key, name, fallback ? 1 : 0);
  return fallback;
}

void writeMachineText(const Registry& machine, std::string_view key, std::string_view name,
                      std::string_view v) {
  machine.writeText(key, name, v);
}

void writeBool(const Registry& root, std::string_view key, std::string_view name, bool v) {
  // Works on either root, storing 0 or 1.
  root.writeInteger(key, name, v ? 1 : 0);
}

}  // namespace tavo
