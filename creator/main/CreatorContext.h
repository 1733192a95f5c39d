// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the wizard's pages and the publisher use of the creator: the platform's
// services, the creator's prompts, the open presentation, TavoCreator.ini, the
// steps' help sound, and starting the player on a presentation. A
// CreatorSession (creator/main/CreatorSession.h) fills one on the work area and
// carries out the creator's commands (play the presentation, open the
// publisher or a wizard step, ask for a first content provider); the bar works
// on such a session. A test may fill one with its own presentation, and those
// commands then do nothing.

#include <QObject>
#include <QWidget>
#include <exception>
#include <memory>
#include <string>

#include "creator/logic/CreatorSettings.h"
#include "creator/logic/Presentations.h"
#include "creator/main/CreatorDialogs.h"
#include "creator/main/Publisher.h"
#include "platform/Platform.h"

class QLockFile;

namespace tavo::media {
class SoundPlayer;
}

namespace tavo::creator {

class CreatorContext : public QObject {
 public:
  CreatorContext(platform::Platform& platform, CreatorDialogs& dialogs, Presentation& presentation,
                 CreatorSettings& settings);
  // Removes the trial presentations' folder when one was made.
  ~CreatorContext() override;

  platform::Platform& platform;
  CreatorDialogs& dialogs;
  Presentation& presentation;
  CreatorSettings& settings;
  const std::string& programFolder() const { return presentation.programFolder; }
  // The creator's window, which the publisher belongs to; none in a test.
  QWidget* window = nullptr;

  // Debug mode: the player's command line is shown before it starts.
  bool debugMode = false;
  // The wizard steps' help sound: whether the author wants it, and what plays
  // it (none: the steps stay silent).
  bool playHelpSound = false;
  media::SoundPlayer* helpSound = nullptr;

  // Starts FileSet/TavoPlayer on a presentation folder ("Path=" + folder, the
  // folder as working folder); in debug mode shows that command line first.
  // When it cannot, the author is told why (no such file, a folder, not
  // executable, or the system's reason).
  bool startPlayer(const std::string& presentationFolder);
  // The folder for trial presentations under the user's cache folder, created
  // on first use and removed with the context (with a trailing separator;
  // empty when it cannot be created).
  std::string trialRunFolder();
  // The application's error handler: shows what `error` means to the user.
  void reportError(std::exception_ptr error);

  // ---- the creator's commands (nothing without a session) --------------------------------
  // Play: the open page saved, the presentation shown in the player (asks for
  // a presentation first when none is open).
  virtual void play() {}
  virtual void saveContentProviders() {}
  // Asks for the presentation's first content provider; whether one was made.
  virtual bool askFirstContentProvider() { return false; }
  virtual void openPublisher(Publisher::Page) {}
  virtual void showStep(int) {}
  // The bar's pick lists of web addresses, after the publisher changed them.
  virtual void refreshWebAddresses() {}

 private:
  std::unique_ptr<QLockFile> trialLock_;  // marks the trial folder as used while the creator runs
  std::string trialRunFolder_;
};

}  // namespace tavo::creator
