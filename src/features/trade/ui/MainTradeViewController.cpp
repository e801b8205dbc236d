/*
 * Builds the trading window's widgets, lays them out, and passes picks and commands on to the
 * shared selection or the session. Loading makes one widget per entry of the stacking table and
 * files it by geometry element and, if it fills a slot, by slot; layout, locking and the accessors
 * then work from those two arrays. The session drives the window back through the screen
 * overrides, so it is started only once widgets and frames are in place. Several overrides can
 * also run with no view loaded, and then do less or nothing. What the user is told is kept in a
 * message list as well as shown.
 */
#include "features/trade/ui/MainTradeViewController.h"

#include "features/trade/ui/KQContainerHoldingViewController.h"
#include "features/trade/ui/QuickTradeViewController.h"
#include "features/trade/ui/TradeAccountButtonsColumn.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Tools.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "ui/LocalizedText.h"
#include "ui/ReadPane.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQToastView.h"

#include <QEvent>
#include <QGuiApplication>

#include <stdexcept>

namespace kq {

namespace {

using G = TradeWindowGeometry;

constexpr std::string_view kJQW = "JQW";
constexpr int kStaleBannerHeight = 22;

bool english(const AppSetting& settings) {
    return settings.lang() == AppSetting::kLangEnglish;
}

// Children in the order they are stacked, later ones above: the lines under the panels, the lock on top.
struct Placement {
    G::Element element;
    std::optional<TradeWindowSlot> slot;  // none for a separator
};
// Each element below G::ElementCount needs an entry here: relayout walks them all and uses m_views
// without a null check.
constexpr Placement kStack[] = {
    {G::TabBar, TradeWindowSlot::WatchlistTabs},
    {G::LineLeft, std::nullopt},
    {G::LineCenter, std::nullopt},
    {G::LineRight, std::nullopt},
    {G::LineRightBottom, std::nullopt},
    {G::LineDown, std::nullopt},
    {G::LineBottom, std::nullopt},
    {G::AccountSummary, TradeWindowSlot::AccountColumn},
    {G::OrderPanel, TradeWindowSlot::OrderPanel},
    {G::QuoteSummary, TradeWindowSlot::QuoteSummary},
    {G::MiniChart, TradeWindowSlot::MiniChart},
    {G::OrderTabs, TradeWindowSlot::OrderTabs},
    {G::LowerTabs, TradeWindowSlot::LowerTabs},
    {G::LockView, TradeWindowSlot::LockView},
};

// What each panel is to the user: the ticket with its book, the quote and the order lists are read; the
// mini chart is glanced at.
std::optional<ReadPane::Role> readRoleOf(TradeWindowSlot slot) {
    switch (slot) {
    case TradeWindowSlot::OrderPanel:
    case TradeWindowSlot::QuoteSummary:
    case TradeWindowSlot::OrderTabs:
    case TradeWindowSlot::LowerTabs:
        return ReadPane::Role::Read;
    case TradeWindowSlot::MiniChart:
        return ReadPane::Role::LeastRead;
    // The account column, the watchlist tabs and the lock end here, and viewDidLoad declares no
    // role for them.
    default:
        return std::nullopt;
    }
}

// The panels the lock hides; the account column and the watchlist tabs stay.
constexpr TradeWindowSlot kLockedSlots[] = {TradeWindowSlot::OrderPanel, TradeWindowSlot::QuoteSummary,
                                            TradeWindowSlot::MiniChart, TradeWindowSlot::OrderTabs,
                                            TradeWindowSlot::LowerTabs};

}  // namespace

MainTradeViewController::MainTradeViewController(TradeWindowHooks hooks) : m_hooks(std::move(hooks)) {
    if (!m_hooks.user) throw std::invalid_argument("MainTradeViewController needs the signed-in user");
    if (!m_hooks.settings) throw std::invalid_argument("MainTradeViewController needs the settings");
    // Filling the empty hooks here lets later code call these three unchecked. runTradeLogin and
    // deliverNotice get no default, so they are tested where they are used.
    if (!m_hooks.confirm) {
        m_hooks.confirm = [](const QString& title, const QString& message) {
            return JZVConfirmView::runModalWithTitle(title, message);
        };
    }
    if (!m_hooks.showAlert) {
        m_hooks.showAlert = [](const std::string& text) { Tools::showAlert(text); };
    }
    if (!m_hooks.isApplicationActive) {
        m_hooks.isApplicationActive = [] {
            return QGuiApplication::applicationState() == Qt::ApplicationActive;
        };
    }
    m_session = std::make_unique<TradeWindowSession>(
        *this, m_selection, m_hooks.port, *m_hooks.trade.require("MainTradeViewController").sessions, user(),
        settings());
    // Simulated and empty brokers are skipped, so the last real one survives a spell of
    // simulation. With "A" traded and simulation then switched on, m_lastBroker stays "A", and
    // simatelortrueTrade(false) hands "A" to the session.
    m_observers.push_back(m_selection.observe([this] {
        if (!m_selection.org().empty() && !m_selection.isSimulated()) m_lastBroker = m_selection.org();
    }));
}

// The observers go first because their callbacks use the session and the views. The session goes
// next, while the members its screen calls touch still exist; left to member order, m_messages and
// m_staleBanner would be destroyed before it.
MainTradeViewController::~MainTradeViewController() {
    m_observers.clear();
    m_session.reset();
    m_quickTrade.reset();
}

std::unique_ptr<QWidget> MainTradeViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    root->setObjectName(QStringLiteral("kVCTrade"));
    ViewHelpers::setBackgroundColor(root.get(), ThemeColors::colorWithName("g-background2"));
    return root;
}

