// SPDX-License-Identifier: Apache-2.0
#include "platform/ArgumentsSocket.h"

#include <QDataStream>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace tavo::platform {

namespace {

constexpr quint32 kNullString = 0xFFFFFFFFu;
constexpr int kBacklog = 16;

bool readU32(const QByteArray& bytes, qsizetype& at, quint32& value) {
  if (bytes.size() - at < 4) return false;
  value = qFromBigEndian<quint32>(bytes.constData() + at);
  at += 4;
  return true;
}

// The socket address of `path`; false when the path does not fit in one.
bool addressOf(const QByteArray& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
  return true;
}

// Objects that may be let go from inside their own signal: cut off from every
// receiver at once, deleted by the event loop later.
struct DeleteLater {
  void operator()(QObject* object) const {
    QObject::disconnect(object, nullptr, nullptr, nullptr);
    object->deleteLater();
  }
};

}  // namespace

QByteArray encodeArguments(const QStringList& arguments) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << arguments;
  return bytes;
}

DecodedArguments decodeArguments(const QByteArray& bytes, qsizetype limit) {
  using Status = DecodedArguments::Status;
  DecodedArguments result;
  qsizetype at = 0;
  quint32 count = 0;
  if (!readU32(bytes, at, count)) {
    result.status = limit < 4 ? Status::Invalid : Status::Incomplete;
    return result;
  }
  // Every string takes at least its length field: the whole message is at
  // least `least` bytes, kept up to date as the strings are read.
  qint64 least = 4 + 4 * qint64(count);
  if (least > limit) {
    result.status = Status::Invalid;
    return result;
  }
  QStringList arguments;
  for (quint32 i = 0; i < count; ++i) {
    quint32 length = 0;
    if (!readU32(bytes, at, length)) return result;  // incomplete
    if (length == kNullString) {
      arguments.append(QString());
      continue;
    }
    least += length;
    if (length % 2 != 0 || least > limit) {
      result.status = Status::Invalid;
      return result;
    }
    if (bytes.size() - at < qsizetype(length)) return result;  // incomplete
    QString text(qsizetype(length / 2), Qt::Uninitialized);
    const char* units = bytes.constData() + at;
    for (qsizetype u = 0; u < text.size(); ++u) text[u] = QChar(qFromBigEndian<quint16>(units + 2 * u));
    at += length;
    arguments.append(std::move(text));
  }
  result.status = Status::Complete;
  result.arguments = std::move(arguments);
  return result;
}

struct ArgumentsServer::Client {
  int fd = -1;
  QByteArray received;
  std::unique_ptr<QSocketNotifier, DeleteLater> notifier;
  std::unique_ptr<QTimer, DeleteLater> deadline;
  ~Client() {
    // The notifier lets go of the descriptor before it is closed and its
    // number given to another client.
    if (notifier) notifier->setEnabled(false);
    notifier.reset();
    deadline.reset();
    if (fd >= 0) ::close(fd);
  }
};

std::unique_ptr<ArgumentsServer> ArgumentsServer::listen(const QString& path, Receiver receive) {
  const QByteArray target = QFile::encodeName(path);
  sockaddr_un address;
  if (!addressOf(target, address)) return nullptr;
  // The socket is made in a private folder beside its place and moved there
  // once it is the user's only, so that no one else can ever reach it, even
  // for a moment; the move also replaces a socket left by a program that died.
  const qsizetype slash = target.lastIndexOf('/');
  QByteArray folder = target.left(slash + 1) + ".XXXXXX";
  if (!::mkdtemp(folder.data())) return nullptr;
  const QByteArray made = folder + "/s";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un madeAddress;
  const bool ok = fd >= 0 && addressOf(made, madeAddress) &&
                  ::bind(fd, reinterpret_cast<const sockaddr*>(&madeAddress), sizeof madeAddress) == 0 &&
                  ::chmod(made.constData(), 0600) == 0 && ::listen(fd, kBacklog) == 0 &&
                  ::rename(made.constData(), target.constData()) == 0;
  if (!ok) ::unlink(made.constData());
  ::rmdir(folder.constData());
  if (!ok) {
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  std::unique_ptr<ArgumentsServer> server(new ArgumentsServer(fd, target, std::move(receive)));
  struct stat made_stat {};
  if (::stat(target.constData(), &made_stat) == 0) server->inode_ = made_stat.st_ino;
  return server;
}

ArgumentsServer::ArgumentsServer(int fd, QByteArray path, Receiver receive)
    : fd_(fd), path_(std::move(path)), receive_(std::move(receive)) {
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { acceptClients(); });
}

