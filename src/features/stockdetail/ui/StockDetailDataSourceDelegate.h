#pragma once

#include "features/stockdetail/core/StockDetailCardList.h"
#include "features/stockdetail/ui/StockDetailParts.h"
#include "platform/NotificationCenter.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class DetailPanel;
class JZVBidAskViewController;
class MarketDataPort;
class StockDetailTableView;
struct StockBaseInfor;

// The detail page's card list on screen: one panel per card id, made on first use and kept for the list's
// life, the cards that the card rules list for the security as the rows of the page's card table, and every
// change of security, appearance, disappearance and refresh passed on to the listed cards only. It rebuilds
// for its own security whenever the card settings dialog announces a change.
class StockDetailDataSourceDelegate {
public:
    // Makes the panel of a card id; null for an id it does not know.
    using PanelFactory = std::function<std::unique_ptr<DetailPanel>(std::string_view cardId)>;

    // `factory` null: the live cards, with the chart cards ("KLineView", "RelatedShares") from the chart
    // screens' maker of `parts`, and placeholders of the cards' own heights for the others; the live cards
    // need the parts' user and settings (std::invalid_argument).
    StockDetailDataSourceDelegate(bool hiddenKline, std::shared_ptr<MarketDataPort> port,
                                  const StockDetailParts& parts = {}, PanelFactory factory = nullptr);
    ~StockDetailDataSourceDelegate();
    StockDetailDataSourceDelegate(const StockDetailDataSourceDelegate&) = delete;
    StockDetailDataSourceDelegate& operator=(const StockDetailDataSourceDelegate&) = delete;

    void setTableview(StockDetailTableView* table);
    // Where the ladder cards made from now on send their diagnosis link.
    void setDiagnoseAction(std::function<void(const std::string& code)> action) {
        m_diagnoseAction = std::move(action);
    }
    void changeStockItem(std::shared_ptr<const StockBaseInfor> record);
    void bludeReflshDataAction();
    void onItemChange();
    void _viewWillAppear();
    void _viewWillDisappear();
    void getNewRightTableViewWtihRightseting(const RightSeting& settings);

    const StockDetailCardList::CardIds& array() const { return m_cards.array(); }
    bool hiddenKline() const { return m_cards.hiddenKline(); }
    int32_t stockType() const { return m_cards.stockType(); }
    StockDetailCardList& cardList() { return m_cards; }
    // The card's panel, made when it does not exist yet; null for an unrecognised id.
    DetailPanel* panel(std::string_view cardId);
    JZVBidAskViewController* mStockDetailOfBuySellViewController();

    // The placeholders' heights, in points.
    static double placeholderHigh(std::string_view cardId);

private:
    void retargetRelatedShares(DetailPanel& panel, bool withCode);
    void reloadTable();

    StockDetailCardList m_cards;
    std::shared_ptr<MarketDataPort> m_port;
    PanelFactory m_factory;
    std::function<void(const std::string& code)> m_diagnoseAction;
    std::map<std::string, std::unique_ptr<DetailPanel>, std::less<>> m_panels;
    StockDetailTableView* m_table = nullptr;
    ObserverToken m_settingsObserver;
};

}  // namespace kq
