/*
 * Builds the card's title bar and chart and passes what its data object reports on to the chart.
 * The constructor hooks three handlers onto the data object for a new series, a clean and a code
 * change, and the destructor unhooks them. Each handler asks for the view first, since the chart
 * comes into being in viewDidLoad.
 */
#include "features/stockdetail/ui/StockDetailOfFoudFlowViewController.h"

#include "features/stockdetail/ui/DetailCardTitleView.h"
#include "features/stockdetail/ui/StockDetailOfFoudFlowView.h"
#include "platform/Bundle.h"
#include "ui/QtOwnership.h"

namespace kq {

StockDetailOfFoudFlowViewController::StockDetailOfFoudFlowViewController(std::shared_ptr<MarketDataPort> port,
                                                                         const AppUser& user)
    : DetailCardViewController(kHigh), m_card(FoudFlowCard::create(cardEnvironment(std::move(port), user))) {
    m_card->setShowHandler([this](const FoudFlowSeries& series) {
        // Asking for the view loads it if need be, which sets m_chart; without this a series that
        // came before the first display would reach a null chart.
        view();
        m_chart->showViewData(series);
    });
    m_card->setCleanHandler([this] {
        view();
        m_chart->removeDataSource();
    });
    m_card->setCodeHandler([this](const std::string& code) {
        view();
        m_chart->changeStockItem(code);
    });
}

StockDetailOfFoudFlowViewController::~StockDetailOfFoudFlowViewController() {
    // The handlers capture this, and the data object is held by shared pointer, so it may live on
    // after the controller and must not keep them.
    m_card->setShowHandler(nullptr);
    m_card->setCleanHandler(nullptr);
    m_card->setCodeHandler(nullptr);
}

void StockDetailOfFoudFlowViewController::viewDidLoad() {
    DetailCardViewController::viewDidLoad();
    auto* cardView = static_cast<DetailCardView*>(view());
    // The chart starts with the code the data object already holds; later codes reach it through
    // the code handler.
    m_chart = adoptByParent(std::make_unique<StockDetailOfFoudFlowView>(m_card->mStockCode()), cardView);
    m_title = adoptByParent(
        std::make_unique<DetailCardTitleView>(QString::fromStdString(LocalizedString("资金流向"))), cardView);
    // The title bar across the top, 1 point past either edge so its side borders fall outside; the chart
    // below it.
    cardView->setLayoutRule([this](QWidget& card) {
        // At the card's height of 244 the title takes 20 and the chart the remaining 224.
        m_title->setGeometry(-1, 0, card.width() + 2, kTitleHeight);
        m_chart->setGeometry(0, kTitleHeight, card.width(), card.height() - kTitleHeight);
    });
    cardView->resize(cardView->width(), static_cast<int>(kHigh));
    addNotification();
}

}  // namespace kq
