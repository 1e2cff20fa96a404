#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <memory>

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

  HttpResponse get(std::string_view url) override {
    HttpResponse response;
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

    const CURLcode result = curl_easy_perform(handle);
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
  HttpTimeouts timeouts_;
  size_t maxBodyBytes_;
};

}  // namespace

Ptr<HttpClient> makeCurlHttpClient(HttpTimeouts timeouts, size_t maxBodyBytes) {
  return make<CurlHttpClient>(timeouts, maxBodyBytes);
}

HttpResponse FakeHttpClient::get(std::string_view url) {
  std::lock_guard<std::mutex> guard(mutex_);
  requests_.emplace_back(url);
  if (responses_.empty()) return HttpResponse{false, 0, {}, "no answer queued"};
  HttpResponse next = std::move(responses_.front());
  responses_.pop_front();
  return next;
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
