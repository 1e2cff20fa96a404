#pragma once
// A synchronous HTTP GET, for the one-time app-open report.
//
// Blocking: call it from a background thread, never from the main thread. Only http and
// https are spoken (redirects included), TLS peers are verified, and every request is
// bounded by a connect and a total time-out and a body size cap.

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct HttpResponse {
  bool completed = false;  // false: no HTTP answer (time-out, refused, bad address, ...)
  long status = 0;         // the HTTP status when completed
  std::string body;
  std::string error;  // why it did not complete; empty otherwise
};

struct HttpTimeouts {
  long connectMs = 10'000;
  long totalMs = 30'000;
};

class HttpClient : public Ref {
 public:
  // Thread-safe.
  virtual HttpResponse get(std::string_view url) = 0;
  // Ends the requests under way within a fraction of a second (they answer not completed)
  // and makes later ones answer so at once: what quitting calls, so that it never waits for
  // a host that is slow to answer. Any thread.
  virtual void cancel() = 0;
};

// libcurl backend. `maxBodyBytes` cuts off bigger answers (they then do not complete).
Ptr<HttpClient> makeCurlHttpClient(HttpTimeouts timeouts = {}, size_t maxBodyBytes = 1 << 20);

// Test stand-in: answers queued responses in order (then a not-completed answer) and
// records the addresses asked for. Thread-safe.
class FakeHttpClient : public HttpClient {
 public:
  HttpResponse get(std::string_view url) override;
  void cancel() override;
  void enqueue(HttpResponse response);
  std::vector<std::string> requests() const;

 private:
  mutable std::mutex mutex_;
  std::deque<HttpResponse> responses_;
  std::vector<std::string> requests_;
  bool cancelled_ = false;
};

}  // namespace engine
