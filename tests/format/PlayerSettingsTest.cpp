// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "format/PlayerSettings.h"
#include "tests/support/TempFolder.h"

namespace tavo {
namespace {

using test::TempFolder;

// Each test gets its own temporary folder with fresh user and machine stores. Nothing carries over
// between tests.
class PlayerSettingsTest : public ::testing::Test {
 protected:
  TempFolder dir;
  // Both stores live under the temporary folder. The tests write values directly through roots and
  // read them through settings, so both must see the same stores.
  RegistryRoots roots = RegistryRoots::inFolder(dir.path());
  // Members are initialised in declaration order. So dir must come before roots, and roots before
  // settings, because each one is built from the one before it.
  PlayerSettings settings{roots};
};

// Reading from an empty user store returns every default. The checks further down show that each
// default is also stored, with its registry type.
TEST_F(PlayerSettingsTest, AFreshUserGetsEveryDefaultAndTheDefaultsAreWritten) {
  EXPECT_EQ(settings.slideDisplayMethod(), 3);
  EXPECT_EQ(settings.thumbDisplayMethod(), 3);
  const ViewingOptions o = settings.viewingOptions();
  EXPECT_EQ(o.tickerDataSpeed, 6);
  EXPECT_EQ(o.tickerPosition, "Top");
  EXPECT_EQ(o.tickerTextSize, "Large");
  EXPECT_TRUE(o.tickerTextBold);
  // 65280 is 255 × 256: full green in the second byte and nothing in red or blue.
  EXPECT_EQ(o.tickerTextColor, WinColor{65280});
  EXPECT_EQ(o.tickerColor, WinColor{0});
  EXPECT_EQ(o.buttonBarLocation, "Top");
  EXPECT_FALSE(o.buttonBarTextBold);
  EXPECT_TRUE(settings.sound());

  // Each row names a value that the reads above must have created, and the type it must be stored
  // as.
  const struct {
    const char* key;
    const char* name;
    RegistryValue::Type type;
  } written[] = {
      {kGeneralKey, "SlideDisplayMethod", RegistryValue::Type::Integer},
      {kGeneralKey, "ThumbDisplayMethod", RegistryValue::Type::Integer},
      {kViewingOptionsKey, "Ticker Data Speed", RegistryValue::Type::Integer},
      {kViewingOptionsKey, "Ticker Position", RegistryValue::Type::Text},
      {kViewingOptionsKey, "Ticker Text Size", RegistryValue::Type::Text},
      {kViewingOptionsKey, "Ticker Text Bold", RegistryValue::Type::Integer},
      {kViewingOptionsKey, "Ticker Text Color", RegistryValue::Type::Integer},
      {kViewingOptionsKey, "Ticker Color", RegistryValue::Type::Integer},
      {kViewingOptionsKey, "Button Bar Location", RegistryValue::Type::Text},
      {kViewingOptionsKey, "Button Bar Text Bold", RegistryValue::Type::Integer},
      {kUniversalOptionsKey, "Sound", RegistryValue::Type::Integer},
  };
  // Every default has to exist after the reads, and with the listed type. A value stored as text
  // where an integer is expected would fail here.
  for (const auto& w : written) {
    const auto v = roots.user.value(w.key, w.name);
    ASSERT_TRUE(v.has_value()) << w.name;
    EXPECT_EQ(v->type, w.type) << w.name;
  }
  // The stored colour and sound flag hold the same numbers the reads returned; the sound default
  // is stored as 1.
  EXPECT_EQ(roots.user.value(kViewingOptionsKey, "Ticker Text Color")->number, 65280);
  EXPECT_EQ(roots.user.value(kUniversalOptionsKey, "Sound")->number, 1);
}

// A value of the wrong registry type is not converted. The reader discards it, returns the default
// and overwrites the stored value with the default in the correct type.
TEST_F(PlayerSettingsTest, AValueOfTheWrongTypeIsReplacedByItsDefault) {
  roots.user.writeText(kViewingOptionsKey, "Ticker Data Speed", "fast");
  roots.user.writeInteger(kViewingOptionsKey, "Ticker Position", 2);
  EXPECT_EQ(settings.tickerDataSpeed(), 6);
  EXPECT_EQ(settings.tickerPosition(), "Top");
  // The text "fast" has been replaced by an Integer value.
  EXPECT_EQ(roots.user.value(kViewingOptionsKey, "Ticker Data Speed")->type, RegistryValue::Type::Integer);
  // The integer 2 stored under "Ticker Position" has been replaced by the text "Top".
  EXPECT_EQ(roots.user.value(kViewingOptionsKey, "Ticker Position")->text, "Top");
}

// Every setter is checked by reading its value back through the matching getter.
TEST_F(PlayerSettingsTest, StoredValuesComeBackAsWritten) {
  settings.setSlideDisplayMethod(7);  // kept as stored; the windows decide what 7 means
  EXPECT_EQ(settings.slideDisplayMethod(), 7);
  ViewingOptions o;
  o.tickerDataSpeed = 9;
  o.tickerPosition = "Bottom";
  o.tickerTextSize = "Jumbo";
  o.tickerTextBold = false;
  o.tickerTextColor = WinColor::fromRgb(255, 128, 1);
  o.tickerColor = WinColor::fromRgb(0, 0, 255);
  o.buttonBarLocation = "Bottom";
  o.buttonBarTextBold = true;
  settings.setViewingOptions(o);
  const ViewingOptions back = settings.viewingOptions();
  EXPECT_EQ(back.tickerDataSpeed, 9);
  EXPECT_EQ(back.tickerPosition, "Bottom");
  EXPECT_EQ(back.tickerTextSize, "Jumbo");
  EXPECT_FALSE(back.tickerTextBold);
  EXPECT_TRUE(back.buttonBarTextBold);
  EXPECT_EQ(back.buttonBarLocation, "Bottom");
  // Windows colour integers: red in the low byte, then green, then blue.
  EXPECT_EQ(back.tickerTextColor.value, 255u + 128u * 256u + 1u * 65536u);
  // 16711680 is 255 × 65536, which puts blue alone in the third byte.
  EXPECT_EQ(back.tickerColor.value, 16711680u);
  // The accessors split the stored integer back into the channels that fromRgb was given.
  EXPECT_EQ(back.tickerTextColor.red(), 255);
  EXPECT_EQ(back.tickerTextColor.green(), 128);
  EXPECT_EQ(back.tickerTextColor.blue(), 1);
  settings.setSound(false);
  EXPECT_FALSE(settings.sound());
}

// The machine store has its own rules for text. An empty default writes nothing, while a non-empty
// default replaces a missing or empty value and is stored.
TEST_F(PlayerSettingsTest, MachineValuesFollowTheMachineRules) {
  // Text: a missing value with an empty default gives empty and writes nothing.
  EXPECT_EQ(settings.activeSubscriber(), "");
  // With an empty default, reading leaves the machine store without the value.
  EXPECT_FALSE(roots.machine.value(kPlayerKey, "ActiveSubscriber").has_value());
  settings.setActiveSubscriber("Town News");
  EXPECT_EQ(settings.activeSubscriber(), "Town News");
  // Text with a default: missing or empty gives the default and writes it.
  EXPECT_EQ(readMachineText(roots.machine, kPlayerKey, "Probe", "fallback"), "fallback");
  EXPECT_EQ(roots.machine.value(kPlayerKey, "Probe")->text, "fallback");
  // A stored empty text is treated like a missing one and is overwritten with the default.
  roots.machine.writeText(kPlayerKey, "Probe", "");
  EXPECT_EQ(readMachineText(roots.machine, kPlayerKey, "Probe", "fallback"), "fallback");
  EXPECT_EQ(roots.machine.value(kPlayerKey, "Probe")->text, "fallback");
  // SortSubscriber: default yes, written when missing; a stored 0 is kept.
  EXPECT_TRUE(settings.sortSubscriber());
  // Reading SortSubscriber stored the default as the integer 1.
  EXPECT_EQ(roots.machine.value(kPlayerKey, "SortSubscriber")->number, 1);
  roots.machine.writeInteger(kPlayerKey, "SortSubscriber", 0);
  // A stored 0 is kept and reads as false. It is not replaced by the default.
  EXPECT_FALSE(settings.sortSubscriber());
  EXPECT_EQ(settings.activeProject(), "");
}

// The "folder" is really an ordinary file, so no store can be created beneath it. Reads still
// return their defaults. projects() is empty, and addProject reports failure with an empty name.
TEST_F(PlayerSettingsTest, AMachineStoreThatCannotBeWrittenGivesDefaults) {
  const std::string file = dir.write("blocked", "not a folder");
  PlayerSettings blocked(RegistryRoots{Registry(file + "/user"), Registry(file + "/machine")});
  EXPECT_TRUE(blocked.sortSubscriber());
  EXPECT_EQ(blocked.activeProject(), "");
  EXPECT_EQ(blocked.tickerDataSpeed(), 6);
  EXPECT_TRUE(blocked.projects().empty());
  EXPECT_EQ(blocked.addProject("/opt/tavo/Demo"), "");
}

// addProject stores the path under the smallest free "PresentationN" name and returns that name.
TEST_F(PlayerSettingsTest, InstalledPresentationsTakeTheSmallestFreeNumber) {
  EXPECT_EQ(settings.addProject("/opt/tavo/One"), "Presentation1");
  EXPECT_EQ(settings.addProject("/opt/tavo/Two"), "Presentation2");
  roots.machine.deleteValue(kProjectsKey, "Presentation1");
  // Deleting Presentation1 frees the number 1, so the next path gets it back.
  EXPECT_EQ(settings.addProject("/opt/tavo/Three"), "Presentation1");
  // Numbers 1 and 2 are both taken at this point, so the next free number is 3.
  EXPECT_EQ(settings.addProject("/opt/tavo/Four"), "Presentation3");
  const auto projects = settings.projects();
  ASSERT_EQ(projects.size(), 3u);
  // The list is not sorted by number. The re-added Presentation1 comes after Presentation2.
  EXPECT_EQ(projects[0], (std::pair<std::string, std::string>{"Presentation2", "/opt/tavo/Two"}));
  EXPECT_EQ(projects[1].second, "/opt/tavo/Three");
  settings.setInstallPath("/opt/tavo/");
  settings.setVersion("Tavo Player 2002");
  EXPECT_EQ(settings.installPath(), "/opt/tavo/");
  EXPECT_EQ(settings.version(), "Tavo Player 2002");
}

// A permission pairs a folder with a target. Adding the same pair twice keeps only one copy, and
// adding it still reports success.
TEST_F(PlayerSettingsTest, PermissionsAreKeptExactlyAndWithdrawnOneByOne) {
  const LinkPermission program{"/media/cd/Harbour Town", "/media/cd/Harbour Town/News/tools/run.sh"};
  const LinkPermission scheme{"/media/cd/Harbour Town", "smb:"};
  const LinkPermission other{"/home/ann/Harbour Town", "smb:"};
  EXPECT_TRUE(settings.linkPermissions().empty());
  EXPECT_TRUE(settings.addLinkPermission(program));
  EXPECT_TRUE(settings.addLinkPermission(scheme));
  EXPECT_TRUE(settings.addLinkPermission(program));  // already there: kept once
  EXPECT_TRUE(settings.addLinkPermission(other));
  EXPECT_EQ(settings.linkPermissions(), (std::vector<LinkPermission>{program, scheme, other}));
  // Folders and targets compare exactly: paths differ by letter case on Linux.
  EXPECT_FALSE(settings.isLinkPermitted({"/media/cd/harbour town", "smb:"}));
  EXPECT_FALSE(settings.isLinkPermitted({"/media/cd/Harbour Town", "nfs:"}));

  // Removing one pair leaves the others in their original order.
  settings.removeLinkPermission(scheme);
  EXPECT_EQ(settings.linkPermissions(), (std::vector<LinkPermission>{program, other}));
  // The freed number is taken again.
  EXPECT_TRUE(settings.addLinkPermission(scheme));
  // The freed Permission2 value is used again, rather than a new Permission4.
  EXPECT_TRUE(roots.user.value(kPermissionsKey, "Permission2").has_value());

  // A folder with a line break cannot be kept apart from its target: not kept.
  EXPECT_FALSE(settings.addLinkPermission({"/media/a\nb", "smb:"}));
  // An empty folder is refused as well.
  EXPECT_FALSE(settings.addLinkPermission({"", "smb:"}));
  // The two refused pairs did not change the count.
  EXPECT_EQ(settings.linkPermissions().size(), 3u);

  // Values edited by hand that are not permissions are ignored, never half read.
  roots.user.writeText(kPermissionsKey, "Permission9", "/no/target/here");
  // The folder before the line break is empty, so this value is skipped.
  roots.user.writeText(kPermissionsKey, "Permission10", "\nsmb:");
  // A value stored as an integer is not text and is skipped too.
  roots.user.writeInteger(kPermissionsKey, "Permission11", 1);
  EXPECT_EQ(settings.linkPermissions().size(), 3u);
}

}  // namespace
}  // namespace tavo
