#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kq {

struct DetailQuote;
struct KQ_AHItem;

// The quote header's badges of a security, decided from the report the cache holds at a change of stock:
// connect, margin trading, short selling, the other line of an A+H pair and the STAR board. A badge that is
// off shows nothing and takes no room; the connect and A/H badges then keep their last tooltip.
struct QuoteHeaderBadges {
    struct Badge {
        bool on = false;
        std::string image;    // the themed image key
        std::string toolTip;  // untranslated; empty: the tooltip stays as it was
    };
    // Decided from a report of a known security; false is the empty state, where the session badges go too.
    bool known = false;
    // The connect programme (1 Shanghai, 2 Shenzhen, 3 both), the tag the connect badge's click reads.
    int32_t connectTag = 0;
    Badge connect;
    Badge margin;
    Badge shortSell;
    Badge ah;
    // Selected on the H line of the pair.
    bool ahSelected = false;
    // The other line of the pair, the A/H badge's target.
    std::string ahTarget;
    bool star = false;

    // Nothing shows without a record of the security or without a report.
    static QuoteHeaderBadges of(const DetailQuote* quote, bool hasRecord, const std::string& code,
                                const KQ_AHItem* pair);
    // The session badges of every report shown: volatility control, closing auction and pre-opening. Their
    // tooltips are set once, at creation.
    struct Sessions {
        Badge vcm;
        Badge cas;
        Badge pos;
    };
    static Sessions sessionsOf(const DetailQuote* quote);
    static constexpr const char* kVCMToolTip = "适用于市调机制(VCM)";
    static constexpr const char* kCASToolTip = "参与收市竞价交易(CAS)";
    static constexpr const char* kPOSToolTip = "参与收市竞价交易(POS)";

    // The market-lists block a badge click opens.
    static std::string blockOfConnectTag(int32_t tag);
    static constexpr const char* kMarginBlock = "013001";
    static constexpr const char* kShortSellBlock = "013002";
    static constexpr const char* kStarBlock = "B688";
};

}  // namespace kq
