/*
 * Runs the money side of the terminal against the local broker: share offers, deposits and
 * withdrawals, sub-accounts, device unbinding and password resets. SetUp logs the demo account in,
 * and the tests then build requests with accountRequest and send them through m_proxy, with wait
 * turning the asynchronous replies into return values. Results are checked twice where possible,
 * in the reply and in what the broker then holds, such as cash balances, stored vouchers or the
 * password in its book. Steps within a test build on one another, since later requests use ids and
 * balances from earlier replies.
 */
#include "LocalBrokerFixture.h"

#include "localmarket/BrokerFundsDesk.h"
#include "localmarket/BrokerMoney.h"
#include "platform/Crypto.h"
#include "trade/link/TradeOrderLedger.h"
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
#include "trade/messages/ReqQueryCash.h"

#include <algorithm>
#include <random>

namespace kq::test {
namespace {

using localmarket::BrokerMoney;

// The money desk of the local broker through the terminal's session, with the demo account.
class TradeMoneyLocalBrokerTest : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        // The base fixture goes first because connectToDesk and deskLogin are used right after it.
        // A failed assertion here keeps the test body from running, so the tests can use m_proxy
        // without checking it.
        TradeLinkLocalBrokerTest::SetUp();
        std::string message;
        m_proxy = connectToDesk(&message);
        ASSERT_TRUE(m_proxy) << message;
        ASSERT_TRUE(m_proxy->tradeLogins(deskLogin()));
        m_proxy->setIsLogining(true);
    }

    const std::string& account() const { return m_desk->settings().account; }

    // Fills in the account and password that the desk's settings hold, leaving the caller only the
    // fields special to the request.
    template <class Req>
    std::shared_ptr<Req> accountRequest() const {
        auto request = std::make_shared<Req>();
        request->setUser_id(account());
        request->setPassword(m_desk->settings().password);
        return request;
    }

    // Turns a callback operation into a plain call: the operation receives a completion to pass
    // on, and this loops until that completion has stored a reply. Res has to be named by the
    // caller, as it cannot be deduced from a lambda.
    template <class Res>
    std::shared_ptr<Res> wait(const std::function<void(TradeCompletion<Res>)>& operation) {
        // Kept where a completion that comes after the wait gave up still finds it.
        const auto reply = std::make_shared<std::shared_ptr<Res>>();
        operation([reply](std::shared_ptr<Res> r) { *reply = std::move(r); });
        EXPECT_TRUE(runUntil([&] { return *reply != nullptr; }, std::chrono::seconds(20)));
        // After a time-out the failure is already recorded, and an empty reply is returned instead
        // of null so that callers can read its fields.
        return *reply ? *reply : std::make_shared<Res>();
    }

    // The Hong Kong dollars held (frozen) and available, as the cash reply gives them.
    std::pair<std::string, std::string> hongKongCash() {
        auto request = accountRequest<ReqQueryCash>();
        request->setIsReqData(true);
        const auto cash = wait<ResQueryCash>([&](auto done) { m_proxy->tradequerycash(request, done); });
        const auto& map = cash->currenyMap();
        const auto it = map.find("HKD");
        if (it == map.end()) {
            ADD_FAILURE() << "no HKD row";
            return {};
        }
        return {it->second->frozen_bal().value_or(""), it->second->avail_balance().value_or("")};
    }

    // Asks the broker anew on each call, so a list fetched before a change does not show it.
    std::shared_ptr<ResEIpoQueryOrder> applications() {
        auto query = accountRequest<ReqIpoQuery>();
        return wait<ResEIpoQueryOrder>([&](auto done) { m_proxy->EIPOOrderQuery(query, done); });
    }

    std::shared_ptr<TradeProxy> m_proxy;
};

// The offer list states the broker's current time: a reading of its clock within the list's round trip, where
// the first login, which names no login before it, gave none.
TEST_F(TradeMoneyLocalBrokerTest, TheOfferListsTimeMeasuresTheBrokersClock) {
    const std::string org = m_desk->settings().org;
    const TradeOrderLedger& ledger = *m_proxy->orderLedger();
    // Has to be checked before the list is requested, as it shows that the login alone gave no
    // clock reading.
    ASSERT_FALSE(ledger.clockMeasured(org));
    auto listRequest = accountRequest<ReqIpolist>();
    listRequest->setMarket_code("HKG");
    const auto list = wait<ResEIPOQueryList>([&](auto done) { m_proxy->EIPOList(listRequest, done); });
    ASSERT_EQ(list->result(), 1) << list->err_msg().value_or("");
    EXPECT_TRUE(ledger.clockMeasured(org));
    EXPECT_TRUE(ledger.clockOffset(org));
}

