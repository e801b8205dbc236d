#pragma once

#include "ScreenTest.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppHaveRead.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "peers/HttpTestServer.h"
#include "platform/HttpClient.h"
#include "ui/controls/XQPromptView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kq::test {

// Answers every question with `confirm` and writes down what was asked.
class ActivityAlerts : public AlertPresenter {
public:
    int attachedScreenCount() override { return 1; }
    double mainScreenVisibleWidth() override { return 1440; }
    TextSize sizeOfText(std::string_view, double, TextSize, double) override { return {200, 20}; }
    int runAlertWithTitle(const std::string&, const std::string& content, const std::optional<std::string>&,
                          const std::optional<std::string>&) override {
        texts.push_back(content);
        return confirm ? 1 : 0;
    }
    int runModal(const Alert& alert) override {
        texts.push_back(alert.informativeText);
        return confirm ? 0 : 1;
    }
    void beginSheet(void*, const Alert&, std::function<void(int)>) override {}
    void showError(const std::string& text, const std::string&) override { texts.push_back(text); }
    std::vector<std::string> texts;
    bool confirm = true;
};

// The local market's API on loopback, a signed-in demo user of the public edition with a session the
// activity desk knows, and the phone binding decided by the test.
class ActivitiesScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        KQAppHaveRead::resetDefaultReadForTesting();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        m_api->activityDesk().setBoundPhone([this](const std::string&) {
            std::lock_guard lock(m_phoneMutex);
            return m_serverPhone;
        });
        m_api->setExtraRoutes([this](peers::HttpTestServer& server) {
            m_server = &server;
            // Requests are kept only while logging, and the tests look at what was sent.
            server.setLogging(true);
        });
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        ResponseServersDomain::Hosts hosts;
        const std::string base = m_api->baseUrl();
        hosts.mainApiHost = base.substr(base.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        m_alerts = std::make_shared<ActivityAlerts>();
        AlertPresenter::setShared(m_alerts);
        AppUser& user = AppUser::defaultUser();
        user.setUid("demo");
        user.setSession("s-demo");
        user.setLedrinox(true);
        m_api->activityDesk().rememberSession("s-demo", "demo");
    }
    void TearDown() override {
        XQPromptView::dismissAll();
        AlertPresenter::setShared(nullptr);
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    void bindServerPhone(std::string phone) {
        std::lock_guard lock(m_phoneMutex);
        m_serverPhone = std::move(phone);
    }
    // Replaces what the API answers at `path` (POST and GET) for the rest of the test.
    void answer(const std::string& path, peers::HttpTestServer::Reply reply) {
        m_server->route("POST", path, reply);
        m_server->route("GET", path, reply);
    }

    std::unique_ptr<localmarket::LocalApiServer> m_api;
    peers::HttpTestServer* m_server = nullptr;
    std::shared_ptr<ActivityAlerts> m_alerts;
    std::string m_previousCaFile;
    std::mutex m_phoneMutex;
    std::string m_serverPhone;  // guarded by m_phoneMutex
};

}  // namespace kq::test
