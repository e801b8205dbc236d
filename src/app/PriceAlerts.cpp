/*
 * Makes one price-alert engine and joins it to the watchlist, the prompts, the notifications and
 * the stock screen through hooks. The engine is also installed as the shared default and wrapped
 * in an adapter that turns its stored notices into the records the alert editor uses. The returned
 * bar hooks and the start timer hold shared pointers to the same engine, so the bell, the editor
 * and the delayed start work on one set of alerts.
 */
#include "app/PriceAlerts.h"

#include "app/ClassOperations.h"
#include "app/MainScreens.h"
#include "features/mainpane/ui/PortfolioContainerViewController.h"
#include "features/pricealert/core/PorfolioLogic.h"
#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "features/stockdetail/ui/StockDetailOfFastTransactionViewController.h"
#include "features/stockdetail/ui/StockDetailOfOfferTORemind.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/core/PortfolioLogic.h"
#include "foundation/AppUser.h"
#include "foundation/PriceAlertForm.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "ui/controls/XQPromptView.h"

#include <QString>
#include <QTimer>

namespace kq {

namespace {

// Two seconds after the screens: the engine's first queries do not compete with the screens' own.
constexpr int kStartDelayMs = 2000;
// The left pane's price-alert tab.
constexpr int64_t kPriceAlertTab = 2;

// The stock page's editor speaks in its own records; the engine keeps the stored ones.
class EnginePriceAlertService : public PriceAlertService {
public:
    explicit EnginePriceAlertService(std::shared_ptr<Portfolio_offerToPrice> engine)
        : m_engine(std::move(engine)) {}

    std::vector<PriceAlertRecord> activeAlerts() const override {
        std::vector<PriceAlertRecord> records;
        // The records are built anew from the engine's list at each call; the adapter keeps none
        // of its own.
        for (const auto& alert : m_engine->priceNoticS()) {
            records.push_back(PriceAlertForm::recordOf(*alert));
        }
        return records;
    }

    bool addPriceNoticSingle(const PriceAlertRecord& record) override {
        auto alert = PriceAlertForm::noticeOf(record);
        return m_engine->addPriceNoticSingle(alert);
    }

    void removePriceNoticSingle(const std::string& stockCode) override {
        // The engine takes a notice here, not a code, so one is made with the stock code alone
        // filled in and its other fields left at their defaults.
        auto alert = std::make_shared<PriceNoticSeting>();
        alert->stockCode = stockCode;
        m_engine->removePriceNoticSingle(alert);
    }

private:
    std::shared_ptr<Portfolio_offerToPrice> m_engine;
};

}  // namespace

FastTransactionHooks makePriceAlerts(MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager,
                                     MainScreensShell::Notify deliverNotification) {
    auto engine = std::make_shared<Portfolio_offerToPrice>(manager);
    PriceAlertHooks hooks;
    hooks.hasExistStockInPortfolio = [](const std::string& code) {
        return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
            .hasExistStockInPortfolioWithStockCode(code);
    };
    hooks.addStockInPortfolio = [](const std::string& code) {
        return PortfolioLogic(shell::JZVFavorContractService::shareInstance())
            .addStockInPortfolioWithStockCode(code);
    };
    hooks.showPrompt = [](const std::string& text) { XQPromptView::showSuccess(QString::fromStdString(text)); };
    hooks.deliverNotification = [deliver = std::move(deliverNotification)](
                                    const UserNotification& notification,
                                    std::function<void(const std::optional<std::string>&)> callback) {
        // Without a deliverer the notification is dropped and the callback is not run, so the
        // engine hears no answer for it.
        if (deliver) {
            deliver(notification, std::move(callback));
        }
    };
    // This hook and the next hold the screens by reference, so the screens must live for as long
    // as the engine may call them.
    hooks.showStock = [&screens](const std::string& code) { screens.showStock(code); };
    hooks.showRedDot = [&screens] { screens.stockScreen().showRedDot(true, kPriceAlertTab); };
    hooks.updataTOserver = [](const PriceNoticSeting& alert) {
        PorfolioLogic::updataTOserverWithSingle(alert);
    };
    // The hooks go in before the engine becomes the default, so whoever fetches the default finds
    // it already joined up.
    engine->setHooks(std::move(hooks));
    Portfolio_offerToPrice::setDefaultPortfolio_offerToPrice(engine);

    auto service = std::make_shared<EnginePriceAlertService>(engine);
    FastTransactionHooks bar;
    bar.hasPriceAlert = [engine](const std::string& code) { return engine->alertOfStockCode(code) != nullptr; };
    // The closure shares ownership of the adapter and the manager, which therefore live as long as
    // any copy of the bar's hooks; the user is looked up when the editor opens.
    bar.openPriceAlert = [service, manager](const std::string& code) {
        StockDetailOfOfferTORemind::runForStock(code, service, manager, AppUser::defaultUser());
    };
    // The closure keeps the engine alive until the timer fires, which takes a running event loop.
    QTimer::singleShot(kStartDelayMs, [engine] { engine->starOfferPrice(); });
    return bar;
}

}  // namespace kq
