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

void passOn(int signal) {
  if (child > 0) ::kill(child, signal);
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

std::string privateFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/tavo-extractor-XXXXXX";
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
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

  const std::string folder = privateFolder();
  if (folder.empty()) return say("This self-extracting file cannot make a folder to work in: " + std::string(std::strerror(errno)));
  const std::string program = folder + "/TavoExtractor";
  if (!writeRange(file, *windows, program)) {
    fs::remove_all(folder, ec);
    return say("This self-extracting file cannot write its extractor into " + folder + ".");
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

  std::vector<char*> args{const_cast<char*>(program.c_str()), const_cast<char*>("--sfx-file"),
                          const_cast<char*>(self.c_str())};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);

  struct sigaction pass {};
  pass.sa_handler = passOn;
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(s, &pass, nullptr);
  child = ::fork();
  if (child == 0) {
    ::execv(program.c_str(), args.data());
    std::fprintf(stderr, "%s cannot be started: %s\n", program.c_str(), std::strerror(errno));
    ::_exit(127);
  }
  int status = 0;
  if (child > 0) {
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  fs::remove_all(folder, ec);
  if (child < 0) return say("The extractor cannot be started: " + std::string(std::strerror(errno)));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    return say("The extractor needs the Qt 6 libraries, which this file does not carry (it was published "
               "without TavoPlayer) and this computer does not have.");
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
