#pragma once

#include "ui/KQBaseViewController.h"

#include "features/brokertrack/ui/KQBrokerTrackSearchView.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include <memory>
#include <optional>
#include <string>

namespace kq {

class KQBroketAlertViewController;
class KQBrokerRankingViewController;
class KQBrokerTrackViewController;
class MarketDataPort;

// The broker feature page of the specialty screen: the tracking tab with its search bar, the holding
// changes and the turnover ranking. Every search on the page goes through the search bar to the tracking
// tab; a search started outside the bar keeps one step of history, which Esc goes back to. Main thread only.
class KQBrokerBaseViewController : public KQBaseViewController {
public:
    static constexpr int kTabBarWidth = 290;
    static constexpr int kTabBarHeight = 20;
    static constexpr int kSearchGap = 100;
    static constexpr int kSmallestSearchGap = 12;
    static constexpr int kSearchBarHeight = 30;

    explicit KQBrokerBaseViewController(std::shared_ptr<MarketDataPort> port);
    ~KQBrokerBaseViewController() override;

    // A search from outside the search bar (the broker queue, the tabs' double clicks, Esc).
    void searchWithBroker(const std::optional<std::string>& broker, const std::optional<std::string>& seat,
                          const std::optional<std::string>& stockCode);
    void cancelOperation();

    KQTitleTabBarView* tabView() const { return m_tabView; }
    KQBrokerTrackSearchView* searchView() const { return m_searchView; }
    QLabel* actionLabel() const { return m_actionLabel; }
    KQBrokerTrackViewController* trackVC() const { return m_trackVC; }
    KQBroketAlertViewController* alertVC() const { return m_alertVC; }
    KQBrokerRankingViewController* rankingVC() const { return m_rankingVC; }
    int64_t lastIndex() const { return m_lastIndex; }

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;

private:
    void tabViewAction();
    void relayout();

    std::shared_ptr<MarketDataPort> m_port;
    KQBrokerTrackViewController* m_trackVC = nullptr;
    KQBroketAlertViewController* m_alertVC = nullptr;
    KQBrokerRankingViewController* m_rankingVC = nullptr;
    QPointer<KQTitleTabBarView> m_tabView;
    QPointer<QStackedWidget> m_tabContentView;
    QPointer<KQBrokerTrackSearchView> m_searchView;
    QPointer<QLabel> m_actionLabel;
    QPointer<KQLineView> m_lineView;
    int64_t m_lastIndex = 0;
    std::optional<std::string> m_lastStockcode;
    std::optional<std::string> m_lastBrokercode;
};

}  // namespace kq
