/*
 * Joins three child pages under one tab bar and passes broker searches to the first of them. A
 * double click in a child calls searchWithBroker, which remembers the selected tab and the
 * tracking page's stock and broker, switches to tab 0 and hands the search to the bar; the bar's
 * onSearch then gives the resulting query to the tracking page. cancelOperation goes back with the
 * remembered values. The widgets are made in addSubViews and filled in initialize, and relayout
 * places them again when the page size, the tab or the bar's needed width changes.
 */
#include "features/brokertrack/ui/KQBrokerBaseViewController.h"

#include "features/brokertrack/ui/BrokerTrackCells.h"
#include "features/brokertrack/ui/BrokerTrackResize.h"
#include "features/brokertrack/ui/KQBrokerRankingViewController.h"
#include "features/brokertrack/ui/KQBrokerTrackSearchView.h"
#include "features/brokertrack/ui/KQBrokerTrackViewController.h"
#include "features/brokertrack/ui/KQBroketAlertViewController.h"
#include "marketdata/port/MarketDataPort.h"
#include "ui/QtOwnership.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QLabel>
#include <QShortcut>
#include <QStackedWidget>

#include <algorithm>

namespace kq {

KQBrokerBaseViewController::KQBrokerBaseViewController(std::shared_ptr<MarketDataPort> port) : m_port(port) {
    auto track = std::make_unique<KQBrokerTrackViewController>(port);
    // The plain pointer is taken before the move below gives the controller to its parent, after
    // which the local unique_ptr is empty.
    m_trackVC = track.get();
    track->onDoubleSelect = [this](const std::string& code, const std::string& broker) {
        searchWithBroker(broker, std::nullopt, code);
    };
    addChildViewController(std::move(track));
    auto alert = std::make_unique<KQBroketAlertViewController>(port);
    m_alertVC = alert.get();
    alert->onBrokerCode = [this](const std::string& code, const std::string& broker) {
        searchWithBroker(broker, std::nullopt, code);
    };
    addChildViewController(std::move(alert));
    auto ranking = std::make_unique<KQBrokerRankingViewController>(port);
    m_rankingVC = ranking.get();
    ranking->onBrokerCode = [this](const std::string& broker) {
        searchWithBroker(broker, std::nullopt, std::nullopt);
    };
    addChildViewController(std::move(ranking));
}

KQBrokerBaseViewController::~KQBrokerBaseViewController() = default;

void KQBrokerBaseViewController::addSubViews() {
    QWidget* root = view();
    m_tabView = adoptByParent(std::make_unique<KQTitleTabBarView>(), root);
    m_tabView->addTarget(root, [this] { tabViewAction(); });
    m_tabContentView = adoptByParent(std::make_unique<QStackedWidget>(), root);
    m_actionLabel = adoptByParent(std::make_unique<QLabel>(), root);
    QFont font = m_actionLabel->font();
    font.setPixelSize(12);
    m_actionLabel->setFont(font);
    QPalette palette = m_actionLabel->palette();
    palette.setColor(QPalette::WindowText, brokertrackui::noteColor());
    m_actionLabel->setPalette(palette);
    m_searchView = adoptByParent(std::make_unique<KQBrokerTrackSearchView>(m_port), root);
    m_searchView->onNeededWidthChanged = [this] { relayout(); };
    m_searchView->onSearch = [this](const BrokerTrackQuery& query) {
        m_trackVC->onItemChangedWithStockCode(query.stockCode, query.broker, query.all);
    };
    m_lineView = adoptByParent(std::make_unique<KQLineView>(), root);
    // Esc while the page (or anything in it) has the focus.
    auto* escape = adoptByParent(std::make_unique<QShortcut>(QKeySequence(Qt::Key_Escape), root), root);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, root, [this] { cancelOperation(); });
}

void KQBrokerBaseViewController::layoutSubViews() {
    BrokerTrackResize::watch(view(), [this] { relayout(); });
}

