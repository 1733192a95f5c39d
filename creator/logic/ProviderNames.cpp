// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/ProviderNames.h"

#include <algorithm>

#include "common/NameRules.h"
#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/FileText.h"
#include "format/ProviderSettings.h"

#include <filesystem>
#include <system_error>

namespace tavo::creator {

namespace {

std::string deleteQuestion(const std::string& name) { return "Delete content provider " + name + "?"; }
constexpr const char* kDeleteCaption = "Delete content provider?";

}  // namespace

// The path is read as UTF-8; a creation error, or a path that is still not a folder, gives false.
bool createProviderFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::u8path(folder), ec);
  if (ec || !isFolder(folder)) return false;
  const std::string settings = provider::settingsFilePath(folder);
  // An existing settings file is left untouched; otherwise an empty one is written.
  return isFile(settings) || writeFileAtomic(settings, "");
}

ProviderEditResult applyProviderEdit(const std::string& presentationFolder, const std::string& oldName,
                                     const std::string& newName, const ProviderFolderOps& ops) {
  // Compared before trimming, so a row that was entered and left unchanged does nothing.
  if (newName == oldName) return {ProviderEdit::Unchanged, oldName};
  const std::string typed = trimName(newName);
  if (typed.empty()) {
    // A cleared row (blanks count as cleared): the name goes, its folder only on Yes.
    if (oldName.empty()) return {ProviderEdit::Unchanged, std::string()};
    // No: the provider stays as it was, its name in the row with its folder.
    if (!ops.askYesNo(deleteQuestion(oldName), kDeleteCaption)) return {ProviderEdit::KeptFolder, oldName};
    // If the removal fails, the row keeps its old name and the error is shown.
    if (!ops.removeAll(presentationFolder + oldName)) {
      ops.showError("Could not delete content provider " + oldName);
      return {ProviderEdit::Failed, oldName};
    }
    return {ProviderEdit::Deleted, std::string()};
  }
  if (typed == oldName) return {ProviderEdit::Unchanged, oldName};  // only blanks were added

  // From here the checked name (check.name) is used for the folder and the row, not the typed
  // text.
  NameCheck check = checkNewName(typed, "content provider", presentationFolder);
  // A change of letter case only names the row's own folder, which is no clash.
  if (check.verdict == NameVerdict::Exists && !oldName.empty() && equalsIgnoreCase(typed, oldName))
    check.verdict = NameVerdict::Accepted;
  if (!check.accepted()) {
    ops.showInfo(check.message);
    return {ProviderEdit::Refused, oldName};
  }
  // An empty old name means a new row, so the folder is created; otherwise it is renamed. Example:
  // old "Beach", typed " beach " is trimmed, the Exists verdict is overridden, and the folder is
  // renamed from Beach to beach.
  if (oldName.empty()) {
    if (!ops.create(presentationFolder + check.name)) {
      ops.showError("Could not create content provider " + check.name);
      return {ProviderEdit::Failed, oldName};
    }
    return {ProviderEdit::Created, check.name};
  }
  if (!ops.rename(presentationFolder + oldName, presentationFolder + check.name)) {
    ops.showError("Could not rename " + oldName + " to " + check.name);
    return {ProviderEdit::Failed, oldName};
  }
  return {ProviderEdit::Renamed, check.name};
}

bool confirmProviderRowDeletion(const std::string& presentationFolder, const std::string& name,
                                const ProviderFolderOps& ops) {
  const std::string trimmed = trimName(name);
  // Blank rows go without a question.
  if (trimmed.empty()) return true;
  if (!ops.askYesNo(deleteQuestion(trimmed), kDeleteCaption)) return false;
  // A name with no folder on disk still lets the row go (true); only a failed removal keeps it.
  if (isFolder(presentationFolder + trimmed) && !ops.removeAll(presentationFolder + trimmed)) {
    ops.showError("Could not delete content provider " + trimmed);
    return false;
  }
  return true;
}

std::vector<std::string> providersFromCells(const std::vector<std::string>& cells) {
  std::vector<std::string> names;
  for (const std::string& cell : cells) {
    std::string name = trimName(cell);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

int currentProviderByName(const std::vector<std::string>& providers, const std::string& startWith) {
  if (providers.empty()) return -1;
  // The match is exact and case-sensitive; an unmatched StartWith selects the first provider (0).
  const auto at = std::find(providers.begin(), providers.end(), startWith);
  return at == providers.end() ? 0 : static_cast<int>(at - providers.begin());
}

}  // namespace tavo::creator
