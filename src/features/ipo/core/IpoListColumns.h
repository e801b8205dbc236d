#pragma once

#include "features/ipo/core/ListedstocksModel.h"
#include "features/ipo/core/OfferPriceBand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The columns of the three Hong Kong IPO tables and what each cell of a row says. The permission gate and
// the security master's English names are the screen's: it passes what it found.
struct IpoListColumns {
    enum class Mode { Apply, Listing, Listed };
    enum class Align { Left, Centre, Right };
    // "g-appColor" by default; code and name "g-yellow"; days left "g-red"; rise, fall and flat colours.
    enum class Tone { Default, Yellow, Red, Rise, Fall, Flat };

    struct Column {
        std::string_view id;
        std::string_view titleKey;
        int width = 0;
        int widthEnglish = 0;
        Align headerAlign = Align::Centre;
        Align cellAlign = Align::Centre;
    };

    struct Cell {
        std::string text;
        Align align = Align::Right;
        Tone tone = Tone::Default;
        std::optional<std::string_view> tipKey;
        bool greySign = false;
        // Withheld by the permission gate: the colour stays as the cell had it.
        bool withheld = false;
        bool operator==(const Cell&) const = default;
    };

    static constexpr int kElasticityEnglish = 120;
    static constexpr std::string_view kOfferPriceTipKey = "IPO_FXJ_headerToolTip";
    static constexpr std::string_view kGreySignImage = "AnPanSignImg";

    // The application mode when `isHiddenLaftDay`, else to be listed when `isAleardDay`, else listed.
    static Mode modeOf(bool isHiddenLaftDay, bool isAleardDay);
    static const std::vector<std::string_view>& columnSet(Mode mode);
    static const Column* column(std::string_view id);
    // Every column but number, code and name is gated by the user's data rights.
    static bool isGated(std::string_view id);

    // The cell of `model` at table row `row`. `hasRight` false makes a gated cell a right-aligned "--";
    // `englishName` (the security master's, when the interface is English and it knows one) replaces the
    // reply's name.
    static Cell cell(const ListedstocksModel& model, std::string_view id, int row, bool hasRight,
                     const std::optional<std::string>& englishName = std::nullopt);

    // "yyyy-MM-dd HH:mm:ss" as "yyyy/MM/dd"; a date in another form shows as it came.
    static std::string shortDate(const std::optional<std::string>& date);
};

}  // namespace kq
