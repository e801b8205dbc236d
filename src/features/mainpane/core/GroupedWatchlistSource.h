#pragma once

#include "features/mainpane/core/PortfolioGroupBean.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// What the grouped watchlist writes through to the stored watchlist: a removal, and one code moved to the
// place of another. The watchlist store answers both and announces the change itself.
class GroupedWatchlistStore {
public:
    virtual ~GroupedWatchlistStore() = default;
    virtual bool removeStockFromPortfolioWithStockCode(const std::string& code) = 0;
    virtual bool exchangeObjectAtIndexWithCode(const std::string& code, const std::string& toCode) = 0;
};

// What the grouped watchlist's table asks of its screen.
class GroupedWatchlistScreen {
public:
    virtual ~GroupedWatchlistScreen() = default;
    // Reloads the table's rows.
    virtual void reloadTable() {}
    // Re-highlights the current security's row.
    virtual void forceSelectRow() {}
    // A header's fold button was pressed.
    virtual void showOrHideStockByGroupType(PortfolioGroupBean& /*group*/) {}
};

// The rows of the grouped watchlist: the market groups with their securities, flattened into what the table
// shows (a header per group, the securities of each unfolded group, sorted when a sort is chosen, and under
// an unfolded Hong Kong header the delayed-quote tip when Hong Kong quotes are delayed). Securities move only
// within their group and never while the list shows sorted; moves and removals go through to the store.
// Main thread only.
class GroupedWatchlistSource {
public:
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    static constexpr double kHeaderHeight = 22;
    static constexpr double kTipHeight = 18;
    static constexpr double kSecurityHeight = 40;
    static constexpr std::string_view kTipsKey = "HKDelayInfo";
    static constexpr int64_t kHkDelayed = 2;
    // Sort orders: 0 the stored order, 1 by code, 2 by last price, 3 by change percent.
    static constexpr int16_t kSortNone = 0;
    static constexpr int16_t kSortByCode = 1;
    static constexpr int16_t kSortByPrice = 2;
    static constexpr int16_t kSortByChange = 3;

    // One shown row: a header (group set) or a security or tip row (entry set).
    struct Row {
        std::shared_ptr<PortfolioGroupBean> group;
        std::shared_ptr<PortfolioEntry> entry;
        bool isHeader() const { return static_cast<bool>(group); }
        bool isTip() const { return entry && entry->isTips(); }
        bool isSecurity() const { return entry && !entry->isTips(); }
    };
    // What a drag carries: the dragged rows and the code of the first.
    struct DragPayload {
        std::vector<int64_t> rowIndexs;
        std::string stockCode;
    };

    struct Environment {
        // The Hong Kong quote level (2: delayed) and the tip's text.
        std::function<int64_t()> hkAuthority;
        std::function<std::string(std::string_view key)> localized;
    };
    // The signed-in user's level and the string tables.
    static Environment defaultEnvironment();

    GroupedWatchlistSource(GroupedWatchlistScreen* screen, GroupedWatchlistStore* store,
                           Environment environment = defaultEnvironment());

    int16_t sortID() const { return m_sortID; }
    void setSortID(int16_t sortID) { m_sortID = sortID; }

    // --- Groups and rows
    bool addGroupToGroups(const std::shared_ptr<PortfolioGroupBean>& group);
    void removeAllCustomGroup();
    bool addStockToGroupsWithPortfolio(const std::shared_ptr<PortfolioEntry>& bean);
    bool addStockToPortfolioWithPortfolio(const std::shared_ptr<PortfolioEntry>& bean, int32_t groupType);
    bool removeStockFromPortfolioWithStockCode(const std::string& code);
    bool removeStockFromPortfolioWithStockCode(const std::string& code, int32_t groupType);
    bool hasExistStockWithStockCode(const std::string& code, int32_t groupType) const;
    static int32_t groupTypeForStockCode(std::string_view code) {
        return PortfolioEntry::groupTypeForStockCode(code);
    }
    std::shared_ptr<PortfolioGroupBean> groupFromGroupType(int32_t groupType) const;
    std::shared_ptr<PortfolioEntry> getPortfolioBeanWithStockCode(const std::string& code) const;
    const std::vector<std::shared_ptr<PortfolioGroupBean>>& groupsArray() const { return m_groupsArray; }

    // --- The shown rows
    void reloadData();
    const std::vector<Row>& showPortfolioArry() const { return m_showPortfolioArry; }
    int64_t indexOfStockCode(const std::string& code) const;
    // The entry of a security or tip row; none for headers and rows outside the list.
    std::shared_ptr<PortfolioEntry> portfolioBeanForIndex(int64_t row) const;
    int64_t firstPortfolioBeanIndex() const;
    int64_t lastPortfolioBeanIndex() const;
    // The codes of the security rows in [first, first + count); empty when the range leaves the list.
    std::vector<std::string> getVisibleCellsStockCode(int64_t first, int64_t count) const;
    static void sortPortfolioBeforShowWithArray(std::vector<std::shared_ptr<PortfolioEntry>>& rows,
                                                int16_t sortID);

    // --- Table questions
    double heightOfRow(int64_t row) const;
    bool shouldSelectRow(int64_t row) const;
    bool isGroupRow(int64_t row) const;
    // The trailing actions of a security row, in order ("置顶", "删除"); none otherwise.
    std::vector<std::string> rowActionsForRow(int64_t row, bool trailingEdge) const;
    void performRowAction(int64_t row, size_t action);
    // A header's fold button (its tag the group type).
    void rightButtonClicked(int32_t groupType);

    // --- Moves
    std::optional<DragPayload> writeRowsWithIndexes(const std::vector<int64_t>& rows) const;
    // A drag's payload as the drop carries it: {"rowIndexs": [rows], "stockCode": code}.
    static std::string dragText(const DragPayload& payload);
    // The payload a drop carries, when it is one this list could have made now: JSON within the nesting
    // limit, no more rows than the list shows, each a row of the list, the first of them the security of the
    // code. Any process may offer a drop under the list's type, so nothing else is taken.
    std::optional<DragPayload> dragPayloadOf(std::string_view text) const;
    // Only drops between rows are taken.
    static bool validateDrop(bool dropAbove) { return dropAbove; }
    bool acceptDrop(const std::optional<DragPayload>& payload, int64_t row);
    bool exchangeObjectAtIndex(int64_t from, int64_t to);
    void bringObjectToTopWithIndex(int64_t row);

private:
    GroupedWatchlistScreen* m_screen;  // owns this source
    GroupedWatchlistStore* m_store;    // outlives the screen
    Environment m_environment;
    int16_t m_sortID = kSortNone;
    std::vector<std::shared_ptr<PortfolioGroupBean>> m_groupsArray;
    std::map<int32_t, std::shared_ptr<PortfolioGroupBean>> m_groupsMap;
    std::vector<Row> m_showPortfolioArry;
};

}  // namespace kq
