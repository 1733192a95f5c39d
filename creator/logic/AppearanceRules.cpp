// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/AppearanceRules.h"

#include "common/PresentationPath.h"

namespace tavo::creator {

// Stored 1..9 maps to items 0..8, for example 5 to item 4; 0 or 10 give -1.
int speedItemOf(int storedSpeed) { return storedSpeed >= 1 && storedSpeed <= 9 ? storedSpeed - 1 : -1; }

// Item -1, no selection, keeps the stored value, so a stored 12 is written back as 12.
int speedToWrite(int item, int storedSpeed) { return item >= 0 && item <= 8 ? item + 1 : storedSpeed; }

ImportedValue importedValue(const std::string& previous, const std::string& chosenFile,
                            const std::string& providerFolder) {
  // With no separator, npos + 1 wraps to 0 and the whole string is the name; "a/b/logo.png" gives
  // "logo.png", and a trailing separator gives an empty name, which keeps `previous`.
  const std::string name = chosenFile.substr(chosenFile.find_last_of("/\\") + 1);
  if (!name.empty() && fileExistsIn(providerFolder + "/", name)) return {name, false};
  return {previous, true};
}

SizeNote pictureSizeNote(int width, int height, int wantedWidth, int wantedHeight) {
  // An unknown size gives no note and counts as matching.
  if (width <= 0 || height <= 0) return {std::string(), true};
  return {"(" + std::to_string(width) + " x " + std::to_string(height) + ")",
          width == wantedWidth && height == wantedHeight};
}

}  // namespace tavo::creator
