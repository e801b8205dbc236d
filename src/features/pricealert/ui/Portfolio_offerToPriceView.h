#pragma once

#include "platform/NotificationCenter.h"
#include "ui/controls/PortfolioTabButtonView.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QStackedWidget;

namespace kq {

class KQLineView;
class MarketDataPort;
class NSLabel;
class Portfolio_AddOfferToPriceController;
class Portfolio_HistoryOfferToPriceController;
class Portfolio_MyOfferToPriceController;

// The price-alert pane: a title naming the page shown, a strip of three icons switching the pages (add form,
// history, the user's alerts) and the pages themselves. A fresh pane shows the history. The edit request of
// either list ("showAddOfferToPriceNotificationCenter") opens the add form on that security, and every cancel
// in the form brings the history back. Main thread only.
class Portfolio_offerToPriceView : public QWidget, private PortfolioTabButtonViewDelegate {
public:
    static constexpr int64_t kPageAdd = 0;
    static constexpr int64_t kPageHistory = 1;
    static constexpr int64_t kPageMine = 2;
    static constexpr int64_t kTagAdd = 101;
    static constexpr int64_t kTagHistory = 102;
    static constexpr int64_t kTagMine = 103;
    static constexpr int kStripWidth = 73;

    // `port`: the add form's quotes (required).
    explicit Portfolio_offerToPriceView(std::shared_ptr<MarketDataPort> port, QWidget* parent = nullptr);
    ~Portfolio_offerToPriceView() override;

    // The localized title of page `index`.
    static QString titleOfPage(int64_t index);
    int64_t currentIndex() const { return m_currentIndex; }
    NSLabel* nameLabel() const { return m_nameLabel; }
    PortfolioTabButtonView* tabButtonView() const { return m_tabButtonView; }
    QStackedWidget* tabView() const { return m_tabView; }
    Portfolio_AddOfferToPriceController& addController() { return *m_add; }
    Portfolio_HistoryOfferToPriceController& historyController() { return *m_history; }
    Portfolio_MyOfferToPriceController& myController() { return *m_mine; }

    void portfolioTabButtonClicked(NSSelectedButton* button) override;
    // The edit request of a list.
    void showAddOfferToPrice(const std::string& stockCode);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<PortfolioTabButtonViewItem> defaultTabButtonItems() const;
    // A switch that does not come from a click selects the strip's button too.
    void switchToPage(int64_t index, bool fromClick);

    std::unique_ptr<Portfolio_AddOfferToPriceController> m_add;
    std::unique_ptr<Portfolio_HistoryOfferToPriceController> m_history;
    std::unique_ptr<Portfolio_MyOfferToPriceController> m_mine;
    NSLabel* m_nameLabel = nullptr;
    KQLineView* m_lineView = nullptr;
    PortfolioTabButtonView* m_tabButtonView = nullptr;
    QStackedWidget* m_tabView = nullptr;
    int64_t m_currentIndex = kPageHistory;
    ObserverToken m_showAddObserver;
};

}  // namespace kq
