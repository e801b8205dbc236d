/*
 * Checks the click-quote allowance as a plain state object, with no network behind it. Static
 * helpers build and match the account key and decide whether a count is asked for at all. An
 * instance then remembers the last count and whether a request is running: beginRemainRequest
 * takes the single slot, finishRemainRequest frees it and turns the reply into a tool tip, and
 * finishClick turns the answer to a click into what is shown, prompted or alerted.
 */
#include "features/trade/depth/core/ClickQuoteAllowance.h"
#include "platform/Bundle.h"

#include <gtest/gtest.h>

namespace kq::test {
namespace {

using Kind = ClickQuoteAllowance::Tooltip::Kind;

TEST(ClickQuoteAllowanceTest, KeyNamesTheOrganisationExactly) {
    EXPECT_EQ(ClickQuoteAllowance::accountKey("KQLM", "80000001"), "KQLM.80000001");
    struct Case {
        std::string_view key;
        std::string_view org;
        bool belongs;
    };
    // The organisation must equal the whole text before the first dot. "QVB.1.2" still belongs to
    // QVB, "QVB" without a dot belongs to nobody, and an empty organisation matches nothing, not
    // even ".123".
    const Case cases[] = {
        {"QVB.123", "QVB", true}, {"QVB.123", "QV", false}, {"QV.123", "QVB", false},
        {"XQVB.1", "QVB", false}, {"QVB.1.2", "QVB", true}, {"QVB", "QVB", false},
        {"QVB.123", "", false},   {".123", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClickQuoteAllowance::keyBelongsToOrg(c.key, c.org), c.belongs) << c.key << " " << c.org;
    }
}

TEST(ClickQuoteAllowanceTest, WhenTheRemainingCountIsAskedFor) {
    struct Case {
        int64_t hk;
        std::optional<std::string> account;
        std::optional<std::string> org;
        bool loggedIn;
        std::optional<std::string> key;
    };
    // Levels 1 and 2 both ask, 0 does not. An empty account or organisation counts as missing, so
    // no key such as ".80000001" is built.
    const Case cases[] = {
        {2, "80000001", "KQLM", true, "KQLM.80000001"},
        {1, "80000001", "KQLM", true, "KQLM.80000001"},
        {0, "80000001", "KQLM", true, std::nullopt},
        {2, std::nullopt, "KQLM", true, std::nullopt},
        {2, "", "KQLM", true, std::nullopt},
        {2, "80000001", "", true, std::nullopt},
        {2, "80000001", "KQLM", false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClickQuoteAllowance::remainKeyFor({c.hk, c.account, c.org, c.loggedIn}), c.key)
            << c.hk << " " << c.account.value_or("-") << " " << c.org.value_or("-") << " " << c.loggedIn;
    }
}

TEST(ClickQuoteAllowanceTest, OneRequestAtATimeAndRepliesOfAnotherBrokerClear) {
    ClickQuoteAllowance allowance;
    ASSERT_TRUE(allowance.beginRemainRequest());
    // A login while the view's own request runs: dropped.
    EXPECT_FALSE(allowance.beginRemainRequest());
    auto tooltip = allowance.finishRemainRequest("KQLM.80000001", std::string("KQLM"), 5, "");
    EXPECT_EQ(tooltip.kind, Kind::Count);
    EXPECT_EQ(tooltip.text, LocalizedString("Trade_shengyu") + "5" + LocalizedString("次"));
    EXPECT_EQ(allowance.numberOfClickOn(), 5);
    EXPECT_FALSE(allowance.isRequesting());

    // The user switched to QV meanwhile: QVB's reply clears the tool tip and keeps the count.
    ASSERT_TRUE(allowance.beginRemainRequest());
    tooltip = allowance.finishRemainRequest("QVB.123", std::string("QV"), 3, "");
    EXPECT_EQ(tooltip.kind, Kind::Clear);
    EXPECT_EQ(tooltip.text, "");
    EXPECT_EQ(allowance.numberOfClickOn(), 5);
    // A second begin succeeds, so a reply that was only cleared has still freed the slot. Without
    // an organisation the reply matches nobody and is cleared as well.
    ASSERT_TRUE(allowance.beginRemainRequest());
    EXPECT_EQ(allowance.finishRemainRequest("QVB.123", std::nullopt, 3, "").kind, Kind::Clear);

    ASSERT_TRUE(allowance.beginRemainRequest());
    tooltip =
        allowance.finishRemainRequest("QVB.123", std::string("QVB"), std::nullopt, "点击报价结余请求超时");
    EXPECT_EQ(tooltip.kind, Kind::Error);
    EXPECT_EQ(tooltip.text, "点击报价结余请求超时");
}

TEST(ClickQuoteAllowanceTest, WhatAClickQuoteAnswerLeadsTo) {
    struct Case {
        bool report;
        std::optional<int32_t> count;
        std::string error;
        bool shown;
        std::optional<int32_t> remaining;
        bool alert;
        std::optional<std::string> prompt;
    };
    // The alert needs both no report and a count of 0. In that case `remaining` stays empty, so
    // the count is not shown beside the alert. An absent count is not 0: it leads to the error
    // text alone, even when the report did come.
    const Case cases[] = {
        {true, 5, "", true, 5, false, std::nullopt},
        // The last paid-for quote is shown with its count of 0; the next click raises the alert.
        {true, 0, "", true, 0, false, std::nullopt},
        {false, 0, "", false, std::nullopt, true, std::nullopt},
        // The snapshot did not come but clicks remain: the count is shown.
        {false, 2, "", false, 2, false, std::nullopt},
        {false, std::nullopt, "帐户或密码错误!", false, std::nullopt, false, "帐户或密码错误!"},
        {true, std::nullopt, "查询点击报价结余超时", true, std::nullopt, false, "查询点击报价结余超时"},
    };
    for (const Case& c : cases) {
        ClickQuoteAllowance allowance;
        const auto outcome = allowance.finishClick(c.report, c.count, c.error);
        EXPECT_EQ(outcome.showReport, c.shown);
        EXPECT_EQ(outcome.remaining, c.remaining);
        EXPECT_EQ(outcome.alert, c.alert);
        EXPECT_EQ(outcome.error, c.prompt);
        // The count is stored in each case that brings one, also in the alert case where
        // `remaining` is withheld.
        if (c.count) {
            EXPECT_EQ(allowance.numberOfClickOn(), *c.count);
        }
    }
}

}  // namespace
}  // namespace kq::test
