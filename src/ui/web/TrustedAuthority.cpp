/*
 * Checks whether one extra authority vouches for a server's certificate. Both certificates are
 * loaded, then issuer, signature, dates and host must hold in turn; the first failure, or missing
 * or unreadable input, gives false. Nothing is kept between calls.
 */
#include "ui/web/TrustedAuthority.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace kq {

bool TrustedAuthority::signs(const std::string& authorityPemFile, const QByteArray& certificateDer,
                             const std::string& host) {
    if (authorityPemFile.empty() || certificateDer.isEmpty() || host.empty()) {
        return false;
    }
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(authorityPemFile.c_str(), "rb"),
                                                       &std::fclose);
    if (!file) {
        return false;
    }
    std::unique_ptr<X509, decltype(&X509_free)> authority(
        PEM_read_X509(file.get(), nullptr, nullptr, nullptr), &X509_free);
    const auto* bytes = reinterpret_cast<const unsigned char*>(certificateDer.constData());
    std::unique_ptr<X509, decltype(&X509_free)> certificate(d2i_X509(nullptr, &bytes, certificateDer.size()),
                                                            &X509_free);
    if (!authority || !certificate) {
        return false;
    }
    EVP_PKEY* key = X509_get0_pubkey(authority.get());
    // X509_check_issued compares names and extensions but not the signature, which X509_verify
    // checks with the authority's key. A certificate issued through an intermediate fails here.
    if (!key || X509_check_issued(authority.get(), certificate.get()) != X509_V_OK ||
        X509_verify(certificate.get(), key) != 1) {
        return false;
    }
    // The comparison gives 0 for a date it cannot read, so both tests refuse on 0.
    if (X509_cmp_current_time(X509_get0_notBefore(certificate.get())) >= 0 ||
        X509_cmp_current_time(X509_get0_notAfter(certificate.get())) <= 0) {
        return false;
    }
    return X509_check_ip_asc(certificate.get(), host.c_str(), 0) == 1 ||
           X509_check_host(certificate.get(), host.c_str(), host.size(), 0, nullptr) == 1;
}

}  // namespace kq
