/*
 * Sends requests over a real link to a loopback trade server whose scripted answers are oversized,
 * incomplete or refusing, and checks what the tab's logic makes of them. A test installs its
 * handler first, then sends a request and runs the loop until the completion fires. The reply is
 * classified against the request that caused it before its rows or texts are used. The proxy and
 * session data are set up anew for each test.
 */
#include "TradeLinkFixture.h"

#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoCellTexts.h"
#include "features/trade/ipo/core/IpoRequests.h"
#include "features/trade/ipo/core/IpoSorting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ReqIpolist.h"
#include "trade/messages/ResEIPOQueryList.h"
#include "trade/messages/ResEIpoPlaceorder.h"

namespace kq::test {
namespace {

using Reply = IpoRequests::Reply;

// Replies a broker should not send, from a trade server on loopback: each gives a clear prompt or leaves
// what the screens show as it was.
class IpoHostileRepliesTest : public TradeLinkTest {
protected:
    void SetUp() override {
        TradeLinkTest::SetUp();
        m_proxy = loggedIn();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // proxy without checking it.
        ASSERT_TRUE(m_proxy);
        m_ready.org = kOrg;
        m_ready.link = m_proxy;
        m_ready.account = std::make_shared<UserTradeAccountInfor>();
        m_ready.account->setTradeaccount(std::string(kDemoUser));
        m_ready.account->setTradepassword(std::string(kDemoPassword));
        m_ready.account->setBTradeLogin(true);
    }

    // Scripts the answer to requests whose root begins with "ipo"; for others the handler returns
    // nullopt. The lambda holds its own copy of `answer`, because the handler outlives this call.
    void answerIpo(std::function<PeerElement(const PeerElement& request)> answer) {
        setHandler(
            [answer](TradeServerPeer::SessionId, const PeerElement& request) -> std::optional<PeerElement> {
                if (request.name.rfind("ipo", 0) != 0) return std::nullopt;
                return answer(request);
            });
    }

    // Waits up to 20 seconds, which leaves room for large lists. The request is kept because its
    // broker and number are needed to classify the reply. If nothing arrives, the test is marked
    // failed and an empty reply is returned, so callers never get a null pointer.
    std::pair<Reply, std::shared_ptr<ResEIPOQueryList>> list() {
        auto request = IpoRequests::list(m_ready, "2026/01/01", "2026/12/31");
        std::shared_ptr<ResEIPOQueryList> reply;
        m_proxy->EIPOList(request, [&](auto r) { reply = r; });
        EXPECT_TRUE(runUntil([&] { return reply != nullptr; }, std::chrono::seconds(20)));
        if (!reply) return {Reply::NoAnswer, std::make_shared<ResEIPOQueryList>()};
        return {IpoRequests::check(request->currcompany(), request->msgnum(), kOrg, *reply), reply};
    }

