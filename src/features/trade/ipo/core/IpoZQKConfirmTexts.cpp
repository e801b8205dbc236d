/*
 * Builds the panel's value column as a fixed sequence of eleven rows, whatever kind of application
 * the model holds. A Value carries no caption, so its position alone tells which row it belongs
 * to. Model text passes through zqkStored and string-table keys through zqkKey, which differ only
 * in the localized mark.
 */
#include "features/trade/ipo/core/IpoZQKConfirmTexts.h"

#include "features/trade/ipo/core/IpoFormNumbers.h"
#include "marketdata/model/records/ReportBase.h"

#include <fmt/format.h>

namespace kq {

namespace {

IpoZQKConfirmTexts::Value zqkStored(const std::optional<std::string>& text) {
    return {text.value_or(""), false};
}

IpoZQKConfirmTexts::Value zqkKey(const char* key) {
    return {key, true};
}

}  // namespace

std::vector<IpoZQKConfirmTexts::Value> IpoZQKConfirmTexts::values(const KQDoveVideIPOApplyViewModel& model,
                                                                  int32_t today) {
    using N = IpoFormNumbers;
    std::vector<Value> rows;
    rows.push_back(zqkStored(model.stockCode));
    rows.push_back(zqkStored(model.stockName));
    const int64_t shares = N::integer(N::withoutCommas(model.applyQty.value_or("")));
    // The commas are taken out before the quantity is read and put back by the formatter, so
    // grouped and plain input look the same.
    rows.push_back({ReportBase::g_NumberFormatter(static_cast<double>(shares), 0), false});
    rows.push_back(zqkStored(model.applyAmount));
    rows.push_back({fmt::format("{:04}-{:02}-{:02}", today / 10000, today / 100 % 100, today % 100), false});
    const std::string type = model.loanType.value_or("");
    const double loan = N::number(model.loanAmount);
    const Value amount{loan == 0 ? std::string("0.00") : ReportBase::g_NumberFormatter(loan, 2), false};
    // A loan type other than "1" or "2", a missing one included, is shown as cash. Each branch has
    // to add exactly four rows, otherwise the fee and the payable below would move out of place.
    if (type == "2") {
        rows.push_back(zqkKey("融资"));
        rows.push_back({model.loanRate.value_or("") + "%", false});
        rows.push_back(amount);
        rows.push_back(zqkStored(model.loanInterest));
    } else if (type == "1") {
        // By amount the amount is the financing; the ratio does not apply.
        rows.push_back(zqkKey("融资"));
        rows.push_back(zqkKey(kNotApplicable));
        rows.push_back(amount);
        rows.push_back(zqkStored(model.loanInterest));
    } else {
        rows.push_back(zqkKey("现金"));
        rows.push_back(zqkKey(kNotApplicable));
        rows.push_back(zqkKey(kNotApplicable));
        rows.push_back(zqkKey(kNotApplicable));
    }
    rows.push_back({N::twoDecimals(N::number(model.applyHandingFee)), false});
    rows.push_back(zqkStored(model.payable));
    return rows;
}

}  // namespace kq
