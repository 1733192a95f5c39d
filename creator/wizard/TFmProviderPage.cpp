// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmProviderPage.h"

namespace tavo::creator {

void TFmProviderPage::savePage() { saveProvider(); }

void TFmProviderPage::closePage() {
  saveProvider();
  TFmCustWizardPage::closePage();
}

// The old provider is saved before the base switches, and the new one is loaded after. In any
// other order, one provider's data would be written to another's files.
void TFmProviderPage::CBxProvidersChange() {
  saveProvider();
  TFmCustWizardPage::CBxProvidersChange();
  loadProvider();
}

}  // namespace tavo::creator
