// SPDX-License-Identifier: Apache-2.0
#include "creator/publish/UpdateSitePage.h"

#include <QApplication>
#include <QFont>
#include <chrono>

#include "creator/app/QtStrings.h"
#include "common/QxMisc.h"
#include "creator/main/CreatorContext.h"
#include "sfx/publish/FeedUpload.h"
#include "update/FeedConfig.h"

namespace tavo::creator {

// This is plain concatenation, so workArea must already end in a separator. For example,
// "C:/Work/" and "Tour" give "C:/Work/Feeds/Tour/".
std::string UpdateSitePage::defaultFeedFolder(const std::string& workArea, const std::string& presentationName) {
  return workArea + "Feeds/" + presentationName + "/";
}

UpdateSitePage::UpdateSitePage(CreatorContext& context, QWidget* parent) : QWidget(parent), context_(context) {
  auto* intro = new QLabel(
      "Writes the presentation's update feed into a folder. Upload the folder to the web site named in "
      "Step 10 (\"Content available from website at\"): the objects folder first, manifest.txt last.",
      this);
  intro->setWordWrap(true);
  intro->setGeometry(16, 8, 500, 40);
  auto* lb = new QLabel("Feed folder", this);
  lb->setGeometry(16, 52, 400, 18);
  EdFeedFolder = new QLineEdit(this);
  EdFeedFolder->setObjectName("EdFeedFolder");
  EdFeedFolder->setGeometry(16, 72, 400, 24);
  BtnUpdateBrowse = new QPushButton("Browse...", this);
  BtnUpdateBrowse->setObjectName("BtnUpdateBrowse");
  BtnUpdateBrowse->setGeometry(424, 71, 90, 26);
  BtnUpdatePreview = new QPushButton("Show Changes", this);
  BtnUpdatePreview->setObjectName("BtnUpdatePreview");
  BtnUpdatePreview->setGeometry(16, 106, 130, 26);
  BtnUpdatePublish = new QPushButton("Publish Update", this);
  BtnUpdatePublish->setObjectName("BtnUpdatePublish");
  BtnUpdatePublish->setGeometry(156, 106, 130, 26);
  LbUpdateSummary = new QLabel(this);
  LbUpdateSummary->setObjectName("LbUpdateSummary");
  LbUpdateSummary->setGeometry(16, 140, 500, 18);
  MemoUpdateChanges = new QPlainTextEdit(this);
  MemoUpdateChanges->setObjectName("MemoUpdateChanges");
  MemoUpdateChanges->setReadOnly(true);
  MemoUpdateChanges->setGeometry(16, 162, 500, 100);
  CkBxUpdateFtp = new QCheckBox("Then upload the changes by FTP (the server of \"Web Site FTP\") into the folder", this);
  CkBxUpdateFtp->setObjectName("CkBxUpdateFtp");
  CkBxUpdateFtp->setGeometry(16, 268, 500, 22);
  EdUpdateFtpDir = new QLineEdit(this);
  EdUpdateFtpDir->setObjectName("EdUpdateFtpDir");
  EdUpdateFtpDir->setGeometry(36, 292, 380, 24);
  EdUpdateFtpDir->setEnabled(false);
  // The FTP folder field follows the check box. It starts disabled to match the box's initial
  // unchecked state.
  connect(CkBxUpdateFtp, &QCheckBox::toggled, EdUpdateFtpDir, &QWidget::setEnabled);
  connect(BtnUpdateBrowse, &QPushButton::clicked, this, [this] { BtnUpdateBrowseClick(); });
  connect(BtnUpdatePreview, &QPushButton::clicked, this, [this] { BtnUpdatePreviewClick(); });
  connect(BtnUpdatePublish, &QPushButton::clicked, this, [this] { BtnUpdatePublishClick(); });
}

void UpdateSitePage::FormShow() {
  const Presentation& p = context_.presentation;
  // With no presentation open the fields stay as they were. The feed folder is reset to the
  // default on every show, which replaces a browsed folder. The FTP directory is filled only when
  // empty, so an edited one survives.
  if (!p.presentationName.empty()) {
    EdFeedFolder->setText(q(defaultFeedFolder(p.programFolder, p.presentationName)));
    if (EdUpdateFtpDir->text().isEmpty()) EdUpdateFtpDir->setText(q("updates/" + p.presentationName));
  }
  // Dropping the plan means Publish must compute a fresh one, because the presentation may have
  // changed while the page was hidden.
  plan_.reset();
  LbUpdateSummary->clear();
  MemoUpdateChanges->clear();
}

void UpdateSitePage::BtnUpdateBrowseClick() {
  const QString folder =
      context_.platform.folderBrowser.browseForFolder("Select the folder for the presentation's update feed");
  // An empty result, such as a cancelled browse, keeps the current folder.
  if (!folder.isEmpty()) EdFeedFolder->setText(folder);
}

bool UpdateSitePage::BtnUpdatePreviewClick() {
  const Presentation& p = context_.presentation;
  // The plan is reset before any check, so every early return below leaves no stale plan for
  // Publish to write.
  plan_.reset();
  if (p.presentationName.empty()) return false;
  update::FeedSettings settings = update::readFeedSettings(p.projectFile);
  // The feed address comes from the project file's settings. Without it the key is not made and
  // nothing is planned.
  if (settings.feedAddress.empty()) {
    context_.platform.messages.showError(
        "Enter the web address of the update feed in Step 10 (\"Content available from website at\") first.");
    return false;
  }
  std::string error;
  auto key = update::loadOrMakeKey(p.programFolder, p.presentationName, &error);
  if (!key) {
    context_.platform.messages.showError(q(error));
    return false;
  }
  // The planner receives the current time as whole seconds since the Unix epoch.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // The planner works from the presentation folder, the feed folder as typed, the key, the
  // settings and the time. A null result carries its reason in error.
  plan_ = update::planFeedPublish(p.presentationFolder, EdFeedFolder->text().toStdString(), *key, settings, now,
                                  &error);
  if (!plan_) {
    context_.platform.messages.showError(q(error));
    return false;
  }
  const update::FeedDiff& d = plan_->diff;
  // The summary reads, for example, "Update 3: " followed by describeDiff's text, where 3 is the
  // sequence the next feed will carry.
  LbUpdateSummary->setText(q("Update " + std::to_string(plan_->next.sequence) + ": " + update::describeDiff(d)));
  QString text;
  for (const auto& f : d.added) text += "Added: " + q(f.path) + "\n";
  for (const auto& f : d.changed) text += "Changed: " + q(f.path) + "\n";
  for (const auto& name : d.removed) text += "Removed: " + q(name) + "\n";
  // When nothing changed, the per-file lines, which are empty anyway, give way to one sentence.
  if (d.empty()) text = "No file changed since the last update.";
  MemoUpdateChanges->setPlainText(text);
  return true;
}

bool UpdateSitePage::BtnUpdatePublishClick() {
  // Publish runs the preview first when no plan exists, and a failing preview has already shown
  // its message. Because the preview resets plan_ on entry, a plan present here is the one last
  // listed.
  if (!plan_ && !BtnUpdatePreviewClick()) return false;
  std::string error;
  const bool ok = update::writeFeed(context_.presentation.presentationFolder, EdFeedFolder->text().toStdString(),
                                    *plan_, &error);
  if (ok)
    context_.platform.messages.showInfo(
        q("The update feed is written to " + EdFeedFolder->text().toStdString() + " (update " +
          std::to_string(plan_->next.sequence) + ")."));
  else
    context_.platform.messages.showError(q(error));
  // The plan is dropped whether or not the write succeeded, so the next publish plans again from
  // the written state.
  plan_.reset();
  // Uploading happens only after a successful write and only when the box is ticked. When it is
  // unticked, the result is just the write's.
  return ok && (!CkBxUpdateFtp->isChecked() || UploadFeed());
}

bool UpdateSitePage::UploadFeed() {
  const Presentation& p = context_.presentation;
  // When the window has not set FtpAccountOf, a default account with an empty server stops at the
  // check below.
  sfx::FtpAccount account = FtpAccountOf ? FtpAccountOf() : sfx::FtpAccount{};
  if (trimBlanks(account.server).empty()) {
    context_.platform.messages.showError("Enter the FTP server on the \"Web Site FTP\" page first.");
    return false;
  }
  // The server, user and password come from the account, but the target folder is always this
  // page's trimmed field.
  account.directory = EdUpdateFtpDir->text().trimmed().toStdString();
  std::string error;
  // The key is loaded again here because the upload needs its public half.
  auto key = update::loadOrMakeKey(p.programFolder, p.presentationName, &error);
  if (!key) {
    context_.platform.messages.showError(q(error));
    return false;
  }
  // The wait cursor covers the blocking upload and is restored before any message appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const sfx::FeedUploadResult r =
      sfx::uploadFeed(account, EdFeedFolder->text().toStdString(), update::publicKeyOf(*key));
  QApplication::restoreOverrideCursor();
  // Any status other than Done, or any error text, counts as failure. A failure without error text
  // is reported as "cancelled".
  if (r.upload.status != sfx::UploadStatus::Done || !r.upload.error.empty()) {
    context_.platform.messages.showError(
        q("The update was not uploaded: " + (r.upload.error.empty() ? std::string("cancelled") : r.upload.error)));
    return false;
  }
  context_.platform.messages.showInfo(
      q("The update is uploaded to " + account.server + ": " + std::to_string(r.upload.filesUploaded) +
        " files sent (the changed contents and the list)."));
  return true;
}

}  // namespace tavo::creator
