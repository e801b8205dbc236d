#include "ScreenTest.h"

#include "features/login/core/KQAppAccount.h"
#include "features/trade/core/TradeWindowSession.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "features/tradelogin/ui/TradeLoginView2.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppConfig.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/ServerHost.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/BrokerDesk.h"
#include "localmarket/LocalMarket.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "net/KQSecurityContext.h"
#include "peers/TradeFaultProxy.h"
#include "platform/Bundle.h"
#include "platform/HttpClient.h"
#include "platform/NotificationCenter.h"
#include "support/LocalMarketStart.h"
#include "support/TradeEnvironments.h"
#include "support/TradeSessionsEnd.h"
#include "trade/link/KQTradeAccountStore.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ResQueryHoldingStock.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QTest>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using peers::TradeFaultProxy;

// The trade accounts in the login's saved-account store, as the application installs them.
class HostileRelaySavedAccounts : public KQTradeAccountStore {
public:
    std::vector<std::string> accountsForOrg(const std::string& org) override {
        return KQAppAccount::defaultAccount()
            .queryAllAccountForOrg(org, KQAppAccount::kTypeBroker)
            .value_or(std::vector<std::string>{});
    }
    void saveAccount(const std::string& account, const std::string& org) override {
        KQAppAccount::defaultAccount().saveAccount(account, std::nullopt, org, KQAppAccount::kTypeBroker);
    }
    void deleteAccount(const std::string& account, const std::string& org) override {
        KQAppAccount::defaultAccount().deleteAccount(account, org, KQAppAccount::kTypeBroker);
    }
};

// The trading window and the trade login panel against the local market's broker, reached through a relay
// that turns hostile once the session is logged in.
class HostileTradeRelayScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        AppUser::defaultUser().setStatus(2);
        AppUser::defaultUser().setLedrinox(true);
        std::string error;
        m_market = startLocalMarket(m_dir / "lm", &error);
        ASSERT_TRUE(m_market) << error;
        m_desk = m_market->broker();
        m_relay = std::make_unique<TradeFaultProxy>("127.0.0.1", m_desk->port());
        ASSERT_TRUE(m_relay->start(&error)) << error;
        m_previousCa = HttpClient::caFile();
        HttpClient::setCaFile(m_market->caCertFile().string());
        const std::string base = m_market->apiBaseUrl();
        const std::string host = base.substr(base.find("://") + 3);
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiTestHost = host;
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(true);
        KQAppConfigReader::setConfigServerHostOfRun(host);
        KQSecurityContext::Settings keys;
        keys.modulusHex = m_desk->modulusHex();
        KQSecurityContext::setDefaultSettings(keys);
        AppUser::defaultUser().setTrade_env(m_desk->settings().env);
        auto config = KQAppConfig::create();
        bool done = false;
        bool accepted = false;
        config->requestConfigFromServerWithCompletion([&](bool ok) {
            accepted = ok;
            done = true;
        });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }, 20s));
        ASSERT_TRUE(accepted);
        AppUser::defaultUser().setAppConfig(config);
        auto& directory = KQBrokerCerefListReader::reader();
        UserDefaults::standardUserDefaults().removeObjectForKey(KQBrokerCerefListReader::kVersionKey);
        done = false;
        directory.downloadFileWithCompletion([&] { done = true; });
        ASSERT_TRUE(pumpEventsUntil([&] { return done; }, 20s));
        ASSERT_TRUE(directory.readFile());
        m_successToken = NotificationCenter::defaultCenter().addObserver(
            std::string(kNotificationTradeLoginSuccess),
            [this](const Notification& note) { m_successes.push_back(note.userInfo.value("info", "")); });

        TradeWindowHooks hooks;
        hooks.user = &AppUser::defaultUser();
        hooks.settings = &AppSetting::defaultSetting();
        hooks.runTradeLogin = [this](const std::string& org) {
            TradeLoginViewController::runModelForOrg(
                tradeLoginEnvironment(m_sessions, std::make_shared<HostileRelaySavedAccounts>()), org);
        };
        hooks.showAlert = [this](const std::string& text) { m_alerts.push_back(text); };
        hooks.isApplicationActive = [] { return true; };
        hooks.port = KQRDSDataManager::create();
        hooks.trade = tradeEnvironment(m_sessions);
        m_window = std::make_unique<MainTradeViewController>(std::move(hooks));
        m_window->view()->resize(1400, 800);
        m_window->view()->show();
        AppUser::defaultUser().setCurrTradeOrg(org());
    }

    void TearDown() override {
        m_successToken.reset();
        m_window.reset();
        endTradeSessions(m_sessions, m_desk ? &m_desk->peer() : nullptr);
        if (m_relay) m_relay->stop();
        KQSecurityContext::setDefaultSettings({});
        KQAppConfigReader::setConfigServerHostOfRun({});
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
        HttpClient::setCaFile(m_previousCa);
        if (m_market) m_market->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    std::string org() const { return m_desk->settings().org; }
    std::shared_ptr<TradeProxy> session() const { return m_sessions.getTradeComObject(org()); }

    // The window asks for a log-in; the panel, its sites loaded, is sent to the relay, filled and submitted.
    bool logInThroughThePanel() {
        const size_t before = m_successes.size();
        StepDriver driver({
            [&] {
                auto* panel = ViewController::shownOfType<TradeLoginViewController>();
                return panel && panel->tradeloginView()->siteTag() == TradeLoginView2::kSitesLoaded;
            },
            [&] {
                auto* form = ViewController::shownOfType<TradeLoginViewController>()->tradeloginView();
                form->setSites({ServerHost::serverWithHost(m_relay->host(), m_relay->port())});
                form->accountField()->setText(QString::fromStdString(m_desk->settings().account));
                form->passwordTextField()->setText(QString::fromStdString(m_desk->settings().password));
                QTest::mouseClick(form->tradeloginButton(), Qt::LeftButton);
                return true;
            },
            [&] { return ViewController::shownOfType<TradeLoginViewController>() == nullptr; },
        });
        m_window->askTradeLogin({});
        const bool finished = pumpEventsUntil([&] { return driver.finished(); }, 30s);
        EXPECT_TRUE(finished) << driver.left() << " steps left";
        return finished && m_successes.size() == before + 1 && m_successes.back() == org() && session();
    }

    std::shared_ptr<ResQueryHoldingStock> holdings(TradeProxy& proxy) {
        auto request = std::make_shared<ReqQueryHolding>();
        request->setUser_id(m_desk->settings().account);
        request->setPassword(m_desk->settings().password);
        request->setIsReqData(true);
        std::shared_ptr<ResQueryHoldingStock> reply;
        proxy.tradequeryHolding(request,
                                [&](std::shared_ptr<ResQueryHoldingStock> r) { reply = std::move(r); });
        pumpEventsUntil([&] { return reply != nullptr; }, 20s);
        return reply;
    }

    // The test's own registry, as the shell hands the login screens the process's.
    TradeInstancetype m_sessions;
    std::unique_ptr<localmarket::LocalMarket> m_market;
    localmarket::BrokerDesk* m_desk = nullptr;
    std::unique_ptr<TradeFaultProxy> m_relay;
    std::unique_ptr<MainTradeViewController> m_window;
    std::string m_previousCa;
    std::vector<std::string> m_successes;
    std::vector<std::string> m_alerts;
    ObserverToken m_successToken;
};

