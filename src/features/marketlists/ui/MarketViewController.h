#pragma once

#include "features/marketlists/core/PagedListProfile.h"
#include "features/marketlists/core/PagedQuoteList.h"
#include "features/marketlists/ui/MultipleColumnsMiniChart.h"
#include "ui/KQBaseViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QStackedWidget;

namespace kq {

class AppSetting;
class AppUser;
class KQUndoManager;
class MarketColumnRegistry;
class MarketDataPort;
class PagedQuoteListViewController;
class XQButton;

// The market tab: a strip of market tabs (watchlist, Hong Kong, US, A shares, the two connects, A+H and,
// where the trading organisation supports it, Taiwan), each page one list screen, and on the right the pane
// that shows the security selected in the lists, which a small button hides and shows. Other screens switch
// it to a tab or to a list's block by code; on a system reset the list on screen is emptied and asked again.
// Main thread.
class MarketViewController : public KQBaseViewController {
public:
    static constexpr int kDetailPaneWidth = 320;
    static constexpr int kHideButtonTop = 3;
    static constexpr int kHideButtonGap = 5;
    static constexpr int kHideButtonSide = 18;
    static constexpr int kLineTop = 24;
    static constexpr int kTabStripHeight = 24;
    static constexpr int kTabButtonWidth = 72;
    static constexpr size_t kTaiwanPosition = 7;
    static constexpr int32_t kTaiwanMarket = 7;

    // The tab positions selectMarket() takes.
    enum Position : size_t { Watchlist, HongKong, US, AShare, ShanghaiConnect, ShenzhenConnect, AH, Taiwan };

    struct TabItem {
        int tag;
        std::string_view identifier;
        std::string_view titleKey;
        std::string_view image;
    };
    static const std::array<TabItem, 8>& defaultTabButtonItems();

    // What the host takes from the program around it.
    struct Hooks {
        // Pages made once on first use; none: an empty watchlist page and the A+H list.
        std::function<std::unique_ptr<ViewController>()> makeWatchlistPage;
        std::function<std::unique_ptr<ViewController>()> makeAHPage;
        // The watchlist page asked again after a system reset.
        std::function<void()> watchlistStartRequest;
        // Whether the trading organisation trades the market (7: Taiwan); none: it does not.
        std::function<bool(int32_t market, const std::optional<std::string>& organisation)> isSupportMarket;
        // A list's Return or double click: its rows and the row to open.
        std::function<void(const PagedQuoteList::Rows& rows, int64_t index)> openStock;
        // The A+H list's Return or double click: the H share to open.
        std::function<void(const std::string& code)> openStockCode;
        // The single-stock page of the detail pane, made with the view, and the security selected in a list,
        // which it shows. None: the pane stays empty.
        std::function<std::unique_ptr<ViewController>()> makeDetailPage;
        std::function<void(const std::string& code, const std::string& name)> currentSelectedStock;
        // The watchlist: whether it holds a code, and adding codes.
        std::function<bool(const std::string& code)> isInPortfolio;
        std::function<bool(const std::vector<std::string>& codes)> addStocksInPortfolio;
        // The mini chart of each cell of a list's grid; none: the cells show their codes.
        MultipleColumnsMiniChartFactory makeMiniChart;
    };

    // The lists over `port`, for `user` (the signed-in one) in `setting`, both outliving the screen, with the
    // columns of `columns` (the standard ones when null).
    MarketViewController(Hooks hooks, std::shared_ptr<MarketDataPort> port, AppUser& user,
                         const AppSetting& setting,
                         std::shared_ptr<const MarketColumnRegistry> columns = nullptr);
    ~MarketViewController() override;

    // Makes the list screens with this environment instead of the process-wide one (tests).
    void setListEnvironment(PagedQuoteList::Environment environment) {
        m_environment = std::move(environment);
    }
    // The window's back history, handed to each list as it is made (its grid goes on it).
    void setUndoManager(KQUndoManager* manager) { m_undoManager = manager; }

    size_t tabCount();
    size_t selectedPosition() const { return m_selected; }
    void selectMarket(size_t position);
    void selectMarketBlock(const std::string& code);
    // The detail pane's button.
    void SetButtonClicked();
    bool isDetailPaneHidden() const { return m_detailHidden; }
    int detailPaneWidth() const;

    // The list screens (made with the view); null for another position.
    PagedQuoteListViewController* listAt(size_t position) const;
    ViewController* pageAt(size_t position) const;
    QWidget* detailPane() const { return m_detailPane; }
    ViewController* detailPage() const { return m_detailPage; }
    XQButton* mHideButton() const { return m_hideButton; }
    const std::vector<QAbstractButton*>& tabButtons() const { return m_tabButtons; }

    void willResetSystem() override;
    void didResetSystem() override;
    // The lists re-request on their own at a re-login and forget their channels on a disconnection.
    void serverDidReLogin() override {}
    void serverDidDisConnected() override {}

protected:
    void setBackgroundColor() override;
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page on screen among those the reset reaches, in the order they are asked.
    ViewController* pageOnScreenForReset() const;
    void makePages();

    Hooks m_hooks;
    std::shared_ptr<MarketDataPort> m_port;
    AppUser& m_user;
    const AppSetting& m_setting;
    std::shared_ptr<const MarketColumnRegistry> m_columns;
    std::optional<PagedQuoteList::Environment> m_environment;
    KQUndoManager* m_undoManager = nullptr;
    std::array<ViewController*, 8> m_pages{};  // children of this controller
    size_t m_tabCount = 0;
    size_t m_selected = 0;
    bool m_detailHidden = false;
    QWidget* m_tabStrip = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_line = nullptr;
    QWidget* m_detailPane = nullptr;
    ViewController* m_detailPage = nullptr;  // a child of this controller
    XQButton* m_hideButton = nullptr;
    std::vector<QAbstractButton*> m_tabButtons;
};

}  // namespace kq
