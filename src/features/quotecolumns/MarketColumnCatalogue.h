#pragma once

#include "features/quotecolumns/MarketColumnRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class AppUserPreference;

// The vocabulary of every quote table, as the column registry it reads has it: which column identifiers exist
// and in which order, how each column is titled, sized and aligned, which colour key paints the band behind
// its cells, and the user's own column order reconciled with the defaults. A light view over a registry that
// outlives it; stateless apart from the saved order, which lives in the per-user preference archive. The
// screens turn a column description into a table column.
//
// "hightprice" is spelled with an extra t everywhere (tables, colour map, cell values, saved orders): saved
// orders of existing users carry it, so it stays.
class MarketColumnCatalogue {
public:
    // Header alignments as the tables take them; Default leaves the header cell's own.
    using Alignment = MarketColumnRegistry::Alignment;

    struct Column {
        std::string identifier;
        // The Chinese title, the key of the localized string table.
        std::string titleKey;
        // The localized title (the key itself where no table has it).
        std::string title;
        double width = 0;
        double minWidth = 0;
        double maxWidth = 0;
        Alignment headerAlignment = Alignment::Default;
        // The theme key of the band behind the column's cells; nothing for a column without one.
        std::optional<std::string_view> backgroundColorKey;
    };

    // Every column but "id" and "name" may be resized this far either side of its width.
    static constexpr double kWidthMargin = 30;
    static constexpr double kNameExtraMaxWidth = 60;
    static constexpr double kIdWidth = 58;
    // The interface language in which the English widths apply (AppSetting lang).
    static constexpr uint64_t kLangEnglish = 3;
    // The header titles' colour key.
    static constexpr std::string_view kHeaderTitleColorKey = "g-appSecondColor";
    // The header arrows of the sorted column.
    static constexpr std::string_view kArrowUpImage = "marketArrowUP";
    static constexpr std::string_view kArrowDownImage = "marketArrowDown";
    // The one row-menu item every quote table offers.
    static constexpr std::string_view kContextMenuTitleKey = "添加到自选";

    explicit MarketColumnCatalogue(const MarketColumnRegistry& registry) : m_registry(registry) {}

    // The registry's quote-table identifiers in default order, "id" first.
    const std::vector<std::string>& defaultTableColumnIdentifies() const;
    // The identifiers of the trade screens' tables, which build their columns themselves.
    static const std::vector<std::string>& defaultTradeHoldingTableColumnIdentifies();
    static const std::vector<std::string>& defaultTradeTodayOrderTableColumnIdentifies();
    // The quote-table identifiers whose cells get a background band, in default order.
    const std::vector<std::string>& defaultColumnsColors() const;

    // The column of a quote-table identifier in interface language `lang`; nothing for an identifier outside
    // the quote table (a saved order can carry one only when it is not merged, and merging drops it).
    std::optional<Column> columnWithIndentifier(std::string_view identifier, uint64_t lang) const;
    // The same in the current interface language.
    std::optional<Column> columnWithIndentifier(std::string_view identifier) const;

    // The server's sort field of a quote-table column; nothing for "id" and for an identifier outside the
    // table, neither of which sorts.
    std::optional<int32_t> sortIDOfColumnIdentifier(std::string_view identifier) const;

    // The band colour key of a quote or warrant column; nothing where the map names none.
    std::optional<std::string_view> tableViewBackgroundColorWithColumnIdentifier(
        std::string_view identifier) const;

    // The saved identifiers that are default ones, in saved order and each once, then the default ones the
    // saved order lacks, in default order.
    static std::vector<std::string> mergeArray(const std::vector<std::string>& saved,
                                               const std::vector<std::string>& defaults);
    // True when `order` holds every default identifier exactly once and nothing else.
    bool isPermutationOfDefaults(const std::vector<std::string>& order) const;

    // The user's column order: the saved one when it is an arrangement of the defaults, else the merged one,
    // which is then saved at once. Without preferences (no user id) the defaults, and nothing is written.
    std::vector<std::string> defaultColumnOrder(const std::shared_ptr<AppUserPreference>& preference) const;
    std::vector<std::string> defaultColumnOrder() const;
    // One column per identifier of the user's order.
    std::vector<Column> defaultColumnOfTable() const;

    // True when the saved order equals `tableOrder` element by element; false without preferences.
    bool sameOderAsDefaultOrder(const std::vector<std::string>& tableOrder,
                                const std::shared_ptr<AppUserPreference>& preference) const;
    // Stores a table's order as the user's order and saves; nothing without preferences.
    static void saveColumnOrder(const std::vector<std::string>& tableOrder,
                                const std::shared_ptr<AppUserPreference>& preference);

    // The header arrow of a sort direction.
    static std::string_view arrowImageForAscending(bool ascending) {
        return ascending ? kArrowUpImage : kArrowDownImage;
    }
    // The rise and fall colour keys of the user's convention ("g-green" rises when green is up).
    static std::string_view riseColorKey();
    static std::string_view fallColorKey();

private:
    const MarketColumnRegistry& m_registry;
};

}  // namespace kq
