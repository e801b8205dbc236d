#pragma once

#include "foundation/ThemeColor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class VQWarrantInfo;
class VQWarrantTableViewModel;

// The column vocabulary of the warrant page's two quote tables, the underlying's header and the list of its
// warrants or CBBCs: an identifier gives a column (title, widths, header alignment) and the server's sort
// field, and fills a cell of a row. No state; main thread (it reads the settings and the watchlist).
class VQWarrantColumns {
public:
    enum class Alignment { Left, Center, Right };

    struct Column {
        std::string identifier;
        // The localized string table's key and what it gives (the key itself without an entry).
        std::string titleKey;
        std::string title;
        double width = 0;
        double minWidth = 0;
        double maxWidth = 0;
        Alignment headerAlignment = Alignment::Right;
    };

    // What a fill writes; an empty member is left as the cell had it.
    struct Cell {
        std::optional<std::string> text;
        // A theme key, or the watchlist's fixed colour.
        std::optional<std::string> colorKey;
        std::optional<ThemeColor> fixedColor;
        std::optional<Alignment> alignment;
        // The price-move flash: true in the rise colour, false in the fall colour.
        std::optional<bool> flashByRise;
        // The layer-drawn cell's button ("detail").
        std::optional<std::string> buttonTitle;
    };

    // Whether a code is in the signed-in user's watchlist; set by the application.
    using PortfolioLookup = std::function<bool(const std::string& code)>;

    static constexpr double kWidthMargin = 20;
    static constexpr uint64_t kLangEnglish = 3;
    static constexpr std::string_view kHeaderTitleColorKey = "g-appSecondColor";
    static constexpr std::string_view kAppColorKey = "g-appColor";
    static constexpr std::string_view kOtherSecurityColorKey = "g-yellow";
    static constexpr int kWatchlistRed = 48;
    static constexpr int kWatchlistGreen = 143;
    static constexpr int kWatchlistBlue = 255;
    static constexpr std::string_view kDetailTitleKey = "条款数据";
    // The page types: warrants, CBBCs.
    static constexpr int kWarrantPage = 0;
    static constexpr int kBullBearPage = 1;

    // The default header and related sets, and the sets each page's two tables show.
    static const std::vector<std::string>& defaultCorrStockIdentifiers();
    static const std::vector<std::string>& defaultRelatedStockIdentifiers();
    static const std::vector<std::string>& corrStockIdentifiersOfPage(int type);
    static const std::vector<std::string>& relatedStockIdentifiersOfPage(int type);

    static std::vector<Column> corrStockColumns(int64_t unused = 0);
    static std::vector<Column> relatedStockColumns(int64_t unused = 0);
    // One column per catalogued identifier, in the given order.
    static std::vector<Column> corrStockColumnsOfIdentifiers(const std::vector<std::string>& identifiers);
    static std::vector<Column> relatedStockColumnsOfIdentifiers(const std::vector<std::string>& identifiers);
    // The column in interface language `lang`; nothing for an identifier outside the catalogue.
    static std::optional<Column> columnWithIndentifier(std::string_view identifier, uint64_t lang);
    static std::optional<Column> columnWithIndentifier(std::string_view identifier);

    // The server's sort field; 0 for the columns it does not sort and for unknown identifiers.
    static int32_t sortIDOfIdentifier(std::string_view identifier);

    // The fills of the header's plain cells and of the list's layer-drawn cells.
    static void updateCellView(Cell& cell, std::string_view identifier, const VQWarrantTableViewModel& model,
                               bool show, const PortfolioLookup& inPortfolio);
    static void updateQuartzCellView(Cell& cell, std::string_view identifier,
                                     const VQWarrantTableViewModel& model, bool show,
                                     const PortfolioLookup& inPortfolio);

    // The type colour key: bull or call in the rise colour, bear or put in the fall colour.
    static std::string_view returnColor(const VQWarrantInfo& info);
    static std::string_view niuxong(const VQWarrantInfo& info);
    static std::string_view wolun(const VQWarrantInfo& info);

private:
    static void fill(Cell& cell, std::string_view identifier, const VQWarrantTableViewModel& model,
                     bool layerDrawn, const PortfolioLookup& inPortfolio);
    static bool fillWarrantText(Cell& cell, std::string_view identifier, VQWarrantInfo& info,
                                bool layerDrawn);
};

}  // namespace kq
