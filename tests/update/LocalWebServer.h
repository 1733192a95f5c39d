// SPDX-License-Identifier: Apache-2.0
#pragma once
// A real web server (nginx) on 127.0.0.1 for the update tests: started with a
// configuration in the test's temporary folder, serving <folder>/www, logging
// each request as "<method> <uri> <status> <bytes sent> <request length>" to
// <folder>/access.log; stopped (SIGKILL, as a crashed host would) on demand
// and with the object. With `tls`, it speaks https only, with the certificate
// <folder>/server.crt and its key <folder>/server.key, which the test makes.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/FileText.h"

namespace tavo::test {

inline int freeLocalPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  int port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

inline bool canConnect(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

class LocalWebServer {
 public:
  // `folder` ends with "/". `extra` goes into the server block (locations).
  LocalWebServer(std::string folder, std::string extra = {}, bool tls = false)
      : folder_(std::move(folder)), extra_(std::move(extra)), tls_(tls) {
    port_ = freeLocalPort();
    start();
  }
  ~LocalWebServer() { stop(); }

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + "/" + path;
  }
  std::string www() const { return folder_ + "www/"; }
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  bool start() {
    if (pid_ > 0) return true;
    const std::string conf = folder_ + "nginx.conf";
    std::string text =
        "daemon off;\nmaster_process off;\nuser root root;\nworker_processes 1;\n"
        "pid " + folder_ + "nginx.pid;\nerror_log " + folder_ + "error.log;\n"
        "events { worker_connections 64; }\n"
        "http {\n"
        "  log_format tavo '$request_method $uri $status $bytes_sent $request_length';\n"
        "  access_log " + folder_ + "access.log tavo;\n"
        "  client_body_temp_path " + folder_ + "tmp-body;\n  proxy_temp_path " + folder_ + "tmp-proxy;\n"
        "  fastcgi_temp_path " + folder_ + "tmp-fcgi;\n  uwsgi_temp_path " + folder_ + "tmp-uwsgi;\n"
        "  scgi_temp_path " + folder_ + "tmp-scgi;\n"
        "  default_type application/octet-stream;\n"
        "  server {\n    listen 127.0.0.1:" + std::to_string(port_) + (tls_ ? " ssl" : "") + ";\n    root " + folder_ +
        "www;\n" +
        (tls_ ? "    ssl_certificate " + folder_ + "server.crt;\n    ssl_certificate_key " + folder_ + "server.key;\n"
              : std::string()) +
        extra_ + "\n  }\n}\n";
    std::ofstream(conf) << text;
    std::system(("mkdir -p " + folder_ + "www").c_str());
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl(TAVO_NGINX, "nginx", "-p", folder_.c_str(), "-c", conf.c_str(), "-e", (folder_ + "error.log").c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Wait until it accepts connections (or gave up).
    for (int i = 0; i < 500; ++i) {
      if (canConnect(port_)) return true;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // The access log's lines so far.
  std::vector<std::string> requests() const {
    std::vector<std::string> out;
    std::istringstream in(readFileBytes(folder_ + "access.log").value_or(""));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(line);
    return out;
  }
  // The lines once there are at least `count` of them: the server logs a
  // request after it has answered, so a client may be faster than the log.
  // Gives up after five seconds and returns what is there.
  std::vector<std::string> requestsOnceLogged(std::size_t count) const {
    for (int i = 0; i < 500; ++i) {
      auto lines = requests();
      if (lines.size() >= count) return lines;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return requests();
  }

 private:
  std::string folder_, extra_;
  bool tls_ = false;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace tavo::test
