/*
 * Runs a floating strip that shows one security at a time and keeps it clear of the application's
 * own title bars. The cycle, the search, a drop and a paste all end in the one-argument
 * onItemChangeWithStockCode(), which points the feed at the security and draws the cached figures;
 * later pushes go straight to the four-argument overload, which only draws. m_stockCode ties the
 * two together: pushes for another code are dropped, and an empty one means the slogan is showing.
 * Only choices made outside the cycle are saved, and the saved code is handed to the cycle with
 * each new list.
 */
#include "features/statusbar/ui/KQStatusReportView.h"

#include "features/statusbar/core/TickerQuoteText.h"
#include "features/statusbar/ui/KQStatusQuoteView.h"
#include "features/statusbar/ui/KQStatusSearchStockView.h"
#include "features/statusbar/ui/StatusBarText.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/quotes/SecurityQuoteFeed.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/UserDefaults.h"
#include "ui/ThemeColors.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

namespace {

// The tags travel in the actions' data, so refreshMenu() finds its entries whatever their texts
// say. An entry without data reads as 0 and matches none of them.
constexpr int kTagPlay = 10;
constexpr int kTagPrevious = 11;
constexpr int kTagNext = 12;
constexpr int kScreenMargin = 8;
// How far a title bar's buttons reach from either end, in title bar heights.
constexpr int kTitleButtonsReach = 5;

}  // namespace

// m_reference copies the port before m_feed moves it away. Members are initialised in the order
// the class declares them, so m_reference must stay declared ahead of m_feed.
KQStatusReportView::KQStatusReportView(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                       UserDefaults* defaults)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_reference(port),
      m_feed(SecurityQuoteFeed::create(requirePort(std::move(port), "KQStatusReportView"),
                                       QuoteChannel::kLevel0)),
      m_user(user),
      m_defaults(defaults) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Never activated, so without this the cut name's tip would never show: tips are for active windows only.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAcceptDrops(true);
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    m_reportView = new KQStatusQuoteView(this);
    m_reportView->addTarget([this] { reportViewAction(); });
    m_feed->setQuoteHandler([this](const std::string& code, const SecurityQuote& quote) {
        // A quote for the security shown before may still arrive after a switch; it must not
        // overwrite the new one.
        if (code == m_stockCode) {
            onItemChangeWithStockCode(code, quote.nominal, quote.change, quote.changePercent);
        }
    });
}

KQStatusReportView::~KQStatusReportView() {
    // The handler holds a plain pointer to this strip while the feed is shared, so it goes first.
    // The popup has no parent that would delete it; if it was never made, the delete does nothing.
    m_feed->setQuoteHandler(nullptr);
    m_feed->disappear();
    delete m_searchPopup.data();
}

UserDefaults& KQStatusReportView::defaults() const {
    return m_defaults ? *m_defaults : UserDefaults::standardUserDefaults();
}

void KQStatusReportView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_reportView->setGeometry(rect().adjusted(4, 0, -4, 0));
}

QPoint KQStatusReportView::dockedPlace(const QRect& area,
                                       const std::vector<std::pair<QRect, int>>& titleBars) {
    // With an area of 1920 by 1040 at 0,0 the strip starts at 1919 - 200 - 8 = 1711. A maximised
    // window with a bar 30 high keeps 150 pixels at each end, the right one from 1770, so the
    // strip's right edge moves to 1770 - 1 - 8 = 1761 and its left to 1562.
    QRect place(area.right() - kWidth - kScreenMargin, area.top(), kWidth, kHeight);
    // A title bar's buttons stand at its ends: the strip keeps clear of both, moving left past each it meets.
    std::vector<QRect> buttons;
    for (const auto& [frame, height] : titleBars) {
        // Half the window's width is the ceiling, so the two ends of a narrow window do not
        // overlap.
        const int reach = std::min(frame.width() / 2, height * kTitleButtonsReach);
        buttons.emplace_back(frame.left(), frame.top(), reach, height);
        buttons.emplace_back(frame.right() + 1 - reach, frame.top(), reach, height);
    }
    // Stepping clear of one button area can land the strip on another already checked, so the
    // passes repeat until one moves nothing. Each move goes left, which ends the loop at the
    // latest when the strip leaves the area.
    for (bool moved = true; moved && place.left() >= area.left();) {
        moved = false;
        for (const QRect& kept : buttons) {
            if (place.intersects(kept)) {
                place.moveRight(kept.left() - 1 - kScreenMargin);
                moved = true;
            }
        }
    }
    // Where no place is clear along the top, the strip stands under the title bars at the right.
    if (place.left() < area.left()) {
        int below = area.top();
        for (const auto& [frame, height] : titleBars) {
            // Only a window whose frame starts above the strip's lower edge pushes it down: with
            // the area's top at 0, a bar 30 high at 0 puts the strip at 30, while a window at 300
            // is ignored.
            if (frame.top() < area.top() + kHeight) below = std::max(below, frame.top() + height);
        }
        return {area.right() - kWidth - kScreenMargin, below};
    }
    return place.topLeft();
}

