#pragma once

#include "features/stockdetail/core/TickListFeed.h"
#include "ui/KQBaseViewController.h"

#include <memory>
#include <string>

namespace kq {

class AppUser;
class MarketDataPort;
class KQWindowFrameView;
class Panel;
class StockDetailOfAllTickDataView;
class StockBaseInfroManager;

// The full-day tick window: a title strip over the full-day table, fed with the security's whole tick list
// after every today's-ticks reply and tick push of the security while the window shows. What it asks for
// follows the card data rules: nothing, the ticks once, or the ticks and the push channel.
class StockDetailOfAllTickDataViewController : public KQBaseViewController {
public:
    static constexpr int kWindowWidth = 770;
    static constexpr int kWindowHeight = 574;
    static constexpr int kFrameHeight = 22;
    // Titled, closable, miniaturizable, the content under the title bar.
    static constexpr uint64_t kPanelStyle = 0x8007;

    // For `user`, the signed-in one, which outlives the window.
    StockDetailOfAllTickDataViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user);
    ~StockDetailOfAllTickDataViewController() override;

    // "name(display code)", "--" in place of an empty display code.
    static std::string windowTitleOfStockCode(const StockBaseInfroManager& securities,
                                              const std::string& code);
    // A new window for the security, run modally until it closes.
    static void runModalWithStockCode(const std::string& code, std::shared_ptr<MarketDataPort> port,
                                      const AppUser& user);

    void onItemChangeWithStockCode(const std::string& code);
    const std::string& mStockCode() const { return m_feed->stockCode(); }
    KQWindowFrameView* windowFrameView() { return m_frameView; }
    StockDetailOfAllTickDataView* mAllTickDataView() { return m_tableView; }
    TickListFeed& feed() { return *m_feed; }

    void onUpdateCmd() override;
    void openChannel() override;
    void closeChannel() override;
    void clean() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void showitemTradeTickA();

    const AppUser& m_user;
    std::shared_ptr<TickListFeed> m_feed;
    KQWindowFrameView* m_frameView = nullptr;
    StockDetailOfAllTickDataView* m_tableView = nullptr;
};

}  // namespace kq
