#pragma once

#include "features/trade/core/TradeWindowGeometry.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/core/TradeWindowSession.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "platform/NotificationCenter.h"
#include "trade/link/TradeEnvironment.h"
#include "ui/ViewController.h"

#include <QLabel>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class AppSetting;
class AppUser;
class MarketDataPort;
class QuickTradeViewController;
class TradeInstancetype;

// What the program lends the trading window: the trade login (an empty organisation asks for a broker
// first), the confirmation and alert panels, the desktop notices, whether the application is in front and
// the makers of its children. Each has a default but the port and the trade environment; tests replace the
// modal ones. The trade login is also what an order ticket opens for a broker not logged in.
struct TradeWindowHooks {
    std::function<void(const std::string& org)> runTradeLogin;
    // 1 when the user confirms.
    std::function<int(const QString& title, const QString& message)> confirm;
    std::function<void(const std::string& text)> showAlert;
    std::function<void(const UserNotification& notice)> deliverNotice;
    std::function<bool()> isApplicationActive;
    // The signed-in user the window and its parts read and switch brokers on (required; it outlives the
    // window).
    AppUser* user = nullptr;
    // The settings the window and its parts are drawn in (required; they outlive the window).
    const AppSetting* settings = nullptr;
    // The market data of the order panels' tickets (required).
    std::shared_ptr<MarketDataPort> port;
    // The brokers' sessions the window and its order panels trade over and the order confirmations of its
    // tickets (both required); the sessions outlive the window.
    TradeEnvironment trade;
    // Without a maker, a slot shows its title (the order panel, account column and lower tabs are the
    // window's own).
    TradeWindowParts parts;
};

// The trade mode of the main window ("kVCTrade"): the account column with the watchlist tabs under it, the
// order panel, quote summary and mini chart in the middle, the order tabs and the lower tab container on the
// right, and the lock over everything right of the account column. Its children come from their areas
// through the part makers its owner hands it and follow the window's selection; it lays them out in the
// English or the other geometry, widens the order column for ten depth levels, folds the account column, and
// keeps the one quick-trade window. Its rules over the trade link's events are the session's. Main thread
// only.
class MainTradeViewController : public ViewController, public TradeWindowScreen {
public:
    static constexpr std::string_view kIdentifier = "kVCTrade";
    // The channel of a pick in the holdings: the ticket turns to selling it.
    static constexpr std::string_view kChannelHold = "hold";

    explicit MainTradeViewController(TradeWindowHooks hooks = {});
    ~MainTradeViewController() override;

    TradeWindowSelection& selection() { return m_selection; }
    TradeWindowSession& session() { return *m_session; }
    // The brokers' sessions the window was given.
    TradeInstancetype& sessions() const { return *m_hooks.trade.sessions; }
    // The signed-in user the window was given.
    AppUser& user() const { return *m_hooks.user; }
    // The settings the window was given.
    const AppSetting& settings() const { return *m_hooks.settings; }
    const TradeEnvironment& trade() const { return m_hooks.trade; }
    bool didLoadView() const { return m_didLoadView; }
    const TradeWindowGeometry& geometry() const { return *m_geometry; }
    QWidget* child(TradeWindowSlot slot) const { return m_children[static_cast<size_t>(slot)]; }
    QWidget* line(TradeWindowGeometry::Element element) const;
    // The child's frame for `element` as last laid out.
    QWidget* viewFor(TradeWindowGeometry::Element element) const;

    // A pick in the order lists or the holdings ("hold"): the window's children follow the code.
    void importStockCode(const std::string& code, const std::string& channel);
    // A pick in the watchlist tabs.
    void selectRowForStockCode(const std::string& code);
    void simatelortrueTrade(bool simulated);
    void loginSimulatetrade();
    void switch2BrokerWithOrg(const std::string& org);
    void isLocktrueTrade(bool lock);
    void clean(bool all);
    // The order panel's depth switch: true for ten levels.
    void initviewtest(bool ten);
    // The account column's fold arrow: true unfolded.
    void test(bool up);

    // The one quick-trade window, made on first use.
    QuickTradeViewController& quickTrade();
    QuickTradeViewController* quickTradeIfMade() const { return m_quickTrade.get(); }
    // Shows the quick-trade window on `code`, in front.
    void openQuickTrade(const std::string& code);

    const TradeWindowHooks& hooks() const { return m_hooks; }
    // The children's makers, read when the view loads: parts that follow the window itself are added by the
    // owner once the window is made.
    TradeWindowParts& parts() { return m_hooks.parts; }
    // What an order panel of this window or of its quick-trade window is lent.
    BuySellandKineViewController::Lent orderPanelLent() const;
    // What the window last told the user, for the developer console and the tests.
    const std::vector<std::string>& messages() const { return m_messages; }

    // TradeWindowScreen
    void showLock(bool locked) override;
    void askTradeLogin(const std::string& message) override;
    void showToast(const std::string& text) override;
    void showAlert(const std::string& text) override;
    void showError(const std::string& text) override;
    void selectHoldingsTab() override;
    void foldAccount(bool up) override { test(up); }
    bool isUserLooking() const override;
    void deliverNotice(const UserNotification& notice) override;
    void showStale(bool stale) override;
    // The line over the lists that says the link does not answer; shown only while it does not.
    QLabel* staleBanner() const { return m_staleBanner.data(); }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    bool accountColumnIsBuiltIn() const;

    TradeWindowHooks m_hooks;
    TradeWindowSelection m_selection;
    std::unique_ptr<TradeWindowSession> m_session;
    std::unique_ptr<TradeWindowGeometry> m_geometry;
    std::array<QWidget*, kTradeWindowSlotCount> m_children{};
    std::array<QWidget*, TradeWindowGeometry::ElementCount> m_views{};
    std::unique_ptr<QuickTradeViewController> m_quickTrade;
    std::vector<ObserverToken> m_observers;
    std::vector<std::string> m_messages;
    // Guarded: the session may mark the window stale after its view has gone.
    QPointer<QLabel> m_staleBanner;
    bool m_didLoadView = false;
    // The real broker last traded with, where switching back from the simulated account returns.
    std::string m_lastBroker;
};

}  // namespace kq
