// SPDX-License-Identifier: Apache-2.0
#pragma once
// The programs' log: Qt logging categories, one per subsystem, written to
// $XDG_STATE_HOME/tavo/<program>.log (~/.local/state/tavo/) besides the error
// output. Debug lines are written only with --verbose (or a QT_LOGGING_RULES
// that asks for them). The file is opened at the first line, not at start, and
// is rotated: when it would grow past its limit it becomes <program>.log.1
// (replacing the older one) and a new file begins, so the two never hold more
// than twice the limit.

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QString>

namespace tavo::log {

// The subsystems, as "tavo.<name>" (QT_LOGGING_RULES="tavo.links.debug=true").
Q_DECLARE_LOGGING_CATEGORY(bar)       // the player's bar: channels, layout, viewing options
Q_DECLARE_LOGGING_CATEGORY(screen)    // screens, placement at the edge, reserved space
Q_DECLARE_LOGGING_CATEGORY(links)     // the link dispatcher, documents and programs handed on
Q_DECLARE_LOGGING_CATEGORY(media)     // video, sound and the media plugin
Q_DECLARE_LOGGING_CATEGORY(pictures)  // slideshow and thumbnail windows
Q_DECLARE_LOGGING_CATEGORY(browser)   // the player's browser window and its plugin
Q_DECLARE_LOGGING_CATEGORY(settings)  // the settings store and the preferences
Q_DECLARE_LOGGING_CATEGORY(setup)     // the setup wizard
Q_DECLARE_LOGGING_CATEGORY(messages)  // every message box a user is shown
Q_DECLARE_LOGGING_CATEGORY(creator)   // the creator's main window and wizard
Q_DECLARE_LOGGING_CATEGORY(publish)   // the creator's publisher

// A log file that rotates at `limit` bytes.
class RotatingFile {
 public:
  RotatingFile(QString path, qint64 limit) : path_(std::move(path)), limit_(limit) {}
  // Appends the line (a line end is added); false when it cannot be written.
  bool write(const QByteArray& line);
  const QString& path() const { return path_; }

 private:
  void rotate();
  QString path_;
  qint64 limit_;
  QFile file_;
};

// The largest size of the log file before it rotates.
inline constexpr qint64 kLogLimit = 1024 * 1024;

// The log folder: $XDG_STATE_HOME/tavo/, else ~/.local/state/tavo/ (with a
// trailing separator).
QString logFolder();

// Sends the program's messages to <logFolder()><program>.log as well as to the
// error output; with `verbose` every category's debug lines too. Call once,
// before the application object is made.
void startLog(const QString& program, bool verbose);

}  // namespace tavo::log