ArgumentsServer::~ArgumentsServer() {
  notifier_.reset();
  clients_.clear();
  // The file is removed only while it is still this server's socket.
  struct stat now {};
  if (inode_ != 0 && ::lstat(path_.constData(), &now) == 0 && now.st_ino == inode_) ::unlink(path_.constData());
  ::close(fd_);
}

void ArgumentsServer::acceptClients() {
  for (;;) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;  // none left (EAGAIN), or none to be had now
    }
    auto client = std::make_unique<Client>();
    client->fd = fd;
    // Only the user's own programs hand arguments over.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) continue;
    if (clients_.size() >= kMaxClients) drop(clients_.front().get());
    Client* raw = client.get();
    client->notifier.reset(new QSocketNotifier(fd, QSocketNotifier::Read));
    QObject::connect(client->notifier.get(), &QSocketNotifier::activated, client->notifier.get(),
                     [this, raw] { readClient(raw); });
    client->deadline.reset(new QTimer);
    client->deadline->setSingleShot(true);
    QObject::connect(client->deadline.get(), &QTimer::timeout, client->deadline.get(), [this, raw] { drop(raw); });
    client->deadline->start(kClientTimeoutMs);
    clients_.push_back(std::move(client));
  }
}

void ArgumentsServer::readClient(Client* client) {
  bool ended = false;
  char chunk[16384];
  // Reads what is there, up to one byte more than any message can have.
  while (client->received.size() <= kMaxArgumentsMessage) {
    const ssize_t n = ::recv(client->fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      client->received.append(chunk, qsizetype(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    break;
  }
  DecodedArguments message = decodeArguments(client->received);
  if (message.status == DecodedArguments::Status::Complete) {
    (void)::send(client->fd, &kArgumentsTaken, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    drop(client);
    // Last: the receiver may open a window and run an event loop of its own.
    const Receiver receive = receive_;
    receive(message.arguments);
    return;
  }
  if (message.status == DecodedArguments::Status::Invalid || ended) drop(client);
}

void ArgumentsServer::drop(Client* client) {
  const auto it = std::find_if(clients_.begin(), clients_.end(), [client](const auto& c) { return c.get() == client; });
  if (it != clients_.end()) clients_.erase(it);
}

bool sendArguments(const QString& path, const QStringList& arguments, int waitMs) {
  sockaddr_un address;
  if (!addressOf(QFile::encodeName(path), address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Each step (connecting while the running program's queue is full, sending,
  // waiting for the answer) waits at most this long.
  const timeval wait{waitMs / 1000, (waitMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  bool taken = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const QByteArray message = encodeArguments(arguments);
    qsizetype sent = 0;
    while (sent < message.size()) {
      const ssize_t n = ::send(fd, message.constData() + sent, std::size_t(message.size() - sent), MSG_NOSIGNAL);
      if (n > 0) sent += n;
      else if (n < 0 && errno == EINTR) continue;
      else break;
    }
    if (sent == message.size()) {
      char answer = 0;
      ssize_t n;
      do n = ::recv(fd, &answer, 1, 0);
      while (n < 0 && errno == EINTR);
      taken = n == 1 && answer == kArgumentsTaken;
    }
  }
  ::close(fd);
  return taken;
}

}  // namespace tavo::platform
