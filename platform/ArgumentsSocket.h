// SPDX-License-Identifier: Apache-2.0
#pragma once
// The channel a later start of a program hands its arguments over to the
// running one: a Unix stream socket at a path of the user's own, watched by
// the running program's event loop.
//
// A message is the argument list as QDataStream (version Qt_6_0) writes a
// QStringList: a big-endian 32-bit count, then each string as a big-endian
// 32-bit byte length (0xFFFFFFFF for a null string) and its UTF-16BE units.
// The running program answers one byte, kArgumentsTaken, once it has them.

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace tavo::platform {

constexpr char kArgumentsTaken = '1';
// No message is larger: a sender that writes more, or announces more, is cut off.
constexpr qsizetype kMaxArgumentsMessage = qsizetype(1) << 20;

QByteArray encodeArguments(const QStringList& arguments);

struct DecodedArguments {
  enum class Status { Complete, Incomplete, Invalid };
  Status status = Status::Incomplete;
  QStringList arguments;
};
// Reads one message from the start of `bytes` (bytes after it are ignored).
// Incomplete: a prefix of a message that fits in `limit` bytes; Invalid: no
// message of at most `limit` bytes starts so.
DecodedArguments decodeArguments(const QByteArray& bytes, qsizetype limit = kMaxArgumentsMessage);

// The running program's end.
class ArgumentsServer {
 public:
  using Receiver = std::function<void(const QStringList&)>;
  // Listens at `path` (a socket file readable and writable by the user only;
  // whatever lies at `path` is replaced, as a socket left by a program that
  // crashed is in nobody's use). Null when the socket cannot be made.
  static std::unique_ptr<ArgumentsServer> listen(const QString& path, Receiver receive);
  ~ArgumentsServer();  // stops listening and removes the socket file
  ArgumentsServer(const ArgumentsServer&) = delete;
  ArgumentsServer& operator=(const ArgumentsServer&) = delete;

  // A client that connects and does not finish its message within this time is
  // cut off; of more clients than kMaxClients at once, the oldest is.
  static constexpr int kClientTimeoutMs = 10000;
  static constexpr std::size_t kMaxClients = 8;

 private:
  struct Client;
  ArgumentsServer(int fd, QByteArray path, Receiver receive);
  void acceptClients();
  void readClient(Client* client);
  void drop(Client* client);

  int fd_;
  QByteArray path_;
  unsigned long long inode_ = 0;  // of the socket file, to remove only our own
  Receiver receive_;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::unique_ptr<QTimer> sweep_;
  std::vector<std::unique_ptr<Client>> clients_;
};

// A later start's end: connects to `path`, sends the arguments and waits for
// the answer, each step for at most `waitMs`. True when the running program
// took them.
bool sendArguments(const QString& path, const QStringList& arguments, int waitMs);

}  // namespace tavo::platform
