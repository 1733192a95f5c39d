// SPDX-License-Identifier: Apache-2.0
#include "sfx/stub/StubDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/TextEncoding.h"

namespace tavo::sfx {

namespace {

// Text stored in the archive is converted to UTF-8 with fileTextToUtf8 before Qt sees it.
QString fileText(const std::string& bytes) { return QString::fromStdString(fileTextToUtf8(bytes)); }

}  // namespace

// This caption stays in use until setCaption is given a non-empty one.
StubUi::StubUi() : caption_(QStringLiteral("Self-Extractor")) {}
StubUi::~StubUi() = default;

void StubUi::setCaption(const std::string& caption) {
  if (!caption.empty()) caption_ = fileText(caption);
}

bool StubUi::showMessage(const std::string& title, const std::string& message) {
  // A title that is empty falls back to the caption; only the Ok button returns true, so Cancel or
  // closing the box returns false.
  QMessageBox box(QMessageBox::Information, title.empty() ? caption_ : fileText(title), fileText(message),
                  QMessageBox::Ok | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok;
}

std::optional<std::string> StubUi::askFolder(const std::string& proposed) {
  QDialog dialog;
  dialog.setWindowTitle(caption_);
  // The widgets are created with new and become children of the dialog through its layout, so they
  // are deleted along with the stack dialog.
  auto* label = new QLabel(QStringLiteral("Extract the files to this folder:"));
  auto* edit = new QLineEdit(QString::fromStdString(proposed));
  edit->setMinimumWidth(380);
  auto* browse = new QPushButton(QStringLiteral("Browse..."));
  // The lambda captures by reference, which holds because the dialog and edit outlive every exec
  // below; the browser starts at the folder that is typed.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    const QString chosen = QFileDialog::getExistingDirectory(&dialog, QStringLiteral("Select the folder to extract to"),
                                                             edit->text());
    if (!chosen.isEmpty()) edit->setText(QDir::toNativeSeparators(chosen));
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Extract"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  row->addWidget(browse);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addLayout(row);
  layout->addWidget(buttons);
  // The dialog is shown again after each warning; only Cancel or an acceptable path leaves the
  // loop.
  for (;;) {
    edit->setFocus();
    edit->selectAll();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QString text = edit->text().trimmed();
    // Only an absolute path is accepted; " /home/u/out/ " becomes "/home/u/out", while "out" or an
    // empty text leads to the warning.
    if (!text.isEmpty() && QDir::isAbsolutePath(QDir::fromNativeSeparators(text)))
      return QDir::cleanPath(QDir::fromNativeSeparators(text)).toStdString();
    warning(QStringLiteral("Please give the full path of a folder."));
  }
}

std::optional<std::string> StubUi::askPassword() {
  bool ok = false;
  const QString typed = QInputDialog::getText(nullptr, caption_, QStringLiteral("These files are protected. Password:"),
                                              QLineEdit::Password, QString(), &ok);
  // Cancel gives nothing, but Ok on an empty field gives an empty password, and the two cases stay
  // distinct.
  if (!ok) return std::nullopt;
  return typed.toStdString();
}

OverwriteAnswer StubUi::askOverwrite(const std::string& path) {
  // Yes is the default button.
  const auto answer = QMessageBox::question(
      nullptr, caption_, QStringLiteral("%1 already exists. Do you want to replace it?").arg(QString::fromStdString(path)),
      QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::NoToAll, QMessageBox::Yes);
  switch (answer) {
    case QMessageBox::No: return OverwriteAnswer::No;
    case QMessageBox::YesToAll: return OverwriteAnswer::YesToAll;
    case QMessageBox::NoToAll: return OverwriteAnswer::NoToAll;
    // Every answer the switch does not list, Yes among them, is taken as Yes.
    default: return OverwriteAnswer::Yes;
  }
}

bool StubUi::askStart(const std::string& program) {
  return QMessageBox::question(nullptr, caption_,
                               QStringLiteral("Start %1 now?").arg(QString::fromStdString(program)),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool StubUi::askExpansion(std::uint64_t total, std::uint64_t archive) {
  // The archive size fills %1 and the extracted total fills %2; the ratio is given separately as
  // %3.
  const QString text =
      QStringLiteral("These files take %1 in this self-extracting file but %2 once extracted, more than %3 times as "
                     "much. A damaged or harmful file can fill the disk this way.\n\nExtract them anyway?")
          .arg(QString::fromStdString(byteSizeText(archive)), QString::fromStdString(byteSizeText(total)))
          .arg(kSuspiciousExpansionRatio);
  // No is the default, so pressing Enter declines to extract.
  return QMessageBox::question(nullptr, caption_, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

// A new call replaces any earlier dialog.
std::function<bool(std::uint64_t, std::uint64_t)> StubUi::progressFunction(const std::string& folder) {
  progress_ = std::make_unique<QProgressDialog>(
      QStringLiteral("Extracting to %1").arg(QString::fromStdString(folder)), QStringLiteral("Cancel"), 0, 100);
  progress_->setWindowTitle(caption_);
  // The dialog appears only when the work lasts longer than 300 ms.
  progress_->setMinimumDuration(300);
  // Without auto close and auto reset, the dialog stays at 100 and wasCanceled stays readable
  // until endProgress.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  return [this, last = -1](std::uint64_t done, std::uint64_t total) mutable {
    // With total = 0 the value is 100; for done = 1 and total = 3 it is 33.
    const int percent = total ? static_cast<int>(done * 100 / total) : 100;
    // Updating and processing events only when the percentage changes keeps event handling to
    // about 101 passes, yet still lets a Cancel click be seen.
    if (percent != last) {
      last = percent;
      progress_->setValue(percent);
      QCoreApplication::processEvents();
    }
    // Returning false once Cancel was pressed tells the extraction to stop.
    return !progress_->wasCanceled();
  };
}

// Destroying the dialog closes it.
void StubUi::endProgress() { progress_.reset(); }

// These boxes have no parent window and use the current caption.
void StubUi::error(const QString& text) { QMessageBox::critical(nullptr, caption_, text); }
void StubUi::warning(const QString& text) { QMessageBox::warning(nullptr, caption_, text); }
void StubUi::information(const QString& text) { QMessageBox::information(nullptr, caption_, text); }

}  // namespace tavo::sfx
