/*
 * Describes quote-table columns by combining a registry row with the interface language and resize
 * limits, and keeps the user's column order in step with the registry. A table is built by reading
 * the saved order, repairing it if it no longer matches the defaults, and describing each
 * identifier in turn. Asking for the order can therefore write to the preferences. Identifiers
 * match exactly, including case, and the registry is held by reference, so columns added to or
 * removed from it take effect on later calls.
 */
#include "features/quotecolumns/MarketColumnCatalogue.h"

#include "features/quotecolumns/MarketColumnRegistry.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUserPreference.h"
#include "foundation/MarketSetting.h"
#include "foundation/Preferences.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

namespace kq {

namespace {

// The bands of the identifiers of other tables (the warrant list's among them) that no quote column has,
// first match wins (a nullptr key: no band).
struct BandRow {
    // Rows with fewer than three identifiers leave empty views in the rest of the array; the
    // lookup has to skip these, or an empty identifier would match the first row.
    std::array<std::string_view, 3> identifiers;
    const char* colorKey;
};

// clang-format off
constexpr std::array<BandRow, 17> kBands = {{
    {{"ZBL"}, "market-background"},
    {{"yijia"}, "market-background3"},
    {{"Ggbl"}, nullptr},
    {{"Yxgg"}, "market-background2"},
    {{"Dcz"}, "market-background3"},
    {{"Ysbf"}, "market-background2"},
    {{"Lb"}, "market-background3"},
    {{"Xsj"}, "market-background2"},
    {{"Dhj"}, "market-background3"},
    {{"JLDqr", "Dqr"}, "market-background6"},
    {{"cjl", "Shj"}, "market-background2"},
    {{"Shjc"}, "market-background7"},
    {{"Jshj"}, "market-background3"},
    {{"ConvRatio"}, "market-background8"},
    {{"ShrInMarkPerc"}, "market-background2"},
    {{"DTNZJZ"}, "market-background3"},
    {{}, nullptr},
}};
// clang-format on

}  // namespace

const std::vector<std::string>& MarketColumnCatalogue::defaultTableColumnIdentifies() const {
    return m_registry.identifiers();
}

const std::vector<std::string>& MarketColumnCatalogue::defaultTradeHoldingTableColumnIdentifies() {
    // Built once on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> identifiers = {
        "code", "name", "market", "ccsl", "kmsl", "grjj", "nowprice", "marketvalue", "ykje", "ykbl",
    };
    return identifiers;
}

const std::vector<std::string>& MarketColumnCatalogue::defaultTradeTodayOrderTableColumnIdentifies() {
    static const std::vector<std::string> identifiers = {
        "zt", "cz", "code", "name", "market", "ycj", "wtsl", "wtjg", "jylx", "wtsj", "wtbh",
    };
    return identifiers;
}

const std::vector<std::string>& MarketColumnCatalogue::defaultColumnsColors() const {
    return m_registry.bandedIdentifiers();
}

std::optional<int32_t> MarketColumnCatalogue::sortIDOfColumnIdentifier(std::string_view identifier) const {
    // An unknown identifier and a column that does not sort give the same empty result. Callers
    // must test for presence and not for zero, because "code" has the sort field 0.
    const auto* column = m_registry.column(identifier);
    return column ? column->sortID : std::nullopt;
}

std::optional<MarketColumnCatalogue::Column> MarketColumnCatalogue::columnWithIndentifier(
    std::string_view identifier, uint64_t lang) const {
    const auto* row = m_registry.column(identifier);
    if (!row) {
        return std::nullopt;
    }
    Column column;
    column.identifier = std::string(row->identifier);
    column.titleKey = std::string(row->titleKey);
    column.title = LocalizedString(row->titleKey);
    // An English width of 0 means the column has none. With the standard columns "nowprice" is 92
    // wide in English and 80 otherwise, while "code" stays at 70 in both.
    column.width = lang == kLangEnglish && row->englishWidth > 0 ? row->englishWidth : row->width;
    // Equal limits keep the "id" column from being resized, whatever width the registry gives it.
    if (identifier == "id") {
        column.minWidth = kIdWidth;
        column.maxWidth = kIdWidth;
    } else if (identifier == "name") {
        // The name column may grow further than it shrinks: a width of 120 gives a range of 90 to
        // 180, where another column of 120 would get 90 to 150.
        column.minWidth = column.width - kWidthMargin;
        column.maxWidth = column.width + kNameExtraMaxWidth;
    } else {
        column.minWidth = column.width - kWidthMargin;
        column.maxWidth = column.width + kWidthMargin;
    }
    column.headerAlignment = row->headerAlignment;
    column.backgroundColorKey = row->backgroundColorKey;
    return column;
}

std::optional<MarketColumnCatalogue::Column> MarketColumnCatalogue::columnWithIndentifier(
    std::string_view identifier) const {
    return columnWithIndentifier(identifier, AppSetting::defaultSetting().lang());
}

