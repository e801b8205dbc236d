/*
 * Runs the tab's requests against a local broker, from login to cancellation, and compares the
 * prompts and rows that come back with the fields the broker received. A listed offer leads to its
 * detail; a tier of that detail and a way of financing fill a view-model, and the model becomes
 * the request. Applications listed afterwards confirm what the broker stored. Helpers share one
 * proxy and one set of session data, which must belong to the same broker, so switching brokers
 * replaces both. Within a test, later steps build on applications placed earlier.
 */
#include "LocalBrokerFixture.h"

#include "features/trade/ipo/core/IpoCommonForm.h"
#include "features/trade/ipo/core/IpoFormNumbers.h"
#include "features/trade/ipo/core/IpoRequests.h"
#include "features/trade/ipo/core/IpoWUEForm.h"
#include "features/trade/ipo/core/IpoZQKForm.h"
#include "features/trade/ipo/core/IpoZVQForm.h"
#include "foundation/AppUser.h"
#include "foundation/DecimalUtils.h"
#include "foundation/UserTradeAccountInfor.h"
#include "localmarket/BrokerFundsDesk.h"
#include "localmarket/BrokerIpoPages.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ReqIpoModify.h"
#include "trade/messages/ReqIpoQuery.h"
#include "trade/messages/ReqIpocancel.h"
#include "trade/messages/ReqIpolist.h"
#include "trade/messages/ReqIpolistDetail.h"
#include "trade/messages/ResEIPOQueryList.h"
#include "trade/messages/ResEIpoCancleorder.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/ResEIpoModifyOrder.h"
#include "trade/messages/ResEIpoPlaceorder.h"
#include "trade/messages/ResEIpoQueryOrder.h"
#include "trade/messages/TradeEIPOData.h"

#include <algorithm>

namespace kq::test {
namespace {

using Reply = IpoRequests::Reply;
using Step = IpoRequests::Step;

// The IPO tab's requests, built as the screens build them, against the local market's broker; the broker's
// copy of each document confirms its fields.
class IpoLocalBrokerTest : public TradeLinkLocalBrokerTest {
protected:
    // The connection comes first, then the login over it, and the session data are filled once
    // both have succeeded. The desk's single account serves as both ae_account and tradeaccount.
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
        m_ready.org = m_desk->settings().org;
        m_ready.link = m_proxy;
        m_ready.account = std::make_shared<UserTradeAccountInfor>();
        m_ready.account->setAe_account(m_desk->settings().account);
        m_ready.account->setTradeaccount(m_desk->settings().account);
        m_ready.account->setTradepassword(m_desk->settings().password);
        m_ready.account->setBTradeLogin(true);
    }

    // `send` gets the request and a completion that stores the reply. Callers name `Res`; the
    // other types are deduced. The request's company and number are read after the exchange to
    // classify the reply. If none comes within 20 seconds, the test is marked failed and an empty
    // reply is returned, so callers can still dereference it.
    template <typename Res, typename Req, typename Send>
    std::pair<Reply, std::shared_ptr<Res>> exchange(const std::shared_ptr<Req>& request, Send send) {
        std::shared_ptr<Res> reply;
        send(request, [&](std::shared_ptr<Res> r) { reply = r; });
        EXPECT_TRUE(runUntil([&] { return reply != nullptr; }, std::chrono::seconds(20)));
        if (!reply) return {Reply::NoAnswer, std::make_shared<Res>()};
        return {IpoRequests::check(request->currcompany(), request->msgnum(), m_ready.org, *reply), reply};
    }

    // Filters the list by the rules of the current broker, so after logInAs() the same call gives
    // the new broker's view of its offers.
    std::vector<std::shared_ptr<TradeStuctData>> offers() {
        auto [reply, list] =
            exchange<ResEIPOQueryList>(IpoRequests::list(m_ready, "2026/01/01", "2026/12/31"),
                                       [&](auto r, auto d) { m_proxy->EIPOList(r, d); });
        EXPECT_EQ(reply, Reply::Answered);
        EXPECT_EQ(list->result(), 1) << list->err_msg().value_or("");
        return IpoRequests::offersOf(*list, m_ready.org);
    }

    // Today's date goes along because some brokers, such as WJX, count the detail's date range
    // from it instead of from the offer.
    std::shared_ptr<ResEIpoDetailList> detailOf(const TradeStuctData& offer) {
        auto [reply, detail] = exchange<ResEIpoDetailList>(
            IpoRequests::detail(m_ready, offer, "2026/01/01", "2026/12/31", MarketClock::today()),
            [&](auto r, auto d) { m_proxy->EIPOlistdetail(r, d); });
        EXPECT_EQ(reply, Reply::Answered);
        return detail;
    }

