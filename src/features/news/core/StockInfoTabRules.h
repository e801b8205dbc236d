#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Which tabs of the stock information pane a kind of security shows, and which tab it selects. The pane
// remembers the last chosen tab separately for indices, stocks and Hong Kong stocks.
class StockInfoTabRules {
public:
    static constexpr int kTabCount = 3;
    static constexpr int64_t kTabInformation = 0;
    static constexpr int64_t kTabIndustry = 1;
    static constexpr int64_t kTabBrokerSeats = 2;

    enum class Group { None, Index, Stock, HongKongStock };

    // The group of a display category (ReportBase::getStockAndMarketType).
    static Group groupOf(int category);
    // How many tabs, from the first, the group shows; 0 for no group (visibility stays as it was).
    static int visibleTabs(Group group);

    // The remembered tabs: Hong Kong stocks start on the broker seats.
    int64_t remembered(Group group) const;
    void remember(Group group, int64_t index);
    // The tab to select after a change of security while `selected` is selected; nothing: keep it.
    std::optional<int64_t> selectionAfterChange(Group group, int64_t selected) const;

private:
    int64_t m_index = 0;
    int64_t m_stock = 0;
    int64_t m_hongKong = kTabBrokerSeats;
};

// The company-information (F10) page of a security: the base address per market read from EmbedWeb.ini's
// [F10URL] section, and the address of one code.
class F10Address {
public:
    static constexpr std::string_view kSection = "F10URL";
    static constexpr std::string_view kMsgUnsupportedMarket = "暂不支持此市场！";
    static constexpr std::string_view kMsgLinkMissing = "F10资料链接丢失了！";

    using UrlMap = std::map<std::string, std::string>;

    // "hk", "us" or "ab" by the code's market; nothing for any other market.
    static std::optional<std::string> marketKeyOf(std::string_view code);
    // The base addresses under "ab", "hk" and "us"; nothing when the file is missing or does not parse. A
    // base that is not an http or https address is left out.
    static std::optional<UrlMap> readUrlMap(const std::string& iniPath);

    struct Result {
        std::optional<std::string> url;
        // The prompt to show when there is no address.
        std::string_view error;
    };
    // `skinType` below 1 is the white skin; `lang` as AppSetting::lang().
    static Result makeUpf10Url(std::string_view code, const std::optional<UrlMap>& map, int64_t skinType,
                               uint64_t lang);
};

}  // namespace kq
