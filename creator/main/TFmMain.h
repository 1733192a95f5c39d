// SPDX-License-Identifier: Apache-2.0
#pragma once
// The creator's main window: a borderless bar as wide as the screen, docked at
// its top or bottom, from which the author manages presentations and opens the
// wizard and the publisher.

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <exception>
#include <memory>

#include "creator/logic/CreatorSettings.h"
#include "creator/logic/Presentations.h"
#include "creator/main/CreatorDialogs.h"
#include "creator/main/Publisher.h"
#include "platform/Platform.h"

class QLockFile;

namespace tavo::media {
class SoundPlayer;
}

namespace tavo::creator {

// Told once when a text had to be stored as UTF-8.
inline constexpr const char* kStoredAsUtf8Notice =
    "Some text holds characters that the Windows-1252 code page lacks, so it was stored as UTF-8. "
    "Older Tavo players may show those characters wrongly.";

class TFmWizard;

class TFmMain : public QWidget {
  Q_OBJECT

 public:
  // `workArea` is the creator's work area (with a trailing "/"); `arguments`
  // the command line without the program.
  TFmMain(platform::Platform& platform, CreatorDialogs& dialogs, Publisher& publisher, const QString& workArea,
          const QStringList& arguments);
  ~TFmMain() override;

  // ---- state other windows use --------------------------------------------------
  Presentation& presentation() { return presentation_; }
  const Presentation& presentation() const { return presentation_; }
  const std::string& programFolder() const { return presentation_.programFolder; }
  bool debugMode() const { return debugMode_; }
  bool playHelpSound = false;
  // What plays the wizard steps' help sounds (the program gives one that loads
  // the media plugin on the first sound); none: the steps stay silent.
  void setHelpSound(media::SoundPlayer* sound) { helpSound_ = sound; }
  media::SoundPlayer* helpSound() const { return helpSound_; }
  CreatorSettings& settings() { return settings_; }
  platform::Platform& platformServices() { return platform_; }
  CreatorDialogs& dialogs() { return dialogs_; }
  TFmWizard& wizard() { return *wizard_; }

  // ---- the player ----------------------------------------------------------------------
  // Starts FileSet/TavoPlayer on a presentation folder ("Path=" + folder, the
  // folder as working folder); in debug mode shows that command line first.
  // When it cannot, the author is told why (no such file, a folder, not
  // executable, or the system's reason). Every test run of the creator
  // starts the player here.
  bool startPlayer(const std::string& presentationFolder);
  // This creator's folder for trial presentations under the user's cache
  // folder, created on first use and removed when the creator ends (with a
  // trailing separator; empty when it cannot be created).
  std::string trialRunFolder();

  // ---- the start and the end -------------------------------------------------------
  // What happens when the window is first shown: reads TavoCreator.ini,
  // reopens the last presentation (or asks for one) and docks the bar.
  void FormShow();
  // Saves the providers and TavoCreator.ini's General keys; errors are shown
  // and do not stop the exit.
  void FormClose();

  // ---- presentation management -----------------------------------------------------
  void setCurrentPresentation(const std::string& name);
  void loadContentProviders();
  void saveContentProviders();
  bool askFirstContentProvider();
  void refreshWebAddresses();
  void createPresentation(const std::string& name);
  void deletePresentationFolders(const std::string& name);
  void refreshRecentList();

  void MChNewProjectClick();
  void MChOpenProjectClick();
  void MChSaveProjectAsClick();
  void MChRenameProjectClick();
  void MChDeleteProjectClick();
  void MChRecentClick(int index);
  void MChWizardClick(int step);
  void MChAboutClick();
  void MChSubscriberClick(int index);
  void PublisherClick(Publisher::Page page);

  void BtnControlMenuClick();
  void BtnSubscribersClick();
  void BtnPlayClick();
  void BtnMoveUpClick();
  void BtnMinimizeClick();
  void BtnCloseClick();
  void BtnContentClick();
  void FormResize();

  // The application's error handler: shows what `error` means to the user.
  void ApplicationException(std::exception_ptr error);

  // ---- controls (named as the windows' controls are) --------------------------------
  QPushButton* BtnControlMenu;
  QPushButton* BtnInstructions;
  QPushButton* BtnContent;
  QPushButton* BtnPublish;
  QPushButton* BtnFtp;
  QPushButton* BtnCd;
  QPushButton* BtnExe;
  QPushButton* BtnNetwork;
  QLabel* ImgLogo;
  std::array<QPushButton*, 10> BtnStep{};
  QLabel* LbProject;
  QLabel* LbProjectName;
  QLabel* LbProvider;
  QLabel* LbProviderName;
  QPushButton* BtnSubscribers;
  QPushButton* BtnPlay;
  QPushButton* BtnMoveUp;
  QPushButton* BtnMoveDown;
  QPushButton* BtnMinimize;
  QPushButton* BtnClose;
  QMenu* PMnControl;
  QMenu* PMnSubscribers;
  QAction* MChSaveProjectAs;
  QAction* MChRenameProject;
  std::array<QAction*, 5> MChRecent{};

  bool atTop() const { return y() == 0; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildControls();
  void buildControlMenu();
  void placeBar(bool top);
  void updatePresentationCommands();
  void copyOrRenamePresentation(bool rename);
  // Closes the wizard through its Close button when it is open.
  void closeWizard();
  // Makes a chosen presentation current (saving the old one's providers) and
  // opens the wizard at step 1.
  void openPresentation(const std::string& name);

  platform::Platform& platform_;
  CreatorDialogs& dialogs_;
  Publisher& publisher_;
  Presentation presentation_;
  CreatorSettings settings_;
  bool debugMode_ = false;
  bool toldStoredAsUtf8_ = false;
  bool shownOnce_ = false;
  bool closed_ = false;
  bool painted_ = false;
  bool opened_ = false;
  // Marks "ready" once the bar is painted and the last presentation is open.
  void markReady();
  media::SoundPlayer* helpSound_ = nullptr;
  std::unique_ptr<TFmWizard> wizard_;
  // Marks the trial folder as used by this creator while it runs.
  std::unique_ptr<QLockFile> trialLock_;
  std::string trialRunFolder_;
};

}  // namespace tavo::creator
