#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/trade/ipo/core/IpoSession.h"
#include "trade/messages/ResEIpoDetailList.h"
#include "trade/messages/TradeEIPOData.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

class ReqIpoApply;

// The arithmetic, checks and request of the public-offer application form: a tier of the broker's, financed
// by amount or by ratio up to 90 %, with the own funds that remain. Every figure is read and computed in
// single precision and written "%.2f".
class IpoPublicOfferForm {
public:
    IpoPublicOfferForm() = delete;

    static constexpr float kMaxRatio = 90;
    static constexpr std::string_view kTextLoanTooHigh = "融资资金不能大于最大融资资金";
    static constexpr std::string_view kTextRatioTooHigh = "融资比例不能大于最大融资比例";
    // OK before a tier is chosen would send an application of no quantity.
    static constexpr std::string_view kTextNoTier = "请选择申购数量";

    enum class Mode { Off, ByAmount, ByRatio };
    // The texts of the form's value fields that the figures touch.
    struct Fields {
        std::string applyAmount;  // the chosen tier's amount, "%.2f"
        std::string maxLoan;      // 0.9 of it
        std::string loanAmount;
        std::string ratio;
        std::string ownFunds;
    };

    // The largest tier quantity the balance pays for, the tiers taken as ascending: the walk stops at the
    // first tier the balance does not cover. "0.0" when none.
    static std::string largestAffordable(const std::optional<std::string>& balance,
                                         const ResEIpoDetailList::Tiers& tiers);
    // A tier chosen: its amount, the maximum loan and own funds (the amount plus 100), then the financing
    // recomputed in `mode` against the new amount.
    static void chooseTier(const TradeEIPOData& tier, Mode mode, Fields& fields);
    // The ratio typed: the loan and own funds follow.
    static void ratioTyped(Fields& fields);
    // The loan typed: the ratio and own funds follow; a zero amount gives the ratio 0.00.
    static void loanTyped(Fields& fields);
    // The ratio-mode button: the maximum ratio and its loan.
    static void ratioMode(Fields& fields);

    // Why OK sends nothing, or nothing when it may send: no tier (or one of no quantity or amount), a loan
    // above the maximum, a ratio above 90.
    static std::optional<std::string> check(const TradeEIPOData* tier, const Fields& fields);
    // The application: the tier's quantity and amount, "loan_type" "1" with financing on, and the ratio and
    // loan just checked, each "%.2f" ("0" with financing off).
    static std::shared_ptr<ReqIpoApply> request(const IpoSession::Ready& ready, const TradeStuctData& offer,
                                                const TradeEIPOData& tier, bool financing,
                                                const Fields& fields, const std::string& stockCode);
};

}  // namespace kq
