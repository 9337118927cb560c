#include "engine/Web.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <openssl/x509.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <utility>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {

namespace {

double TimeoutSetting(const char* key, double def) {
  const auto text = Settings::Instance().Get(key);
  if (!text || text->empty()) return def;
  double value = 0;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, value);
  // More than a day is no time-out a game needs; it would also overflow the library's microseconds.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0 || value > 86400) {
    LogWarning("Setting {} = \"{}\" is not a number of seconds above 0; {} s is used", key, *text, def);
    return def;
  }
  return value;
}

// Seconds and microseconds of a time-out, as the library takes them.
std::pair<time_t, time_t> Split(double seconds) {
  const auto whole = static_cast<time_t>(seconds);
  return {whole, static_cast<time_t>(std::llround((seconds - static_cast<double>(whole)) * 1e6))};
}

}  // namespace

WebOptions WebOptions::FromSettings() {
  const Settings& settings = Settings::Instance();
  WebOptions options;
  options.serverBase = settings.GetString(Settings::kServerBase);
  options.caFile = settings.GetString(Settings::kCaFile);
  options.connectTimeoutSeconds = TimeoutSetting(Settings::kConnectTimeout, kDefaultConnectTimeout);
  options.readTimeoutSeconds = TimeoutSetting(Settings::kReadTimeout, kDefaultReadTimeout);
  return options;
}

std::optional<WebAddress> WebAddress::Parse(const std::string& base) {
  constexpr std::string_view kScheme = "https://";
  if (!base.starts_with(kScheme)) return std::nullopt;
  std::string rest = base.substr(kScheme.size());
  WebAddress address;
  const size_t slash = rest.find('/');
  if (slash != std::string::npos) {
    address.prefix = rest.substr(slash);
    rest.resize(slash);
    while (!address.prefix.empty() && address.prefix.back() == '/') address.prefix.pop_back();
  }
  if (rest.find_first_of("@?# \t") != std::string::npos) return std::nullopt;
  std::string host = rest;
  std::string port;
  if (rest.starts_with('[')) {  // an IPv6 literal
    const size_t close = rest.find(']');
    if (close == std::string::npos) return std::nullopt;
    host = rest.substr(1, close - 1);
    if (close + 1 < rest.size()) {
      if (rest[close + 1] != ':') return std::nullopt;
      port = rest.substr(close + 2);
    }
  } else if (const size_t colon = rest.find(':'); colon != std::string::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  address.host = host;
  if (!port.empty() || rest.ends_with(':')) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || ec != std::errc() || ptr != port.data() + port.size() || value < 1 || value > 65535)
      return std::nullopt;
    address.port = value;
  }
  return address;
}

// One request: its thread, and what the client and the request's deadline need to cut it short. The
// sockets are duplicates of the library's own descriptors, so shutting them down from another thread can
// never reach a descriptor number that the library has closed and the process has given to another file.
struct WebClient::Job {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  bool sent = false;       // the library has returned from the request
  bool finished = false;   // the thread has handed its result over (or dropped it) and ends
  bool cancelled = false;  // the client is going away: nobody awaits the result
  bool late = false;       // the request's deadline cut it
  std::vector<int> sockets;
  std::atomic<bool> done{false};  // finished, readable without the lock

  // Shuts the request's connections down, which wakes every wait of the library on them. Under mutex.
  void CutLocked() {
    for (const int fd : sockets) ::shutdown(fd, SHUT_RDWR);
  }
  void CloseSocketsLocked() {
    for (const int fd : sockets) ::close(fd);
    sockets.clear();
  }
};

