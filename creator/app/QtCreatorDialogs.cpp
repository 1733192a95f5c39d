// SPDX-License-Identifier: Apache-2.0
#include "creator/app/QtCreatorDialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "common/PresentationPath.h"
#include "common/QxMisc.h"
#include "common/widgets/ControlFunctions.h"
#include "common/widgets/TPrintGrid.h"
#include "common/widgets/TqxFileListBoxDialog.h"
#include "platform/QtText.h"

namespace tavo::creator {

// prompts_ starts with no parent window, so input boxes shown before setParentWindow stand over no
// window.
QtCreatorDialogs::QtCreatorDialogs(platform::Messages& messages, QString applicationTitle)
    : messages_(messages), title_(std::move(applicationTitle)),
      prompts_(std::make_unique<QtTextPrompts>(messages, nullptr)) {}

// Builds a new prompts object rather than adjusting the old one; assigning the unique_ptr destroys
// the previous QtTextPrompts, so later name prompts, input boxes and two-string requests stand
// over `parent`.
void QtCreatorDialogs::setParentWindow(QWidget* parent) {
  parent_ = parent;
  prompts_ = std::make_unique<QtTextPrompts>(messages_, parent);
}

QString QtCreatorDialogs::askNewName(const QString& kind, const QString& targetFolder) {
  return tavo::askNewName(*prompts_, kind, targetFolder);
}

std::optional<QString> QtCreatorDialogs::inputBox(const QString& caption, const QString& prompt, const QString& text) {
  return prompts_->inputBox(caption, prompt, text);
}

// A null `parent` falls back to the window set by setParentWindow, which can itself be null.
bool QtCreatorDialogs::choosePrinter(QPrinter& printer, QWidget* parent) {
  return TPrintGrid::choosePrinter(printer, parent ? parent : parent_);
}

CreatorDialogs::Pick QtCreatorDialogs::pickFolder(const QString& caption, const QString& pathPattern,
                                                  const QString& prompt) {
  TqxFileListBoxDialog dialog(messages_, dialogOwner(parent_));
  dialog.Caption = caption;
  dialog.Path = pathPattern;
  dialog.Prompt = prompt;
  dialog.ShowDirsOnly = true;
  dialog.Sorted = true;
  Pick pick;
  // NumFiles is copied whether or not an entry was chosen, so the caller can tell an empty folder
  // list (offered 0) from a cancelled pick.
  const bool chosen = dialog.Execute();
  pick.offered = dialog.NumFiles;
  // An empty Choice leaves pick.choice unset, the same as a cancelled dialog.
  if (chosen && !dialog.Choice.isEmpty()) pick.choice = dialog.Choice;
  return pick;
}

void QtCreatorDialogs::showWarning(const QString& message) { QMessageBox::warning(parent_, title_, message); }

void QtCreatorDialogs::showAbout() {
  // The version comes from the application object, so it is empty unless the program sets one.
  QMessageBox::about(parent_, "About " + title_,
                     title_ + " " + QCoreApplication::applicationVersion() +
                         "\nBuilds presentations for TavoPlayer.");
}

std::optional<std::pair<QString, QString>> QtCreatorDialogs::getTwoStrings(const TwoStringsRequest& request) {
  return prompts_->getTwoStrings(request);
}

}  // namespace tavo::creator
