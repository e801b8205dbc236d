/*
 * Checks the application form's arithmetic and the requests built from it, with no broker
 * involved. A record of plain text fields and a view-model go into the calculation, which writes
 * its figures back to the model, and the request builders read that same kind of model. Replies
 * are made by hand and passed through classification, prompt and row filtering. The case tables
 * hold the rules that differ by financing mode and by broker.
 */
#include <gtest/gtest.h>

#include "IpoRecords.h"
#include "features/trade/ipo/core/IpoCommonForm.h"
#include "features/trade/ipo/core/IpoRequests.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/ReqIpoModify.h"
#include "trade/messages/ReqIpolistDetail.h"
#include "trade/messages/ResEIPOQueryList.h"
#include "trade/messages/ResEIpoPlaceorder.h"

namespace kq::test {
namespace {

using Fields = std::map<std::string, std::string>;

TEST(IpoCommonForm, FiguresInEachFinancingMode) {
    struct Case {
        const char* name;
        Fields row;
        const char* loanType;
        bool financing;
        const char* loanText;
        const char* ratioText;
        const char* amount;
        const char* fee;  // for a change, the stored fee
        // Figures are compared as text. A ratio entered by the user stays as typed, 90, while one
        // derived from a loan amount comes out with two decimals, 50.00.
        const char* loanRate;
        const char* loan;
        const char* interest;
        const char* cash;
        const char* payable;
    };
    const Fields offer = {{"stoptime", "2020/07/02"},
                          {"tradedate", "2020/07/09"},
                          {"loaninterest", "0.05"},
                          {"loanamount", "50"},
                          {"cashamount", "20"}};
    // In a change, loanamount and loan_fee hold the earlier loan and its interest. One day costs
    // 9000 × 0.05 / 365, about 1.233, so 6 whole days give 7.40, and the stored fee of 50 makes
    // 1000 + 7.40 + 50 = 1057.40.
    Fields change = {{"loaninterest", "0.05"}, {"loanamount", "9000"}, {"loan_fee", "8.63"}};
    // Ratio case: 10000 at 90% borrows 9000, interest is 9000 × 0.05 × 7 / 365 = 8.63, cash is
    // 1000, and payable adds the row's 50 fee: 1058.63. Paying in cash adds the row's 20 instead
    // and no interest. A loan above the amount makes cash negative: -2000 + 11.51 + 50 = -1938.49.
    const std::vector<Case> cases = {
        {"ratio", offer, "2", true, "", "90", "10000", nullptr, "90", "9000.00", "8.63", "1000.00",
         "1058.63"},
        {"amount", offer, "1", true, "5,000", "", "10000", nullptr, "50.00", "5000.00", "4.79", "5000.00",
         "5054.79"},
        {"cash", offer, "0", false, "", "0", "10000", nullptr, "0", "0.00", "0.00", "10000.00", "10020.00"},
        {"amount before a tier", offer, "1", true, "", "", "", nullptr, "0.00", "0.00", "0.00", "0.00",
         "50.00"},
        {"loan above the amount", offer, "1", true, "12000", "", "10000", nullptr, "120.00", "12000.00",
         "11.51", "-2000.00", "-1938.49"},
        // A change without dates recovers 6 days from the stored interest (6.998 cut).
        {"change", change, "2", true, "", "90", "10000", "50", "90", "9000.00", "7.40", "1000.00", "1057.40"},
    };
    for (const auto& c : cases) {
        auto row = ipoRecord(c.row);
        KQDoveVideIPOApplyViewModel model;
        model.clean();
        // A non-null fee turns the row into a change. The flag and the stored fee must be set
        // before the calculation, which then takes the fee from the model, not from the row.
        if (c.fee) {
            row->setIsEIPO(true);
            model.applyHandingFee = c.fee;
        }
        model.applyAmount = c.amount;
        model.loanType = c.loanType;
        IpoCommonForm::Fields fields{c.financing, c.loanText, c.ratioText};
        const auto figures = IpoCommonForm::caculate(*row, fields, model);
        EXPECT_EQ(model.loanRate, c.loanRate) << c.name;
        EXPECT_EQ(model.loanAmount, c.loan) << c.name;
        EXPECT_EQ(model.loanInterest, c.interest) << c.name;
        EXPECT_EQ(model.userNeedCash, c.cash) << c.name;
        EXPECT_EQ(model.payable, c.payable) << c.name;
        EXPECT_EQ(figures.payable, c.payable) << c.name;
    }
}

TEST(IpoCommonForm, InterestDaysAndMaximumLoan) {
    // The gap is counted without sign, so swapped dates also give 7, and a time of day is ignored.
    // A missing or unreadable date gives 0.
    const auto days = [](Fields fields) { return IpoCommonForm::interestDays(*ipoRecord(fields)); };
    EXPECT_EQ(days({{"stoptime", "2020/07/02"}, {"tradedate", "2020/07/09"}}), 7);
    EXPECT_EQ(days({{"stoptime", "2020/07/09"}, {"tradedate", "2020/07/02"}}), 7);
    EXPECT_EQ(days({{"stoptime", "2019/12/30"}, {"tradedate", "2020/01/08"}}), 9);
    EXPECT_EQ(days({{"stoptime", "2020-07-02 12:00:00"}, {"tradedate", "2020-07-09"}}), 7);
    EXPECT_EQ(days({{"stoptime", "2020/07/02"}}), 0);
    EXPECT_EQ(days({{"stoptime", "soon"}, {"tradedate", "2020/07/09"}}), 0);
    EXPECT_EQ(IpoCommonForm::maxLoanAmount("10000", "90"), "9000.00");
    EXPECT_EQ(IpoCommonForm::maxLoanAmount(std::nullopt, "90"), "0.00");
}

// The link stays unset, which is enough here because the requests are built but not sent.
IpoSession::Ready readyFor(const char* org) {
    IpoSession::Ready ready;
    ready.org = org;
    ready.account = std::make_shared<UserTradeAccountInfor>();
    ready.account->setAe_account("AE1");
    ready.account->setTradeaccount("80000001");
    ready.account->setTradepassword("secret");
    return ready;
}

TEST(IpoRequests, ApplicationAndChangeDiffer) {
    KQDoveVideIPOApplyViewModel model;
    model.clean();
    model.applyAmount = "10000.00";
    model.applyHandingFee = "50.50";
    model.applyQty = "1000";
    model.loanRate = "";
    model.marketCode = "HKG";
    model.stockCode = "08017";
    model.orderid = "E1";
    struct Case {
        const char* org;
        std::optional<std::string> loanType;
        const char* applyLoanType;
        const char* applyFee;
    };
    // KQLM sends the exact sum as the fee, 10000.00 + 50.50 = 10050.5 without the trailing zero;
    // WJX sends the handling fee as it stands. An application turns a missing or empty loan type
    // into "0".
    const std::vector<Case> cases = {
        {"KQLM", std::nullopt, "0", "10050.5"},
        {"KQLM", std::string(), "0", "10050.5"},
        {"KQLM", std::string("2"), "2", "10050.5"},
        {"WJX", std::string("1"), "1", "50.50"},
        // WUE's window sends the amount alone as the fee.
        {"WUE", std::string("2"), "2", "10000.00"},
    };
    for (const auto& c : cases) {
        model.loanType = c.loanType;
        const auto apply = IpoRequests::apply(readyFor(c.org), model);
        EXPECT_EQ(apply->loan_type(), c.applyLoanType) << c.org;
        EXPECT_EQ(apply->order_fee(), c.applyFee) << c.org;
        EXPECT_EQ(apply->trade_fee(), std::nullopt);
        EXPECT_EQ(apply->currcompany(), c.org);
        EXPECT_EQ(apply->password(), "secret");
        // A change sends the amount alone as its fee for each of these brokers, and names the
        // application it alters by order id.
        const auto modify = IpoRequests::modify(readyFor(c.org), model);
        EXPECT_EQ(modify->loan_type(), c.loanType) << "a change keeps the type as the form left it";
        EXPECT_EQ(modify->order_fee(), "10000.00");
        EXPECT_EQ(modify->order_id(), "E1");
    }
    // The sum is exact: 0.1 + 0.2 is 0.3.
    model.applyAmount = "0.1";
    model.applyHandingFee = "0.2";
    EXPECT_EQ(IpoRequests::apply(readyFor("KQLM"), model)->order_fee(), "0.3");
    // One unreadable operand makes the whole sum 0, not 0.1.
    model.applyHandingFee = "abc";
    EXPECT_EQ(IpoRequests::apply(readyFor("KQLM"), model)->order_fee(), "0");
}

TEST(IpoRequests, RatioCheckAndDetailDates) {
    struct Case {
        const char* loanType;
        const char* maxRate;
        const char* rate;
        bool passes;
    };
    // Type "0" passes even with 100 against 90%. The comparison is numeric, since as text "90"
    // would exceed "100%". A maximum of "--" refuses 10, while an empty ratio passes.
    const std::vector<Case> cases = {
        {"2", "90%", "100", false}, {"2", "100%", "90", true}, {"2", "--", "10", false},
        {"0", "90%", "100", true},  {"1", "90%", "90", true},  {"2", "90%", "", true},
    };
    for (const auto& c : cases) {
        KQDoveVideIPOApplyViewModel model;
        model.loanType = c.loanType;
        model.maxLoanRate = c.maxRate;
        model.loanRate = c.rate;
        EXPECT_EQ(IpoRequests::ratioWithinMaximum(model), c.passes) << c.maxRate << " " << c.rate;
    }
    const auto row = ipoRecord({{"starttime", "2020-03-02"}, {"stock_code", "08017"}});
    // KQLM asks from the row's own start date, rewritten with slashes, and takes just the end from
    // the given range.
    auto detail = IpoRequests::detail(readyFor("KQLM"), *row, "2020/01/01", "2020/12/31", 20210531);
    EXPECT_EQ(detail->begin_date(), "2020/03/02");
    EXPECT_EQ(detail->end_date(), "2020/12/31");
    // WJX counts three months each way from the day passed in. From 31 May 2021 the earlier end
    // falls on 28 February, as that month has no 31st.
    detail = IpoRequests::detail(readyFor("WJX"), *row, "2020/01/01", "2020/12/31", 20210531);
    EXPECT_EQ(detail->begin_date(), "2021/02/28");
    EXPECT_EQ(detail->end_date(), "2021/08/31");
}

TEST(IpoRequests, PromptsAndHostileReplies) {
    using Step = IpoRequests::Step;
    using Reply = IpoRequests::Reply;
    ResEIpoPlaceorder refused;
    // A refusal without text falls back to the failure wording of its step; text from the broker
    // replaces that.
    refused.setResult(0);
    EXPECT_EQ(IpoRequests::prompt(Step::Apply, Reply::Answered, refused).text, "申购失败");
    EXPECT_EQ(IpoRequests::prompt(Step::Cancel, Reply::Answered, refused).text, "撤单失败");
    EXPECT_EQ(IpoRequests::prompt(Step::Modify, Reply::Answered, refused).text, "改单失败");
    refused.setErr_msg("<b>额度已满</b>");
    // The text goes to the prompt as it came; the prompt shows it as plain text.
    EXPECT_EQ(IpoRequests::prompt(Step::Apply, Reply::Answered, refused).text, "<b>额度已满</b>");
    EXPECT_EQ(IpoRequests::prompt(Step::Apply, Reply::NoAnswer, refused).text, IpoRequests::kTextNoAnswer);

    // Message numbers that are not numbers, or belong to another request, are no answer.
    ResEIpoPlaceorder reply;
    // 99999999999 does not fit in 32 bits and must not wrap into some other number; 122 is
    // readable but is not the 121 that was sent.
    for (const char* number : {"", "abc", "-", "99999999999", "122"}) {
        reply.setMsgnum(std::string(number));
        EXPECT_EQ(IpoRequests::check(std::string("KQLM"), 121, "KQLM", reply), Reply::NoAnswer) << number;
    }
    reply.setMsgnum(std::string("121"));
    EXPECT_EQ(IpoRequests::check(std::string("KQLM"), 121, "KQLM", reply), Reply::Answered);
    EXPECT_EQ(IpoRequests::check(std::nullopt, 121, "KQLM", reply), Reply::Ignored);

    // Offers of WUE are cut at the broker's own time; rows missing are skipped, not fatal.
    ResEIPOQueryList list;
    TradeRecords records;
    records.push_back(ipoRecord(
        {{"current_time", "2026/03/05  12:00:01"}, {"internet_cutofftime", "2026/03/05  12:00:00"}}));
    records.push_back(nullptr);
    records.push_back(ipoRecord(
        {{"current_time", "2026/03/05  12:00:00"}, {"internet_cutofftime", "2026/03/05  12:00:00"}}));
    list.setRecords(records);
    // The row at exactly 12:00:00 stays and the one a second past its cut-off goes. KQLM has no
    // such cut and loses just the null row.
    EXPECT_EQ(IpoRequests::offersOf(list, "WUE").size(), 1u);
    EXPECT_EQ(IpoRequests::offersOf(list, "KQLM").size(), 2u);
    EXPECT_TRUE(IpoRequests::offersOf(ResEIPOQueryList{}, "KQLM").empty());
}

}  // namespace
}  // namespace kq::test
