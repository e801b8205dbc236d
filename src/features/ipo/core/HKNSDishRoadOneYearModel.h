#pragma once

#include "features/ipo/core/HKNSDishRoadCellModel.h"
#include "features/ipo/core/HKNSDishRoadModel.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

// The new listings of the past year by one change (grey market or first day), grouped by the month of one
// date. The months run from the reply's first month to its last; the month arithmetic works on the text
// "yyyy-MM" and keeps its limits: equal, reversed or far-apart ends give twelve months. The changes are
// read in double precision.
struct HKNSDishRoadOneYearModel : HKNSDishRoadModel {
    static constexpr int32_t kMonthLimit = 999;
    static constexpr int32_t kMonthsOfAYear = 12;
    static constexpr size_t kMonthTextLength = 7;

    std::optional<std::string> deadline;
    int64_t total = 0;
    std::vector<std::string> yearMonths;
    std::map<std::string, std::vector<HKNSDishRoadCellModel>, std::less<>> dateModelsDict;

    // Months by "ResultDate", counts by "graypricechg".
    static HKNSDishRoadOneYearModel anpanModelWithResult(const nlohmann::json& reply);
    // Months by "listeddate", counts by "fistdaychg".
    static HKNSDishRoadOneYearModel shouriModelWithResult(const nlohmann::json& reply);
    // Without a first or a last month (no text of seven characters to take it from) the model has no
    // months; every row is counted all the same, and a row lands in the month list of its date's month
    // only when that month is one of the model's.
    static HKNSDishRoadOneYearModel oneYearModelWithResult(const nlohmann::json& reply,
                                                           std::string_view dateKey, std::string_view chgKey);
    // Both models of one reply, its rows read once: the grey-market model takes a copy, the first-day one
    // the rows themselves.
    struct Both;
    static Both bothModelsWithResult(const nlohmann::json& reply);
    // The rows of the reply's "data", in order; none for a reply without that array.
    static std::vector<HKNSDishRoadCellModel> rowsOfReply(const nlohmann::json& reply);
    static HKNSDishRoadOneYearModel oneYearModelWithRows(const nlohmann::json& reply,
                                                         std::vector<HKNSDishRoadCellModel> rows,
                                                         std::string_view dateKey, std::string_view chgKey);

    // The month after "yyyy-MM": "2023-12" gives "2024-01", "2024-1" gives "2024-02".
    static std::string nextYearMonth(std::string_view yearMonth);
    // Months from `start` to `end`, both counted; see the type's comment for the limits.
    static int32_t numberOfMonthWithStart(std::string_view start, std::string_view end);
    // The month text of a date: its first seven characters, absent for a shorter or absent text.
    static std::optional<std::string> monthOf(const std::optional<std::string>& date);

    const std::vector<HKNSDishRoadCellModel>* listingsOfMonth(std::string_view month) const;
};

struct HKNSDishRoadOneYearModel::Both {
    HKNSDishRoadOneYearModel anpan;
    HKNSDishRoadOneYearModel shouri;
};

}  // namespace kq
