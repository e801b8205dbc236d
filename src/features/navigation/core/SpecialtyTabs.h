#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The tabs of the specialty screen in strip order, as an edition has them: the recommendations tab only in
// the multi-broker public edition, so the later tabs move up one place in a broker's own edition.
class SpecialtyTabs {
public:
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    static constexpr std::string_view kWarrant = "kSpeciatyWarrant";
    static constexpr std::string_view kBullbear = "kSpeciatyBullbear";
    static constexpr std::string_view kQizhi = "kSpeciatyQizhi";
    static constexpr std::string_view kBroker = "kSpeciatyBroker";
    static constexpr std::string_view kBrokerSearch = "kSpeciatyBrokerSearch";
    static constexpr std::string_view kRecommends = "kSpeciatyRecommends";
    static constexpr std::string_view kRanking = "kSpeciatyRanking";
    static constexpr std::string_view kPlate = "kSpeciatyPlate";
    static constexpr std::string_view kMoneyFlow = "kSpeciatyMoneyFlow";

    struct Tab {
        int tag = 0;
        std::string_view identifier;
        // A key of the string tables (the simplified-Chinese text).
        std::string_view title;
        std::string_view imageName;
    };

    explicit SpecialtyTabs(bool publicEdition);

    const std::vector<Tab>& tabs() const { return m_tabs; }
    // kNotFound for an identifier no tab of this edition has.
    int64_t indexOfIdentifier(std::string_view identifier) const;

private:
    std::vector<Tab> m_tabs;
};

}  // namespace kq
