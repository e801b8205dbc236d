/*
 * Builds the bottom bar, routes its clicks and the link's notifications, and runs its clock.
 * loadView assembles the items with the tags and identifiers by which later code finds them again;
 * viewDidLoad then fills in the time and the stored indices and subscribes. Bar clicks reach
 * toolButtonClicked by tag, while the link's notifications go to methods that set m_linkState,
 * which in turn decides what the network button does. onTimer refreshes the clock, gives
 * retestSpeed its turn and arms the next tick.
 */
#include "features/statusbar/ui/BottomStateBarController.h"
#include "foundation/JsonNumber.h"

#include "features/statusbar/core/FreeQuotePage.h"
#include "features/statusbar/core/SelectedIndexStore.h"
#include "features/statusbar/core/StatusClock.h"
#include "features/statusbar/ui/BottomStatesBarView.h"
#include "features/statusbar/ui/CycleInfoShowViewController.h"
#include "features/statusbar/ui/ReConnectServerShowView.h"
#include "features/statusbar/ui/StatusBarText.h"
#include "features/statusbar/ui/VQAddIndexViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/VQPopoverShow.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

#include <stdexcept>
#include <string>

namespace kq {

namespace {

// An unset zone counts as China, and the clock and the menu's check marks both read it here, so
// they agree.
std::string zoneSetting(const AppSetting& setting) {
    return setting.timeZone().value_or(std::string(MarketClock::kStatusZoneChina));
}

// Turns a missing service into an exception while the members are being initialised, since a
// reference member cannot be bound to null.
template <typename T>
T& required(T* object, const char* what) {
    if (!object) {
        throw std::invalid_argument(std::string("BottomStateBarController was made without ") + what);
    }
    return *object;
}

BottomStatesBarItem button(int64_t tag, std::string_view tooltip, std::string_view image,
                           std::string_view tracking, std::string_view identifier = {}) {
    BottomStatesBarItem item;
    item.kind = BottomStatesBarItem::Kind::kButton;
    item.tag = tag;
    item.tooltips = LocalizedString(tooltip);
    item.imageName = std::string(image);
    item.trackingImageName = std::string(tracking);
    item.identifier = std::string(identifier);
    return item;
}

}  // namespace

// Members are initialised in their declared order: m_services first, then the references taken
// from it, then the ticker controller that uses both. Reordering the declarations in the header
// would break this.
BottomStateBarController::BottomStateBarController(Services services)
    : m_services(std::move(services)),
      m_user(required(m_services.user, "the signed-in user")),
      m_setting(required(m_services.setting, "the settings")),
      m_cycleInfoVC(
          std::make_unique<CycleInfoShowViewController>(m_services.port, m_setting, m_services.indexChart)) {
    m_cycleInfoVC->setStockOpener(m_services.openStock);
    // Each tick is timed afresh on the half second, so the new second shows as it begins, never up to half a
    // second late.
    m_clock.setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent of the interval, which would make
    // the second change visibly early or late.
    m_clock.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_clock, &QTimer::timeout, this, [this] { onTimer(); });
    // A steady clock, so a change of the system time neither hurries nor delays the speed re-test,
    // which looks at differences alone.
    m_now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

// The hint timers capture this object, so they must not fire after it is gone. The banner is
// placed on the window, not inside the bar, and would otherwise stay behind.
BottomStateBarController::~BottomStateBarController() {
    OwnerTimers::cancelAll(this);
    if (m_reConnectShowView) {
        m_reConnectShowView->removeAtOnce();
    }
}

std::unique_ptr<QWidget> BottomStateBarController::loadView() {
    // The bar is the controller's view: it fills the main window's bottom container.
    auto bar = std::make_unique<BottomStatesBarView>();
    m_statesBarView = bar.get();
    m_statesBarView->setTarget([this](QWidget* sender) {
        toolButtonClicked(sender->property(BottomStatesBarView::kTagProperty).toLongLong());
    });
    m_statesBarView->setRightMouseDown([](QPoint) {});  // the bar has no context menu
    std::vector<BottomStatesBarItem> items;
    items.push_back(button(kTagSettings, "设置", "shezhi_bottom", "settings_pressed_black"));
    items.push_back(button(kTagAddIndex, "添加指数", "footer_2", "index_pressed_black"));
    BottomStatesBarItem line;
    line.kind = BottomStatesBarItem::Kind::kLine;
    items.push_back(line);
    BottomStatesBarItem ticker;
    ticker.kind = BottomStatesBarItem::Kind::kCustom;
    ticker.contentViewController = m_cycleInfoVC.get();
    items.push_back(ticker);
    items.push_back(button(kTagRadar, "异动雷达", "Bottom_radar_default", "Bottom_radar_click"));
    items.push_back(button(kTagTimeZone, "点击切换时间", "footer_time", "time_pressed_black"));
    BottomStatesBarItem clock;
    clock.kind = BottomStatesBarItem::Kind::kText;
    clock.identifier = std::string(kTimeIdentifier);
    clock.textColor = ThemeColors::colorWithName("g-appColor");
    clock.alignment = Qt::AlignHCenter;
    items.push_back(clock);
    items.push_back(button(kTagNetwork, "网络状态", "footer_computer", {}, kNetworkIdentifier));
    m_statesBarView->setUpStatesBarViewWithItems(std::move(items));
    if (QWidget* radar = m_statesBarView->viewWithTag(kTagRadar)) {
        radar->setVisible(static_cast<bool>(m_services.openRadar));
    }
    if (auto* settings = dynamic_cast<NSTrackingButton*>(m_statesBarView->viewWithTag(kTagSettings))) {
        settings->setEnabled(static_cast<bool>(m_services.openPreferences));
    }
    m_statesBarView->layoutStatesBarView();
    return bar;
}

void BottomStateBarController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    // Fills the label before the bar is first shown. While it is hidden scheduleClock leaves the
    // timer stopped, and the Show event in eventFilter starts it.
    onTimer();
    const SelectedIndexStore store(SelectedIndexStore::pathForCache(m_user.UAPID(), m_services.cacheFolder));
    m_selectedIndexs = store.selectedOrDefault();
    m_cycleInfoVC->setStockIndexCodes(m_selectedIndexs);
    addNotifications();
    scheduleHints();
}

