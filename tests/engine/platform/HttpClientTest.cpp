/*
 * Runs the real HTTP client against a small local server and checks what counts as a completed
 * call. Each server takes one connection on its own thread, keeps the request text and sends a
 * canned answer, or stays silent until the client leaves. A completed response means an HTTP
 * answer arrived, whatever its status; a timeout, an oversized body, an unsupported address or a
 * refused connection leaves it incomplete. The last test covers the fake client, which answers
 * from a queue.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "engine/platform/HttpClient.h"

namespace {

// Serves one connection on 127.0.0.1 with a canned answer, then stops. Every wait is bounded
// so a failing client cannot hang the test.
class OneShotServer {
 public:
  explicit OneShotServer(std::string answer, bool silent = false)
      : answer_(std::move(answer)), silent_(silent) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back for url().
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because serve() uses the listener. The socket is already listening by now, so
    // a client that connects before accept() runs is queued and not refused.
    thread_ = std::thread([this] { serve(); });
  }
  ~OneShotServer() {
    // The thread uses this object's members, so it has to end before they are destroyed and before
    // the listener is closed.
    thread_.join();
    close(listener_);
  }

  std::string url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  // The request as received; read after the client call has returned.
  const std::string& request() const { return request_; }

 private:
  static bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, kWaitMs) == 1;
  }

  void serve() {
    if (!readable(listener_)) return;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    char buffer[4096];
    // A request may arrive in several pieces, so reading goes on until the blank line that ends
    // the headers. No body is expected after it.
    while (request_.find("\r\n\r\n") == std::string::npos && readable(connection)) {
      const ssize_t n = read(connection, buffer, sizeof buffer);
      if (n <= 0) break;
      request_.append(buffer, static_cast<size_t>(n));
    }
    if (silent_) {
      readable(connection);  // wait for the client to give up and close
    } else {
      (void)!write(connection, answer_.data(), answer_.size());
    }
    close(connection);
  }

  // Limits each single poll, not the whole exchange.
  static constexpr int kWaitMs = 5000;
  std::string answer_;
  bool silent_;
  int listener_ = -1;
  int port_ = 0;
  std::string request_;
  std::thread thread_;
};

// Content-Length is taken from the body, so an empty body is announced as 0 and the client need
// not wait for more.
std::string answer(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

engine::Ptr<engine::HttpClient> client(size_t maxBody = 1 << 20) {
  return engine::makeCurlHttpClient({2000, 3000}, maxBody);
}

TEST(HttpClient, AnswersStatusAndBodyAndSendsThePathAsGiven) {
  OneShotServer server(answer(200, "ok"));
  const engine::HttpResponse r = client()->get(server.url("/f0?isu=ABC&md5=1&app_id=42"));
  EXPECT_TRUE(r.completed) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "ok");
  // With start position 0, rfind can only match at the very beginning, so the request line must
  // come first and be exact. The server stops adding to its request text before it answers, so the
  // text is settled once the call has completed.
  EXPECT_EQ(server.request().rfind("GET /f0?isu=ABC&md5=1&app_id=42 HTTP/1.1\r\n", 0), 0u)
      << server.request();
}

TEST(HttpClient, OtherStatusesAndEmptyBodiesStillComplete) {
  struct Case {
    int status;
    std::string body;
  };
  for (const Case& c : {Case{404, "missing"}, Case{500, ""}, Case{200, ""}}) {
    OneShotServer server(answer(c.status, c.body));
    const engine::HttpResponse r = client()->get(server.url("/"));
    EXPECT_TRUE(r.completed) << r.error;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
  }
}

TEST(HttpClient, FailuresDoNotComplete) {
  {
    OneShotServer server("", /*silent=*/true);
    const engine::HttpResponse r = engine::makeCurlHttpClient({1000, 300})->get(server.url("/slow"));
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(r.error.empty());
  }
  {
    // The body of 2048 bytes is twice the limit of 1024 passed to the client below, so a good
    // status is not enough to complete.
    OneShotServer server(answer(200, std::string(2048, 'x')));
    EXPECT_FALSE(client(/*maxBody=*/1024)->get(server.url("/big")).completed);
  }
  // No server is needed: the first two use schemes other than HTTP and the third is no URL.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "not a url"}) {
    EXPECT_FALSE(client()->get(url).completed) << url;
  }
}

TEST(HttpClient, RefusedConnectionDoesNotComplete) {
  // A port that is bound but not listening refuses, and nobody else can take it meanwhile.
  const int holder = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length);
  const engine::HttpResponse r =
      client()->get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  // Closed only after the call, since closing it earlier would free the port for another process.
  close(holder);
  EXPECT_FALSE(r.completed);
  EXPECT_FALSE(r.error.empty());
}

TEST(HttpClient, FakeAnswersInOrderThenNothing) {
  auto fake = engine::make<engine::FakeHttpClient>();
  fake->enqueue({true, 200, "first", ""});
  EXPECT_EQ(fake->get("http://a/1").body, "first");
  // The queue held one answer, so the second call fails, yet its address is still recorded.
  EXPECT_FALSE(fake->get("http://a/2").completed);
  EXPECT_EQ(fake->requests(), (std::vector<std::string>{"http://a/1", "http://a/2"}));
}

}  // namespace
