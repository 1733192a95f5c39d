// SPDX-License-Identifier: Apache-2.0
#pragma once
// The self-extractor's own bytes, at the front of a self-extracting file, are
// two programs one after the other: a small launcher that needs nothing a
// desktop lacks, then the program that shows the extractor's windows (with
// Qt). The launcher finds the second program where its own ELF file ends, and
// that one's end the same way: an ELF file's section header table is its last
// part. Everything is checked against the bytes there are.

#include <cstdint>
#include <optional>

#include "sfx/package/ByteSource.h"

namespace tavo::sfx {

struct ByteRange {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// Where the 64-bit little-endian ELF file that starts at `offset` ends (the
// end of its section header table); nothing when the bytes there are not one,
// or it would end beyond `limit`.
std::optional<std::uint64_t> elfFileEnd(const ByteSource& file, std::uint64_t offset, std::uint64_t limit);

// The windows program that follows the launcher, within the first `stubSize`
// bytes of `file` (the block's offset; the file's size when unknown).
std::optional<ByteRange> windowsProgramIn(const ByteSource& file, std::uint64_t stubSize);

}  // namespace tavo::sfx