void MainTradeViewController::viewDidLoad() {
    QWidget* root = view();
    // The geometry is chosen once, for the language and broker of this moment.
    m_geometry = std::make_unique<G>(english(settings()), user().currTradeOrg().value_or("") == kJQW);
    for (const Placement& placement : kStack) {
        QWidget* widget = nullptr;
        // Only the order panel is built here whatever the parts hold. The account column and the
        // lower tabs are the window's own just when no maker was lent for them.
        if (!placement.slot) {
            widget = new KQLineView(root);
        } else if (*placement.slot == TradeWindowSlot::OrderPanel) {
            widget = new BuySellandKineViewController(root, m_selection, m_hooks.port, sessions(), user(),
                                                      settings(), 0, orderPanelLent());
        } else if (*placement.slot == TradeWindowSlot::AccountColumn &&
                   !m_hooks.parts.has(TradeWindowSlot::AccountColumn)) {
            widget = new TradeAccountButtonsColumn(root, *this);
        } else if (*placement.slot == TradeWindowSlot::LowerTabs &&
                   !m_hooks.parts.has(TradeWindowSlot::LowerTabs)) {
            widget = new KQContainerHoldingViewController(root, m_selection, m_hooks.parts, user());
        } else {
            widget = m_hooks.parts.makeOrPlaceholder(*placement.slot, root, m_selection);
        }
        // A lent maker may return a widget with another parent or none. Changing a widget's parent
        // hides it in Qt, so show() has to come after.
        widget->setParent(root);
        widget->show();
        // Separators are reachable through m_views only; widgets with a slot are in both arrays,
        // as the same pointer.
        m_views[placement.element] = widget;
        if (placement.slot) {
            m_children[static_cast<size_t>(*placement.slot)] = widget;
            if (const auto role = readRoleOf(*placement.slot)) ReadPane::declare(*widget, *role);
        }
    }
    // The loop has shown the lock with everything else; it stays hidden until showLock(true).
    m_views[G::LockView]->hide();
    m_staleBanner = new QLabel(localizedText(TradeWindowSession::kTextStale), root);
    m_staleBanner->setAlignment(Qt::AlignCenter);
    m_staleBanner->setAutoFillBackground(true);
    {
        QPalette palette = m_staleBanner->palette();
        palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-red"));
        m_staleBanner->setPalette(palette);
    }
    // Must start hidden: showStale compares against this state to tell a change from a repeat.
    m_staleBanner->hide();
    // The filter and the depth observer are connected after the loop, since both lead to relayout,
    // which needs m_views filled.
    root->installEventFilter(this);
    m_observers.push_back(m_selection.observeTenLevels([this](bool ten) { initviewtest(ten); }));
    // The quick-trade window's broker pick reaches the account area; with the window's own column in its
    // place, the window switches itself.
    m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
        std::string(TradeWindowSession::kNotificationFastChangeBroker),
        [this](const Notification& notification) {
            if (!accountColumnIsBuiltIn()) return;
            const auto org = notification.userInfo.find(std::string(TradeWindowSession::kUserInfoNewBroker));
            // A notification without the broker, or with one that is not a string, is ignored.
            if (org != notification.userInfo.end() && org->is_string()) {
                m_session->switchToBroker(org->get<std::string>());
            }
        }));
    m_didLoadView = true;
    relayout();
    m_session->start();
}

