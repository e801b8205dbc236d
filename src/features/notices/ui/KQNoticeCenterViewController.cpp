/*
 * Builds the notice centre's three tabs, sorts the stored notices into two lists, and turns a
 * click into the notice's action. addSubViews has to run before initialize, which fills the lists
 * and selects a tab in the tab view made there. The chosen tab lives in the notice store, so a
 * newly made centre can open on it. Whatever lies outside the centre is reached through the hooks,
 * which may be left empty.
 */
#include "features/notices/ui/KQNoticeCenterViewController.h"

#include "features/notices/core/KQNoticProject.h"
#include "features/notices/ui/KQNoticShowView.h"
#include "features/notices/ui/KQNoticShowViewController.h"
#include "platform/Bundle.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQTabView.h"

#include <QVBoxLayout>

namespace kq {

KQNoticeCenterViewController::KQNoticeCenterViewController(Hooks hooks) : m_hooks(std::move(hooks)) {}

KQNoticeCenterViewController::~KQNoticeCenterViewController() = default;

void KQNoticeCenterViewController::addSubViews() {
    auto today = std::make_unique<KQNoticShowViewController>();
    auto news = std::make_unique<KQNoticShowViewController>();
    // Asking each page for its list also makes the page's view, so both lists exist before the
    // tabs are built.
    m_today = today->mKQNoticShowView();
    m_news = news->mKQNoticShowView();
    m_todayPage = std::move(today);
    m_newsPage = std::move(news);
    m_historyPage =
        m_hooks.makeListedStocks ? m_hooks.makeListedStocks() : std::make_unique<ViewController>();

    // The tab item takes a bare pointer; the page itself stays owned by this controller's members,
    // which must outlive their use by the tabs.
    auto item = [](int64_t tag, const char* identifier, const char* title, ViewController* content,
                   bool selected) {
        PortfolioTabButtonViewItem made;
        made.tag = tag;
        made.identifier = identifier;
        made.title = LocalizedString(title);
        made.viewController = content;
        made.selected = selected;
        made.enable = true;
        made.selectedBGColor = ThemeColors::colorWithName("main-tabSelection");
        made.normalBGColor = ThemeColors::colorWithName("g-background2");
        return made;
    };
    auto tabs = std::make_unique<KQTabView>(std::vector<PortfolioTabButtonViewItem>{
        item(kTagToday, "warrant", "今日暗盘", m_todayPage.get(), true),
        item(kTagHistory, "bullbear", "次新股", m_historyPage.get(), false),
        item(kTagNews, "supportVC", "推送消息", m_newsPage.get(), false)});
    m_tabView = tabs.get();
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs.release());
    m_tabView->addTarget(view(), [this] { tabViewAction(); });

    // The handler carries its own list, so one method serves both and reads the row from the list
    // that was clicked.
    for (KQNoticShowView* list : {m_today.data(), m_news.data()}) {
        list->setStockTitle(m_hooks.stockTitle);
        list->setSelectHandler([this, list](int row) { tableViewSlectAction(list, row); });
    }
}

void KQNoticeCenterViewController::initialize() {
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background2"));
    view()->setPalette(palette);
    m_tabView->selectViewControllerAtIndex(KQNoticProject::defaultPreference().selectedTabIndex());
    KQNoticProject::Items greyMarket;
    KQNoticProject::Items pushed;
    // Grey-market notices go to the first list and the others to the pushed messages, except plain
    // stock notices, which are shown in neither. A store holding one grey-market, one stock and
    // two headline notices gives lists of one and two.
    for (const auto& notice : KQNoticProject::defaultPreference().getNoticeProject()) {
        if (notice->ModelType == KQNoticShowViewModel::kTypeGreyMarket) {
            greyMarket.push_back(notice);
        } else if (notice->ModelType != KQNoticShowViewModel::kTypeStock) {
            pushed.push_back(notice);
        }
    }
    m_today->showData(std::move(greyMarket));
    m_news->showData(std::move(pushed));
}

// Stored on each change of tab; initialize reads it back.
void KQNoticeCenterViewController::tabViewAction() {
    KQNoticProject::defaultPreference().setSelectedTabIndex(m_tabView->selectedIndex());
}

void KQNoticeCenterViewController::selectStockCode(const std::string& code, bool doubleClick) {
    if (m_hooks.showStock) m_hooks.showStock(code);
    if (doubleClick && m_hooks.close) m_hooks.close();
}

void KQNoticeCenterViewController::tableViewSlectAction(KQNoticShowView* list, int row) {
    // The row is checked against the list as it is now, which may be shorter than when it was
    // drawn.
    if (!list || row < 0 || row >= static_cast<int>(list->dataSource().size())) {
        return;
    }
    // Held: the action may close the centre, and the list with it.
    const auto item = list->dataSource()[static_cast<size_t>(row)];
    switch (item->ModelType) {
    case KQNoticShowViewModel::kTypeGreyMarket:
    case KQNoticShowViewModel::kTypeStock:
        if (item->sctock && !item->sctock->empty() && m_hooks.showStock) m_hooks.showStock(*item->sctock);
        break;
    case KQNoticShowViewModel::kTypeSystem:
        // A system notice with text in sctock shows that text; one without runs its action
        // instead. The empty argument reaches the producer's handle as an empty string, by way of
        // the wrapper made in noticShowViewModelWithPollingModel.
        if (!item->sctock || item->sctock->empty()) {
            if (item->actionHandle) item->actionHandle(std::nullopt);
        } else if (m_hooks.showNoticeText) {
            m_hooks.showNoticeText(item->noticeName, *item->sctock);
        }
        break;
    case KQNoticShowViewModel::kTypeHeadline:
        // A headline's action gets the identity made for the centre, not the line of text the bar
        // would pass.
        if (item->actionHandle) item->actionHandle(item->noticeID);
        break;
    default:
        break;
    }
    // Closes even when the notice had nothing to do. It stays the last step because closing may
    // take this controller with it.
    if (m_hooks.close) m_hooks.close();
}

}  // namespace kq
