/*
 * Builds the market tab's pages, tab strip and detail pane when the view is set up, then keeps the
 * stack, the buttons and the geometry in step with two pieces of state: the selected position and
 * whether the pane is hidden. One position number indexes the tab items, the list kinds, the page
 * array and the stack, so their orders must change together. Clicks and block codes both go
 * through selectMarket(), which loads the view first because tabs and pages do not exist before
 * that. Resizes and the pane's button end in layoutSubViews(). System resets act on the page that
 * pageOnScreenForReset() finds.
 */
#include "features/marketlists/ui/MarketViewController.h"

#include "features/marketlists/ui/KQAHMarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/quotecolumns/MarketColumnRegistry.h"
#include "foundation/AppUser.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/XQButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>

namespace kq {

namespace {

constexpr double kTabFontSize = 12;

// The list screen of each tab position; the watchlist and A+H pages come from elsewhere.
constexpr std::array<std::optional<MarketListKind>, 8> kListKinds = {
    std::nullopt,           MarketListKind::HongKong,        MarketListKind::US,
    MarketListKind::AShare, MarketListKind::ShanghaiConnect, MarketListKind::ShenzhenConnect,
    std::nullopt,           MarketListKind::Taiwan,
};

}  // namespace

// The index in this array is the tab's position, so the order has to match the Position enum and
// kListKinds: entry 1 is titled 港股 and kListKinds[1] is HongKong. Taiwan stands last, so a tab
// count one shorter leaves out that tab alone.
const std::array<MarketViewController::TabItem, 8>& MarketViewController::defaultTabButtonItems() {
    static const std::array<TabItem, 8> items = {{
        {101, "mystock", "自选股", "l_zixuangu_2"},
        {102, "currently", "港股", "hk"},
        {103, "currently", "美股", "usa"},
        {104, "currently", "Ａ股", "cn"},
        {105, "currently", "沪港通", "hu"},
        {106, "currently", "深港通", "shengu"},
        {107, "currently", "A+H", "a+h"},
        {108, "currently", "台股", "tai"},
    }};
    return items;
}

// Makes no widgets. The list environment and the undo manager are read when the pages are made, so
// their setters must be called before the view loads to have an effect on the lists. A null
// `columns` is replaced here, so m_columns can be dereferenced from then on.
MarketViewController::MarketViewController(Hooks hooks, std::shared_ptr<MarketDataPort> port, AppUser& user,
                                           const AppSetting& setting,
                                           std::shared_ptr<const MarketColumnRegistry> columns)
    : m_hooks(std::move(hooks)),
      m_port(requirePort(std::move(port), "MarketViewController")),
      m_user(user),
      m_setting(setting),
      m_columns(columns ? std::move(columns) : std::make_shared<const MarketColumnRegistry>()) {}

// The loaded check comes first because view() builds the view on demand, which must not happen
// during destruction.
MarketViewController::~MarketViewController() {
    if (isViewLoaded()) {
        view()->removeEventFilter(this);
    }
}

void MarketViewController::setBackgroundColor() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background2"));
}

