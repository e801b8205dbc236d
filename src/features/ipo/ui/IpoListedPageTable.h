#pragma once

#include "features/ipo/core/ListedIpoColumns.h"
#include "features/ipo/core/ListedPager.h"
#include "features/ipo/core/ResponseListedStocks.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class StockBaseInfroManager;
// A table of listed new stocks that pages: a reload replaces the rows with page 1 of 30, the bottom of the
// table appends the next page once scrolling has rested. One next page is out at a time, an empty page ends
// the paging until the next reload and the reply of an earlier reload is dropped (see ListedPager). Not
// sortable; no quotes, no timer. Main thread only.
class IpoListedPageTable : public KQBaseTableViewController {
public:
    using List = ListedIpoColumns::List;

    // The English names come from `securities`, which outlives the table.
    IpoListedPageTable(const StockBaseInfroManager& securities, List list);
    ~IpoListedPageTable() override;

    List list() const { return m_list; }
    // Whether the user may see a code's live figures (unset: every code's). The US list withholds a
    // latest price and a change since listing the user's US rights do not cover, as the stock page does.
    void setHasChannelPermission(std::function<bool(const std::string& code)> hasChannelPermission) {
        m_hasChannelPermission = std::move(hasChannelPermission);
    }
    const std::string& market() const { return m_market; }
    const ListedPager& pager() const { return m_pager; }
    // Page exchanges answered since the list was made, dropped ones included.
    size_t pageAnswers() const { return m_pageAnswers; }

    void initMarket();
    void loadData();
    void requestMoreData();
    const ListedStocksDataModel* rowAt(int64_t row) const;
    IpoListColumns::Cell cellAt(const std::string& identifier, int64_t row) const;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;
    // Puts a page's rows in place of the rows (Replace) or after them (Append) and reloads the table.
    void applyRows(ListedPager::Outcome outcome, const std::vector<ListedStocksDataModel>& rows);
    // The bottom check: the last row's bottom is within 5 points of the visible area's.
    bool isScrolledToEnd();
    void startRequest() override;

protected:
    void initialize() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;

    // A first page came: replaced (rows > 0), empty, or failed (`reply` with its message).
    virtual void didLoadFirstPage(size_t rows) { (void)rows; }
    virtual void didFailFirstPage(const ResponseListedStocks& reply) { (void)reply; }
    virtual void willLoadFirstPage() {}

    ListedIpoColumns::Layout m_layout;

private:
    void ask(const ListedPager::Ticket& ticket);
    void take(const ListedPager::Ticket& ticket, const std::shared_ptr<ResponseListedStocks>& reply,
              bool succeeded);

    const StockBaseInfroManager& m_securities;
    List m_list;
    std::function<bool(const std::string& code)> m_hasChannelPermission;
    std::string m_market;
    ListedPager m_pager;
    size_t m_pageAnswers = 0;
    // The list's answers are taken while it lives only.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
