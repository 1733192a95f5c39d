// SPDX-License-Identifier: Apache-2.0
#include "player/pictures/BarHost.h"

#include <QFrame>
#include <QLabel>

#include "player/bar/TFmMain.h"
#include "ticker/TQxScroller.h"

namespace tavo::player::pictures {

// The folder comes from the bar's channel list, so picture windows keep set names inside whichever
// presentation the bar is playing.
std::string BarHost::presentationFolder() const { return bar_.channels().ProjectFolder(); }

// Raising the panel puts it above its sibling widgets in the bar; showScrollingTicker undoes both
// visibility changes but does not lower it.
void BarHost::showTickerPanel() {
  bar_.Ticker->hide();
  bar_.PnTicker->show();
  bar_.PnTicker->raise();
}

void BarHost::showScrollingTicker() {
  bar_.Ticker->show();
  bar_.PnTicker->hide();
}

void BarHost::showPanelText(const QString& text, const QString& hotlink) { bar_.ShowPanelText(text, hotlink); }

int BarHost::menuImageLeft() const { return bar_.ImgMenu->x(); }
int BarHost::menuImageWidth() const { return bar_.ImgMenu->width(); }

// Hands the link to the bar's ExecuteLink along with PlaylistMark, and returns the bar's result
// unchanged.
bool BarHost::executeThumbnailLink(const QString& link, const QString& setFolderName) {
  return bar_.ExecuteLink(link, setFolderName, PlaylistMark);
}

}  // namespace tavo::player::pictures
