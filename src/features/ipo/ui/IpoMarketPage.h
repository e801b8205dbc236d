#pragma once

#include "ui/ViewController.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace kq {

class ResponseNewStocksHome;

// A market's page of the IPO centre: its tables beside the detail of the IPO picked, the detail 320 wide.
// Every time it comes on screen it asks for the market's home lists once and shows each answer. Main thread
// only.
class IpoMarketPage : public ViewController {
public:
    static constexpr int kDetailWidth = 320;

    void requestData();
    bool hiddenRight() const { return m_hiddenRight; }
    // Home-list exchanges that have come back, successful or not.
    size_t homeAnswers() const { return m_homeAnswers; }

protected:
    // `market`: the home lists' market code.
    explicit IpoMarketPage(std::string_view market);

    // The tables' and the detail's views, laid out when the page's view loads.
    virtual QWidget* tablesView() = 0;
    virtual QWidget* detailView() = 0;
    // A successful home-list answer.
    virtual void showHome(const ResponseNewStocksHome& reply) = 0;

    void viewDidLoad() override;
    void viewWillAppear() override;

    bool m_hiddenRight = false;

private:
    const std::string m_market;
    size_t m_homeAnswers = 0;
    // The page's answers are taken while it lives only.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
