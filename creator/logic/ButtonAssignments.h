// SPDX-License-Identifier: Apache-2.0
#pragma once
// The button grid of a content provider: its rows as read from and written to
// the [Buttons] section of "!Tavo.ini", and what a browse for a link kind puts
// into a row.
//
// Texts here are UTF-8; the settings file holds single-byte text, converted on
// the way in and out.

#include <string>
#include <vector>

#include "creator/logic/LinkKind.h"
#include "format/ProviderSettings.h"

namespace tavo::creator {

inline constexpr int kButtonRows = provider::kMaxButtons;  // rows the page shows
inline constexpr const char* kInstallPresentation = "Install Presentation";

// The section's name/action pairs in file order, one per grid row from row 1
// (the key numbers play no part). A missing file or section gives none.
std::vector<provider::GridPair> loadButtonRows(const std::string& providerFolder);
// Erases [Buttons] and writes "Button" + r / "Action" + r for every row r
// (from 1) whose name and action are both filled. False when the file cannot
// be written; `error` then says why.
bool saveButtonRows(const std::string& providerFolder, const std::vector<provider::GridPair>& rows,
                    std::string* error = nullptr);

// What the browse of a Tavo link kind writes: the action, and the name the row
// takes (empty: the row keeps its name): a content provider, a slideshow or
// thumbnail set, or the setup program ("TavoSetup", named "Install
// Presentation"). A file gives nothing: its action is its name, written once
// the import succeeded.
struct ButtonLink {
  std::string action;
  std::string name;
};
ButtonLink buttonLink(LinkKind kind, const std::string& target);

}  // namespace tavo::creator
