// SPDX-License-Identifier: Apache-2.0
#include "player/logic/PresentationDiscovery.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>

#include "common/LowerCaseSort.h"
#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "format/ProjectFile.h"

namespace fs = std::filesystem;

namespace tavo::player {

namespace {

// Matches are found without regard to case, so folders differing only in letter case count as
// duplicates.
bool holds(const std::vector<std::string>& list, const std::string& folder) {
  for (const auto& f : list)
    if (equalsIgnoreCase(f, folder)) return true;
  return false;
}

std::string absoluteFolder(const std::string& folder, const std::string& workingFolder) {
  fs::path p(folder);
  // A relative folder is resolved against the working folder; with no working folder it stays
  // relative.
  if (p.is_relative() && !workingFolder.empty()) p = fs::path(workingFolder) / p;
  return withTrailingSeparator(p.lexically_normal().string());
}

// Which of the folders hold a file of that name, in their order: a
// presentation of thousands of channels costs a look-up in each folder, and
// the look-ups are shared among the processor's cores.
std::vector<char> holdingFile(const std::vector<std::string>& folders, std::string_view name) {
  // Uses char rather than vector<bool>, so that threads writing neighbouring entries touch
  // separate bytes and not shared bits.
  std::vector<char> holds(folders.size(), 0);
  auto look = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) holds[i] = fileExistsIn(folders[i], name) ? 1 : 0;
  };
  constexpr std::size_t kFoldersPerThread = 256, kMostThreads = 4;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // For example, 1000 folders on 8 cores give min(8, 4, 1000/256+1 = 4) = 4 parts of per = 250.
  // With 100 folders the result is one part and no helper threads. With 0 folders, parts is 1 and
  // per is 0, so nothing runs.
  const std::size_t parts = std::min({cores, kMostThreads, folders.size() / kFoldersPerThread + 1});
  const std::size_t per = (folders.size() + parts - 1) / parts;
  std::vector<std::thread> helpers;
  // Helpers take the second part onward while this thread handles the first part itself.
  std::size_t from = per;  // the first part is this thread's own
  for (; from < folders.size(); from += per) {
    const std::size_t to = std::min(folders.size(), from + per);
    try {
      helpers.emplace_back(look, from, to);
    } catch (const std::system_error&) {
      // `from` stays at the first part no thread took, so the check after the calling thread's own
      // look-up covers every remaining folder.
      break;  // no thread to be had: this thread looks in the rest
    }
  }
  look(0, std::min(folders.size(), per));
  if (from < folders.size()) look(from, folders.size());
  // The helpers write into `holds` by reference, so they must all be joined before it is returned.
  for (std::thread& helper : helpers) helper.join();
  return holds;
}

}  // namespace

std::string pathArgumentFolder(const std::string& argument) {
  if (!startsWithIgnoreCase(argument, "Path")) return {};
  // The whole text after the first "=": a folder name may hold "=" itself.
  const std::size_t equals = argument.find('=');
  if (equals == std::string::npos) return {};
  // For example, "Path=/srv/a=b/" gives "/srv/a=b/". "Path=" gives an empty folder, which
  // findPresentations skips.
  std::string folder = argument.substr(equals + 1);
  // Quotes are normally removed by the command-line splitting; a launcher that
  // passes them through still names the same folder.
  if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') folder = folder.substr(1, folder.size() - 2);
  return folder;
}

std::vector<std::string> presentationArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> out;
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    // An argument starting with "Path" but having no "=" is treated as a plain folder: "Show" and
    // "Path" become "Path=Show" and "Path=Path".
    const bool pathForm = startsWithIgnoreCase(argument, "Path") && argument.find('=') != std::string::npos;
    out.push_back(pathForm ? argument : "Path=" + argument);
  }
  return out;
}