// view() comes first because m_statesBarView is set in loadView and is null until then.
BottomStatesBarView* BottomStateBarController::statesBarView() {
    view();
    return m_statesBarView;
}

void BottomStateBarController::addNotifications() {
    observe(kNotificationSystemPreference, [this](const Notification&) {
        if (m_services.openPreferences) {
            m_services.openPreferences();
        }
    });
    observe(kNotificationDidDisconnect, [this](const Notification& notification) {
        const auto& info = notification.userInfo;
        // Falls back to 1, the connection-failed text, when the payload is no object, lacks the
        // key or holds no integer. The contains test must come before the const operator[], whose
        // behaviour is undefined for a missing key.
        const int64_t status =
            info.is_object() && info.contains("userInfo") && info["userInfo"].is_number_integer()
                ? JsonNumber::of<int64_t>(info["userInfo"]).value_or(1)
                : 1;
        socketDidDisConnect(status);
    });
    observe(kNotificationWillReConnect, [this](const Notification&) { socketWillReConnect(); });
    observe(kNotificationDidReLogin, [this](const Notification&) { socketDidReLogin(); });
    observe(kNotificationReConnectFailure, [this](const Notification&) { socketReConnnectFailure(); });
    observe(kNotificationLogout, [this](const Notification&) { logoutAction(); });
    observe(kNotificationLinkStateChanged, [this](const Notification&) { linkStateChanged(); });
}

