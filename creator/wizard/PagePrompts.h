// SPDX-License-Identifier: Apache-2.0
#pragma once
// The creator's dialogs as the shared name prompts (common/widgets/NamePrompts.h)
// want them, so that a page's save-as and new-name prompts ask through the
// dialogs the tests script.

#include "common/widgets/NamePrompts.h"
#include "creator/main/CreatorDialogs.h"
#include "platform/Messages.h"

namespace tavo::creator {

class PagePrompts : public TextPrompts {
 public:
  PagePrompts(CreatorDialogs& dialogs, platform::Messages& messages) : dialogs_(dialogs), messages_(messages) {}
  std::optional<QString> inputBox(const QString& caption, const QString& prompt, const QString& text) override {
    return dialogs_.inputBox(caption, prompt, text);
  }
  std::optional<std::pair<QString, QString>> getTwoStrings(const TwoStringsRequest& request) override {
    return dialogs_.getTwoStrings(request);
  }
  platform::Messages& messages() override { return messages_; }

 private:
  CreatorDialogs& dialogs_;
  platform::Messages& messages_;
};

}  // namespace tavo::creator
