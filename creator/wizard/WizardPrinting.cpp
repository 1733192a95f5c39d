// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/WizardPrinting.h"

#include <QPrinter>

#include "common/widgets/TPrintGrid.h"
#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"

namespace tavo::creator {

bool printGridReport(CreatorContext& context, const TQxGrid& grid, const QString& title, QWidget* parent) {
  // HighResolution makes the printer use the device's own resolution rather than the screen's.
  QPrinter printer(QPrinter::HighResolution);
  // When the choice is cancelled, nothing is printed and the caller gets false.
  if (!context.dialogs.choosePrinter(printer, parent)) return false;
  TPrintGrid report(printer);
  report.title = title;
  // The Reports settings are read anew for each print, so an edited TavoCreator.ini applies to the
  // next report. The font sizes are converted to int for TPrintGrid.
  const ReportSettings settings = context.settings.readReports();
  report.setFontName(QString::fromStdString(settings.fontName));
  report.setFontSize(static_cast<int>(settings.fontSize));
  report.headerFontSize = static_cast<int>(settings.headerFontSize);
  report.setLeftMargin(settings.leftMargin);
  report.setTopMargin(settings.topMargin);
  report.printGrid(grid);
  // Reached whenever a printer was chosen.
  return true;
}

}  // namespace tavo::creator
