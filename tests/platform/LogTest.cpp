// SPDX-License-Identifier: Apache-2.0
// The programs' log: categories, --verbose and rotation.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/Log.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace tavo::log {
namespace {

QByteArray contentsOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(RotatingFile, KeepsTheNewestLinesAndNeverMoreThanTwiceTheLimit) {
  test::TempFolder temp;
  const QString path = QString::fromStdString(temp / "deep/folder/Program.log");
  RotatingFile file(path, 100);
  // 30 lines of 20 bytes (with the line end): every fifth line rotates.
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(file.write(QString("line %1 ............").arg(i, 2, 10, QChar('0')).left(19).toUtf8()));
    EXPECT_LE(QFileInfo(path).size(), 100);
    EXPECT_LE(QFileInfo(path + ".1").size(), 100);
  }
  const QByteArray current = contentsOf(path), older = contentsOf(path + ".1");
  EXPECT_TRUE(current.contains("line 29")) << current.constData();
  EXPECT_TRUE(older.contains("line 24")) << older.constData();
  EXPECT_FALSE(current.contains("line 24"));  // each line is kept once
  EXPECT_FALSE(QFileInfo::exists(path + ".2"));

  // A line longer than the limit is cut to it instead of growing the file.
  ASSERT_TRUE(file.write(QByteArray(500, 'x')));
  EXPECT_LE(QFileInfo(path).size(), 100);
  EXPECT_TRUE(contentsOf(path + ".1").contains("line 29"));
}

TEST(RotatingFile, AFileLeftByAnEarlierRunIsContinuedAndRotatedAtTheLimit) {
  test::TempFolder temp;
  const QString path = QString::fromStdString(temp.write("Program.log", std::string(90, 'o') + "\n"));
  RotatingFile file(path, 100);
  ASSERT_TRUE(file.write("short"));  // 91 + 6 fits
  EXPECT_EQ(QFileInfo(path).size(), 97);
  ASSERT_TRUE(file.write("next line"));  // does not fit: the old run's file moves aside
  EXPECT_EQ(contentsOf(path), QByteArray("next line\n"));
  EXPECT_TRUE(contentsOf(path + ".1").endsWith("short\n"));
}

TEST(ProgramLog, CategoriesGoToTheStateFolderAndDebugLinesOnlyWhenVerbose) {
  test::TempFolder temp;
  test::ScopedEnv state("XDG_STATE_HOME", temp.path() + "state");
  test::ScopedEnv rules("QT_LOGGING_RULES", std::nullopt);
  EXPECT_EQ(logFolder(), QString::fromStdString(temp.path() + "state/tavo/"));
  const QString path = logFolder() + "LogTest.log";

  startLog("LogTest", false);
  EXPECT_FALSE(QFileInfo::exists(path));  // nothing is written before the first line
  qCInfo(links) << "opened a document";
  qCWarning(media) << "cannot play clip.avi";
  qCDebug(screen) << "not written without --verbose";
  QByteArray text = contentsOf(path);
  EXPECT_TRUE(text.contains(" info tavo.links: opened a document")) << text.constData();
  EXPECT_TRUE(text.contains(" warning tavo.media: cannot play clip.avi")) << text.constData();
  EXPECT_FALSE(text.contains("not written"));

  startLog("LogTest", true);
  qCDebug(screen) << "placed at the top";
  text = contentsOf(path);
  EXPECT_TRUE(text.contains(" debug tavo.screen: placed at the top")) << text.constData();
  EXPECT_EQ(text.count('\n'), 3);  // each line once, though the log was started twice
  startLog("LogTest", false);  // later tests of this program log as a plain run does
}

TEST(ProgramLog, ARelativeStateFolderIsIgnoredForTheHomeDefault) {
  test::ScopedEnv state("XDG_STATE_HOME", std::string("relative/state"));
  EXPECT_TRUE(logFolder().endsWith("/.local/state/tavo/")) << logFolder().toStdString();
}

}  // namespace
}  // namespace tavo::log
