#include "../../orders/OrderListsBroker.h"
#include "../AccountTestSupport.h"
#include "LocalBrokerFixture.h"

#include "features/trade/account/core/AccountSummaryQueries.h"
#include "features/trade/account/core/HoldingsController.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerMoney.h"
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "trade/messages/ReqPlaceOrder.h"

#include <algorithm>
#include <bit>
#include <map>
#include <stdexcept>

namespace kq::test {
namespace {

std::vector<std::string> codesOf(const HoldingsTable& table) {
    std::vector<std::string> out;
    for (const auto& row : table.rows())
        out.push_back(row->stock_code().value_or(""));
    return out;
}

// A last-price push (11011), 37 bytes from the byte table: length 0, type 4, date 6, time 10, code char[11]
// 14, last 25, volume 29, turnover 33.
std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> lastPricePush(const std::string& code, float price) {
    std::vector<uint8_t> frame(37, 0);
    const auto put = [&](size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i)
            frame[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, 37);
    frame[4] = 0x03;  // 11011 = 0x2B03
    frame[5] = 0x2B;
    for (size_t i = 0; i < code.size() && i < 11; ++i)
        frame[14 + i] = static_cast<uint8_t>(code[i]);
    put(25, std::bit_cast<uint32_t>(price));
    put(29, std::bit_cast<uint32_t>(1000.0f));
    return VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
}

class HoldingsLocalBrokerTest : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        m_session.org = m_desk->settings().org;
        m_session.account = std::make_shared<UserTradeAccountInfor>();
        m_session.account->setAe_account(m_desk->settings().account);
        m_session.account->setTradeaccount(m_desk->settings().account);
        m_session.account->setTradepassword(m_desk->settings().password);
        m_session.account->setBTradeLogin(true);
        m_manager = std::make_shared<ChannelLog>();
        HoldingsController::Hooks hooks;
        hooks.rowsChanged = [this](bool full, const std::vector<size_t>& rows) {
            ++m_changes;
            m_lastFull = full;
            m_anyFull = m_anyFull || full;
            m_lastRows = rows;
        };
        hooks.showError = [this](const std::string& text) { m_errors.push_back(text); };
        hooks.clock = [this] { return m_clock; };
        m_holdings = HoldingsController::create(m_session, std::make_shared<ServicePort>(m_manager), hooks);
    }

    void TearDown() override {
        m_holdings.reset();
        TradeLinkLocalBrokerTest::TearDown();
    }

    // A query that goes out, and the main queue run until its reply is merged.
    void queryAndWait() {
        m_clock += 3;
        const int before = m_changes;
        const int32_t msgnum = m_proxy->msgnum();
        m_holdings->QueryHold(true);
        ASSERT_GT(m_proxy->msgnum(), msgnum);
        // The cached reply may merge at once; the reply merges once more.
        ASSERT_TRUE(runUntil(
            [&] { return m_changes >= before + 2 || (before == 0 && m_changes >= 1 && replied()); }));
    }

    bool replied() {
        bool done = false;
        m_proxy->readStore(
            [&](const TradeUserData& store) { done = store.queryholdingstockObj()->records().has_value(); });
        return done;
    }

    void trade(const std::string& side, const std::string& code, size_t index, int64_t price, int64_t qty) {
        auto order = std::make_shared<ReqPlaceOrder>();
        order->setUser_id(m_desk->settings().account);
        order->setPassword(m_desk->settings().password);
        order->setMarket_code("HKG");
        order->setStock_code(code);
        order->setOrder_side(side);
        order->setTrade_type("2");
        order->setOrder_price(localmarket::BrokerMoney::format(price));
        order->setOrder_qty(std::to_string(qty));
        std::shared_ptr<ResPlaceOrder> placed;
        m_proxy->tradequeryPlaceOrder(order, [&](auto reply) { placed = reply; });
        ASSERT_TRUE(runUntil([&] { return placed != nullptr; }));
        ASSERT_EQ(placed->result(), 1) << placed->err_msg().value_or("");
        m_desk->onTrade(index, static_cast<double>(price) / 10000, qty);
    }

    TestSession m_session{m_registry};
    std::shared_ptr<TradeProxy> m_proxy;
    std::shared_ptr<ChannelLog> m_manager;
    std::shared_ptr<HoldingsController> m_holdings;
    double m_clock = 1000;
    int m_changes = 0;
    bool m_lastFull = false;
    // Whether a change since the test last cleared it reloaded the whole table: a push's merge and the
    // query it asks for may both land before the test looks, the second redrawing rows in place.
    bool m_anyFull = false;
    std::vector<size_t> m_lastRows;
    std::vector<std::string> m_errors;
};

