#pragma once

#include "features/trade/depth/core/QuoteSummaryValues.h"
#include "features/trade/depth/core/TradingQuoteRights.h"

#include <QWidget>

#include <memory>
#include <string>

namespace kq {

class QuotesPort;
class TradeDetailDataView;
class TopNotice;
class TradeQuoteSummaryFeed;

// Owns the trading window's quote summary: tells its view the stock, shows a pick's snapshot record at once,
// and while on screen requests the stock's snapshot and follows its quote pushes (TradeQuoteSummaryFeed).
// Main thread only.
class TradeDetailDataViewController : public QWidget {
public:
    // Over the market-data port (required).
    TradeDetailDataViewController(TradingQuoteRights rights, std::shared_ptr<QuotesPort> port,
                                  QWidget* parent = nullptr);
    ~TradeDetailDataViewController() override;

    TradeDetailDataView* mTradeDetailDataView() const { return m_view; }
    const std::string& itemCode() const;

    // A code without a record (the ticket's search, a row of the order lists).
    void importStockCode(const std::string& code);
    void onItemChangeWithStockCode(const std::string& code);
    // A pick from the side lists with its snapshot record.
    void loadPriceData(const std::string& code, const QuoteSummarySnapshot& snapshot);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showNotCurrent(bool shown);

    const TradingQuoteRights m_rights;
    std::shared_ptr<TradeQuoteSummaryFeed> m_feed;
    TradeDetailDataView* m_view = nullptr;
    TopNotice* m_notCurrentBanner = nullptr;
};

}  // namespace kq