void KQStatusReportView::dock() {
    QScreen* screen = QApplication::primaryScreen();
    if (!screen) {
        return;
    }
    std::vector<std::pair<QRect, int>> titleBars;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible() || window->isMinimized() ||
            window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup) {
            continue;
        }
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        const int bar = inner.top() - frame.top();
        // A frame deeper at the top than at the bottom is a window manager's title bar.
        if (bar > frame.bottom() - inner.bottom()) titleBars.emplace_back(frame, bar);
    }
    const QPoint place = dockedPlace(screen->availableGeometry(), titleBars);
    if (place != pos()) move(place);
    // The filter goes on the whole application at the first docking, and once only; until dock()
    // has run, the strip follows no window.
    if (!m_followsWindows) {
        m_followsWindows = true;
        qApp->installEventFilter(this);
    }
}

// Sees the events of every object in the application, so it first narrows them to other real
// windows. Tips and popups are left out here as they are in dock(), since they come and go without
// a title bar to avoid. The event itself is passed on.
bool KQStatusReportView::eventFilter(QObject* watched, QEvent* event) {
    const auto* window = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (window && window != this && window->isWindow() && window->windowType() != Qt::ToolTip &&
        window->windowType() != Qt::Popup) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::WindowStateChange:
            if (isVisible() && !m_dockAsked) {
                // Dragging or resizing sends a burst of events; the flag folds those that arrive
                // before the timer fires into one docking, done once the current event has been
                // handled. With this as the context, the call is dropped if the strip is deleted
                // first.
                m_dockAsked = true;
                QTimer::singleShot(0, this, [this] {
                    m_dockAsked = false;
                    dock();
                });
            }
            break;
        case QEvent::WindowActivate:
            // Raised over a window that came forward under it: no window manager keeps the strip on top.
            if (isVisible() && window->frameGeometry().intersects(frameGeometry())) {
                // Put off until the activation has been handled, so that the raise comes last.
                QTimer::singleShot(0, this, [this] { raise(); });
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KQStatusReportView::subscribeVEZ() {
    // A second call would register the observers twice and refresh twice for each notification.
    if (m_subscribed) {
        return;
    }
    m_subscribed = true;
    m_feed->appear();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // While the slogan shows there is no security to ask for.
    const auto refresh = [this](const Notification&) {
        if (!m_stockCode.empty()) {
            m_feed->update();
        }
    };
    m_observers.push_back(center.addObserver(std::string(kNotificationDidReLogin), refresh));
    // The channel is closed before the reset and asked for again after it, through the same
    // refresh as a re-login.
    m_observers.push_back(center.addObserver(std::string(kNotificationWillResetSystem),
                                             [this](const Notification&) { m_feed->closeChannel(); }));
    m_observers.push_back(center.addObserver(std::string(kNotificationDidResetSystem), refresh));
    if (!m_stockCode.empty()) {
        m_feed->update();
    }
}

// m_stockCode is kept, so a later subscribeVEZ() refreshes the same security without a new choice.
void KQStatusReportView::unSubscribeVEZ() {
    stopTimer();
    m_feed->closeChannel();
    m_observers.clear();
    m_feed->disappear();
    m_subscribed = false;
}

std::optional<std::string> KQStatusReportView::readLastSelectStockCode() const {
    auto code = defaults().stringForKey(kLastSelectKey);
    // An empty saved string counts as no choice at all.
    if (code && code->empty()) {
        return std::nullopt;
    }
    return code;
}

void KQStatusReportView::saveLastSelectStockCode(const std::string& code) {
    if (code.empty()) {
        return;
    }
    defaults().setString(code, kLastSelectKey);
    defaults().synchronize();
}

void KQStatusReportView::setStockCodeArray(std::vector<std::string> codes) {
    // The cycle decides what the new list means for the strip: show a code, without the slide,
    // fall back to the slogan, or leave the display as it is. The menu is refreshed in each case,
    // because its buttons depend on the cycle.
    const auto change = m_cycle.setStockCodeArray(std::move(codes), readLastSelectStockCode());
    switch (change.kind) {
    case StatusTickerCycle::Change::Kind::kShow:
        changeStockWithStockCode(change.code, false);
        break;
    case StatusTickerCycle::Change::Kind::kClear:
        showSlogan();
        break;
    case StatusTickerCycle::Change::Kind::kNone:
        break;
    }
    refreshMenu();
}

void KQStatusReportView::showSlogan() {
    stopTimer();
    m_feed->setCodes({});
    // Clearing the code makes a double-click do nothing and lets the same security be chosen again
    // later; otherwise the early return in onItemChangeWithStockCode() would leave the slogan
    // standing.
    m_stockCode.clear();
    const std::string name = LocalizedString("CFBundleDisplayName", "InfoPlist");
    m_reportView->setName(
        statusText("%@ for Mac").replace(QStringLiteral("%@"), QString::fromStdString(name)));
    m_reportView->setPrice(QString(), QColor());
}

void KQStatusReportView::startTimer() {
    // Stops a running timer first, so two cycles never overlap. The first step is taken at once
    // and the next ones follow every 4 seconds.
    stopTimer();
    onTimer();
    m_cycleTimer = OwnerTimers::every(kCycleMs / 1000.0, this, [this] { onTimer(); });
}

void KQStatusReportView::stopTimer() {
    OwnerTimers::cancel(m_cycleTimer);
    m_cycleTimer = 0;
}

void KQStatusReportView::onTimer() {
    if (m_cycle.stockArray().empty()) {
        return;
    }
    nextButtonAction();
    // nextButtonAction() has already switched the security, without a slide. This second call
    // finds the same code, so the display update returns early and only the slide starts.
    changeStockWithAnimation(true);
}

void KQStatusReportView::playButtonAction() {
    m_playing = !m_playing;
    m_reportView->setEqualWidth(m_playing);
    if (m_playing) {
        startTimer();
    } else {
        stopTimer();
    }
    refreshMenu();
}

void KQStatusReportView::play() {
    m_playing = !m_playing;
    refreshMenu();
    OwnerTimers::after(kPlayDelayMs / 1000.0, this, [this] {
        // Read again after the wait: if the user has paused within those 4 seconds, the cycle does
        // not start and the widths stay as they are.
        if (m_playing) {
            m_reportView->setEqualWidth(true);
            startTimer();
        }
    });
}

void KQStatusReportView::nextButtonAction() {
    m_cycle.nextButtonAction();
    changeStockWithAnimation(false);
}

void KQStatusReportView::previousButtonAction() {
    m_cycle.previousButtonAction();
    changeStockWithAnimation(false);
}

void KQStatusReportView::changeStockWithAnimation(bool animation) {
    // With no current entry the strip keeps what it shows.
    if (const auto code = m_cycle.currentEntry()) {
        changeStockWithStockCode(*code, animation);
    }
}

void KQStatusReportView::changeStockWithStockCode(const std::string& code, bool animation) {
    if (code.empty()) {
        return;
    }
    onItemChangeWithStockCode(code);
    if (animation) {
        m_reportView->addAnimation();
    }
}

void KQStatusReportView::onItemChangeWithStockCode(const std::string& code) {
    // Choosing the security already shown leaves its channel and its figures alone.
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    // The feed closes the old security's channel before it opens the new one's.
    m_stockCode = code;
    // m_stockCode is set before the feed is touched, so the handler already accepts a quote for
    // the new code.
    m_feed->setCodes({code});
    if (const auto cached = m_feed->cachedQuote(code)) {
        onItemChangeWithStockCode(code, cached->nominal, cached->change, cached->changePercent);
    } else {
        // Without a cached quote the strip is drawn from zeros, so the old security's figures do
        // not stand beside the new name until the first push.
        onItemChangeWithStockCode(code, 0, 0, 0);
    }
    m_feed->update();
}

// Draws the figures it is given and leaves m_stockCode and the feed alone. The name and the user's
// rights are looked up on each call, so a change in either shows with the next quote. A code
// missing from the security master gets "--" as its name and an empty type for the rights check.
void KQStatusReportView::onItemChangeWithStockCode(const std::string& code, float price, float zde,
                                                   float zdf) {
    const auto row = m_reference->securities().searchStockByCode(code);
    m_reportView->setName(row ? QString::fromStdString(row->stockName) : QStringLiteral("--"));
    const bool permitted = MarketDataRights(m_user, m_reference->blockTree())
                               .hasPortfolioPermission(code, row ? row->SecurityType : std::string());
    if (permitted) {
        const float colourValue = TickerQuoteText::tickerColorValue(price, zdf);
        m_reportView->setPrice(
            QString::fromStdString(TickerQuoteText::tickerPriceText(code, price, zde, zdf)),
            colourValue != 0 ? ThemeColors::colorWithValue(colourValue) : QColor());
        // Flashes only against a price of the same security. Going from one at 10 to another
        // cached at 50 is no rise; a push of 50.5 after that is.
        if (m_oldStockCode == code && price != m_price) {
            m_reportView->startFlashByRise(price > m_price);
        }
    } else {
        m_reportView->setPrice(QString::fromUtf8(TickerQuoteText::kNotPermitted.data(),
                                                 static_cast<int>(TickerQuoteText::kNotPermitted.size())),
                               QColor());
    }
    m_oldStockCode = code;
    m_price = price;
}

void KQStatusReportView::didSelectItem(const std::string& code) {
    if (m_customMenu) {
        m_customMenu->close();
    }
    if (m_searchPopup) {
        m_searchPopup->hide();
    }
    // The cycle is stopped first, or its next step would replace the choice within 4 seconds.
    if (m_playing) {
        playButtonAction();
    }
    onItemChangeWithStockCode(code);
    saveLastSelectStockCode(code);
}

bool KQStatusReportView::performDragText(const std::string& text) {
    // Text that matches no security leaves both the display and the saved choice as they were.
    if (const auto code = TickerStockSearch::codeOfDroppedText(m_reference->securities(), text)) {
        onItemChangeWithStockCode(*code);
        saveLastSelectStockCode(*code);
    }
    return true;
}

void KQStatusReportView::pasteItemAction() {
    QClipboard* clipboard = QApplication::clipboard();
    const QString text = clipboard->text();
    // A null text means the clipboard holds none; it is then left untouched. Otherwise the text is
    // already copied here when the clipboard is emptied.
    if (text.isNull()) {
        return;
    }
    clipboard->clear();
    if (const auto code =
            TickerStockSearch::codeOfPastedText(m_reference->securities(), text.toStdString())) {
        onItemChangeWithStockCode(*code);
        saveLastSelectStockCode(*code);
    }
}

void KQStatusReportView::reportViewAction() {
    if (m_stockCode.empty()) {
        return;
    }
    if (m_activateApp) {
        m_activateApp();
    }
    const auto row = m_reference->securities().searchStockByCode(m_stockCode);
    if (row) {
        // The notification carries a plain pointer to the record; row keeps it alive until post()
        // returns.
        NotificationCenter::defaultCenter().post(std::string(kNotificationCurrentSelectedStock), row.get(),
                                                 {{"stockCode", row->stockCode}});
    }
}

void KQStatusReportView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText()) {
        // Qt delivers the drop only if the drag was accepted on entering.
        event->acceptProposedAction();
    }
}

