/*
 * Answers what a broker offers in the IPO tab by comparing its code, case-sensitively, with a few
 * fixed ones; a code not named takes the default branch. The functions hold no state. buttons()
 * joins the three permission checks with the record's status and loan ratio, while the link and
 * cut-off checks look only at the text they are given.
 */
#include "features/trade/ipo/core/IpoBrokerRules.h"

#include "features/trade/core/TradeColumns.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "trade/brokers/TraderTools.h"

#include <cctype>
#include <charconv>

namespace kq {

namespace {

std::vector<std::string> ipoIdentifiers(const std::vector<TradeColumns::Column>& columns) {
    std::vector<std::string> identifiers;
    identifiers.reserve(columns.size());
    for (const auto& column : columns)
        identifiers.push_back(column.identifier);
    return identifiers;
}

// "yyyy/MM/dd  HH:mm:ss" (two blanks) as the number yyyyMMddHHmmss; 0 when it is not of that form.
int64_t cutOffNumber(const std::optional<std::string>& text) {
    // The length check makes indexing by the 20-character shape valid. Only the shape is tested,
    // not the ranges, so month 13 passes. "2024/03/05  09:30:00" becomes 20240305093000; with
    // fixed widths, comparing two such numbers compares the times, and 14 digits fit an int64_t.
    if (!text || text->size() != 20) return 0;
    static constexpr std::string_view kShape = "dddd/dd/dd  dd:dd:dd";
    std::string digits;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const char c = (*text)[i];
        if (kShape[i] == 'd') {
            if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
            digits.push_back(c);
        } else if (c != kShape[i]) {
            return 0;
        }
    }
    int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

}  // namespace

bool IpoBrokerRules::canModifyandCancleOrder(std::string_view org) {
    return org != "WUE" && org != "ZQK";
}

// Also true for WUE and ZQK, so the answer counts only after canModifyandCancleOrder() has agreed.
bool IpoBrokerRules::canModifyOrder(std::string_view org) {
    return org != "ZVQ" && org != "JXN";
}

bool IpoBrokerRules::canCancelOrder(std::string_view org) {
    return org != "JXN";
}

IpoBrokerRules::StatusButtons IpoBrokerRules::buttons(std::string_view column, const TradeStuctData& record,
                                                      std::string_view org) {
    StatusButtons buttons;
    if (column != "zt" || !TraderTools::OrderisfinshStatus(record.order_status().value_or("")) ||
        TradeListCells::numberOf(record.loan_ratio()) > 0 || !canModifyandCancleOrder(org)) {
        return buttons;
    }
    buttons.offered = true;
    // ZVQ, for example, gets the cancel button without the modify button.
    buttons.modify = canModifyOrder(org);
    buttons.cancel = canCancelOrder(org);
    return buttons;
}

std::vector<std::string> IpoBrokerRules::offerColumns(std::string_view org) {
    return ipoIdentifiers(org == "ZQK" ? TradeColumns::NewStockBuy_ZQK_TableColumns()
                                       : TradeColumns::NewStockBuyTableColumns());
}

std::vector<std::string> IpoBrokerRules::applicationColumns(std::string_view org) {
    if (org == "XKQ") return ipoIdentifiers(TradeColumns::ipoMyIpoListFor_XKQ_TableColumns());
    if (org == "ZQK") return ipoIdentifiers(TradeColumns::ipoMyIpoListFor_ZQK_TableColumns());
    if (org == "ZVQ") return ipoIdentifiers(TradeColumns::ipoMyIpoListFor_ZVQ_TableColumns());
    return ipoIdentifiers(TradeColumns::MyonselfNewStockBuyTableColumns());
}

IpoBrokerRules::Form IpoBrokerRules::applyForm(std::string_view org) {
    // Asked first, so a broker accepted here gets the common form even if it is named below.
    if (TraderTools::isCommonIPOApplyView(org)) return Form::Common;
    if (org == "XKQ") return Form::Ledrinox;
    if (org == "ZQK") return Form::ZQK;
    if (org == "ZVQ") return Form::ZVQ;
    if (org == "WUE") return Form::WUE;
    return Form::DoveVide;
}

std::string IpoBrokerRules::offersButtonTitle(std::string_view org) {
    return org == "ZQK" ? "公开招股" : "新股申购";
}

bool IpoBrokerRules::isOpenOnline(const TradeStuctData& offer) {
    // A missing or empty mark counts as open; only an exact capital "N" closes the offer.
    return offer.eipo().value_or("") != "N";
}

bool IpoBrokerRules::isWebLink(std::string_view url) {
    std::string lower;
    for (const char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t rest = 0;
    if (lower.starts_with("https://"))
        rest = 8;
    else if (lower.starts_with("http://"))
        rest = 7;
    else
        return false;
    const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    const bool blank = host.find_first_of(" \t\r\n\\") != std::string_view::npos;
    return !host.empty() && !blank && host.front() != '@';
}

bool IpoBrokerRules::isBeforeCutOff(const TradeStuctData& offer) {
    // The cut-off second itself still counts as open. An unreadable cut-off gives false against a
    // readable current time, but an unreadable current time gives true, since 0 is never above the
    // other number.
    return cutOffNumber(offer.current_time()) <= cutOffNumber(offer.internet_cutofftime());
}

}  // namespace kq
