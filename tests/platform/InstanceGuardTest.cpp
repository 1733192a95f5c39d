// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QLockFile>
#include <QTest>
#include <QUuid>
#include <QtEndian>
#include <chrono>
#include <csignal>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ArgumentsSocket.h"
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

// --- Handing a later start's arguments to the running instance ---

// Runs `work` beside the event loop, as another process would run it, and
// keeps the loop turning (so that the holder can answer) until it is done.
template <typename Work>
auto besideTheLoop(Work work) {
  auto result = std::async(std::launch::async, std::move(work));
  EXPECT_TRUE(QTest::qWaitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                              20000));
  return result.get();
}

// A later start of the program named `name`, handing `arguments` over.
bool laterStartHandsOver(const QString& name, const QStringList& arguments) {
  return besideTheLoop([name, arguments] {
    LockFileInstanceGuard later(name);
    return !later.acquire() && later.handOver(arguments);
  });
}

sockaddr_un addressOf(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray bytes = QFile::encodeName(path);
  std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
  return address;
}

// A client that is not a TavoPlayer: a plain connection to the socket, which
// gives up reading after 5 s, well before the holder would cut it off for
// being slow (so that a holder that waits for more cannot pass for one that
// hung up).
int connectPlain(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  static_assert(ArgumentsServer::kClientTimeoutMs >= 10000);
  const timeval wait{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  const sockaddr_un address = addressOf(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// What a plain client gets back after sending `bytes`: "answer 1", "closed"
// (the holder hung up without an answer) or "no answer" (still open after 5 s).
std::string sendPlain(const QString& path, const QByteArray& bytes) {
  const int fd = connectPlain(path);
  if (fd < 0) return "could not connect";
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, std::size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) break;  // the holder may hang up in the middle of it
    sent += n;
  }
  char answer = 0;
  const ssize_t n = ::recv(fd, &answer, 1, 0);
  ::close(fd);
  if (n == 1) return std::string("answer ") + answer;
  if (n == 0 || errno == ECONNRESET) return "closed";
  return "no answer";
}

QByteArray bigEndian32(quint32 value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

// A running instance that listens and records what it is handed.
struct Holder {
  QString name = freshName();
  std::unique_ptr<LockFileInstanceGuard> guard = std::make_unique<LockFileInstanceGuard>(name);
  std::vector<QStringList> received;
  bool start() {
    return guard->acquire() && guard->listen([this](const QStringList& arguments) { received.push_back(arguments); });
  }
};

TEST(LockFileInstanceGuard, ALaterStartHandsItsArgumentsToTheHolder) {
  Holder holder;
  ASSERT_TRUE(holder.start());
  QStringList many;
  for (int i = 0; i < 2000; ++i) many << QString("Path=/media/cdrom/Show %1/").arg(i);
  const std::vector<QStringList> cases = {
      {"Path=/home/ann/Harbour Town/"},
      {"Harbour Town", "", "Ferry \u00E9t\u00E9 \U0001F6A2", "two\nlines", "Path=/tmp/a b/"},
      many,
  };
  for (const QStringList& arguments : cases) {
    holder.received.clear();
    EXPECT_TRUE(laterStartHandsOver(holder.name, arguments)) << arguments.size() << " arguments";
    ASSERT_EQ(holder.received.size(), 1u);
    EXPECT_EQ(holder.received.front(), arguments);
  }
  struct stat socket {};
  ASSERT_EQ(::stat(QFile::encodeName(holder.guard->socketPath()).constData(), &socket), 0);
  EXPECT_TRUE(S_ISSOCK(socket.st_mode));
  EXPECT_EQ(socket.st_mode & 0777, 0600u) << "the socket is the user's only";
}

TEST(LockFileInstanceGuard, WithNoHolderListeningAHandOverFailsAtOnce) {
  // The lock is held but nobody listens (the holder is still starting, or its
  // socket is one a crashed holder left): the later start says so instead of waiting.
  Holder holder;
  ASSERT_TRUE(holder.guard->acquire());
  EXPECT_FALSE(laterStartHandsOver(holder.name, {"Show"}));
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = addressOf(holder.guard->socketPath());
  ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(stale);
  EXPECT_FALSE(laterStartHandsOver(holder.name, {"Show"}));
}

TEST(LockFileInstanceGuard, WhatACrashedHolderLeftAtTheSocketIsReplaced) {
  const std::vector<std::pair<std::string, std::function<void(const QString&)>>> leftovers = {
      {"a socket nobody listens on",
       [](const QString& path) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         const sockaddr_un address = addressOf(path);
         ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       }},
      {"a plain file",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("left over");
       }},
  };
  for (const auto& [what, leave] : leftovers) {
    SCOPED_TRACE(what);
    Holder holder;
    leave(holder.guard->socketPath());
    ASSERT_TRUE(holder.start());
    EXPECT_TRUE(laterStartHandsOver(holder.name, {"Harbour Town"}));
    ASSERT_EQ(holder.received.size(), 1u);
    const QString path = holder.guard->socketPath();
    holder.guard.reset();
    EXPECT_FALSE(QFile::exists(path)) << "the holder removes its socket when it ends";
  }
}

