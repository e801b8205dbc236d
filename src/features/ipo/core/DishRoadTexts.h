#pragma once

#include "features/ipo/core/HKNSDishRoadCellModel.h"
#include "features/ipo/core/HKNSDishRoadModel.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class AppSetting;

// What the new-listing performance screens write: the summary form's texts, the board's cell count, the
// month pair and its stepper, and the detail box's lines. Texts pass the string table with the Chinese
// text as key.
struct DishRoadTexts {
    enum class Trend { Up, Down, Flat };

    // The box opens against the board's left edge when the cell's x lies beyond this, else its right.
    static constexpr double kBoxSideLimit = 140;
    static constexpr int kBoxWidth = 92;
    static constexpr int kBoxHeight = 98;
    static constexpr int kCellSide = 30;
    static constexpr int kCellsPerColumn = 5;
    static constexpr int kMinimumCells = 50;
    static constexpr size_t kDateLength = 10;
    static constexpr std::string_view kNoValue = "--";
    static constexpr std::string_view kNoDataRate = "0.0%";

    struct FormTexts {
        std::string deadline;
        // Rose, fell, flat, break-issue rate.
        std::array<std::string, 4> values;
        bool operator==(const FormTexts&) const = default;
    };

    // Names cut at "," and "，": empty pieces dropped, a repeated one kept at its first place, nothing
    // trimmed.
    static std::vector<std::string> dealWithSponsersStr(const std::optional<std::string>& text);

    // "截止\n(共0只)" with 0, 0, 0 and "0.0%" without a tally; with one, "截止" followed by the deadline and
    // the count on the second line, in the words of the language of `setting`.
    static FormTexts formTexts(const HKNSDishRoadModel* tally, const std::optional<std::string>& deadline,
                               int64_t total, const AppSetting& setting);

    // The board's cells for `items` listings: whole columns of five, one spare, at least fifty.
    static int64_t numberOfItems(int64_t items);
    static Trend trendOf(double change);
    // The cell's label key: "涨", "跌" or "平"; and its image name.
    static std::string_view trendKey(Trend trend);
    static std::string_view trendImage(Trend trend);

    struct MonthPair {
        std::vector<std::string> months;  // the keys shown, earlier first
        std::string title;
        bool leftEnabled = false;
        bool rightEnabled = false;
    };
    // The months at `currentIndex` − 1 and `currentIndex` that lie inside `yearMonths`, their title
    // ("2020年05月、06月", as the language of `setting` writes it) and the stepper's arrows.
    static MonthPair monthPair(const std::vector<std::string>& yearMonths, int64_t currentIndex,
                               const AppSetting& setting);

    // The change line of the box: "--" for an absent, empty or "--" change, else "%.2f%%" in single
    // precision; its colour follows the change's sign.
    static std::string changeText(const std::optional<std::string>& change);
    // A date longer than ten characters cut to ten with its "-" made "/"; a shorter one as it stands.
    static std::string dateText(const std::optional<std::string>& date);
    // "--" for an absent value; an empty one stays empty.
    static std::string valueText(const std::optional<std::string>& value);
    // True: the box's left edge on the board's left edge.
    static bool boxOnLeft(double cellX) { return cellX > kBoxSideLimit; }
};

}  // namespace kq
