#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"
#include "features/ipo/core/KQ_MaZaiShowBlokerModel.h"
#include "features/ipo/core/ResponseMaZhanInfo.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

class AppSetting;

// What the margin tab makes of one margin reply: the brokers in display order, the table's rows with their
// bars and colours, the pie's slices, the statistics rows and the section header. A broker entry is an
// object with "ratingagency", "latedmargin", "rate" and "ChangeMargin"; the one carrying "list" groups
// further brokers under one slice and lends its members to the table, after the named brokers.
class MarginDisplayRows {
public:
    // The broker palette, shared by the pie and the table: colour numbers the theme reads in every skin.
    static constexpr std::array<std::string_view, 10> kSliceColors = {
        "0xec5454", "0xe461e4", "0xeb9e52", "0xa668e4", "0x6767e1",
        "0x71e2e2", "0x4595e5", "0x2fba4f", "0xe8e868", "0x87e22b"};
    static constexpr std::string_view kGroupMemberColor = "g-appSecondColor";
    static constexpr std::string_view kKeyName = "ratingagency";
    static constexpr std::string_view kKeyMargin = "latedmargin";
    static constexpr std::string_view kKeyRate = "rate";
    static constexpr std::string_view kKeyChange = "ChangeMargin";
    static constexpr std::string_view kKeyGroup = "list";
    static constexpr int kRowHeight = 18;
    static constexpr size_t kRowsWithoutScrolling = 10;

    // The latest margin of an entry: a number or numeric text; 0 when missing, unreadable or not finite.
    static double marginOf(const nlohmann::json& entry);
    // The objects of `list` by latest margin, largest first; equal ones keep their order. Anything that is
    // no object is left out, and a list that is no array gives an empty one.
    static nlohmann::json sortedBrokers(const nlohmann::json& list);
    // The largest latest margin of the top-level entries (the group entry included, not its members); 0 at
    // least.
    static double getbigWithIns(const nlohmann::json& list);
    // The named brokers in list order, then the last group's members in theirs. A named broker takes the
    // palette at its position counting the group entry, so that its row and its slice match; the palette
    // starts again from the eleventh. Every fraction is 0 when the largest margin is 0.
    static std::vector<KQ_MaZaiShowBlokerModel> getBlokerDataWithIns(const nlohmann::json& list);
    // Total margin, amount raised, oversubscription and time of the data, the amounts as the language of
    // `setting` writes them; empty without a reply.
    static std::vector<ANewStockInstitutioninfoModel> changeWithIns(const ResponseMaZhanInfo* reply,
                                                                    const AppSetting& setting);
    // An amount in hundreds of millions, as the server writes it: in simplified Chinese the text, `separator`
    // and 亿; in the traditional and English interfaces the amount in letter units (12.5 gives 1.25B). The
    // interface is the language of `setting`.
    static std::string hundredMillionsText(const std::string& text, std::string_view separator,
                                           const AppSetting& setting);
    static bool letterUnits(const AppSetting& setting);

    struct PieSlices {
        std::vector<std::string> names;
        // Each entry's share of the total in tenths of a percent.
        std::vector<double> values;
    };
    // Empty (the pie hides) when the margins add up to 0 or less.
    static PieSlices pieSlices(const nlohmann::json& list);
    static std::string_view sliceColor(size_t index) { return kSliceColors[index % kSliceColors.size()]; }

    // 18 points a row up to ten rows; beyond ten 6 less, so that the tenth shows in part and the table
    // scrolls.
    static int tableHeight(size_t rows);
    // "<distribution> |  <brokers>：n家", in the words of the language of `setting`.
    static std::string headerText(size_t rows, const AppSetting& setting);

    // What a row cell shows: the bar 100 points a whole fraction, 1 at least; the margin with four
    // decimals, the rate as "(x.xx%)", the change with four decimals and its direction (empty and 0 for a
    // change of 0, missing or unreadable). A figure that does not read as a finite number shows "--".
    static double barLength(float fraction);
    static std::string marginText(const std::optional<std::string>& margin);
    static std::string rateText(const std::optional<std::string>& rate);
    struct Change {
        std::string text;
        int direction = 0;  // 1 up, -1 down
    };
    static Change changeOf(const std::optional<std::string>& change);
};

}  // namespace kq