TEST(LockFileInstanceGuard, HostileMessagesAreCutOffAndTheHolderStaysReachable) {
  QByteArray overLimit = bigEndian32(200000);  // 200,000 strings: fits the limit until the strings come
  for (int i = 0; i < 200000; ++i) overLimit += bigEndian32(8) + QByteArray(8, 'x');
  const std::vector<std::pair<std::string, QByteArray>> messages = {
      {"four billion strings announced", bigEndian32(0xFFFFFFFF)},
      {"a 2 GB string announced", bigEndian32(1) + bigEndian32(0x7FFFFFFE) + "ab"},
      {"a string of an odd number of bytes", bigEndian32(1) + bigEndian32(3) + "abc"},
      {"more than 1 MB of strings", overLimit},
      {"3 MB of junk", QByteArray(3 << 20, '\x7f')},
  };
  Holder holder;
  ASSERT_TRUE(holder.start());
  const QString path = holder.guard->socketPath();
  for (const auto& message : messages) {
    EXPECT_EQ(besideTheLoop([&path, &message] { return sendPlain(path, message.second); }), "closed") << message.first;
    EXPECT_TRUE(holder.received.empty()) << message.first;
  }
  // Half a message, then the sender goes away: nothing is taken either.
  const QByteArray whole = encodeArguments({"Harbour Town"});
  EXPECT_EQ(besideTheLoop([&path, &whole] {
              const int fd = connectPlain(path);
              (void)::send(fd, whole.constData(), std::size_t(whole.size() - 1), MSG_NOSIGNAL);
              ::close(fd);
              return true;
            }),
            true);
  EXPECT_TRUE(laterStartHandsOver(holder.name, {"Harbour Town"})) << "the holder still listens";
  ASSERT_EQ(holder.received.size(), 1u);
  EXPECT_EQ(holder.received.front(), QStringList{"Harbour Town"});
}

TEST(LockFileInstanceGuard, ClientsThatNeverWriteDoNotBlockAHandOver) {
  Holder holder;
  ASSERT_TRUE(holder.start());
  const QString path = holder.guard->socketPath();
  // More silent clients than the holder keeps: the oldest are let go, so that
  // they cannot use up the holder's descriptors.
  std::vector<int> silent;
  for (std::size_t i = 0; i < ArgumentsServer::kMaxClients + 2; ++i) silent.push_back(connectPlain(path));
  EXPECT_TRUE(laterStartHandsOver(holder.name, {"Harbour Town"}));
  ASSERT_EQ(holder.received.size(), 1u);
  const bool oldestLetGo = besideTheLoop([&silent] {
    char byte;
    return ::recv(silent[0], &byte, 1, 0) == 0 && ::recv(silent[1], &byte, 1, 0) == 0;
  });
  EXPECT_TRUE(oldestLetGo);
  for (int fd : silent) ::close(fd);
}

// The message is the argument list as QDataStream writes it, read back by a
// reader that trusts no count or length it is sent.
TEST(ArgumentsMessage, ReadsWhatQDataStreamWritesAndWaitsForTheRest) {
  const std::vector<QStringList> cases = {
      {}, {""}, {QString()}, {"Path=/home/ann/Harbour Town/", "Ferry \u00E9t\u00E9 \U0001F6A2"}};
  for (const QStringList& arguments : cases) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << arguments;
    EXPECT_EQ(encodeArguments(arguments), bytes);
    const DecodedArguments whole = decodeArguments(bytes + "after");
    EXPECT_EQ(whole.status, DecodedArguments::Status::Complete);
    EXPECT_EQ(whole.arguments, arguments);
    EXPECT_EQ(whole.arguments.size() == 1 && whole.arguments[0].isNull(), arguments.size() == 1 && arguments[0].isNull());
    for (qsizetype cut = 0; cut < bytes.size(); ++cut)
      EXPECT_EQ(decodeArguments(bytes.left(cut)).status, DecodedArguments::Status::Incomplete) << cut;
  }
  // Within a limit of 16 bytes: three strings may follow their count (4 + 3 * 4 bytes at least), four
  // may not; nor may a string that would end past the limit.
  EXPECT_EQ(decodeArguments(bigEndian32(3), 16).status, DecodedArguments::Status::Incomplete);
  EXPECT_EQ(decodeArguments(bigEndian32(4), 16).status, DecodedArguments::Status::Invalid);
  EXPECT_EQ(decodeArguments(bigEndian32(1) + bigEndian32(8), 16).status, DecodedArguments::Status::Incomplete);
  EXPECT_EQ(decodeArguments(bigEndian32(1) + bigEndian32(10), 16).status, DecodedArguments::Status::Invalid);
}

}  // namespace
}  // namespace tavo::platform
