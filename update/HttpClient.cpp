// SPDX-License-Identifier: Apache-2.0
#include "update/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/CurlLibrary.h"

namespace fs = std::filesystem;

namespace tavo::update {

namespace {

using CurlApi = CurlLibrary;
// One shared libcurl loader for all clients; it is opened on first call.
const CurlApi& curl() { return CurlLibrary::get(); }

// Strips leading spaces and tabs, and trailing spaces and the line break that libcurl passes with
// each header line.
std::string trimHeaderValue(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == '\r' || v.back() == '\n' || v.back() == ' ')) v.remove_suffix(1);
  return std::string(v);
}

// ASCII-only case folding, which is enough for header names and the status line.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

struct Headers {
  std::string etag, lastModified;
  long status = 0;
};

// libcurl calls this once per header line, status lines included; returning anything but the full
// length would abort the transfer.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* h = static_cast<Headers*>(user);
  std::string_view line(data, size * count);
  if (startsWithNoCase(line, "HTTP/")) {
    // A new answer (after a redirect or a 100): forget the last one's headers.
    *h = Headers{};
  } else if (startsWithNoCase(line, "etag:")) {
    // Five characters is the length of "etag:", so only the value is kept.
    h->etag = trimHeaderValue(line.substr(5));
  } else if (startsWithNoCase(line, "last-modified:")) {
    // Fourteen characters is the length of "last-modified:".
    h->lastModified = trimHeaderValue(line.substr(14));
  }
  return size * count;
}

struct MemorySink {
  std::string* body;
  std::size_t max;
  bool overflow = false;
};

// With `max` 1000, a body of 900 and a chunk of 200, the chunk is refused; returning 0 makes
// libcurl end with a write error, and `overflow` tells that apart from other failures.
std::size_t onMemory(char* data, std::size_t size, std::size_t count, void* user) {
  auto* s = static_cast<MemorySink*>(user);
  std::size_t n = size * count;
  if (s->body->size() + n > s->max) {
    s->overflow = true;
    return 0;  // stops the transfer
  }
  s->body->append(data, n);
  return n;
}

// `written` starts at the bytes already in the part file, so `limit` bounds the whole file, not
// just this transfer.
struct FileSink {
  std::FILE* file = nullptr;
  std::uint64_t written = 0;
  std::uint64_t limit = 0;
  bool overflow = false;
  bool writeError = false;
};

// A short return (0) stops the transfer both when the file would grow past its expected size and
// when the disk write fails.
std::size_t onFile(char* data, std::size_t size, std::size_t count, void* user) {
  auto* s = static_cast<FileSink*>(user);
  std::size_t n = size * count;
  if (s->written + n > s->limit) {
    s->overflow = true;
    return 0;
  }
  if (std::fwrite(data, 1, n, s->file) != n) {
    s->writeError = true;
    return 0;
  }
  s->written += n;
  return n;
}

}  // namespace

// Owns the one easy handle that every request of this client reuses; it is freed with the client.
struct HttpClient::Impl {
  CURL* handle = nullptr;
  ~Impl() {
    if (handle) curl().easy_cleanup(handle);
  }
};

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()), options_(options) {}
HttpClient::~HttpClient() = default;

// Reports the loader's state without opening a connection.
bool HttpClient::available(std::string* error) {
  const CurlApi& api = curl();
  if (!api.usable() && error) *error = api.error();
  return api.usable();
}

// "a/" with "b" and "a" with "b" both give "a/b"; an empty base gives `name` unchanged.
std::string joinUrl(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  if (base.back() == '/') return base + name;
  return base + "/" + name;
}

namespace {

// Why a transfer gave no answer, in words for the Updates page. A host whose
// certificate does not prove its name is never talked to.
std::string transferError(const CurlApi& api, CURLcode code, const std::string& url) {
  // Certificate failures get their own wording, since they mean the host is not the one named, not
  // that it is down.
  if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE)
    return "The feed's host " + url + " could not prove who it is (its certificate is not trusted or is for another "
           "name); nothing was fetched.";
  if (code == CURLE_SSL_CONNECT_ERROR)
    return std::string("A secure connection to the feed's host could not be made: ") + api.easy_strerror(code) + ".";
  return std::string("The feed could not be reached: ") + api.easy_strerror(code) + ".";
}