    // The range runs from 2000 to 2099, so an application is found whatever day in it the market
    // clock shows. A reply without records gives an empty list.
    std::vector<std::shared_ptr<TradeStuctData>> applications() {
        auto [reply, list] =
            exchange<ResEIpoQueryOrder>(IpoRequests::query(m_ready, "2000/01/01", "2099/12/31"),
                                        [&](auto r, auto d) { m_proxy->EIPOOrderQuery(r, d); });
        EXPECT_EQ(reply, Reply::Answered);
        return list->records().value_or(TradeRecords{});
    }

    // Returns the prompt made from the reply, so success, refusal and a missing answer are judged
    // by the same flag and text.
    IpoRequests::Prompt apply(const KQDoveVideIPOApplyViewModel& model) {
        auto [reply, answer] = exchange<ResEIpoPlaceorder>(
            IpoRequests::apply(m_ready, model), [&](auto r, auto d) { m_proxy->EIPOPlaceOrder(r, d); });
        return IpoRequests::prompt(Step::Apply, reply, *answer);
    }

    // The view-model as the common form leaves it for the offer's tier `tier`.
    KQDoveVideIPOApplyViewModel filled(const TradeStuctData& offer, const ResEIpoDetailList& detail,
                                       size_t tier, const char* loanType, const char* ratio) {
        KQDoveVideIPOApplyViewModel model;
        model.clean();
        // The list gives the maximum as a bare number, 90, while the model keeps it with a percent
        // sign, "90%", the form that ratioWithinMaximum() is tested with.
        model.maxLoanRate = offer.loanpercentage().value_or("--") + "%";
        model.marketCode = detail.market_code();
        model.stockCode = detail.stock_code();
        // Amount and loan type must be in the model before caculate(), which derives loan,
        // interest and cash from them. at() throws if the offer has fewer tiers than asked for.
        model.applyQty = detail.recordsqty()->at(tier)->apply_qty();
        model.applyAmount = detail.recordsqty()->at(tier)->apply_amount();
        model.loanType = loanType;
        IpoCommonForm::Fields fields;
        // Anything but "0" counts as financing here, including the empty type passed for a change.
        fields.financing = std::string(loanType) != "0";
        fields.loanRateText = ratio;
        IpoCommonForm::caculate(offer, fields, model);
        return model;
    }

    // Logs in to the local broker as its demo organisation `org`, with that organisation's own account.
    void logInAs(const std::string& org) {
        // Organisations have their own accounts in the desk's settings. An unknown name leaves
        // this empty and ends the login at the assertion below.
        std::string account;
        for (const auto& ipo : m_desk->settings().ipoOrgs) {
            if (ipo.org == org) account = ipo.account;
        }
        ASSERT_FALSE(account.empty()) << org;
        const auto host = ServerHost::serverWithHost("127.0.0.1", m_desk->port());
        std::string message;
        // The proxy is created under the organisation's name first, and session() then finds it by
        // that name.
        ASSERT_TRUE(registry().creatTradeProxyForOrg(org, *host, &message)) << message;
        m_proxy = session(org);
        ASSERT_TRUE(m_proxy);
        // The desk's login carries the desk's own account, so the user id is replaced before it is
        // sent; the password is shared.
        auto login = deskLogin();
        login->setUser_id(account);
        ASSERT_TRUE(m_proxy->tradeLogins(login));
        m_proxy->setIsLogining(true);
        // Requests take their broker, account and password from here, so these change together
        // with the link. A leftover account would send one broker's user to another.
        m_ready.org = org;
        m_ready.link = m_proxy;
        m_ready.account = std::make_shared<UserTradeAccountInfor>();
        m_ready.account->setAe_account(account);
        m_ready.account->setTradeaccount(account);
        m_ready.account->setTradepassword(m_desk->settings().password);
        m_ready.account->setBTradeLogin(true);
    }

    std::string received(const char* root, const char* child) {
        const auto request = m_desk->funds().lastIpoRequest(root);
        return request ? request->childText(child) : "<none>";
    }

