#pragma once

#include "HttpTestEnvironment.h"
#include "foundation/SecurityUtil.h"
#include "http/RequestManager.h"
#include "http/Response.h"
#include "localmarket/AccountSettingsDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kq::test {

inline constexpr std::chrono::seconds kAccountPatience{20};

// Which of the two blocks ran, how often, on which thread, and with what.
struct AccountOutcome {
    int successes = 0;
    int failures = 0;
    bool onMainThread = true;
    std::shared_ptr<Response> reply;

    std::function<void(std::shared_ptr<Response>)> success() {
        return [this](std::shared_ptr<Response> r) { note(std::move(r), successes); };
    }
    std::function<void(std::shared_ptr<Response>)> failed() {
        return [this](std::shared_ptr<Response> r) { note(std::move(r), failures); };
    }
    bool done() const { return successes + failures > 0; }
    void wait() {
        ASSERT_TRUE(MainQueue::shared().runUntil([this] { return done(); }, kAccountPatience));
        // A second block would be queued by now.
        drainMainQueue();
        EXPECT_EQ(successes + failures, 1);
    }

private:
    void note(std::shared_ptr<Response> r, int& count) {
        ++count;
        onMainThread = onMainThread && MainQueue::isMainThread();
        reply = std::move(r);
    }
};

// The loopback API peer, with the local market's account settings desk on it and its request log kept, and
// a signed-in user "demo".
class AccountPeerTest : public HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        const peers::TestCertificateAuthority* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<peers::HttpApiPeer>(*authority);
        m_desk.addRoutes(m_peer->server());
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        user().setUid("demo");
    }
    void TearDown() override {
        m_peer.reset();
        RequestManager::setDefaultTimeOut(RequestManager::kDefaultTimeOut);
        RequestManager::setJpegEncoder(nullptr);
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    // The body of the last request to `path`, parsed.
    nlohmann::json lastBody(std::string_view path) const {
        const auto requests = m_peer->requests(path);
        if (requests.empty()) return nlohmann::json();
        return nlohmann::json::parse(requests.back().body, nullptr, false);
    }
    // The decrypted inner object of the last bind-phone request, and its text.
    nlohmann::json lastInner(std::string* text = nullptr) const {
        const auto body = lastBody(localmarket::AccountSettingsDesk::kBindPhonePath);
        if (!body.is_object() || !body.contains("key")) return nlohmann::json();
        const std::string key(SecurityUtil::kDefaultFieldKey);
        const auto plain = SecurityUtil::decryptAES128Data(body["key"].get<std::string>(), key, key);
        if (!plain) return nlohmann::json();
        if (text) *text = *plain;
        return nlohmann::json::parse(*plain, nullptr, false);
    }

    localmarket::AccountSettingsDesk m_desk;
    std::unique_ptr<peers::HttpApiPeer> m_peer;
    std::string m_previousCaFile;
};

}  // namespace kq::test
