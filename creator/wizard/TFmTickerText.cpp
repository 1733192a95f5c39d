// SPDX-License-Identifier: Apache-2.0
#include "creator/wizard/TFmTickerText.h"
#include "creator/app/QtStrings.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QValidator>

#include "common/PresentationPath.h"
#include "common/widgets/TQxGrid.h"
#include "creator/main/CreatorContext.h"
#include "creator/wizard/NoSeparatorDelegate.h"
#include "format/ProviderSettings.h"
#include "format/TickerText.h"
#include "platform/QtText.h"

namespace tavo::creator {

namespace {


std::string fileNameOf(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

}  // namespace

TFmTickerText::TFmTickerText(CreatorContext& context, QWidget* owner, const std::string& fileName,
                             const std::string& providerFolder)
    : QDialog(owner), context_(context) {
  setObjectName("TFmTickerText");
  currentFile = channelFile = providerFolder + "/" + fileName;
  providerFolder_ = providerFolder;
  libraryFolder = context.programFolder() + "Custom/Text Files/";
  mode = tickerTextMode(fileName);
  chooseFile = [this](const QString& filter, const QString& folder) {
    QString selected = filter.section(";;", 1, 1);  // the text files
    return QFileDialog::getOpenFileName(this, "Open", folder, filter, &selected);
  };
  setFixedSize(600, 300);
  LbTop = new QLabel(this);
  LbTop->setObjectName("LbTop");
  LbTop->setGeometry(10, 6, 580, 44);
  LbTop->setWordWrap(true);
  Grid = new TQxGrid(this);
  Grid->setObjectName("Grid");
  Grid->setColCount(2);
  Grid->setFixedCols(0);
  Grid->setTitles({"Ticker Idle Text", "Hotlink"});
  Grid->showTitles();
  Grid->setColWidth(0, 479);
  Grid->setColWidth(1, 83);
  Grid->RowsDisplayed(7);
  Grid->setRowCount(10);  // the title row and 9 lines
  Grid->setEditing(true);
  Grid->AutoInsert = false;
  Grid->AutoDelete = false;
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grid->setItemDelegate(new NoSeparatorDelegate(Grid));
  Grid->setGeometry(10, 52, 580, 7 * Grid->DefaultRowHeight() + 26);
  LbSecond = new QLabel(this);
  LbSecond->setObjectName("LbSecond");
  LbSecond->setGeometry(10, Grid->geometry().bottom() + 6, 580, 18);
  const int y = 300 - 34;
  BtnOpen = new QPushButton("Open", this);
  BtnOpen->setObjectName("BtnOpen");
  BtnOpen->setGeometry(10, y, 90, 26);
  BtnSaveAs = new QPushButton("Save As", this);
  BtnSaveAs->setObjectName("BtnSaveAs");
  BtnSaveAs->setGeometry(106, y, 90, 26);
  BtnOK = new QPushButton("OK", this);
  BtnOK->setObjectName("BtnOK");
  BtnOK->setGeometry(500, y, 90, 26);
  BtnOK->setDefault(true);
  connect(BtnOpen, &QPushButton::clicked, this, [this] { BtnOpenClick(); });
  connect(BtnSaveAs, &QPushButton::clicked, this, [this] { BtnSaveAsClick(); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { accept(); });
}

void TFmTickerText::loadLines(const std::string& path) {
  const std::vector<TickerLine> lines = readTickerText(path, ReadMode::Editor);
  loadedLines = lines;
  const int needed = static_cast<int>(lines.size()) + 1;
  if (Grid->RowCount() < needed) Grid->setRowCount(needed);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Grid->setCell(0, int(i) + 1, platform::fromFileText(lines[i].text));
    Grid->setCell(1, int(i) + 1, platform::fromFileText(lines[i].hotlink));
  }
}

void TFmTickerText::FormShow() {
  Grid->clearCells();
  setWindowTitle(q(mode.captionPrefix + fileNameOf(currentFile)));
  LbTop->setText(q(mode.topInstruction));
  LbSecond->setText(q(mode.secondInstruction));
  LbSecond->setVisible(!mode.streamingAd);
  loadLines(currentFile);
}

int TFmTickerText::ShowModal() {
  FormShow();
  return exec();
}

std::vector<TickerLine> TFmTickerText::gridLines() {
  Grid->commitOpenEditor();  // an open cell editor holds the last typed text
  std::vector<TickerLine> rows;
  for (int r = 1; r < Grid->RowCount(); ++r) {
    // A line the author did not change keeps the bytes it was read as.
    const std::size_t at = static_cast<std::size_t>(r - 1);
    const TickerLine was = at < loadedLines.size() ? loadedLines[at] : TickerLine{};
    // A "|" that reached a cell some other way would split the line when read again.
    std::string text = platform::toFileText(Grid->cell(0, r), was.text);
    std::string link = platform::toFileText(Grid->cell(1, r), was.hotlink);
    std::erase(text, kTickerFieldSeparator);
    std::erase(link, kTickerFieldSeparator);
    rows.push_back({std::move(text), std::move(link)});
  }
  return rows;
}

// The file on disk whatever its letter case, so that no second file appears beside it.
std::string TFmTickerText::onDisk(const std::string& file) {
  const std::size_t cut = file.find_last_of('/');
  return cut == std::string::npos ? file : resolveName(file.substr(0, cut + 1), file.substr(cut + 1));
}

void TFmTickerText::writeLines(const std::string& target, const std::vector<TickerLine>& rows) {
  std::string error;
  if (!writeTickerText(target, rows, &error))
    throw std::runtime_error("Could not write " + target + (error.empty() ? std::string() : ": " + error));
}

void TFmTickerText::saveLines() {
  std::vector<TickerLine> rows = gridLines();
  const std::string target = onDisk(currentFile);
  writeLines(target, rows);
  // The player shows a streaming ad only when the channel's settings name its
  // file: named while it holds lines, cleared once it is emptied.
  if (mode.streamingAd && target == onDisk(channelFile)) {
    const bool any = !formatTickerText(rows).empty();
    if (!provider::writeStreamingAdText(providerFolder_, any ? fileNameOf(target) : std::string()))
      throw std::runtime_error("Could not write " + provider::settingsFilePath(providerFolder_));
  }
  loadedLines = std::move(rows);
}

void TFmTickerText::BtnOpenClick() {
  const QString chosen = chooseFile("All files (*.*);;Text files (*.txt)", platform::fromPath(libraryFolder));
  if (chosen.isEmpty()) return;
  saveLines();
  currentFile = platform::toPath(chosen);
  Grid->clearCells();
  loadLines(currentFile);
  setWindowTitle(q(mode.captionPrefix + currentFile));
}

void TFmTickerText::BtnSaveAsClick() {
  platform::Messages& messages = context_.platform.messages;
  const std::string name = fileNameOf(currentFile);
  QString proposed = q(name);
  for (;;) {
    const std::optional<QString> answer = context_.dialogs.inputBox("Save As", q("Save " + name + " As"), proposed);
    if (!answer) return;
    const NameCheck check = checkTickerSaveAs(answer->toStdString(), libraryFolder);
    if (check.verdict == NameVerdict::ExistsAskOverwrite) {
      if (!messages.askYesNo(q(check.message), "Confirm")) {
        proposed = *answer;
        continue;
      }
    } else if (!check.accepted()) {
      messages.showInfo(q(check.message));
      proposed = *answer;
      continue;
    }
    // A copy for the library; the editor goes on with its own file, which OK saves.
    writeLines(onDisk(libraryFolder + check.name), gridLines());
    return;
  }
}

void TFmTickerText::done(int result) {
  // OK and the close box both save; a write failure reaches the application's error handler
  // and the editor stays open, so nothing typed is lost.
  saveLines();
  QDialog::done(result);
}

}  // namespace tavo::creator
