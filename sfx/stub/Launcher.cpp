// SPDX-License-Identifier: Apache-2.0
// The first program of a self-extracting file. It needs nothing beyond what
// every Linux desktop has (libarchive is linked into it), so that the file
// runs where Qt is not installed: it writes the extractor's windows program,
// which follows its own bytes, and the Qt libraries the archive carries beside
// the player (stored without the password) into a private folder, runs the
// windows program there on this same file, waits for it, and removes the
// folder. Without Qt libraries in the archive the windows program runs on the
// system's Qt.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "sfx/package/PlayerFiles.h"
#include "sfx/package/SfxReader.h"
#include "sfx/package/StubParts.h"

namespace fs = std::filesystem;
using namespace tavo::sfx;

namespace {

pid_t child = -1;
volatile sig_atomic_t stopped = 0;

// A signal to end goes on to the windows program; before it runs, it stops the launcher.
void passOn(int signal) {
  if (child > 0) ::kill(child, signal);
  else stopped = signal;
}

int say(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  return 1;
}

// The bytes of `range` into a new file `path` that only its owner may run.
bool writeRange(const FileSource& file, const ByteRange& range, const std::string& path) {
  const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
  if (out < 0) return false;
  std::vector<char> buffer(1 << 20);
  std::uint64_t done = 0;
  bool ok = true;
  while (ok && done < range.size) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), range.size - done));
    const long long n = file.read(range.offset + done, buffer.data(), want);
    if (n <= 0) {
      ok = false;
      break;
    }
    for (long long written = 0; ok && written < n;) {
      const ssize_t w = ::write(out, buffer.data() + written, static_cast<std::size_t>(n - written));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else written += w;
    }
    done += static_cast<std::uint64_t>(n);
  }
  return ::close(out) == 0 && ok;
}

// The folders the private folder may go in, in order: $TMPDIR or /tmp, then
// the user's cache folder (for desktops whose /tmp allows no programs to run).
std::vector<std::string> workPlaces() {
  std::vector<std::string> places;
  const char* tmp = std::getenv("TMPDIR");
  places.push_back(tmp && *tmp == '/' ? tmp : "/tmp");
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cache && *cache == '/') places.push_back(cache);
  else if (home && *home == '/') places.push_back(std::string(home) + "/.cache");
  return places;
}

std::string privateFolder(const std::string& place) {
  std::error_code ec;
  fs::create_directories(place, ec);
  std::string pattern = place + "/tavo-extractor-XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

// Starts `program` with `args`; the errno of a failed exec, or 0 with `child` set.
int start(const std::string& program, std::vector<char*>& args) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  child = ::fork();
  if (child < 0) {
    const int e = errno;
    ::close(report[0]);
    ::close(report[1]);
    return e;
  }
  if (child == 0) {
    ::close(report[0]);
    ::execv(program.c_str(), args.data());
    const int e = errno;
    [[maybe_unused]] const ssize_t w = ::write(report[1], &e, sizeof e);
    ::_exit(127);
  }
  ::close(report[1]);
  int e = 0;
  ssize_t n;
  while ((n = ::read(report[0], &e, sizeof e)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (n == sizeof e) {
    int status;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    child = -1;
    return e;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::error_code ec;
  const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
  FileSource file(self);
  if (ec || !file.ok()) return say("This self-extracting file cannot read itself.");

  std::string error;
  const auto layout = locateSfxPayload(file, &error);
  const auto windows = windowsProgramIn(file, layout ? layout->blockOffset : file.size());
  if (!windows) return say("This self-extracting file is damaged or incomplete: its extractor is missing.");

  struct sigaction pass {};
  pass.sa_handler = passOn;
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(signal, &pass, nullptr);

  std::string folder;
  std::string failure = "no folder to work in can be made";
  for (const std::string& place : workPlaces()) {
    folder = privateFolder(place);
    if (folder.empty()) continue;
    const std::string program = folder + "/TavoExtractor";
    if (!writeRange(file, *windows, program)) {
      failure = "the extractor cannot be written into " + place;
      fs::remove_all(folder, ec);
      folder.clear();
      continue;
    }
    // The Qt libraries and plugins the player carries, for the windows.
    if (layout) {
      ExtractOptions only;
      only.folder = folder;
      only.only = [](const SfxEntry& e) { return !e.folder && !e.encrypted && isExtractorRuntime(e.name); };
      const ExtractResult r = extractSfxArchive(file, *layout, only);
      if (r.status == ExtractStatus::Done && r.filesWritten > 0) {
        const int conf = ::open((folder + "/qt.conf").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const std::string text = "[Paths]\nPrefix = .\nPlugins = plugins\n";
        if (conf >= 0) {
          [[maybe_unused]] const ssize_t w = ::write(conf, text.data(), text.size());
          ::close(conf);
        }
      } else {
        // Half a set of libraries is worse than none: the system's Qt, if any, is used.
        fs::remove_all(folder + "/lib", ec);
        fs::remove_all(folder + "/plugins", ec);
      }
    }
    if (stopped) {
      fs::remove_all(folder, ec);
      return 128 + stopped;
    }
    std::vector<char*> args{const_cast<char*>(program.c_str()), const_cast<char*>("--sfx-file"),
                            const_cast<char*>(self.c_str())};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    const int e = start(program, args);
    if (e == 0) break;
    failure = "the extractor cannot be started from " + place + ": " + std::strerror(e);
    fs::remove_all(folder, ec);
    folder.clear();
  }
  if (folder.empty()) return say("This self-extracting file cannot run: " + failure + ".");

  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  fs::remove_all(folder, ec);
  // The program started; 127 is the dynamic loader's answer to missing libraries.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    return say("The extractor needs the Qt 6 libraries, which this file does not carry (it was published "
               "without TavoPlayer) and this computer does not have.");
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