// Prepares the shared handle for one request. Only http and https are
// followed, with at most five redirects.
void prepare(const CurlApi& api, CURL* h, const std::string& url, const HttpOptions& o, Headers* headers) {
  // The reset clears every option of the previous request (sinks, headers, resume offset) while
  // libcurl keeps its open connections, so requests can share one connection.
  api.easy_reset(h);
  api.easy_setopt(h, CURLOPT_URL, url.c_str());
  // Both the first request and every redirect are limited to http and https, so a redirect cannot
  // lead to another protocol.
  api.easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  api.easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api.easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  api.easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  // Timeouts then work without signals, which suits a process with other threads.
  api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  api.easy_setopt(h, CURLOPT_CONNECTTIMEOUT, o.connectTimeoutSeconds);
  // Fewer than 1 byte per second for `stallSeconds` seconds counts as stalled and ends the
  // transfer.
  api.easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  api.easy_setopt(h, CURLOPT_LOW_SPEED_TIME, o.stallSeconds);
  if (o.totalTimeoutSeconds > 0) api.easy_setopt(h, CURLOPT_TIMEOUT, o.totalTimeoutSeconds);
  if (!o.caFile.empty()) api.easy_setopt(h, CURLOPT_CAINFO, o.caFile.c_str());
  api.easy_setopt(h, CURLOPT_USERAGENT, "TavoPlayer");
  api.easy_setopt(h, CURLOPT_HEADERFUNCTION, &onHeader);
  api.easy_setopt(h, CURLOPT_HEADERDATA, headers);
}

}  // namespace

HttpResponse HttpClient::get(const std::string& url, const std::string& etag, const std::string& lastModified,
                             std::size_t maxBytes) {
  HttpResponse r;
  const CurlApi& api = curl();
  CURL* h = handle(&r.error);
  if (!h) return r;
  Headers headers;
  prepare(api, h, url, options_, &headers);
  // The header list must outlive easy_perform, so it is freed only after the transfer.
  curl_slist* list = nullptr;
  if (!etag.empty()) list = api.slist_append(list, ("If-None-Match: " + etag).c_str());
  if (!lastModified.empty()) list = api.slist_append(list, ("If-Modified-Since: " + lastModified).c_str());
  if (list) api.easy_setopt(h, CURLOPT_HTTPHEADER, list);
  MemorySink sink{&r.body, maxBytes};
  api.easy_setopt(h, CURLOPT_WRITEFUNCTION, &onMemory);
  api.easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  CURLcode code = api.easy_perform(h);
  if (list) api.slist_free_all(list);
  // Figures are counted for every performed request, failed ones too.
  count(h);
  api.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
  r.etag = headers.etag;
  r.lastModified = headers.lastModified;
  // Overflow is checked first because stopping the write also makes the transfer code non-OK,
  // which would otherwise read as a network error.
  if (sink.overflow) {
    r.error = "The answer from " + url + " is larger than expected.";
  } else if (code != CURLE_OK) {
    r.error = transferError(api, code, url);
  } else if (r.status != 200 && r.status != 304) {
    r.error = "The host answered " + std::to_string(r.status) + " for " + url + ".";
  }
  return r;
}

// The handle is made once and kept; a libcurl that cannot be used is reported on every call.
void* HttpClient::handle(std::string* error) {
  const CurlApi& api = curl();
  if (!api.usable()) {
    *error = api.error();
    return nullptr;
  }
  if (!impl_->handle) impl_->handle = api.easy_init();
  if (!impl_->handle) *error = "libcurl cannot start a transfer.";
  return impl_->handle;
}

// Received bytes are the body plus all header bytes of the request; sent bytes are what libcurl
// reports for the request.
void HttpClient::count(void* handle) {
  const CurlApi& api = curl();
  curl_off_t down = 0;
  long headerSize = 0, requestSize = 0;
  api.easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &down);
  api.easy_getinfo(handle, CURLINFO_HEADER_SIZE, &headerSize);
  api.easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &requestSize);
  ++requests_;
  received_ += static_cast<std::uint64_t>(down) + static_cast<std::uint64_t>(headerSize);
  sent_ += static_cast<std::uint64_t>(requestSize);
}

