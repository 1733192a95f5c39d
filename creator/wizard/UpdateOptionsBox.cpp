// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/UpdateOptionsBox.h"

#include <QLabel>
#include <algorithm>

#include "creator/app/QtStrings.h"
#include "update/FeedConfig.h"

namespace tavo::creator {

// Every child is placed with fixed geometry inside the group box. The two line edits start 380
// wide, and resizeEvent stretches them later.
UpdateOptionsBox::UpdateOptionsBox(QWidget* parent) : QGroupBox(" Broadcast Manager ", parent) {
  auto* lbAddress = new QLabel("Content available from website at", this);
  lbAddress->setGeometry(10, 22, 380, 18);
  EdFeedAddress = new QLineEdit(this);
  EdFeedAddress->setObjectName("EdFeedAddress");
  EdFeedAddress->setPlaceholderText("https://example.org/updates/");
  EdFeedAddress->setGeometry(10, 42, 380, 24);
  auto* lbName = new QLabel("Name of Update", this);
  lbName->setGeometry(10, 72, 200, 18);
  EdUpdateName = new QLineEdit(this);
  EdUpdateName->setObjectName("EdUpdateName");
  EdUpdateName->setGeometry(10, 92, 380, 24);
  auto* lbTime = new QLabel("Update available from website at", this);
  lbTime->setGeometry(10, 124, 230, 18);
  TmUpdateTime = new QTimeEdit(this);
  TmUpdateTime->setObjectName("TmUpdateTime");
  TmUpdateTime->setDisplayFormat("HH:mm");
  TmUpdateTime->setGeometry(244, 121, 80, 24);
  auto* lbRandom = new QLabel("Installed users will randomly", this);
  lbRandom->setGeometry(10, 156, 200, 18);
  CBxUpdateSpread = new QComboBox(this);
  CBxUpdateSpread->setObjectName("CBxUpdateSpread");
  // Item index h - 1 stands for h hours, so index 0 is "1 hour" and index 23 is "24 hours". load
  // subtracts 1 and save adds 1 to keep this mapping.
  for (int h = 1; h <= 24; ++h) CBxUpdateSpread->addItem(h == 1 ? "1 hour" : QString::number(h) + " hours");
  CBxUpdateSpread->setGeometry(244, 153, 100, 24);
  auto* lbOver = new QLabel("update this presentation over", this);
  lbOver->setGeometry(10, 180, 230, 18);
  BtnEditUpdates = new QPushButton("Edit Updates", this);
  BtnEditUpdates->setObjectName("BtnEditUpdates");
  BtnEditUpdates->setGeometry(10, 210, 120, 26);
  // OnEditUpdates may be left empty, so a click is forwarded only when a handler has been set.
  connect(BtnEditUpdates, &QPushButton::clicked, this, [this] {
    if (OnEditUpdates) OnEditUpdates();
  });
}

void UpdateOptionsBox::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  // Keeps a 10-pixel margin on each side: a box 400 wide gives edits 380 wide, matching their x of
  // 10. A box narrower than 120 still leaves the edits 100 wide.
  for (QLineEdit* e : {EdFeedAddress, EdUpdateName}) e->resize(std::max(100, width() - 20), e->height());
}

void UpdateOptionsBox::load(const std::string& projectFile) {
  const update::FeedSettings s = update::readFeedSettings(projectFile);
  EdFeedAddress->setText(q(s.feedAddress));
  EdUpdateName->setText(q(s.updateName));
  // A stored time that does not parse as "HH:mm", such as an empty one, shows as 06:00 instead of
  // an invalid time.
  QTime t = QTime::fromString(q(s.updateTime), "HH:mm");
  TmUpdateTime->setTime(t.isValid() ? t : QTime(6, 0));
  CBxUpdateSpread->setCurrentIndex(s.spreadHours - 1);
}

bool UpdateOptionsBox::save(const std::string& projectFile) const {
  // Starts from the settings already in the file, so fields the box does not show keep their
  // stored values when the settings are written back.
  update::FeedSettings s = update::readFeedSettings(projectFile);
  // Only the address is trimmed. The update name is compared and stored exactly as typed.
  const std::string address = EdFeedAddress->text().trimmed().toStdString();
  const std::string name = EdUpdateName->text().toStdString();
  // Formatted with the same "HH:mm" that load parses, so an untouched box compares equal to what
  // was read.
  const std::string time = TmUpdateTime->time().toString("HH:mm").toStdString();
  const int spread = CBxUpdateSpread->currentIndex() + 1;
  if (s.feedAddress == address && s.updateName == name && s.updateTime == time && s.spreadHours == spread)
    return true;  // nothing to write: a presentation without updates keeps its Project.ini as it was
  s.feedAddress = address;
  s.updateName = name;
  s.updateTime = time;
  s.spreadHours = spread;
  // The result of writeFeedSettings becomes the result of save.
  return update::writeFeedSettings(projectFile, s);
}

}  // namespace tavo::creator
