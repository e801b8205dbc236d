#pragma once

#include "features/boards/core/FuturesListFile.h"
#include "features/boards/core/KQQiZhiModel.h"
#include "features/boards/core/KQQiZhiTableViewModel.h"
#include "foundation/ThemeColor.h"
#include "marketdata/model/records/BidAskLadder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class ComboSeriesItemCode;
class QuoteReport;
class SnapShotInternet;
class VEZQueryPageSnapShotResponse;
struct QuoteUpdate;

// What the index-futures board shows and holds, without the screen: the products, the rows of the chosen
// tab (tab 0 every product with two months or more, tab i product i − 1), the codes it asks for, the channel
// difference on a scroll and every cell, and how replies and pushes change the rows.
class FuturesBoard {
public:
    static constexpr size_t kColumnCount = 11;
    static constexpr std::array<std::string_view, kColumnCount> kColumns = {
        "column1", "column2", "column3", "column4",  "column5", "column6",
        "column7", "column8", "column9", "column10", "column11"};
    // The spread products of the combination list.
    static constexpr std::array<std::string_view, 5> kShortCodes = {"HSI", "MHI", "HHI", "MCH", "CUS"};

    struct Cell {
        std::string text;
        std::optional<ThemeColor> color;  // none: the cell keeps its own colour
        bool leftAligned = false;
        int16_t flash = 0;  // 1 in the rise colour, -1 in the fall colour
    };
    struct ChannelChange {
        std::vector<std::string> close;
        std::vector<std::string> open;
        bool operator==(const ChannelChange&) const = default;
    };
    struct RowRange {
        size_t location = 0;
        size_t length = 0;
    };

    const std::vector<std::shared_ptr<KQQiZhiModel>>& models() const { return m_models; }
    void setModels(std::vector<std::shared_ptr<KQQiZhiModel>> models) { m_models = std::move(models); }
    // Marks the contracts whose sessions end with the night session; none is unmarked.
    void markNightContracts(
        const FuturesListFile::NightSession& night,
        const std::function<std::vector<std::pair<int32_t, int32_t>>(const std::string&)>& sessions);
    int32_t date() const { return m_date; }
    // The current month from the market date (yyyymmdd), today's when that is 0.
    void caculateMonth(int32_t marketDate, int32_t today) {
        m_date = (marketDate != 0 ? marketDate : today) / 100;
    }
    void setDate(int32_t month) { m_date = month; }

    // The all-products title first, then each product's.
    std::vector<std::string> tabTitles(const std::string& allProducts) const;
    void cleanTableView() { m_dataSource.clear(); }
    void makeDataSource(size_t tab);
    const std::vector<std::shared_ptr<KQQiZhiTableViewModel>>& dataSource() const { return m_dataSource; }

    // Index and contract rows, spreads apart; each code once, in row order.
    std::vector<std::string> requestCode() const;
    std::vector<std::string> requestCombsCode() const;
    // The index and contract codes of the rows in the range.
    std::vector<std::string> visibleCodes(RowRange range) const;
    // Without a visible row the range runs from 0 over what the window can show (20-point rows, less 200).
    static RowRange requestRange(RowRange visible, double windowHeight, size_t rows);
    static ChannelChange channelDifference(const std::vector<std::string>& open,
                                           const std::vector<std::string>& visible);

    std::vector<size_t> rowOfStockCode(const std::string& code) const;
    std::optional<size_t> rowOfComboStockCode(const std::string& code) const;
    std::shared_ptr<KQQiZhiModel> modelOfShortCode(const std::string& shortCode) const;

    Cell cell(size_t row, std::string_view column, bool night, uint64_t lang) const;
    // The paging list and the index of the row's security in it; nothing for a row that cannot be opened.
    std::optional<std::pair<std::vector<std::shared_ptr<SnapShotInternet>>, size_t>> selectRow(
        int64_t row) const;

    // A page reply the board asked for: each product's index and each row of a code takes its row.
    void applyPageSnapshot(const VEZQueryPageSnapShotResponse& reply);
    // The products' spreads, sorted; the rows shown change when a product tab is built again.
    void applyComboList(const std::vector<std::shared_ptr<ComboSeriesItemCode>>& items);
    // A spread row shows the security's cached quote record (null: none) until its snapshot arrives, when
    // the record has a previous close; it stays empty otherwise.
    void showCachedCombo(const std::string& code, const QuoteReport* cached);
    struct PushResult {
        bool rows = false;   // the board has rows of the code
        bool flash = false;  // the rows keep a rise or fall: their redrawn price cells flash
        explicit operator bool() const { return rows; }
    };
    // A quote push for a code's rows; false when the board has no row of it.
    PushResult applyQuotePush(const QuoteUpdate& update);
    // An order-book push for a code's rows: `merge` changes the shared snapshot's ladder, the best bid and
    // ask follow it.
    PushResult applyOrderBook(const std::string& code, const std::function<void(BidAskLadder& book)>& merge);

private:
    std::vector<std::shared_ptr<KQQiZhiModel>> m_models;
    std::vector<std::shared_ptr<KQQiZhiTableViewModel>> m_dataSource;
    int32_t m_date = 0;
};

}  // namespace kq
