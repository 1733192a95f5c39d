// SPDX-License-Identifier: Apache-2.0
#include "sfx/package/StubParts.h"

#include <cstring>

namespace tavo::sfx {

namespace {

// Builds the value from the last byte down, so p[0] ends up least significant; for example, the
// bytes {0x40, 0x00} with bytes = 2 give 0x0040 = 64.
std::uint64_t little(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

std::optional<std::uint64_t> elfFileEnd(const ByteSource& file, std::uint64_t offset, std::uint64_t limit) {
  unsigned char h[64];
  if (limit > file.size() || offset > limit || limit - offset < sizeof h) return std::nullopt;
  if (file.read(offset, h, sizeof h) != static_cast<long long>(sizeof h)) return std::nullopt;
  // "\x7fELF", 64-bit, little-endian.
  if (std::memcmp(h, "\x7f" "ELF", 4) != 0 || h[4] != 2 || h[5] != 1) return std::nullopt;
  // The offsets 0x28, 0x3a and 0x3c are the ELF64 header fields e_shoff, e_shentsize and e_shnum.
  const std::uint64_t shoff = little(h + 0x28, 8);
  const std::uint64_t shentsize = little(h + 0x3a, 2);
  const std::uint64_t shnum = little(h + 0x3c, 2);
  if (shnum == 0 || shentsize < 64) return std::nullopt;
  const std::uint64_t room = limit - offset;
  // The two comparisons keep offset + shoff + shnum * shentsize from overflowing; with room 10000
  // and shoff 9000, 20 entries of 64 bytes (1280) exceed the 1000 bytes left, so nothing is
  // returned.
  if (shoff > room || shnum * shentsize > room - shoff) return std::nullopt;
  return offset + shoff + shnum * shentsize;
}

std::optional<ByteRange> windowsProgramIn(const ByteSource& file, std::uint64_t stubSize) {
  const auto launcherEnd = elfFileEnd(file, 0, stubSize);
  if (!launcherEnd) return std::nullopt;
  // The second program starts exactly where the launcher's section header table ends, and it must
  // also end within stubSize.
  const auto end = elfFileEnd(file, *launcherEnd, stubSize);
  if (!end) return std::nullopt;
  return ByteRange{*launcherEnd, *end - *launcherEnd};
}

}  // namespace tavo::sfx
