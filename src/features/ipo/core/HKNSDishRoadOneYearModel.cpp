/*
 * Groups a reply's listings by month and tallies one of their changes. The rows are parsed first,
 * then the month range is fixed from the reply's dates or, failing those keys, from the first and
 * last row. Each month of the range gets an empty list before any row is placed, and a row is
 * moved into its list only if that list exists. Counting covers the rows outside the range too, so
 * the tallies can exceed the number of grouped listings. Months are compared and stepped as text
 * throughout.
 */
#include "features/ipo/core/HKNSDishRoadOneYearModel.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <limits>

namespace kq {
namespace {

// Empty pieces are kept, so "2024-" gives "2024" and "". There is at least one piece for any text,
// which makes back() valid for the caller.
std::vector<std::string> splitAtHyphen(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t hyphen = text.find('-', start);
        if (hyphen == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, hyphen - start));
        start = hyphen + 1;
    }
}

// The integer at the start of a text, 0 without one; clamped to 32 bits.
int64_t leadingInteger(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    // from_chars reads a minus itself but refuses a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        return !text.empty() && text.front() == '-' ? std::numeric_limits<int32_t>::min()
                                                    : std::numeric_limits<int32_t>::max();
    }
    if (error != std::errc()) return 0;
    // With results held to 32 bits in a 64-bit type, the callers can add 1 without overflow.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return value;
}

// `present` separates a missing key from one whose value is no text; both return an absent text.
std::optional<std::string> textAt(const nlohmann::json& object, std::string_view key, bool& present) {
    present = false;
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    present = true;
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

HKNSDishRoadOneYearModel HKNSDishRoadOneYearModel::anpanModelWithResult(const nlohmann::json& reply) {
    return oneYearModelWithResult(reply, "ResultDate", "graypricechg");
}

HKNSDishRoadOneYearModel HKNSDishRoadOneYearModel::shouriModelWithResult(const nlohmann::json& reply) {
    return oneYearModelWithResult(reply, "listeddate", "fistdaychg");
}

HKNSDishRoadOneYearModel::Both HKNSDishRoadOneYearModel::bothModelsWithResult(const nlohmann::json& reply) {
    std::vector<HKNSDishRoadCellModel> rows = rowsOfReply(reply);
    Both both;
    // The copying call has to come first, since the next one moves the rows away.
    both.anpan = oneYearModelWithRows(reply, rows, "ResultDate", "graypricechg");
    both.shouri = oneYearModelWithRows(reply, std::move(rows), "listeddate", "fistdaychg");
    return both;
}

std::vector<HKNSDishRoadCellModel> HKNSDishRoadOneYearModel::rowsOfReply(const nlohmann::json& reply) {
    std::vector<HKNSDishRoadCellModel> rows;
    if (reply.is_object()) {
        const auto data = reply.find("data");
        if (data != reply.end() && data->is_array()) {
            rows.reserve(data->size());
            for (const auto& row : *data)
                rows.push_back(HKNSDishRoadCellModel::initWithDict(row));
        }
    }
    return rows;
}

HKNSDishRoadOneYearModel HKNSDishRoadOneYearModel::oneYearModelWithResult(const nlohmann::json& reply,
                                                                          std::string_view dateKey,
                                                                          std::string_view chgKey) {
    return oneYearModelWithRows(reply, rowsOfReply(reply), dateKey, chgKey);
}

HKNSDishRoadOneYearModel HKNSDishRoadOneYearModel::oneYearModelWithRows(
    const nlohmann::json& reply, std::vector<HKNSDishRoadCellModel> rows, std::string_view dateKey,
    std::string_view chgKey) {
    HKNSDishRoadOneYearModel model;
    model.deadline = deadlineOfReply(reply);
    model.total = static_cast<int64_t>(rows.size());
    const auto dateOf = [dateKey](const HKNSDishRoadCellModel& row) {
        const auto* field = row.fieldForKey(dateKey);
        return field ? *field : std::optional<std::string>();
    };
    // The row's month without copying its date: the first seven characters, none for a shorter date.
    const auto monthViewOf = [dateKey](const HKNSDishRoadCellModel& row) -> std::optional<std::string_view> {
        // The view points into the row's own date text, so it must be used before the row is
        // moved.
        const auto* field = row.fieldForKey(dateKey);
        if (!field || !*field) return std::nullopt;
        const std::string_view date(**field);
        size_t chars = 0;
        const size_t end = prefixBytes(date, kMonthTextLength, &chars);
        if (chars < kMonthTextLength) return std::nullopt;
        return date.substr(0, end);
    };

    // A key that is there but null or no text gives no month; only a missing one falls back to the rows.
    bool present = false;
    auto start = textAt(reply, "StartDate", present);
    // The fallback takes the rows in reply order, without sorting them by date.
    if (!present && !rows.empty()) start = dateOf(rows.front());
    auto end = textAt(reply, "EndDate", present);
    if (!present && !rows.empty()) end = dateOf(rows.back());
    const auto firstMonth = monthOf(start);
    const auto lastMonth = monthOf(end);
    if (firstMonth && lastMonth) {
        model.yearMonths.push_back(*firstMonth);
        // Indexing creates the empty list, so a month without listings is still found later.
        model.dateModelsDict[*firstMonth];
        // "2023-11" to "2024-02" counts 4: the first month is already in, and the loop adds the
        // other three.
        const int32_t months = numberOfMonthWithStart(*firstMonth, *lastMonth);
        for (int32_t i = 1; i < months; ++i) {
            std::string next = nextYearMonth(model.yearMonths.back());
            // The key is copied into the map before the text is moved into yearMonths.
            model.dateModelsDict[next];
            model.yearMonths.push_back(std::move(next));
        }
    }

    for (auto& row : rows) {
        const auto* change = row.fieldForKey(chgKey);
        // The change is read before the row can be moved below, because the pointer leads into the
        // row.
        model.count(HKNSDishRoadCellModel::doubleValue(change ? *change : std::nullopt));
        if (const auto month = monthViewOf(row)) {
            const auto list = model.dateModelsDict.find(*month);
            if (list != model.dateModelsDict.end()) list->second.push_back(std::move(row));
        }
    }
    // The total includes rows that fell in no month, matching what was counted above.
    model.setRateOfTotal(model.total);
    return model;
}

std::string HKNSDishRoadOneYearModel::nextYearMonth(std::string_view yearMonth) {
    std::vector<std::string> pieces = splitAtHyphen(yearMonth);
    // A text without a hyphen steps as a month alone: the year piece is written before it.
    if (pieces.size() < 2) pieces.insert(pieces.begin(), std::string());
    const int64_t month = leadingInteger(pieces.back());
    // Only 12 rolls over into the next year. For a text without a hyphen the empty year piece
    // reads as 0, so "12" becomes "1-01".
    if (month == 12) {
        pieces[0] = fmt::format("{}", leadingInteger(pieces[0]) + 1);
        pieces[1] = "01";
    } else {
        // Two digits keep the text comparable with "yyyy-MM" dates: "2024-08" becomes "2024-09".
        pieces[1] = fmt::format("{:02d}", month + 1);
    }
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += '-';
        joined += pieces[i];
    }
    return joined;
}

