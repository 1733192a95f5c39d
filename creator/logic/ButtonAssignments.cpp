// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/ButtonAssignments.h"

#include "common/TextEncoding.h"
#include "creator/logic/SetLibrary.h"

namespace tavo::creator {

// Reads the [Buttons] entries in editor mode and turns each caption and action from the file's
// single-byte text into UTF-8, keeping the order readButtons returns them in.
std::vector<provider::GridPair> loadButtonRows(const std::string& providerFolder) {
  const ProfileFile file = ProfileFile::load(provider::settingsFilePath(providerFolder));
  std::vector<provider::GridPair> rows;
  for (const provider::ButtonEntry& b : provider::readButtons(file, ReadMode::Editor))
    rows.push_back({fileTextToUtf8(b.caption), fileTextToUtf8(b.action)});
  return rows;
}

// Each caption and action is converted back to single-byte file text before writeButtons sees it,
// so the file never holds UTF-8.
bool saveButtonRows(const std::string& providerFolder, const std::vector<provider::GridPair>& rows,
                    std::string* error) {
  std::vector<provider::GridPair> stored;
  stored.reserve(rows.size());
  for (const provider::GridPair& row : rows)
    stored.push_back({utf8ToFileText(row.first).bytes, utf8ToFileText(row.second).bytes});
  if (provider::writeButtons(providerFolder, stored)) return true;
  // The message is set only when the caller passed an error pointer; the return value alone still
  // reports the failure.
  if (error) *error = provider::settingsFilePath(providerFolder) + " cannot be written";
  return false;
}

// Setup always names the row "Install Presentation". A picked kind with a target leaves the name
// empty, so the row keeps its own. A file, or a picked kind with no target yet, gives an empty
// link.
ButtonLink buttonLink(LinkKind kind, const std::string& target) {
  if (kind == LinkKind::Setup) return {linkText(kind, {}), kInstallPresentation};
  if (isPickedLink(kind) && !target.empty()) return {linkText(kind, target), {}};
  return {};
}

}  // namespace tavo::creator