// Takes one application through its life: listed, applied for at the first tier, changed to the
// third, refused a wrong quantity, then withdrawn. The HKD cash is read before the application and
// after each accepted step.
TEST_F(TradeMoneyLocalBrokerTest, IpoIsListedAppliedForChangedAndWithdrawn) {
    auto listRequest = accountRequest<ReqIpolist>();
    listRequest->setMarket_code("HKG");
    const auto list = wait<ResEIPOQueryList>([&](auto done) { m_proxy->EIPOList(listRequest, done); });
    ASSERT_EQ(list->result(), 1) << list->err_msg().value_or("");
    ASSERT_TRUE(list->records());
    ASSERT_GE(list->records()->size(), 1u);
    const auto offer = list->records()->front();
    const std::string code = offer->stock_code().value_or("");
    ASSERT_FALSE(code.empty());
    EXPECT_FALSE(offer->lot_size().value_or("").empty());
    // The local broker is outside the ZuvaRozar family: the period is cut to its dates.
    EXPECT_EQ(offer->starttime().value_or("").find(' '), std::string::npos);

    auto detailRequest = accountRequest<ReqIpolistDetail>();
    detailRequest->setMarket_code("HKG");
    detailRequest->setStock_code(code);
    detailRequest->setEiponum(offer->eiponum());
    const auto detail =
        wait<ResEIpoDetailList>([&](auto done) { m_proxy->EIPOlistdetail(detailRequest, done); });
    ASSERT_EQ(detail->result(), 1) << detail->err_msg().value_or("");
    ASSERT_TRUE(detail->recordsqty());
    // Three tiers are needed because the first and the third are used below, at indexes 0 and 2.
    ASSERT_GE(detail->recordsqty()->size(), 3u);
    ASSERT_TRUE(detail->recordsrate() && detail->recordspercentage());
    EXPECT_FALSE(detail->recordsrate()->empty());
    EXPECT_FALSE(detail->recordspercentage()->empty());
    EXPECT_EQ(detail->stock_code(), code);
    const auto& one = *detail->recordsqty()->at(0);
    const auto& three = *detail->recordsqty()->at(2);

    // Later balances are compared with this first reading, so money the account already had on
    // hold cancels out.
    const auto [frozenBefore, availableBefore] = hongKongCash();
    // Compares amounts as whole numbers rather than text. Text that cannot be parsed, an empty one
    // included, becomes -1, which the check for a fee above zero would catch.
    const auto units = [](const std::string& text) { return BrokerMoney::parse(text).value_or(-1); };

    auto apply = accountRequest<ReqIpoApply>();
    apply->setMarket_code("HKG");
    apply->setStock_code(code);
    // Quantity and amount come from the same tier row, so that they agree with each other.
    apply->setOrder_qty(one.apply_qty());
    apply->setApply_amount(one.apply_amount());
    apply->setLoan_type("0");
    const auto applied = wait<ResEIpoPlaceorder>([&](auto done) { m_proxy->EIPOPlaceOrder(apply, done); });
    ASSERT_EQ(applied->result(), 1) << applied->err_msg().value_or("");
    const std::string orderId = applied->order_id().value_or("");
    ASSERT_FALSE(orderId.empty());
    // The application holds its amount and the cash application's handling fee the offer row names.
    const int64_t fee = units(offer->cashamount().value_or(""));
    EXPECT_GT(fee, 0);
    auto [frozen, available] = hongKongCash();
    // For example, with an amount of 5000 and a fee of 50, frozen rises by 5050 and available
    // falls by the same 5050.
    EXPECT_EQ(units(frozen) - units(frozenBefore), units(one.apply_amount().value_or("")) + fee);
    EXPECT_EQ(units(availableBefore) - units(available), units(one.apply_amount().value_or("")) + fee);
    auto listed = applications();
    ASSERT_TRUE(listed->records());
    ASSERT_EQ(listed->records()->size(), 1u);
    EXPECT_EQ(units(listed->records()->front()->applyfee().value_or("")), fee);
    EXPECT_EQ(listed->records()->front()->order_id(), orderId);
    EXPECT_EQ(listed->records()->front()->order_qty(), one.apply_qty());
    EXPECT_EQ(listed->records()->front()->order_status(), "5");

    auto modify = accountRequest<ReqIpoModify>();
    modify->setMarket_code("HKG");
    modify->setStock_code(code);
    // The change refers to the application by the order id that the broker returned when it was
    // placed.
    modify->setOrder_id(orderId);
    modify->setOrder_qty(three.apply_qty());
    modify->setApply_amount(three.apply_amount());
    modify->setLoan_type("0");
    const auto modified =
        wait<ResEIpoModifyOrder>([&](auto done) { m_proxy->EIPOModifyOrder(modify, done); });
    ASSERT_EQ(modified->result(), 1) << modified->err_msg().value_or("");
    // The new hold replaces the old one. Measured from the first reading it is the third tier's
    // amount plus a single fee, not both tiers added up or the fee taken twice.
    std::tie(frozen, available) = hongKongCash();
    EXPECT_EQ(units(frozen) - units(frozenBefore), units(three.apply_amount().value_or("")) + fee);
    listed = applications();
    EXPECT_EQ(listed->records()->front()->order_qty(), three.apply_qty());

    // A quantity off the tiers is refused and changes nothing.
    modify->setOrder_qty("7");
    // Only the quantity differs from the request just accepted, so the refusal is due to it.
    const auto refused = wait<ResEIpoModifyOrder>([&](auto done) { m_proxy->EIPOModifyOrder(modify, done); });
    EXPECT_EQ(refused->result(), 0);
    EXPECT_FALSE(refused->err_msg().value_or("").empty());

    auto cancel = accountRequest<ReqIpocancel>();
    cancel->setMarket_code("HKG");
    cancel->setStock_code(code);
    cancel->setOrder_id(orderId);
    // Quotes the third tier's quantity, the one in force, since the change to 7 was refused.
    cancel->setOrder_qty(three.apply_qty());
    const auto cancelled =
        wait<ResEIpoCancleorder>([&](auto done) { m_proxy->EIPOCancelOrder(cancel, done); });
    ASSERT_EQ(cancelled->result(), 1) << cancelled->err_msg().value_or("");
    std::tie(frozen, available) = hongKongCash();
    // Amount and fee are both released: the texts equal the first reading exactly.
    EXPECT_EQ(frozen, frozenBefore);
    EXPECT_EQ(available, availableBefore);
    listed = applications();
    // The withdrawn application stays in the list; its status goes from "5" to "4".
    EXPECT_EQ(listed->records()->front()->order_status(), "4");
}

