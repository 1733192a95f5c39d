// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading a self-extracting file: where its configuration block and its zip
// archive are, what the archive holds, and extracting it safely.
//
// The extractor program does not need to know its own size: the zip archive
// ends the file, and its end record says how long the archive is. The two
// bytes before the archive give the block's total length, and the block
// starts with its signature. Everything read is checked against the file's
// size, so a truncated or forged file gives an error, never a read outside it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sfx/package/ByteSource.h"
#include "sfx/package/SfxBlock.h"

namespace tavo::sfx {

struct SfxLayout {
  std::uint64_t blockOffset = 0;
  std::uint64_t archiveOffset = 0;
  std::uint64_t archiveSize = 0;
  SfxConfig config;
};

std::optional<SfxLayout> locateSfxPayload(const ByteSource& file, std::string* error = nullptr);

struct SfxEntry {
  std::string name;  // as stored, "/" separated
  std::uint64_t size = 0;
  bool folder = false;
  bool encrypted = false;
};

struct SfxScan {
  std::vector<SfxEntry> entries;
  std::uint64_t totalBytes = 0;
  bool encrypted = false;  // some entry needs the password
};

// True when `name` may be written inside the extraction folder: relative, no
// ".." part, no drive letter, no empty name.
bool isSafeEntryName(const std::string& name);

// Lists the archive's entries. Refused (nothing, with `error`) when an entry is
// a link or a device, has an unsafe name, or the archive cannot be read.
std::optional<SfxScan> scanSfxArchive(const ByteSource& file, const SfxLayout& layout, std::string* error = nullptr);

// True when `password` opens the first encrypted entry (always true when none is).
bool checkSfxPassword(const ByteSource& file, const SfxLayout& layout, const std::string& password);

enum class OverwriteAnswer { Yes, No, YesToAll, NoToAll };

// An archive that unpacks to more than kSuspiciousExpansionRatio times its own
// size and to more than kSuspiciousExpansionBytes is what a "zip bomb" looks
// like: the user is asked before such an archive fills the disk.
inline constexpr std::uint64_t kSuspiciousExpansionRatio = 100;
inline constexpr std::uint64_t kSuspiciousExpansionBytes = std::uint64_t{1} << 30;  // 1 GB
bool expandsSuspiciously(std::uint64_t totalBytes, std::uint64_t archiveBytes);

// Bytes as the extractor's messages show them: "512 bytes", "3.40 KB",
// "12.50 MB", "1.25 GB" (units of 1024).
std::string byteSizeText(std::uint64_t bytes);

// The bytes free for the user on the disk that holds `folder`, or of its
// nearest existing parent when it does not exist yet; nothing when unknown.
std::optional<std::uint64_t> freeBytesFor(const std::string& folder);

struct ExtractOptions {
  std::string folder;  // the extraction folder; created when missing
  std::string password;
  OverwriteMode overwrite = OverwriteMode::Always;
  // Asked for each existing file in OverwriteMode::Ask; without it, files are overwritten.
  std::function<OverwriteAnswer(const std::string& path)> askOverwrite;
  // Bytes of file data written so far and in all; false cancels.
  std::function<bool(std::uint64_t done, std::uint64_t total)> progress;
  // Asked, before anything is written, whether an archive that expands
  // suspiciously (above) may be extracted: its total and its own size. Without
  // it such an archive is not extracted.
  std::function<bool(std::uint64_t total, std::uint64_t archive)> confirmExpansion;
  // The free space of the folder's disk (freeBytesFor when not set).
  std::function<std::optional<std::uint64_t>(const std::string& folder)> freeSpace;
  // When set, only the entries it accepts are extracted (and counted in the
  // room, expansion and progress figures); the others are skipped.
  std::function<bool(const SfxEntry& entry)> only;
};

enum class ExtractStatus {
  Done,
  Cancelled,      // by the user: progress, or the expansion question answered no
  WrongPassword,
  NoRoom,         // the archive's total does not fit the free space; nothing written
  Failed,
};

struct ExtractResult {
  ExtractStatus status = ExtractStatus::Failed;
  std::string error;
  std::uint64_t filesWritten = 0;
  // The files this extraction wrote completely, by their names in the archive
  // (relative to the folder), in the order written; after a failure they are
  // what it leaves behind. A file that was
  // being written when the failure came is removed, so it is not among them.
  std::vector<std::string> written;
  std::uint64_t bytesNeeded = 0;  // the archive's declared total (NoRoom)
  std::uint64_t bytesFree = 0;    // the free space found (NoRoom)
};

// Extracts every entry below options.folder. Entries are checked first
// (scanSfxArchive), so an unsafe archive writes nothing; then the expansion
// question and the free space, so an archive refused for either writes
// nothing either. Every entry's data must match its declared size and its
// checksum, and a name that clashes with a folder (or a folder with a file)
// is an error: the file being written is then removed and extraction stops.
ExtractResult extractSfxArchive(const ByteSource& file, const SfxLayout& layout, const ExtractOptions& options);

// Which files an extraction that stopped leaves in `folder`: at most `listed`
// of them by name, then how many more; or that none was written.
std::string writtenFilesText(const std::vector<std::string>& written, const std::string& folder, std::size_t listed = 10);
// The message for a failed extraction: its reason, ".", and the files left.
std::string extractFailureText(const ExtractResult& result, const std::string& folder, std::size_t listed = 10);

// Reads every entry's data without writing anything (for the fuzzer and for
// checking an archive): true when all of it decodes.
bool readAllSfxEntries(const ByteSource& file, const SfxLayout& layout, const std::string& password,
                       std::string* error = nullptr);

}  // namespace tavo::sfx
