// SPDX-License-Identifier: Apache-2.0
#include "sfx/package/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavo::sfx {

// An offset at or past the end reads as end of data, and checking it first keeps the subtraction
// on the next line from wrapping.
long long MemorySource::read(std::uint64_t offset, void* out, std::size_t n) const {
  if (offset >= bytes_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(n, bytes_.size() - offset);
  std::memcpy(out, bytes_.data() + offset, count);
  return static_cast<long long>(count);
}

FileSource::FileSource(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  struct stat st {};
  // Only a regular file is accepted; anything else closes the descriptor again, so ok() reports
  // false and size() stays 0.
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

long long FileSource::read(std::uint64_t offset, void* out, std::size_t n) const {
  // A source whose open failed reports a read error rather than looking like an empty file.
  if (fd_ < 0) return -1;
  if (offset >= size_) return 0;
  for (;;) {
    const ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
    // A read interrupted by a signal is retried; any other result, a short count included, goes
    // back to the caller unchanged.
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

}  // namespace tavo::sfx
