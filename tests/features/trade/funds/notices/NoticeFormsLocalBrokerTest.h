#pragma once

#include "LocalBrokerFixture.h"
#include "ScreenTest.h"

#include "features/trade/funds/core/AyersQVBNoticeForm.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/CashNoticeDesk.h"
#include "peers/FtpTestServer.h"

#include <fstream>
#include <string>
#include <vector>

namespace kq::test {

// What a form showed, in order.
struct RecordingNoticeScreen : AyersQVBNoticeScreen {
    std::vector<std::string> toasts, progress, errors, alerts;
    int changes = 0;
    void showToast(const std::string& text) override { toasts.push_back(text); }
    void showProgress(double, const std::string& text) override { progress.push_back(text); }
    void showError(const std::string& text) override { errors.push_back(text); }
    void showAlert(const std::string& text, const std::string&) override { alerts.push_back(text); }
    void changed() override { ++changes; }
};

// The notice forms against the local market's broker, logged in as the demo account, with the broker's
// notice FTP receiver as the forms' FTP account. The current trading organisation is the test's to change.
class NoticeFormsLocalBrokerTest : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        if (HasFatalFailure()) return;
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        m_org = m_desk->settings().org;
        m_account = std::make_shared<UserTradeAccountInfor>();
        m_account->setAe_account(m_desk->settings().account);
        m_account->setTradeaccount(m_desk->settings().account);
        m_account->setTradepassword(m_desk->settings().password);
        m_account->setBTradeLogin(true);
        m_ftp.host = "127.0.0.1";
        m_ftp.port = m_desk->notices().ftpPort();
        m_ftp.user = localmarket::CashNoticeDesk::kFtpUser;
        m_ftp.password = m_desk->notices().ftpPassword();
    }

    AyersQVBNoticeLink::SessionSource source() {
        return [this] {
            AyersQVBNoticeSession session;
            session.org = m_currentOrg.empty() ? m_org : m_currentOrg;
            session.account = m_account;
            session.proxy = registry().getTradeComObject(m_org);
            return session;
        };
    }

    AyersQVBNoticeForm::SettingsSource settingsSource() {
        return [this](const std::string&) {
            AyersQVBNoticeSettings settings;
            settings.ftp = m_ftp;
            settings.servicePhone = "2888 0000";
            settings.serviceEmail = "cs@example.com";
            return settings;
        };
    }

    static bool waitFor(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return pumpEventsUntil(done, limit);
    }

    // A small PNG file of `bytes` bytes in all (its head is a real PNG signature).
    std::string pictureFile(const std::string& name, size_t bytes = 4096) {
        std::vector<uint8_t> data(bytes);
        const uint8_t head[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
        for (size_t i = 0; i < bytes; ++i)
            data[i] = i < sizeof head ? head[i] : static_cast<uint8_t>(i * 13);
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return path.string();
    }

    std::filesystem::path ftpFolder() const { return m_desk->notices().ftpFolder(); }

    static std::string readText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Files in the receiver's folder whose names begin with `prefix`.
    std::vector<std::filesystem::path> received(const std::string& prefix) const {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(ftpFolder(), ec)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
        }
        return out;
    }

    // The reply the broker held goes out; once a later request's answer is in, it has been read and what it
    // left on the main queue has run.
    void letTheHeldReplyIn() {
        m_desk->peer().releaseHeld();
        ASSERT_TRUE(roundTrip(*m_proxy));
        drainMainQueue();
    }

    void addFault(peers::TradeServerPeer::FaultKind kind, std::string root, int64_t value = 0) {
        peers::TradeServerPeer::Fault fault;
        fault.kind = kind;
        fault.root = std::move(root);
        fault.value = value;
        m_desk->peer().addFault(fault);
    }

    std::shared_ptr<TradeProxy> m_proxy;
    std::string m_org;
    std::string m_currentOrg;
    std::shared_ptr<UserTradeAccountInfor> m_account;
    FtpServer m_ftp;
    RecordingNoticeScreen m_screen;
};

}  // namespace kq::test
