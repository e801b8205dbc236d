#pragma once

#include "marketdata/messages/quote/WarrantsAnlyOpt.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

struct CorrStock;
class VEZ_WarrantSearch_Request;

// The conditions of the warrant search dialog: the 93-byte record the request carries and the issuer, as
// the dialog's choices and range fields set them. A range field reads as a number or not at all, the same in
// every locale. Kept by the dialog across openings, so an empty field leaves its bound as it was.
class WarrantSearchConditions {
public:
    // The range fields in the order of the record, each a lower and an upper bound.
    enum class Range {
        Moneyness,
        Premium,
        Volatility,
        Delta,
        Ratio,
        EffectiveGearing,
        Strike,
        CallPrice,
        CallPriceSpread,
        Gearing
    };
    static constexpr size_t kRangeCount = 10;
    // The issuer choice that sets no issuer condition, sent as it stands in every language.
    static constexpr std::string_view kAllIssuers = "所有";
    static constexpr std::string_view kAllIssuersEnglish = "All";
    // Where the issuer sits in a warrant's short name, and the issuer after which the list stops.
    static constexpr size_t kIssuerPosition = 2;
    static constexpr size_t kIssuerLength = 2;
    static constexpr size_t kShortestNamed = 5;
    static constexpr std::string_view kLastIssuer = "东亚";

    // The kind searched: warrants ('W') or CBBCs ('N').
    explicit WarrantSearchConditions(char warrantType = 'W') : m_warrantType(warrantType) { InitWAOpt(); }

    // Every condition off: the kind searched, both directions, any expiry and moneyness, no range, all
    // issuers.
    void InitWAOpt();
    const WarrantsAnlyOpt& warrantsAnlyOpt() const { return m_WAOpt; }
    const std::string& issue() const { return m_Issue; }

    // The choice lists: the entry's position, 0 being the empty placeholder, so a value is position - 1.
    void setCallPutPosition(int position);
    void setTimeRelayPosition(int position);
    void setMoneynessPosition(int position);
    // The issuer list's text; the English "All" sends the Chinese word.
    void setIssue(std::string_view text);
    // A range field's text: empty leaves the bound; a number sets it; anything else leaves it and answers
    // false.
    bool setBound(Range range, bool upper, std::string_view text);
    // Whether a range field takes this text: digits with at most one point and a leading minus.
    static bool isNumberText(std::string_view text);
    static std::optional<float> parseNumber(std::string_view text);

    // The request for `stockCode` with these conditions.
    std::shared_ptr<VEZ_WarrantSearch_Request> requestWithStockCode(const std::string& stockCode) const;

    // The issuers found in the short names of the underlyings' warrants, in order, each once: the two
    // characters after the underlying's two in a name of five characters or more, whose first is not ASCII.
    // The walk stops at the first warrant of kLastIssuer.
    using NameOfCode = std::function<std::optional<std::string>(const std::string& code)>;
    static std::vector<std::string> issuersOf(const std::vector<CorrStock>& warrantCorrStock,
                                              const NameOfCode& nameOfCode);

private:
    float* boundOf(Range range, bool upper);

    char m_warrantType;
    WarrantsAnlyOpt m_WAOpt;
    std::string m_Issue;
};

}  // namespace kq
