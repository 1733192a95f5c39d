// SPDX-License-Identifier: Apache-2.0
#pragma once
// The viewer's say before the player hands something a presentation names to
// the system: a program to start, a file or an address for the desktop's
// opener. Asked through Messages::askConsent.

#include <QString>

namespace tavo::platform {

struct ConsentQuestion {
  QString presentation;        // the presentation's name
  QString presentationFolder;  // and its folder
  QString channel;             // the channel the link belongs to
  QString target;              // the exact program, file or address
  QString action;              // what will happen, in one sentence
};

enum class ConsentAnswer { AllowOnce, AlwaysAllow, DontAllow };

// The words on the three buttons.
inline constexpr const char* kAllowOnce = "Allow once";
inline constexpr const char* kAlwaysAllow = "Always allow for this presentation";
inline constexpr const char* kDontAllow = "Don't allow";

}  // namespace tavo::platform
