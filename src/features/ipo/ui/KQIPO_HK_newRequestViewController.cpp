/*
 * Loads two boards into two tables, one for each tab. Opening the view, clicking a tab and the
 * public refresh methods all lead to refresh, which ties a request to one table, so an answer that
 * arrives after a change of tab still lands in its own table. The callbacks hold a weak reference
 * to m_alive, which dies with this object and so tells them whether it still exists.
 */
#include "features/ipo/ui/KQIPO_HK_newRequestViewController.h"

#include "features/ipo/core/NewStockBriefIZViewModel.h"
#include "ui/LocalizedText.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/XQPromptView.h"

#include <QVBoxLayout>

#include <algorithm>

namespace kq {

KQIPO_HK_newRequestViewController::KQIPO_HK_newRequestViewController(const ReferencePort& reference,
                                                                     bool isWindow,
                                                                     BlockStocksTableMaker blockStocks)
    : m_isWindow(isWindow),
      m_newRequest1(std::make_unique<KQIPO_HK_newRequestTableViewController>(reference, blockStocks)),
      m_newRequest2(std::make_unique<KQIPO_HK_newRequestTableViewController>(reference, blockStocks)) {
    // Each request copies this function when it is sent, so replacing it affects later requests
    // only.
    showError = [](const QString& message) { XQPromptView::showError(message); };
}

KQIPO_HK_newRequestViewController::~KQIPO_HK_newRequestViewController() = default;

void KQIPO_HK_newRequestViewController::viewDidLoad() {
    QWidget* root = view();
    ViewHelpers::setBackgroundColor(root, ThemeColors::colorWithName("g-background1"));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_isWindow) {
        m_windowFrameView = new KQWindowFrameView(root);
        m_windowFrameView->setFixedHeight(kFrameHeight);
        column->addWidget(m_windowFrameView);
    }
    m_tabView = new KQTitleTabBarView(root);
    m_tabView->setFixedHeight(kTabHeight);
    m_tabView->addTarget(this, [this] { tabViewAction(); });
    column->addWidget(m_tabView);
    auto* line = new KQLineView(root);
    line->setFixedHeight(1);
    column->addWidget(line);
    m_tabContentView = new QStackedWidget(root);
    m_tabContentView->addWidget(m_newRequest1->view());
    m_tabContentView->addWidget(m_newRequest2->view());
    m_tabContentView->setCurrentIndex(0);
    column->addWidget(m_tabContentView, 1);
    // Added once the target and both pages are in place, so a selection reported from here on
    // finds its page. The call below then starts the first load.
    m_tabView->addItems({localizedText(kBoards[0]), localizedText(kBoards[1])});
    changeRquestData(m_tabView->selectedIndex());
}

void KQIPO_HK_newRequestViewController::tabViewAction() {
    const int64_t index = m_tabView->selectedIndex();
    if (index >= 0 && index < m_tabContentView->count())
        m_tabContentView->setCurrentIndex(static_cast<int>(index));
    changeRquestData(index);
}

// An index other than 0 or 1, such as -1, loads nothing.
void KQIPO_HK_newRequestViewController::changeRquestData(int64_t index) {
    if (index == 0) refreshIpoStatements1();
    if (index == 1) refreshIpoStatements2();
}

void KQIPO_HK_newRequestViewController::refreshIpoStatements1() {
    refresh(*m_newRequest1, kBoards[0]);
}

void KQIPO_HK_newRequestViewController::refreshIpoStatements2() {
    refresh(*m_newRequest2, kBoards[1]);
}

void KQIPO_HK_newRequestViewController::refresh(KQIPO_HK_newRequestTableViewController& table,
                                                std::string_view board) {
    auto request = std::make_shared<RequestNewIpoStatementInfo>(
        std::string(kPageIndex), std::string(kPageSize), std::string(board), std::string());
    // The loading hint is for an empty table only; on a reload the old rows stay readable until
    // the answer comes.
    if (table.numberOfRows() == 0)
        TableHelpers::showTipsWithString(table.tableView(), localizedText("Network_jiazaizhong"));
    std::weak_ptr<int> alive = m_alive;
    // A plain pointer is enough, as this object owns both tables: they exist as long as alive has
    // not expired.
    auto* shown = &table;
    NewStockBriefIZViewModel::acquireNewsIpoStatement(
        std::move(request),
        [this, alive, shown](std::shared_ptr<ResponseNewIpoStatementInfo> reply) {
            // Tested before any member is touched, since this and shown dangle once the window is
            // gone. expired() keeps nothing alive, so the answer has to arrive on the thread that
            // destroys the window.
            if (alive.expired()) return;
            ++m_answers;
            if (reply->list().empty()) {
                TableHelpers::showTipsWithString(shown->tableView(), localizedText("暂无数据"));
                return;
            }
            TableHelpers::removeTips(shown->tableView());
            // One page of 99 is all the window shows, whatever a server sends beyond it.
            const auto& list = reply->list();
            // With 120 filings the first 99 are copied; with 30, all 30.
            const auto end = list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), kMaxFilings));
            shown->showData(std::vector<NewestIpoStatementModel>(list.begin(), end));
        },
        [this, alive, error = showError](std::shared_ptr<ResponseNewIpoStatementInfo> reply) {
            // The prompt shows even when the window has closed.
            const QString message =
                reply->msg().empty() ? localizedText("Network_qqsb") : QString::fromStdString(reply->msg());
            if (error) error(message);
            // The counter is a member, so unlike the prompt it needs the window to exist.
            if (!alive.expired()) ++m_answers;
        });
}

}  // namespace kq
