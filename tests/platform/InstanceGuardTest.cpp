// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <QFile>
#include <QLockFile>
#include <QUuid>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/QtServices.h"
#include "tests/support/QtPrinters.h"

namespace tavo::platform {
namespace {

// A name no other test uses, so that each test has its own lock.
QString freshName() { return "TavoTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces); }

TEST(LockFileInstanceGuard, OnlyOneHolderAtATimeAndTheNextAfterIt) {
  const QString name = freshName();
  auto first = std::make_unique<LockFileInstanceGuard>(name);
  ASSERT_TRUE(first->acquire());
  EXPECT_TRUE(first->acquire()) << "asking again keeps the lock";
  {
    LockFileInstanceGuard second(name);
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.acquire());
  }
  LockFileInstanceGuard otherProgram(freshName());
  EXPECT_TRUE(otherProgram.acquire()) << "another name is another program";
  first.reset();
  LockFileInstanceGuard next(name);
  EXPECT_TRUE(next.acquire());
}

TEST(LockFileInstanceGuard, TheLockLiesInTheSettingsFolderAndNamesTheUser) {
  LockFileInstanceGuard guard("TavoPlayer");
  const QString settings = QString::fromLocal8Bit(std::getenv("TAVO_SETTINGS_DIR"));
  EXPECT_TRUE(guard.lockPath().startsWith(settings)) << guard.lockPath().toStdString();
  EXPECT_TRUE(guard.lockPath().contains(QString::number(::getuid())));
}

TEST(LockFileInstanceGuard, ALockLeftByADeadProcessIsTakenOver) {
  // A lock file exactly as QLockFile writes it, with the number of a process that is gone.
  const QString name = freshName();
  LockFileInstanceGuard guard(name);
  const QString sample = guard.lockPath() + ".sample";
  {
    QLockFile writer(sample);
    ASSERT_TRUE(writer.tryLock(0));
    QFile file(sample);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    content.replace(0, content.indexOf('\n'), QByteArray::number(child));
    QFile stale(guard.lockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(content);
  }
  EXPECT_TRUE(guard.acquire());
  LockFileInstanceGuard second(name);
  EXPECT_FALSE(second.acquire()) << "the taken-over lock is held";
}

// The lock belongs to the holding process: another process cannot take it
// while the holder runs, and takes it at once when the holder is killed
// without a chance to let go.
TEST(LockFileInstanceGuard, AHolderKilledMidRunLetsTheNextOneIn) {
  const QString name = freshName();
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    LockFileInstanceGuard guard(name);
    const char held = guard.acquire() ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    ::pause();  // until killed
    ::_exit(0);
  }
  ASSERT_GT(holder, 0);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(held, 'y');
  {
    LockFileInstanceGuard second(name);
    EXPECT_FALSE(second.acquire()) << "the other process holds the lock";
  }
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  LockFileInstanceGuard next(name);
  EXPECT_TRUE(next.acquire()) << "the killed holder's lock is gone with it";
}

}  // namespace
}  // namespace tavo::platform
