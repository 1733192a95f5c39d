// SPDX-License-Identifier: Apache-2.0
#include "format/PlayerSettings.h"

#include <algorithm>

#include "common/QxMisc.h"

namespace tavo {

namespace {

// Keeps the low 32 bits of the stored integer, so a value stored as a negative number, such as -1,
// comes back as 0xFFFFFFFF instead of being narrowed some other way.
std::uint32_t toColor(std::int64_t v) { return static_cast<std::uint32_t>(v & 0xFFFFFFFF); }

}  // namespace

int PlayerSettings::slideDisplayMethod() const {
  // Both display methods are under General with a default of 3; no range is enforced here, so any
  // number given to the setter comes back as stored.
  return static_cast<int>(readUserInteger(roots_.user, kGeneralKey, "SlideDisplayMethod", 3));
}
void PlayerSettings::setSlideDisplayMethod(int method) const {
  writeUserInteger(roots_.user, kGeneralKey, "SlideDisplayMethod", method);
}
int PlayerSettings::thumbDisplayMethod() const {
  return static_cast<int>(readUserInteger(roots_.user, kGeneralKey, "ThumbDisplayMethod", 3));
}
void PlayerSettings::setThumbDisplayMethod(int method) const {
  writeUserInteger(roots_.user, kGeneralKey, "ThumbDisplayMethod", method);
}

int PlayerSettings::tickerDataSpeed() const {
  // The speed is not clamped here either, so a stored value outside the header's 1 to 9 reaches
  // callers unchanged.
  return static_cast<int>(readUserInteger(roots_.user, kViewingOptionsKey, "Ticker Data Speed", 6));
}
void PlayerSettings::setTickerDataSpeed(int speed) const {
  writeUserInteger(roots_.user, kViewingOptionsKey, "Ticker Data Speed", speed);
}
std::string PlayerSettings::tickerPosition() const {
  return readUserText(roots_.user, kViewingOptionsKey, "Ticker Position", "Top");
}
void PlayerSettings::setTickerPosition(std::string_view position) const {
  writeUserText(roots_.user, kViewingOptionsKey, "Ticker Position", position);
}
std::string PlayerSettings::tickerTextSize() const {
  return readUserText(roots_.user, kViewingOptionsKey, "Ticker Text Size", "Large");
}
void PlayerSettings::setTickerTextSize(std::string_view size) const {
  writeUserText(roots_.user, kViewingOptionsKey, "Ticker Text Size", size);
}
bool PlayerSettings::tickerTextBold() const {
  return readUserBool(roots_.user, kViewingOptionsKey, "Ticker Text Bold", true);
}
void PlayerSettings::setTickerTextBold(bool bold) const {
  writeUserBool(roots_.user, kViewingOptionsKey, "Ticker Text Bold", bold);
}
WinColor PlayerSettings::tickerTextColor() const {
  // The default 65280 is 0x00FF00: with red in the low byte that is red 0, green 255, blue 0.
  return {toColor(readUserInteger(roots_.user, kViewingOptionsKey, "Ticker Text Color", 65280))};
}
void PlayerSettings::setTickerTextColor(WinColor color) const {
  // The colour is written as a plain integer and masked again by toColor on reading, so each
  // WinColor comes back with the same value.
  writeUserInteger(roots_.user, kViewingOptionsKey, "Ticker Text Color", color.value);
}
WinColor PlayerSettings::tickerColor() const {
  return {toColor(readUserInteger(roots_.user, kViewingOptionsKey, "Ticker Color", 0))};
}
void PlayerSettings::setTickerColor(WinColor color) const {
  writeUserInteger(roots_.user, kViewingOptionsKey, "Ticker Color", color.value);
}
std::string PlayerSettings::buttonBarLocation() const {
  return readUserText(roots_.user, kViewingOptionsKey, "Button Bar Location", "Top");
}
void PlayerSettings::setButtonBarLocation(std::string_view location) const {
  writeUserText(roots_.user, kViewingOptionsKey, "Button Bar Location", location);
}
bool PlayerSettings::buttonBarTextBold() const {
  return readUserBool(roots_.user, kViewingOptionsKey, "Button Bar Text Bold", false);
}
void PlayerSettings::setButtonBarTextBold(bool bold) const {
  writeUserBool(roots_.user, kViewingOptionsKey, "Button Bar Text Bold", bold);
}

ViewingOptions PlayerSettings::viewingOptions() const {
  ViewingOptions o;
  // Each field comes from its own getter, so the record is built from eight separate reads and
  // agrees field for field with the single accessors.
  o.tickerDataSpeed = tickerDataSpeed();
  o.tickerPosition = tickerPosition();
  o.tickerTextSize = tickerTextSize();
  o.tickerTextBold = tickerTextBold();
  o.tickerTextColor = tickerTextColor();
  o.tickerColor = tickerColor();
  o.buttonBarLocation = buttonBarLocation();
  o.buttonBarTextBold = buttonBarTextBold();
  return o;
}

void PlayerSettings::setViewingOptions(const ViewingOptions& o) const {
  // The setters run one after another and report nothing, so a write that fails midway leaves the
  // earlier fields stored while the later ones are still attempted.
  setTickerDataSpeed(o.tickerDataSpeed);
  setTickerPosition(o.tickerPosition);
  setTickerTextSize(o.tickerTextSize);
  setTickerTextBold(o.tickerTextBold);
  setTickerTextColor(o.tickerTextColor);
  setTickerColor(o.tickerColor);
  setButtonBarLocation(o.buttonBarLocation);
  setButtonBarTextBold(o.buttonBarTextBold);
}

bool PlayerSettings::smoothScrolling() const {
  // Stored under Viewing Options but outside the ViewingOptions record, so viewingOptions and
  // setViewingOptions never touch it.
  return readUserBool(roots_.user, kViewingOptionsKey, "Smooth Scrolling", true);
}
void PlayerSettings::setSmoothScrolling(bool on) const {
  writeUserBool(roots_.user, kViewingOptionsKey, "Smooth Scrolling", on);
}

bool PlayerSettings::sound() const { return readUserBool(roots_.user, kUniversalOptionsKey, "Sound", true); }
void PlayerSettings::setSound(bool on) const { writeUserBool(roots_.user, kUniversalOptionsKey, "Sound", on); }
bool PlayerSettings::keepWindowsClear() const {
  return readUserBool(roots_.user, kUniversalOptionsKey, "Keep Windows Clear", true);
}
void PlayerSettings::setKeepWindowsClear(bool on) const {
  writeUserBool(roots_.user, kUniversalOptionsKey, "Keep Windows Clear", on);
}
bool PlayerSettings::waylandNoticeShown() const {
  // Only the presence of the value is tested: a stored false, or a value of any type, still counts
  // as shown, and nothing in this class clears it.
  return roots_.user.value(kUniversalOptionsKey, "Wayland Notice Shown").has_value();
}
void PlayerSettings::setWaylandNoticeShown() const {
  writeUserBool(roots_.user, kUniversalOptionsKey, "Wayland Notice Shown", true);
}

std::string PlayerSettings::activeProject() const {
  // Machine-side values come from roots_.machine; ActiveProject and SortSubscriber have readers
  // but no setters here.
  return readMachineText(roots_.machine, kPlayerKey, "ActiveProject", "");
}
bool PlayerSettings::sortSubscriber() const {
  return readMachineBool(roots_.machine, kPlayerKey, "SortSubscriber", true);
}
std::string PlayerSettings::activeSubscriber() const {
  return readMachineText(roots_.machine, kPlayerKey, "ActiveSubscriber", "");
}
void PlayerSettings::setActiveSubscriber(std::string_view name) const {
  writeMachineText(roots_.machine, kPlayerKey, "ActiveSubscriber", name);
}

std::vector<std::pair<std::string, std::string>> PlayerSettings::projects() const {
  std::vector<std::pair<std::string, std::string>> out;
  // When the Projects key cannot be opened the result is an empty list, not an error.
  if (!roots_.machine.openKey(kProjectsKey, true)) return out;
  // A value that is not text keeps its name with an empty folder, so callers cannot tell it from a
  // project whose folder was stored empty.
  for (auto& v : roots_.machine.values(kProjectsKey))
    out.emplace_back(v.name, v.type == RegistryValue::Type::Text ? v.text : std::string());
  return out;
}

std::string PlayerSettings::addProject(std::string_view folder) const {
  // The names are fetched once; the loop tries Presentation1, Presentation2, ... and takes the
  // first that matches none in any case, so with "Presentation1" and "presentation2" present the
  // new name is Presentation3.
  const auto existing = roots_.machine.valueNames(kProjectsKey);
  for (int n = 1;; ++n) {
    const std::string name = "Presentation" + std::to_string(n);
    bool used = false;
    for (const auto& e : existing) used = used || equalsIgnoreCase(e, name);
    if (used) continue;
    // A failed write gives an empty string, which callers must treat as not recorded.
    return roots_.machine.writeText(kProjectsKey, name, folder) ? name : std::string();
  }
}

namespace {
constexpr std::string_view kPermissionPrefix = "Permission";
}  // namespace

std::vector<LinkPermission> PlayerSettings::linkPermissions() const {
  std::vector<LinkPermission> out;
  // Only text values whose name starts with "Permission" in any case are read; other values under
  // Permissions are ignored.
  for (const RegistryValue& v : roots_.user.values(kPermissionsKey)) {
    if (v.type != RegistryValue::Type::Text || !startsWithIgnoreCase(v.name, kPermissionPrefix)) continue;
    // The split is at the first line break, so "dir\nprog\nmore" yields folder "dir" and target
    // "prog\nmore"; this is why addLinkPermission refuses folders holding a break.
    const std::size_t cut = v.text.find('\n');
    if (cut == std::string::npos || cut == 0 || cut + 1 >= v.text.size()) continue;  // not one of ours
    out.push_back({v.text.substr(0, cut), v.text.substr(cut + 1)});
  }
  return out;
}

bool PlayerSettings::isLinkPermitted(const LinkPermission& permission) const {
  // The list is reread on each call and compared with the defaulted ==, so folder and target must
  // match byte for byte, case included.
  const std::vector<LinkPermission> all = linkPermissions();
  return std::find(all.begin(), all.end(), permission) != all.end();
}

bool PlayerSettings::addLinkPermission(const LinkPermission& permission) const {
  // Empty parts are refused because linkPermissions would skip them on reading; a break in the
  // target is accepted, since only the first break separates the two.
  if (permission.presentationFolder.empty() || permission.target.empty() ||
      permission.presentationFolder.find('\n') != std::string::npos)
    return false;
  // An identical pair already stored counts as success, and no second value is written.
  if (isLinkPermitted(permission)) return true;
  // Value names follow the addProject scheme: the first "Permission" + n, from 1, not already used
  // in any case.
  const auto existing = roots_.user.valueNames(kPermissionsKey);
  for (int n = 1;; ++n) {
    const std::string name = std::string(kPermissionPrefix) + std::to_string(n);
    bool used = false;
    for (const auto& e : existing) used = used || equalsIgnoreCase(e, name);
    if (used) continue;
    return roots_.user.writeText(kPermissionsKey, name, permission.presentationFolder + "\n" + permission.target);
  }
}

void PlayerSettings::removeLinkPermission(const LinkPermission& permission) const {
  // Matching is on the joined text alone, so every text value holding that pair is deleted
  // whatever its name, and a pair not present changes nothing.
  const std::string text = permission.presentationFolder + "\n" + permission.target;
  for (const RegistryValue& v : roots_.user.values(kPermissionsKey))
    if (v.type == RegistryValue::Type::Text && v.text == text) roots_.user.deleteValue(kPermissionsKey, v.name);
}

std::string PlayerSettings::installPath() const {
  return readMachineText(roots_.machine, kLicenseKey, "InstallPath", "");
}
void PlayerSettings::setInstallPath(std::string_view path) const {
  writeMachineText(roots_.machine, kLicenseKey, "InstallPath", path);
}
std::string PlayerSettings::version() const { return readMachineText(roots_.machine, kLicenseKey, "Version", ""); }
void PlayerSettings::setVersion(std::string_view version) const {
  writeMachineText(roots_.machine, kLicenseKey, "Version", version);
}
std::string PlayerSettings::firstInstall() const {
  return readMachineText(roots_.machine, kLicenseKey, "FirstInstall", "");
}
void PlayerSettings::setFirstInstall(std::string_view when) const {
  writeMachineText(roots_.machine, kLicenseKey, "FirstInstall", when);
}

}  // namespace tavo