int32_t HKNSDishRoadOneYearModel::numberOfMonthWithStart(std::string_view start, std::string_view end) {
    int32_t count = 1;
    std::string current(start);
    while (true) {
        // The step comes before the comparison, so equal ends are not matched at the start, and
        // the search runs on to the limit as it does for reversed ones. The limit check is what
        // ends the loop when the text of `end` is never reached; 999 is the largest count
        // returned.
        ++count;
        current = nextYearMonth(current);
        if (count > kMonthLimit) return kMonthsOfAYear;
        if (current == end) return count;
    }
}

std::optional<std::string> HKNSDishRoadOneYearModel::monthOf(const std::optional<std::string>& date) {
    if (!date) return std::nullopt;
    size_t chars = 0;
    const size_t end = prefixBytes(*date, kMonthTextLength, &chars);
    // Fewer than seven characters give no month.
    if (chars < kMonthTextLength) return std::nullopt;
    // `end` is a byte offset, which exceeds seven when the prefix holds multi-byte characters.
    return date->substr(0, end);
}

const std::vector<HKNSDishRoadCellModel>* HKNSDishRoadOneYearModel::listingsOfMonth(
    std::string_view month) const {
    // The map's transparent comparison takes the view without building a string. The result is
    // nullptr for a month outside the range but an empty list for one inside it without listings.
    const auto it = dateModelsDict.find(month);
    return it == dateModelsDict.end() ? nullptr : &it->second;
}

}  // namespace kq