namespace {

// A write to a socket whose peer has gone raises SIGPIPE in the writing thread, which would end the
// process. The library writes with plain send() and OpenSSL with write(), so the request threads block
// the signal: the write fails with EPIPE instead and the pending signal dies with the thread.
void BlockBrokenPipeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

std::string Seconds(double seconds) { return fmt::format("{:g} s", seconds); }

std::string Where(const WebAddress& address) {
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return fmt::format("{}{}{}:{}", ipv6 ? "[" : "", address.host, ipv6 ? "]" : "", address.port);
}

// What a failed request's library error means, in words that say what failed and where. elapsed is the
// time the request took, idle the time since the last bytes of the body arrived (or since the start).
std::string DescribeFailure(httplib::Error error, long verifyResult, const WebAddress& address,
                            const WebOptions& options, double elapsed, double idle) {
  const std::string where = Where(address);
  // A wait that ended after its whole time-out was the time-out, not the peer.
  const auto waited = [](double time, double timeout) { return time >= timeout * 0.9; };
  switch (error) {
    case httplib::Error::Connection:
      return "no connection to " + where + " (refused, unreachable or no such host)";
    case httplib::Error::ConnectionTimeout:
      return "connect time-out: no connection to " + where + " within " + Seconds(options.connectTimeoutSeconds);
    case httplib::Error::SSLConnection:
      if (waited(elapsed, options.connectTimeoutSeconds))
        return "connect time-out: the TLS handshake with " + where + " was not done within " +
               Seconds(options.connectTimeoutSeconds);
      return "the TLS handshake with " + where + " failed (the server closed the connection or does not speak TLS)";
    case httplib::Error::SSLLoadingCerts:
      if (options.caFile.empty()) return "the system's CA certificates cannot be read";
      return "the CA file " + options.caFile + " cannot be read (ca_file)";
    case httplib::Error::SSLServerVerification:
      if (verifyResult != X509_V_OK)
        return "the certificate of " + where + " is not trusted: " + X509_verify_cert_error_string(verifyResult);
      return "the certificate of " + where + " does not name the host " + address.host;
    case httplib::Error::Read:
      if (waited(idle, options.readTimeoutSeconds))
        return "read time-out: nothing received from " + where + " for " + Seconds(options.readTimeoutSeconds);
      return "the connection to " + where + " broke while the reply was read";
    case httplib::Error::Write:
      if (waited(idle, options.readTimeoutSeconds))
        return "write time-out: " + where + " took nothing for " + Seconds(options.readTimeoutSeconds);
      return "the connection to " + where + " broke while the request was sent";
    default:
      return httplib::to_string(error) + " (" + where + ")";
  }
}

}  // namespace

WebClient::WebClient(MainThreadQueue& queue, WebOptions options)
    : queue_(queue), options_(std::move(options)), address_(WebAddress::Parse(options_.serverBase)) {}

WebClient::~WebClient() {
  std::vector<std::shared_ptr<Job>> jobs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs.swap(jobs_);
  }
  for (auto& job : jobs) {
    std::lock_guard<std::mutex> lock(job->mutex);
    job->cancelled = true;
    job->CutLocked();
    job->wake.notify_all();
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kAbandonSeconds);
  for (auto& job : jobs) {
    {
      std::unique_lock<std::mutex> lock(job->mutex);
      job->wake.wait_until(lock, until, [&job] { return job->finished; });
      if (!job->finished) {
        // Only a host-name lookup waits on nothing the cut can reach; the thread owns all it uses.
        LogWarning("A web request did not end within {} of being cut; it is left to end by itself",
                   Seconds(kAbandonSeconds));
        job->thread.detach();
        continue;
      }
    }
    if (job->thread.joinable()) job->thread.join();
  }
}

std::shared_ptr<WebReply> WebClient::Send(WebMethod method, const std::string& path, std::string body) {
  auto reply = std::make_shared<WebReply>();
  if (!address_) {
    reply->response_.error = "no usable server address";
    reply->done_ = true;
    return reply;
  }
  Reap();
  auto job = std::make_shared<Job>();
  const std::string fullPath = address_->prefix + path;
  MainThreadQueue* queue = &queue_;
  job->thread = std::thread(
      [queue, job, reply, method, fullPath, body = std::move(body), address = *address_, options = options_]() {
        BlockBrokenPipeSignal();
        WebResponse response = Perform(*job, address, options, method, fullPath, body);
        {
          // Under the job's lock, so a client that has marked it cancelled never sees a result posted later.
          std::lock_guard<std::mutex> lock(job->mutex);
          job->CloseSocketsLocked();
          if (!job->cancelled)
            queue->Post([reply, response = std::move(response)]() mutable {
              reply->response_ = std::move(response);
              reply->done_ = true;
            });
          job->finished = true;
          job->done = true;
        }
        job->wake.notify_all();
      });
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.push_back(std::move(job));
  return reply;
}

size_t WebClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const auto& job : jobs_) n += job->done ? 0 : 1;
  return n;
}

