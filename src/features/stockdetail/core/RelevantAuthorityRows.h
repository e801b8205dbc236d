#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class MarketDataPort;

// One row of the related-warrants table: a related code and, once a snapshot of it arrived, its change
// and turnover. kNoValue marks a row whose values have not arrived.
struct RelevantAuthorityCardModel {
    static constexpr float kNoValue = -500;

    std::string stockCode;
    float stockZhangFu = kNoValue;
    float stockChengJiaoE = kNoValue;

    bool isEqualTo(const RelevantAuthorityCardModel& other) const { return stockCode == other.stockCode; }
};

// The related-warrants table's rows without the screen: one row per related code of the shown warrant's or
// CBBC's underlying, in the group file's order; the range of rows last reported for refreshing (the rows in
// view, the first 15 before the table is laid out); fresh rows written back into that range.
class RelevantAuthorityRows {
public:
    static constexpr uint64_t kNotFound = UINT64_MAX;
    static constexpr uint64_t kUnlaidLength = 15;
    static constexpr int32_t kTypeWarrant = 5;
    static constexpr int32_t kTypeBullBear = 6;

    struct Range {
        uint64_t location = 0;
        uint64_t length = 0;
        bool operator==(const Range&) const = default;
    };

    // The related codes of a warrant (type 5: the underlying's warrants) or CBBC (type 6: its CBBCs);
    // nothing for another type, without a group file or an underlying.
    static std::optional<std::vector<std::string>> relatedCodesOf(const MarketDataPort* port,
                                                                  const std::string& code, int32_t type);
    // The title key of a type; nothing for a type that keeps the title.
    static std::optional<std::string_view> titleKeyOf(int32_t type);

    // One row per code, values unset.
    void preloadDaraArray(const std::vector<std::string>& codes);
    void removeDataSource() { m_rows.clear(); }
    const std::vector<RelevantAuthorityCardModel>& dataSource() const { return m_rows; }

    // The rows to refresh from the rows in view (location kNotFound: none): 15 from the top while nothing
    // is visible, never more than there are rows. Stored as `range`.
    Range makeRequestRange(uint64_t visibleLocation, uint64_t visibleLength);
    const Range& range() const { return m_range; }
    // The codes of the range; nothing when the rows no longer reach it.
    std::optional<std::vector<std::string>> getArrayWithRange(const Range& range) const;
    // Writes models into the stored range, row for row; nothing when the range no longer fits the rows.
    // Fewer models than the range's rows update only the rows of their codes.
    void showData(const std::vector<RelevantAuthorityCardModel>& models);

    // Cell texts: the code without its market letter; "%.02f%%" of the change and the big-number turnover,
    // both empty while the row has no values. The change's colour key follows the number its text shows.
    static std::string codeText(const RelevantAuthorityCardModel& row);
    static std::string changeText(const RelevantAuthorityCardModel& row);
    static std::string_view changeColorKey(const RelevantAuthorityCardModel& row);
    static std::string turnoverText(const RelevantAuthorityCardModel& row);

private:
    std::vector<RelevantAuthorityCardModel> m_rows;
    Range m_range;
};

}  // namespace kq
