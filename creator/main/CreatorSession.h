// SPDX-License-Identifier: Apache-2.0
#pragma once
// The creator on its work area without the bar: TavoCreator.ini, the open
// presentation, the context the wizard's pages and the publisher use, and the
// wizard on that context. The bar holds one and adds its labels, menus and
// buttons; a tool or a test drives the wizard and the publisher on one alone.

#include <QStringList>
#include <memory>
#include <string>

#include "creator/logic/CreatorSettings.h"
#include "creator/logic/Presentations.h"
#include "creator/main/CreatorContext.h"
#include "creator/main/CreatorDialogs.h"
#include "creator/main/Publisher.h"
#include "platform/Platform.h"

namespace tavo::creator {

// Told once when a text had to be stored as UTF-8.
inline constexpr const char* kStoredAsUtf8Notice =
    "Some text holds characters that the Windows-1252 code page lacks, so it was stored as UTF-8. "
    "Older Tavo players may show those characters wrongly.";

class TFmWizard;

// What a session's context refers to, made before it.
struct CreatorState {
  explicit CreatorState(const std::string& workArea);
  Presentation sessionPresentation;
  CreatorSettings sessionSettings;
};

class CreatorSession : private CreatorState, public CreatorContext {
 public:
  // `workArea` is the creator's work area; `arguments` the command line
  // without the program ("Debug" shows the player's command line before each
  // trial run). Readies the work area: its folders made, trial presentations
  // left behind by a creator that did not end normally removed.
  CreatorSession(platform::Platform& platform, CreatorDialogs& dialogs, Publisher& publisher,
                 const std::string& workArea, const QStringList& arguments = {});
  ~CreatorSession() override;

  TFmWizard& wizard() { return *wizard_; }

  // ---- the start and the end ---------------------------------------------------------
  // TavoCreator.ini's start keys; whether the author wants the help sound is
  // taken from them.
  StartSettings readStart();
  // The presentation the start keys name when it can be reopened (a plain
  // folder name whose folder is still there); empty otherwise.
  std::string reopenable(const StartSettings& start) const;
  // What the start does without asking anything: the start keys read and the
  // last presentation reopened with its providers; whether one was.
  bool reopenLastPresentation();
  // Closes the wizard through its Close button when it is open.
  void closeWizard();
  // Saves the providers and TavoCreator.ini's General keys (the bar's place
  // among them); errors are shown and do not stop the exit.
  void saveOnExit(bool barAtTop);
  // The creator's end: the wizard closed (its open page saved), then what
  // saveOnExit saves.
  void end(bool barAtTop);

  // ---- the presentation -------------------------------------------------------------
  // Makes `name` the current presentation (none when empty).
  void setCurrentPresentation(const std::string& name);
  // Reads the providers of the current presentation; returns the one shown first.
  std::string loadContentProviders();
  // Save As (a copy) or Rename of the current presentation, under a name the
  // author types until it is accepted; the result becomes current. Returns
  // the new name, empty when nothing was done.
  std::string copyOrRenamePresentation(bool rename);
  // The wizard shown at `step`; from step 2 on the presentation needs a
  // content provider, asked for when it has none.
  void openWizard(int step);

  // ---- what the context's commands do on a session ----------------------------------
  void play() override;
  void saveContentProviders() override;
  bool askFirstContentProvider() override;
  void openPublisher(Publisher::Page page) override;
  void showStep(int step) override;
  void refreshWebAddresses() override;

 protected:
  // What the bar adds. A command that needs a presentation when none is open
  // asks for a new one (without a bar it does nothing).
  virtual void askNewPresentation() {}
  // The current presentation or provider changed: the bar shows it.
  virtual void presentationShown(const std::string& /*name*/) {}
  virtual void providerShown(const std::string& /*name*/) {}

 private:
  Publisher& publisher_;
  bool toldStoredAsUtf8_ = false;
  std::unique_ptr<TFmWizard> wizard_;
};

}  // namespace tavo::creator
