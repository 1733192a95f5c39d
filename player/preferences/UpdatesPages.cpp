// SPDX-License-Identifier: Apache-2.0
#include "player/preferences/UpdatesPages.h"

#include <QDateTime>
#include <QHeaderView>
#include <filesystem>

#include "common/QxMisc.h"
#include "format/ProjectFile.h"
#include "platform/AccessibleNames.h"
#include "platform/QtText.h"
#include "player/bar/UpdateRunner.h"
#include "update/FeedConfig.h"
#include "update/FeedPlan.h"
#include "update/UpdateSettings.h"

namespace fs = std::filesystem;

namespace tavo::player {

namespace {

// Walks the folder recursively and adds up the sizes of its regular files. An error from the
// iterator, such as a missing or unreadable folder, ends the walk and returns what was summed so
// far. A missing folder gives 0.
std::uint64_t folderBytes(const std::string& folder) {
  std::uint64_t sum = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) sum += it->file_size(ec);
  return sum;
}

// A read-only table with no row numbers. A click selects one whole row, and the last column
// stretches to fill the width.
QTableWidget* table(QWidget* parent, const QStringList& titles) {
  auto* t = new QTableWidget(0, titles.size(), parent);
  t->setHorizontalHeaderLabels(titles);
  t->verticalHeader()->hide();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

}  // namespace

// Builds both pages with fixed pixel geometry. The two page widgets are created with no parent
// here, so whoever shows them has to place them.
UpdatesPages::UpdatesPages(Registry user, std::vector<std::string> presentations,
                           std::vector<std::string> channelFolders, UpdateRunner* runner, QObject* parent)
    : QObject(parent),
      user_(std::move(user)),
      presentations_(std::move(presentations)),
      channelFolders_(std::move(channelFolders)),
      runner_(runner) {
  TabUpdates = new QWidget;
  TabUpdates->setObjectName("TabUpdates");
  GrdUpdates = table(TabUpdates, {"Presentation", "Feed", "Last Check", "Result"});
  GrdUpdates->setObjectName("GrdUpdates");
  GrdUpdates->setGeometry(8, 8, 473, 200);
  GrdUpdates->setColumnWidth(0, 110);
  GrdUpdates->setColumnWidth(1, 130);
  GrdUpdates->setColumnWidth(2, 110);
  BtnCheckNow = new QPushButton("Check Now", TabUpdates);
  BtnCheckNow->setObjectName("BtnCheckNow");
  BtnCheckNow->setGeometry(8, 214, 100, 26);
  CkBxAutoUpdate = new QCheckBox("Get content updates automatically, between", TabUpdates);
  CkBxAutoUpdate->setObjectName("CkBxAutoUpdate");
  CkBxAutoUpdate->setGeometry(8, 252, 300, 22);
  TmUpdateFrom = new QTimeEdit(TabUpdates);
  TmUpdateFrom->setDisplayFormat("HH:mm");
  TmUpdateFrom->setGeometry(26, 280, 70, 24);
  auto* lbAnd = new QLabel("and", TabUpdates);
  lbAnd->setGeometry(102, 283, 30, 18);
  TmUpdateTo = new QTimeEdit(TabUpdates);
  TmUpdateTo->setDisplayFormat("HH:mm");
  TmUpdateTo->setGeometry(134, 280, 70, 24);
  auto* lbOn = new QLabel("On a", TabUpdates);
  lbOn->setGeometry(214, 283, 34, 18);
  CBxUpdateBasis = new QComboBox(TabUpdates);
  CBxUpdateBasis->addItems({"Hourly", "Daily", "Weekly", "Monthly", "Yearly"});
  CBxUpdateBasis->setGeometry(250, 280, 90, 24);
  auto* lbBasis = new QLabel("basis", TabUpdates);
  lbBasis->setGeometry(346, 283, 40, 18);
  connect(BtnCheckNow, &QPushButton::clicked, this, [this] { BtnCheckNowClick(); });
  using platform::describe;
  describe(GrdUpdates, "Content updates", "One line per presentation: its feed, the last check and what it brought");
  describe(BtnCheckNow, "Check Now", "Looks for updates of the selected presentation, or of all, now");
  describe(CkBxAutoUpdate, CkBxAutoUpdate->text(), "Updates arrive by themselves in the time set below");
  describe(TmUpdateFrom, "Updates from", "The earliest time of day for automatic updates");
  describe(TmUpdateTo, "Updates until", "The latest time of day for automatic updates");
  describe(CBxUpdateBasis, "How often", "How often automatic updates are looked for");

  TabDownloadOptions = new QWidget;
  TabDownloadOptions->setObjectName("TabDownloadOptions");
  auto* lbLimit = new QLabel("Largest update to download (MB, 0 for no limit):", TabDownloadOptions);
  lbLimit->setGeometry(8, 12, 320, 18);
  EdDownloadLimit = new QSpinBox(TabDownloadOptions);
  EdDownloadLimit->setObjectName("EdDownloadLimit");
  EdDownloadLimit->setRange(0, 1000000);
  EdDownloadLimit->setGeometry(330, 9, 100, 24);
  GrdDiskSpace = table(TabDownloadOptions, {"Subscriber", "Disk Space"});
  GrdDiskSpace->setObjectName("GrdDiskSpace");
  GrdDiskSpace->setGeometry(8, 44, 473, 250);
  GrdDiskSpace->setColumnWidth(0, 282);
  describe(EdDownloadLimit, lbLimit->text(), "Larger updates are not downloaded");
  describe(GrdDiskSpace, "Disk space", "The disk space each subscriber's files take");

  // With a runner, every finished check refreshes the Updates table. Without one, the table is
  // filled only by load, because BtnCheckNowClick returns at once.
  if (runner_)
    connect(runner_, &UpdateRunner::checked, this, [this] { LoadUpdateStates(); });
}

void UpdatesPages::load() {
  const update::ViewerChoices c = update::readViewerChoices(user_);
  // The box is ticked only when updates are both received and automatic. Stored
  // receiveUpdates=true with automatic=false shows it unticked.
  CkBxAutoUpdate->setChecked(c.receiveUpdates && c.automatic);
  // Window times are stored as minutes since midnight. For example, 570 gives 570/60 = 9 and
  // 570%60 = 30, which is 09:30.
  TmUpdateFrom->setTime(QTime(c.window.fromMinute / 60, c.window.fromMinute % 60));
  TmUpdateTo->setTime(QTime(c.window.toMinute / 60, c.window.toMinute % 60));
  CBxUpdateBasis->setCurrentText(update::periodName(c.window.period));
  // Clamped to the spin box's range so that the int cast cannot overflow. A stored 2000000 shows
  // as 1000000.
  EdDownloadLimit->setValue(static_cast<int>(std::min<std::uint64_t>(c.limitMegabytes, 1000000)));
  LoadUpdateStates();
}

// Starts from the stored choices, so fields these pages don't show keep their values.
void UpdatesPages::save() const {
  update::ViewerChoices c = update::readViewerChoices(user_);
  const bool wasAutomatic = c.receiveUpdates && c.automatic;
  // The two flags change only when the box was toggled. Ticking it sets both to true. Unticking it
  // clears only automatic, so receiveUpdates stays true.
  if (CkBxAutoUpdate->isChecked() != wasAutomatic) {
    c.receiveUpdates = c.receiveUpdates || CkBxAutoUpdate->isChecked();
    c.automatic = CkBxAutoUpdate->isChecked();
  }
  c.window.fromMinute = TmUpdateFrom->time().hour() * 60 + TmUpdateFrom->time().minute();
  c.window.toMinute = TmUpdateTo->time().hour() * 60 + TmUpdateTo->time().minute();
  // A basis name that periodFromName does not recognise is saved as Daily.
  c.window.period = update::periodFromName(CBxUpdateBasis->currentText().toStdString()).value_or(update::Period::Daily);
  c.limitMegabytes = static_cast<std::uint64_t>(EdDownloadLimit->value());
  // The store is read again and compared field by field. An unchanged dialog writes nothing and
  // does not reschedule the runner.
  const update::ViewerChoices stored = update::readViewerChoices(user_);
  const bool changed = c.receiveUpdates != stored.receiveUpdates || c.automatic != stored.automatic ||
                       c.window.fromMinute != stored.window.fromMinute || c.window.toMinute != stored.window.toMinute ||
                       c.window.period != stored.window.period || c.limitMegabytes != stored.limitMegabytes;
  if (!changed) return;  // OK without changes writes nothing
  update::writeViewerChoices(user_, c);
  // Reschedules after the write, so the runner sees the new window and basis.
  if (runner_) runner_->schedule();
}

void UpdatesPages::LoadUpdateStates() {
  // Rebuilds every row from the store, one per presentation in the given order. Row indices match
  // presentations_, which BtnCheckNowClick relies on.
  GrdUpdates->setRowCount(static_cast<int>(presentations_.size()));
  int row = 0;
  for (const std::string& folder : presentations_) {
    const std::string projectFile = project::projectFilePath(withTrailingSeparator(folder));
    const update::FeedSettings feed = update::readFeedSettings(projectFile);
    const update::FeedState state = update::readFeedState(user_, folder);
    // lastAttempt is in seconds since the epoch and is shown in local time. 0 shows as "never".
    QString last = state.lastAttempt ? QDateTime::fromSecsSinceEpoch(state.lastAttempt).toString("yyyy-MM-dd HH:mm")
                                     : QString("never");
    QString result = QString::fromStdString(state.result);
    // Overrides the stored result. "Checking..." for the folder the runner is busy with is applied
    // last and wins over the no-feed text.
    if (!update::feedTargetOf(projectFile)) result = "This presentation has no update feed.";
    if (runner_ && runner_->busy() && runner_->current() == folder) result = "Checking...";
    // The tooltips show the full text when a column is too narrow for it.
    const QString cells[] = {platform::fromFileText(lastPathName(folder)), QString::fromStdString(feed.feedAddress), last,
                             result};
    for (int col = 0; col < 4; ++col) {
      auto* item = new QTableWidgetItem(cells[col]);
      item->setToolTip(cells[col]);
      GrdUpdates->setItem(row, col, item);
    }
    ++row;
  }
}

void UpdatesPages::BtnCheckNowClick() {
  if (!runner_) return;
  std::vector<std::string> folders;
  const int row = GrdUpdates->currentRow();
  // currentRow is -1 when nothing is selected. In that case, or for any row outside the list,
  // every presentation is checked.
  if (row >= 0 && row < static_cast<int>(presentations_.size()))
    folders.push_back(presentations_[static_cast<std::size_t>(row)]);
  else
    folders = presentations_;
  runner_->checkNow(folders);
  // Refreshes at once so that a presentation the runner has started on shows "Checking...".
  LoadUpdateStates();
}

void UpdatesPages::LoadDiskSpace() {
  // Runs once per object. Later calls keep the sizes from the first measurement, even if the files
  // have changed since.
  if (diskSpaceLoaded_) return;
  diskSpaceLoaded_ = true;
  // One row per channel folder, in the given order: the folder's last path name and its size as
  // byteText formats it.
  GrdDiskSpace->setRowCount(static_cast<int>(channelFolders_.size()));
  int row = 0;
  for (const std::string& folder : channelFolders_) {
    GrdDiskSpace->setItem(row, 0, new QTableWidgetItem(platform::fromFileText(lastPathName(folder))));
    GrdDiskSpace->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(update::byteText(folderBytes(folder)))));
    ++row;
  }
}

}  // namespace tavo::player
