#include "features/moneyflow/ui/KQMoneyFlowViewController.h"

#include "features/moneyflow/ui/KQMoneyFlow_InsturyWithStockViewController.h"
#include "features/moneyflow/ui/KQMoneyFlow_StockBaseViewController.h"
#include "features/moneyflow/ui/MoneyFlowTableCells.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQTitleTabBarView.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace kq {

KQMoneyFlowViewController::KQMoneyFlowViewController(Environment environment)
    : m_environment(std::move(environment)) {
    m_environment.reference = requirePort(std::move(m_environment.reference), "KQMoneyFlowViewController");
}

KQMoneyFlowViewController::~KQMoneyFlowViewController() = default;

KQMoneyFlow_StockBaseViewController* KQMoneyFlowViewController::mZixuan() {
    view();
    return m_zixuan;
}

KQMoneyFlow_InsturyWithStockViewController* KQMoneyFlowViewController::mInstury() {
    view();
    return m_instury;
}

KQMoneyFlow_StockBaseViewController* KQMoneyFlowViewController::mGegu() {
    view();
    return m_gegu;
}

KQTitleTabBarView* KQMoneyFlowViewController::tabView() {
    view();
    return m_tabView;
}

int64_t KQMoneyFlowViewController::shownIndex() const {
    return m_tabContentView ? m_tabContentView->currentIndex() : -1;
}

void KQMoneyFlowViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabView = new KQTitleTabBarView(view());
    m_tabView->setFixedHeight(kTabBarHeight);
    m_tabView->addItems({localizedText(moneyflowui::isEnglish() ? kWatchlistTitleEnglish : kWatchlistTitle),
                         localizedText(kIndustryTitle), localizedText(kStocksTitle)});
    m_tabView->addTarget(view(), [this] { tabViewAction(); });
    layout->addWidget(m_tabView);

    // Both stock tables know their stocks before either view loads, so their first requests carry them.
    const auto makeStocks = [this](long segment) {
        auto table = std::make_unique<KQMoneyFlow_StockBaseViewController>();
        table->setSegMentType(segment);
        table->ranking().setWatchlistCodes(m_environment.watchlistCodes);
        table->ranking().setInWatchlist(m_environment.inWatchlist);
        table->setOpenStock(m_environment.openStock);
        return static_cast<KQMoneyFlow_StockBaseViewController*>(addChildViewController(std::move(table)));
    };
    m_zixuan = makeStocks(StockMFRanking::kSegmentWatchlist);
    m_zixuan->setNumberOfCell(kWatchlistRows);
    m_instury = static_cast<KQMoneyFlow_InsturyWithStockViewController*>(
        addChildViewController(std::make_unique<KQMoneyFlow_InsturyWithStockViewController>(
            m_environment.reference, m_environment.blockStocks)));
    m_gegu = makeStocks(StockMFRanking::kSegmentAll);

    m_tabContentView = new QStackedWidget(view());
    for (int i = 0; i < 3; ++i)
        m_tabContentView->addWidget(new QWidget(m_tabContentView));
    layout->addWidget(m_tabContentView, 1);
    showTab(0);
}

void KQMoneyFlowViewController::tabViewAction() {
    showTab(m_tabView->selectedIndex());
}

void KQMoneyFlowViewController::showTab(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(m_loaded.size())) return;
    const auto slot = static_cast<size_t>(index);
    if (!m_loaded[slot]) {
        // A tab's view, and with it its first page request, is made when the tab is first shown.
        ViewController* child = index == 0   ? static_cast<ViewController*>(m_zixuan)
                                : index == 1 ? static_cast<ViewController*>(m_instury)
                                             : static_cast<ViewController*>(m_gegu);
        QWidget* holder = m_tabContentView->widget(static_cast<int>(index));
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->addWidget(child->view());
        m_loaded[slot] = true;
    }
    m_tabContentView->setCurrentIndex(static_cast<int>(index));
}

}  // namespace kq
