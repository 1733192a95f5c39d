// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the creator's benchmarks run on: prompts that are never answered and a
// publisher that does nothing, so that a page runs as in the program without a
// person in front of it.
#include <optional>
#include <utility>

#include "creator/main/CreatorDialogs.h"
#include "creator/main/Publisher.h"

namespace tavo::bench {

class NoDialogs : public tavo::creator::CreatorDialogs {
 public:
  QString askNewName(const QString&, const QString&) override { return {}; }
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
  Pick pickFolder(const QString&, const QString&, const QString&) override { return {}; }
  bool choosePrinter(QPrinter&, QWidget*) override { return false; }
  void showWarning(const QString&) override {}
  void showAbout() override {}
  std::optional<std::pair<QString, QString>> getTwoStrings(const tavo::TwoStringsRequest&) override { return {}; }
};

class NoPublisher : public tavo::creator::Publisher {
 public:
  void open(Page) override {}
};

}  // namespace tavo::bench
