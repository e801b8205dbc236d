#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class BlockLayer;

// What the plates screen asks for: its four sector groups, how many blocks each holds in the sector tree,
// the server sort ids of the block and stock columns, the block-name rule and the page window of a block's
// stocks.
class PlateTables {
public:
    static constexpr std::string_view kBlockIndexClass = "BLOCKINDEX";
    static constexpr std::string_view kConcepts = "hotspot";
    static constexpr std::string_view kChinaIndustries = "chinaIndustries";
    static constexpr std::string_view kIndustries = "Industries";
    static constexpr std::string_view kUSGroup = "usgroup";
    static constexpr int32_t kDefaultSortID = 16;  // change in percent
    static constexpr int32_t kNoSortID = -1;
    static constexpr int64_t kDefaultPageNumber = 20;

    struct Tab {
        std::string_view title;  // a key of the localized string table
        std::string_view group;  // block id of the group's top node
    };
    static constexpr std::array<Tab, 4> kTabs = {{
        {"全球概念板块", kConcepts},
        {"A股行业板块", kChinaIndustries},
        {"港股行业板块", kIndustries},
        {"美股行业板块", kUSGroup},
    }};

    // The group of a tab; the empty text for an index outside the tabs.
    static std::string_view groupOfTab(int64_t tab);
    // The children and grandchildren of the top node `group`; 0 when there is none.
    static int32_t countOfGroup(const std::vector<std::shared_ptr<BlockLayer>>& tops, std::string_view group);

    // Block list: the server sort id of a column, -1 for one that does not sort.
    static int32_t blockSortID(std::string_view column);
    // Stocks of a block: the server sort id of a column; `current` for one outside the table.
    static int32_t stockSortID(std::string_view column, int32_t current);

    // The name a block shows on the tab of `group`: industry groups drop the first two characters (of the
    // text, never of its bytes), the concept group shows it whole.
    static std::string blockDisplayName(const std::string& name, std::string_view group);

    // The rows [first, first + count) of a block of `codes` members asked for from `startIndex`.
    struct Window {
        int16_t first = 0;
        int16_t count = 0;
    };
    static Window windowOf(int64_t startIndex, int64_t pageNumber, size_t codes);
    // Where a reply of `replyRows` rows to a page from `startIndex` lands among `shownRows` rows of a block
    // of `codes` members: nothing when they do not all fit.
    static Window placementOf(int64_t startIndex, size_t replyRows, size_t codes, size_t shownRows);
};

}  // namespace kq
