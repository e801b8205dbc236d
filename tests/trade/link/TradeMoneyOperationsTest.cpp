#include "TradeLinkFixture.h"

#include "platform/ManualClock.h"
#include "trade/messages/KQBankTransferReq.h"
#include "trade/messages/KQCashIOReq.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryCashInReq.h"
#include "trade/messages/KQQueryCashOutReq.h"
#include "trade/messages/KQQueryHisTransferReq.h"
#include "trade/messages/KQStockIOReq.h"
#include "trade/messages/KQUnbindDeviceReq.h"
#include "trade/messages/KQ_reset_pwd_Req.h"
#include "trade/messages/ReqAccountInfor.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ReqIpoModify.h"
#include "trade/messages/ReqIpoQuery.h"
#include "trade/messages/ReqIpocancel.h"
#include "trade/messages/ReqIpolist.h"
#include "trade/messages/ReqIpolistDetail.h"
#include "trade/messages/TradeXml.h"

namespace kq::test {
namespace {

using Done = std::function<void(std::shared_ptr<BaseRes>)>;

// One operation of the money family: the root it sends, the slot its reply fills and how it treats its
// completion, and a call of it with a request naming its own root as the account.
struct Operation {
    const char* root;
    TradeSlot slot;
    bool marks;
    std::function<void(TradeProxy&, const std::string& account, Done)> call;
};

template <class Req, class Res>
std::function<void(TradeProxy&, const std::string&, Done)> calling(
    void (TradeProxy::*operation)(std::shared_ptr<Req>, TradeCompletion<Res>)) {
    return [operation](TradeProxy& proxy, const std::string& account, Done done) {
        auto request = std::make_shared<Req>();
        request->setUser_id(account);
        (proxy.*operation)(request, [done](std::shared_ptr<Res> reply) { done(reply); });
    };
}

std::vector<Operation> operations() {
    return {
        {"query_ae_subaccount", TradeSlot::AccountInforObj, true,
         [](TradeProxy& proxy, const std::string& account, Done done) {
             auto request = std::make_shared<ReqAccountInfor>();
             request->setUser_id(account);
             proxy.tradequeryAccountInfor(request, [done](auto reply) { done(reply); });
         }},
        {"unbind", TradeSlot::resUnbindDevice, false, calling(&TradeProxy::tradeUnbindDeviceWithReq)},
        {"ipo_apply", TradeSlot::eipoPlaceorderObj, false, calling(&TradeProxy::EIPOPlaceOrder)},
        {"ipo_query", TradeSlot::eipoQueryOrderObj, false, calling(&TradeProxy::EIPOOrderQuery)},
        {"ipolist", TradeSlot::eipoQueryListObj, false, calling(&TradeProxy::EIPOList)},
        {"ipolist_detail", TradeSlot::eipoDetailListObj, true, calling(&TradeProxy::EIPOlistdetail)},
        {"ipo_update", TradeSlot::eipoModifyOrderObj, false, calling(&TradeProxy::EIPOModifyOrder)},
        {"ipo_cancel", TradeSlot::eipoCancleorderObj, false, calling(&TradeProxy::EIPOCancelOrder)},
        {"stockio", TradeSlot::stockIORes, false, calling(&TradeProxy::reqestStockIO)},
        {"cashio", TradeSlot::cashIORes, false, calling(&TradeProxy::reqestCashIO)},
        {"query_bank_account", TradeSlot::bankAccountList, true, calling(&TradeProxy::requestBankList)},
        {"query_his_transfer", TradeSlot::hisTransfer, true, calling(&TradeProxy::requestHisTransfer)},
        {"bank_transfer", TradeSlot::bankTransfer, true, calling(&TradeProxy::requestBankTransfer)},
        {"cash_in", TradeSlot::CashIn, true, calling(&TradeProxy::requestCashIN)},
        {"cash_out", TradeSlot::CashOut, true, calling(&TradeProxy::requestCashOut)},
        {"reset_pwd", TradeSlot::reset_pwd, true, calling(&TradeProxy::request_reset_pwd)},
    };
}

class TradeMoneyOperationsTest : public TradeLinkTest {
protected:
    std::shared_ptr<BaseRes> run(TradeProxy& proxy, const Operation& operation, const std::string& account) {
        std::shared_ptr<BaseRes> reply;
        operation.call(proxy, account, [&](std::shared_ptr<BaseRes> r) { reply = std::move(r); });
        EXPECT_TRUE(runUntil([&] { return reply != nullptr; }));
        return reply;
    }
};

// Each operation sends its root and its reply fills its own slot; the completion gets a copy of it.
TEST_F(TradeMoneyOperationsTest, EveryReplyFillsItsOwnSlot) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    for (const auto& operation : operations()) {
        SCOPED_TRACE(operation.root);
        const std::string account = std::string("U-") + operation.root;
        const auto reply = run(*proxy, operation, account);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->replyRoot(), std::string(operation.root) + "_response");
        EXPECT_EQ(reply->result(), 1);
        EXPECT_EQ(reply->err_msg(), account);
        EXPECT_FALSE(reply->timeout());
        EXPECT_EQ(TradeTable::slotForReplyRoot(reply->replyRoot()), operation.slot);
        proxy->readStore([&](const TradeUserData& store) {
            EXPECT_EQ(store.slot(operation.slot)->err_msg(), account);
            EXPECT_NE(store.slot(operation.slot), reply);
        });
        EXPECT_EQ(m_peer->requestRoots().back(), operation.root);
    }
}

