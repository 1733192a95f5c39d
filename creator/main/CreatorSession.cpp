// SPDX-License-Identifier: Apache-2.0
#include "creator/main/CreatorSession.h"

#include <QLockFile>
#include <exception>
#include <optional>

#include "common/NameRules.h"
#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/TextEncoding.h"
#include "creator/app/QtStrings.h"
#include "creator/logic/ProviderNames.h"
#include "creator/logic/SetTrial.h"
#include "creator/logic/WorkArea.h"
#include "creator/wizard/TFmWizard.h"

namespace tavo::creator {

namespace {

// Whether a creator that is running holds the trial folder's lock.
bool trialRunInUse(const std::string& runFolder) {
  QLockFile lock(q(runFolder + "lock"));
  lock.setStaleLockTime(0);  // only a lock whose process is gone is stale
  if (!lock.tryLock(0)) return lock.error() == QLockFile::LockFailedError;
  lock.unlock();
  return false;
}

}  // namespace

CreatorState::CreatorState(const std::string& workArea)
    : sessionSettings(withTrailingSeparator(workArea) + "TavoCreator.ini") {
  sessionPresentation.currentProvider = -1;
  sessionPresentation.programFolder = withTrailingSeparator(workArea);
}

CreatorSession::CreatorSession(platform::Platform& platform, CreatorDialogs& dialogs, Publisher& publisher,
                               const std::string& workArea, const QStringList& arguments)
    : CreatorState(workArea),
      CreatorContext(platform, dialogs, sessionPresentation, sessionSettings),
      publisher_(publisher) {
  for (const QString& argument : arguments)
    if (argument.compare("Debug", Qt::CaseInsensitive) == 0) debugMode = true;
  createWorkAreaFolders(presentation.programFolder);
  // Trial presentations left behind by a creator that did not end normally.
  if (!platform.cacheFolder.isEmpty()) removeStaleTrialRuns(s(platform.cacheFolder), trialRunInUse);
  presentation.contentProviders.clear();
  wizard_ = std::make_unique<TFmWizard>(*this);
  // A text with a character that Windows-1252 lacks is stored as UTF-8, which
  // older players show wrongly: the author hears of it once.
  setStoredAsUtf8Listener([this] {
    if (toldStoredAsUtf8_) return;
    toldStoredAsUtf8_ = true;
    this->platform.messages.showInfo(kStoredAsUtf8Notice);
  });
}

CreatorSession::~CreatorSession() {
  setStoredAsUtf8Listener({});
  wizard_.reset();  // the pages go while the context they hold is whole
}

// ---- the start and the end --------------------------------------------------------------

StartSettings CreatorSession::readStart() {
  const StartSettings start = settings.readStart();
  playHelpSound = start.playHelpWav;
  return start;
}

std::string CreatorSession::reopenable(const StartSettings& start) const {
  if (start.curProject.empty() || !isPlainFolderName(start.curProject) ||
      !isFolder(presentation.projectsFolder() + start.curProject))
    return {};
  return start.curProject;
}

bool CreatorSession::reopenLastPresentation() {
  const std::string last = reopenable(readStart());
  if (last.empty()) return false;
  setCurrentPresentation(last);
  loadContentProviders();
  return true;
}

void CreatorSession::closeWizard() {
  if (wizard_ && wizard_->isVisible()) wizard_->BtnCloseClick();
}

void CreatorSession::saveOnExit(bool barAtTop) {
  try {
    if (!presentation.presentationName.empty()) saveContentProviders();
    settings.writeExit(presentation.presentationName, playHelpSound, barAtTop);
  } catch (const std::exception& e) {
    platform.messages.showInfo(QString::fromUtf8(e.what()));
  }
}

void CreatorSession::end(bool barAtTop) {
  closeWizard();
  saveOnExit(barAtTop);
}

// ---- the presentation -------------------------------------------------------------------

void CreatorSession::setCurrentPresentation(const std::string& name) {
  creator::setCurrentPresentation(presentation, name);
  wizard_->setWindowTitle("Creator - " + q(name));
  presentationShown(name);
}

std::string CreatorSession::loadContentProviders() {
  const std::string shown = creator::loadContentProviders(presentation);
  providerShown(shown);
  return shown;
}

std::string CreatorSession::copyOrRenamePresentation(bool rename) {
  if (presentation.presentationName.empty()) return {};
  const QString current = q(presentation.presentationName);
  const QString caption = rename ? "Rename Presentation" : "Save As";
  const QString prompt = rename ? "Rename " + current + " to" : "Save " + current + " as";
  QString entry = current;
  std::string answer;
  for (;;) {
    const std::optional<QString> typed = dialogs.inputBox(caption, prompt, entry);
    if (!typed) return {};
    entry = *typed;
    // The rules of a new name come before the existing-folder test, so that no
    // name leads out of "Projects" or into the settings file's lines.
    NameCheck check = checkNewName(s(entry), "presentation", presentation.projectsFolder());
    // A change of letter case only names the presentation's own folder, which is no clash.
    if (rename && check.verdict == NameVerdict::Exists && s(entry) != presentation.presentationName &&
        equalsIgnoreCase(trimName(s(entry)), presentation.presentationName))
      check.verdict = NameVerdict::Accepted;
    if (!check.accepted()) {
      platform.messages.showInfo(q(check.message));
      continue;
    }
    answer = check.name;
    break;
  }
  // The open page saves into the folder it was shown for, so it closes before
  // that folder is copied or moved.
  closeWizard();
  platform::TFileOperation operation;
  operation.ShowProgress = false;
  operation.RenameOnCollision = false;
  operation.ShowWin32Errors = true;
  const QString from = q(withoutTrailingSeparator(presentation.presentationFolder));
  const QString to = q(presentation.projectsFolder() + answer);
  if (rename)
    operation.rename(from, to);
  else
    operation.copy(from, to);
  setCurrentPresentation(answer);
  return answer;
}

void CreatorSession::openWizard(int step) {
  if (presentation.presentationName.empty()) {
    askNewPresentation();
    return;
  }
  if (presentation.currentProvider != -1 || step < 2 || askFirstContentProvider()) {
    wizard_->showWizard();
    wizard_->showStep(step);
  }
}

// ---- the context's commands -------------------------------------------------------------

void CreatorSession::play() {
  if (presentation.presentationName.empty()) {
    askNewPresentation();
    return;
  }
  // The player reads the files: what the open step shows is saved first.
  wizard_->saveOpenPage();
  startPlayer(presentation.presentationFolder);
}

void CreatorSession::saveContentProviders() { creator::saveContentProviders(presentation); }

bool CreatorSession::askFirstContentProvider() {
  const QString name =
      dialogs.askNewName("content provider", q(withoutTrailingSeparator(presentation.presentationFolder)));
  if (name.isEmpty()) return false;
  const std::string provider = s(name);
  if (!createProviderFolder(presentation.presentationFolder + provider))
    throw platform::FileOperationError("Cannot create " + presentation.presentationFolder + provider);
  presentation.contentProviders.push_back(provider);
  // The new provider becomes the current one, wherever the list put it.
  presentation.currentProvider = static_cast<int>(presentation.contentProviders.size()) - 1;
  providerShown(provider);
  saveContentProviders();
  return true;
}

void CreatorSession::openPublisher(Publisher::Page page) {
  if (presentation.presentationName.empty()) {
    askNewPresentation();
    return;
  }
  publisher_.open(page);
}

void CreatorSession::showStep(int step) { wizard_->showStep(step); }

void CreatorSession::refreshWebAddresses() { creator::refreshWebAddresses(presentation); }

}  // namespace tavo::creator
