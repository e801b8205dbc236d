#include "features/ipo/ui/KQIPO_A_MarketShowViewController.h"

#include "features/ipo/core/NewStockTongViewModel.h"
#include "features/ipo/ui/KQIPO_A_Market_ContentViewController.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQLineView.h"

#include <QHBoxLayout>

namespace kq {

KQIPO_A_MarketShowViewController::KQIPO_A_MarketShowViewController(const IpoCentreHooks& hooks)
    : m_panels(std::make_unique<KQIPO_A_MarketShowView>(hooks.showStock)),
      m_detail(std::make_unique<KQIPO_A_Market_ContentViewController>()) {
    m_panels->setDelegate(this);
}

KQIPO_A_MarketShowViewController::~KQIPO_A_MarketShowViewController() = default;

void KQIPO_A_MarketShowViewController::viewDidLoad() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    auto* layout = new QHBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panels->view(), 1);
    layout->addWidget(new KQLineView(view()));
    m_detail->view()->setFixedWidth(kDetailWidth);
    layout->addWidget(m_detail->view());
}

void KQIPO_A_MarketShowViewController::viewWillAppear() {
    requestData();
}

void KQIPO_A_MarketShowViewController::requestData() {
    std::weak_ptr<int> alive = m_alive;
    NewStockTongViewModel::acquireNewStockData(
        std::string(NewStockTongViewModel::kMarketAShares), std::string(NewStockTongViewModel::kTypeAll),
        [this, alive](std::shared_ptr<ResponseNewStocksHome> reply) {
            if (alive.expired() || !reply) return;
            ++m_homeAnswers;
            m_panels->showData(*reply);
            requestCodeConten(*reply);
        },
        [this, alive](std::shared_ptr<ResponseNewStocksHome>) {
            if (!alive.expired()) ++m_homeAnswers;
        });
}

void KQIPO_A_MarketShowViewController::requestCodeConten(const ResponseNewStocksHome& reply) {
    if (!reply.data() || ResponseNewStocksHome::rows(reply.data()->listedstocks).empty()) return;
    // The table reports the selection as a click would; a row already selected changes nothing.
    auto* table = m_panels->alreadyListedView().tableView();
    if (table->selectedRow() != 0) table->selectRow(0);
}

void KQIPO_A_MarketShowViewController::returnSelectStock(const std::string& code, bool hidden) {
    if (code.empty()) return;
    m_hiddenRight = hidden;
    getNewStockCode(code);
}

void KQIPO_A_MarketShowViewController::getNewStockCode(const std::string& code) {
    m_detail->removeDataSource();
    m_detail->onItemChangeWithStockCode(code);
    if (m_delegate) m_delegate->returnSelectStock_A(code, m_hiddenRight);
}

}  // namespace kq