// Fills every position, including Taiwan's when it has no tab, and hands each page to this
// controller as a child; m_pages keeps plain pointers to them. Positions with a list kind get a
// PagedQuoteListViewController, a fact the casts in listAt() and in the reset methods rely on.
void MarketViewController::makePages() {
    for (size_t position = 0; position < m_pages.size(); ++position) {
        std::unique_ptr<ViewController> page;
        if (const auto kind = kListKinds[position]) {
            auto list = std::make_unique<PagedQuoteListViewController>(
                *kind, m_port, m_environment ? *m_environment : PagedQuoteList::defaultEnvironment(m_user),
                m_user, m_columns);
            list->setNotificationCenter(&notificationCenter());
            list->setUndoManager(m_undoManager);
            auto& listHooks = list->hooks();
            // This wrapper looks the hook up at the moment a row is opened and does nothing when
            // it is empty, while the hooks further down are copied into the list once.
            listHooks.openStock = [this](const PagedQuoteList::Rows& rows, int64_t index) {
                if (m_hooks.openStock) {
                    m_hooks.openStock(rows, index);
                }
            };
            // Assigned only when the host supplies it, so that an empty hook does not overwrite
            // what the list already has in place.
            if (m_hooks.isInPortfolio) {
                listHooks.isInPortfolio = m_hooks.isInPortfolio;
            }
            listHooks.addStocksInPortfolio = m_hooks.addStocksInPortfolio;
            listHooks.makeMiniChart = m_hooks.makeMiniChart;
            page = std::move(list);
        } else if (position == Watchlist && m_hooks.makeWatchlistPage) {
            page = m_hooks.makeWatchlistPage();
        } else if (position == AH) {
            // A factory that is set but returns null does not fall back to the A+H list: the
            // position then gets the blank page below.
            if (m_hooks.makeAHPage) {
                page = m_hooks.makeAHPage();
            } else {
                auto ah = std::make_unique<KQAHMarketViewController>(m_port, nullptr, m_user, m_setting);
                ah->setNotificationCenter(&notificationCenter());
                ah->hooks().openStock = [this](const std::string& code) {
                    if (m_hooks.openStockCode) {
                        m_hooks.openStockCode(code);
                    }
                };
                page = std::move(ah);
            }
        }
        // The blank page keeps m_pages free of null entries, since addSubViews() calls view() on
        // each of them without a check.
        if (!page) {
            page = std::make_unique<ViewController>();
        }
        m_pages[position] = addChildViewController(std::move(page));
    }
}

size_t MarketViewController::tabCount() {
    view();
    return m_tabCount;
}

// The pages have to exist before the stack is filled. The event filter goes on near the end, when
// the widgets that layoutSubViews() moves have been created.
void MarketViewController::addSubViews() {
    makePages();
    // Taiwan's tab is there only where the trading organisation trades Taiwan; its page exists either way.
    const bool taiwan =
        m_hooks.isSupportMarket && m_hooks.isSupportMarket(kTaiwanMarket, m_user.currTradeOrg());
    // Eight tabs with Taiwan, otherwise kTaiwanPosition, which is 7 and so covers positions 0 to
    // 6.
    m_tabCount = taiwan ? defaultTabButtonItems().size() : kTaiwanPosition;

    QWidget* root = view();
    m_tabStrip = adoptByParent(std::make_unique<QWidget>(), root);
    auto* strip = new QHBoxLayout(m_tabStrip);  // owned by the strip
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    m_stack = adoptByParent(std::make_unique<QStackedWidget>(), root);
    // All eight pages go in, in position order, so a stack index equals a position whatever the
    // number of tabs. Taiwan's page without a tab stays out of reach because selectMarket() checks
    // against m_tabCount.
    for (size_t position = 0; position < m_pages.size(); ++position) {
        m_stack->addWidget(m_pages[position]->view());
    }
    const QColor normal = ThemeColors::colorWithName("g-background2");
    const QColor selected = ThemeColors::colorWithName("main-tabSelection");
    for (size_t position = 0; position < m_tabCount; ++position) {
        const auto& item = defaultTabButtonItems()[position];
        auto button = std::make_unique<QPushButton>(QString::fromStdString(LocalizedString(item.titleKey)));
        button->setFlat(true);
        button->setCheckable(true);
        button->setAutoFillBackground(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(Fonts::systemFontOfSize(kTabFontSize));
        button->setFixedSize(kTabButtonWidth, kTabStripHeight);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, normal);
        palette.setColor(QPalette::Highlight, selected);
        button->setPalette(palette);
        // The position is captured by value, as the loop variable is gone by the time of a click.
        // A checkable button has already toggled itself when clicked arrives, so selectMarket()
        // sets the checked states again even if the tab does not change.
        QObject::connect(button.get(), &QPushButton::clicked, this,
                         [this, position] { selectMarket(position); });
        QAbstractButton* raw = adoptByParent(std::move(button), m_tabStrip);
        strip->addWidget(raw);
        m_tabButtons.push_back(raw);
    }
    strip->addStretch(1);

    auto hide = XQButton::highlightButtonWithNormalImage(ImageUtils::imageNamed("ck_r"),
                                                         ImageUtils::imageNamed("ck_r"));
    hide->setSelectedImage(ImageUtils::imageNamed("ck_r"));
    hide->setBordered(false);
    hide->addTarget([this] { SetButtonClicked(); });
    m_hideButton = adoptByParent(std::move(hide), root);
    m_line = adoptByParent(std::make_unique<QWidget>(), root);
    ViewHelpers::setBackgroundColor(m_line, ThemeColors::colorWithName("g-seperator"));
    m_detailPane = adoptByParent(std::make_unique<QWidget>(), root);
    if (m_hooks.makeDetailPage) {
        if (auto page = m_hooks.makeDetailPage()) {
            m_detailPage = addChildViewController(std::move(page));
            ViewHelpers::addFullSubview(m_detailPane, m_detailPage->view());
        }
    }
    // The line and the pane were created after the button and would lie above it where they
    // overlap.
    m_hideButton->raise();
    root->installEventFilter(this);
    // Set directly, because m_selected already starts at 0, the watchlist: selectMarket(Watchlist)
    // would take its early return and never touch the stack.
    m_selected = Watchlist;
    m_stack->setCurrentIndex(static_cast<int>(Watchlist));
    for (size_t position = 0; position < m_tabButtons.size(); ++position) {
        m_tabButtons[position]->setChecked(position == m_selected);
    }
}

