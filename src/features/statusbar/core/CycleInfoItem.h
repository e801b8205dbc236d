#pragma once

#include <limits>
#include <optional>
#include <string>

namespace kq {

// One index of the status bar's ticker: its numbers and the texts drawn from them. A field holding
// kMissing draws nothing; a price of 0 means that no value has come yet and draws " - ".
class CycleInfoItem {
public:
    static constexpr float kMissing = std::numeric_limits<float>::max();
    static constexpr const char* kNoValue = " - ";
    static constexpr const char* kUpArrow = "\u2B06\uFE0E";
    static constexpr const char* kDownArrow = "\u2B07\uFE0E";
    static constexpr const char* kPremiumKey = "高水";
    static constexpr const char* kDiscountKey = "低水";
    static constexpr const char* kContractsKey = "总张数";

    std::string itemCode;
    std::string title;
    float price = 0;
    float zd = kMissing;
    float zdf = kMissing;
    float turnover = kMissing;
    float hlflow = kMissing;
    float totalZhang = kMissing;

    std::optional<std::string> strPrice() const;
    std::optional<std::string> strZd() const;
    std::optional<std::string> strArrow() const;
    std::optional<std::string> strZdf() const;
    std::optional<std::string> strTurnover() const;
    std::optional<std::string> strHlflow() const;
    std::optional<std::string> strTotalZhang() const;
    // The premium label's key: "高水" above 0, else "低水".
    const char* hlflowLabelKey() const { return hlflow > 0 ? kPremiumKey : kDiscountKey; }

    // The values whose sign picks the rise, fall or neutral colour (price, arrow, changes, underline; the
    // premium; the contract count). A missing change percentage is a large positive value: the rise colour.
    float textColorValue() const { return zdf; }
    float hlflowColorValue() const { return hlflow; }
    float totalZColorValue() const { return totalZhang; }

    bool operator==(const CycleInfoItem&) const = default;
};

}  // namespace kq
