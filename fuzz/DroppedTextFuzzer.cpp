// Text another application drops or pastes: on the status bar's ticker, read as a watchlist row (JSON with a
// code) or searched in the security master by its first line, and as the payload of a drop on the watchlist
// table and on the grouped watchlist, which any process may send under the tables' types; a payload the
// grouped list takes is dropped on it, above each of its rows. The master holds a few securities, so that the
// search has rows to find and the grouped list rows of each market.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/mainpane/core/GroupedWatchlistSource.h"
#include "features/mainpane/core/PortfolioEntry.h"
#include "features/mainpane/core/PortfolioGroupBean.h"
#include "features/statusbar/core/TickerQuoteText.h"
#include "features/watchlist/core/FavorDragPayload.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace kq;

namespace {

StockBaseInfroManager* g_droppedTextMaster = nullptr;

// The grouped watchlist of the master's securities, in every market's group, the Hong Kong tip shown.
std::unique_ptr<GroupedWatchlistSource> groupedWatchlist() {
    auto source = std::make_unique<GroupedWatchlistSource>(
        nullptr, nullptr,
        GroupedWatchlistSource::Environment{[] { return GroupedWatchlistSource::kHkDelayed; },
                                            [](std::string_view key) { return std::string(key); }});
    for (const int32_t type :
         {PortfolioEntry::kGroupHK, PortfolioEntry::kGroupChina, PortfolioEntry::kGroupUS}) {
        source->addGroupToGroups(std::make_shared<PortfolioGroupBean>(type, std::to_string(type)));
    }
    for (const char* code : {"E00700", "E00005", "NAAPL", "B600519"}) {
        source->addStockToGroupsWithPortfolio(
            PortfolioEntry::initWithStockCode(*g_droppedTextMaster, code, std::nullopt));
    }
    source->reloadData();
    return source;
}

void dropOnGroupedWatchlist(std::string_view text) {
    const auto source = groupedWatchlist();
    const auto rows = static_cast<int64_t>(source->showPortfolioArry().size());
    const auto payload = source->dragPayloadOf(text);
    if (!payload) {
        return;
    }
    // Only rows the list shows, the first of them the security named.
    KQ_FUZZ_CHECK(!payload->rowIndexs.empty() && payload->rowIndexs.size() <= static_cast<size_t>(rows));
    for (const int64_t row : payload->rowIndexs) {
        KQ_FUZZ_CHECK(row >= 0 && row < rows);
    }
    for (int64_t row = 0; row <= rows; ++row) {
        (void)groupedWatchlist()->acceptDrop(payload, row);
    }
}

}  // namespace

KQ_FUZZ_INITIALIZE(DroppedText) {
    g_droppedTextMaster = new StockBaseInfroManager();
    const struct {
        const char* code;
        const char* name;
    } rows[] = {{"E00700", "腾讯控股"}, {"E00005", "汇丰控股"}, {"NAAPL", "苹果"}, {"B600519", "贵州茅台"}};
    for (const auto& [code, name] : rows) {
        auto row = std::make_shared<StockBaseInfor>();
        row->stockCode = code;
        row->stockName = name;
        g_droppedTextMaster->insertStockBaseInfo(row);
    }
    return 0;
}

KQ_FUZZ_TEST_ONE_INPUT(DroppedText) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string key = TickerStockSearch::searchKey(text);
    // One line, within its length.
    KQ_FUZZ_CHECK(key.size() <= TickerStockSearch::kMaxKeyLength);
    KQ_FUZZ_CHECK(key.find_first_of("\r\n") == std::string::npos);
    const auto pasted = TickerStockSearch::codeOfPastedText(*g_droppedTextMaster, text);
    KQ_FUZZ_CHECK(!pasted || !pasted->empty());
    const auto dropped = TickerStockSearch::codeOfDroppedText(*g_droppedTextMaster, text);
    KQ_FUZZ_CHECK(!dropped || !dropped->empty());
    // A row dropped on the watchlist: any table's, this one's and one never made.
    for (const uint64_t identity : {uint64_t{1}, uint64_t{7}, UINT64_MAX}) {
        (void)FavorDragPayload::sourceRow(text, identity);
    }
    dropOnGroupedWatchlist(text);
    return 0;
}