void MainTradeViewController::viewWillAppear() {
    m_session->syncSelection();
}

// Put together at each call from the current hooks, so a panel made later gets the makers lent by
// then. The login hook may be empty in it.
BuySellandKineViewController::Lent MainTradeViewController::orderPanelLent() const {
    return {m_hooks.parts.maker(TradeWindowSlot::DepthPanel),
            {m_hooks.parts.codeSearch, m_hooks.runTradeLogin, m_hooks.trade.confirmations}};
}

// Also true before the view is loaded, when the slot is still null. A lent column without the
// property reads as false, because an unset property gives an invalid QVariant.
bool MainTradeViewController::accountColumnIsBuiltIn() const {
    const QWidget* account = child(TradeWindowSlot::AccountColumn);
    return !account || account->property(kTradeWindowBuiltInProperty).toBool();
}

bool MainTradeViewController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        relayout();
    }
    // The resize is only observed; the root still receives the event unless the base class filters
    // it.
    return ViewController::eventFilter(watched, event);
}

// Does nothing before viewDidLoad has chosen the geometry. That happens ahead of the widgets, so
// nothing may call this while the loop there is still making them.
void MainTradeViewController::relayout() {
    if (!m_geometry) {
        return;
    }
    const auto frames = m_geometry->frames(view()->width(), view()->height());
    for (size_t element = 0; element < G::ElementCount; ++element) {
        const G::Rect& rect = frames[element];
        m_views[element]->setGeometry(rect.x, rect.y, rect.width, rect.height);
    }
    // Along the top of the lists the link feeds, over everything right of the account column.
    const G::Rect& lists = frames[G::LockView];
    // The lock's frame serves even while the lock is hidden. With that frame at x 200, y 30 and
    // width 900, the banner gets (200, 30, 900, 22).
    m_staleBanner->setGeometry(lists.x, lists.y, lists.width, kStaleBannerHeight);
}

void MainTradeViewController::showStale(bool stale) {
    // Passes only a real change: stale with the banner hidden, or not stale with it shown. A
    // second showStale(true) finds isHidden() false, returns, and adds no second message.
    // isHidden() tells the banner's own state, even while the whole window is not on screen.
    if (!m_staleBanner || m_staleBanner->isHidden() != stale) {
        return;
    }
    if (stale) {
        m_messages.push_back(m_staleBanner->text().toStdString());
        m_staleBanner->raise();
    }
    m_staleBanner->setVisible(stale);
}

// Reads the same array as viewFor and does not check that the element is a separator. Null until
// the view is loaded.
QWidget* MainTradeViewController::line(G::Element element) const {
    return m_views[element];
}

QWidget* MainTradeViewController::viewFor(G::Element element) const {
    return m_views[element];
}

// An empty code is dropped before the channel is looked at, so it cannot clear the current stock.
// Any channel other than kChannelHold only sets the code.
void MainTradeViewController::importStockCode(const std::string& code, const std::string& channel) {
    if (code.empty()) {
        return;
    }
    if (channel == kChannelHold) {
        m_selection.pickHolding(code);
    } else {
        m_selection.setStockCode(code);
    }
}

void MainTradeViewController::selectRowForStockCode(const std::string& code) {
    if (!code.empty()) {
        m_selection.setStockCode(code);
    }
}

void MainTradeViewController::simatelortrueTrade(bool simulated) {
    // Back to real trading: the broker the account column last showed, else the current one.
    m_session->simatelortrueTrade(simulated, m_lastBroker);
}

void MainTradeViewController::loginSimulatetrade() {
    m_session->loginSimulatetrade();
}

// Switches whoever made the account column, unlike the notification handler in viewDidLoad, which
// acts only for the built-in one.
void MainTradeViewController::switch2BrokerWithOrg(const std::string& org) {
    m_session->switchToBroker(org);
}

void MainTradeViewController::isLocktrueTrade(bool lock) {
    m_session->setLocked(lock);
}

