/*
 * Checks the rows of text and colour that VQTermsDataRows builds for a single contract held in
 * memory. A helper fills a row model with computed analytics and a quote; the tests add lookups
 * and an optional underlying row, then read the result by position. Row order is therefore part of
 * what is tested, and missing inputs must come out as placeholder text.
 */
#include "features/warrant/core/VQTermsDataModel.h"

#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "platform/MarketClock.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// The sign of bullBear picks the kind of contract: above zero gives type 'N', otherwise 'W'. The
// clock is pinned to 2027-01-05, 175 days before the fund's date of 2027-06-29, so the computed
// figures do not depend on the day of the run.
std::shared_ptr<VQWarrantTableViewModel> contract(const std::string& code, int32_t bullBear) {
    auto model = VQWarrantTableViewModel::objectWithStockCode(code);
    auto info = std::make_shared<VQWarrantInfo>(code);
    VQWarrantInfo::Inputs in;
    in.fund = {400.0f, 20270629, 1000.0f, 10000, "00700"};
    in.securityType = bullBear > 0 ? 'N' : 'W';
    in.direction = 1;
    in.bullBear = bullBear;
    in.callPrice = 390;
    in.warrantPrice = 0.5f;
    in.corrStockPrice = 380;
    in.corrStockNominal = 380;
    info->calcWarrantInfo(in, MarketClock::at(20270105));
    model->setWarrantInfo(info);
    auto snap = std::make_shared<SnapShotInternet>();
    snap->setItemCode(code);
    snap->setStockName("TENCENT C");
    snap->setNominal(0.5f);
    snap->setLot(10000);
    model->setSnapShot(snap);
    return model;
}

TEST(VQTermsDataRows, WarrantPanelWithoutModelFigures) {
    auto model = contract("E13579", -1);
    VQTermsDataRows::Lookups lookups;
    lookups.corrStockCode = "E00700";
    lookups.corrStockName = "TENCENT";
    lookups.corrStockNominal = 380;
    const auto terms = VQTermsDataRows::termsRows(*model, 0, lookups);
    // Fatal, because the lines below index the vector and would read past its end if rows were
    // missing.
    ASSERT_EQ(terms.size(), 5u);
    EXPECT_EQ(terms[0].leftValue, "13579 TENCENT C");
    EXPECT_EQ(terms[0].rightValue, "2027/06/29");
    EXPECT_EQ(terms[1].leftValue, "00700 TENCENT");
    EXPECT_EQ(terms[3].rightValue, "10");
    EXPECT_EQ(terms[4].rightValue, "10000");

    VQWarrantTableViewModel underlying("E00700");
    const auto live = VQTermsDataRows::liveRows(*model, &underlying, 0, lookups);
    ASSERT_EQ(live.size(), 10u);
    EXPECT_EQ(live[5].leftValue, "--%");
    EXPECT_EQ(live[6].leftValue, "--%");  // the underlying's volatility of 0
    for (size_t row = 5; row < 10; ++row) {
        EXPECT_EQ(live[row].rightValue, "N/A") << live[row].rightTitle;
    }
    EXPECT_EQ(live[5].rightTitle, "vega");
    // The stock at 380 is under the fund's 400, which for direction 1 gives colour value 1.
    EXPECT_EQ(live[9].leftColorValue, 1);  // out of the money
    EXPECT_EQ(live[0].leftColorValue, VQTermsDataModel::kNoColor);
    // Without the underlying's row the volatility has nothing but its sign.
    EXPECT_EQ(VQTermsDataRows::liveRows(*model, nullptr, 0, lookups)[6].leftValue, "--%");
}

TEST(VQTermsDataRows, ContractPanelInEnglish) {
    auto model = contract("E61234", 1);
    VQTermsDataRows::Lookups lookups;
    lookups.lang = 3;
    const auto live = VQTermsDataRows::liveRows(*model, nullptr, 1, lookups);
    ASSERT_EQ(live.size(), 6u);
    EXPECT_EQ(live[5].rightValue, "--");
    EXPECT_EQ(live[4].rightTitle, "Diff between Call & Strike Pr.");
    EXPECT_EQ(live[0].rightColorValue, 1);
    EXPECT_EQ(live[0].leftColorValue, VQTermsDataModel::kNoColor);
    // No underlying: its price shows as missing.
    EXPECT_EQ(live[1].leftValue, "--");
    // An absent title becomes the same placeholder as an absent value.
    EXPECT_EQ(VQTermsDataModel::modelWithLeftTitle(std::nullopt, "", "x", std::nullopt).leftTitle, "--");
}

}  // namespace
}  // namespace kq