FoundPresentations findPresentations(const std::vector<std::string>& arguments, const std::string& programFolder,
                                     const std::string& workingFolder, const PlayerSettings& settings) {
  FoundPresentations found;

  // Step 1: existing folders named by "Path" arguments. Later steps run only while nothing has
  // been found.
  for (const std::string& argument : arguments) {
    const std::string folder = pathArgumentFolder(argument);
    if (folder.empty()) continue;
    const std::string absolute = absoluteFolder(folder, workingFolder);
    if (isFolder(absolute)) found.folders.push_back(absolute);
  }

  if (found.folders.empty()) {
    std::vector<std::string> subfolders;
    listSubfolders(programFolder, subfolders);
    for (const std::string& sub : subfolders) {
      // Both the program folder and the joined result are given a trailing separator, so every
      // entry ends in one.
      const std::string folder = withTrailingSeparator(withTrailingSeparator(programFolder) + sub);
      if (fileExistsIn(folder, project::kProjectFileName) && !holds(found.folders, folder))
        found.folders.push_back(folder);
    }
  }

  if (found.folders.empty()) {
    std::string active = settings.activeProject();
    const auto projects = settings.projects();
    // With no ActiveProject stored, the first recorded project is active. If no name matches,
    // activeIndex keeps 0.
    if (active.empty() && !projects.empty()) active = projects.front().first;
    for (const auto& [name, value] : projects) {
      // Projects with an empty folder value are skipped.
      if (value.empty()) continue;
      const std::string folder = withTrailingSeparator(value);
      if (!holds(found.folders, folder)) found.folders.push_back(folder);
      // The index is taken as the position of the last entry in the list at that moment.
      if (name == active) found.activeIndex = static_cast<int>(found.folders.size()) - 1;
    }
  }
  return found;
}

Channels loadChannels(const std::vector<std::string>& presentationFolders, const PlayerSettings& settings,
                      int activePresentation) {
  Channels channels;
  std::vector<std::string> subfolders;
  // All candidate sub-folders are gathered first, so that holdingFile can split the whole set
  // among threads.
  for (const std::string& presentation : presentationFolders) {
    std::vector<std::string> names;
    listSubfolders(presentation, names);
    for (const std::string& name : names)
      subfolders.push_back(withTrailingSeparator(withTrailingSeparator(presentation) + name));
  }
  const std::vector<char> holds = holdingFile(subfolders, project::kProviderFileName);
  for (std::size_t i = 0; i < subfolders.size(); ++i)
    if (holds[i]) channels.folders.push_back(std::move(subfolders[i]));
  if (settings.sortSubscriber()) sortByLowerAnsi(channels.folders, LowerAnsiTies::AsGiven);
  const std::string active = settings.activeSubscriber();
  bool stored = false;
  for (std::size_t i = 0; i < channels.folders.size(); ++i) {
    channels.names.push_back(getFieldFromEnd(channels.folders[i], 2, kPathSeparator));
    // There is no break here, so when several channels share the ActiveSubscriber name, the last
    // one becomes current.
    if (channels.names.back() == active) {
      channels.current = static_cast<int>(i);
      stored = true;
    }
  }
  // With an out-of-range active presentation and no stored channel, `current` stays 0, the first
  // channel.
  if (stored || activePresentation < 0 || activePresentation >= static_cast<int>(presentationFolders.size()))
    return channels;
  // No channel of the viewer's own: the one the author starts the presentation with.
  const std::string& presentation = presentationFolders[static_cast<std::size_t>(activePresentation)];
  const std::string startWith = project::readStartWith(presentation + project::kProjectFileName);
  if (startWith.empty()) return channels;
  // Only channels under the active presentation's folder are considered, and the first one whose
  // name matches StartWith without regard to case wins.
  for (std::size_t i = 0; i < channels.folders.size(); ++i)
    if (channels.folders[i].starts_with(presentation) && equalsIgnoreCase(channels.names[i], startWith)) {
      channels.current = static_cast<int>(i);
      break;
    }
  return channels;
}

}  // namespace tavo::player
