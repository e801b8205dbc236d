#pragma once

#include "features/ipo/core/ResponseSpoHisProjects.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The cells of the sponsor projects window: eight columns, "column1" to "column8" (serial number, code,
// name, grey-market, first-day and cumulative changes, listing date, latest price).
struct SponsorProjectCells {
    enum class Align { Left, Centre, Right };
    // Default: the cell's own colour; Name: "g-yellow"; the others the rise, fall and flat colours.
    enum class Tone { Default, Name, Rise, Fall, Flat };

    struct Column {
        std::string_view identifier;
        std::string_view titleKey;
        double width;
        Align headerAlign;
    };
    struct Cell {
        std::string text;
        Align align = Align::Left;
        Tone tone = Tone::Default;
    };

    static constexpr double kElasticity = 10;
    static constexpr double kFontSize = 13;
    // Changes within this of 0 are flat.
    static constexpr double kFlatBand = 0.000001;

    static const Column* column(std::string_view identifier);
    static const Column (&columns())[8];
    // `row` counts from 0; `masterName` is the security master's name of the code, used for the name
    // column in the English interface.
    static Cell cell(const SpoHisProjectsModel& model, std::string_view identifier, size_t row, bool english,
                     const std::optional<std::string>& masterName);
    static Tone toneOfChange(const std::optional<std::string>& change);
    // "yyyy-MM-dd HH:mm:ss" written "yyyy/MM/dd"; a text of another form as it stands, none as "--".
    static std::string listedDateText(const std::optional<std::string>& date);
};

}  // namespace kq