    std::shared_ptr<TradeProxy> m_proxy;
    IpoSession::Ready m_ready;
};

// Gives the first row that passes, or null if none does. Rows are handed to `test` by reference,
// so the list must not contain null rows. It serves applications as well as offers.
std::shared_ptr<TradeStuctData> offerWith(const std::vector<std::shared_ptr<TradeStuctData>>& offers,
                                          const std::function<bool(const TradeStuctData&)>& test) {
    const auto it =
        std::find_if(offers.begin(), offers.end(), [&](const auto& offer) { return test(*offer); });
    return it == offers.end() ? nullptr : *it;
}

TEST_F(IpoLocalBrokerTest, AppliesWithFinancingChangesAndCancels) {
    const auto listed = offers();
    // The offer past its cut-off waits to list: the broker no longer offers it.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(received("ipolist", "market"), "HKG");
    EXPECT_EQ(received("ipolist", "begin_date"), "2026/01/01");
    EXPECT_EQ(received("ipolist", "user_id"), m_desk->settings().account);
    // Offers are chosen by their maximum loan percentage, 90 for financing and 0 for cash only, so
    // the test does not depend on particular stock codes.
    const auto financed = offerWith(listed, [](const auto& o) { return o.loanpercentage() == "90"; });
    ASSERT_TRUE(financed);

    const auto detail = detailOf(*financed);
    ASSERT_EQ(detail->result(), 1) << detail->err_msg().value_or("");
    ASSERT_TRUE(detail->recordsqty() && detail->recordsqty()->size() > 2);
    const std::string start = financed->starttime().value_or("");
    // The detail request must carry the offer's start date with slashes, even if the list gave it
    // with dashes.
    std::string slashed = start;
    std::replace(slashed.begin(), slashed.end(), '-', '/');
    EXPECT_EQ(received("ipolist_detail", "begin_date"), slashed);
    EXPECT_EQ(received("ipolist_detail", "stock_code"), financed->stock_code());

    // Financing by ratio: half the tier's amount borrowed.
    const auto model = filled(*financed, *detail, 1, "2", "50");
    const auto prompt = apply(model);
    EXPECT_TRUE(prompt.success) << prompt.text;
    EXPECT_EQ(prompt.text, "申购成功");
    EXPECT_EQ(received("ipo_apply", "loan_type"), "2");
    EXPECT_EQ(received("ipo_apply", "loan_ratio"), "50");
    EXPECT_EQ(received("ipo_apply", "order_qty"), model.applyQty);
    EXPECT_EQ(received("ipo_apply", "apply_amount"), model.applyAmount);
    EXPECT_EQ(received("ipo_apply", "loan_amount"), model.loanAmount);
    // An application's fee field is the exact sum of amount and handling fee, unlike the change
    // further down, which sends the amount alone.
    EXPECT_EQ(received("ipo_apply", "order_fee"),
              DecimalUtils::jia(model.applyAmount.value_or(""), model.applyHandingFee.value_or("")));
    EXPECT_EQ(received("ipo_apply", "symbol"), financed->stock_code());
    EXPECT_EQ(received("ipo_apply", "password"), m_desk->settings().password);

    // A cash application of the cash-only offer, changed to a larger tier and cancelled.
    const auto cashOnly = offerWith(listed, [](const auto& o) { return o.loanpercentage() == "0"; });
    ASSERT_TRUE(cashOnly);
    const auto cashDetail = detailOf(*cashOnly);
    EXPECT_TRUE(apply(filled(*cashOnly, *cashDetail, 0, "0", "0")).success);
    auto mine = applications();
    // Two applications: the financed one from above and this one in cash.
    ASSERT_EQ(mine.size(), 2u);
    const auto cashApplication =
        offerWith(mine, [&](const auto& a) { return a.stock_code() == cashOnly->stock_code(); });
    ASSERT_TRUE(cashApplication);
    EXPECT_EQ(cashApplication->order_status(), "5");
    // Listed again, the applications still wait for approval: an application is never queued as an order.
    mine = applications();
    EXPECT_EQ(offerWith(mine, [](const auto& a) { return a.order_status() != "5"; }), nullptr);

    // The application supplies the order id and the offer supplies the trade date. The isEIPO flag
    // on the merged row is what tells caculate() that it works on a change.
    const auto row = IpoRequests::rowForChange(*cashApplication, cashOnly.get());
    EXPECT_TRUE(row->isEIPO());
    EXPECT_EQ(row->tradedate(), cashOnly->tradedate());
    // The empty loan type reaches the broker still empty; an application would have turned it into
    // "0".
    auto change = filled(*row, *cashDetail, 2, "", "0");
    change.IPOModifyOrder = true;
    change.orderid = row->order_id();
    // This fee stays out of order_fee, which for a change must equal the amount.
    change.applyHandingFee = "50.00";
    auto [modifyReply, modified] = exchange<ResEIpoModifyOrder>(
        IpoRequests::modify(m_ready, change), [&](auto r, auto d) { m_proxy->EIPOModifyOrder(r, d); });
    const auto modifyPrompt = IpoRequests::prompt(Step::Modify, modifyReply, *modified);
    EXPECT_TRUE(modifyPrompt.success) << modifyPrompt.text;
    EXPECT_EQ(received("ipo_update", "order_fee"), change.applyAmount);
    EXPECT_EQ(received("ipo_update", "loan_type"), "");
    EXPECT_EQ(received("ipo_update", "order_id"), row->order_id());

    // The list is read again so that `changed` holds the new quantity under the same order id. The
    // cancellation copies its quantity from this row, and the older row would still give that of
    // the first tier.
    mine = applications();
    const auto changed = offerWith(mine, [&](const auto& a) { return a.order_id() == row->order_id(); });
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->order_qty(), change.applyQty);
    auto [cancelReply, cancelled] = exchange<ResEIpoCancleorder>(
        IpoRequests::cancel(m_ready, *changed), [&](auto r, auto d) { m_proxy->EIPOCancelOrder(r, d); });
    EXPECT_EQ(IpoRequests::prompt(Step::Cancel, cancelReply, *cancelled).text, "撤单成功");
    EXPECT_EQ(received("ipo_cancel", "symbol"), changed->stock_code());
    EXPECT_EQ(received("ipo_cancel", "order_qty"), changed->order_qty());
    // A cancelled application stays in the list with status "4", so it can still be found by its
    // id.
    mine = applications();
    EXPECT_EQ(offerWith(mine, [&](const auto& a) { return a.order_id() == row->order_id(); })->order_status(),
              "4");
    // Cancelling again is refused with the broker's text.
    auto [againReply, again] = exchange<ResEIpoCancleorder>(
        IpoRequests::cancel(m_ready, *changed), [&](auto r, auto d) { m_proxy->EIPOCancelOrder(r, d); });
    // `changed` was read before the cancellation, so the second request repeats the first one's
    // order and the refusal comes from the broker's own record of it.
    const auto againPrompt = IpoRequests::prompt(Step::Cancel, againReply, *again);
    EXPECT_FALSE(againPrompt.success);
    EXPECT_EQ(againPrompt.text, "没有可撤销的认购申请");
}