TEST_F(HoldingsLocalBrokerTest, MergesKeepPricesAndChannelsFollowTheDiff) {
    queryAndWait();
    auto& table = m_holdings->table();
    const auto positions = m_desk->book().positions(m_desk->settings().account);
    ASSERT_GE(positions.size(), 3u);
    ASSERT_EQ(table.size(), positions.size());
    auto sent = m_manager->take();
    ASSERT_FALSE(sent.empty());
    // Once for the reply's rows; once more when the login's own answer was in the store already and merged
    // at once, which a loaded machine sometimes lets happen before this query.
    const auto snapshots = std::count(sent.begin(), sent.end(), "snapshot 18001");
    EXPECT_GE(snapshots, 1);
    EXPECT_LE(snapshots, 2);
    EXPECT_EQ(static_cast<size_t>(std::count_if(sent.begin(), sent.end(),
                                                [](const auto& s) { return s.rfind("open ", 0) == 0; })),
              positions.size());
    EXPECT_EQ(m_holdings->subscribeItemCodes(), table.stockCodesOfHoldings());

    // Prices, then the user's sort: the broker's order is no longer the table's.
    for (size_t i = 0; i < table.size(); ++i) {
        table.LoadHoldViewStock({{table.rows()[i]->stockCode(), 1.5f + static_cast<float>(i), 1.f}});
    }
    table.clickColumn("code");
    const auto sortedOrder = codesOf(table);
    const auto priced = table.rows();

    // A second query within 2 seconds sends nothing.
    const int32_t msgnum = m_proxy->msgnum();
    m_clock += 1;
    m_holdings->QueryHold(true);
    EXPECT_EQ(m_proxy->msgnum(), msgnum);

    // The same positions in the broker's order: rows redrawn in place, no sort, no channel traffic.
    queryAndWait();
    EXPECT_FALSE(m_lastFull);
    EXPECT_EQ(codesOf(table), sortedOrder);
    EXPECT_EQ(table.rows(), priced);
    for (const auto& row : table.rows())
        EXPECT_GT(row->nominal(), 1.f);
    sent = m_manager->take();
    // The cached rows and the reply each ask for the prices; the login's own answer, when a loaded machine
    // lets it land only now, a third time.
    EXPECT_GE(sent.size(), 2u);
    EXPECT_LE(sent.size(), 3u);
    EXPECT_EQ(static_cast<size_t>(std::count(sent.begin(), sent.end(), "snapshot 18001")), sent.size());

    // A new position: one new row, exactly one channel opened.
    const auto cheap = CheapSecurity::pick(*m_desk);
    ASSERT_FALSE(cheap.code.empty());
    m_anyFull = false;
    trade("1", cheap.code, cheap.index, cheap.limit, cheap.lot);
    // The broker's holdings push asks for the positions by itself.
    m_clock += 3;
    ASSERT_TRUE(runUntil([&] { return table.size() == positions.size() + 1; }));
    EXPECT_TRUE(m_anyFull);
    EXPECT_EQ(table.size(), positions.size() + 1);
    sent = m_manager->take();
    std::vector<std::string> channels;
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(channels),
                 [](const auto& s) { return s.rfind("snapshot", 0) != 0; });
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels.front().substr(0, 5), "open ");
    EXPECT_NE(channels.front().find(cheap.code), std::string::npos);
    for (const auto& row : priced)
        EXPECT_GT(row->nominal(), 1.f);

    // That position sold again: its row and only its channel go.
    const auto held = m_desk->book().positions(m_desk->settings().account);
    const auto bought =
        std::find_if(held.begin(), held.end(), [&](const auto& p) { return p.security == cheap.index; });
    ASSERT_NE(bought, held.end());
    trade("2", cheap.code, cheap.index, cheap.limit, bought->quantity);
    ASSERT_TRUE(runUntil(
        [&] { return m_desk->book().positions(m_desk->settings().account).size() == positions.size(); }));
    queryAndWait();
    // The sale's own holdings push may be the change the wait saw, ahead of the reply with the new book.
    ASSERT_TRUE(runUntil([&] { return table.size() == positions.size(); }));
    EXPECT_EQ(table.indexOfStockCode(cheap.code), HoldingsTable::npos);
    sent = m_manager->take();
    channels.clear();
    std::copy_if(sent.begin(), sent.end(), std::back_inserter(channels),
                 [](const auto& s) { return s.rfind("snapshot", 0) != 0; });
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels.front().substr(0, 6), "close ");
    EXPECT_TRUE(m_errors.empty());

    // The table going closes every channel it still held.
    const auto stillHeld = m_holdings->subscribeItemCodes().size();
    ASSERT_GT(stillHeld, 0u);
    m_holdings.reset();
    sent = m_manager->take();
    EXPECT_EQ(static_cast<size_t>(std::count_if(sent.begin(), sent.end(),
                                                [](const auto& s) { return s.rfind("close ", 0) == 0; })),
              stillHeld);
}

TEST_F(HoldingsLocalBrokerTest, TheTableWithoutItsPortFailsLoudly) {
    EXPECT_THROW(HoldingsController::create(m_session, nullptr, {}), std::invalid_argument);
}

