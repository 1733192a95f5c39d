// SPDX-License-Identifier: Apache-2.0
#include "player/logic/PreferenceValues.h"

#include <algorithm>

namespace tavo::player {

namespace {
// The colour values are compared whole, and only against these constants: schemeFromColors maps a
// stored text colour that is none of them to Neon on Black.
constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kLime = 65280;
constexpr std::uint32_t kYellow = 65535;
constexpr std::uint32_t kAqua = 16776960;
constexpr std::uint32_t kBlue = 16711680;
}  // namespace

SchemeColors schemeColors(ColorScheme scheme) {
  switch (scheme) {
    case ColorScheme::BlueOnBlack: return {{kAqua}, {kBlack}};
    case ColorScheme::RedOnBlack: return {{kRed}, {kBlack}};
    case ColorScheme::NeonOnBlack: return {{kLime}, {kBlack}};
    case ColorScheme::YellowOnBlack: return {{kYellow}, {kBlack}};
    case ColorScheme::YellowOnBlue: return {{kYellow}, {kBlue}};
  }
  // Reached only when `scheme` holds a value outside the enumerators; it falls back to the same
  // colours as Neon on Black.
  return {{kLime}, {kBlack}};
}

// The returned index is cast straight to ColorScheme, so kColorSchemeNames must stay in the
// enumerators' order. The comparison is exact and case-sensitive.
ColorScheme schemeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kColorSchemeNames.size(); ++i)
    if (name == kColorSchemeNames[i]) return static_cast<ColorScheme>(i);
  return ColorScheme::NeonOnBlack;
}

ColorScheme schemeFromColors(WinColor text, WinColor background) {
  switch (text.value) {
    case kRed: return ColorScheme::RedOnBlack;
    // The background matters only for yellow text: black (0) gives Yellow on Black, and any other
    // background gives Yellow on Blue.
    case kYellow: return background.value != 0 ? ColorScheme::YellowOnBlue : ColorScheme::YellowOnBlack;
    case kAqua: return ColorScheme::BlueOnBlack;
    default: return ColorScheme::NeonOnBlack;
  }
}

int textSizeIndex(std::string_view stored) {
  if (stored == "Small") return 0;
  if (stored == "Large") return 1;
  // Any other text, such as "Jumbo", "Huge", an empty value or a hand-typed size, shows as the
  // third item.
  return 2;
}

int placeIndex(std::string_view stored) { return stored == "Top" ? 0 : 1; }

// Stored 3 gives item 2; stored 0 or 4 gives item 0.
int displayMethodIndex(int stored) { return stored >= 1 && stored <= 3 ? stored - 1 : 0; }

// A stored speed of 0 shows as 1, and 12 shows as 9.
int trackBarPosition(int storedSpeed) { return std::clamp(storedSpeed, kMinTickerSpeed, kMaxTickerSpeed); }

PreferenceValues loadPreferences(const PlayerSettings& settings) {
  PreferenceValues v;
  v.tickerPosition = placeIndex(settings.tickerPosition());
  v.buttonBarLocation = placeIndex(settings.buttonBarLocation());
  v.textSize = textSizeIndex(settings.tickerTextSize());
  v.tickerSpeed = trackBarPosition(settings.tickerDataSpeed());
  v.tickerBold = settings.tickerTextBold();
  v.buttonBarBold = settings.buttonBarTextBold();
  // The dialog shows mute, which is the inverse of the stored sound flag; the save step inverts it
  // back.
  v.mute = !settings.sound();
  v.smoothScrolling = settings.smoothScrolling();

  v.keepWindowsClear = settings.keepWindowsClear();
  v.colorScheme = schemeFromColors(settings.tickerTextColor(), settings.tickerColor());
  v.slideMethod = displayMethodIndex(settings.slideDisplayMethod());
  v.thumbMethod = displayMethodIndex(settings.thumbDisplayMethod());
  return v;
}

// Comparing against `loaded` rather than against the store means a control left untouched writes
// nothing, even when its stored value could not be shown exactly.
void savePreferences(const PlayerSettings& settings, const PreferenceValues& shown, const PreferenceValues& loaded) {
  auto name = [](const auto& names, int index) {
    // An out-of-range index picks the nearest name instead of reading past the array: textSize 5
    // writes "Jumbo", and -1 writes "Small".
    return names[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(names.size()) - 1))];
  };
  if (shown.tickerPosition != loaded.tickerPosition)
    settings.setTickerPosition(name(kPlaceNames, shown.tickerPosition));
  if (shown.textSize != loaded.textSize) settings.setTickerTextSize(name(kTextSizeNames, shown.textSize));
  if (shown.buttonBarLocation != loaded.buttonBarLocation)
    settings.setButtonBarLocation(name(kPlaceNames, shown.buttonBarLocation));
  // The speed is clamped to 1..9 again before it is written.
  if (shown.tickerSpeed != loaded.tickerSpeed) settings.setTickerDataSpeed(trackBarPosition(shown.tickerSpeed));
  if (shown.mute != loaded.mute) settings.setSound(!shown.mute);
  if (shown.smoothScrolling != loaded.smoothScrolling) settings.setSmoothScrolling(shown.smoothScrolling);

  if (shown.keepWindowsClear != loaded.keepWindowsClear) settings.setKeepWindowsClear(shown.keepWindowsClear);
  if (shown.tickerBold != loaded.tickerBold) settings.setTickerTextBold(shown.tickerBold);
  if (shown.buttonBarBold != loaded.buttonBarBold) settings.setButtonBarTextBold(shown.buttonBarBold);
  // A scheme change writes both colours together, so the pair always matches one of the schemes.
  if (shown.colorScheme != loaded.colorScheme) {
    const SchemeColors c = schemeColors(shown.colorScheme);
    settings.setTickerTextColor(c.text);
    settings.setTickerColor(c.background);
  }
  // Turns the item index back into a stored method through the same mapping: item 2 gives
  // displayMethodIndex(3) + 1, which is 3. Item 5 gives displayMethodIndex(6) + 1, which is 1.
  if (shown.slideMethod != loaded.slideMethod) settings.setSlideDisplayMethod(displayMethodIndex(shown.slideMethod + 1) + 1);
  if (shown.thumbMethod != loaded.thumbMethod) settings.setThumbDisplayMethod(displayMethodIndex(shown.thumbMethod + 1) + 1);
}

}  // namespace tavo::player
