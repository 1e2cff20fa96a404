/*
 * Runs blocking HTTP GETs through libcurl and offers a queue-driven double with the same
 * interface. A request sets up an easy handle, then drives it on a multi handle of its own; the
 * body collects in a sink on the caller's stack and moves into the response only on success.
 * Cancelling from another thread sets a flag and wakes the registered transfers, so the mutex
 * guards both the set of transfers and the moment one joins it. Nothing clears the flag again: a
 * cancelled client stays cancelled.
 */
#include "engine/platform/HttpClient.h"

#include <memory>
#include <mutex>
#include <set>

#include "engine/platform/CurlLibrary.h"

namespace engine {

namespace {

// A long, because curl_easy_setopt is variadic and reads numeric options as long.
constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";

struct BodySink {
  std::string body;
  size_t limit = 0;
};

// Returning fewer bytes than offered makes libcurl fail the transfer with a write error. An answer
// that fills the limit exactly still passes: with a limit of 100 and 90 held, a chunk of 10 is
// appended and one of 11 is refused.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  if (sink->body.size() + bytes > sink->limit) return 0;  // aborts the transfer
  sink->body.append(data, bytes);
  return bytes;
}

// How long one wait for the network lasts before libcurl looks at its time-outs again.
constexpr int kPollMs = 1000;

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient(HttpTimeouts timeouts, size_t maxBodyBytes)
      : timeouts_(timeouts), maxBodyBytes_(maxBodyBytes) {}

  void cancel() override {
    // Held through the wake-ups, so that perform() cannot take its multi handle out of the set and
    // free it while the loop is using it.
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    // A transfer under way means the library is loaded.
    if (const CurlLibrary* curl = transfers_.empty() ? nullptr : CurlLibrary::get())
      for (CURLM* transfer : transfers_) curl->curl_multi_wakeup(transfer);
  }

  HttpResponse get(std::string_view url) override {
    HttpResponse response;
    if (cancelled_) {
      response.error = "cancelled";
      return response;
    }
    const CurlLibrary* const library = CurlLibrary::get();
    if (!library) {
      response.error = "no HTTP library";
      return response;
    }
    const CurlLibrary& curl = *library;
    std::unique_ptr<CURL, decltype(CurlLibrary::curl_easy_cleanup)> transfer(curl.curl_easy_init(),
                                                                             curl.curl_easy_cleanup);
    if (!transfer) {
      response.error = "no transfer handle";
      return response;
    }
    const std::string address(url);
    BodySink sink{{}, maxBodyBytes_};
    CURL* handle = transfer.get();
    curl.curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl.curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl.curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM: we are threaded
    curl.curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.connectMs);
    curl.curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeouts_.totalMs);
    curl.curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl.curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl.curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl.curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl.curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl.curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);

    const CURLcode result = perform(curl, handle);
    // HTTP error statuses do not land here: without CURLOPT_FAILONERROR a 404 is CURLE_OK and
    // comes back completed, with its body.
    if (result != CURLE_OK) {
      response.error = curl.curl_easy_strerror(result);
      return response;
    }
    curl.curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    response.completed = true;
    response.body = std::move(sink.body);
    return response;
  }

 private:
  // The transfer on a multi handle of its own, whose wait cancel() can wake at once.
  CURLcode perform(const CurlLibrary& curl, CURL* handle) {
    std::unique_ptr<CURLM, decltype(CurlLibrary::curl_multi_cleanup)> multi(curl.curl_multi_init(), curl.curl_multi_cleanup);
    if (!multi) return CURLE_OUT_OF_MEMORY;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Tested under the mutex that cancel() takes: either the flag is seen here, or cancel()
      // finds the handle in the set and wakes it.
      if (cancelled_) return CURLE_ABORTED_BY_CALLBACK;
      transfers_.insert(multi.get());
    }
    curl.curl_multi_add_handle(multi.get(), handle);
    // Stands unless a finished transfer reports its own result, so a cancelled loop answers as
    // aborted.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (int running = 1; running > 0 && !cancelled_;) {
      if (curl.curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
      // libcurl remembers a wake-up sent before this wait starts and ends the wait at once, so a
      // cancel just after the loop test is not lost.
      if (running > 0) curl.curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl.curl_multi_info_read(multi.get(), &left)) {
      if (message->msg == CURLMSG_DONE && !cancelled_) result = message->data.result;
    }
    curl.curl_multi_remove_handle(multi.get(), handle);
    // Declared after the multi handle, the lock is released before that handle is freed, by which
    // time it has left the set.
    std::lock_guard<std::mutex> lock(mutex_);
    transfers_.erase(multi.get());
    return result;
  }

  HttpTimeouts timeouts_;
  size_t maxBodyBytes_;
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::set<CURLM*> transfers_;  // under mutex_
};

}  // namespace

Ptr<HttpClient> makeCurlHttpClient(HttpTimeouts timeouts, size_t maxBodyBytes) {
  return make<CurlHttpClient>(timeouts, maxBodyBytes);
}

HttpResponse FakeHttpClient::get(std::string_view url) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Recorded before the checks, so refused requests show up in requests() too.
  requests_.emplace_back(url);
  if (cancelled_) return HttpResponse{false, 0, {}, "cancelled"};
  if (responses_.empty()) return HttpResponse{false, 0, {}, "no answer queued"};
  HttpResponse next = std::move(responses_.front());
  responses_.pop_front();
  return next;
}

void FakeHttpClient::cancel() {
  std::lock_guard<std::mutex> guard(mutex_);
  cancelled_ = true;
}

void FakeHttpClient::enqueue(HttpResponse response) {
  std::lock_guard<std::mutex> guard(mutex_);
  responses_.push_back(std::move(response));
}

std::vector<std::string> FakeHttpClient::requests() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return requests_;
}

}  // namespace engine
