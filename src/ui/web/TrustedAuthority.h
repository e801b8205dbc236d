#pragma once

#include <QByteArray>

#include <string>

namespace kq {

// The one extra certificate authority pages may be signed by.
class TrustedAuthority {
public:
    // Whether the certificate (DER) was issued and signed by the authority in the PEM file, is valid now and
    // names `host` (a name or an IP address); false for an empty or unreadable file.
    static bool signs(const std::string& authorityPemFile, const QByteArray& certificateDer,
                      const std::string& host);
};

}  // namespace kq
