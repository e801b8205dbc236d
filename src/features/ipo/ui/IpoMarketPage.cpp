/*
 * Puts a subclass's tables and detail side by side when the view loads, and at each appearance
 * requests the market's home lists and hands successful answers to showHome().
 */
#include "features/ipo/ui/IpoMarketPage.h"

#include "features/ipo/core/NewStockTongViewModel.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQLineView.h"

#include <QHBoxLayout>

namespace kq {

IpoMarketPage::IpoMarketPage(std::string_view market) : m_market(market) {}

void IpoMarketPage::viewDidLoad() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    auto* layout = new QHBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The only stretch in the row: the tables take the width the line and the fixed detail leave,
    // so a wider page widens them alone.
    layout->addWidget(tablesView(), 1);
    layout->addWidget(new KQLineView(view()));
    detailView()->setFixedWidth(kDetailWidth);
    layout->addWidget(detailView());
}

void IpoMarketPage::viewWillAppear() {
    requestData();
}

void IpoMarketPage::requestData() {
    // The page may be gone when the answer comes, so the callbacks test this token before they
    // touch `this`.
    std::weak_ptr<int> alive = m_alive;
    NewStockTongViewModel::acquireNewStockData(
        m_market, std::string(NewStockTongViewModel::kTypeAll),
        [this, alive](std::shared_ptr<ResponseNewStocksHome> reply) {
            if (alive.expired() || !reply) return;
            ++m_homeAnswers;
            showHome(*reply);
        },
        [this, alive](std::shared_ptr<ResponseNewStocksHome>) {
            if (!alive.expired()) ++m_homeAnswers;
        });
}

}  // namespace kq
