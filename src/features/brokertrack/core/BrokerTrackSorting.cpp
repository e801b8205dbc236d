/*
 * Compares rows of the broker tables by a column key and sorts them in place. Each sort function
 * hands its column and direction to the matching compare function, which picks a name, a date, a
 * code number or a figure and reduces the pair to -1, 0 or 1. Figures are found through tables of
 * member-function pointers, so the order of those tables is tied to the column numbers. A key that
 * matches no column ties every pair, which leaves the rows as they were.
 */
#include "features/brokertrack/core/BrokerTrackSorting.h"

#include "foundation/Tools.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItems_Item.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace kq {
namespace {

int signOf(int64_t value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The first code point of UTF-8 text as its first UTF-16 unit: a high surrogate above the basic plane.
uint32_t firstUnit(std::string_view text) {
    const auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
    // Reads the first byte unchecked, so the text must not be empty; compareNames returns before
    // this for an empty name.
    const uint8_t lead = byte(0);
    uint32_t point = lead;
    size_t length = 1;
    if (lead >= 0xF0 && text.size() >= 4) {
        point = lead & 0x07u;
        length = 4;
    } else if (lead >= 0xE0 && text.size() >= 3) {
        point = lead & 0x0Fu;
        length = 3;
    } else if (lead >= 0xC0 && text.size() >= 2) {
        point = lead & 0x1Fu;
        length = 2;
    } else {
        return lead;
    }
    // Each following byte adds six bits: E4 B8 AD starts as 4, becomes 0x138, then 0x4E2D.
    for (size_t i = 1; i < length; ++i) {
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    // U+20000 gives 0xD800 + (0x10000 >> 10) = 0xD840, so it sorts below a basic-plane character
    // such as U+FF21, as UTF-16 order has it.
    return point > 0xFFFF ? 0xD800 + ((point - 0x10000) >> 10) : point;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal integer of a code without its market letter; 0 without digits.
int64_t codeNumber(const std::string& code) {
    const std::string bare = ReportBase::getRemovePrefixStockCode(code);
    int64_t value = 0;
    for (const char c : bare) {
        // Stopping once the value passes INT32_MAX bounds it at eleven digits, far inside int64_t.
        // A bare code 00700 gives 700, HSI gives 0.
        if (!isDigit(c) || value > INT32_MAX) {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<float> holderFigure(std::string_view column, const VEZ_QueryBroker_BrokerHolder& row,
                                  bool withToday) {
    // The figures' columns: from column5 (holding-change list) or column4 (holdings table) on.
    static constexpr float (VEZ_QueryBroker_BrokerHolder::*kFigures[])() const = {
        &VEZ_QueryBroker_BrokerHolder::fHoldShare, &VEZ_QueryBroker_BrokerHolder::fHoldPer,
        &VEZ_QueryBroker_BrokerHolder::dayQty,     &VEZ_QueryBroker_BrokerHolder::dayPer,
        &VEZ_QueryBroker_BrokerHolder::weekQty,    &VEZ_QueryBroker_BrokerHolder::weekPer,
        &VEZ_QueryBroker_BrokerHolder::monthQty,   &VEZ_QueryBroker_BrokerHolder::monthPer,
    };
    if (!column.starts_with("column")) {
        return std::nullopt;
    }
    int number = 0;
    for (const char c : column.substr(6)) {
        // The cap ends a long digit run before number can overflow. A bare "column" parses as 0
        // and fails the range check below.
        if (!isDigit(c) || number > 100) {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
    }
    if (withToday && number == 3) {
        return row.fTodayHoldShare();
    }
    // The same key means another figure in each table: column5 is index 0, fHoldShare, in the
    // change list but index 1, fHoldPer, in the holdings table.
    const int first = withToday ? 4 : 5;
    const int at = number - first;
    if (at < 0 || at >= static_cast<int>(std::size(kFigures))) {
        return std::nullopt;
    }
    return (row.*kFigures[at])();
}

template <typename Row, typename Compare>
void stableSort(std::vector<std::shared_ptr<Row>>& rows, Compare compare) {
    // stable_sort wants a strict less-than, so only a negative result counts; a tie answers false
    // both ways and keeps the rows' order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&compare](const auto& a, const auto& b) { return a && b && compare(*a, *b) < 0; });
}

}  // namespace

int BrokerTrackSorting::returnResult(float a, float b, bool asc) {
    if (a > b) {
        return asc ? 1 : -1;
    }
    if (a < b) {
        return asc ? -1 : 1;
    }
    return 0;
}

int BrokerTrackSorting::fileNameOrder(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && isDigit(a[ei])) {
                ++ei;
            }
            while (ej < b.size() && isDigit(b[ej])) {
                ++ej;
            }
            std::string_view da = a.substr(i, ei - i);
            std::string_view db = b.substr(j, ej - j);
            // One digit always stays, so 000 becomes 0 and equals a plain 0.
            while (da.size() > 1 && da.front() == '0') {
                da.remove_prefix(1);
            }
            while (db.size() > 1 && db.front() == '0') {
                db.remove_prefix(1);
            }
            // Without leading zeros the longer run is the larger number, so 9 goes before 10 and
            // runs of any length compare without conversion or overflow.
            if (da.size() != db.size()) {
                return da.size() < db.size() ? -1 : 1;
            }
            if (const int c = da.compare(db); c != 0) {
                return c < 0 ? -1 : 1;
            }
            // Equal values move past the whole run, zeros included: a007b and a7b go on at b and
            // end as a tie.
            i = ei;
            j = ej;
            continue;
        }
        // The cast keeps bytes above 0x7F non-negative, which tolower requires, and the byte order
        // of UTF-8 is code point order.
        const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
        if (const int c = lower(a[i]) - lower(b[j]); c != 0) {
            return c < 0 ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // With one text used up, the one with characters left goes after: ab before abc.
    return signOf(static_cast<int64_t>(a.size() - i) - static_cast<int64_t>(b.size() - j));
}

int BrokerTrackSorting::compareNames(std::string_view a, std::string_view b, bool asc) {
    const bool chineseA = Tools::isValidateChinese(a);
    const bool chineseB = Tools::isValidateChinese(b);
    if (chineseA != chineseB) {
        if (a.empty() || b.empty()) {
            return 0;
        }
        const uint32_t ua = firstUnit(a);
        const uint32_t ub = firstUnit(b);
        if (ua == ub) {
            return 0;
        }
        return (ua > ub) == asc ? 1 : -1;
    }
    // Swapping the arguments turns the direction round and leaves ties at 0.
    return asc ? fileNameOrder(a, b) : fileNameOrder(b, a);
}

int BrokerTrackSorting::compareRanking(std::string_view column, const RDSSD_QueryBrokerAllItems_Item& a,
                                       const RDSSD_QueryBrokerAllItems_Item& b, bool asc) {
    using Item = RDSSD_QueryBrokerAllItems_Item;
    static constexpr float (Item::*kAmounts[])() const = {
        &Item::fAllBuy,    &Item::fAllSell, &Item::fTotal,      &Item::fNetBuy,
        &Item::fNetBuyPer, &Item::fNetSell, &Item::fNetSellPer,
    };
    if (column == "column2") {
        return compareNames(a.fNmabeOF(), b.fNmabeOF(), asc);
    }
    for (size_t i = 0; i < std::size(kAmounts); ++i) {
        // Index 0 is column3 and index 6 is column9; the key must match exactly, so column03 finds
        // nothing.
        if (column == "column" + std::to_string(i + 3)) {
            return returnResult((a.*kAmounts[i])(), (b.*kAmounts[i])(), asc);
        }
    }
    return 0;
}

int BrokerTrackSorting::compareHoldingChanges(std::string_view column, const VEZ_QueryBroker_BrokerHolder& a,
                                              const VEZ_QueryBroker_BrokerHolder& b, bool asc) {
    if (column == "column2") {
        // Dates compare as integers: through a float two close yyyymmdd dates could tie.
        const int32_t da = a.dwPublishDate();
        const int32_t db = b.dwPublishDate();
        return da == db ? 0 : ((da > db) == asc ? 1 : -1);
    }
    if (column == "column3") {
        const int64_t ca = codeNumber(a.ItemCode());
        const int64_t cb = codeNumber(b.ItemCode());
        return ca == cb ? 0 : ((ca > cb) == asc ? 1 : -1);
    }
    if (column == "column4") {
        return compareNames(a.nameOF(), b.nameOF(), asc);
    }
    const auto fa = holderFigure(column, a, false);
    const auto fb = holderFigure(column, b, false);
    // Whether a figure exists depends on the key alone, so both are present or both absent.
    return fa && fb ? returnResult(*fa, *fb, asc) : 0;
}

int BrokerTrackSorting::compareHoldings(std::string_view column, const VEZ_QueryBroker_BrokerHolder& a,
                                        const VEZ_QueryBroker_BrokerHolder& b, bool asc) {
    if (column == "column2") {
        return compareNames(a.nameOF(), b.nameOF(), asc);
    }
    if (column == "column12") {
        return returnResult(static_cast<float>(a.dwPublishDate()), static_cast<float>(b.dwPublishDate()),
                            asc);
    }
    // column12 has to be taken before this: as a figure it would be index 8, one past the table,
    // and would tie.
    const auto fa = holderFigure(column, a, true);
    const auto fb = holderFigure(column, b, true);
    return fa && fb ? returnResult(*fa, *fb, asc) : 0;
}

void BrokerTrackSorting::sortRanking(std::vector<RankingItem>& rows, std::string_view column, bool asc) {
    stableSort(rows, [&](const auto& a, const auto& b) { return compareRanking(column, a, b, asc); });
}

void BrokerTrackSorting::sortHoldingChanges(std::vector<Holder>& rows, std::string_view column, bool asc) {
    stableSort(rows, [&](const auto& a, const auto& b) { return compareHoldingChanges(column, a, b, asc); });
}

void BrokerTrackSorting::sortHoldings(std::vector<Holder>& rows, std::string_view column, bool asc) {
    stableSort(rows, [&](const auto& a, const auto& b) { return compareHoldings(column, a, b, asc); });
}

}  // namespace kq