// A truncated reply, a head claiming 2 GB and garbage after the handshake each end the logged-in session:
// the trading window says the link is lost, the session leaves the registry, and the next log-in through the
// panel works; the last one's holdings come back whole.
TEST_F(HostileTradeRelayScreensTest, ABrokenLinkShowsTheLossAndTheNextLoginWorks) {
    const std::vector<uint8_t> twoGigabytes = {0xff, 0xff, 0xff, 0x7f, 0x47, 0x7a, 1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        const char* name;
        TradeFaultProxy::Fault fault;   // armed for a holdings request
        std::vector<uint8_t> injected;  // sent to the terminal instead
    } cases[] = {
        {"a reply cut short", TradeFaultProxy::Fault::TruncateReply, {}},
        {"a head claiming 2 GB", TradeFaultProxy::Fault::None, twoGigabytes},
        {"garbage after the handshake", TradeFaultProxy::Fault::None, std::vector<uint8_t>(64, 0xa5)},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        ASSERT_TRUE(logInThroughThePanel());
        const auto proxy = session();
        const size_t alerts = m_alerts.size();
        if (item.injected.empty()) {
            m_relay->arm(item.fault);
            const auto reply = holdings(*proxy);
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->result(), TradeProxy::kResultNoReply);
        } else {
            m_relay->inject(item.injected);
        }
        EXPECT_TRUE(pumpEventsUntil([&] { return !session() && !proxy->isConnected(); }, 20s));
        ASSERT_TRUE(pumpEventsUntil([&] { return m_alerts.size() == alerts + 1; }, 20s));
        EXPECT_EQ(m_alerts.back(), LocalizedString(TradeWindowSession::kTextDisconnect));
        saveShot(*m_window->view(), std::string("hostile_relay_lost_") + std::to_string(alerts));
    }
    ASSERT_TRUE(logInThroughThePanel());
    const auto reply = holdings(*session());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result(), 1) << reply->err_msg().value_or("-");
    EXPECT_GE(m_relay->connections(), 4u) << "every log-in went through the relay";
}

}  // namespace
}  // namespace kq::test
