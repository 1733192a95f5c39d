// SPDX-License-Identifier: Apache-2.0
#pragma once
// HTTP and HTTPS for the update feed, on libcurl opened at the first request
// (never at program start). One connection is kept open between the requests
// of a check. Proxy settings come from the environment (http_proxy,
// https_proxy, no_proxy), as for other programs of the desktop.

#include <cstdint>
#include <memory>
#include <string>

#include "update/FeedFormat.h"

namespace tavo::update {

struct HttpOptions {
  long connectTimeoutSeconds = 20;
  // A transfer that moves no byte for this long is given up.
  long stallSeconds = 30;
  // No request takes longer than this in all (0: no limit).
  long totalTimeoutSeconds = 0;
  // Certificates of https hosts are checked against the system's store of
  // trusted authorities; a test that makes its own authority names its
  // certificate file here. Verification is never turned off.
  std::string caFile;
};

struct HttpResponse {
  long status = 0;          // 0 when no answer came
  std::string body;
  std::string etag;         // from the answer
  std::string lastModified;
  std::string error;        // why no usable answer came; empty on 200 and 304
  bool notModified() const { return status == 304; }
};

struct FetchResult {
  bool ok = false;
  bool resumed = false;      // continued a part downloaded before
  std::string error;
};

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Whether libcurl could be opened; `error` says why not.
  static bool available(std::string* error = nullptr);

  // A GET of a small document, conditional when `etag` or `lastModified` is
  // given (then a 304 answer means unchanged). An answer over `maxBytes` is cut
  // off and reported as an error.
  HttpResponse get(const std::string& url, const std::string& etag, const std::string& lastModified,
                   std::size_t maxBytes);

  // Downloads `url` into `path`, expecting exactly `size` bytes with the SHA-256
  // `hash`. The bytes go to `path` + ".part" first, which is continued (a range
  // request) when an earlier attempt broke off, and is renamed to `path` only
  // when its size and hash match.
  FetchResult fetch(const std::string& url, const std::string& path, std::uint64_t size, const Sha256& hash);

  // What this client has moved so far: requests made, bytes received (headers
  // and bodies) and sent (requests).
  std::uint64_t requests() const { return requests_; }
  std::uint64_t bytesReceived() const { return received_; }
  std::uint64_t bytesSent() const { return sent_; }

 private:
  struct Impl;
  void* handle(std::string* error);  // the connection's curl handle, made on first use
  void count(void* handle);          // adds a finished request to the figures
  std::unique_ptr<Impl> impl_;
  HttpOptions options_;
  std::uint64_t requests_ = 0, received_ = 0, sent_ = 0;
};

// `base` + "/" + `name`, with one "/" between them.
std::string joinUrl(const std::string& base, const std::string& name);

}  // namespace tavo::update