// Forwards the selection announced by the lists to the host's hook. A payload whose stockCode is
// missing, not a string or empty is dropped; a missing or non-string stockName still goes through,
// with an empty name.
void MarketViewController::initialize() {
    addNotification();
    observe(kNotificationCurrentSelectedMarketStock,
            [this](const Notification& note) {
                const auto& info = note.userInfo;
                if (!info.contains("stockCode") || !info["stockCode"].is_string()) {
                    return;
                }
                const std::string code = info["stockCode"].get<std::string>();
                if (code.empty() || !m_hooks.currentSelectedStock) {
                    return;
                }
                const std::string name = info.contains("stockName") && info["stockName"].is_string()
                                             ? info["stockName"].get<std::string>()
                                             : std::string();
                m_hooks.currentSelectedStock(code, name);
            });
}

int MarketViewController::detailPaneWidth() const {
    return m_detailHidden ? 0 : kDetailPaneWidth;
}

// Everything is measured from the pane's left edge. With a root 1000 wide and 600 high and the
// pane shown, paneLeft is 680, the strip and the stack are 681 wide, the stack covers y 25 to 599
// and the button starts at x 657. With the pane hidden, paneLeft is 1000 and the button moves to x
// 977.
void MarketViewController::layoutSubViews() {
    QWidget* root = view();
    const int width = root->width();
    const int height = root->height();
    const int paneLeft = width - detailPaneWidth();
    // The pane reaches one point above the host's top.
    m_detailPane->setGeometry(paneLeft, -1, detailPaneWidth(), height + 1);
    // One more than the pane's left edge, so the strip and the stack reach under its first column.
    // A root narrower than the pane makes this negative (300 wide gives -19), hence the clamps to
    // 0 below.
    const int tabsRight = paneLeft + 1;
    m_tabStrip->setGeometry(0, 0, std::max(tabsRight, 0), kTabStripHeight);
    m_stack->setGeometry(0, kTabStripHeight + 1, std::max(tabsRight, 0),
                         std::max(height - kTabStripHeight - 1, 0));
    m_hideButton->setGeometry(paneLeft - kHideButtonGap - kHideButtonSide, kHideButtonTop, kHideButtonSide,
                              kHideButtonSide);
    m_line->setGeometry(1, kLineTop, std::max(paneLeft - 1, 0), 1);
}

