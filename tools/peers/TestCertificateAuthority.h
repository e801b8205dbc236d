#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kq::peers {

// A throw-away certificate authority for HTTPS tests, made with OpenSSL when a test asks for it, so no
// private key is ever committed. It holds a CA certificate and a server certificate for 127.0.0.1 and
// localhost (subjectAltName IP:127.0.0.1, DNS:localhost) signed by it, as PEM files in one folder:
// the server's pair feeds HttpTestServer, the CA file feeds HttpClient.
class TestCertificateAuthority {
public:
    static constexpr const char* kCaCertName = "ca.pem";
    static constexpr const char* kServerCertName = "server.pem";
    static constexpr const char* kServerKeyName = "server-key.pem";

    // A fresh CA and server certificate (P-256 keys, valid from an hour ago for 30 days) written into
    // `folder`, which is made when missing.
    static std::optional<TestCertificateAuthority> generate(const std::filesystem::path& folder,
                                                            std::string* error = nullptr);
    // The authority already in `folder` while its server certificate stays valid for another day; a fresh
    // one (as generate()) when the folder holds none or only an expiring one.
    static std::optional<TestCertificateAuthority> openOrGenerate(const std::filesystem::path& folder,
                                                                  std::string* error = nullptr);
    // One per process, made on first use in a temporary folder that is removed at exit; null when
    // OpenSSL failed (the reason went to standard error).
    static const TestCertificateAuthority* shared();

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path caCertFile() const { return m_folder / kCaCertName; }
    std::filesystem::path serverCertFile() const { return m_folder / kServerCertName; }
    std::filesystem::path serverKeyFile() const { return m_folder / kServerKeyName; }

private:
    explicit TestCertificateAuthority(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    std::filesystem::path m_folder;
};

}  // namespace kq::peers
