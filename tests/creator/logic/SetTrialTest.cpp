// SPDX-License-Identifier: Apache-2.0
// The trial presentation of a set: only a set of the library is tried.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "creator/logic/SetTrial.h"
#include "tests/support/TempFolder.h"

namespace tavo::creator {
namespace {

using tavo::test::TempFolder;

const char* kBeach =
    "[Slideshow Options]\r\nFilename=SyncEzy.txt\r\nCycle Interval=00:07\r\n[Images]\r\nImage1=p1.jpg|Sand\r\n";

TEST(SetTrialRules, ASetNotInTheLibraryIsRefused) {
  TempFolder t;
  t.write("area/Custom/Slideshow/Beach/Slideshow.ini", kBeach);
  for (const char* name : {"", "Nowhere", "..", "../Slideshow"}) {
    const TrialPresentation trial = writeTrialPresentation(t.path() + "run/", t.path() + "area/", SetKind::Slideshow, name);
    EXPECT_TRUE(trial.presentationFolder.empty()) << name;
    EXPECT_FALSE(trial.error.empty()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(t.path() + "run/1"));
}

}  // namespace
}  // namespace tavo::creator
