/*
 * Turns a quote report and an A+H pair into plain badge values. Decisions start from an all-off
 * object and switch on what the report's flags and the code allow, so an early return is the empty
 * state. The session badges need only the report.
 */
#include "features/stockdetail/core/QuoteHeaderBadges.h"

#include "features/stockdetail/core/DetailQuote.h"
#include "marketdata/reference/KQCBlock_AHReader.h"

namespace kq {

QuoteHeaderBadges QuoteHeaderBadges::of(const DetailQuote* quote, bool hasRecord, const std::string& code,
                                        const KQ_AHItem* pair) {
    QuoteHeaderBadges badges;
    if (!quote || !hasRecord) {
        return badges;
    }
    badges.known = true;
    badges.connectTag = quote->hgt;
    static const char* const kConnectTips[] = {"", "沪港通", "深港通", "沪港通 深港通"};
    // Guards the index into kConnectTips; connectTag keeps the raw value even when the badge stays
    // off.
    if (quote->hgt >= 1 && quote->hgt <= 3) {
        badges.connect = {true, "nominal_tong", kConnectTips[quote->hgt]};
    }
    if (quote->gk) {
        badges.shortSell = {true, "nominal_gu", "可沽空证劵"};
    }
    if (quote->rzrq) {
        badges.margin = {true, "nominal_rong", "可融资融券"};
    }
    // A pair whose other line is unset gives no badge, as there would be no target.
    if (pair && pair->item_A == code && pair->item_B) {
        badges.ah = {true, "h_stock", "点击查看H股"};
        badges.ahTarget = *pair->item_B;
    } else if (pair && pair->item_B == code && pair->item_A) {
        badges.ah = {true, "a_stock", "点击查看A股"};
        badges.ahSelected = true;
        badges.ahTarget = *pair->item_A;
    }
    badges.star = code.rfind("B688", 0) == 0;
    return badges;
}

QuoteHeaderBadges::Sessions QuoteHeaderBadges::sessionsOf(const DetailQuote* quote) {
    Sessions sessions;
    if (!quote) {
        return sessions;
    }
    sessions.vcm = {quote->isVCM, quote->isVCM ? "V_stock" : "", ""};
    sessions.cas = {quote->isCAS, quote->isCAS ? "C_stock" : "", ""};
    sessions.pos = {quote->isPOS, quote->isPOS ? "P_stock" : "", ""};
    return sessions;
}

// Tag 3, both programmes, opens "hgt" as tag 1 does.
std::string QuoteHeaderBadges::blockOfConnectTag(int32_t tag) {
    return tag == 2 ? "hhsgt" : "hgt";
}

}  // namespace kq
