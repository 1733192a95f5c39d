// SPDX-License-Identifier: Apache-2.0
#pragma once
// The "Update Site" route: writes the presentation's signed update feed into a
// folder that the author uploads to (or serves from) a static web host. It
// shows what the publish will change (files added, changed, removed, bytes to
// send) before anything is written. The folder defaults to
// <work area>/Feeds/<presentation>/.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QWidget>
#include <functional>
#include <optional>

#include "sfx/publish/FtpUpload.h"
#include "update/FeedPublish.h"

namespace tavo::creator {

class CreatorContext;

class UpdateSitePage : public QWidget {
  Q_OBJECT

 public:
  UpdateSitePage(CreatorContext& context, QWidget* parent = nullptr);

  // Fills the folder field for the current presentation and clears the list.
  void FormShow();
  // Makes the key when needed, writes the feed settings into Project.ini and
  // lists what the publish would change. False (with a message) on failure.
  bool BtnUpdatePreviewClick();
  // Writes the feed (showing the changes first when they were not shown);
  // with "Upload by FTP" ticked, then sends the server what it lacks.
  bool BtnUpdatePublishClick();
  void BtnUpdateBrowseClick();

  QLineEdit* EdFeedFolder;
  QPushButton* BtnUpdateBrowse;
  QPushButton* BtnUpdatePreview;
  QPushButton* BtnUpdatePublish;
  QLabel* LbUpdateSummary;
  QPlainTextEdit* MemoUpdateChanges;
  QCheckBox* CkBxUpdateFtp;
  QLineEdit* EdUpdateFtpDir;

  // The server, user name and password the upload uses (the "Web Site FTP"
  // page's), with the folder left to this page. Set by the publisher window.
  std::function<sfx::FtpAccount()> FtpAccountOf;

  // The feed folder for a presentation when none was chosen.
  static std::string defaultFeedFolder(const std::string& workArea, const std::string& presentationName);

 private:
  CreatorContext& context_;
  bool UploadFeed();
  std::optional<update::FeedPublishPlan> plan_;
};

}  // namespace tavo::creator