FetchResult HttpClient::fetch(const std::string& url, const std::string& path, std::uint64_t size,
                              const Sha256& hash) {
  FetchResult r;
  const CurlApi& api = curl();
  CURL* h = handle(&r.error);
  if (!h) return r;
  // The download never writes to `path` directly; only a verified part is renamed there.
  const std::string part = path + ".part";
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::uint64_t have = 0;
  if (fs::is_regular_file(part, ec)) have = fs::file_size(part, ec);
  // A part larger than the expected file, or one whose size cannot be read, cannot be continued
  // and is dropped.
  if (ec || have > size) {
    fs::remove(part, ec);
    have = 0;
  }

  auto verifyAndKeep = [&]() {
    std::uint64_t got = 0;
    auto actual = sha256File(part, &got);
    std::error_code e;
    if (!actual || got != size || !(*actual == hash)) {
      fs::remove(part, e);  // a wrong file is never continued
      r.error = "A downloaded file does not match its hash.";
      return false;
    }
    fs::rename(part, path, e);
    if (e) {
      r.error = "A downloaded file cannot be kept: " + e.message();
      return false;
    }
    return true;
  };

  // A part that is already complete is only verified, and no request is made.
  if (have == size) {
    r.ok = verifyAndKeep();
    return r;
  }

  // Append mode continues an existing part; otherwise the part is started empty.
  std::FILE* file = std::fopen(part.c_str(), have ? "ab" : "wb");
  if (!file) {
    r.error = "A download cannot be written to " + part + ".";
    return r;
  }
  Headers headers;
  prepare(api, h, url, options_, &headers);
  // A range request from the first missing byte: with 300 of 1000 bytes present, it asks from byte
  // 300 on.
  if (have) api.easy_setopt(h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(have));
  // With this set, an answer of 400 or above makes the transfer fail before any body byte reaches
  // the part.
  api.easy_setopt(h, CURLOPT_FAILONERROR, 1L);  // an error page is never taken for the file
  // The limit is the full expected size, so a host sending more than the list says is stopped.
  FileSink sink{file, have, size};
  api.easy_setopt(h, CURLOPT_WRITEFUNCTION, &onFile);
  api.easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  CURLcode code = api.easy_perform(h);
  count(h);
  long status = 0;
  api.easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // The part is flushed to disk before it is closed and later hashed and renamed, so a crash
  // cannot leave a renamed file whose bytes were never written.
  std::fflush(file);
  ::fsync(fileno(file));
  std::fclose(file);

  // This is checked before overflow, since a full 200 answer appended to an old part usually also
  // overflows.
  if (have && status == 200) {
    // The host ignored the range and sent the whole file after the old part:
    // the part is wrong now; start again next time.
    fs::remove(part, ec);
    r.error = "The host does not continue broken downloads; the file will be fetched again.";
    return r;
  }
  // Only a 206 answer to a range request counts as continued.
  r.resumed = have > 0 && status == 206;
  if (status >= 400) {
    // 416 means the host cannot serve the range asked for, so the part is discarded and the next
    // attempt starts at byte 0.
    if (status == 416) fs::remove(part, ec);  // the part does not fit the file on the host
    r.error = "The host answered " + std::to_string(status) + " for " + url + ".";
    return r;
  }
  if (sink.overflow) {
    fs::remove(part, ec);
    r.error = "A downloaded file is longer than the update list says.";
    return r;
  }
  // On a write error the part is kept as far as it got and can be continued later.
  if (sink.writeError) {
    r.error = "A download cannot be written (is the disk full?).";
    return r;
  }
  // Certificate failures get the wording of get(), so both paths report them alike.
  if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE) {
    r.error = transferError(api, code, url);
    return r;
  }
  if (code != CURLE_OK) {
    r.error = std::string("A download broke off: ") + api.easy_strerror(code) + ".";
    return r;  // the part stays and is continued next time
  }
  // Any other status that slipped past the checks above, such as a 3xx after too many redirects,
  // is refused.
  if (status != 200 && status != 206) {
    r.error = "The host answered " + std::to_string(status) + " for " + url + ".";
    return r;
  }
  // A transfer that ended cleanly but short keeps its part for a later range request.
  if (sink.written != size) {
    r.error = "A download ended early; it will be continued.";
    return r;
  }
  r.ok = verifyAndKeep();
  return r;
}

}  // namespace tavo::update
