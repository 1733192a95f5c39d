// SPDX-License-Identifier: Apache-2.0
#include "creator/logic/WizardSteps.h"

#include <array>

#include "common/QxMisc.h"

namespace tavo::creator {

namespace {

// The entries follow StepInfo's field order, and their position is the step number: index 0 is the
// "What You Need" page and index 11 the publish page. Only those two have an empty barHint, since
// the main bar's "Step n" hint covers steps 1 to 10.
const std::array<StepInfo, kStepCount> kSteps = {{
    {"What\nYou Need", "What You Need", "Print Tavo Need List", false,
     "What You Need to Complete The Tavo Creator Wizard", "", "What You Need for the Tavo Wizard"},
    {"1\nContent\nProviders", "Define Content Providers", "Print Content Providers", true,
     "Step 1 - Define Content Providers", "Define Content Providers", "Step 1 - Define Content Providers"},
    {"2\nCreate\nSlideshows", "Create Slideshows", "Print Current Slideshow", true, "Step 2 - Create Slideshows",
     "Create Slideshows & Screensaver", "Step 2 - Create Slideshow"},
    {"3\nCreate\nThumbnails", "Create Thumbnails", "Print Current Thumbnails", true, "Step 3 - Create Thumbnails",
     "Create Thumbnails", "Step 3 - Create Thumbnails"},
    {"4\nPlayer\nAppearance", "Player Appearance", "Print Appearance Options", false, "Step 4 - Player Appearance",
     "Player Appearance", "Step 4 - Player Appearance"},
    {"5\nCreate\nPlaylists", "Create Playlists", "Print Current Playlist", true, "Step 5 - Create Playlists",
     "Create Playlists", "Step 5 - Create Playlists"},
    {"6\nAssign\nPlaylist Text", "Assign Playlist Text", "Print Current Text File", true,
     "Step 6 - Assign Playlist Text", "Assign Playlist Text", "Step 6 - Assign Playlist Text"},
    {"7\nPresentation\nOptions", "Presentation Options", "Print Presentation Options", true,
     "Step 7 - Presentation Options", "Presentation Options", "Step 7 - Presentation Options"},
    {"8\nButton\nAssignments", "Button Assignments", "Print Button Assignments", true,
     "Step 8 - Button Assignments", "Button Assignments", "Step 8 - Button Assignments"},
    {"9\nSearch\nEngines", "Search Engines", "Print Search Engines", true, "Step 9 - Search Engines",
     "Search Engines", "Step 9 - Define Search Engines"},
    {"10\nBroadcast\nOptions", "Broadcast Options", "Print Presentation Times", true, "Step 10 - Broadcast Options",
     "Broadcast Options", "Step 10 - Broadcast Options"},
    {"Publish\nPresentation", "Publish Presentation", "Print C.P. Disk Space", false,
     "Step 11 - Test and Publish Presentation", "", "Publish Presentation"},
}};

}  // namespace

bool isStep(int step) { return step >= 0 && step < kStepCount; }

// at() throws std::out_of_range for any step outside 0 to 11; a negative step becomes a huge
// size_t and throws as well. Callers that may hold such a value test isStep first.
const StepInfo& stepInfo(int step) { return kSteps.at(static_cast<std::size_t>(step)); }

// Steps 0 and 4 have no grid to print, and a value outside the table never prints.
bool stepPrints(int step) { return isStep(step) && step != 0 && step != 4; }

// Neither test checks the range: only step 0 disables Prev and only step 11 disables Next, so -1
// would still enable Next.
bool prevEnabled(int step) { return step > 0; }
bool nextEnabled(int step) { return step < kStepCount - 1; }

// Topic 3 gives "Step3.htm". Topic 0, negative topics and topics above 12 give an empty string.
std::string helpPageOf(int topic) {
  if (topic >= 1 && topic <= 10) return "Step" + std::to_string(topic) + ".htm";
  if (topic == 11) return "TestCost.htm";
  if (topic == 12) return "Cast.htm";
  return {};
}

// Topics 11 and 12 are tested before the step table, so topic 11 gets the test caption rather than
// the publish step's caption. Topic 12 lies past the table.
std::string moreInfoCaption(int topic) {
  if (topic == 12) return "More Info - Publish Presentation";
  if (topic == 11) return "More Info - Test Presentation";
  // A topic outside the table keeps the bare prefix, with no number or name after it.
  if (!isStep(topic)) return "More Info - Step ";
  // The caption's first line is the number; the rest reads as the step's name.
  const std::string_view caption = stepInfo(topic).caption;
  std::string text;
  // Each line break becomes a space, so "3\nCreate\nThumbnails" gives "3 Create Thumbnails" and
  // then "More Info - Step 3 Create Thumbnails". Topic 0 gives "More Info - Step What You Need".
  for (char c : caption) text += (c == '\n') ? ' ' : c;
  return "More Info - Step " + removeControlChars(text);
}

// Only these four topics have a samples page; every other value gives false.
bool hasSamples(int topic) { return topic == 1 || topic == 5 || topic == 8 || topic == 11; }

}  // namespace tavo::creator