TEST_F(IpoLocalBrokerTest, DemoOrganisationsSendTheFieldsOfTheirForms) {
    // The 90 percent offer is picked for each organisation, so the checks compare how the brokers
    // describe the same kind of offer.
    const auto financedOf = [](const std::vector<std::shared_ptr<TradeStuctData>>& listed) {
        return offerWith(listed, [](const auto& o) { return o.loanpercentage() == "90"; });
    };
    // From here the helpers speak for ZVQ. Each later login replaces the session, so the rows have
    // to be fetched again before they are used.
    logInAs("ZVQ");
    auto listed = offers();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(received("ipolist", "user_id"), m_ready.account->Tradeaccount());
    auto financed = financedOf(listed);
    ASSERT_TRUE(financed);
    EXPECT_EQ(IpoZVQForm::ratios(*financed), (std::vector<std::string>{"30", "50", "70"}));
    EXPECT_TRUE(financed->url().value_or("").starts_with("http")) << financed->url().value_or("");
    EXPECT_TRUE(financed->url().value_or("").ends_with(localmarket::BrokerIpoPages::kProspectusPath));
    EXPECT_EQ(financed->loan_day(), "7");

    logInAs("XKQ");
    // The list is a temporary, but the row outlives it because offerWith() returns a shared
    // pointer.
    financed = financedOf(offers());
    ASSERT_TRUE(financed);
    EXPECT_EQ(financed->loaninterest(), "3.5");
    EXPECT_EQ(financed->loan_day(), "8");

    logInAs("ZQK");
    listed = offers();
    financed = financedOf(listed);
    ASSERT_TRUE(financed);
    EXPECT_EQ(IpoZQKForm::minLoanRateText(*financed), "12%");
    EXPECT_EQ(financed->number_of_interest_days(), "7");
    const auto cashOnly = offerWith(listed, [](const auto& o) { return o.loanpercentage() == "0"; });
    ASSERT_TRUE(cashOnly);
    // A maximum loan of 0 percent leaves cash as the one way to pay.
    EXPECT_FALSE(IpoZQKForm::canFinance(*cashOnly));
    const auto zqkDetail = detailOf(*financed);
    ASSERT_TRUE(zqkDetail->recordsrate());
    // The reply's rate and flat-fee texts come in the interface's own words.
    const auto words = IpoZQKForm::localizedTierWords();
    // 65.59 is what 3.8% a year gives on this loan: 90000 × 0.038 × 7 / 365 = 65.589.
    EXPECT_EQ(
        IpoFormNumbers::twoDecimals(IpoZQKForm::tierInterest(*zqkDetail->recordsrate(), 90000, 7, words)),
        "65.59");
    // A loan of 2,000,000 falls in a tier with a flat fee, so the result is 100 and not the
    // product of a rate and days.
    EXPECT_EQ(IpoZQKForm::tierInterest(*zqkDetail->recordsrate(), 2'000'000, 7, words), 100);

    // WUE: the overflow rules on the rows, bands of ratios as fractions, and the amount alone as the fee.
    logInAs("WUE");
    // The rows are read as the trading broker's: WUE's price to show comes under its own spelling.
    const auto tradingOrg = AppUser::defaultUser().currTradeOrg();
    AppUser::defaultUser().setCurrTradeOrg(std::string("WUE"));
    listed = offers();
    AppUser::defaultUser().setCurrTradeOrg(tradingOrg);
    financed = financedOf(listed);
    ASSERT_TRUE(financed);
    EXPECT_GT(IpoFormNumbers::number(financed->offerprice()), 0) << financed->offerprice().value_or("");
    EXPECT_EQ(financed->allow_overflow(), "0");
    EXPECT_EQ(financed->include_marginvalue(), "1");
    EXPECT_GT(IpoWUEForm::interestDays(*financed), 1);
    const auto detail = detailOf(*financed);
    ASSERT_TRUE(detail->recordspercentage() && detail->recordsqty());
    KQDoveVideIPOApplyViewModel model;
    model.clean();
    model.maxLoanRate = "90%";
    model.marketCode = detail->market_code();
    model.stockCode = detail->stock_code();
    model.applyQty = detail->recordsqty()->at(1)->apply_qty();
    model.applyAmount = detail->recordsqty()->at(1)->apply_amount();
    model.loanType = "2";
    // The ratio goes in as the text "50", while interest() below takes the same ratio as the
    // fraction 0.5 to match the bands. Mixing the two scales would miss the band.
    IpoWUEForm::caculate(*financed, true, "50", *detail->recordspercentage(), model);
    const double loan = IpoFormNumbers::number(model.loanAmount);
    // The model's interest must agree with a direct calculation from its own loan amount, both at
    // two decimals.
    EXPECT_EQ(IpoFormNumbers::twoDecimals(IpoWUEForm::interest(*financed, *detail->recordspercentage(), loan,
                                                               IpoWUEForm::interestDays(*financed), 0.5)),
              model.loanInterest);
    const auto prompt = apply(model);
    EXPECT_TRUE(prompt.success) << prompt.text;
    EXPECT_EQ(received("ipo_apply", "order_fee"), model.applyAmount);
    EXPECT_EQ(received("ipo_apply", "user_id"), m_ready.account->Tradeaccount());
}

