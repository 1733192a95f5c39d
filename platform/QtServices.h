// SPDX-License-Identifier: Apache-2.0
#pragma once
// The Qt and Linux implementations of the platform interfaces.

#include <QString>
#include <memory>

#include "platform/ArgumentsSocket.h"
#include "platform/Drives.h"
#include "platform/FolderBrowser.h"
#include "platform/InstanceGuard.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Shell.h"
#include "platform/Shortcuts.h"
#include "platform/TFileOperation.h"


class QProgressDialog;

namespace tavo::platform {

class QtMessages : public Messages {
 public:
  explicit QtMessages(QString applicationTitle) : title_(std::move(applicationTitle)) {}
  void showInfo(const QString& message) override;
  void showInfoTitled(const QString& message, const QString& title) override;
  bool askYesNo(const QString& message, const QString& title) override;
  void showError(const QString& message) override;
  ConsentAnswer askConsent(const ConsentQuestion& question) override;

 private:
  QString title_;
};

class QtShell : public Shell {
 public:
  bool openDocument(const QString& pathOrAddress) override;
  bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                    const QStringList& environment = {}) override;
  QString lastStartError() const override { return lastStartError_; }

 private:
  QString lastStartError_;
};

class QtFolderBrowser : public FolderBrowser {
 public:
  QString browseForFolder(const QString& prompt) override;
  QString openFile(const OpenFileRequest& request) override;
};

class QtScreen : public Screen {
 public:
  QRect screenGeometry() const override;
  std::optional<QRect> workArea() const override;
};

class LinuxDrives : public Drives {
 public:
  bool isCdRom(const QString& path) const override;
};

// One instance per user and instance name: a lock file in the user's runtime
// folder ($XDG_RUNTIME_DIR), or in the settings folder when TAVO_SETTINGS_DIR
// is set. A lock left by a program that crashed is taken over.
// The lock is the system's lock on an open file (flock): it is held as long
// as the file stays open and is let go by the system when the process ends in
// any way, so a lock left by a crashed program is never in the way, and taking
// it costs no write to the disk before the bar shows.
class LockFileInstanceGuard : public InstanceGuard {
 public:
  explicit LockFileInstanceGuard(QString instanceName) : name_(std::move(instanceName)) {}
  ~LockFileInstanceGuard() override;
  LockFileInstanceGuard(const LockFileInstanceGuard&) = delete;
  LockFileInstanceGuard& operator=(const LockFileInstanceGuard&) = delete;
  bool acquire() override;
  // A Unix socket beside the lock file (platform/ArgumentsSocket.h): the
  // holder listens on it, a later start connects and sends its arguments. The
  // socket's folder is the user's own ($XDG_RUNTIME_DIR is private to the
  // user), and the socket itself is made for the user only.
  bool listen(std::function<void(const QStringList&)> receive) override;
  bool handOver(const QStringList& arguments) override;
  QString lockPath() const;
  QString socketPath() const;

 private:
  QString name_;
  int fd_ = -1;  // the open lock file while the lock is held
  std::unique_ptr<ArgumentsServer> server_;
};

// Launchers in the XDG desktop folder ($XDG_DESKTOP_DIR, else the desktop
// entry of ~/.config/user-dirs.dirs, else ~/Desktop) and the applications
// menu folder ($XDG_DATA_HOME/applications).
class DesktopFileShortcuts : public Shortcuts {
 public:
  bool createShortcut(const QString& linkFileName, const QString& place, const QString& target,
                      const QString& arguments) override;
  bool setStartAtLogin(const QString& name, const QString& target, const QString& arguments, bool on) override;
  bool startsAtLogin(const QString& name) const override;
  static QString desktopFolder();
  static QString applicationsFolder();
  static QString autostartFolder();
};

class QtFileOperationUi : public FileOperationUi {
 public:
  QtFileOperationUi();
  ~QtFileOperationUi() override;
  void begin(const QString& title) override;
  bool progress(const QString& entryName) override;
  void end() override;
  Answer confirmReplace(const QString& target) override;
  Answer confirmDelete(const QString& path) override;

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace tavo::platform
