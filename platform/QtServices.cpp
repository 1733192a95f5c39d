// SPDX-License-Identifier: Apache-2.0
#include "platform/QtServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "common/FileText.h"
#include "common/QxMisc.h"
#include "platform/DialogOwner.h"

#include "platform/Log.h"
#include "platform/QtText.h"

namespace tavo::platform {

namespace {

// With TAVO_ECHO_MESSAGES set, every message box is also written to standard
// error, so that a script driving the program can see what it said.
// Every box is written to the log as well.
void echo(const QString& kind, const QString& title, const QString& message) {
  qCInfo(log::messages).noquote() << kind << "[" + title + "]:" << message;
  if (!std::getenv("TAVO_ECHO_MESSAGES")) return;
  std::fprintf(stderr, "%s [%s]: %s\n", qPrintable(kind), qPrintable(title), qPrintable(message));
  std::fflush(stderr);
}

}  // namespace

QWidget* dialogOwner(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return fallback;
}

void QtMessages::showInfo(const QString& message) { showInfoTitled(message, title_); }

void QtMessages::showInfoTitled(const QString& message, const QString& title) {
  echo("information", title, message);
  QMessageBox::information(dialogOwner(), title, message, QMessageBox::Ok);
}

bool QtMessages::askYesNo(const QString& message, const QString& title) {
  echo("question", title, message);
  return QMessageBox::question(dialogOwner(), title, message, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtMessages::showError(const QString& message) {
  echo("error", title_, message);
  QMessageBox::critical(dialogOwner(), title_, message, QMessageBox::Ok);
}

ConsentAnswer QtMessages::askConsent(const ConsentQuestion& question) {
  echo("consent", title_, question.target);
  // Plain text throughout: the names come from the presentation's files.
  QMessageBox box(QMessageBox::Warning, title_,
                  "The presentation \u201C" + question.presentation + "\u201D (channel \u201C" + question.channel +
                      "\u201D) wants to go beyond showing itself:\n\n" + question.target + "\n\n" + question.action,
                  QMessageBox::NoButton, dialogOwner());
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText("Allow this only when you trust whoever made the presentation.\nPresentation folder: " +
                         question.presentationFolder);
  // Alt with the underlined letter answers from the keyboard: A, W, D.
  const auto underline = [](QString text, qsizetype at) { return text.insert(at, '&'); };
  QPushButton* once = box.addButton(underline(kAllowOnce, 0), QMessageBox::AcceptRole);
  QPushButton* always = box.addButton(underline(kAlwaysAllow, 2), QMessageBox::YesRole);
  QPushButton* refuse = box.addButton(underline(kDontAllow, 0), QMessageBox::RejectRole);
  box.setDefaultButton(refuse);
  box.setEscapeButton(refuse);  // Escape and the close box
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  if (clicked == once) return ConsentAnswer::AllowOnce;
  if (clicked == always) return ConsentAnswer::AlwaysAllow;
  return ConsentAnswer::DontAllow;
}

bool QtShell::openDocument(const QString& pathOrAddress) {
  if (pathOrAddress.isEmpty()) return false;
  const QFileInfo file(pathOrAddress);
  if (file.exists()) return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
  // A path that names nothing is refused here: the desktop's handler would
  // only report it after the call has returned.
  if (file.isAbsolute()) return false;
  // An address: full URLs as they are, "www.example.com" as a web address.
  const QUrl url = QUrl::fromUserInput(pathOrAddress);
  if (!url.isValid() || url.isLocalFile()) return false;
  return QDesktopServices::openUrl(url);
}

bool QtShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                           const QStringList& environment) {
  lastStartError_.clear();
  if (program.isEmpty()) return false;
  QProcess process;
  if (!environment.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
      const qsizetype cut = entry.indexOf('=');
      if (cut > 0) env.insert(entry.left(cut), entry.mid(cut + 1));
    }
    process.setProcessEnvironment(env);
  }
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingFolder);
  if (process.startDetached()) return true;
  lastStartError_ = process.errorString();
  return false;
}

QString QtFolderBrowser::browseForFolder(const QString& prompt) {
  const QString folder = QFileDialog::getExistingDirectory(nullptr, prompt);
  if (folder.isEmpty()) return {};
  return folder.endsWith('/') ? folder : folder + '/';
}

QString QtFolderBrowser::openFile(const OpenFileRequest& request) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(request.nameFilters);
  if (request.selectedFilter >= 1 && request.selectedFilter <= request.nameFilters.size())
    dialog.selectNameFilter(request.nameFilters[request.selectedFilter - 1]);
  dialog.setDirectory(request.initialFolder);
  if (!request.selectedFile.isEmpty()) dialog.selectFile(request.selectedFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QRect QtScreen::screenGeometry() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

std::optional<QRect> QtScreen::workArea() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  return screen->availableGeometry();
}

bool LinuxDrives::isCdRom(const QString& path) const {
  const auto mountInfo = readFileBytes("/proc/self/mountinfo");
  if (!mountInfo) return false;
  // Mount points are real paths: resolve links such as /cdrom -> /media/cdrom0.
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  const QString resolved = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
  const std::string type = fileSystemTypeOf(toPath(resolved), *mountInfo);
  return type == "iso9660" || type == "udf";
}

QString LockFileInstanceGuard::lockPath() const {
  QString folder;
  if (const char* settings = std::getenv("TAVO_SETTINGS_DIR"); settings && *settings)
    folder = QString::fromLocal8Bit(settings);
  else
    folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  return QDir(folder).filePath(name_ + "-" + QString::number(::getuid()) + ".lock");
}

QString LockFileInstanceGuard::socketPath() const {
  QString path = lockPath();
  path.chop(int(sizeof("lock") - 1));
  return path + "socket";
}

LockFileInstanceGuard::~LockFileInstanceGuard() {
  server_.reset();  // removes the socket file while the lock is still held
  if (fd_ >= 0) ::close(fd_);
}

namespace {
constexpr int kHandOverWaitMs = 5000;
}  // namespace

bool LockFileInstanceGuard::listen(std::function<void(const QStringList&)> receive) {
  if (fd_ < 0) return false;
  // Only the lock's holder listens: a socket file left by a holder that
  // crashed is in nobody's use, and is replaced.
  server_ = ArgumentsServer::listen(socketPath(), std::move(receive));
  return server_ != nullptr;
}

bool LockFileInstanceGuard::handOver(const QStringList& arguments) {
  return sendArguments(socketPath(), arguments, kHandOverWaitMs);
}

bool LockFileInstanceGuard::acquire() {
  if (fd_ >= 0) return true;
  // The file is kept after use: removing it would let a second program lock
  // a new file of the same name while a third still holds the removed one.
  const int fd = ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  // The holder's process number, for whoever looks at the file.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0 && ::write(fd_, pid.data(), pid.size()) < 0) {
    // Only informative: the lock is held all the same.
  }
  return true;
}

}  // namespace tavo::platform
