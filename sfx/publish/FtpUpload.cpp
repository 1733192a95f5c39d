// SPDX-License-Identifier: Apache-2.0
#include "sfx/publish/FtpUpload.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/CurlLibrary.h"
#include "common/QxMisc.h"
#include "sfx/package/ArchiveWriter.h"

namespace fs = std::filesystem;

namespace tavo::sfx {

namespace {

using CurlApi = CurlLibrary;
// Every call shares the one library object that CurlLibrary::get returns.
const CurlApi& curlApi() { return CurlLibrary::get(); }

// curl reports bytes for the current file only; `before` holds the bytes of files already
// finished, and `total` is the sum of all item sizes.
struct Transfer {
  const FtpUploader::Progress* progress = nullptr;
  std::uint64_t before = 0;
  std::uint64_t total = 0;
};

// Adds the finished files to curl's per-file count; for example, after files of 100 and 50 bytes
// and 20 bytes into the third, done = 170. A nonzero return makes curl end with
// CURLE_ABORTED_BY_CALLBACK.
int onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
  auto* t = static_cast<Transfer*>(data);
  // With no progress function set, the transfer simply goes on.
  if (!*t->progress) return 0;
  return (*t->progress)(t->before + static_cast<std::uint64_t>(ulnow), t->total) ? 0 : 1;
}

// "a/b c/d" as escaped URL path parts joined by "/".
std::string escapedPath(const CurlApi& api, CURL* curl, const std::string& path) {
  std::string out;
  std::size_t start = 0;
  // The `<=` lets the part after the last "/" be handled, while empty parts are skipped, so "/a//b
  // c/" becomes "a/b%20c".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      char* part = api.easy_escape(curl, path.data() + start, static_cast<int>(end - start));
      if (!out.empty()) out += '/';
      out += part;
      api.free(part);
    }
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string ftpServerUrl(const std::string& server) {
  std::string s = trimBlanks(server);
  if (s.find("://") == std::string::npos) s = "ftp://" + s;
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

UploadResult FtpUploader::upload(const FtpAccount& account, const std::string& presentationFolder,
                                 const std::string& presentationName, const Progress& progress,
                                 const std::vector<PlayerFile>& playerFiles) {
  UploadResult result;
  if (trimBlanks(account.server).empty()) {
    result.error = "No FTP server is given.";
    return result;
  }
  std::vector<ArchiveItem> items;
  if (!listPresentationItems(playerFiles, presentationFolder, presentationName, items, &result.error)) return result;
  return uploadItems(account, items, progress);
}

UploadResult FtpUploader::uploadItems(const FtpAccount& account, const std::vector<ArchiveItem>& items,
                                      const Progress& progress) {
  UploadResult result;
  if (trimBlanks(account.server).empty()) {
    result.error = "No FTP server is given.";
    return result;
  }

  const CurlApi& api = curlApi();
  if (!api.usable()) {
    result.error = "The upload cannot be started: " + api.error();
    return result;
  }
  // Using easy_cleanup as the deleter frees the handle on every early return.
  std::unique_ptr<CURL, void (*)(CURL*)> curl(api.easy_init(), api.easy_cleanup);
  if (!curl) {
    result.error = "The upload cannot be started.";
    return result;
  }
  // curl writes its message here on failure; it is cleared before each transfer so that a stale
  // message is never reported.
  char errorText[CURL_ERROR_SIZE] = {};
  Transfer transfer{&progress};
  // The total comes from the sizes the items declare, not from the files on disk.
  for (const auto& item : items) transfer.total += item.size;
  result.filesInAll = items.size();

  CURL* c = curl.get();
  api.easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  api.easy_setopt(c, CURLOPT_USERNAME, account.userName.c_str());
  api.easy_setopt(c, CURLOPT_PASSWORD, account.password.c_str());
  // CURLUSESSL_TRY uses TLS when the server offers it and otherwise goes on without it.
  api.easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  // This makes curl create missing server folders along the URL's path.
  api.easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
  api.easy_setopt(c, CURLOPT_UPLOAD, 1L);
  api.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // The transfer-info callback is only called when progress is switched on.
  api.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  api.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  api.easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);

  // All items go through this one handle, whose options stay set between transfers.
  const std::string base = ftpServerUrl(account.server) + "/";
  const std::string directory = escapedPath(api, c, account.directory);
  for (const ArchiveItem& item : items) {
    std::string url = base;
    if (!directory.empty()) url += directory + "/";
    url += escapedPath(api, c, item.entryName);
    // A text item is read from memory; an empty text is given one byte because fmemopen may refuse
    // a size of 0, and curl still reads only item.size bytes.
    std::unique_ptr<FILE, decltype(&std::fclose)> in(
        item.text ? ::fmemopen(const_cast<char*>(item.text->data()), item.text->size() + (item.text->empty() ? 1 : 0), "rb")
                  : std::fopen(item.diskPath.c_str(), "rb"),
        std::fclose);
    if (!in) {
      result.error = item.diskPath + " cannot be read.";
      return result;
    }
    api.easy_setopt(c, CURLOPT_URL, url.c_str());
    api.easy_setopt(c, CURLOPT_READDATA, in.get());
    api.easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(item.size));
    errorText[0] = '\0';
    const CURLcode code = api.easy_perform(c);
    if (code == CURLE_ABORTED_BY_CALLBACK) {
      result.status = UploadStatus::Cancelled;
      return result;
    }
    if (code != CURLE_OK) {
      result.error = "The upload of " + item.entryName + " failed: " + (errorText[0] ? errorText : api.easy_strerror(code));
      return result;
    }
    // `before` moves on only after a file is complete, so a later failure leaves it at the bytes
    // of whole files.
    transfer.before += item.size;
    ++result.filesUploaded;
  }
  // One final call reports done equal to total so the display reaches its end; its answer is
  // ignored.
  if (progress) progress(transfer.total, transfer.total);
  result.status = UploadStatus::Done;
  return result;
}

}  // namespace tavo::sfx
