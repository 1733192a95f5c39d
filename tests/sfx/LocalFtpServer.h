// SPDX-License-Identifier: Apache-2.0
#pragma once
// A real FTP server on 127.0.0.1 (python3-pyftpdlib, tests/sfx/ftp-server.py)
// serving `root` to one user, started by the constructor and stopped by the
// destructor. port() is 0 when it did not start. With `receivedLog`, the
// server notes each file it receives there (its path below `root`, a line each).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

extern char** environ;

namespace tavo::test {

class LocalFtpServer {
 public:
  LocalFtpServer(const std::string& root, const char* user, const char* password,
                 const std::string& receivedLog = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Debian's own interpreter, which has the python3-pyftpdlib package.
    const char* argv[] = {"/usr/bin/python3", TAVO_SFX_FTP_SERVER, root.c_str(), user, password,
                          receivedLog.empty() ? nullptr : receivedLog.c_str(), nullptr};
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    if (in && fscanf(in, "%d", &port_) != 1) port_ = 0;
    if (in) fclose(in);
  }
  ~LocalFtpServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace tavo::test