// Tests isViewLoaded() before view() so that a late event cannot create the view. The resize is
// passed on to the base class and not consumed here.
bool MarketViewController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutSubViews();
    }
    return KQBaseViewController::eventFilter(watched, event);
}

// view() must come first: until the view is set up m_tabCount is 0 and each position would be
// refused. With seven tabs, position 7 is refused as well and the current tab stays.
void MarketViewController::selectMarket(size_t position) {
    view();
    if (position >= m_tabCount || position == m_selected) {
        // A button that was clicked keeps showing the tab in force.
        for (size_t index = 0; index < m_tabButtons.size(); ++index) {
            m_tabButtons[index]->setChecked(index == m_selected);
        }
        return;
    }
    m_selected = position;
    m_stack->setCurrentIndex(static_cast<int>(position));
    // setChecked() emits toggled but not clicked, so updating the buttons does not call back into
    // this method.
    for (size_t index = 0; index < m_tabButtons.size(); ++index) {
        m_tabButtons[index]->setChecked(index == m_selected);
    }
}

// The two connect codes stand for whole tabs, the others for a block inside a list. selectMarket()
// has to run before listAt(), since it loads the view that makes the lists; before that listAt()
// returns null. An unknown code changes nothing.
void MarketViewController::selectMarketBlock(const std::string& code) {
    if (code == "hgt") {
        selectMarket(ShanghaiConnect);
    } else if (code == "hhsgt") {
        selectMarket(ShenzhenConnect);
    } else if (code == "013001" || code == "013002") {
        selectMarket(HongKong);
        listAt(HongKong)->selectMarketBlock(code);
    } else if (code == "B688") {
        selectMarket(AShare);
        listAt(AShare)->selectMarketBlock(code);
    }
}

// The button's selected state is the source: it is flipped first, m_detailHidden copies it, and
// the new layout then gives the pane a width of 0 or 320.
void MarketViewController::SetButtonClicked() {
    m_hideButton->setSelected(!m_hideButton->isSelected());
    m_detailHidden = m_hideButton->isSelected();
    layoutSubViews();
}

// The kind check makes the cast valid, because makePages() creates this class exactly where
// kListKinds has a value. For the watchlist and A+H the result is null even though a page is
// there.
PagedQuoteListViewController* MarketViewController::listAt(size_t position) const {
    if (position >= m_pages.size() || !kListKinds[position]) {
        return nullptr;
    }
    return static_cast<PagedQuoteListViewController*>(m_pages[position]);
}

ViewController* MarketViewController::pageAt(size_t position) const {
    return position < m_pages.size() ? m_pages[position] : nullptr;
}

// Returns the first page in this order that is loaded and on screen, or null. A+H is not among the
// positions, so with that page showing a reset does nothing here.
ViewController* MarketViewController::pageOnScreenForReset() const {
    static constexpr std::array<size_t, 7> kOrder = {
        US, AShare, Watchlist, HongKong, ShenzhenConnect, Taiwan, ShanghaiConnect};
    for (const size_t position : kOrder) {
        ViewController* page = m_pages[position];
        if (page && page->isViewLoaded() && page->isDisplayInScreen()) {
            return page;
        }
    }
    return nullptr;
}

void MarketViewController::willResetSystem() {
    ViewController* page = pageOnScreenForReset();
    // The watchlist page may come from the host and be of another class, so it is excluded before
    // the cast; the remaining positions in the search order are all lists.
    if (page && page != m_pages[Watchlist]) {
        static_cast<PagedQuoteListViewController*>(page)->clean();
    }
}

// Looks the page up afresh instead of remembering the one from willResetSystem(). The watchlist is
// asked again through its hook, the lists directly through startRequest().
void MarketViewController::didResetSystem() {
    ViewController* page = pageOnScreenForReset();
    if (!page) {
        return;
    }
    if (page == m_pages[Watchlist]) {
        if (m_hooks.watchlistStartRequest) {
            m_hooks.watchlistStartRequest();
        }
        return;
    }
    static_cast<PagedQuoteListViewController*>(page)->startRequest();
}

}  // namespace kq
