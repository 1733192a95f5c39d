// SPDX-License-Identifier: Apache-2.0
#pragma once
// The publisher window "Tavo Publisher - <presentation>": four pages that
// publish the open presentation to a web site by FTP, to a CD master folder,
// into one self-extracting file, or to a network folder, each with the player
// when "Include TavoPlayer.exe" is checked. Non-modal; the main window keeps
// one, created on first use. The Creator section of TavoCreator.ini is read
// when the window is shown and written when it is closed.

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "creator/main/Publisher.h"
#include "creator/publish/TFmSelectContProv.h"

namespace tavo::creator {

class CreatorContext;

class TFmBroadcaster : public QWidget {
  Q_OBJECT

 public:
  explicit TFmBroadcaster(CreatorContext& context);

  // Shows the window at a page; reads the settings when it was hidden.
  void showPage(Publisher::Page page);
  // What showing the window does: the names, the caption and the settings.
  void FormShow();
  void showPlayerSize();
  bool withBrowser() const;
  // What closing it does: writes the settings.
  void FormClose();

  // The start question of every route: writes StartWith and RunPlayList on
  // OK and returns the chosen name (empty when there is no content
  // provider); nothing on Cancel. The presentation check comes first: a
  // presentation with problems goes on only when the author says Yes.
  std::optional<std::string> AskStartWith(PublishRoute route);

  // Runs a modal dialog (the start question, More Info) and returns its
  // result; tests answer in its place.
  std::function<int(QDialog&)> runModal = [](QDialog& dialog) { return dialog.exec(); };

  void BtnFtpCreateClick();
  void BtnCdCreateClick();
  void BtnExeCreateClick();
  void BtnNetworkCreateClick();
  void BtnCdBrowseClick();
  void BtnNetworkBrowseClick();
  void BtnExeBrowseClick();
  void BtnMoreInfoClick();
  void CkBxShowInfoClick();
  void CkBxPwRequiredClick();
  void CkBxSchedCopyClick();
  void EdExeFileChange();

  const std::string& creatorFolder() const { return creatorFolder_; }
  const std::string& presentationName() const { return presentationName_; }

  QTabWidget* PageControl;
  QWidget* TsFtp;
  QWidget* TsCd;
  QWidget* TsExe;
  QWidget* TsNetwork;
  // Web Site FTP
  QLineEdit* EdFtpServer;
  QLineEdit* EdFtpUserName;
  QLineEdit* EdFtpPassword;
  QLineEdit* EdFtpDirectory;
  QPushButton* BtnFtpCreate;
  QProgressBar* PbFtp;
  QLabel* LbFtpProgress;
  QPushButton* BtnFtpCancel;  // shown while uploading
  // Create CD Files
  QLineEdit* EdCdDir;
  QPushButton* BtnCdBrowse;
  QPushButton* BtnCdCreate;
  // Create EXE File
  QLineEdit* EdExeFile;
  QPushButton* BtnExeBrowse;
  QLabel* LbExeExample;
  QLineEdit* EdExeCaption;  // hidden: the self-extractor's caption
  QCheckBox* CkBxUserCanBrowse;
  QCheckBox* CkBxPwRequired;
  QLabel* LbZipPw;
  QLineEdit* EdZipPw;
  QCheckBox* CkBxShowInfo;
  QLabel* LbInfoTitle;
  QLineEdit* EdInfoTitle;
  QLabel* LbInfoText;
  QPlainTextEdit* MemoInfoText;
  QWidget* PnProgress;
  QProgressBar* PbExe;
  QLabel* LbPercent;
  QPushButton* BtnExeCreate;
  // Create Network Files
  QLineEdit* EdNetworkDir;
  QPushButton* BtnNetworkBrowse;
  QCheckBox* CkBxCreateShortcut;
  QCheckBox* CkBxLaunchEMail;  // hidden
  QCheckBox* CkBxSchedCopy;    // hidden
  QDateTimeEdit* DtpSchedDate; // hidden
  QDateTimeEdit* DtpSchedTime; // hidden
  QPushButton* BtnNetworkCreate;
  // Shared
  QCheckBox* CkBxIncludePlayer;
  class UpdateSitePage* TsUpdateSite;  // the "Update Site" route
  // The built-in browser (Qt WebEngine) weighs far more than the rest of the
  // player: the author chooses; a copy without it opens pages in the desktop's browser.
  QCheckBox* CkBxIncludeBrowser;
  QLabel* LbPlayerSize;
  QPushButton* BtnMoreInfo;
  QPushButton* BtnClose;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  QWidget* exePage();
  // The CD and network routes up to the copy; false when they stop.
  bool copyPresentation(PublishRoute route, QLineEdit* folderEdit, std::string& target);
  // Copies the player's files into `target`; false (with a message) when the player is missing or a copy fails.
  bool copyPlayerFiles(const std::string& target);
  void showBuilding(bool building);
  void info(const std::string& text);

  CreatorContext& context_;
  std::string creatorFolder_;
  std::string presentationName_;
  bool ftpCancelled_ = false;  // Cancel was pressed during the running upload
};

}  // namespace tavo::creator