TEST_F(IpoLocalBrokerTest, RefusedOffersShowTheBrokersText) {
    const auto listed = offers();
    const auto notOnline = offerWith(listed, [](const auto& o) { return o.eipo() == "N"; });
    ASSERT_TRUE(notOnline);
    // An offer closed to online applications still has a detail with tiers; the refusal comes when
    // the application is sent.
    const auto notOnlineDetail = detailOf(*notOnline);
    const auto refusedOnline = apply(filled(*notOnline, *notOnlineDetail, 0, "0", "0"));
    EXPECT_FALSE(refusedOnline.success);
    EXPECT_EQ(refusedOnline.text, "此新股不接受网上认购");

    // The offer the broker refuses by script, with its own text.
    std::shared_ptr<TradeStuctData> scripted;
    // Applies in cash for the first tier of each listed offer and recognises the scripted one by
    // its refusal text. Applications that the broker accepts on the way are really placed.
    for (const auto& offer : listed) {
        const auto detail = detailOf(*offer);
        const auto prompt = apply(filled(*offer, *detail, 0, "0", "0"));
        if (prompt.text == localmarket::BrokerFundsDesk::kRefusalText) scripted = offer;
    }
    EXPECT_TRUE(scripted);

    // A financed application above the offer's maximum ratio is caught before anything is sent.
    const auto financed = offerWith(listed, [](const auto& o) { return o.loanpercentage() == "90"; });
    ASSERT_TRUE(financed);
    // 95 is above the listed maximum of 90. With loan type "0" the same ratio remains in the model
    // but no longer counts.
    auto tooMuch = filled(*financed, *detailOf(*financed), 0, "2", "95");
    EXPECT_FALSE(IpoRequests::ratioWithinMaximum(tooMuch));
    tooMuch.loanType = "0";
    EXPECT_TRUE(IpoRequests::ratioWithinMaximum(tooMuch));
}

