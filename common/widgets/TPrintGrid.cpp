// SPDX-License-Identifier: Apache-2.0
#include "common/widgets/TPrintGrid.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

#include "common/widgets/TQxGrid.h"

namespace tavo {

namespace {
constexpr double kScreenDpi = 96.0;
constexpr int kRowNumberWidth = 30;  // screen pixels of the row number column
}

// Margins and gap are in printer pixels taken from the logical DPI; at 600 dpi the half-inch
// margins are 300 and the gap is 60. processEvents runs once per row, so events handled there can
// call abort(), which printGrid checks.
TPrintGrid::TPrintGrid(QPrinter& printer)
    : resolutionX(printer.logicalDpiX()),
      resolutionY(printer.logicalDpiY()),
      gap(resolutionY / 10),
      leftMargin(int(std::lround(resolutionX * 0.5))),
      topMargin(int(std::lround(resolutionY * 0.5))),
      processEvents([] { QCoreApplication::processEvents(); }),
      printer_(printer),
      font_("Arial", 10) {}

bool TPrintGrid::choosePrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void TPrintGrid::setFontName(const QString& name) {
  font_.setFamily(name);
  if (painter_) painter_->setFont(font_);
}

void TPrintGrid::setFontSize(int points) {
  font_.setPointSize(points);
  if (painter_) painter_->setFont(font_);
}

void TPrintGrid::setLeftMargin(double inches) { leftMargin = int(std::lround(resolutionX * inches)); }
void TPrintGrid::setTopMargin(double inches) { topMargin = int(std::lround(resolutionY * inches)); }

void TPrintGrid::abort() {
  aborted_ = true;
  // Only an active job is aborted on the printer; otherwise just the flag is set, and printGrid
  // clears it when it starts.
  if (printer_.printerState() == QPrinter::Active) printer_.abort();
}

// This needs the painter that printGrid sets up, so it is valid only while a grid is printing.
int TPrintGrid::textHeight() const { return painter_->fontMetrics().height(); }

void TPrintGrid::printGrid(const TQxGrid& grid) {
  y = topMargin;
  // An earlier job that is still active is aborted before this one begins.
  if (printer_.printerState() == QPrinter::Active) printer_.abort();
  aborted_ = false;
  // This runs before the painter begins, so a switch to landscape applies to this job.
  fitColumnsToPage(grid);
  QPainter painter;
  if (!painter.begin(&printer_)) return;
  painter_ = &painter;
  painter.setFont(font_);
  processEvents();
  lineHeight = textHeight() + gap;
  const int pageHeight = printer_.height();

  if (!title.isEmpty()) printTitleLine();
  printHeaderLine(grid);
  // Row 0 is the header, printed by printHeaderLine, and column 0 is skipped, so data starts at
  // row 1, column 1.
  for (int r = 1; r < grid.RowCount(); ++r) {
    if (aborted_) break;
    processEvents();
    // The flag is checked again because processEvents may just have called abort().
    if (aborted_) break;
    std::vector<Piece> pieces;
    if (showRowNumbers) pieces.emplace_back(QString::asprintf("%3d", r), kRowNumberWidth);
    for (int c = 1; c < grid.ColCount(); ++c) pieces.emplace_back(grid.cell(c, r), grid.colWidth(c));
    printLine(pieces);
    // A new page starts only when the next line would pass the page bottom and rows remain, so the
    // report never ends on an empty page.
    if (pageHeight < y + lineHeight && r + 1 < grid.RowCount()) {
      y = topMargin;
      if (!aborted_) printer_.newPage();
      printTitleLine();
      printHeaderLine(grid);
    }
  }
  painter.end();
  painter_ = nullptr;
  // An aborted report to a file leaves no half-written file behind.
  if (aborted_ && !printer_.outputFileName().isEmpty()) QFile::remove(printer_.outputFileName());
}

void TPrintGrid::printTitleLine() {
  const QFont kept = painter_->font();
  QFont f = kept;
  f.setPointSize(headerFontSize);
  f.setBold(true);
  painter_->setFont(f);
  lineHeight = textHeight() + gap;
  const int w = painter_->fontMetrics().horizontalAdvance(title);
  // The title is centred across the page; placing the baseline at y + ascent puts the top of the
  // text at y.
  if (!aborted_) painter_->drawText((printer_.width() - w) / 2, y + painter_->fontMetrics().ascent(), title);
  y += lineHeight + gap;
  // The row font is restored so the title's size and weight apply to the title only.
  painter_->setFont(kept);
}

void TPrintGrid::fitColumnsToPage(const TQxGrid& grid) {
  // The header's bold, underlined titles are wider than the rows' text: every
  // column widens by that ratio.
  const QString sample = "This is a test";
  QFont styledFont = font_;
  styledFont.setBold(true);
  styledFont.setUnderline(true);
  const int regular = QFontMetrics(font_, &printer_).horizontalAdvance(sample);
  const int styled = QFontMetrics(styledFont, &printer_).horizontalAdvance(sample);
  // Example: if the sample measures 1000 plain and 1100 bold and underlined, every column prints
  // 1.1 times wider. The ratio falls back to 1.0 when the plain width is 0.
  widthRatio = regular > 0 ? double(styled) / regular : 1.0;

  double screenWidth = showRowNumbers ? kRowNumberWidth : 0;
  for (int c = 1; c < grid.ColCount(); ++c) screenWidth += grid.colWidth(c);
  // Screen pixels are converted to inches at 96 per inch, then to printer pixels. Example: columns
  // of 30 + 100 + 200 = 330 at ratio 1.1 and 600 dpi give 600 * 330 * 1.1 / 96 ≈ 2269.
  const double printedWidth = resolutionX * screenWidth * widthRatio / kScreenDpi;
  // The right margin is as wide as the left one.
  auto room = [this] { return double(printer_.width() - 2 * leftMargin); };
  if (printedWidth > room() && printer_.pageLayout().orientation() == QPageLayout::Portrait)
    printer_.setPageOrientation(QPageLayout::Landscape);
  // room() is read again after any turn to landscape. If the grid still does not fit, every column
  // shrinks by room / printedWidth, e.g. 2000 / 2269 ≈ 0.88.
  columnScale_ = printedWidth > room() && room() > 0 ? room() / printedWidth : 1.0;
}

void TPrintGrid::printHeaderLine(const TQxGrid& grid) {
  QFont f = painter_->font();
  f.setBold(true);
  f.setUnderline(true);
  painter_->setFont(f);
  std::vector<Piece> pieces;
  if (showRowNumbers) pieces.emplace_back("  #", kRowNumberWidth);
  for (int c = 1; c < grid.ColCount(); ++c) pieces.emplace_back(grid.cell(c, 0), grid.colWidth(c));
  printLine(pieces);
  // Bold and underline are turned off again so the rows print plain.
  f.setBold(false);
  f.setUnderline(false);
  painter_->setFont(f);
}

void TPrintGrid::printLine(const std::vector<Piece>& pieces) {
  int x = leftMargin;
  for (const auto& [text, screenWidth] : pieces) {
    const double inches = screenWidth * widthRatio * columnScale_ / kScreenDpi;
    // Each right edge is rounded separately and then becomes the next x. Example: 100 screen
    // pixels at ratio 1.1, scale 1 and 600 dpi give 600 * 100 * 1.1 / 96 = 687.5, rounded to 688.
    const int right = x + int(std::lround(resolutionX * inches));
    // Once aborted, nothing is drawn, but x and y still advance.
    if (!aborted_) {
      const QRect cell(x, y, right - x, lineHeight);
      painter_->save();
      // The clip keeps long text from running into the next cell.
      painter_->setClipRect(cell);
      painter_->drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
      painter_->restore();
    }
    x = right;
  }
  // Lines are 2 x gap apart; a font taller than that keeps its lines apart.
  y += std::max(2 * gap, lineHeight);
}

}  // namespace tavo
