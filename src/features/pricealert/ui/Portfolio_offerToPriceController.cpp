/*
 * Hosts the price-alert pane in a plain widget and fills that widget with it when the view has
 * loaded. The controller keeps the market data port only to pass it to the pane.
 */
#include "features/pricealert/ui/Portfolio_offerToPriceController.h"

#include "features/pricealert/ui/Portfolio_offerToPriceView.h"
#include "marketdata/port/MarketDataPort.h"
#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"

namespace kq {

Portfolio_offerToPriceController::Portfolio_offerToPriceController(std::shared_ptr<MarketDataPort> port)
    : m_port(requirePort(std::move(port), "Portfolio_offerToPriceController")) {}

Portfolio_offerToPriceController::~Portfolio_offerToPriceController() = default;

std::unique_ptr<QWidget> Portfolio_offerToPriceController::loadView() {
    return std::make_unique<QWidget>();
}

void Portfolio_offerToPriceController::viewDidLoad() {
    ViewHelpers::addFullSubview(view(), mPortfolio_offerToPriceView());
}

// Creates the pane at the first call, as a child of view(), and returns the same one afterwards.
// m_view is a plain pointer that does not own it.
Portfolio_offerToPriceView* Portfolio_offerToPriceController::mPortfolio_offerToPriceView() {
    if (!m_view) {
        m_view = adoptByParent(std::make_unique<Portfolio_offerToPriceView>(m_port), view());
    }
    return m_view;
}

void Portfolio_offerToPriceController::refreshViewController() {
    (void)isDisplayInScreen();
}

}  // namespace kq