void KQStatusReportView::dropEvent(QDropEvent* event) {
    performDragText(event->mimeData()->text().toStdString());
    event->acceptProposedAction();
}

void KQStatusReportView::contextMenuEvent(QContextMenuEvent* event) {
    if (const auto menu = stripMenu()) {
        menu->exec(event->globalPos());
    }
}

std::unique_ptr<QMenu> KQStatusReportView::stripMenu() {
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    const bool canPaste = clipboard && clipboard->hasText();
    if (!canPaste && !m_carriesIconMenu) {
        return nullptr;
    }
    auto menu = std::make_unique<QMenu>();
    if (canPaste) {
        menu->addAction(statusText("粘贴"), this, [this] { pasteItemAction(); });
    }
    if (m_carriesIconMenu) {
        if (canPaste) {
            menu->addSeparator();
        }
        // The entries stay owned by m_customMenu, since addActions() takes no ownership. The
        // temporary menu can therefore be destroyed after use, and both menus show the same texts
        // and enabled states.
        menu->addActions(customMenu()->actions());
    }
    return menu;
}

KQStatusSearchStockView* KQStatusReportView::listView() {
    if (!m_listView) {
        // The popup is a window of its own without a parent, so the destructor deletes it; the
        // list is its child and goes with it. The fixed-size constraint makes the popup follow the
        // list's size.
        auto* popup = new QWidget(nullptr, Qt::Popup);
        auto* layout = new QVBoxLayout(popup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        m_listView = new KQStatusSearchStockView(m_reference, popup);
        m_listView->setDelegate([this](const std::string& code) { didSelectItem(code); });
        layout->addWidget(m_listView);
        m_searchPopup = popup;
    }
    return m_listView;
}

void KQStatusReportView::showSearch() {
    // Called for its side effect: it makes the popup that the next lines use.
    listView();
    m_searchPopup->move(mapToGlobal(QPoint(0, height())));
    m_searchPopup->show();
    // The strip itself is shown without being activated, so the popup has to be activated before
    // the search field can take the typing.
    m_searchPopup->activateWindow();
    m_listView->searchField()->setFocus();
}

QMenu* KQStatusReportView::customMenu() {
    if (!m_customMenu) {
        m_customMenu = std::make_unique<QMenu>();
        m_customMenu->addAction(statusText("搜索…"), this, [this] { showSearch(); });
        m_customMenu->addSeparator();
        m_customMenu->addAction(statusText("播放"), this, [this] { playButtonAction(); })->setData(kTagPlay);
        m_customMenu->addAction(statusText("上一个"), this, [this] { previousButtonAction(); })
            ->setData(kTagPrevious);
        m_customMenu->addAction(statusText("下一个"), this, [this] { nextButtonAction(); })
            ->setData(kTagNext);
        m_customMenu->addSeparator();
        const std::string name = LocalizedString("CFBundleDisplayName", "InfoPlist");
        const QString quit =
            m_user.isLedrinox() ? statusText("退出系统") : statusText("退出") + QString::fromStdString(name);
        m_customMenu->addAction(quit, this, [this] {
            // Looked up when the entry is chosen, so setQuit() also works after the menu has been
            // built.
            if (m_quit) {
                m_quit();
            }
        });
    }
    refreshMenu();
    return m_customMenu.get();
}

void KQStatusReportView::refreshMenu() {
    // Before the first customMenu() there is nothing to refresh; that call refreshes the menu
    // itself.
    if (!m_customMenu) {
        return;
    }
    const bool enabled = m_cycle.buttonsEnabled();
    for (QAction* action : m_customMenu->actions()) {
        const int tag = action->data().toInt();
        if (tag == kTagPlay) {
            // The text names what a click will do, not the present state: while playing it offers
            // the pause.
            action->setText(statusText(m_playing ? "暂停" : "播放"));
        }
        if (tag == kTagPlay || tag == kTagPrevious || tag == kTagNext) {
            action->setEnabled(enabled);
        }
    }
}

}  // namespace kq
