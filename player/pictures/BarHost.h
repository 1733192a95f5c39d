// SPDX-License-Identifier: Apache-2.0
#pragma once
// The bar as the picture windows' host.

#include "player/pictures/SetWindowHost.h"

namespace tavo::player {
// A forward declaration is enough here, because the host only holds a reference to the bar.
class TFmMain;
}

namespace tavo::player::pictures {

// Adapts the bar to SetWindowHost: each override forwards to a widget or method of the bar it was
// built with.
class BarHost : public SetWindowHost {
 public:
  explicit BarHost(TFmMain& bar) : bar_(bar) {}
  std::string presentationFolder() const override;
  void showTickerPanel() override;
  void showScrollingTicker() override;
  void showPanelText(const QString& text, const QString& hotlink) override;
  int menuImageLeft() const override;
  int menuImageWidth() const override;
  bool executeThumbnailLink(const QString& link, const QString& setFolderName) override;

 private:
  // Held by reference, so the bar must outlive this host.
  TFmMain& bar_;
};

}  // namespace tavo::player::pictures
