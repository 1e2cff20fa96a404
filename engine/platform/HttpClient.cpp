#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <set>

namespace engine {

namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";

struct BodySink {
  std::string body;
  size_t limit = 0;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * count;
  if (sink->body.size() + bytes > sink->limit) return 0;  // aborts the transfer
  sink->body.append(data, bytes);
  return bytes;
}

// How long one wait for the network lasts before libcurl looks at its time-outs again.
constexpr int kPollMs = 1000;

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient(HttpTimeouts timeouts, size_t maxBodyBytes)
      : timeouts_(timeouts), maxBodyBytes_(maxBodyBytes) {
    initialiseCurlOnce();
  }

  void cancel() override {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    for (CURLM* transfer : transfers_) curl_multi_wakeup(transfer);
  }

  HttpResponse get(std::string_view url) override {
    HttpResponse response;
    if (cancelled_) {
      response.error = "cancelled";
      return response;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
      response.error = "no transfer handle";
      return response;
    }
    const std::string address(url);
    BodySink sink{{}, maxBodyBytes_};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM: we are threaded
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.connectMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeouts_.totalMs);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);

    const CURLcode result = perform(handle);
    if (result != CURLE_OK) {
      response.error = curl_easy_strerror(result);
      return response;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    response.completed = true;
    response.body = std::move(sink.body);
    return response;
  }

 private:
  // The transfer on a multi handle of its own, whose wait cancel() can wake at once.
  CURLcode perform(CURL* handle) {
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi) return CURLE_OUT_OF_MEMORY;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (cancelled_) return CURLE_ABORTED_BY_CALLBACK;
      transfers_.insert(multi.get());
    }
    curl_multi_add_handle(multi.get(), handle);
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (int running = 1; running > 0 && !cancelled_;) {
      if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
      if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
      if (message->msg == CURLMSG_DONE && !cancelled_) result = message->data.result;
    }
    curl_multi_remove_handle(multi.get(), handle);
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
