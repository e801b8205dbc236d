#pragma once

#include "features/statusbar/core/StatusTickerCycle.h"
#include "features/statusbar/ui/KQStatusQuoteView.h"
#include "features/statusbar/ui/KQStatusSearchStockView.h"
#include "foundation/SelectionNotifications.h"
#include "platform/NotificationCenter.h"
#include "ui/OwnerTimers.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QMenu>

namespace kq {

class AppUser;
class MarketDataPort;
class ReferencePort;
class SecurityQuoteFeed;
class UserDefaults;

// The desktop quote ticker: a small frameless strip that stays on top at the top edge of the screen and
// shows one security's name, price and change percentage, live, with a flash on every price move. It cycles
// through the watchlist every 4 seconds while playing, steps back and forth, and takes a security from its
// search, a dropped watchlist row or text, or a pasted code; the explicit choice is remembered. A
// double-click shows the security in the main window. The tray icon's menu steers it. Main thread only.
class KQStatusReportView : public QWidget {
public:
    static constexpr int kCycleMs = 4000;
    static constexpr int kPlayDelayMs = 4000;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 22;
    static constexpr std::string_view kLastSelectKey = "StatesBarLastSelectStockCode";

    // Over the market-data port (required), for `user` (the signed-in one, which outlives the ticker).
    // `defaults` null: the standard user defaults.
    KQStatusReportView(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                       UserDefaults* defaults = nullptr);
    ~KQStatusReportView() override;

    // Follows the market data and the link's re-login and resets; unSubscribeVEZ() stops the cycle and closes
    // the channel.
    void subscribeVEZ();
    void unSubscribeVEZ();
    void setStockCodeArray(std::vector<std::string> codes);
    const StatusTickerCycle& cycle() const { return m_cycle; }

    // --- Cycle
    bool isPlaying() const { return m_playing; }
    // The cycle timer runs (on the screens' clock).
    bool isCycling() const { return OwnerTimers::isPending(m_cycleTimer); }
    void playButtonAction();
    // Toggles the play state; 4 s later, if then playing, the cycle starts.
    void play();
    void previousButtonAction();
    void nextButtonAction();
    void onTimer();

    // --- Showing
    const std::string& stockCode() const { return m_stockCode; }
    void onItemChangeWithStockCode(const std::string& code);
    // The display update from figures.
    void onItemChangeWithStockCode(const std::string& code, float price, float zde, float zdf);
    KQStatusQuoteView* reportView() const { return m_reportView; }

    // --- Choices from outside the cycle
    void didSelectItem(const std::string& code);
    // A drop's text (watchlist row or free text); always accepted.
    bool performDragText(const std::string& text);
    // The clipboard's text through the master search; the clipboard is emptied first.
    void pasteItemAction();
    // Double-click: the main window comes forward and shows the security.
    void reportViewAction();

    // The tray icon's menu: 搜索…, play or pause, previous, next, quit. Built once; refreshed on every call.
    QMenu* customMenu();
    // Where the desktop has no tray the icon's menu has no home: the strip's own right click then offers it,
    // after 粘贴 when the clipboard holds text.
    void setCarriesIconMenu(bool carries) { m_carriesIconMenu = carries; }
    bool carriesIconMenu() const { return m_carriesIconMenu; }
    // The menu of a right click on the strip, or none when it would be empty.
    std::unique_ptr<QMenu> stripMenu();
    // The search popup under the strip.
    KQStatusSearchStockView* listView();
    void showSearch();
    // Where the strip sits: the top edge of the screen, at its right, clear of the title buttons of every
    // window of the application a window manager frames; it docks again as those windows move, and comes
    // back above them as one becomes active (without a window manager nothing keeps it on top).
    void dock();
    // The strip's place in `area` (the screen's available area) clear of `titleBars`: the title bars of the
    // windows, each given as its window's frame and the bar's height.
    static QPoint dockedPlace(const QRect& area, const std::vector<std::pair<QRect, int>>& titleBars);

    void setActivateApp(std::function<void()> activate) { m_activateApp = std::move(activate); }
    void setQuit(std::function<void()> quit) { m_quit = std::move(quit); }
    std::optional<std::string> readLastSelectStockCode() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startTimer();
    void stopTimer();
    void changeStockWithAnimation(bool animation);
    void changeStockWithStockCode(const std::string& code, bool animation);
    void saveLastSelectStockCode(const std::string& code);
    void showSlogan();
    void refreshMenu();
    UserDefaults& defaults() const;

    // Names, rights and searches read its security master.
    std::shared_ptr<const ReferencePort> m_reference;
    std::shared_ptr<SecurityQuoteFeed> m_feed;
    const AppUser& m_user;
    UserDefaults* m_defaults;
    StatusTickerCycle m_cycle;
    std::string m_stockCode;
    std::string m_oldStockCode;
    float m_price = 0;
    bool m_playing = false;
    bool m_carriesIconMenu = false;
    bool m_followsWindows = false;
    bool m_dockAsked = false;
    bool m_subscribed = false;
    OwnerTimers::Id m_cycleTimer = 0;
    QPointer<KQStatusQuoteView> m_reportView;
    std::unique_ptr<QMenu> m_customMenu;
    QPointer<QWidget> m_searchPopup;
    QPointer<KQStatusSearchStockView> m_listView;
    std::vector<ObserverToken> m_observers;
    std::function<void()> m_activateApp;
    std::function<void()> m_quit;
};

}  // namespace kq