// Sends one picture by two routes, as a data URL in a deposit notice and as bare Base64 in a bank
// transfer, and compares what the broker stored with the original bytes. The cash movements and
// the transfer history are then read back.
TEST_F(TradeMoneyLocalBrokerTest, VouchersOfTwoMegabytesReachTheBrokerIntact) {
    // A picture of 2 MiB of noise: its Base64 and the frame that carries it are well above the terminals'
    // receive cap, and under the local broker's.
    Bytes picture(2u << 20);
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (auto& byte : picture) {
        byte = static_cast<uint8_t>(random());
    }
    const std::string base64 = Crypto::base64Encode(picture);
    // Base64 writes 4 characters for 3 bytes, so the 2097152 bytes become about 2.8 million
    // characters.
    ASSERT_GT(base64.size(), 2u << 20);
    // Building, carrying and reading frames of megabytes at both ends takes seconds under the sanitizers on a
    // loaded machine: what is checked here is the bytes, not the reply's deadline.
    TradeProxy::Timing timing = m_proxy->timing();
    timing.replyTimeOut = 120;
    m_proxy->setTiming(timing);

    auto banks = accountRequest<KQQueryBankAccountReq>();
    const auto accounts =
        wait<KQQueryBankAccountRes>([&](auto done) { m_proxy->requestBankList(banks, done); });
    ASSERT_EQ(accounts->result(), 1) << accounts->err_msg().value_or("");
    ASSERT_TRUE(accounts->list());
    ASSERT_EQ(accounts->list()->size(), 2u);
    // The notice and the transfer both use this first account, and the history row is compared
    // with its bank id.
    const auto bank = accounts->list()->front();

    auto notice = accountRequest<KQQueryCashInReq>();
    notice->setAmount("1000.50");
    notice->setCcy_code("HKD");
    notice->setBank_id(bank->bank_id());
    notice->setBank_user_id(bank->bank_user_id());
    notice->setAccess_type("2");
    notice->setDate("2026-12-18");
    notice->setTransfer_method("1");
    // The prefix belongs to the data URL only: the stored voucher must equal the picture without
    // it.
    notice->setIasia_img_file("data:image/png;base64," + base64);
    const auto noticed = wait<KQQueryCashInRes>([&](auto done) { m_proxy->requestCashIN(notice, done); });
    ASSERT_EQ(noticed->result(), 1) << noticed->err_msg().value_or("");

    auto transfer = accountRequest<KQBankTransferReq>();
    transfer->setBank_id(bank->bank_id());
    transfer->setBank_user_id(bank->bank_user_id());
    transfer->setCompany_id(bank->company_code());
    // Bank id and account number travel joined by a comma in one field.
    transfer->setBank_corp(bank->bank_id().value_or("") + "," + bank->bank_account().value_or(""));
    transfer->setBank_type("2");
    transfer->setAccess_type("2");
    transfer->setTransfer_type("1");
    transfer->setCcy_code(bank->ccy());
    transfer->setAmount("2000");
    transfer->setFile_name("12345.png");
    // The length is that of the decoded picture, 2097152, not of the longer Base64 text.
    transfer->setFile_length(std::to_string(picture.size()));
    transfer->setBase64_code(base64);
    const auto transferred =
        wait<KQBankTransferRes>([&](auto done) { m_proxy->requestBankTransfer(transfer, done); });
    ASSERT_EQ(transferred->result(), 1) << transferred->err_msg().value_or("");

    // One voucher from the notice and one from the transfer; both must be filed under the
    // logged-in account.
    const auto vouchers = m_desk->funds().vouchers();
    ASSERT_EQ(vouchers.size(), 2u);
    for (const auto& voucher : vouchers) {
        SCOPED_TRACE(voucher.root);
        EXPECT_EQ(voucher.account, account());
        EXPECT_TRUE(voucher.bytes == picture);
    }

    // A withdrawal notice too, then both notices and the transfer in the cash movements, in progress.
    auto out = accountRequest<KQQueryCashOutReq>();
    out->setAmount("10");
    out->setCcy_code("USD");
    out->setBank_id("902");
    const auto withdrawn = wait<KQQueryCashOutRes>([&](auto done) { m_proxy->requestCashOut(out, done); });
    ASSERT_EQ(withdrawn->result(), 1) << withdrawn->err_msg().value_or("");
    auto cashio = accountRequest<KQCashIOReq>();
    const auto moves = wait<KQCashIORes>([&](auto done) { m_proxy->reqestCashIO(cashio, done); });
    ASSERT_EQ(moves->result(), 1);
    ASSERT_TRUE(moves->list());
    std::vector<std::pair<std::string, std::string>> pending;
    for (const auto& row : *moves->list()) {
        // Comparing with an optional also skips rows that have no status at all, besides those
        // with another one.
        if (row->status() == std::optional<std::string>("N")) {
            pending.emplace_back(row->cash_io_type().value_or(""), row->occur_balance().value_or(""));
        }
    }
    // The order of the rows counts as well. Amounts come back with two decimals, so "2000" is now
    // "2000.00", and the withdrawal of "10" has turned negative.
    EXPECT_EQ(pending, (std::vector<std::pair<std::string, std::string>>{
                           {"1", "1000.50"}, {"1", "2000.00"}, {"2", "-10.00"}}));

    auto history = accountRequest<KQQueryHisTransferReq>();
    const auto [today, now] = localmarket::BrokerBook::chinaNow();
    // Begin and end are the same day, so the range has to include both its ends for the transfer
    // to be found.
    history->setBegin_date(today);
    history->setEnd_date(today);
    const auto transfers =
        wait<KQQueryHisTransferRes>([&](auto done) { m_proxy->requestHisTransfer(history, done); });
    ASSERT_EQ(transfers->result(), 1) << transfers->err_msg().value_or("");
    EXPECT_EQ(transfers->strresult(), "1");
    ASSERT_TRUE(transfers->list());
    // Only the bank transfer is listed here; the two notices appear among the cash movements but
    // not in this history.
    ASSERT_EQ(transfers->list()->size(), 1u);
    const auto& row = *transfers->list()->front();
    EXPECT_EQ(row.amount(), "2000.00");
    EXPECT_EQ(row.transfer_type(), "1");
    EXPECT_EQ(row.bank_id(), bank->bank_id());
    EXPECT_FALSE(row.initialize_date().value_or("").empty());
    // The time the records table shows carries its day.
    std::string day = today;
    // chinaNow writes the day with slashes and the transfer time uses dashes, so the day is
    // converted before the two are compared.
    std::replace(day.begin(), day.end(), '/', '-');
    const std::string time = row.transfer_time().value_or("");
    // The first 11 characters are the ten of the day and a space. With eight for the time that
    // makes 19, as in "2026-12-18 09:30:00".
    EXPECT_EQ(time.substr(0, 11), day + " ") << time;
    EXPECT_EQ(time.size(), 19u) << time;

    // A deposit whose voucher is cut short is refused.
    transfer->setBase64_code(base64.substr(0, 4096));
    // 4096 characters are a whole number of Base64 groups and decode to 3072 bytes, so the text is
    // still well formed; what no longer fits is the file length of 2097152 sent with it.
    const auto cut =
        wait<KQBankTransferRes>([&](auto done) { m_proxy->requestBankTransfer(transfer, done); });
    EXPECT_EQ(cut->result(), 0);
}

