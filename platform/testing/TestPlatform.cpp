// SPDX-License-Identifier: Apache-2.0
#include "platform/testing/TestPlatform.h"

#include <QDir>

namespace tavo::platform::testing {

// The question is recorded before it is answered, so unscripted questions still show up in shown;
// an empty script answers No.
bool TestMessages::askYesNo(const QString& message, const QString& title) {
  shown.push_back({Kind::Question, message, title});
  if (yesNoAnswers.empty()) return false;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

ConsentAnswer TestMessages::askConsent(const ConsentQuestion& question) {
  consentQuestions.push_back(question);
  // Runs after the question is recorded and before an answer is taken from the script, so it may
  // still push answers.
  if (whileAsking) whileAsking(question);
  if (consentAnswers.empty()) return ConsentAnswer::DontAllow;
  const ConsentAnswer answer = consentAnswers.front();
  consentAnswers.pop_front();
  return answer;
}

QStringList TestMessages::texts() const {
  QStringList out;
  for (const auto& s : shown) out << s.text;
  return out;
}

// The prompt is recorded first; scripted answers are used in order.
QString TestFolderBrowser::browseForFolder(const QString& prompt) {
  prompts << prompt;
  if (answers.empty()) return {};
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}

QString TestFolderBrowser::openFile(const OpenFileRequest& request) {
  fileRequests.push_back(request);
  if (fileAnswers.empty()) return {};
  QString answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

// Replace and delete questions draw from one shared queue, so a script mixing both must list its
// answers in the order they are asked.
FileOperationUi::Answer TestFileOperationUi::confirmReplace(const QString& target) {
  replaceQuestions << target;
  if (answers.empty()) return Answer::Yes;
  const Answer a = answers.front();
  answers.pop_front();
  return a;
}

FileOperationUi::Answer TestFileOperationUi::confirmDelete(const QString& path) {
  deleteQuestions << path;
  if (answers.empty()) return Answer::Yes;
  const Answer a = answers.front();
  answers.pop_front();
  return a;
}

// The body runs after all members, settingsDir_ included, are constructed, so the temporary folder
// exists when the registry roots are built inside it.
TestPlatform::TestPlatform(const QString& applicationTitle) : messages(applicationTitle) {
  const std::string folder = settingsDir_.path().toStdString();
  platform_ = std::unique_ptr<Platform>(new Platform{messages, shell, folderBrowser, screen, drives, instance,
                                                     shortcuts, fileOperationUi, RegistryRoots::inFolder(folder),
                                                     applicationTitle, QDir::tempPath() + "/",
                                                     settingsDir_.path() + "/cache/"});
}

void TestPlatform::setProgramFolder(const QString& folder) {
  // Always stores a trailing '/': "/opt/app" becomes "/opt/app/".
  platform_->programFolder = folder.endsWith('/') ? folder : folder + '/';
}

}  // namespace tavo::platform::testing