// A reply that does not come: the operations that mark give the time-out's result, the others the slot as
// it was.
TEST_F(TradeMoneyOperationsTest, TimeOutsAreMarkedWhereTheOperationMarks) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    // The deadlines run on the link's own clock, so that the probe after each time-out is answered however
    // slowly the machine runs: an unanswered probe would end the link.
    const auto clock = std::make_shared<ManualClock>();
    auto timing = proxy->timing();
    timing.clock = clock;
    proxy->setTiming(timing);
    const auto pastTheDeadline =
        std::chrono::milliseconds(static_cast<int64_t>(timing.replyTimeOut * 1000) + 1);
    for (const auto& operation : operations()) {
        SCOPED_TRACE(operation.root);
        m_peer->addFault({TradeServerPeer::FaultKind::Silence, operation.root, 1});
        std::shared_ptr<BaseRes> reply;
        operation.call(*proxy, "U1", [&](std::shared_ptr<BaseRes> r) { reply = std::move(r); });
        ASSERT_EQ(proxy->waitingCount(), 1u);
        clock->advance(pastTheDeadline);
        ASSERT_TRUE(runUntil([&] { return reply != nullptr; }));
        EXPECT_EQ(reply->timeout(), operation.marks);
        EXPECT_EQ(reply->result() == -100, operation.marks);
        EXPECT_EQ(reply->strresult() == std::optional<std::string>("VARO_010_00007"), operation.marks);
        ASSERT_TRUE(runUntil([&] { return !proxy->isProbing() && proxy->waitingCount() == 0; }));
    }
    EXPECT_TRUE(proxy->isConnected());
}

// Not connected: no completion, and the sub-account query returns no slot.
TEST_F(TradeMoneyOperationsTest, NothingIsSentWhileNotConnected) {
    const auto proxy = TradeProxy::create(kOrg);
    bool called = false;
    for (const auto& operation : operations()) {
        operation.call(*proxy, "U1", [&](std::shared_ptr<BaseRes>) { called = true; });
    }
    EXPECT_EQ(proxy->tradequeryAccountInfor(std::make_shared<ReqAccountInfor>(), {}), nullptr);
    // A completion would be on its way through the pools and the main queue.
    ASSERT_TRUE(finishQueuedWork());
    EXPECT_FALSE(called);
    EXPECT_EQ(m_peer->acceptedCount(), 0u);
}

// The detail slot learns the stock asked for before the request goes out, so that the reply's row of
// another stock leaves the tiers alone.
TEST_F(TradeMoneyOperationsTest, DetailReadsTheRowOfTheStockAskedFor) {
    setHandler([](TradeServerPeer::SessionId, const PeerElement& request) -> std::optional<PeerElement> {
        if (request.name != "ipolist_detail") {
            return demoAnswer(request);
        }
        PeerElement reply{"ipolist_detail_response"};
        reply.add("result", "1");
        PeerElement records{"records"};
        for (const char* code : {"09988", "02026"}) {
            PeerElement row{"row", {{"stock_code", code}, {"share", std::string("S-") + code}}};
            PeerElement tiers{"apply_init_info"};
            tiers.add(PeerElement{"row", {{"apply_qty", std::string("Q-") + code}}});
            row.add(std::move(tiers));
            records.add(std::move(row));
        }
        reply.add(std::move(records));
        return reply;
    });
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    for (const char* code : {"02026", "09988"}) {
        SCOPED_TRACE(code);
        auto request = std::make_shared<ReqIpolistDetail>();
        request->setStock_code(code);
        std::shared_ptr<ResEIpoDetailList> reply;
        proxy->EIPOlistdetail(request, [&](auto r) { reply = r; });
        ASSERT_TRUE(runUntil([&] { return reply != nullptr; }));
        EXPECT_EQ(reply->share(), std::string("S-") + code);
        ASSERT_TRUE(reply->recordsqty());
        ASSERT_EQ(reply->recordsqty()->size(), 1u);
        EXPECT_EQ(reply->recordsqty()->front()->apply_qty(), std::string("Q-") + code);
    }
}

// The store holds a slot for every kind of reply; a clean-up empties the movement, bank and IPO lists and
// keeps the applications and sub-accounts.
TEST(TradeMoneyStoreTest, SlotsAndTheCleanUpOfTheMoneyFamily) {
    EXPECT_EQ(kTradeSlotCount, 35u);
    TradeUserData store;
    const std::string rows = R"(<records><row account="A" order_id="1"/></records>)";
    for (const auto& operation : operations()) {
        const std::string root = std::string(operation.root) + "_response";
        auto document = TradeXml::parse("<" + root + "><result>1</result>" + rows + "</" + root + ">");
        ASSERT_TRUE(document);
        store.slot(operation.slot)->parseXmlData(*document);
        EXPECT_EQ(store.slot(operation.slot)->result(), 1) << root;
    }
    store.clearLists();
    EXPECT_EQ(store.stockIORes()->list(), std::nullopt);
    EXPECT_EQ(store.cashIORes()->list(), std::nullopt);
    EXPECT_EQ(store.bankAccountList()->list(), std::nullopt);
    EXPECT_EQ(store.hisTransfer()->list(), std::nullopt);
    ASSERT_TRUE(store.eipoQueryListObj()->records());
    EXPECT_TRUE(store.eipoQueryListObj()->records()->empty());
    EXPECT_EQ(store.eipoQueryOrderObj()->records()->size(), 1u);
    EXPECT_EQ(store.AccountInforObj()->records()->size(), 1u);
    EXPECT_EQ(store.eipoQueryOrderObj()->result(), 1);
}

}  // namespace
}  // namespace kq::test