std::optional<std::string_view> MarketColumnCatalogue::tableViewBackgroundColorWithColumnIdentifier(
    std::string_view identifier) const {
    // The registry decides first, and a registered column without a band ends the search here.
    // Case matters: the standard "lb" takes its band from the registry, while "Lb" is found in
    // kBands.
    if (const auto* column = m_registry.column(identifier)) {
        return column->backgroundColorKey;
    }
    for (const auto& band : kBands) {
        const bool matches =
            std::any_of(band.identifiers.begin(), band.identifiers.end(),
                        [&](std::string_view id) { return !id.empty() && id == identifier; });
        if (matches) {
            return band.colorKey ? std::optional<std::string_view>(band.colorKey) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::vector<std::string> MarketColumnCatalogue::mergeArray(const std::vector<std::string>& saved,
                                                           const std::vector<std::string>& defaults) {
    // With saved {"name", "foo", "id", "name"} and defaults {"id", "code", "name"}, the first loop
    // drops "foo" and the second "name", leaving {"name", "id"}; the second loop then appends
    // "code". The result is an arrangement of the defaults as long as these hold no repeats
    // themselves.
    const std::unordered_set<std::string> known(defaults.begin(), defaults.end());
    std::unordered_set<std::string> kept;
    std::vector<std::string> merged;
    merged.reserve(defaults.size());
    for (const auto& identifier : saved) {
        // A duplicate would show one column twice; the first place the user gave it wins.
        if (known.contains(identifier) && kept.insert(identifier).second) {
            merged.push_back(identifier);
        }
    }
    for (const auto& identifier : defaults) {
        if (!kept.contains(identifier)) {
            merged.push_back(identifier);
        }
    }
    return merged;
}

bool MarketColumnCatalogue::isPermutationOfDefaults(const std::vector<std::string>& order) const {
    const auto& defaults = defaultTableColumnIdentifies();
    if (order.size() != defaults.size()) {
        return false;
    }
    // Repeats are counted, so {"id", "id"} does not pass for {"id", "code"} although the sizes
    // agree and each entry is known.
    return std::is_permutation(order.begin(), order.end(), defaults.begin(), defaults.end());
}

std::vector<std::string> MarketColumnCatalogue::defaultColumnOrder(
    const std::shared_ptr<AppUserPreference>& preference) const {
    if (!preference) {
        return defaultTableColumnIdentifies();
    }
    const auto setting = preference->marketSetting();
    auto order = setting->columsOrder(defaultTableColumnIdentifies());
    // Merged whenever the saved order is not an arrangement of the defaults: a count test alone keeps an
    // order of 31 with an unknown or repeated id, which shows a column the catalogue cannot describe and
    // loses one the user never removed.
    if (!isPermutationOfDefaults(order)) {
        // The merged order is saved, so the next call finds an arrangement of the defaults and
        // writes nothing. A column newly added to the registry reaches existing users here, after
        // the columns they already have.
        order = mergeArray(order, defaultTableColumnIdentifies());
        setting->setColumsOrder(order);
        preference->save();
    }
    return order;
}

std::vector<std::string> MarketColumnCatalogue::defaultColumnOrder() const {
    return defaultColumnOrder(AppUserPreference::defaultPreference());
}

std::vector<MarketColumnCatalogue::Column> MarketColumnCatalogue::defaultColumnOfTable() const {
    // Read once, so that the widths of all columns follow the same language.
    const uint64_t lang = AppSetting::defaultSetting().lang();
    std::vector<Column> columns;
    for (const auto& identifier : defaultColumnOrder()) {
        // An identifier the registry cannot describe is left out and does not produce an empty
        // column.
        if (auto column = columnWithIndentifier(identifier, lang)) {
            columns.push_back(std::move(*column));
        }
    }
    return columns;
}

bool MarketColumnCatalogue::sameOderAsDefaultOrder(
    const std::vector<std::string>& tableOrder, const std::shared_ptr<AppUserPreference>& preference) const {
    if (!preference) {
        return false;
    }
    // Compares with the order as the setting returns it, without merging; unlike
    // defaultColumnOrder, this call does not repair or save anything.
    return preference->marketSetting()->columsOrder(defaultTableColumnIdentifies()) == tableOrder;
}

void MarketColumnCatalogue::saveColumnOrder(const std::vector<std::string>& tableOrder,
                                            const std::shared_ptr<AppUserPreference>& preference) {
    if (!preference) {
        return;
    }
    // The order is stored unchecked. Unknown, repeated or lacking identifiers are sorted out when
    // defaultColumnOrder next reads it.
    preference->marketSetting()->setColumsOrder(tableOrder);
    preference->save();
}

std::string_view MarketColumnCatalogue::riseColorKey() {
    return Preferences::riseColorKey();
}

std::string_view MarketColumnCatalogue::fallColorKey() {
    return Preferences::fallColorKey();
}

}  // namespace kq
