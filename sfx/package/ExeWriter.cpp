// SPDX-License-Identifier: Apache-2.0
#include "sfx/package/ExeWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/QxMisc.h"

namespace fs = std::filesystem;

namespace tavo::sfx {

namespace {

// Returns `other` only when `preferred` is not a regular file and `other` is; when neither exists
// the result is `preferred`, so an error names the file the user should provide.
std::string firstExisting(const std::string& preferred, const std::string& other) {
  std::error_code ec;
  if (!fs::is_regular_file(preferred, ec) && fs::is_regular_file(other, ec)) return other;
  return preferred;
}

}  // namespace

std::string stubFileIn(const std::string& creatorFolder) {
  // The folder and the file names are joined by plain concatenation, so the folder needs its
  // trailing separator.
  const std::string area = withTrailingSeparator(creatorFolder);
  return firstExisting(area + kStubFileName, area + "FileSet/" + kStubFileName);
}

std::string playerFileIn(const std::string& creatorFolder) {
  const std::string area = withTrailingSeparator(creatorFolder);
  return firstExisting(area + "FileSet/" + kPlayerEntryName, area + "FileSet/TavoPlayer");
}

SfxConfig publisherBlock(const ExeChoices& c) {
  SfxConfig block;
  block.flags = SfxFlag::kOverwriteFixed | SfxFlag::kOverwriteAlways;
  if (!c.userCanBrowse) block.flags |= SfxFlag::kNoFolderQuestion;
  block.caption = c.presentationName;
  block.defaultPath = std::string(kFolderToken);
  // For a presentation named Demo the command line reads ><TavoPlayer.exe|Path="><Demo", with the
  // folder token in front of both the player and the presentation folder.
  block.commandLine = std::string(kFolderToken) + kPlayerEntryName + "|Path=\"" + std::string(kFolderToken) +
                      c.presentationName + "\"";
  // Without showInfo the message and title stay empty, so both of their length fields in the block
  // are zero.
  if (c.showInfo) {
    block.message = c.infoText;
    block.title = c.infoTitle;
  }
  return block;
}

std::string archivePassword(const ExeChoices& c) { return c.passwordRequired ? c.password : std::string(); }

std::string describeText(SfxText text) {
  switch (text) {
    case SfxText::Caption: return "presentation name";
    case SfxText::DefaultPath: return "default extraction path";
    case SfxText::CommandLine: return "command line (the presentation name with the player's start)";
    case SfxText::Message: return "User Message";
    case SfxText::Title: return "Title Bar Caption";
  }
  // Reached only for a value outside the enumerators, which gets an empty name.
  return {};
}

std::string textTooLongMessage(const SfxTextTooLong& t) {
  return "The " + describeText(t.text) + " is " + std::to_string(t.length) +
         " bytes long; a self-extracting file holds at most " + std::to_string(t.limit) + " bytes.";
}

namespace {

bool writeAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    // A zero-byte write counts as a failure, which keeps the loop from repeating without progress.
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool copyFileInto(int out, const std::string& path, std::string& error) {
  const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    error = "The self-extractor " + path + " cannot be read: " + std::strerror(errno);
    return false;
  }
  std::vector<char> buffer(1 << 20);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "The self-extractor " + path + " cannot be read: " + std::strerror(errno);
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!writeAll(out, buffer.data(), static_cast<std::size_t>(n))) {
      error = std::string("The file cannot be written: ") + std::strerror(errno);
      ok = false;
      break;
    }
  }
  ::close(in);
  return ok;
}

}  // namespace

BuildResult buildSelfExtractor(const ExeBuildRequest& r, const BuildProgress& progress) {
  BuildResult result;
  // Lengths are checked before any file is touched, so the error can name the text and its limit,
  // and encodeSfxBlock on the next line always returns a value to dereference.
  if (auto tooLong = findTextTooLong(r.block)) {
    result.error = textTooLongMessage(*tooLong);
    return result;
  }
  const std::string block = *encodeSfxBlock(r.block);
  std::error_code ec;
  if (!fs::is_regular_file(r.stubFile, ec)) {
    result.error = "The self-extractor " + r.stubFile + " is missing.";
    return result;
  }
  // Only the first player file, the program itself, has to exist; an empty list packs no player at
  // all.
  if (!r.playerFiles.empty() && !fs::is_regular_file(r.playerFiles.front().source, ec)) {
    result.error = "The player " + r.playerFiles.front().source + " is missing.";
    return result;
  }
  std::vector<ArchiveItem> items;
  if (!listPresentationItems(r.playerFiles, r.presentationFolder, r.presentationName, items, &result.error))
    return result;

  // mkstemp replaces the six X with a unique suffix and creates the file beside the output, so the
  // final rename stays within one file system.
  std::string temp = r.outputFile + ".partXXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    result.error = "The file " + r.outputFile + " cannot be written: " + std::strerror(errno);
    return result;
  }
  // Closes and deletes the partial file and passes the given result through; every failure after
  // the file exists goes through here, so no partial file is left behind.
  auto abandon = [&](BuildResult res) {
    ::close(fd);
    ::unlink(temp.c_str());
    return res;
  };

  // Stub, then block, then archive: the block has to sit directly after the extractor and directly
  // before the zip data.
  if (!copyFileInto(fd, r.stubFile, result.error)) return abandon(result);
  if (!writeAll(fd, block.data(), block.size())) {
    result.error = std::string("The file cannot be written: ") + std::strerror(errno);
    return abandon(result);
  }
  BuildResult zip = writeZipArchive(fd, items, r.password, progress);
  if (zip.status != BuildStatus::Done) {
    // A cancel keeps the archive writer's status with no message; only a failure gets the output's
    // name in front of its error.
    if (zip.status == BuildStatus::Failed) zip.error = "The file " + r.outputFile + " cannot be written: " + zip.error;
    return abandon(zip);
  }
  // The result is a program: executable by everyone who may read it.
  if (::fchmod(fd, 0755) != 0 || ::fsync(fd) != 0) {
    result.error = std::string("The file cannot be written: ") + std::strerror(errno);
    return abandon(result);
  }
  // A failing close counts as a write error too; rename replaces any existing output only after
  // every earlier step has succeeded.
  if (::close(fd) != 0 || ::rename(temp.c_str(), r.outputFile.c_str()) != 0) {
    result.error = "The file " + r.outputFile + " cannot be written: " + std::strerror(errno);
    ::unlink(temp.c_str());
    return result;
  }
  result.status = BuildStatus::Done;
  return result;
}

}  // namespace tavo::sfx
