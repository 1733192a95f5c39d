// SPDX-License-Identifier: Apache-2.0
#include "platform/QtPlatform.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/QtServices.h"

namespace tavo::platform {

// Owns the service objects, while Platform holds only references to them, so these objects must
// outlive the Platform built from them.
struct QtPlatform::Services {
  // Only two services take arguments: the title captions the message boxes and the instance name
  // names the lock file.
  explicit Services(const QString& title, const QString& instanceName)
      : messages(title), instance(instanceName) {}
  QtMessages messages;
  QtShell shell;
  QtFolderBrowser folderBrowser;
  QtScreen screen;
  LinuxDrives drives;
  LockFileInstanceGuard instance;
  DesktopFileShortcuts shortcuts;
  QtFileOperationUi fileOperationUi;
};

QtPlatform::QtPlatform(const QString& applicationTitle, const QString& instanceName)
    : services_(std::make_unique<Services>(applicationTitle, instanceName)) {
  QString programFolder = QCoreApplication::applicationDirPath();
  // Adds the trailing separator that Platform promises, unless the folder already ends in one, as
  // the root folder does.
  if (!programFolder.endsWith('/')) programFolder += '/';
  // Fields are filled in Platform's declared order. The cache folder is GenericCacheLocation plus
  // the title, so for "TavoPlayer" it is ~/.cache/TavoPlayer/ when XDG_CACHE_HOME is unset.
  platform_ = std::unique_ptr<Platform>(new Platform{
      services_->messages, services_->shell, services_->folderBrowser, services_->screen, services_->drives,
      services_->instance, services_->shortcuts, services_->fileOperationUi, RegistryRoots::fromEnvironment(),
      applicationTitle, programFolder,
      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/" + applicationTitle + "/"});
}

// services_ is declared before platform_, so platform_ and its references are destroyed first.
QtPlatform::~QtPlatform() = default;

}  // namespace tavo::platform