void MainTradeViewController::clean(bool all) {
    m_session->clean(all);
}

void MainTradeViewController::initviewtest(bool ten) {
    if (!m_geometry) {
        return;
    }
    // The language is read again at each depth switch, not taken from when the geometry was made.
    m_geometry->setTenLevels(ten, english(settings()));
    relayout();
}

// A fold asked for before the view is loaded is dropped, not remembered. The session gets here
// through foldAccount.
void MainTradeViewController::test(bool up) {
    if (!m_geometry) {
        return;
    }
    m_geometry->setUnfolded(up);
    relayout();
}

void MainTradeViewController::showLock(bool locked) {
    if (!isViewLoaded() || !m_geometry) {
        return;
    }
    // Each slot in kLockedSlots must also be in kStack, or child() would give null here.
    for (const TradeWindowSlot slot : kLockedSlots) {
        child(slot)->setVisible(!locked);
    }
    m_views[G::LockView]->setVisible(locked);
    if (locked) {
        m_views[G::LockView]->raise();
    }
}

void MainTradeViewController::askTradeLogin(const std::string& message) {
    m_messages.push_back(message);
    if (!m_hooks.runTradeLogin) {
        return;
    }
    // After the notice's own handling has ended: the panels run modal loops of their own.
    MainQueue::shared().async([this, message] {
        // An empty message skips the question and goes straight to the login. Otherwise any answer
        // but kResponseOK ends it here.
        if (!message.empty() && m_hooks.confirm(localizedText("提示"), QString::fromStdString(message)) !=
                                    JZVConfirmView::kResponseOK) {
            return;
        }
        // The broker is read now, after the question has closed, not when the login was asked for.
        // With none it is "", which makes the login ask for a broker first.
        m_hooks.runTradeLogin(user().currTradeOrg().value_or(""));
    });
}

void MainTradeViewController::showToast(const std::string& text) {
    m_messages.push_back(text);
    if (isViewLoaded()) {
        XQToastView::showToastView(QString::fromStdString(text), view(), true);
    }
}

void MainTradeViewController::showAlert(const std::string& text) {
    m_messages.push_back(text);
    m_hooks.showAlert(text);
}

void MainTradeViewController::showError(const std::string& text) {
    m_messages.push_back(text);
    XQPromptView::showError(QString::fromStdString(text));
}

// The cast gives null for a lent holdings area and before the view is loaded, and then nothing
// happens. Index 0 is the holdings tab, which the container keeps first when the broker changes.
void MainTradeViewController::selectHoldingsTab() {
    // The holdings area's own container follows the refresh itself.
    if (auto* container =
            dynamic_cast<KQContainerHoldingViewController*>(child(TradeWindowSlot::LowerTabs))) {
        container->selectViewControllerAtIndex(0);
    }
}

// The application must be in front in either case. After that the main window counts when it is on
// screen, but the quick-trade window only when it has the keyboard focus.
bool MainTradeViewController::isUserLooking() const {
    if (!m_hooks.isApplicationActive()) {
        return false;
    }
    auto* self = const_cast<MainTradeViewController*>(this);
    if (isViewLoaded() && self->isDisplayInScreen()) {
        return true;
    }
    // Tests the pointer instead of calling quickTrade(), which would make the window just to
    // answer.
    return m_quickTrade && m_quickTrade->isKeyWindow();
}

void MainTradeViewController::deliverNotice(const UserNotification& notice) {
    // Recorded even without a delivery hook; title "A" and text "B" are kept as "A B".
    m_messages.push_back(notice.title + " " + notice.informativeText);
    if (m_hooks.deliverNotice) {
        m_hooks.deliverNotice(notice);
    }
}

// The reference stays valid until this window is destroyed, as m_quickTrade is reset only in the
// destructor.
QuickTradeViewController& MainTradeViewController::quickTrade() {
    if (!m_quickTrade) {
        m_quickTrade = std::make_unique<QuickTradeViewController>(*this);
    }
    return *m_quickTrade;
}

void MainTradeViewController::openQuickTrade(const std::string& code) {
    QuickTradeViewController& quick = quickTrade();
    // The code is set before the window is shown, so it does not come up on the previous stock.
    quick.SetStockCode(code);
    quick.showWindow();
}

}  // namespace kq
