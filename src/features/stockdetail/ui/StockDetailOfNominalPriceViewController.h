#pragma once

#include "ui/ViewController.h"

#include <memory>
#include <string>

namespace kq {

class DetailQuoteFeed;
class ItemReport;
class KQRDSDataManagerProtocol;
class StockDetailOfNominalPriceView;

// The quote header of the detail page: it keeps the page's security and feeds the header view with that
// security's cached quote report: one request per update and the ten-level channel while on screen (no
// channel for a US security while the user's US real-time rights are missing), then every reply and push for
// the security. Reports of other securities never reach the view.
class StockDetailOfNominalPriceViewController : public ViewController {
public:
    static constexpr int32_t kHigh = 100;

    explicit StockDetailOfNominalPriceViewController(bool hiddenKline,
                                                     std::shared_ptr<KQRDSDataManagerProtocol> manager = nullptr);
    ~StockDetailOfNominalPriceViewController() override;

    void onItemChangeWithStockCode(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }
    StockDetailOfNominalPriceView* nominalPriceView() { return m_view; }
    void showData(const std::shared_ptr<ItemReport>& report);
    // Opens the card settings dialog for the security on screen as a modal panel; returns when it closes.
    void SettingAction();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    bool isUSWithheld(const std::string& code) const;

    const bool m_hiddenKline;
    std::string m_stockCode;
    std::shared_ptr<DetailQuoteFeed> m_feed;
    StockDetailOfNominalPriceView* m_view = nullptr;
};

}  // namespace kq
