/*
 * Builds a short-lived CA and a server certificate with OpenSSL and stores them as PEM files.
 * generate() finishes the CA first, since the server certificate takes its issuer name and
 * authority key identifier from it. openOrGenerate() reuses a folder's files when they last long
 * enough, and shared() keeps one generated set for the process. OpenSSL objects sit in unique_ptr
 * wrappers, so an early return frees them.
 */
#include "peers/TestCertificateAuthority.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <random>

namespace kq::peers {
namespace {

constexpr long kValidFromSeconds = -3600;  // tolerates a test machine's clock a little behind
// Counted from now, not from the start date: 30 * 24 * 3600 = 2,592,000 seconds, so the whole
// validity window is 30 days and one hour.
constexpr long kValidForSeconds = 30L * 24 * 3600;

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free_all(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;
using Bio = std::unique_ptr<BIO, BioDeleter>;

// Each ERR_get_error() call removes the oldest entry, so the loop empties this thread's queue and
// a later failure does not report these errors again. Two queued errors give "step: first:
// second"; an empty queue gives the step alone.
std::string openSslError(const std::string& step) {
    std::string text = step;
    while (const unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += ": ";
        text += buffer;
    }
    return text;
}

// The context lets OpenSSL derive values from the certificates: "hash" uses the subject's public
// key and "keyid" the issuer's key identifier, so both must be set before the call that needs
// them.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) return false;
    // X509_add_ext() stores a copy, at the end of the list for -1, so the extension made here
    // still has to be freed.
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate named `commonName` for `key`, not yet signed; `issuer` null means self-issued.
Cert makeCertificate(const char* commonName, EVP_PKEY* key, X509* issuer) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    unsigned char serial[8];
    if (RAND_bytes(serial, sizeof serial) != 1) return nullptr;
    serial[0] &= 0x7f;  // a positive serial
    uint64_t serialValue = 0;
    // The first byte ends up on top: bytes 01 02 03 04 05 06 07 08 give 0x0102030405060708.
    for (const unsigned char byte : serial) serialValue = serialValue << 8 | byte;
    X509_NAME* name = X509_get_subject_name(cert.get());
    // The chain stops at the first failure. The issuer name comes last because a self-issued
    // certificate copies its own subject, which has to be complete by then.
    const bool ok =
        X509_set_version(cert.get(), X509_VERSION_3) == 1 &&
        ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert.get()), serialValue) == 1 &&
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), kValidFromSeconds) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidForSeconds) != nullptr &&
        X509_set_pubkey(cert.get(), key) == 1 &&
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("KQ Terminal tests"), -1, -1,
                                   0) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1 &&
        X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name) == 1;
    return ok ? std::move(cert) : nullptr;
}

bool writeCertificate(const std::filesystem::path& path, X509* cert) {
    Bio bio(BIO_new_file(path.c_str(), "w"));
    return bio && PEM_write_bio_X509(bio.get(), cert) == 1;
}

bool writeKey(const std::filesystem::path& path, EVP_PKEY* key) {
    // Private from birth: a key must never be readable by others, not even for a moment.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    ::fchmod(fileno(file), 0600);
    // With BIO_CLOSE the BIO owns the file and closes it when freed; fclose() is needed only when
    // no BIO was made.
    Bio bio(BIO_new_fp(file, BIO_CLOSE));
    if (!bio) {
        std::fclose(file);
        return false;
    }
    return PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

// Removes the shared authority's folder when the process ends.
struct SharedAuthority {
    SharedAuthority() {
        std::random_device random;
        std::error_code ec;
        // The process id and a random number keep test processes that run at the same time in
        // separate folders.
        folder = std::filesystem::temp_directory_path(ec) /
                 ("kq-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::string error;
        authority = TestCertificateAuthority::generate(folder, &error);
        if (!authority) std::fprintf(stderr, "test certificate authority: %s\n", error.c_str());
    }
    ~SharedAuthority() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    std::optional<TestCertificateAuthority> authority;
};

}  // namespace

std::optional<TestCertificateAuthority> TestCertificateAuthority::generate(
    const std::filesystem::path& folder, std::string* error) {
    const auto fail = [&](const std::string& step) -> std::optional<TestCertificateAuthority> {
        if (error) *error = openSslError(step);
        return std::nullopt;
    };
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot make " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }

    // The CA key stays in memory and is freed on return; only the server's key is written, so this
    // CA cannot sign anything more later.
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return fail("key generation");

    Cert ca = makeCertificate("KQ Test CA", caKey.get(), nullptr);
    if (!ca) return fail("CA certificate");
    if (!addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash")) {
        return fail("CA extensions");
    }
    // The signature covers the extensions, so signing has to follow the last addExtension() call.
    if (X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0) return fail("CA signature");

    Cert server = makeCertificate("localhost", serverKey.get(), ca.get());
    if (!server) return fail("server certificate");
    if (!addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
        !addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !addExtension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !addExtension(server.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        !addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always")) {
        return fail("server extensions");
    }
    if (X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0) return fail("server signature");

    TestCertificateAuthority authority(folder);
    if (!writeCertificate(authority.caCertFile(), ca.get()) ||
        !writeCertificate(authority.serverCertFile(), server.get()) ||
        !writeKey(authority.serverKeyFile(), serverKey.get())) {
        return fail("writing PEM files into " + folder.string());
    }
    return authority;
}

std::optional<TestCertificateAuthority> TestCertificateAuthority::openOrGenerate(
    const std::filesystem::path& folder, std::string* error) {
    const TestCertificateAuthority existing(folder);
    std::error_code ec;
    if (std::filesystem::exists(existing.caCertFile(), ec) &&
        std::filesystem::exists(existing.serverKeyFile(), ec)) {
        if (std::FILE* file = std::fopen(existing.serverCertFile().c_str(), "r")) {
            Cert server(PEM_read_X509(file, nullptr, nullptr, nullptr));
            std::fclose(file);
            // Valid for at least another day: a run started now does not see it expire.
            std::time_t tomorrow = std::time(nullptr) + 24 * 60 * 60;
            // X509_cmp_time() returns 1 for a later date, -1 for an earlier or equal one and 0 on
            // error, so an unreadable date also leads to new files. With 30 days of validity, a
            // set is reused for about its first 29 days.
            if (server && X509_cmp_time(X509_get0_notAfter(server.get()), &tomorrow) > 0) return existing;
        }
    }
    return generate(folder, error);
}

const TestCertificateAuthority* TestCertificateAuthority::shared() {
    // A function-local static is built once, even when several threads call at the same time, and
    // its destructor removes the folder at normal exit. A failed attempt is kept too: later calls
    // return null without trying again.
    static SharedAuthority instance;
    return instance.authority ? &*instance.authority : nullptr;
}

}  // namespace kq::peers
