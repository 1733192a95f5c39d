// SPDX-License-Identifier: Apache-2.0
#include "player/logic/InstallPlan.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/QxMisc.h"
#include "sfx/package/PlayerFiles.h"

namespace fs = std::filesystem;

namespace tavo::player::setup {

namespace {

// The path with symbolic links of its existing part resolved and "." and ".." removed.
fs::path resolved(const std::string& path) {
  // weakly_canonical resolves links in the part of the path that exists and keeps the rest as
  // written. If it fails, a purely lexical normalisation still yields a path that can be compared.
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::path(path), ec);
  if (ec) p = fs::path(path).lexically_normal();
  // "a/b/" and "a/b" name the same folder.
  std::string text = withoutTrailingSeparator(p.string());
  return fs::path(text);
}

// Compares whole path components: "/a/b/c" lies inside "/a/b", but "/a/bc" does not, because "bc"
// differs from "b". Equal paths count as inside.
bool inside(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    // std::filesystem iteration yields an empty last element for a trailing separator.
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// The folder and those of its parents that do not exist, deepest first.
std::vector<fs::path> missingFolders(const std::string& folder) {
  std::vector<fs::path> missing;
  std::error_code ec;
  // Climbs toward the root until it reaches an ancestor that exists. symlink_status makes a
  // dangling link count as existing. Example: with only "/home/u" present, "/home/u/x/y" gives
  // {"/home/u/x/y", "/home/u/x"}.
  for (fs::path p = fs::path(withoutTrailingSeparator(folder)); !p.empty() && !fs::exists(fs::symlink_status(p, ec));
       p = p.parent_path()) {
    missing.push_back(p);
    // The root is its own parent, so without this break the loop would never end at "/". A
    // relative path ends instead when parent_path becomes empty.
    if (p == p.parent_path()) break;
  }
  return missing;
}

// Removes folders made for a failed installation, deepest first, when they are still empty.
void removeEmptyFolders(const std::vector<fs::path>& folders) {
  for (const fs::path& f : folders) {
    std::error_code ec;
    // Only a real, still-empty directory is removed; a link is not a directory under
    // symlink_status. The list runs deepest first, so a parent can become empty once its child has
    // gone.
    if (fs::is_directory(fs::symlink_status(f, ec)) && fs::is_empty(f, ec)) fs::remove(f, ec);
  }
}

// Takes the result by value, so any fields set before the failure, such as installFolder and
// destination, stay in what is returned.
InstallResult failed(InstallResult r, InstallResult::Outcome outcome, std::string message) {
  r.outcome = outcome;
  r.message = std::move(message);
  return r;
}

}  // namespace

std::string defaultInstallFolder(const std::string& xdgDataHome, const std::string& home) {
  // A relative or empty XDG_DATA_HOME is ignored. Example: with "" and home "/home/u", the result
  // is "/home/u/.local/share/Tavo Player/".
  const std::string base = !xdgDataHome.empty() && xdgDataHome.front() == '/'
                               ? xdgDataHome
                               : withTrailingSeparator(home) + ".local/share";
  return withTrailingSeparator(base) + "Tavo Player/";
}

std::string proposedInstallFolder(const std::string& installPath, const std::string& defaultFolder) {
  return installPath.empty() ? defaultFolder : withTrailingSeparator(installPath);
}

PresentationPlace presentationOf(const std::string& projectFile) {
  std::error_code ec;
  fs::path folder = fs::path(folderOf(projectFile));
  // A bare file name has no folder part, so the current directory is taken instead.
  if (folder.empty()) folder = ".";
  // Made absolute against the working directory and normalised lexically only. Links are resolved
  // later, by foldersOverlap.
  folder = fs::absolute(folder, ec).lexically_normal();
  PresentationPlace p;
  p.folder = withoutTrailingSeparator(folder.string());
  p.name = lastPathName(p.folder);
  return p;
}

bool foldersOverlap(const std::string& a, const std::string& b) {
  const fs::path ra = resolved(a), rb = resolved(b);
  return inside(ra, rb) || inside(rb, ra);
}

std::string folderNotCreatedMessage(const std::string& folder) {
  return "The folder " + folder + " could not be created";
}

std::string progressTitle(const std::string& installFolder) { return "Installing presentation to " + installFolder; }

PathCheck checkInstallPath(std::string_view typed, const std::string& home, const PresentationPlace& presentation) {
  PathCheck c;
  std::string text = trimBlanks(typed);
  if (text.empty()) {
    c.verdict = PathCheck::Verdict::Empty;
    c.message = kEnterPathMessage;
    return c;
  }
  // Only "~" and "~/..." are expanded, and only when home is absolute. Example: "~/shows" with
  // home "/home/u/" becomes "/home/u/shows".
  if ((text == "~" || text.rfind("~/", 0) == 0) && !home.empty() && home.front() == '/')
    text = withoutTrailingSeparator(home) + text.substr(1);
  if (text.front() != '/') {
    c.verdict = PathCheck::Verdict::NotAbsolute;
    c.message = "The installation path " + text +
                " is not a full path. Please enter a path that begins with \"/\" (or with \"~/\" for your home "
                "folder).";
    return c;
  }
  text = withTrailingSeparator(text);
  if (foldersOverlap(text + presentation.name, presentation.folder)) {
    c.verdict = PathCheck::Verdict::InsidePresentation;
    c.folder = text;
    c.message = "The presentation cannot be installed into " + text + presentation.name +
                " because it is in that place already (" + presentation.folder +
                "). Please choose another installation path.";
    return c;
  }
  c.verdict = PathCheck::Verdict::Accepted;
  c.folder = text;
  return c;
}

CopyUndo::CopyUndo(std::string destination) : destination_(withoutTrailingSeparator(destination)) {
  std::error_code ec;
  // symlink_status means a link at the destination counts as existing and is never followed.
  existed_ = fs::exists(fs::symlink_status(destination_, ec));
  if (!existed_ || !fs::is_directory(fs::symlink_status(destination_, ec))) return;
  for (fs::recursive_directory_iterator it(destination_, ec), end; !ec && it != end; it.increment(ec))
    before_.push_back(it->path().lexically_relative(destination_).string());
  // Sorted so that undo() can look names up with binary_search.
  std::sort(before_.begin(), before_.end());
}

void CopyUndo::undo() const {
  std::error_code ec;
  if (!existed_) {
    fs::remove_all(destination_, ec);
    return;
  }
  // If a non-directory now stands where the folder was, or the folder is gone, nothing is removed.
  if (!fs::is_directory(fs::symlink_status(destination_, ec))) return;
  std::vector<fs::path> added;
  for (fs::recursive_directory_iterator it(destination_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(destination_).string();
    // Entries that were there before are kept, matched by relative name only.
    if (std::binary_search(before_.begin(), before_.end(), relative)) continue;
    added.push_back(it->path());
    // The added folder is removed whole by remove_all, so its children are not listed separately.
    it.disable_recursion_pending();  // a new folder goes whole
  }
  // Removal waits until the walk is over, so the iterator never walks over deleted entries.
  for (const fs::path& p : added) fs::remove_all(p, ec);
}

InstallResult install(const InstallRequest& request, InstallServices& services, const PlayerSettings& settings) {
  InstallResult r;
  const PresentationPlace presentation = presentationOf(request.projectFile);
  const PathCheck check = checkInstallPath(request.installFolder, request.home, presentation);
  // The path is checked again here, so a request that skips the wizard's check is still refused
  // before anything is touched.
  if (check.verdict != PathCheck::Verdict::Accepted)
    return failed(r, InstallResult::Outcome::Refused, check.message);
  r.installFolder = check.folder;
  r.destination = r.installFolder + presentation.name;

  // Recorded before createFolders runs, so a failure removes only the folders that this
  // installation made.
  const std::vector<fs::path> created = missingFolders(r.installFolder);
  if (!services.createFolders(r.installFolder)) {
    removeEmptyFolders(created);
    return failed(r, InstallResult::Outcome::FolderNotCreated, folderNotCreatedMessage(r.installFolder));
  }

  // The snapshot of the destination must be taken before the copy. notInstalled captures it by
  // reference and undoes the copy first, then removes the folders from step 2.
  const CopyUndo undoCopy(r.destination);
  auto notInstalled = [&](InstallResult result) {
    undoCopy.undo();
    removeEmptyFolders(created);
    return failed(std::move(result), InstallResult::Outcome::NotInstalled, kNotInstalledMessage);
  };
  if (services.copyFolderContents(presentation.folder, r.destination, progressTitle(r.installFolder)) !=
      InstallServices::CopyResult::Copied)
    return notInstalled(r);

  // The player with the files it needs (its plugins, libraries, configuration
  // and help pages: the list every publishing route copies) beside the
  // presentation. Files already there (the installed player itself, or those
  // of an earlier installation) are kept; only missing ones are added.
  if (!request.programFile.empty()) {
    // The program goes directly into the install folder under its own file name.
    r.program = r.installFolder + lastPathName(request.programFile);
    std::vector<std::string> added;
    std::vector<fs::path> madeFolders;
    auto undoPlayer = [&] {
      std::error_code ec;
      for (const std::string& file : added) fs::remove(file, ec);
      // Longer strings first put children before their parents, because a child's path extends its
      // parent's.
      std::sort(madeFolders.begin(), madeFolders.end(), [](const fs::path& a, const fs::path& b) {
        return a.string().size() > b.string().size();  // deepest first
      });
      removeEmptyFolders(madeFolders);
    };
    for (const sfx::PlayerFile& file : sfx::playerFilesBeside(request.programFile, lastPathName(request.programFile))) {
      const std::string to = r.installFolder + file.name;
      std::error_code ec;
      // Anything already at the path, even a dangling link, is kept and not recorded in added, so
      // undoPlayer never removes it.
      if (fs::exists(fs::symlink_status(to, ec))) continue;
      const std::string parent = fs::path(to).parent_path().string();
      for (const fs::path& f : missingFolders(parent)) madeFolders.push_back(f);
      if (!services.createFolders(parent) || !services.copyFile(file.source, to)) {
        const CopyUndo undoFile(to);
        undoFile.undo();
        // Removes the files added in earlier rounds and the folders made for them, then
        // notInstalled undoes the presentation copy.
        undoPlayer();
        return notInstalled(r);
      }
      added.push_back(to);
    }
    // The icon the launchers show ("TavoPlayer.png") is one of those files.
  }

  // The store is touched only after every copy has succeeded.
  settings.setInstallPath(r.installFolder);
  settings.setVersion(kVersionText);
  settings.setFirstInstall(request.installedAt);
  r.projectsValue = settings.addProject(r.destination);
  if (r.projectsValue.empty()) return notInstalled(r);  // the store cannot be written: nothing would find it
  r.outcome = InstallResult::Outcome::Installed;
  return r;
}

// Every launcher shares the same link name and target and has no arguments. Example: with "Show",
// desktop true and startMenu false, the result is "Tavo Player - Show.lnk" at "Desktop", then at
// kMenuPlace.
std::vector<Launcher> launchersFor(const std::string& presentationName, const std::string& installedProgram,
                                   bool desktop, bool startMenu) {
  const std::string link = "Tavo Player - " + presentationName + ".lnk";
  std::vector<Launcher> out;
  if (desktop) out.push_back({link, "Desktop", installedProgram, ""});
  out.push_back({link, kMenuPlace, installedProgram, ""});
  if (startMenu) out.push_back({link, "", installedProgram, ""});
  return out;
}

}  // namespace tavo::player::setup