void WebClient::Reap() {
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(jobs_, [&done](const std::shared_ptr<Job>& job) {
      if (!job->done) return false;
      done.push_back(job);
      return true;
    });
  }
  for (auto& job : done)
    if (job->thread.joinable()) job->thread.join();
}

WebResponse WebClient::Perform(Job& job, const WebAddress& address, const WebOptions& options, WebMethod method,
                               const std::string& path, const std::string& body) {
  using Clock = std::chrono::steady_clock;
  WebResponse response;
  httplib::SSLClient client(address.host, address.port);
  // The certificate chain and the host name are always checked; there is no way to turn this off.
  client.enable_server_certificate_verification(true);
  if (!options.caFile.empty()) client.set_ca_cert_path(options.caFile);
  const auto [connectSec, connectUsec] = Split(options.connectTimeoutSeconds);
  const auto [readSec, readUsec] = Split(options.readTimeoutSeconds);
  client.set_connection_timeout(connectSec, connectUsec);
  client.set_read_timeout(readSec, readUsec);
  client.set_write_timeout(readSec, readUsec);
  client.set_keep_alive(false);
  client.set_follow_location(false);
  // Each connection the library opens is known to the job, so the deadline and the client can cut it.
  client.set_socket_options([&job](int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    std::lock_guard<std::mutex> lock(job.mutex);
    job.sockets.push_back(copy);
    if (job.cancelled || job.late) ::shutdown(copy, SHUT_RDWR);
  });

  httplib::Request request;
  request.method = method == WebMethod::Post ? "POST" : "GET";
  request.path = path;
  if (method == WebMethod::Post) {
    request.body = body;
    request.set_header("Content-Type", "application/json");
  }
  const auto start = Clock::now();
  auto lastData = start;
  bool tooLarge = false;
  request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
    if (response.body.size() + length > options.maxReplyBytes) {
      tooLarge = true;
      return false;
    }
    lastData = Clock::now();
    response.body.append(data, length);
    return true;
  };

  // The read time-out holds for each read; the deadline bounds the whole request, so a server that
  // trickles its headers or its body is cut off all the same.
  const double deadlineSeconds = options.connectTimeoutSeconds + options.readTimeoutSeconds;
  const auto deadline = start + std::chrono::duration<double>(deadlineSeconds);
  std::thread watchdog([&job, deadline] {
    std::unique_lock<std::mutex> lock(job.mutex);
    if (job.wake.wait_until(lock, deadline, [&job] { return job.sent || job.cancelled; })) return;
    job.late = true;
    job.CutLocked();
  });
  httplib::Response reply;
  httplib::Error error = httplib::Error::Success;
  bool sent = false;
  {
    std::unique_lock<std::mutex> lock(job.mutex);
    if (!job.cancelled) {
      lock.unlock();
      sent = client.send(request, reply, error);
      lock.lock();
    } else {
      error = httplib::Error::Canceled;
    }
    job.sent = true;
  }
  job.wake.notify_all();
  watchdog.join();
  const auto now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - start).count();
  const double idle = std::chrono::duration<double>(now - lastData).count();

  bool cancelled = false, late = false;
  {
    std::lock_guard<std::mutex> lock(job.mutex);
    cancelled = job.cancelled;
    late = job.late;
  }
  if (cancelled) {
    response.error = "cancelled";
  } else if (tooLarge) {
    response.error =
        "the reply of " + Where(address) + " is larger than " + std::to_string(options.maxReplyBytes) + " bytes";
  } else if (late) {
    response.error = "deadline: no complete reply from " + Where(address) + " within " + Seconds(deadlineSeconds) +
                     " (connect_timeout + read_timeout)";
  } else if (!sent || error != httplib::Error::Success) {
    response.error = DescribeFailure(error, client.get_openssl_verify_result(), address, options, elapsed, idle);
  }
  if (!response.error.empty()) {
    response.body.clear();
    return response;
  }
  response.status = reply.status;
  return response;
}

WaitInstruction WaitForReply(std::shared_ptr<WebReply> reply) {
  return WaitUntil([reply = std::move(reply)] { return reply->done(); });
}

std::string CutForLog(const std::string& text, size_t length) {
  if (text.size() <= length) return text;
  // Cut at a character boundary so the line stays valid UTF-8.
  size_t cut = length;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

}  // namespace engine
