#pragma once

#include "ui/ViewController.h"

#include <memory>

namespace kq {

class MarketDataPort;
class Portfolio_offerToPriceView;

// The price-alert tab of the stock screen's left pane: hosts the pane, edge to edge. It follows no stock and
// observes nothing itself; the pane and the engine do the work.
class Portfolio_offerToPriceController : public ViewController {
public:
    explicit Portfolio_offerToPriceController(std::shared_ptr<MarketDataPort> port);
    ~Portfolio_offerToPriceController() override;

    Portfolio_offerToPriceView* mPortfolio_offerToPriceView();
    // The left pane's refresh: nothing in the pane depends on it.
    void refreshViewController();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<MarketDataPort> m_port;
    Portfolio_offerToPriceView* m_view = nullptr;
};

}  // namespace kq
