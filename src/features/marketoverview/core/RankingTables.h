#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kq {

// What the ranking screen asks the server for: its 18 market tabs with the market group and security type of
// each, the nine rankings of the grid, and which index's trading hours decide a panel's refresh.
class RankingTables {
public:
    static constexpr uint8_t kGroupHongKong = 69;   // "E"
    static constexpr uint8_t kGroupShanghai = 66;   // "B"
    static constexpr uint8_t kGroupShenzhen = 65;   // "A"
    static constexpr uint8_t kGroupMainland = 255;  // both mainland exchanges
    static constexpr std::string_view kHongKongIndex = "EHSI";
    static constexpr std::string_view kShanghaiIndex = "B1A0001";

    struct Tab {
        std::string_view title;  // a key of the localized string table
        uint8_t groupCode;
        int32_t securityType;
    };
    struct Kind {
        std::string_view title;  // a key of the localized string table
        int32_t sortingType;
    };

    static constexpr std::array<Tab, 18> kTabs = {{
        {"香港主板", kGroupHongKong, 1},
        {"香港创业板", kGroupHongKong, 11},
        {"香港认购证", kGroupHongKong, 7},
        {"香港认沽证", kGroupHongKong, 8},
        {"香港牛证", kGroupHongKong, 9},
        {"香港熊证", kGroupHongKong, 10},
        {"上证A股", kGroupShanghai, 1},
        {"上证B股", kGroupShanghai, 2},
        {"上证债券", kGroupShanghai, 3},
        {"深证A股", kGroupShenzhen, 1},
        {"深证B股", kGroupShenzhen, 2},
        {"深证债券", kGroupShenzhen, 3},
        {"沪深A股", kGroupMainland, 1},
        {"沪深B股", kGroupMainland, 2},
        {"沪深债券", kGroupMainland, 3},
        {"深圳权证", kGroupMainland, 4},
        {"中小板", kGroupMainland, 6},
        {"创业板", kGroupMainland, 11},
    }};

    // In grid order: row by row, left to right.
    static constexpr std::array<Kind, 9> kKinds = {{
        {"今日涨幅排名", 0},
        {"五分钟涨幅排名", 1},
        {"今日委比前十名", 2},
        {"今日跌幅排名", 3},
        {"五分钟跌幅排名", 4},
        {"今日委比后十名", 5},
        {"今日振幅排名", 6},
        {"今日量比排名", 7},
        {"今日总金额排名", 8},
    }};

    // The request values of a tab; an index outside the tabs asks for the Hong Kong main board.
    static int32_t initSecurityTypeWith(int64_t tab);
    static uint8_t initGroupCodeTypeWith(int64_t tab);
    // The index whose market must be open for a panel of `groupCode` to refresh.
    static std::string_view referenceIndexOfGroup(uint8_t groupCode);
};

}  // namespace kq
