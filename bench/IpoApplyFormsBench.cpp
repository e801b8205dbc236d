// One keystroke in each broker's IPO apply form: every form's figures recomputed for an offer with 20
// quantity tiers and 20 financing tiers, as typing a ratio or a loan amount does.
#include <benchmark/benchmark.h>

#include "features/trade/ipo/core/IpoCommonForm.h"
#include "features/trade/ipo/core/IpoDoveVideForm.h"
#include "features/trade/ipo/core/IpoLedrinoxForm.h"
#include "features/trade/ipo/core/IpoWUEForm.h"
#include "features/trade/ipo/core/IpoWUEFundsCheck.h"
#include "features/trade/ipo/core/IpoZQKForm.h"
#include "features/trade/ipo/core/IpoZVQForm.h"
#include "trade/messages/TradeEIPOData.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace {

using namespace kq;

// Shared length of the three lists. At 20, the 0.05-wide ratio bands run exactly from 0.00 to
// 1.00, so a larger count would also push them past 1.
constexpr int kTiers = 20;

struct Offer {
    TradeStuctData row;
    ResEIpoDetailList::Tiers quantities;
    ResEIpoDetailList::Tiers loans;  // ranges of the loan, ZQK's
    ResEIpoDetailList::Tiers bands;  // bands of the ratio, WUE's
    TradeStuctData cash;
};

Offer twentyTierOffer() {
    Offer offer;
    offer.row.setLoanpercentage("90");
    offer.row.setLoaninterest("0.05");
    offer.row.setLoanamount("100");
    offer.row.setCashamount("50");
    offer.row.setLoan_day("7");
    offer.row.setStoptime("2026/12/23");
    offer.row.setTradedate("2026/12/30");
    offer.row.setNumber_of_interest_days("7");
    offer.row.setDatebegins_sf("2026/12/20");
    offer.row.setDateends_sf("2026/12/27");
    offer.row.setAllow_overflow("3");
    offer.row.setInclude_marginvalue("1");
    offer.row.setOther_loan_ratio("");
    for (int i = 0; i < kTiers; ++i) {
        auto quantity = std::make_shared<TradeEIPOData>();
        // Tiers grow linearly, from 1000 shares at "5050.50" to 20000 shares at "101010.00".
        quantity->setApply_qty(std::to_string(1000 * (i + 1)));
        quantity->setApply_amount(fmt::format("{:.2f}", 5050.5 * (i + 1)));
        offer.quantities.push_back(quantity);
        auto loan = std::make_shared<TradeEIPOData>();
        // Neighbouring ranges share an endpoint: "0 - 50000", then "50000 - 100000", up to "950000
        // - 1000000".
        loan->setLoan_amount(fmt::format("{} - {}", 50000 * i, 50000 * (i + 1)));
        // Tiers 4, 9, 14 and 19 carry the flat-fee wording and the other sixteen a percentage,
        // such as 3.0% for tier 0, so both kinds of text are present.
        loan->setLoan_interest(i % 5 == 4 ? "一口价 (港币)100" : fmt::format("利率{:.1f}%", 3 + 0.1 * i));
        offer.loans.push_back(loan);
        auto band = std::make_shared<TradeEIPOData>();
        // Bands are written as fractions, "0.00" to "0.05" first, whereas the ratio typed in the
        // benchmark is a whole percentage such as "10".
        band->setDeposit_rate_begin(fmt::format("{:.2f}", 0.05 * i));
        band->setDeposit_rate_end(fmt::format("{:.2f}", 0.05 * (i + 1)));
        band->setLoan_interest(fmt::format("{:.3f}", 0.03 + 0.001 * i));
        offer.bands.push_back(band);
    }
    offer.cash.setIpo_balance("150000.00");
    offer.cash.setMargin_value("50000.00");
    offer.cash.setUsable_bal("150000.00");
    return offer;
}

void BM_EveryFormOnAKeystroke(benchmark::State& state) {
    const Offer offer = twentyTierOffer();
    // These words must stay identical to the ones twentyTierOffer writes into the loan tiers.
    const IpoZQKForm::TierWords words{"利率", "一口价 (港币)"};
    KQDoveVideIPOApplyViewModel model;
    model.clean();
    model.maxLoanRate = "90%";
    // Amount and quantity both come from the last tier, so they describe the same purchase: 20000
    // shares for "101010.00".
    model.applyAmount = offer.quantities.back()->apply_amount();
    model.applyQty = offer.quantities.back()->apply_qty();
    model.loan_day = "7";
    int keystroke = 0;
    for (auto _ : state) {
        // Cycles through "10" to "89" and then starts again, so the text changes on each pass,
        // stays two digits long and remains under the model's 90% maximum.
        const std::string ratio = std::to_string(10 + keystroke++ % 80);
        // Set again on each pass because the amount-type call further down leaves "1" in the
        // shared model; without this, later passes would run the ratio forms with the other loan
        // type.
        model.loanType = "2";
        benchmark::DoNotOptimize(IpoCommonForm::caculate(offer.row, {true, "", ratio}, model));
        benchmark::DoNotOptimize(IpoDoveVideForm::caculate(offer.row, {true, ratio, ""}, "WJX", model));
        benchmark::DoNotOptimize(IpoLedrinoxForm::caculate(offer.row, true, ratio, model));
        // The balance is passed here with a thousands separator, unlike the plain "150000.00" held
        // in the cash row.
        benchmark::DoNotOptimize(IpoLedrinoxForm::caculatePayable("150,000.00", offer.quantities, model));
        benchmark::DoNotOptimize(IpoZVQForm::ratios(offer.row));
        benchmark::DoNotOptimize(IpoZVQForm::caculate(offer.row, true, ratio, model));
        benchmark::DoNotOptimize(
            IpoZQKForm::caculate(offer.row, {true, "", ratio}, offer.loans, words, model));
        benchmark::DoNotOptimize(
            IpoZQKForm::purchasable(offer.cash.usable_bal(), offer.row, offer.quantities));
        benchmark::DoNotOptimize(IpoWUEForm::caculate(offer.row, true, ratio, offer.bands, model));
        model.loanType = "1";
        // Appending three zeros turns the ratio into a loan amount, "10" into "10000" and "89"
        // into "89000", which stays below the 101010.00 being applied for.
        benchmark::DoNotOptimize(
            IpoWUEForm::caculateAmountType(offer.row, true, ratio + "000", offer.bands, model));
        // Runs last, so it sees the model with loan type "1" and whatever the preceding calls left
        // in it.
        benchmark::DoNotOptimize(IpoWUEFundsCheck::check(model, offer.row, &offer.cash));
    }
}
BENCHMARK(BM_EveryFormOnAKeystroke);

}  // namespace
