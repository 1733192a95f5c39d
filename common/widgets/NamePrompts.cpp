// SPDX-License-Identifier: Apache-2.0
#include "common/widgets/NamePrompts.h"

#include <QInputDialog>

#include "common/NameRules.h"
#include "common/widgets/ControlFunctions.h"
#include "common/widgets/TFmGet2Strings.h"
#include "platform/QtText.h"

namespace tavo {

// Keeps asking until checkNewName accepts the text. The last refused entry is shown again, so the
// user edits it instead of retyping, and a cancel at any round returns an empty string.
QString askNewName(TextPrompts& prompts, const QString& kind, const QString& targetFolder) {
  const std::string k = kind.toStdString();
  const std::string target = platform::toPath(targetFolder);
  const QString caption = QString::fromStdString(newNameCaption(k));
  const QString prompt = QString::fromStdString(newNamePrompt(k));
  QString entry;
  for (;;) {
    std::optional<QString> answer = prompts.inputBox(caption, prompt, entry);
    if (!answer) return {};
    entry = *answer;
    const NameCheck c = checkNewName(entry.toStdString(), k, target);
    // The caller gets c.name, the form the check settled on, rather than the raw typed text.
    if (c.accepted()) return QString::fromStdString(c.name);
    prompts.messages().showInfo(QString::fromStdString(c.message));
  }
}

// Same loop as askNewName, but the box opens with currentName, and a name that already exists can
// lead to a Yes/No question instead of a plain refusal.
QString askSaveAsName(TextPrompts& prompts, const QString& kind, const QString& currentName,
                      const QString& targetFolder, bool overwriteAllowed) {
  const std::string k = kind.toStdString();
  const std::string target = platform::toPath(targetFolder);
  const QString caption = QString::fromStdString(saveAsCaption(k));
  const QString prompt = QString::fromStdString(saveAsPrompt(currentName.toStdString()));
  QString entry = currentName;
  for (;;) {
    std::optional<QString> answer = prompts.inputBox(caption, prompt, entry);
    if (!answer) return {};
    entry = *answer;
    const NameCheck c = checkSaveAsName(entry.toStdString(), k, currentName.toStdString(), target, overwriteAllowed);
    if (c.accepted()) return QString::fromStdString(c.name);
    // Yes returns the name at once. No reopens the box with the entry as typed, and no information
    // box is shown for this verdict.
    if (c.verdict == NameVerdict::ExistsAskOverwrite) {
      if (prompts.messages().askYesNo(QString::fromStdString(c.message), "Confirm"))
        return QString::fromStdString(c.name);
      continue;
    }
    prompts.messages().showInfo(QString::fromStdString(c.message));
  }
}

// The owner from dialogOwner is both the Qt parent and the window the box is centred on. Cancel or
// closing the box gives nothing.
std::optional<QString> QtTextPrompts::inputBox(const QString& caption, const QString& prompt, const QString& text) {
  QWidget* owner = dialogOwner(parent_);
  QInputDialog dialog(owner);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(text);
  centreOnOwner(dialog, owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

// TargetFolder is set after setup and before exec, which is where the start texts are copied into
// the boxes. On OK, the pair returned is what done copied back: the texts as the dialog's OK check
// left them.
std::optional<std::pair<QString, QString>> QtTextPrompts::getTwoStrings(const TwoStringsRequest& request) {
  QWidget* owner = dialogOwner(parent_);
  TFmGet2Strings dlg(messages_, owner);
  dlg.setup(request.caption, request.label1, request.label2, request.first, request.second);
  centreOnOwner(dlg, owner);
  dlg.TargetFolder = request.targetFolder;
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return std::pair{dlg.FirstText, dlg.SecondText};
}

}  // namespace tavo