// The broker's holdings push carries the positions: a fill shows at once, even while the query throttle
// holds, and the totals follow it.
TEST_F(HoldingsLocalBrokerTest, HoldingsPushMergesAtOnceAndPostsTotals) {
    queryAndWait();
    auto& table = m_holdings->table();
    const size_t before = table.size();
    std::vector<nlohmann::json> totals;
    auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(HoldingsController::kNotificationUpdateMarketValue),
        [&](const Notification& n) { totals.push_back(n.userInfo); });

    const auto cheap = CheapSecurity::pick(*m_desk);
    ASSERT_FALSE(cheap.code.empty());
    trade("1", cheap.code, cheap.index, cheap.limit, cheap.lot);
    const int32_t afterBuy = m_proxy->msgnum();
    ASSERT_TRUE(runUntil([&] { return table.size() == before + 1; }));
    EXPECT_NE(table.indexOfStockCode(cheap.code), HoldingsTable::npos);
    EXPECT_FALSE(totals.empty());
    // Nothing was asked for: the push itself carried the positions.
    EXPECT_EQ(m_proxy->msgnum(), afterBuy);

    totals.clear();
    trade("2", cheap.code, cheap.index, cheap.limit, cheap.lot);
    ASSERT_TRUE(runUntil([&] { return table.size() == before; }));
    EXPECT_EQ(table.indexOfStockCode(cheap.code), HoldingsTable::npos);
    EXPECT_FALSE(totals.empty());
}

// The account summary hears the totals after each push that moves them; a trade at the last price moves
// none, so it brings no notice, while a merge or a summing asked for always posts.
TEST_F(HoldingsLocalBrokerTest, PushesPostTheTotalsOnlyWhenTheyMove) {
    queryAndWait();
    m_holdings->appear();
    ASSERT_FALSE(m_holdings->subscribeItemCodes().empty());
    const std::string code = m_holdings->subscribeItemCodes().front();
    std::vector<std::string> markets;
    auto token = NotificationCenter::defaultCenter().addObserver(
        std::string(HoldingsController::kNotificationUpdateMarketValue),
        [&](const Notification& n) { markets.push_back(n.userInfo.value("market", std::string())); });

    const struct {
        const char* step;
        float price;
        size_t notices;
    } pushes[] = {
        {"a first price", 10.f, 1},   {"the same price", 10.f, 1}, {"a rise", 10.5f, 2},
        {"the same again", 10.5f, 2}, {"back down", 10.f, 3},
    };
    for (const auto& push : pushes) {
        SCOPED_TRACE(push.step);
        m_holdings->onReceiveResponse(lastPricePush(code, push.price));
        EXPECT_EQ(markets.size(), push.notices);
    }
    ASSERT_EQ(markets.size(), 3u);
    EXPECT_NE(markets[0], markets[1]);
    EXPECT_EQ(markets[0], markets[2]);
    m_holdings->CalculateMarketvalue();
    EXPECT_EQ(markets.size(), 4u);
    EXPECT_EQ(markets.back(), markets[2]);
    m_holdings->disappear();
}

// A holdings reply that never comes: the time-out takes the failure path and frees the throttle.
class HoldingsTimeOutTest : public TradeLinkTest {};

TEST_F(HoldingsTimeOutTest, TimeOutResetsTheThrottleAndPrompts) {
    // The reply's deadline on a clock of the test's own, moved past it once the query waits.
    const auto replyClock = std::make_shared<ManualClock>();
    auto timing = TradeProxy::defaultTiming();
    timing.clock = replyClock;
    TradeProxy::setDefaultTiming(timing);
    setHandler([](TradeServerPeer::SessionId, const PeerElement& request) -> std::optional<PeerElement> {
        if (request.name == "holding_stock") return std::nullopt;
        return demoAnswer(request);
    });
    auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    TestSession session(registry());
    session.org = kOrg;
    session.account = std::make_shared<UserTradeAccountInfor>();
    session.account->setTradeaccount(std::string(kDemoUser));
    session.account->setBTradeLogin(true);
    std::vector<std::string> errors;
    double clock = 50;
    HoldingsController::Hooks hooks;
    hooks.showError = [&](const std::string& text) { errors.push_back(text); };
    hooks.clock = [&] { return clock; };
    auto holdings = HoldingsController::create(
        session, std::make_shared<ServicePort>(std::make_shared<ChannelLog>()), hooks);
    holdings->QueryHold(true);
    EXPECT_EQ(holdings->throttle().timeThrottle(), 50);
    ASSERT_TRUE(expireWaitingRequests(*proxy, *replyClock));
    ASSERT_TRUE(runUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(holdings->throttle().timeThrottle(), 0);
    EXPECT_NE(errors.front().find(LocalizedString(std::string(TradeProxy::kTextRequestTimedOut))),
              std::string::npos);
    // So the next query goes out at once.
    const int32_t msgnum = proxy->msgnum();
    holdings->QueryHold(true);
    EXPECT_GT(proxy->msgnum(), msgnum);
}

}  // namespace
}  // namespace kq::test
