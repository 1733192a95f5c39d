// SPDX-License-Identifier: Apache-2.0
#include "platform/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <memory>

namespace tavo::log {

// Every category starts enabled from info upward; startLog decides about debug.
Q_LOGGING_CATEGORY(bar, "tavo.bar", QtInfoMsg)
Q_LOGGING_CATEGORY(screen, "tavo.screen", QtInfoMsg)
Q_LOGGING_CATEGORY(links, "tavo.links", QtInfoMsg)
Q_LOGGING_CATEGORY(media, "tavo.media", QtInfoMsg)
Q_LOGGING_CATEGORY(pictures, "tavo.pictures", QtInfoMsg)
Q_LOGGING_CATEGORY(browser, "tavo.browser", QtInfoMsg)
Q_LOGGING_CATEGORY(settings, "tavo.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(setup, "tavo.setup", QtInfoMsg)
Q_LOGGING_CATEGORY(messages, "tavo.messages", QtInfoMsg)
Q_LOGGING_CATEGORY(creator, "tavo.creator", QtInfoMsg)
Q_LOGGING_CATEGORY(publish, "tavo.publish", QtInfoMsg)

bool RotatingFile::write(const QByteArray& line) {
  // The file is opened lazily and its folder is made then. A failed open returns false, and the
  // next write tries again.
  if (!file_.isOpen()) {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  }
  // A non-empty file is rotated when the line and its newline would pass the limit: with limit
  // 1000 and size 990, a 20-byte line gives 1011 and rotates. A new file always takes its first
  // line.
  if (file_.size() > 0 && file_.size() + line.size() + 1 > limit_) {
    rotate();
    if (!file_.isOpen()) return false;
  }
  // A single line longer than the limit is cut, so the file stays within it.
  const QByteArray text = line.size() + 1 > limit_ ? line.left(std::max<qint64>(0, limit_ - 1)) : line;
  const bool ok = file_.write(text + '\n') == text.size() + 1;
  // Flushing each line means a crash loses nothing already written.
  file_.flush();
  return ok;
}

void RotatingFile::rotate() {
  file_.close();
  const QString older = path_ + ".1";
  // The old copy is removed first because QFile::rename does not overwrite an existing file; only
  // one older file is kept.
  QFile::remove(older);
  QFile::rename(path_, older);
  file_.setFileName(path_);
  // A failed reopen leaves the file closed, so write() fails and the next call tries to open it
  // again.
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) file_.close();
}

QString logFolder() {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // An empty or relative XDG_STATE_HOME is ignored in favour of the home default. The trailing "/"
  // lets callers append a file name.
  if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + "/.local/state";
  return state + "/tavo/";
}

namespace {

struct LogState {
  QMutex mutex;
  std::unique_ptr<RotatingFile> file;
  QtMessageHandler previous = nullptr;
};

// A function-local static is built on first use with thread-safe initialisation.
LogState& state() {
  static LogState s;
  return s;
}

const char* kindOf(QtMsgType type) {
  switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
  }
  return "?";
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  LogState& s = state();
  {
    // The handler can run on any thread, so file writes are serialised; the previous handler is
    // called outside the lock.
    QMutexLocker lock(&s.mutex);
    if (s.file) {
      const char* category = context.category ? context.category : "default";
      // Each line holds the ISO time with milliseconds, the kind, then "category: message".
      s.file->write(QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' ' + kindOf(type) + ' ' +
                    category + ": " + message.toUtf8());
    }
  }
  // The message boxes' lines go to the file only: the error output has them
  // on request already (TAVO_ECHO_MESSAGES).
  const bool box = context.category && qstrcmp(context.category, "tavo.messages") == 0;
  // Other lines also go to the handler that was installed before, if any.
  if (s.previous && !box) s.previous(type, context, message);
}

}  // namespace

void startLog(const QString& program, bool verbose) {
  LogState& s = state();
  {
    QMutexLocker lock(&s.mutex);
    // The file is replaced under the lock, so a message being handled sees either the old file or
    // the new one.
    s.file = std::make_unique<RotatingFile>(logFolder() + program + ".log", kLogLimit);
  }
  // QT_LOGGING_RULES, read after these rules, still has the last word.
  QLoggingCategory::setFilterRules(verbose ? QStringLiteral("tavo.*.debug=true") : QStringLiteral("tavo.*.debug=false"));
  QtMessageHandler previous = qInstallMessageHandler(handle);
  // A second startLog would otherwise record handle as its own predecessor, and each message would
  // call it endlessly.
  if (previous != handle) s.previous = previous;
}

}  // namespace tavo::log
