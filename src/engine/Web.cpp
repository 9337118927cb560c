#include "engine/Web.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cmath>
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

// One request's thread and what the client needs to cancel it.
struct WebClient::Job {
  std::thread thread;
  std::atomic<bool> finished{false};
  std::atomic<bool> cancelled{false};
  std::mutex clientMutex;
  httplib::SSLClient* client = nullptr;  // while the request runs
};

WebClient::WebClient(MainThreadQueue& queue, WebOptions options)
    : queue_(queue), options_(std::move(options)), address_(WebAddress::Parse(options_.serverBase)) {}

WebClient::~WebClient() {
  std::vector<std::shared_ptr<Job>> jobs;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs.swap(jobs_);
  }
  for (auto& job : jobs) {
    job->cancelled = true;
    {
      std::lock_guard<std::mutex> lock(job->clientMutex);
      if (job->client) job->client->stop();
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
  job->thread = std::thread(
      [this, job, reply, method, fullPath, body = std::move(body), address = *address_, options = options_]() {
        WebResponse response = Perform(*job, address, options, method, fullPath, body);
        // A cancelled request belongs to a client that is going away: nobody awaits its result.
        if (!job->cancelled)
          queue_.Post([reply, response = std::move(response)]() mutable {
            reply->response_ = std::move(response);
            reply->done_ = true;
          });
        job->finished = true;
      });
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.push_back(std::move(job));
  return reply;
}

size_t WebClient::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const auto& job : jobs_) n += job->finished ? 0 : 1;
  return n;
}

void WebClient::Reap() {
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(jobs_, [&done](const std::shared_ptr<Job>& job) {
      if (!job->finished) return false;
      done.push_back(job);
      return true;
    });
  }
  for (auto& job : done)
    if (job->thread.joinable()) job->thread.join();
}

WebResponse WebClient::Perform(Job& job, const WebAddress& address, const WebOptions& options, WebMethod method,
                               const std::string& path, const std::string& body) {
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

  httplib::Request request;
  request.method = method == WebMethod::Post ? "POST" : "GET";
  request.path = path;
  if (method == WebMethod::Post) {
    request.body = body;
    request.set_header("Content-Type", "application/json");
  }
  // The read time-out holds for each read; the deadline bounds a server that trickles its reply.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(options.connectTimeoutSeconds + options.readTimeoutSeconds);
  bool tooLarge = false;
  bool late = false;
  request.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
    if (response.body.size() + length > options.maxReplyBytes) {
      tooLarge = true;
      return false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      late = true;
      return false;
    }
    response.body.append(data, length);
    return true;
  };

  {
    std::lock_guard<std::mutex> lock(job.clientMutex);
    if (job.cancelled) {
      response.error = "cancelled";
      return response;
    }
    job.client = &client;
  }
  httplib::Response reply;
  httplib::Error error = httplib::Error::Success;
  const bool sent = client.send(request, reply, error);
  {
    std::lock_guard<std::mutex> lock(job.clientMutex);
    job.client = nullptr;
  }
  if (tooLarge) {
    response.error = "reply larger than " + std::to_string(options.maxReplyBytes) + " bytes";
  } else if (late) {
    response.error = "reply not complete in time";
  } else if (!sent || error != httplib::Error::Success) {
    response.error = httplib::to_string(error);
    if (error == httplib::Error::SSLServerVerification)
      response.error += " (openssl verify result " + std::to_string(client.get_openssl_verify_result()) + ")";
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
