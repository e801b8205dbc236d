/*
 * Keeps the number of click quotes left and turns the replies to two requests, the remaining count
 * and the click itself, into what is shown. A count request takes its key from remainKeyFor,
 * claims the single slot with beginRemainRequest and gives it back in finishRemainRequest;
 * finishClick works outside that slot. Both finish methods store a count they accept, and a
 * failure leaves the last one in place.
 */
#include "features/trade/depth/core/ClickQuoteAllowance.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

namespace kq {

std::string ClickQuoteAllowance::accountKey(std::string_view org, std::string_view account) {
    return std::string(org) + "." + std::string(account);
}

// The whole part before the first dot must match: for "AB", the key "AB.12" belongs and "ABC.12"
// does not.
bool ClickQuoteAllowance::keyBelongsToOrg(std::string_view key, std::string_view org) {
    const size_t dot = key.find('.');
    return !org.empty() && dot != std::string_view::npos && key.substr(0, dot) == org;
}

std::string ClickQuoteAllowance::remainingText(int32_t count) {
    return LocalizedString(kRemainingKey) + std::to_string(count) + LocalizedString("次");
}

std::optional<std::string> ClickQuoteAllowance::remainKeyFor(const Context& context) {
    if (context.hkAuthority == 0) {
        return std::nullopt;
    }
    if (!context.tradeAccount || context.tradeAccount->empty() || !context.tradeOrg ||
        context.tradeOrg->empty()) {
        return std::nullopt;
    }
    if (!context.tradeLoggedIn) {
        return std::nullopt;
    }
    return accountKey(*context.tradeOrg, *context.tradeAccount);
}

bool ClickQuoteAllowance::beginRemainRequest() {
    if (m_requesting) {
        return false;
    }
    m_requesting = true;
    return true;
}

ClickQuoteAllowance::Tooltip ClickQuoteAllowance::finishRemainRequest(
    std::string_view key, const std::optional<std::string>& currentOrg, std::optional<int32_t> count,
    const std::string& error) {
    // Released before the checks, so that a failed reply or one for a former broker cannot block
    // the next request.
    m_requesting = false;
    if (!currentOrg || !keyBelongsToOrg(key, *currentOrg)) {
        return Tooltip{Tooltip::Kind::Clear, std::string()};
    }
    if (count) {
        m_numberOfClickOn = *count;
        return Tooltip{Tooltip::Kind::Count, remainingText(*count)};
    }
    KQ_LOG_ERROR("VEZ: 点击报价结余失败: {}", error);
    return Tooltip{Tooltip::Kind::Error, error};
}

ClickQuoteAllowance::ClickOutcome ClickQuoteAllowance::finishClick(bool hasReport,
                                                                   std::optional<int32_t> count,
                                                                   const std::string& error) {
    ClickOutcome outcome;
    outcome.showReport = hasReport;
    if (!count) {
        KQ_LOG_ERROR("VEZ: 点击报价查询报价失败{}", error);
        outcome.error = error;
        return outcome;
    }
    m_numberOfClickOn = *count;
    // A count of 0 with a report still shows the remaining 0; a count of 0 without one raises the
    // alert.
    if (*count > 0 || hasReport) {
        outcome.remaining = *count;
    } else {
        outcome.alert = true;
    }
    return outcome;
}

}  // namespace kq
