/*
 * Builds the left pane's view and switches its pages. loadView makes the root, the tab strip and
 * the page stack; viewDidLoad then fills strip and stack from one list of items, so button and
 * page positions match. m_currentIndex is the shared state: showTab sets it and turns the stack,
 * and showingList reads it to choose which list hears of the current security and the paging
 * steps. Screens may be handed in before or after the view loads, since both the setters and
 * viewDidLoad go through placeInPage.
 */
#include "features/mainpane/ui/PortfolioTabBarController.h"

#include "features/mainpane/ui/PortfolioRecentlyViewController.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/Bundle.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSSelectedButton.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedWidget>

namespace kq {

namespace {

constexpr std::string_view kLineColorKey = "g-seperator";
constexpr std::string_view kNormalBackgroundKey = "g-background2";
constexpr std::string_view kSelectedBackgroundKey = "main-tabSelection";

// The pane's root: it lays its subviews out when resized and turns the Tab key
// into a tab switch.
class TabBarRootView : public QWidget {
public:
    std::function<void()> onResize;
    std::function<void()> onTab;

    // The line under the tab buttons, drawn here rather than as a widget: nothing lies over it but the
    // right-hand line, in the same colour.
    void setLine(const QRect& rect, const QColor& color) {
        // layoutSubViews calls this on every pass, so an unchanged line returns before any repaint
        // is asked for.
        if (rect == m_line && color == m_lineColor) return;
        // The old place is marked dirty before m_line is overwritten and the new one after it;
        // without the first update a moved line would leave its old pixels behind.
        update(m_line);
        m_line = rect;
        m_lineColor = color;
        update(m_line);
    }
    const QRect& line() const { return m_line; }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_line.isEmpty() || !event->region().intersects(m_line)) return;
        QPainter painter(this);
        painter.fillRect(m_line, m_lineColor);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The callback is empty until loadView sets it, so a resize before that only reaches the
        // base class.
        if (onResize) {
            onResize();
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Tab && onTab) {
            onTab();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QRect m_line;
    QColor m_lineColor;
};

// One tab's fixed data. toolTip is a key that goes through LocalizedString, while identifier and
// the image names are passed on as they stand.
struct TabDefinition {
    int64_t tag;
    const char* identifier;
    const char* toolTip;
    const char* normalImage;
    const char* selectedImage;
    const char* title;
};

// The position in this table is the page index used by showTab, placeInPage and controllerOfPage.
// The price alerts must stay last, because the trading identifier drops them by taking just the
// first two entries, and the constructor reads entry 1 for the recently viewed list's object name.
constexpr TabDefinition kTabs[] = {
    {PortfolioTabBarController::kTagWatchlist, "mystock", "自选股", "ixuangu-weixuan", "l_zixuangu_2",
     "自选"},
    {PortfolioTabBarController::kTagRecently, "currently", "最近浏览", "l_zj", "l_zj_2", "最近"},
    {PortfolioTabBarController::kTagOfferToPrice, "offerToPrice", "到价提醒", "portfolio_notice",
     "portfolio_noticeSelect", "提醒"},
};

}  // namespace

PortfolioTabBarController::PortfolioTabBarController(std::shared_ptr<MarketDataPort> port,
                                                     std::shared_ptr<RecentlyViewedStore> store)
    : m_port(requirePort(std::move(port), "PortfolioTabBarController")), m_store(std::move(store)) {
    // The list's controller is made here rather than with the view, so m_recently can be used
    // before anything is on screen. It is given the members, as the parameters have already been
    // moved from.
    auto recently = std::make_unique<PortfolioRecentlyViewController>(m_store, m_port);
    recently->setParentVC(this);
    recently->setObjectName(QString::fromUtf8(kTabs[1].title));
    m_recently = static_cast<PortfolioRecentlyViewController*>(addChildViewController(std::move(recently)));
}

PortfolioTabBarController::~PortfolioTabBarController() = default;

void PortfolioTabBarController::setDelegate(PortfolioTabBarControllerDelegate* delegate) {
    m_delegate = delegate;
    // The recently viewed list reports chosen rows itself, so it needs the same delegate; the
    // watchlist screen is not told here.
    m_recently->setDelegate(delegate);
}

void PortfolioTabBarController::setPortfolioViewController(std::unique_ptr<ViewController> controller,
                                                           PortfolioLeftPane* pane) {
    // A null controller leaves everything as it was, and `pane` is then ignored too.
    if (!controller) {
        return;
    }
    controller->setParentVC(this);
    m_portfolioViewController = addChildViewController(std::move(controller));
    // A plain pointer that is not owned here: it must stay valid for as long as the first tab can
    // be asked for its list.
    m_portfolioPane = pane;
    placeInPage(0, m_portfolioViewController);
}

void PortfolioTabBarController::setOfferToPriceController(std::unique_ptr<ViewController> controller) {
    if (!controller) {
        return;
    }
    controller->setParentVC(this);
    m_offerToPriceController = addChildViewController(std::move(controller));
    placeInPage(2, m_offerToPriceController);
}

// Puts a controller's view into its page, and does nothing when that is not possible yet or
// already done, so callers may repeat it freely. With two tabs, page 2 is out of range: a
// price-alert controller is kept as a child but never placed.
void PortfolioTabBarController::placeInPage(int page, ViewController* controller) {
    if (!isViewLoaded() || page >= static_cast<int>(m_pages.size()) || !m_pages[page] || !controller) {
        return;  // placed when the view loads
    }
    // The recently viewed list keeps its rows without a screen: its table is made when its tab first shows.
    // The owner's screens are placed at once, as they may hear notices while hidden.
    if (controller == m_recently && page != m_currentIndex) {
        return;
    }
    // isViewLoaded is asked first, so that this check does not itself cause the view to be made.
    if (controller->isViewLoaded() && controller->view()->parentWidget() == m_pages[page]) {
        return;
    }
    ViewHelpers::addFullSubview(m_pages[page], controller->view());
}

// Null for a page whose screen has not been handed in; placeInPage accepts that.
ViewController* PortfolioTabBarController::controllerOfPage(int64_t page) const {
    switch (page) {
    case 0:
        return m_portfolioViewController;
    case 1:
        return m_recently;
    case 2:
        return m_offerToPriceController;
    default:
        return nullptr;
    }
}

PortfolioTabButtonView* PortfolioTabBarController::tabButtonView() {
    // Called for its effect: loading the view is what sets m_tabButtonView.
    view();
    return m_tabButtonView;
}

std::unique_ptr<QWidget> PortfolioTabBarController::loadView() {
    auto root = std::make_unique<TabBarRootView>();
    // The root must be able to take focus, or key presses would not reach its keyPressEvent.
    root->setFocusPolicy(Qt::StrongFocus);
    // A resize can arrive before the view counts as loaded; layoutSubViews checks for that and
    // returns.
    root->onResize = [this] { layoutSubViews(); };
    root->onTab = [this] { insertTab(); };
    // Back to front.
    m_tabView = adoptByParent(std::make_unique<QStackedWidget>(), root.get());
    m_tabButtonView = adoptByParent(std::make_unique<PortfolioTabButtonView>(), root.get());
    m_tabButtonView->setDelegate(this);
    // The lines over the tab buttons are widgets above them; the one below them is drawn by the root.
    m_lineColor = ThemeColors::colorWithName(kLineColorKey);
    m_rightLineView = adoptByParent(std::make_unique<QWidget>(), root.get());
    m_topLineView = adoptByParent(std::make_unique<QWidget>(), root.get());
    for (QWidget* lineView : {m_rightLineView.data(), m_topLineView.data()}) {
        ViewHelpers::setBackgroundColor(lineView, m_lineColor);
    }
    return root;
}

void PortfolioTabBarController::viewDidLoad() {
    ViewController::viewDidLoad();
    const auto items = defaultTabButtonItems();
    m_tabButtonView->addTabButtonViewItems(items);
    // One page per button, added in the same order, so page i of the stack belongs to button i.
    // The pages must exist before the placeInPage calls below, which skip any index beyond
    // m_pages.
    for (size_t i = 0; i < items.size(); ++i) {
        m_pages.emplace_back(adoptByParent(std::make_unique<QWidget>(), m_tabView.data()));
        m_tabView->addWidget(m_pages.back());
    }
    placeInPage(0, m_portfolioViewController);
    placeInPage(1, m_recently);
    placeInPage(2, m_offerToPriceController);
    showTab(0);
    layoutSubViews();
}

// The identifier is read here, once, while the view loads. The first item is marked selected to
// agree with the showTab(0) in viewDidLoad.
std::vector<PortfolioTabButtonViewItem> PortfolioTabBarController::defaultTabButtonItems() const {
    std::vector<PortfolioTabButtonViewItem> items;
    const size_t count = m_identifier == kTradeIdentifier ? 2 : 3;
    for (size_t i = 0; i < count; ++i) {
        const TabDefinition& tab = kTabs[i];
        PortfolioTabButtonViewItem item;
        item.tag = tab.tag;
        item.identifier = tab.identifier;
        item.toolTips = LocalizedString(tab.toolTip);
        item.normalImageName = tab.normalImage;
        item.selectedImageName = tab.selectedImage;
        item.normalBGColor = ThemeColors::colorWithName(kNormalBackgroundKey);
        item.selectedBGColor = ThemeColors::colorWithName(kSelectedBackgroundKey);
        item.isImageOnly = true;
        item.enable = true;
        item.selected = i == 0;
        items.push_back(std::move(item));
    }
    return items;
}

// In a root of 200 by 600, the strip covers y 0 to 24 and is 201 wide, its last column falling
// outside the root. The drawn line is at y 25, the stack is 198 by 574 at (1, 26), and the right
// line is at x 199. The sizes are held at zero or more, so a root 20 high gives the stack no
// height rather than a negative one.
void PortfolioTabBarController::layoutSubViews() {
    if (!isViewLoaded()) {
        return;
    }
    QWidget* root = view();
    const int width = root->width();
    const int height = root->height();
    m_topLineView->setGeometry(0, 0, width, kLineWidth);
    m_tabButtonView->setGeometry(0, 0, width + kLineWidth, kTabButtonHeight);
    // The cast holds because loadView makes the root as a TabBarRootView.
    static_cast<TabBarRootView*>(view())->setLine(QRect(0, kTabButtonHeight, width, kLineWidth), m_lineColor);
    const int top = kTabButtonHeight + kLineWidth;
    m_tabView->setGeometry(kLineWidth, top, std::max(0, width - 2 * kLineWidth), std::max(0, height - top));
    m_rightLineView->setGeometry(width - kLineWidth, 0, kLineWidth, height);
}

void PortfolioTabBarController::showTab(int64_t index) {
    // Must be set before placeInPage, which places the recently viewed list only when its page is
    // the current one.
    m_currentIndex = index;
    placeInPage(static_cast<int>(index), controllerOfPage(index));
    // With two tabs there is no page 2, and the stack then keeps the page it has.
    if (m_tabView && index < m_tabView->count()) {
        m_tabView->setCurrentIndex(static_cast<int>(index));
    }
}

void PortfolioTabBarController::portfolioTabButtonClicked(NSSelectedButton* button) {
    // Goes by the button's tag, not its position; an unknown tag changes nothing.
    switch (PortfolioTabButtonView::tagOfButton(button)) {
    case kTagWatchlist:
        showTab(0);
        break;
    case kTagRecently:
        showTab(1);
        break;
    case kTagOfferToPrice:
        showTab(2);
        break;
    default:
        break;
    }
}

// From index 0 the target is 1; from 1 or 2 it is 0. Only the index and the selected button are
// set here: the stack is turned in showTab, which is reached from a tab press through
// portfolioTabButtonClicked.
void PortfolioTabBarController::insertTab() {
    const int64_t target = m_currentIndex != 0 ? 0 : 1;
    m_currentIndex = target;
    tabButtonView()->selectTabButtonAtIndex(target);
}

// Null for the price alerts, and for the watchlist until its pane is handed in, so each caller
// checks. The pointer is borrowed.
PortfolioLeftPane* PortfolioTabBarController::showingList() const {
    switch (m_currentIndex) {
    case 0:
        return m_portfolioPane;
    case 1:
        return m_recently ? m_recently->list().get() : nullptr;
    default:
        return nullptr;  // the price alerts follow no security
    }
}

void PortfolioTabBarController::onItemChangeWithStockCode(const std::string& code) {
    // The code is not stored here, so a list that is not showing does not hear of it on a later
    // tab switch.
    if (auto* list = showingList()) {
        list->onItemChangeWithStockCode(code);
    }
}

bool PortfolioTabBarController::canScrollWheelNext(bool forward) {
    auto* list = showingList();
    // With no list to page through, the answer is no.
    return list ? list->canScrollWheelNext(forward) : false;
}

void PortfolioTabBarController::onScrollWheelNext(bool forward) {
    if (auto* list = showingList()) {
        list->onScrollWheelNext(forward);
    }
}

void PortfolioTabBarController::refreshViewController() {
    // The recently viewed list and the price alerts have nothing to refresh; the
    // watchlist is not asked.
}

void PortfolioTabBarController::refreshChildViewControllersExcept() {
    // Without a callback from the owner the request is dropped.
    if (m_refreshOthers) {
        m_refreshOthers();
    }
}

}  // namespace kq