void BottomStateBarController::toolButtonClicked(int64_t tag) {
    switch (tag) {
    case kTagSettings:
        if (m_services.openPreferences) {
            m_services.openPreferences();
        }
        break;
    case kTagAddIndex: {
        // The US rule reads the user alone: the bar, which reaches no sector tree, hands no look-ups.
        const auto hasUS = [this] {
            return MarketDataRights(m_user, MarketDataRights::Lookups{}).hasUSAPermission();
        };
        const auto chosen = m_services.runPicker
                                ? m_services.runPicker(m_selectedIndexs)
                                : VQAddIndexViewController::runPicker(view(), m_selectedIndexs, hasUS);
        if (chosen) {
            adoptSelectedIndexs(*chosen);
        }
        break;
    }
    case kTagRadar:
        if (m_services.openRadar) {
            m_services.openRadar();
        }
        break;
    case kTagTimeZone:
        showTimeZoneMenu();
        break;
    case kTagNetwork:
        // The popover goes on each click. In the failed state the click reconnects; in the others
        // it opens the server menu, after a speed test where one is available.
        closeReconnectPopover();
        if (m_linkState == LinkState::kFailed) {
            if (m_services.reconnectNow) {
                m_services.reconnectNow();
            }
        } else {
            showServerInfo();
        }
        break;
    default:
        break;
    }
}

// An empty answer is ignored, so the ticker and the store keep the last selection. The path is
// built from the user's id just as in viewDidLoad, so the next load reads what was saved here.
void BottomStateBarController::adoptSelectedIndexs(const std::vector<std::string>& codes) {
    if (codes.empty()) {
        return;
    }
    m_selectedIndexs = codes;
    SelectedIndexStore(SelectedIndexStore::pathForCache(m_user.UAPID(), m_services.cacheFolder))
        .save(m_selectedIndexs);
    m_cycleInfoVC->setStockIndexCodes(m_selectedIndexs);
}

QString BottomStateBarController::clockText() const {
    return QString::fromStdString(StatusClock::clockText(zoneSetting(m_setting), MarketClock::now()));
}

void BottomStateBarController::onTimer() {
    if (m_statesBarView) {
        // Every other tick reads the second the last one showed: nothing to format.
        const auto now = MarketClock::now();
        const auto second = std::chrono::floor<std::chrono::seconds>(now);
        std::string zone = zoneSetting(m_setting);
        // Ticks at 12:00:00.0 and 12:00:00.5 both floor to 12:00:00, so the second one is skipped.
        // The zone is compared too, or a switch within the same second would leave the old zone's
        // time on the label.
        if (second != m_shownSecond || zone != m_shownZone) {
            m_statesBarView->updateLabelWithIdentifier(
                std::string(kTimeIdentifier), QString::fromStdString(StatusClock::clockText(zone, now)));
            m_shownSecond = second;
            m_shownZone = std::move(zone);
        }
    }
    // Hangs on the clock's ticks, so the regular re-tests pause while the bar is hidden.
    retestSpeed();
    scheduleClock();
}

void BottomStateBarController::scheduleClock() {
    if (!m_statesBarView || !m_statesBarView->isVisible()) {
        m_clock.stop();
        return;
    }
    // Starting a running QTimer restarts it, so direct calls to onTimer never leave two ticks
    // pending.
    m_clock.start(StatusClock::untilNextTick(MarketClock::now()));
}

bool BottomStateBarController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_statesBarView.data()) {
        // Qt marks the widget visible before it sends Show, so the visibility test in
        // scheduleClock passes here.
        if (event->type() == QEvent::Show) {
            onTimer();  // the time may have moved on while hidden
        } else if (event->type() == QEvent::Hide) {
            m_clock.stop();
        }
    }
    return KQBaseViewController::eventFilter(watched, event);
}

