// SPDX-License-Identifier: Apache-2.0
#pragma once
// The keyboard on a bar of small controls (both programs' main windows):
// once a control of the bar has the focus, Tab and the arrow keys move through
// the bar's controls, and Space or Enter activates the one with the focus.
// Buttons are pressed as a click would; other controls (pictures that act as
// buttons) do what they are given.

#include <QObject>
#include <functional>
#include <unordered_map>
#include <vector>

class QWidget;

namespace tavo::platform {

class BarKeys : public QObject {
  Q_OBJECT

 public:
  explicit BarKeys(QWidget* bar);

  // Makes `control` reachable with Tab and the arrows and lets Space and
  // Enter activate it: a button clicks; any other control runs `activate`.
  void watch(QWidget* control, std::function<void()> activate = {});

  // The controls watched, in the order they were given.
  const std::vector<QWidget*>& controls() const { return controls_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The next (or previous) watched control that can take the focus now.
  QWidget* neighbour(QWidget* from, bool forward) const;

  QWidget* bar_;
  std::vector<QWidget*> controls_;
  std::unordered_map<QWidget*, std::function<void()>> activations_;
};

}  // namespace tavo::platform
