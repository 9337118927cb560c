#include "loopback_server.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace loopback {

namespace {

std::atomic<long> serial{1};

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

Cert MakeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey) {
  Cert cert(X509_new());
  X509* x = cert.get();
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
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
    AddExtension(x, signer, NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(x, signer, NID_ext_key_usage, "serverAuth");
  }
  X509_sign(x, ca ? key : issuerKey, EVP_sha256());
  return cert;
}

}  // namespace

TestCa::TestCa(const std::string& name) : key_(EVP_EC_gen("P-256")) {
  cert_ = MakeCert(key_.get(), name, nullptr, nullptr);
  static std::atomic<int> counter{0};
  pemFile_ = std::filesystem::temp_directory_path() /
             ("academy-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem");
  FILE* out = std::fopen(pemFile_.c_str(), "w");
  PEM_write_X509(out, cert_.get());
  std::fclose(out);
}

TestCa::~TestCa() {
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
    received_.push_back({request.method, request.path, request.get_header_value("Content-Type"), request.body});
    const auto it = replies_.find(request.path);
    if (it == replies_.end()) {
      response.status = 404;
      return;
    }
    const Reply reply = it->second;
    if (reply.hold) released_.wait(lock, [this] { return release_; });
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
  };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A bounded wait for the listening thread.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  running_ = server_->is_running();
}

LoopbackServer::~LoopbackServer() {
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
    release_ = true;
  }
  released_.notify_all();
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

}  // namespace loopback
