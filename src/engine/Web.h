#pragma once
// Web requests: HTTPS only, the server's certificate always verified (against the configured CA file,
// or the system's store when none is set), with connect and read time-outs, a deadline for the whole
// request (the two together) and a limit on the reply's size. Each request runs on its own worker
// thread; its result is handed to the main-thread queue, so
// a routine awaits it without blocking frames:
//
//   auto reply = client.Send(engine::WebMethod::Get, "/path");
//   co_await engine::WaitForReply(reply);
//   if (reply->response().ok()) ...
//
// A request counts as successful only for status 200. Request bodies are never logged. No write to a
// socket raises a signal, and a client going away cuts its requests at once, whatever they wait for.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"

namespace engine {

// Where requests go and how long they may take. Read from the program's settings by FromSettings.
struct WebOptions {
  std::string serverBase;  // "https://host[:port][/prefix]"; empty: no server
  std::string caFile;      // PEM file of trusted CAs; empty: the system's store
  double connectTimeoutSeconds = 5;
  double readTimeoutSeconds = 10;
  size_t maxReplyBytes = 1 << 20;

  static constexpr double kDefaultConnectTimeout = 5;
  static constexpr double kDefaultReadTimeout = 10;
  // Settings "server_base", "ca_file", "connect_timeout" and "read_timeout" (seconds, a decimal number
  // above 0; another value keeps the default with a warning).
  static WebOptions FromSettings();
};

// A base address split into its host, port and path; none when it is not an https address with a host.
struct WebAddress {
  std::string host;
  int port = 443;
  std::string prefix;  // path put before every request's path, without a trailing '/'
  static std::optional<WebAddress> Parse(const std::string& base);
};

enum class WebMethod { Get, Post };

struct WebResponse {
  int status = 0;  // 0 when no reply arrived
  // Why no usable reply arrived, naming the server and what failed (the connection, the certificate, which
  // time-out, the size); empty otherwise.
  std::string error;
  std::string body;
  bool ok() const { return error.empty() && status == 200; }
};

// One request in flight; done once its result has been handed over on the main thread.
class WebReply {
 public:
  bool done() const { return done_; }
  const WebResponse& response() const { return response_; }

 private:
  friend class WebClient;
  bool done_ = false;  // main thread only
  WebResponse response_;
};

class WebClient {
 public:
  // Results are posted to queue, which must outlive the client (the world's queue, for a component's client).
  WebClient(MainThreadQueue& queue, WebOptions options);
  // Cuts the requests in flight and waits a bounded time for their threads (a thread still resolving a
  // host name is left to end by itself); their results are never handed over.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // A server is configured and its address is a usable https address.
  bool configured() const { return address_.has_value(); }
  const WebOptions& options() const { return options_; }

  // Starts a request to the server's base address plus path (which may carry a query); a POST sends body
  // as "application/json". Without a usable server the reply is done at once with an error. The reply is
  // completed by the main-thread queue, at the start of a later frame.
  std::shared_ptr<WebReply> Send(WebMethod method, const std::string& path, std::string body = {});

  // Requests whose threads are still running (tests).
  size_t inFlight() const;

 private:
  struct Job;
  // Joins the threads of finished requests.
  void Reap();
  // Runs one request on the calling thread.
  static WebResponse Perform(Job& job, const WebAddress& address, const WebOptions& options, WebMethod method,
                             const std::string& path, const std::string& body);

  // How long the destructor waits for a cut request's thread.
  static constexpr double kAbandonSeconds = 2;

  MainThreadQueue& queue_;
  WebOptions options_;
  std::optional<WebAddress> address_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Job>> jobs_;
};

// Waits until the reply has been handed over (checked once a frame from the next frame on).
WaitInstruction WaitForReply(std::shared_ptr<WebReply> reply);

// At most that many bytes of a reply body for a debug log line, with "..." when it was longer.
std::string CutForLog(const std::string& text, size_t length = 200);

}  // namespace engine