TEST_F(IpoLocalBrokerTest, SilentBrokerGivesTheNoAnswerPromptOnce) {
    // Only the unanswered requests wait briefly: a loaded machine's answer to the others may outlast it.
    const auto replyWaitOf = [&](double seconds) {
        auto timing = m_proxy->timing();
        timing.replyTimeOut = seconds;
        m_proxy->setTiming(timing);
    };
    const double answeredWait = m_proxy->timing().replyTimeOut;
    const auto listed = offers();
    const auto cashOnly = offerWith(listed, [](const auto& o) { return o.loanpercentage() == "0"; });
    ASSERT_TRUE(cashOnly);
    // List and detail are fetched before the fault and the short wait are set, so both are
    // answered normally.
    const auto model = filled(*cashOnly, *detailOf(*cashOnly), 0, "0", "0");
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "ipo_apply"});
    replyWaitOf(0.4);
    const auto prompt = apply(model);
    // The normal wait returns before applications(), which needs a real answer.
    replyWaitOf(answeredWait);
    EXPECT_FALSE(prompt.success);
    EXPECT_EQ(prompt.text, IpoRequests::kTextNoAnswer);
    const auto roots = m_desk->peer().requestRoots();
    // The broker stored the silent application, so sending it again would have placed a second
    // one.
    EXPECT_EQ(std::count(roots.begin(), roots.end(), "ipo_apply"), 1) << "nothing is sent again";
    // The silent application reached the broker: it is found under the user's applications.
    EXPECT_EQ(applications().size(), 1u);

    // A silent list keeps what the tab shows: the completion sees no answer of its own.
    m_desk->peer().addFault({peers::TradeServerPeer::FaultKind::Silence, "ipolist"});
    // 0.4 seconds is far below the 20 that exchange() allows, so the completion fires on the
    // link's own timeout and check() decides the outcome. The fallback in exchange() would give
    // NoAnswer too, but would fail the test.
    replyWaitOf(0.4);
    auto [reply, list] = exchange<ResEIPOQueryList>(IpoRequests::list(m_ready, "2026/01/01", "2026/12/31"),
                                                    [&](auto r, auto d) { m_proxy->EIPOList(r, d); });
    EXPECT_EQ(reply, Reply::NoAnswer);
}

TEST_F(IpoLocalBrokerTest, RepliesForAnotherBrokerAreIgnored) {
    auto request = IpoRequests::list(m_ready, "2026/01/01", "2026/12/31");
    auto [reply, list] =
        exchange<ResEIPOQueryList>(request, [&](auto r, auto d) { m_proxy->EIPOList(r, d); });
    ASSERT_EQ(reply, Reply::Answered);
    // The reply is the same valid one in both checks, and just what it is compared with changes.
    // Another current broker makes it Ignored, even though the number matches; the right broker
    // with a different number makes it NoAnswer.
    EXPECT_EQ(IpoRequests::check(request->currcompany(), request->msgnum(), "ZVQ", *list), Reply::Ignored);
    EXPECT_EQ(IpoRequests::check(request->currcompany(), request->msgnum() + 1, m_ready.org, *list),
              Reply::NoAnswer);
    // Each request takes its own number from the link.
    auto second = IpoRequests::list(m_ready, "2026/01/01", "2026/12/31");
    exchange<ResEIPOQueryList>(second, [&](auto r, auto d) { m_proxy->EIPOList(r, d); });
    // Rising numbers keep a late reply to the first request from passing as the answer to the
    // second.
    EXPECT_GT(second->msgnum(), request->msgnum());
}

}  // namespace
}  // namespace kq::test
