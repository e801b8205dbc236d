#pragma once

#include "http/ResponseServersDomain.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kq::test {

// An HTTPS API peer on loopback that the main API host points at, and whose test authority the HTTP client
// trusts, while it runs; when it stops the hosts are cleared and the authority trusted before comes back.
class MainApiPeer {
public:
    using Routes = std::function<void(peers::HttpTestServer& server)>;

    MainApiPeer() = default;
    MainApiPeer(const MainApiPeer&) = delete;
    MainApiPeer& operator=(const MainApiPeer&) = delete;
    ~MainApiPeer() { stop(); }

    // `routes` (may be empty) adds the peer's routes before it starts. False, with the reason, when it
    // cannot.
    bool start(const Routes& routes, std::string* error) {
        const auto* authority = peers::TestCertificateAuthority::shared();
        if (!authority) {
            *error = "no test certificate authority";
            return false;
        }
        m_previousCaFile = HttpClient::caFile();
        m_trusting = true;
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<peers::HttpApiPeer>(*authority);
        if (routes) routes(m_peer->server());
        if (!m_peer->start(error)) return false;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        return true;
    }
    void stop() {
        m_peer.reset();
        if (std::exchange(m_trusting, false)) {
            ResponseServersDomain::setHosts({});
            HttpClient::setCaFile(m_previousCaFile);
        }
    }

    peers::HttpApiPeer* operator->() { return m_peer.get(); }
    const peers::HttpApiPeer* operator->() const { return m_peer.get(); }

private:
    std::unique_ptr<peers::HttpApiPeer> m_peer;
    std::string m_previousCaFile;
    bool m_trusting = false;
};

}  // namespace kq::test
