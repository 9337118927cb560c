#pragma once
// A loopback HTTPS server for the analytics client's tests: a certificate authority made in the test
// issues the server's certificate for 127.0.0.1, the server listens on a free port of 127.0.0.1, and
// each path answers with the reply a test sets (status, body, or held back until released). Beside it,
// a hostile peer that misbehaves in one fixed way on every connection.
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace loopback {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// A certificate authority of its own, with its certificate in a PEM file for the CA-file setting.
class TestCa {
 public:
  explicit TestCa(const std::string& name);
  ~TestCa();
  const std::filesystem::path& pemFile() const { return pemFile_; }
  // A server certificate for 127.0.0.1 signed by this authority, and its key.
  std::pair<Cert, Key> IssueServerCert() const;

 private:
  Key key_;
  Cert cert_;
  std::filesystem::path pemFile_;
};

class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool hold = false;  // answer only once Release is called (or the server stops)
  };
  struct Received {
    std::string method, path, contentType, body;
  };

  explicit LoopbackServer(const TestCa& ca);
  ~LoopbackServer();

  bool running() const { return running_; }
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  // The reply of a path (without the query); a path without one answers 404.
  void SetReply(const std::string& path, Reply reply);
  // Lets every held reply go.
  void Release();
  std::vector<Received> received() const;

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  bool running_ = false;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::map<std::string, Reply> replies_;
  std::vector<Received> received_;
};

// A TLS peer on 127.0.0.1 that misbehaves the same way on every connection, to show what the client
// does with a server that resets, hangs, trickles, floods or never speaks TLS. It binds at construction
// and serves only after Start, so a test can fork before any of its threads exist.
class HostileServer {
 public:
  enum class Mode {
    Answer,          // a good reply with a server time, then the connection closes without a TLS goodbye
    ResetAfterTls,   // completes the handshake, reads a little of the request and resets the connection
    Hang,            // reads the request and never answers
    TrickleHeaders,  // sends the status line, then one header byte every trickle interval, for ever
    TrickleBody,     // sends complete headers, then one body byte every trickle interval, for ever
    HugeReply,       // announces a reply of a gigabyte and sends it as fast as the client reads
    NoTls,           // accepts the connection and never says a word
  };
  // The pause between two trickled bytes.
  static constexpr int kTrickleMilliseconds = 50;

  HostileServer(const TestCa& ca, Mode mode);
  ~HostileServer();
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  void Start();
  bool bound() const { return port_ > 0; }
  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
  // Connections accepted so far.
  int connections() const { return connections_; }

 private:
  void AcceptLoop();
  void Serve(int fd);
  // Waits for the pause, or for the stop; false once stopped.
  bool Pause(int milliseconds);

  Mode mode_;
  SSL_CTX* ctx_ = nullptr;
  int listen_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread acceptThread_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  std::vector<std::thread> serving_;
  std::vector<int> open_;
};

}  // namespace loopback
