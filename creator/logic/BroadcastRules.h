// SPDX-License-Identifier: Apache-2.0
#pragma once
// The rules of the last two wizard pages: the reasons to install that the
// player's setup shows (Step 10), the disk space a presentation takes and the
// test run of the player (Step 11).

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::creator {

// ---- Step 10: reasons to install ------------------------------------------------------

// The reasons grid starts with this many rows.
inline constexpr int kReasonRows = 12;
// Rows the grid needs for `storedReasons` reasons: never fewer than the
// grid's own rows, and never fewer than the reasons stored, since the section
// is erased and rewritten from the grid when the page closes.
int reasonRowsNeeded(std::size_t storedReasons);
// The preview of the setup's list: every row with text as its row number,
// ". " and the text; rows[0] is row 1, and empty rows leave their number out.
std::vector<std::string> reasonPreviewLines(const std::vector<std::string>& rows);

// ---- Step 11: disk space -----------------------------------------------------------------

// Bytes as megabytes with two decimals ("%.2f MB"); a size that rounds to
// "0.00 MB" shows as "0.01 MB". The count is 64 bits wide, so presentations
// beyond 2 GB show their real size.
std::string diskSpaceText(std::uint64_t bytes);
// The disk space text of a folder and everything below it; "0 KB" for an
// empty folder path.
std::string folderDiskSpaceText(const std::string& folder);

// ---- the test run ----------------------------------------------------------------------------

// The player a test run starts: <work area>FileSet/TavoPlayer.
std::string testPlayerPath(const std::string& programFolder);
// The one argument of the test run: "Path=" + the presentation folder.
std::string testPlayerArgument(const std::string& presentationFolder);
// Why the player at `program` cannot be started, before trying: it is
// missing, is a folder, or is not executable. Empty when it can be tried.
std::string playerStartProblem(const std::string& program);
// The message for a player that could not be started: its path and the reason.
std::string playerNotStartedMessage(const std::string& program, const std::string& reason);

}  // namespace tavo::creator
