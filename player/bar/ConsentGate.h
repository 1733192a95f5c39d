// SPDX-License-Identifier: Apache-2.0
#pragma once
// The player's one consent gate: every program the player would start and
// every file or address it would hand to the desktop's opener passes here,
// whichever route it came by (buttons, ticker and panel links, thumbnail
// captions, playlist items, the question prompt, the sponsor pictures, the
// browser window's links that leave the web, the scrollers' own links).
//
// The rules are those of player/logic/LinkConsent.h. What asks is put to the
// viewer through Messages::askConsent, naming the presentation, the channel,
// the exact program, file or address and what will happen. "Always allow for
// this presentation" is kept in the settings store (PlayerSettings) per
// presentation folder and per program, file or scheme; the Preferences dialog
// withdraws it. A presentation the author is testing from the creator asks
// nothing (setAuthorTest).
//
// The gate is a Shell, so the scrollers, which open some links themselves,
// are given it in place of the system's.

#include <QString>
#include <functional>
#include <string>

#include "format/PlayerSettings.h"
#include "platform/Platform.h"
#include "player/logic/LinkConsent.h"

namespace tavo::player {

class ConsentGate : public platform::Shell {
 public:
  // Where the link comes from: the presentation folder and the channel's name.
  struct Source {
    std::string presentationFolder;
    std::string channel;
  };
  ConsentGate(platform::Platform& platform, PlayerSettings settings, std::function<Source()> source);

  // The presentation in `folder` is the author's own, started by the creator
  // to test it: nothing of it asks. Empty: none.
  void setAuthorTest(const std::string& folder);

  // ---- Shell ----
  // An existing file (symbolic links resolved, judged by its content type and
  // mode) or an address; what asks is handed on only on the viewer's say.
  bool openDocument(const QString& pathOrAddress) override;
  // A program by its full path, or a bare name looked up in the PATH; always
  // asks first, naming the full path that would run.
  bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                    const QStringList& environment = {}) override;
  QString lastStartError() const override { return lastStartError_; }

  // True while a question is open (a second request meanwhile is refused).
  bool asking() const { return asking_; }

 private:
  // Whether `target` may go ahead under `verdict`; asks when it must.
  bool mayGoAhead(consent::Verdict verdict, const QString& target, const std::string& remembered,
                  const QString& action);

  platform::Platform& platform_;
  PlayerSettings settings_;
  std::function<Source()> source_;
  std::string authorTest_;
  QString lastStartError_;
  bool asking_ = false;
};

}  // namespace tavo::player
