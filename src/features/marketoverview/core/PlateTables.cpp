/*
 * Answers the lookups of the plates screen from constant tables and does its paging arithmetic,
 * keeping no state between calls. A tab index gives a group id, which picks the top node whose
 * blocks are counted and decides whether block names are shortened. windowOf sizes the request for
 * a page, and placementOf works out where its reply may be written; both clamp to the 16-bit
 * fields of Window.
 */
#include "features/marketoverview/core/PlateTables.h"

#include "marketdata/reference/BlockLayer.h"

#include <algorithm>
#include <limits>

namespace kq {

namespace {

struct ColumnSort {
    std::string_view column;
    int32_t sortID;
};

// The same column name sorts differently in the two tables: "column5" gives 6 here and 16 in
// kStockSorts.
constexpr std::array<ColumnSort, 9> kBlockSorts = {{
    {"column5", 6},
    {"column6", 16},
    {"column7", 15},
    {"column8", 2},
    {"column9", 3},
    {"column10", 7},
    {"column11", 8},
    {"column12", 4},
    {"column13", 5},
}};

constexpr std::array<ColumnSort, 9> kStockSorts = {{
    {"column4", 6},
    {"column5", 16},
    {"column6", 8},
    {"column7", 7},
    {"column8", 26},
    {"column9", 27},
    {"column10", 28},
    {"column11", 4},
    {"column12", 5},
}};

constexpr size_t kDroppedCharacters = 2;

// The byte length of the UTF-8 character that starts with `lead`.
size_t plateCharacterLength(unsigned char lead) {
    // The high bits of the lead byte tell the length: 0xE6 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte counts as 1, which keeps the caller's loop advancing.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Saturates instead of wrapping: 40000 becomes 32767 and a negative value becomes 0.
int16_t clampedShort(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int16_t>::max()));
}

}  // namespace

std::string_view PlateTables::groupOfTab(int64_t tab) {
    if (tab < 0 || tab >= static_cast<int64_t>(kTabs.size())) return {};
    return kTabs[static_cast<size_t>(tab)].group;
}

int32_t PlateTables::countOfGroup(const std::vector<std::shared_ptr<BlockLayer>>& tops,
                                  std::string_view group) {
    for (const auto& top : tops) {
        if (!top || top->blockID() != group) continue;
        int32_t count = 0;
        for (const auto& child : top->childNodes()) {
            if (!child) continue;
            // A child with 3 nodes of its own adds 4, itself included.
            count += 1 + static_cast<int32_t>(child->childNodes().size());
        }
        return count;
    }
    return 0;
}

int32_t PlateTables::blockSortID(std::string_view column) {
    for (const auto& sort : kBlockSorts) {
        if (sort.column == column) return sort.sortID;
    }
    return kNoSortID;
}

int32_t PlateTables::stockSortID(std::string_view column, int32_t current) {
    for (const auto& sort : kStockSorts) {
        if (sort.column == column) return sort.sortID;
    }
    return current;
}

std::string PlateTables::blockDisplayName(const std::string& name, std::string_view group) {
    if (group != kIndustries && group != kUSGroup && group != kChinaIndustries) return name;
    size_t at = 0;
    for (size_t dropped = 0; dropped < kDroppedCharacters && at < name.size(); ++dropped)
        at += plateCharacterLength(static_cast<unsigned char>(name[at]));
    // A name cut off inside a character can push the offset past the end, where substr would
    // throw.
    return at >= name.size() ? std::string() : name.substr(at);
}

PlateTables::Window PlateTables::windowOf(int64_t startIndex, int64_t pageNumber, size_t codes) {
    const int64_t first = std::max<int64_t>(0, startIndex);
    const int64_t page = pageNumber > 0 ? pageNumber : kDefaultPageNumber;
    // With 45 codes, a start of 40 and a page of 20, 5 are left and the window is {40, 5}; a start
    // past the end gives a count of 0.
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(codes) - first);
    return {clampedShort(first), clampedShort(std::min(page, left))};
}

PlateTables::Window PlateTables::placementOf(int64_t startIndex, size_t replyRows, size_t codes,
                                             size_t shownRows) {
    const int64_t first = std::max<int64_t>(0, startIndex);
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(codes) - first);
    const int64_t count = std::min(static_cast<int64_t>(replyRows), left);
    // All or nothing: 5 rows landing at 40 need at least 45 shown rows, and with 44 the result is
    // the empty window.
    if (count <= 0 || static_cast<int64_t>(shownRows) < first + count) return {};
    return {clampedShort(first), clampedShort(count)};
}

}  // namespace kq
