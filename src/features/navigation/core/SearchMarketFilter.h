#pragma once

#include <cstdint>
#include <string_view>

namespace kq {

// Which securities a market choice keeps, by the market letter of the code: the quick search's filter buttons
// and the stock search field's markets.
class SearchMarketFilter {
public:
    // The quick search's filter buttons, by tag.
    static constexpr int kButtonAll = 1;
    static constexpr int kButtonHongKong = 2;
    static constexpr int kButtonUS = 3;
    static constexpr int kButtonMainland = 4;
    static constexpr int kButtonTaiwan = 5;

    // The stock search field's markets.
    static constexpr uint64_t kMarketMainland = 0;
    static constexpr uint64_t kMarketShenzhen = 1;
    static constexpr uint64_t kMarketShanghai = 2;
    static constexpr uint64_t kMarketHongKong = 3;
    static constexpr uint64_t kMarketUS = 4;
    static constexpr uint64_t kMarketAustralia = 5;
    static constexpr uint64_t kMarketSingapore = 6;
    // Any value above the named ones searches every market; the embedding screens pass all ones.
    static constexpr uint64_t kMarketAll = UINT64_MAX;

    // Saved picks of the broker markets carry these prefixes before the bare product code.
    static constexpr std::string_view kAustraliaPrefix = "mktAU_";
    static constexpr std::string_view kSingaporePrefix = "mktSG_";

    // Whether filter button `button` keeps `code`: 1 every code, 2 Hong Kong ("E"), 3 US ("N"), 4 Shenzhen
    // and Shanghai ("A", "B"; the third board is not kept), 5 Taiwan ("W"); any other button keeps none.
    static bool buttonKeeps(int button, std::string_view code);
    // Whether a field of market `marketType` lists the saved history entry `entry`: the mainland keeps the
    // third board too, the broker markets keep their prefixed entries, any other value keeps every entry.
    static bool historyKeeps(uint64_t marketType, std::string_view entry);
};

}  // namespace kq
