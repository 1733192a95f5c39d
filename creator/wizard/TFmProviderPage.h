// SPDX-License-Identifier: Apache-2.0
#pragma once
// A wizard page that keeps data per content provider (steps 4 to 9): the
// provider selector and the ways the page is left all save the provider
// shown, and a switch loads the one chosen. A page gives its two hooks.

#include "creator/wizard/TFmCustWizardPage.h"

namespace tavo::creator {

class TFmProviderPage : public TFmCustWizardPage {
  Q_OBJECT

 public:
  using TFmCustWizardPage::TFmCustWizardPage;

  void savePage() override;
  void closePage() override;

 protected:
  // Writes what the page shows for the current provider to its files.
  virtual void saveProvider() = 0;
  // Shows the current provider's files (none when there is no provider).
  virtual void loadProvider() = 0;

  // Save, switch, load: the selector and its arrows.
  void CBxProvidersChange() override;
};

}  // namespace tavo::creator
