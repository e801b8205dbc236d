/*
 * Keeps the public offer form's amount, loan, ratio and own funds in step, checks them and builds
 * the application request. chooseTier sets the amount and loan limit that the later steps read
 * back from Fields, so it comes first; ratioTyped and loanTyped then each derive the other figure.
 * The fields are texts with two decimals, and the arithmetic between them is in single precision.
 * request does not call check, so the caller has to run it beforehand.
 */
#include "features/trade/ipo/core/IpoPublicOfferForm.h"

#include "features/trade/ipo/core/IpoFormNumbers.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/messages/ReqIpoApply.h"

namespace kq {

namespace {

float offerNumber(std::string_view text) {
    // Narrowing loses nothing, as singleOfText has already rounded to float.
    return static_cast<float>(IpoFormNumbers::singleOfText(text));
}

std::string offerText(float value) {
    return IpoFormNumbers::twoDecimals(static_cast<double>(value));
}

// The ratio of `loan` to `amount` in percent; 0 without an amount.
float offerRatio(float loan, float amount) {
    return amount == 0 ? 0.0f : 100.0f * (loan / amount);
}

}  // namespace

std::string IpoPublicOfferForm::largestAffordable(const std::optional<std::string>& balance,
                                                  const ResEIpoDetailList::Tiers& tiers) {
    const float funds = static_cast<float>(IpoFormNumbers::single(balance));
    std::string result = "0.0";
    for (const auto& tier : tiers) {
        if (!tier) continue;
        // Stops at the first tier beyond the funds, so the tiers must come in ascending amount; a
        // cheaper one further down would not be seen. If even the first is too dear, the result
        // stays "0.0".
        if (static_cast<float>(IpoFormNumbers::single(tier->apply_amount())) > funds) break;
        result = tier->apply_qty().value_or("");
    }
    return result;
}

void IpoPublicOfferForm::chooseTier(const TradeEIPOData& tier, Mode mode, Fields& fields) {
    const float amount = static_cast<float>(IpoFormNumbers::single(tier.apply_amount()));
    // Must be written before the mode branches, because both handlers read the amount back from
    // this field.
    fields.applyAmount = offerText(amount);
    fields.maxLoan = offerText(0.9f * amount);
    // For an amount of 100000 this is "100100.00" and maxLoan "90000.00". The added 100 lasts only
    // when neither branch below runs, since both overwrite ownFunds with amount less loan.
    fields.ownFunds = offerText(amount + 100.0f);
    if (mode == Mode::ByAmount) {
        loanTyped(fields);
    } else if (mode == Mode::ByRatio) {
        ratioTyped(fields);
    }
}

// The typed ratio text is left as it is, so the user's input is not reformatted: "60" of 50000
// gives a loan of "30000.00" and own funds of "20000.00".
void IpoPublicOfferForm::ratioTyped(Fields& fields) {
    const float amount = offerNumber(fields.applyAmount);
    const float loan = offerNumber(fields.ratio) * amount / 100.0f;
    fields.loanAmount = offerText(loan);
    fields.ownFunds = offerText(amount - loan);
}

void IpoPublicOfferForm::loanTyped(Fields& fields) {
    const float amount = offerNumber(fields.applyAmount);
    const float loan = offerNumber(fields.loanAmount);
    // The reverse of ratioTyped: a loan of 30000 on 50000 gives "60.00", and a zero amount gives
    // "0.00" instead of a division by zero.
    fields.ratio = offerText(offerRatio(loan, amount));
    fields.ownFunds = offerText(amount - loan);
}

// Sets the ratio and the loan only; ownFunds keeps its text until another step rewrites it.
void IpoPublicOfferForm::ratioMode(Fields& fields) {
    fields.ratio = "90";
    fields.loanAmount = offerText(offerNumber(fields.applyAmount) * kMaxRatio / 100.0f);
}

std::optional<std::string> IpoPublicOfferForm::check(const TradeEIPOData* tier, const Fields& fields) {
    // A tier of no quantity or no amount (missing, a word, negative) is no tier to apply for.
    if (!tier || offerNumber(tier->apply_qty().value_or("")) <= 0 ||
        offerNumber(tier->apply_amount().value_or("")) <= 0)
        return std::string(kTextNoTier);
    // Borrowing exactly the limit passes. An empty maxLoan reads as 0, so before chooseTier has
    // run a positive loan is refused.
    if (offerNumber(fields.loanAmount) > offerNumber(fields.maxLoan)) return std::string(kTextLoanTooHigh);
    if (offerNumber(fields.ratio) > kMaxRatio) return std::string(kTextRatioTooHigh);
    return std::nullopt;
}

// ready.account is dereferenced without a test, so it must be set.
std::shared_ptr<ReqIpoApply> IpoPublicOfferForm::request(const IpoSession::Ready& ready,
                                                         const TradeStuctData& offer,
                                                         const TradeEIPOData& tier, bool financing,
                                                         const Fields& fields, const std::string& stockCode) {
    auto request = std::make_shared<ReqIpoApply>();
    request->setAe_id(ready.account->Ae_account());
    request->setUser_id(ready.account->Tradeaccount());
    request->setPassword(ready.account->Tradepassword());
    request->setCurrcompany(ready.org);
    request->setLoan_type(financing ? "1" : "0");
    // Typed text is normalised on the way out: "60" is sent as "60.00", and unreadable text as
    // "0.00". A cash application sends "0" whatever the fields still hold.
    request->setLoan_ratio(financing ? offerText(offerNumber(fields.ratio)) : std::string("0"));
    request->setLoan_amount(financing ? offerText(offerNumber(fields.loanAmount)) : std::string("0"));
    // Quantity and amount are the tier's own texts, not the reformatted applyAmount field.
    request->setOrder_qty(tier.apply_qty());
    request->setOrder_fee(tier.apply_amount());
    request->setMarket_code(offer.market_code());
    request->setStock_code(stockCode);
    return request;
}

}  // namespace kq
