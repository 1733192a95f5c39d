// SPDX-License-Identifier: Apache-2.0
#pragma once
// "Universal Update": when content updates are downloaded. Shown from the
// setup wizard's "What is Universal Update?"; the range and the basis are
// stored when the viewer closes it with OK.

#include <QDialog>

#include "common/Registry.h"

class QComboBox;
class QPushButton;
class QTimeEdit;

namespace tavo::player {

class TFmUniversalUpdate : public QDialog {
  Q_OBJECT

 public:
  explicit TFmUniversalUpdate(QWidget* parent = nullptr);

  // The stored range and basis into the controls, and back.
  void load(const Registry& user);
  void save(const Registry& user) const;

  QTimeEdit* TimeFrom = nullptr;
  QTimeEdit* TimeTo = nullptr;
  QComboBox* CBxBasis = nullptr;
  QPushButton* BtnOK = nullptr;
};

}  // namespace tavo::player
