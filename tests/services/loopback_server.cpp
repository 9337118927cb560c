#include "loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace loopback {

namespace {

// Certificates of one issuer need distinct serial numbers.
std::atomic<long> serial{1};

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stored a copy, so this one is still ours to free.
  X509_EXTENSION_free(ext);
}

// A null issuer makes a self-signed CA; otherwise the result is a server certificate signed with
// issuerKey.
Cert MakeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey) {
  Cert cert(X509_new());
  X509* x = cert.get();
  // The field counts from zero: 2 means X.509 v3, which extensions require.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
  // Valid from an hour ago until a day ahead, in seconds.
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 86400);
  X509_set_pubkey(x, key);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  const bool ca = issuer == nullptr;
  X509_set_issuer_name(x, ca ? name : X509_get_subject_name(issuer));
  X509* signer = ca ? x : issuer;
  AddExtension(x, signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
  AddExtension(x, signer, NID_key_usage, ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
  if (!ca) {
    // A client connecting by address checks the address against this entry.
    AddExtension(x, signer, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(x, signer, NID_ext_key_usage, "serverAuth");
  }
  // The signature covers the fields and extensions set above, so it comes last.
  X509_sign(x, ca ? key : issuerKey, EVP_sha256());
  return cert;
}

// The servers' threads write to clients that may have gone; the test process must not die of it.
void BlockBrokenPipeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// False means the connection is gone, which is what ends the endless senders in Serve.
bool WriteAll(SSL* ssl, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const int n = SSL_write(ssl, text.data() + done, static_cast<int>(text.size() - done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads until the end of the request's headers (or the peer stops).
void ReadRequestHead(SSL* ssl) {
  std::string head;
  char buffer[1024];
  // The whole text is searched each round, so a terminator split between two reads is still found.
  // The size limit ends the loop for input that has none.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    const int n = SSL_read(ssl, buffer, sizeof buffer);
    if (n <= 0) return;
    head.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

TestCa::TestCa(const std::string& name) : key_(EVP_EC_gen("P-256")) {
  cert_ = MakeCert(key_.get(), name, nullptr, nullptr);
  // The process id and the counter keep file names apart between parallel test processes and
  // between several CAs in one process.
  static std::atomic<int> counter{0};
  pemFile_ = std::filesystem::temp_directory_path() /
             ("academy-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem");
  FILE* out = std::fopen(pemFile_.c_str(), "w");
  PEM_write_X509(out, cert_.get());
  std::fclose(out);
}

TestCa::~TestCa() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove(pemFile_, ec);
}

std::pair<Cert, Key> TestCa::IssueServerCert() const {
  Key key(EVP_EC_gen("P-256"));
  Cert cert = MakeCert(key.get(), "127.0.0.1", cert_.get(), key_.get());
  return {std::move(cert), std::move(key)};
}

LoopbackServer::LoopbackServer(const TestCa& ca) {
  auto [cert, key] = ca.IssueServerCert();
  server_ = std::make_unique<httplib::SSLServer>(cert.get(), key.get());  // the server keeps its own references
  auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Recorded before the lookup, so requests answered with 404 show up in received() too.
    received_.push_back({request.method, request.path, request.get_header_value("Content-Type"), request.body});
    const auto it = replies_.find(request.path);
    if (it == replies_.end()) {
      response.status = 404;
      return;
    }
    // A copy, because the wait below gives up the mutex and SetReply may then replace the entry.
    const Reply reply = it->second;
    if (reply.hold) released_.wait(lock, [this] { return release_; });
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  };
  server_->Get(".*", handler);
  // The pool's threads start from the listening thread and share its blocked signals.
  server_->Post(".*", handler);
  // The system picks a free port, and it is known before the listening thread starts.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return;
  thread_ = std::thread([this] {
    BlockBrokenPipeSignal();
    server_->listen_after_bind();
  });
  // A bounded wait for the listening thread.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  running_ = server_->is_running();
}

LoopbackServer::~LoopbackServer() {
  // Must come before the join: a handler still waiting on a held reply would keep the listening
  // thread from finishing.
  Release();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::SetReply(const std::string& path, Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[path] = std::move(reply);
}

void LoopbackServer::Release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays set, so replies held after this go out at once.
    release_ = true;
  }
  released_.notify_all();
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

HostileServer::HostileServer(const TestCa& ca, Mode mode) : mode_(mode) {
  auto [cert, key] = ca.IssueServerCert();
  ctx_ = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate(ctx_, cert.get());
  SSL_CTX_use_PrivateKey(ctx_, key.get());
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in address is still 0, so bind picks a free one and getsockname reads it back.
  // Clients can connect from here on; until Start runs they wait in the listen backlog.
  if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listen_, 16) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  if (::pipe2(wake_, O_CLOEXEC) != 0) return;
  port_ = ntohs(address.sin_port);
}

HostileServer::~HostileServer() {
  // Set before the mutex is taken below, so a thread in Pause either sees it or is already waiting
  // when notified.
  stop_ = true;
  if (wake_[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Shutdown, not close: blocked TLS calls return, while the descriptor number stays taken until
    // its serving thread closes it.
    for (const int fd : open_) ::shutdown(fd, SHUT_RDWR);
  }
  stopped_.notify_all();
  // Joined first, so nothing adds to serving_ while it is walked. The mutex is free by now because
  // the serving threads need it to finish.
  if (acceptThread_.joinable()) acceptThread_.join();
  for (std::thread& thread : serving_) thread.join();
  for (const int fd : {listen_, wake_[0], wake_[1]})
    if (fd >= 0) ::close(fd);
  SSL_CTX_free(ctx_);
}

void HostileServer::Start() {
  acceptThread_ = std::thread([this] {
    BlockBrokenPipeSignal();
    AcceptLoop();
  });
}

void HostileServer::AcceptLoop() {
  while (!stop_) {
    // Waits without a time limit for a client or for the destructor's byte in the pipe.
    pollfd fds[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (stop_ || (fds[1].revents & POLLIN) != 0) return;
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    std::lock_guard<std::mutex> lock(mutex_);
    // Listed before its thread starts, so that thread's done() finds the descriptor.
    open_.push_back(fd);
    serving_.emplace_back([this, fd] { Serve(fd); });
  }
}

// True after the full pause, false as soon as stop_ is set, so it can serve as a loop condition.
bool HostileServer::Pause(int milliseconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return !stopped_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stop_.load(); });
}

void HostileServer::Serve(int fd) {
  SSL* ssl = nullptr;
  // SSL_free leaves the descriptor open, as SSL_set_fd does not take it over. Erasing and closing
  // under one lock keeps the destructor from shutting down a number already reused.
  auto done = [&] {
    if (ssl) SSL_free(ssl);
    std::lock_guard<std::mutex> lock(mutex_);
    open_.erase(std::find(open_.begin(), open_.end(), fd));
    ::close(fd);
  };
  // The TCP connection is accepted but the client's handshake gets no answer until the server
  // stops.
  if (mode_ == Mode::NoTls) {
    while (Pause(1000)) {
    }
    done();
    return;
  }
  ssl = SSL_new(ctx_);
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) <= 0) {
    ERR_clear_error();
    done();
    return;
  }
  const std::string trickle(1, 'a');
  switch (mode_) {
    // No SSL_shutdown follows, so the connection ends without a TLS close message; Content-Length
    // still tells the client that the body is complete.
    case Mode::Answer: {
      ReadRequestHead(ssl);
      const std::string body = R"({"data":{"time":1709280000123},"code":0})";
      WriteAll(ssl, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
      break;
    }
    case Mode::ResetAfterTls: {
      char buffer[16];
      // Waits for request bytes, so the reset meets a client that has begun sending.
      SSL_read(ssl, buffer, sizeof buffer);
      const linger reset{1, 0};  // closing with a zero linger sends a reset, not a goodbye
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      break;
    }
    case Mode::Hang:
      ReadRequestHead(ssl);
      while (Pause(1000)) {
      }
      break;
    case Mode::TrickleHeaders:
      ReadRequestHead(ssl);
      // The header line never ends. Each byte restarts a client's idle time-out if that is longer
      // than the pause, so only a limit on the whole request stops it.
      if (WriteAll(ssl, "HTTP/1.1 200 OK\r\nX-Slow: "))
        while (Pause(kTrickleMilliseconds) && WriteAll(ssl, trickle)) {
        }
      break;
    case Mode::TrickleBody:
      ReadRequestHead(ssl);
      // Promises 100000 bytes but sends one per pause, after complete headers.
      if (WriteAll(ssl, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n"))
        while (Pause(kTrickleMilliseconds) && WriteAll(ssl, trickle)) {
        }
      break;
    case Mode::HugeReply: {
      ReadRequestHead(ssl);
      const std::string chunk(16384, 'x');
      // Announces 1 GiB, 65536 chunks of 16384 bytes, but keeps no count: sending goes on until
      // the client hangs up or the server stops.
      if (WriteAll(ssl, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1073741824\r\n\r\n"))
        while (!stop_ && WriteAll(ssl, chunk)) {
        }
      break;
    }
    // Already dealt with before the handshake.
    case Mode::NoTls:
      break;
  }
  ERR_clear_error();
  done();
}

}  // namespace loopback
