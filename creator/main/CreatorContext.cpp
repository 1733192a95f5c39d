// SPDX-License-Identifier: Apache-2.0
#include "creator/main/CreatorContext.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLockFile>
#include <filesystem>
#include <system_error>

#include "common/AuthorTest.h"
#include "creator/app/QtStrings.h"
#include "creator/logic/BroadcastRules.h"
#include "creator/logic/ErrorReport.h"
#include "creator/logic/SetTrial.h"

namespace tavo::creator {

// Only references are kept, so the platform, dialogs, presentation and settings must outlive the
// context.
CreatorContext::CreatorContext(platform::Platform& platform, CreatorDialogs& dialogs, Presentation& presentation,
                               CreatorSettings& settings)
    : platform(platform), dialogs(dialogs), presentation(presentation), settings(settings) {}

CreatorContext::~CreatorContext() {
  // When no trial folder was ever made, nothing is removed.
  if (trialRunFolder_.empty()) return;
  // The lock is released first, so its lock file goes away with the folder.
  trialLock_.reset();
  removeTrialRun(trialRunFolder_);
}

bool CreatorContext::startPlayer(const std::string& presentationFolder) {
  const std::string path = testPlayerPath(presentation.programFolder);
  const QString program = q(path);
  const QString parameter = q(testPlayerArgument(presentationFolder));
  // In debug mode the program and its argument are shown in one message, separated by "\r".
  if (debugMode) platform.messages.showInfo(program + "\r" + parameter);
  // The presentation is the author's own: the player asks nothing about it.
  const QStringList environment{QString(kAuthorTestVariable) + "=" + q(presentationFolder)};
  if (platform.shell.startProgram(program, {parameter}, q(presentationFolder), environment)) return true;
  // What the author can mend (a missing or non-executable player) comes
  // first; otherwise the system's own reason.
  std::string problem = playerStartProblem(path);
  if (problem.empty()) problem = platform.shell.lastStartError().toStdString();
  if (problem.empty()) problem = "the system refused to start it";
  platform.messages.showError(q(playerNotStartedMessage(path, problem)));
  return false;
}

std::string CreatorContext::trialRunFolder() {
  // Only a success is cached. After a failure, every call tries again.
  if (!trialRunFolder_.empty()) return trialRunFolder_;
  if (platform.cacheFolder.isEmpty()) return {};
  // Each process gets its own folder, named from its process id.
  const std::string folder = creator::trialRunFolder(s(platform.cacheFolder), QCoreApplication::applicationPid());
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::u8path(folder), ec);
  auto lock = std::make_unique<QLockFile>(q(folder + "lock"));
  // A stale time of 0 means age alone never makes the lock stale.
  lock->setStaleLockTime(0);
  // If creating the folder failed or another holder has the lock, the new lock is dropped and an
  // empty string is returned.
  if (ec || !lock->tryLock(0)) return {};
  trialLock_ = std::move(lock);
  trialRunFolder_ = folder;
  return trialRunFolder_;
}

void CreatorContext::reportError(std::exception_ptr error) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  const ErrorReport report = reportFor(error);
  switch (report.box) {
    // A report with Box::None shows nothing.
    case ErrorReport::Box::None: break;
    case ErrorReport::Box::Error: platform.messages.showError(q(report.text)); break;
    case ErrorReport::Box::Warning: dialogs.showWarning(q(report.text)); break;
  }
}

}  // namespace tavo::creator
