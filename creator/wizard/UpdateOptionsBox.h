// SPDX-License-Identifier: Apache-2.0
#pragma once
// Step 10's update boxes: where the presentation's update feed is published
// ("Content available from website at"), "Name of Update", the time updates
// become available, and over how many hours installed players spread their
// checks. Stored in the presentation's Project.ini ([Content Updates]), which
// every published copy carries. "Edit Updates" opens the Update Site route.

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <functional>
#include <string>

namespace tavo::creator {

class UpdateOptionsBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit UpdateOptionsBox(QWidget* parent);

  void load(const std::string& projectFile);
  // False when Project.ini cannot be written. The key and the address already
  // stored stay as they are unless the address was edited.
  bool save(const std::string& projectFile) const;

  QLineEdit* EdFeedAddress;
  QLineEdit* EdUpdateName;
  QTimeEdit* TmUpdateTime;
  QComboBox* CBxUpdateSpread;  // "1 hour" .. "24 hours"
  QPushButton* BtnEditUpdates;

  std::function<void()> OnEditUpdates;

 protected:
  // The edit fields fill the box's width.
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tavo::creator
