// SPDX-License-Identifier: Apache-2.0
#include "creator/main/PublishCheck.h"

#include <QApplication>

#include "creator/logic/PresentationCheck.h"
#include "creator/main/CreatorContext.h"

namespace tavo::creator {

bool confirmPublishingDespiteProblems(CreatorContext& context) {
  const Presentation& p = context.presentation;
  // With no current presentation there is nothing to check, and publishing goes on.
  if (p.presentationName.empty()) return true;
  // The wait cursor covers only the check; it is restored before any question is asked.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::vector<CheckFinding> findings = checkPresentation(p.presentationFolder, p.contentProviders);
  QApplication::restoreOverrideCursor();
  // No findings means no question, and publishing goes on.
  if (findings.empty()) return true;
  return context.platform.messages.askYesNo(QString::fromStdString(publishQuestion(findings)),
                                                   "Publish a presentation with problems?");
}

}  // namespace tavo::creator