    std::shared_ptr<TradeProxy> m_proxy;
    IpoSession::Ready m_ready;
};

PeerElement offerRow(int i, bool full) {
    // Adding 10000 and dropping the first digit pads the code to four digits: 7 becomes 10007,
    // then 0007. With this padding, text order equals number order for i up to 9999.
    const std::string code = std::to_string(10000 + i).substr(1);
    PeerElement row{"row",
                    {{"stock_code", code},
                     {"higest_price", std::to_string(i % 97) + ".5"},
                     {"internet_cutofftime", "2026/03/05  12:00:00"},
                     {"current_time", i % 3 ? "2026/03/05  11:00:00" : "2026/03/05  12:00:01"}}};
    // The extra fields make the reply larger; the cut-off rule does not need them.
    if (full) {
        row.set("market_code", "HKG").set("stock_name", "Offer " + code).set("loan_percentage", "90");
        row.set("start_time", "2026/03/01").set("stop_time", "2026/03/05").set("trade_date", "2026/03/12");
    }
    return row;
}

PeerElement offerList(const PeerElement& request, int rows, bool full) {
    PeerElement reply{request.name + "_response"};
    reply.add("result", "1").add("err_msg", "");
    PeerElement records{"records"};
    for (int i = 0; i < rows; ++i)
        records.add(offerRow(i, full));
    reply.add(std::move(records));
    return reply;
}

TEST_F(IpoHostileRepliesTest, FiveThousandRowsAreListedAndSorted) {
    answerIpo([](const PeerElement& request) { return offerList(request, 5000, false); });
    auto [reply, answer] = list();
    ASSERT_EQ(reply, Reply::Answered);
    ASSERT_TRUE(answer->records());
    EXPECT_EQ(answer->records()->size(), 5000u);
    // WUE lists only the offers before their cut-off.
    auto offers = IpoRequests::offersOf(*answer, kOrg);
    // Rows 0, 3, … 4998 are one second past their cut-off: 4998 / 3 + 1 = 1667 rows, which leaves
    // 3333.
    EXPECT_EQ(offers.size(), 5000u - 1667u);
    // The order is descending. 4999 is not a multiple of 3 and stays first; 0000 was cut, so 0001
    // comes last.
    IpoSorting::sort(offers, "code", false, false);
    EXPECT_EQ(offers.front()->stock_code(), "4999");
    EXPECT_EQ(offers.back()->stock_code(), "0001");
}

TEST_F(IpoHostileRepliesTest, ReplyBeyondTheLinksLimitIsNoAnswer) {
    // Over the link's frame limit the link resets: the completion has no answer of its own, and nothing
    // the tab shows changes.
    answerIpo([](const PeerElement& request) { return offerList(request, 8000, true); });
    // list() fails the test when no completion fires, so passing here also proves that the reset
    // ends the request instead of leaving it waiting.
    auto [reply, answer] = list();
    EXPECT_EQ(reply, Reply::NoAnswer);
}

TEST_F(IpoHostileRepliesTest, MissingFieldsAndNonNumbersGiveDashesAndZeros) {
    answerIpo([](const PeerElement& request) {
        PeerElement reply{request.name + "_response"};
        reply.add("result", "1");
        PeerElement records{"records"};
        // Three degrees of damage: a row with just a code, one whose figures are no finite
        // numbers, and one without fields. 1e999 exceeds the range of a double and standard
        // parsers accept NaN, so either could surface as inf or nan in a cell.
        records.add(PeerElement{"row", {{"stock_code", "01234"}}});
        records.add(PeerElement{"row",
                                {{"stock_code", "05678"},
                                 {"offer_price", "abc"},
                                 {"loan_percentage", "x"},
                                 {"loan_interest", "NaN"},
                                 {"cash_amount", "1e999"}}});
        records.add(PeerElement{"row"});
        reply.add(std::move(records));
        return reply;
    });
    auto [reply, answer] = list();
    ASSERT_EQ(reply, Reply::Answered);
    const auto offers = IpoRequests::offersOf(*answer, "KQLM");
    // No row is dropped for being incomplete, so the indexes below follow the order sent.
    ASSERT_EQ(offers.size(), 3u);
    for (const auto& identifier : IpoBrokerRules::offerColumns("")) {
        for (const auto& offer : offers) {
            const std::string text = IpoCellTexts::displayText(identifier, *offer, false, "",
                                                               TradeNameLookup::withoutSecurities());
            EXPECT_EQ(text.find("nan"), std::string::npos) << identifier;
            EXPECT_EQ(text.find("inf"), std::string::npos) << identifier;
        }
    }
    EXPECT_EQ(
        IpoCellTexts::displayText("iposglb", *offers[1], false, "", TradeNameLookup::withoutSecurities()),
        "现金");
    EXPECT_EQ(
        IpoCellTexts::displayText("ipoxjsxf", *offers[1], false, "", TradeNameLookup::withoutSecurities()),
        "0.00");
    EXPECT_EQ(
        IpoCellTexts::displayText("iposgzhqx", *offers[0], false, "", TradeNameLookup::withoutSecurities()),
        "--");
    EXPECT_EQ(IpoCellTexts::displayText("code", *offers[2], false, "", TradeNameLookup::withoutSecurities()),
              "");
}

TEST_F(IpoHostileRepliesTest, RefusalsWithMarkupOrNoNumberAreFailures) {
    answerIpo([](const PeerElement& request) {
        PeerElement reply{request.name + "_response"};
        reply.add("result", request.name == "ipo_apply" ? "not a number" : "0");
        reply.add("err_msg", "<a href='x'>额度已满</a>");
        return reply;
    });
    // A blank model is enough, since the script refuses by request name and does not read the
    // figures.
    auto request = IpoRequests::apply(m_ready, KQDoveVideIPOApplyViewModel{});
    std::shared_ptr<ResEIpoPlaceorder> answer;
    m_proxy->EIPOPlaceOrder(request, [&](auto r) { answer = r; });
    ASSERT_TRUE(runUntil([&] { return answer != nullptr; }));
    // An unreadable result still counts as an answer: the reply matches the request by broker and
    // number, and success is decided later, in prompt().
    const auto taken = IpoRequests::check(request->currcompany(), request->msgnum(), kOrg, *answer);
    EXPECT_EQ(taken, Reply::Answered);
    const auto prompt = IpoRequests::prompt(IpoRequests::Step::Apply, taken, *answer);
    EXPECT_FALSE(prompt.success);
    EXPECT_EQ(prompt.text, "<a href='x'>额度已满</a>");

    // `this->` is needed because the binding `list` hides the method inside its own initialiser.
    auto [listReply, list] = this->list();
    EXPECT_EQ(listReply, Reply::Answered);
    EXPECT_EQ(list->result(), 0);
    EXPECT_EQ(IpoRequests::failureText(*list, "Network_qqsb"), "<a href='x'>额度已满</a>");
}

}  // namespace
}  // namespace kq::test
