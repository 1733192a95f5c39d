// SPDX-License-Identifier: Apache-2.0
#pragma once
// The update feed uploaded to an FTP (or FTPS) server: only the contents the
// server does not hold yet, then manifest.txt last, so a player reading the
// server during the upload sees the old feed or the new one, whole.
//
// What the server holds is known from the last upload that ended well: the
// creator keeps its list beside the feed folder (<feed folder>.uploaded, with
// the server and folder it went to). A first upload, an upload to another
// place, or one after a failed upload whose list is not recorded sends every
// content the list names that was not confirmed.

#include <string>
#include <vector>

#include "sfx/publish/FtpUpload.h"
#include "update/FeedFormat.h"

namespace tavo::sfx {

// Where the record of the last upload of `feedFolder` is kept.
std::string feedUploadRecordPath(const std::string& feedFolder);

// The files of the feed folder ("objects/<hash>", ..., "manifest.txt") to
// send so that a host that holds the feed of `uploaded` (null: nothing) then
// holds the feed of `next`: each content once, the list last.
std::vector<std::string> feedFilesToSend(const update::Manifest& next, const update::Manifest* uploaded);

struct FeedUploadResult {
  UploadResult upload;
  std::vector<std::string> sent;  // the feed folder's files the upload was to send, in order
};

// Uploads the feed written in `feedFolder` (verified with `key`) to the
// account's directory, and records it when all of it arrived.
FeedUploadResult uploadFeed(const FtpAccount& account, const std::string& feedFolder, const update::PublicKey& key,
                            const FtpUploader::Progress& progress = {});

}  // namespace tavo::sfx