// The password reset comes after the requests made by accountRequest, because those carry the
// password from the desk's settings and the reset replaces it in the broker's book.
TEST_F(TradeMoneyLocalBrokerTest, SubAccountsMovementsResetAndUnbinding) {
    const auto subAccounts = wait<ResQueryAccountInfor>(
        [&](auto done) { m_proxy->tradequeryAccountInfor(accountRequest<ReqAccountInfor>(), done); });
    ASSERT_EQ(subAccounts->result(), 1);
    ASSERT_TRUE(subAccounts->records());
    ASSERT_EQ(subAccounts->records()->size(), 2u);
    EXPECT_EQ(subAccounts->records()->front()->account(), account());

    const auto stock =
        wait<KQStockIORes>([&](auto done) { m_proxy->reqestStockIO(accountRequest<KQStockIOReq>(), done); });
    EXPECT_EQ(stock->result(), 1);
    // Checks only that a list is there; it may be empty.
    EXPECT_TRUE(stock->list());

    auto unbind = accountRequest<KQUnbindDeviceReq>();
    // A wrong code comes first. The same request is then sent again with the right one, which
    // shows that a refused attempt does not block the next.
    unbind->setOtpcode("000000");
    auto unbound =
        wait<KQUnbindDeviceRes>([&](auto done) { m_proxy->tradeUnbindDeviceWithReq(unbind, done); });
    EXPECT_EQ(unbound->result(), 0);
    unbind->setOtpcode(m_desk->settings().otpCode);
    unbound = wait<KQUnbindDeviceRes>([&](auto done) { m_proxy->tradeUnbindDeviceWithReq(unbind, done); });
    EXPECT_EQ(unbound->result(), 1) << unbound->err_msg().value_or("");

    // The phone form: the SMS code proves the number, the new password travels in "extra".
    auto reset = std::make_shared<KQ_reset_pwd_Req>();
    reset->setUser_id("91234567");
    // The phone number stands in for the user id as well, and no account is named: the broker has
    // to find the account by its number.
    reset->setPhoneNumber("91234567");
    reset->setArea_code("852");
    reset->setPhoneCaptcha(m_desk->settings().otpCode);
    reset->setResetPassword("n3wPassw0rd");
    reset->setReset_type("0");
    const auto resetDone =
        wait<KQ_reset_pwd_Res>([&](auto done) { m_proxy->request_reset_pwd(reset, done); });
    ASSERT_EQ(resetDone->result(), 1) << resetDone->err_msg().value_or("");
    // Asks the broker's book under the account's own id, which proves that the phone number led to
    // this account and that the new password took effect.
    EXPECT_TRUE(m_desk->book().checkPassword(account(), "n3wPassw0rd"));
    // An identity number that is not the account's proves nothing.
    auto byId = std::make_shared<KQ_reset_pwd_Req>();
    byId->setUser_id(account());
    byId->setVerify_key("Z9999999");
    const auto refused = wait<KQ_reset_pwd_Res>([&](auto done) { m_proxy->request_reset_pwd(byId, done); });
    EXPECT_EQ(refused->result(), 0);
    // The password set by the phone reset still holds, so the refused request changed nothing.
    EXPECT_TRUE(m_desk->book().checkPassword(account(), "n3wPassw0rd"));
}

}  // namespace
}  // namespace kq::test
