#pragma once

#include "features/moneyflow/core/StockMFRanking.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <functional>
#include <string>

namespace kq {

// The stock money-flow ranking table of the watchlist and all-stocks tabs: the server sorts on a header
// click, pages load as the user scrolls to the last row, and a double click opens the row's stock. The host
// sets segMentType and numberOfCell before the view loads. Main thread only.
class KQMoneyFlow_StockBaseViewController : public KQBaseTableViewController {
public:
    static constexpr double kElasticityEnglish = 120;
    static constexpr double kElasticity = 30;
    static constexpr double kRefreshInterval = 4;
    static constexpr double kFontSize = 14;

    KQMoneyFlow_StockBaseViewController();

    StockMFRanking& ranking() { return m_ranking; }
    void setSegMentType(long value) { m_ranking.setSegMentType(value); }
    void setNumberOfCell(int value) { m_ranking.setNumberOfCell(value); }
    // Makes a code the current stock and shows the stock screen.
    void setOpenStock(std::function<void(const std::string& code)> open) { m_openStock = std::move(open); }

    // The end-of-list check the table runs 0.3 s after scrolling stops.
    void startRequest() override;

protected:
    void initialize() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void sortWithTableColumnIdentifier(const std::string& identifier, bool asc) override;
    void tableViewDoubleActionAtRow(int64_t row) override;
    // Every 4 s while the table is on screen: the rows in view are asked again.
    void onTimer() override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    void rowsChanged();

    StockMFRanking m_ranking;
    std::function<void(const std::string&)> m_openStock;
};

}  // namespace kq
