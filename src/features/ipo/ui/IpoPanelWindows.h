#pragma once

#include "features/ipo/core/ResponseListedStocks.h"
#include "ui/Panel.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QPointer>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class ReferencePort;
class KQIPO_HK_MarketMoreAlrealyShowViewController;
class KQIPO_HK_newRequestViewController;

// The windows the IPO panels open: the full list of listed new stocks, a panel of its own that is not modal
// (each press opens another, the panel owns its list and goes when closed), and the newest listing
// applications, a modal panel. Both are titled, closable and miniaturizable, never resizable, and fit the
// main screen. What they read of the reference tables comes from the `reference` each is given, which
// outlives them. Main thread only.
struct IpoPanelWindows {
    // Rows per page of the industry's stocks.
    static constexpr int64_t kIndustryPageRows = 24;
    static constexpr uint64_t kPanelStyle = Panel::kStyleTitled | Panel::kStyleClosable |
                                            Panel::kStyleMiniaturizable | Panel::kStyleFullSizeContentView;

    struct FullList {
        QPointer<Panel> panel;
        // Lives as long as the panel.
        KQIPO_HK_MarketMoreAlrealyShowViewController* list = nullptr;
    };
    using Picked = std::function<void(int64_t row, const ListedStocksDataModel& model)>;

    // Opens and shows a full list of Hong Kong (`isHK`) or A-share listings; `picked` hears its clicks.
    static FullList openFullList(const ReferencePort& reference, bool isHK, Picked picked);
    // The lists of `opened` whose panels are still open.
    static std::vector<FullList> stillOpen(const std::vector<FullList>& opened);

    struct Filings {
        std::unique_ptr<Panel> panel;
        KQIPO_HK_newRequestViewController* controller = nullptr;  // owned by the panel
    };
    // The filings panel, made and sized but not shown; its close stops a modal run. Its rows' industries open
    // in tables `blockStocks` makes.
    static Filings makeFilings(const ReferencePort& reference, BlockStocksTableMaker blockStocks = {});
    // Runs the filings panel modally and returns when it is closed.
    static void runFilings(const ReferencePort& reference, BlockStocksTableMaker blockStocks);

    struct Industry {
        std::unique_ptr<Panel> panel;
        BlockStocksTable* table = nullptr;  // owned by the panel
    };
    // The stocks of the sector `industryCode` under `title`, in the stocks-of-block table `blockStocks`
    // makes, made and sized at the screen's top left but not shown; its close stops a modal run. No panel
    // without a maker, or when it makes no table.
    static Industry makeIndustry(const ReferencePort& reference, const BlockStocksTableMaker& blockStocks,
                                 const std::string& industryCode, const std::string& title);
    // Runs that panel modally and returns when it is closed.
    static void runIndustry(const ReferencePort& reference, const BlockStocksTableMaker& blockStocks,
                            const std::string& industryCode, const std::string& title);

    // The main screen's visible size.
    static QSize visibleSize();
};

}  // namespace kq