QMenu* BottomStateBarController::showTimeZoneMenu(bool popUp) {
    // A new menu each time, because its titles are made from the current time. Replacing it
    // deletes the old one, which also nulls m_myMenu until it is set below.
    m_timeMenu = std::make_unique<QMenu>();
    const auto now = MarketClock::now();
    const bool us = StatusClock::isUSZone(zoneSetting(m_setting));
    QAction* china = m_timeMenu->addAction(
        QString::fromStdString(StatusClock::chinaMenuTitle(LocalizedString("北京"), now)), this,
        [this] { cell1Clicked(); });
    QAction* eastern =
        m_timeMenu->addAction(QString::fromStdString(StatusClock::usMenuTitle(LocalizedString("美东"), now)),
                              this, [this] { cell2Clicked(); });
    for (QAction* entry : {china, eastern}) {
        entry->setCheckable(true);
        QFont font = entry->font();
        font.setStyleHint(QFont::Monospace);
        entry->setFont(font);
    }
    // No action group ties the two entries, so both marks are set from the setting. A click
    // toggles the clicked entry's mark, but that does not last, since the next call builds the
    // menu anew.
    china->setChecked(!us);
    eastern->setChecked(us);
    m_myMenu = m_timeMenu.get();
    if (popUp) {
        if (QWidget* zone = statesBarView()->viewWithTag(kTagTimeZone)) {
            // Opens upwards: with the button's top at y 800 and a menu 60 high, the menu's top is
            // at 740.
            m_timeMenu->popup(zone->mapToGlobal(QPoint(0, 0)) - QPoint(0, m_timeMenu->sizeHint().height()));
        }
    }
    return m_timeMenu.get();
}

// The setting is changed and saved before onTimer, whose zone comparison then redraws the label at
// once. m_myMenu is null when this is called without a menu having been made.
void BottomStateBarController::cell1Clicked() {
    m_setting.setTimeZone(std::string(MarketClock::kStatusZoneChina));
    m_setting.archiver();
    if (m_myMenu) {
        m_myMenu->close();
    }
    onTimer();
}

// Works like cell1Clicked with the US zone; the same order applies.
void BottomStateBarController::cell2Clicked() {
    m_setting.setTimeZone(std::string(MarketClock::kStatusZoneUS));
    m_setting.archiver();
    if (m_myMenu) {
        m_myMenu->close();
    }
    onTimer();
}

void BottomStateBarController::openPanel() {
    const AppUser& user = m_user;
    // A missing id or account is passed on as an empty string.
    const std::string url = FreeQuotePage::url(m_services.activitySite, user.UAPID().value_or(std::string()),
                                               user.account().value_or(std::string()));
    if (m_services.openPage) {
        m_services.openPage(url, LocalizedString(FreeQuotePage::kTitleKey));
    }
}

void BottomStateBarController::scheduleHints() {
    AppSetting& settings = m_setting;
    if (!settings.notFirstTime()) {
        // The button is looked up again when the delay is over, and the hint is dropped if it is
        // hidden by then.
        OwnerTimers::after(kHintDelaySeconds, this, [this] {
            if (QWidget* add = statesBarView()->viewWithTag(kTagAddIndex); add && add->isVisible()) {
                VQPopoverShow::popover().showRelativeToRect(add->rect(), add, Popover::Edge::MinY,
                                                            statusText("addIndex"));
            }
        });
    }
    if (settings.changeServerTips().value_or("NO") == "NO") {
        // Saved when the hint is scheduled, not when it is shown, so it is used up even if the
        // button is hidden 3 seconds later. An unset value counts as NO.
        settings.setChangeServerTips(std::string("YES"));
        settings.archiver();
        OwnerTimers::after(kHintDelaySeconds, this, [this] {
            if (QWidget* network = statesBarView()->viewWithTag(kTagNetwork);
                network && network->isVisible()) {
                VQPopoverShow::popover().showRelativeToRect(network->rect(), network, Popover::Edge::MinY,
                                                            statusText("changeServerTips"));
            }
        });
    }
}

}  // namespace kq
