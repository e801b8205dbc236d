#pragma once

#include "platform/NotificationCenter.h"
#include "ui/SidePaneNotifications.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QStackedWidget;
class QWidget;

namespace kq {

class KQChartGlyphButton;
class KQKlineToolBarView;
class KQUndoManager;

// The stock screen's middle pane: the chart tool bar over either the full chart of the current security or
// the grid of small charts, and the security's information tabs below. It passes stock changes to the page
// showing and to the tabs, turns the tool bar's buttons into the pane notifications (left, right, bottom;
// full screen hides all three) and switches between the single chart and the grid with one undo step.
class KLineNoticNewsF10ContainerViewController : public ViewController {
    Q_OBJECT

public:
    static constexpr std::string_view kNotificationBottomHideOrShow = "BOTTOMHIDEORSHOW";
    static constexpr int kInfoTabsHeight = 245;
    // Folded, the tabs keep their top 25 points on screen.
    static constexpr int kInfoTabsFold = 220;
    static inline const std::vector<std::string> kDefaultGrid = {"E00001", "E00002", "E00003"};
    static constexpr std::string_view kFourthGridCode = "E00004";

    // The full chart screen as the container reaches it.
    struct FullChart {
        QWidget* view = nullptr;  // adopted
        std::function<void(const std::string& code)> onItemChangeWithStockCode;
        std::function<void()> refreshViewController;
        std::function<void()> insertNewline;
    };
    // The grid of small charts.
    struct Grid {
        QWidget* view = nullptr;  // adopted
        std::function<std::vector<std::string>()> stockArray;
        std::function<void(std::vector<std::string>)> reFlashNewStockArray;
        std::function<void(const std::string& code)> reFlashNewSingleStock;
        std::function<void()> refreshViewController;
    };
    // The information tabs; without them a titled placeholder stands in.
    struct InfoTabs {
        QWidget* view = nullptr;  // adopted
        std::function<void(const std::string& code)> changeStockItem;
        std::function<void()> refreshViewController;
    };

    // `center` null: the process-wide notification centre; `undo`: the window's back history, which the grid
    // goes on (null: the grid leaves no back step).
    KLineNoticNewsF10ContainerViewController(FullChart chart, Grid grid, InfoTabs tabs,
                                             NotificationCenter* center = nullptr,
                                             KQUndoManager* undo = nullptr,
                                             ViewController* parentVC = nullptr);
    ~KLineNoticNewsF10ContainerViewController() override;

    void changeStockItem(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }
    void toolBarViewAction(KQChartGlyphButton* button);
    void mutipButtonAction(KQChartGlyphButton* button);
    void BottomHideOrShow(bool selected);
    void refreshViewController();
    void insertNewline();
    // The grid's cells: a click opens the security on the whole stock screen; a double click or Return goes
    // back to the single chart.
    void returnNowSelectStockCode(const std::string& code);
    void returnDoubleSelectStockCode(const std::string& code);
    void returnKeyDownSelectStockCode(const std::string& code);
    // Where a grid click sends the security (the stock screen's own change of security).
    void setOpenStock(std::function<void(const std::string&)> open) { m_openStock = std::move(open); }

    KQKlineToolBarView* toolBarView();
    // 0 the single chart, 1 the grid.
    int mode() const;
    bool isBottomFolded() const { return m_bottomFolded; }
    KQChartGlyphButton* mHideNewButton() const { return m_hideNewButton; }
    QWidget* infoTabsView() const { return m_tabs.view; }

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    // The undo history holds its steps by shared ownership; the step reaches this controller through it.
    struct UndoStep {
        KLineNoticNewsF10ContainerViewController* owner;
        void back(KQChartGlyphButton* button) { owner->mutipButtonAction(button); }
    };

    void layoutPanes();
    void post(std::string_view name, bool selected);
    void updateZoomButton();

    FullChart m_chart;
    Grid m_grid;
    InfoTabs m_tabs;
    NotificationCenter* m_center;
    KQUndoManager* m_undo;
    std::shared_ptr<UndoStep> m_undoStep;
    std::string m_stockCode;
    KQKlineToolBarView* m_toolBar = nullptr;
    QStackedWidget* m_pages = nullptr;
    KQChartGlyphButton* m_hideNewButton = nullptr;
    bool m_bottomFolded = false;
    std::function<void(const std::string&)> m_openStock;
    ObserverToken m_bottomObserver;
};

}  // namespace kq