void KQBrokerBaseViewController::relayout() {
    QWidget* root = view();
    const int width = root->width();
    // At least the usual width, wider where the tabs' titles need it (in English and in our fonts).
    const int tabBarWidth = std::max(kTabBarWidth, m_tabView->fittingWidth());
    m_tabView->setGeometry(4, 5, tabBarWidth, kTabBarHeight);
    // The gap before the search bar gives way first, so that its search button and a delayed-quote label
    // after it stay on the page; where even the smallest gap leaves them no room beside the tabs, the bar
    // takes a row of its own under them.
    const int room = width - 4 - tabBarWidth - m_searchView->neededWidth() - kSmallestSearchGap;
    // A hidden bar takes no row, so the other tabs keep the full height for their content.
    // isHidden, unlike isVisible, does not depend on whether the page itself is on screen.
    const bool ownRow = room < 0 && !m_searchView->isHidden();
    // With a width of 1000, tabs of 290 and a bar that needs 500, room is 194 and the gap is held
    // to 100, so left is 394. A bar that needs 640 leaves 54, so left is 348. One that needs 700
    // makes room -6 and moves to its own row.
    const int left = 4 + tabBarWidth + std::clamp(room, kSmallestSearchGap, kSearchGap);
    int lineTop = 5 + kTabBarHeight + 5;
    if (ownRow) {
        m_searchView->setGeometry(4, lineTop, std::max(0, width - 4), kSearchBarHeight);
        lineTop += kSearchBarHeight;
    } else {
        m_searchView->setGeometry(left, 0, std::max(0, width - left), kSearchBarHeight);
    }
    m_actionLabel->setGeometry(left, 5 + 3, std::max(0, width - 200 - left), 25);
    m_lineView->setGeometry(0, lineTop, width, 1);
    m_tabContentView->setGeometry(0, lineTop + 1, width, std::max(0, root->height() - lineTop - 1));
}

void KQBrokerBaseViewController::initialize() {
    m_tabView->addItems({brokertrackui::text("券商追踪"), brokertrackui::text("券商持股异动"),
                         brokertrackui::text("券商成交排名")});
    // The pages go into the stack in the order of the titles above, because tabViewAction uses the
    // tab's index as the stack's index.
    for (ViewController* child :
         {static_cast<ViewController*>(m_trackVC), static_cast<ViewController*>(m_alertVC),
          static_cast<ViewController*>(m_rankingVC)}) {
        m_tabContentView->addWidget(child->view());
    }
    m_tabContentView->setCurrentIndex(0);
    m_searchView->setVisible(true);
    m_actionLabel->setVisible(true);
    // The tab titles exist only from here on, so the tab bar's fitting width has to be measured
    // again.
    relayout();
}

void KQBrokerBaseViewController::tabViewAction() {
    const int64_t index = m_tabView->selectedIndex();
    if (index < 0 || index >= m_tabContentView->count()) return;
    m_tabContentView->setCurrentIndex(static_cast<int>(index));
    if (index == 0) {
        m_searchView->setVisible(true);
        m_actionLabel->setVisible(false);
        m_actionLabel->setText(QString());
        relayout();
        return;
    }
    m_searchView->setVisible(false);
    m_actionLabel->setVisible(true);
    relayout();
    // The delayed-quote note comes first and replaces the notes of both other tabs.
    if (brokertrackui::hasDelayedHongKongQuotes()) {
        m_actionLabel->setText(brokertrackui::text("延时行情，暂无数据"));
    } else if (index == 1) {
        m_actionLabel->setText(
            brokertrackui::text("异动条件：持股量占比日变动达到2%或周变动达到4%或月变动达到10%"));
    } else {
        m_actionLabel->setText(brokertrackui::text("本页数值是估算值，仅供参考"));
    }
}

void KQBrokerBaseViewController::searchWithBroker(const std::optional<std::string>& broker,
                                                  const std::optional<std::string>& seat,
                                                  const std::optional<std::string>& stockCode) {
    // The tab bar and the search bar are made in addSubViews, so the view has to exist before a
    // search from outside can use them.
    view();
    m_lastIndex = m_tabView->selectedIndex();
    if (m_lastIndex != 0) m_tabView->selectItemAtIndex(0);
    // The stock and broker on show are read before the bar starts the new search, which would
    // replace them. There is one set of these values, so a further search overwrites the step
    // before.
    m_lastStockcode = m_trackVC->mStockCode();
    m_lastBrokercode = m_trackVC->mbrokerCode();
    m_searchView->searchWithBroker(broker, seat, stockCode);
}

void KQBrokerBaseViewController::cancelOperation() {
    // A search that began on another tab is undone by going back to that tab: started from tab 2,
    // it leaves m_lastIndex at 2 and Esc selects tab 2, with the tracking page left as it is.
    if (m_lastIndex != 0) {
        m_tabView->selectItemAtIndex(m_lastIndex);
        return;
    }
    // Copies are needed because searchWithBroker takes references and overwrites both members
    // before it uses its arguments. Given the members themselves, it would search again for what
    // is already on show.
    const auto broker = m_lastBrokercode;
    const auto code = m_lastStockcode;
    searchWithBroker(broker, std::nullopt, code);
}

}  // namespace kq
