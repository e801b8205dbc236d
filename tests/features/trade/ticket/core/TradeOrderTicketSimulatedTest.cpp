#include "LocalBrokerFixture.h"

#include "features/trade/core/TradeOrderTicket.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerMoney.h"
#include "localmarket/SecurityUniverse.h"
#include "localmarket/SimulatedTradeDesk.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "trade/messages/ReqQueryFundingcurrency.h"

namespace kq::test {
namespace {

using namespace std::chrono_literals;
using localmarket::SecurityUniverse;
using localmarket::SimulatedTradeDesk;

// The ticket of the trading window on the local market's simulated-trading server, logged in as the
// trading window's simulated login leaves it: one renminbi account, no rates asked yet.
class TicketOnSimulatedAccount : public TradeLinkLocalBrokerTest {
protected:
    static constexpr const char* kId = "session-of-the-user";

    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        m_simulated = m_market->simulated();
        ASSERT_TRUE(m_simulated);
        std::string message;
        const auto host = ServerHost::serverWithHost("127.0.0.1", m_simulated->port());
        ASSERT_TRUE(registry().creatTradeProxyForOrg(kOrgSimulated, *host, &message)) << message;
        m_proxy = session(kOrgSimulated);
        ASSERT_TRUE(m_proxy);
        auto login = demoLogin(m_simulated->password().c_str());
        login->setUser_id(kId);
        login->setUseridtype(5);
        ASSERT_TRUE(m_proxy->tradeLogins(login));
        m_proxy->setIsLogining(true);
        m_account = std::make_shared<UserTradeAccountInfor>();
        m_account->setOrg(kOrgSimulated);
        m_account->setTradeaccount(kId);
        m_account->setAe_account(kId);
        m_account->setTradepassword(m_simulated->password());
        m_account->setBTradeLogin(true);
        AppUser::defaultUser().setTradeUserForKey(m_account, kOrgSimulated);

        // A Hong Kong security whose lot costs far less than the account holds.
        const auto& universe = m_desk->book().universe();
        for (const auto* security : universe.ofExchange(SecurityUniverse::Exchange::HongKong)) {
            if (security->previousClose < 1 || security->previousClose * security->lot > 20000) continue;
            m_security = security;
            break;
        }
        ASSERT_TRUE(m_security);
        m_price = Decimal::fromString(localmarket::BrokerMoney::format(
                                          localmarket::BrokerMoney::fromPrice(m_security->previousClose)))
                      .rounded(2, Decimal::RoundingMode::TowardZero);

        m_ticket = TradeOrderTicket::create(std::make_shared<TradeOrderTicketPresenter>(),
                                            KQRDSDataManager::create(), registry(), AppUser::defaultUser());
        m_ticket->setMaxBuyDelay(50ms);
        m_ticket->setQuoteLookup([this](const std::string&, int32_t) {
            TradeOrderTicketQuote quote;
            quote.lot = m_security->lot;
            quote.nominal = m_price;
            quote.currency = "HKD";
            return std::optional<TradeOrderTicketQuote>(quote);
        });
        m_ticket->setFactsLookup([](const std::string&) { return TradeOrderTicketSecurityFacts{}; });
        // As the trading window's order panel does: the screen asks the server for the rates.
        m_ticket->setRateRequester([this] {
            ++m_rateRequests;
            auto request = std::make_shared<ReqQueryFundingcurrency>();
            request->setUser_id(kId);
            request->setCurrcompany(kOrgSimulated);
            m_proxy->tradequerycashRate(request, [this](std::shared_ptr<ResQueryFundingcurrency> reply) {
                m_ratesAnswered = reply && reply->result() == 1;
            });
        });
        m_ticket->setBroker("", true);
    }

    void TearDown() override {
        m_ticket.reset();
        AppUser::defaultUser().setTradeUserForKey(nullptr, kOrgSimulated);
        TradeLinkLocalBrokerTest::TearDown();
    }

    bool runUntil(const std::function<bool()>& done) { return MainQueue::shared().runUntil(done, 20s); }

    // The whole lots that `available` of the account's renminbi buys at the ticket's price, at `rate`
    // renminbi per Hong Kong dollar.
    int64_t lotsFor(double available, double rate) const {
        const double lotCost = std::stod(m_price.toFixed(2)) * m_security->lot;
        return static_cast<int64_t>(available / rate / lotCost) * m_security->lot;
    }

    static constexpr const char* kOrgSimulated = SimulatedTradeDesk::kOrg;
    SimulatedTradeDesk* m_simulated = nullptr;
    std::shared_ptr<TradeProxy> m_proxy;
    std::shared_ptr<UserTradeAccountInfor> m_account;
    const SecurityUniverse::Security* m_security = nullptr;
    Decimal m_price;
    std::shared_ptr<TradeOrderTicket> m_ticket;
    int m_rateRequests = 0;
    bool m_ratesAnswered = false;
};

TEST_F(TicketOnSimulatedAccount, MaxBuyWithoutRatesAsksForThemThenConverts) {
    ASSERT_TRUE(m_ticket->loadStock(m_security->code, "demo"));
    m_ticket->editPrice(m_price.toFixed(2));
    ASSERT_TRUE(runUntil([&] { return m_ticket->maxBuyRequestsSent() == 1 && m_ticket->maxBuy() > 0; }));
    // No rates yet: the renminbi balance went unconverted, and the screen was asked for the rates once.
    const double cash = static_cast<double>(m_simulated->openingCash()) / 10000;
    EXPECT_EQ(m_ticket->maxBuy(), lotsFor(cash, 1.0));
    EXPECT_EQ(m_rateRequests, 1);
    ASSERT_TRUE(runUntil([&] { return m_ratesAnswered; }));

    // With the rates stored, the next query converts at the Hong Kong dollar's rate and asks nothing.
    m_ticket->getMaxbuyVol();
    ASSERT_TRUE(runUntil(
        [&] { return m_ticket->maxBuyRequestsSent() == 2 && m_ticket->maxBuy() != lotsFor(cash, 1.0); }));
    const int64_t converted = m_ticket->maxBuy();
    const int64_t lot = m_security->lot;
    const double lotCost = std::stod(m_price.toFixed(2)) * static_cast<double>(lot);
    EXPECT_GT(converted, lotsFor(cash, 1.0));
    EXPECT_LE(static_cast<double>(converted) / lot * lotCost * SecurityUniverse::kRMBPerHKD, cash + 1);
    EXPECT_GT(static_cast<double>(converted + lot) / lot * lotCost * SecurityUniverse::kRMBPerHKD, cash - 1);
    EXPECT_EQ(m_rateRequests, 1);
}

}  // namespace
}  // namespace kq::test
