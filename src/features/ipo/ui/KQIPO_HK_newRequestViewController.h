#pragma once

#include "features/ipo/core/ResponseNewIpoStatementInfo.h"
#include "features/ipo/ui/KQIPO_HK_newRequestTableViewController.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ViewController.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QPointer>
#include <QStackedWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class ReferencePort;
// The newest listing applications of Hong Kong: tabs "主板" and "创业板" over one list each. The main board
// loads when the window opens, GEM on its first click; every click on a tab loads that board again (one
// page of up to 99 filings). A failure shows the server's message, or "Network_qqsb". Main thread only.
class KQIPO_HK_newRequestViewController : public ViewController {
public:
    static constexpr int kFrameHeight = 22;
    static constexpr int kTabHeight = 25;
    static constexpr std::string_view kPageIndex = "1";
    static constexpr std::string_view kPageSize = "99";
    static constexpr size_t kMaxFilings = 99;
    static constexpr std::array<std::string_view, 2> kBoards = {"主板", "创业板"};

    // The tables read the tables of `reference`, which outlives the panel.
    // `blockStocks` makes the table of an industry's stocks; none: no industry panel opens.
    explicit KQIPO_HK_newRequestViewController(const ReferencePort& reference, bool isWindow = false,
                                               BlockStocksTableMaker blockStocks = {});
    ~KQIPO_HK_newRequestViewController() override;

    bool isWindow() const { return m_isWindow; }
    KQWindowFrameView* windowFrameView() const { return m_windowFrameView; }
    KQTitleTabBarView* tabView() const { return m_tabView; }
    KQIPO_HK_newRequestTableViewController& newRequest1() { return *m_newRequest1; }
    KQIPO_HK_newRequestTableViewController& newRequest2() { return *m_newRequest2; }
    int currentBoard() const { return m_tabContentView ? m_tabContentView->currentIndex() : 0; }
    // Board exchanges answered, successful or not.
    size_t answers() const { return m_answers; }
    // Shows a failure's message; the error prompt unless a test sets its own.
    std::function<void(const QString& message)> showError;

    void tabViewAction();
    void changeRquestData(int64_t index);
    void refreshIpoStatements1();
    void refreshIpoStatements2();

protected:
    void viewDidLoad() override;

private:
    void refresh(KQIPO_HK_newRequestTableViewController& table, std::string_view board);

    bool m_isWindow;
    std::unique_ptr<KQIPO_HK_newRequestTableViewController> m_newRequest1;
    std::unique_ptr<KQIPO_HK_newRequestTableViewController> m_newRequest2;
    QPointer<KQWindowFrameView> m_windowFrameView;
    QPointer<KQTitleTabBarView> m_tabView;
    QPointer<QStackedWidget> m_tabContentView;
    size_t m_answers = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
