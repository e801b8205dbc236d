// The application delegate's desktop notifications, badge and menu-bar item.
#include "app/AppDelegate.h"
#include "app/AppStatusBar.h"
#include "app/ClassOperations.h"
#include "app/FreedesktopNotifier.h"
#include "app/MainViewController.h"
#include "app/MainWindowController2.h"
#include "app/ToastNotifier.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/statusbar/ui/KQStatusReportView.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppHaveRead.h"
#include "foundation/PortfolioNotifications.h"
#include "platform/Log.h"
#include "platform/StopTrace.h"
#include "ui/ImageUtils.h"
#include "ui/PlainTexts.h"
#include "ui/controls/MainNewsViewController.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QUrl>

namespace kq {

namespace {

constexpr std::string_view kPublicEditionStatusImage = "play_logo";
constexpr int kStatusIconSize = 16;

}  // namespace

// Static entry for code that holds no delegate. Without a running delegate the notification is
// dropped, and its action block with it.
void AppDelegate::deliverNotification(const UserNotification& notification,
                                      AppUserNotifications::ActionBlock actionBlock) {
    if (AppDelegate* delegate = application()) {
        delegate->userNotifications().deliverNotification(notification, std::move(actionBlock));
    }
}

void AppDelegate::scheduleNotification(const UserNotification& notification,
                                       AppUserNotifications::ActionBlock actionBlock) {
    if (AppDelegate* delegate = application()) {
        delegate->userNotifications().scheduleNotification(notification, std::move(actionBlock));
    }
}

void AppDelegate::setDesktopNotifier(std::shared_ptr<DesktopNotifier> notifier,
                                     std::shared_ptr<Clock> clock) {
    // The clock is stored before the notifier is looked at. A call with a null notifier and a
    // clock thus clears the notifications but leaves the clock for userNotifications to build the
    // next ones with.
    m_notificationsClock = std::move(clock);
    if (!notifier) {
        m_userNotifications.reset();
        return;
    }
    // Any earlier notifications object is replaced here, so both handlers have to be set again on
    // the new one.
    m_userNotifications = std::make_unique<AppUserNotifications>(std::move(notifier), m_notificationsClock);
    // The handlers hold a plain pointer to the delegate, which owns the object they are given to.
    // Badge labels come back through showBadge, which spreads them to the window and the tray
    // item.
    m_userNotifications->setBadgeHandler([this](const std::string& label) { showBadge(label); });
    m_userNotifications->setActivationHandler([this] {
        // Activating a notification brings the main window forward only while the delegate counts
        // it as visible. It does not open the window in any other state, such as before login.
        if (m_isMainWindowVisible && m_mainWindow) {
            QMainWindow* window = m_mainWindow->window();
            window->show();
            window->raise();
            window->activateWindow();
        }
    });
}

// Builds the notifications on first use, choosing the desktop's service where there is one and
// toasts inside the application otherwise. A notifier set beforehand through setDesktopNotifier is
// kept and the choice is skipped.
AppUserNotifications& AppDelegate::userNotifications() {
    if (!m_userNotifications) {
        std::shared_ptr<DesktopNotifier> notifier;
        if (FreedesktopNotifier::isServiceAvailable()) {
            notifier = std::make_shared<FreedesktopNotifier>(QString::fromStdString(displayName()));
        } else {
            KQ_LOG_INFO("no desktop notification service: notifications show inside the application");
            // Over the main window while it shows, clear of its search field and quote headers.
            notifier = std::make_shared<ToastNotifier>([this] {
                return m_mainWindow ? MainViewController::shareInstance().noticeRoom()
                                    : ToastNotifier::Room{};
            });
        }
        // The stored clock is handed back in because setDesktopNotifier overwrites that member;
        // leaving it out would lose a clock set earlier. Both branches above yield a notifier, so
        // the object exists when it is dereferenced below.
        setDesktopNotifier(std::move(notifier), m_notificationsClock);
    }
    return *m_userNotifications;
}

void AppDelegate::removeAllUserNotification() {
    userNotifications().removeAllUserNotification();
}

void AppDelegate::setBadgeNumber(int64_t n) {
    userNotifications().setBadgeNumber(n);
}

void AppDelegate::showBadge(const std::string& label) {
    // The label is remembered even when neither window nor tray item exists yet. addStatusItem
    // passes it in again once it has made the item.
    m_badge = label;
    if (m_mainWindow) {
        m_mainWindow->setBadgeLabel(QString::fromStdString(label));
    }
    if (m_statusItem2) {
        m_statusItem2->setToolTip(plainToolTip(MainWindowController2::composedTitle(
            QString::fromStdString(displayName()), QString::fromStdString(label))));
    }
}

// While the main window is visible the bulletin also goes into the notice bar, on each call and
// before the check for bulletins already seen. That check governs just the direct opening below.
void AppDelegate::showNoticeWithTitle(const std::string& title, const std::string& url, const std::string& noticeID) {
    if (m_isMainWindowVisible) {
        auto model = KQPollingModel::objectWithIdentifier(noticeID, KQPollingModel::kTypeNotice);
        model->stringValue = title;
        std::weak_ptr<AppDelegate*> self = m_self;
        shell::KQAppNoticeViewController::shareInstance().addNoticeWithModel(
            model, [self, title, url](const std::string&) {
                if (const auto delegate = self.lock()) {
                    (*delegate)->handleServerNoticeWithTitle(title, url);
                }
            });
    }
    auto& flags = KQAppHaveRead::defaultRead();
    // One id is kept under this key, that of the last bulletin opened. With "7" stored, a call
    // with "7" stops here, while "8" opens its page and takes the place of "7".
    if (const auto seen = flags.modelForKey(kLastBulKey); seen && seen->markValue == noticeID) {
        return;
    }
    handleServerNoticeWithTitle(title, url);
    // The page opens in the browser, which reports no closing: opening it counts as seeing it.
    flags.saveWithKey(kLastBulKey, "YES", noticeID);
}

// Reached both from a click in the notice bar and directly from showNoticeWithTitle, so the
// address is checked here, ahead of either way of opening it.
void AppDelegate::handleServerNoticeWithTitle(const std::string& title, const std::string& url) {
    // The address comes from a file the server sends: nothing but a web page is opened from it.
    const QUrl address(QString::fromStdString(url));
    if (!address.isValid() || (address.scheme() != QStringLiteral("https") && address.scheme() != QStringLiteral("http"))) {
        KQ_LOG_WARN("a bulletin's address is not a web page; it is not opened");
        return;
    }
    // A set opener takes the place of the built-in window and receives an address that has passed
    // the check.
    if (m_noticePageOpener) {
        m_noticePageOpener(title, url);
    } else {
        // Not modal: the bulletin waits beside the main window until the user closes it.
        MainNewsViewController::showWebViewWithUrl(url, title, QSize(480, 360), false);
    }
}

void AppDelegate::addStatusItem() {
    // The ticker and its observers are made together and once, so a repeated call neither doubles
    // the observers nor subscribes again. The tray part below is looked at anew on each call.
    if (!m_statusTicker) {
        // The desktop ticker at the top of the screen cycles the watchlist; the tray icon's menu steers it.
        m_statusTicker = makeStatusTicker(m_marketData.service, [] { showMainWindow(); });
        m_statusTicker->subscribeVEZ();
        m_statusTicker->setStockCodeArray(AppUser::defaultUser().portfolioCodes());
        m_statusTicker->dock();
        m_statusTicker->show();
        for (const std::string_view changed :
             {kAddPortfolioNotification, kRemovePortfolioNotification, kDownloadPortfolioNotification}) {
            // The observers hold the ticker weakly, so they do not keep it alive after
            // removeStatusItem lets it go. Their registrations are kept in the member, which that
            // method clears.
            m_statusTickerObservers.push_back(NotificationCenter::defaultCenter().addObserver(
                std::string(changed),
                [ticker = std::weak_ptr<KQStatusReportView>(m_statusTicker)](const Notification&) {
                    if (const auto shown = ticker.lock()) {
                        shown->setStockCodeArray(AppUser::defaultUser().portfolioCodes());
                    }
                }));
        }
    }
    // Where the desktop has no tray there is nowhere to put the item: the strip carries its menu instead.
    m_statusTicker->setCarriesIconMenu(!QSystemTrayIcon::isSystemTrayAvailable());
    // An item that exists already is left as it is. Where a tray turns up after the first call, a
    // later call gets past this line and adds the item.
    if (m_statusItem2 || !QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    QIcon icon;
    if (AppUser::defaultUser().isLedrinox()) {
        icon = QIcon(QPixmap::fromImage(ImageUtils::imageWithName(kPublicEditionStatusImage)));
    }
    // Covers two cases: an edition without its own image here, and an image that could not be
    // loaded, which leaves the icon null. The window's icon then stands in at 16 by 16.
    if (icon.isNull()) {
        icon = QIcon(QApplication::windowIcon().pixmap(kStatusIconSize, kStatusIconSize));
    }
    m_statusItem2 = std::make_unique<QSystemTrayIcon>(icon);
    // The item is also the connection's context, so the connection ends with it.
    QObject::connect(m_statusItem2.get(), &QSystemTrayIcon::activated, m_statusItem2.get(),
                     [](QSystemTrayIcon::ActivationReason reason) {
                         // A context click opens the menu by itself. Showing the main window as
                         // well would get in its way, so the other kinds of click do that.
                         if (reason != QSystemTrayIcon::Context) {
                             AppDelegate::showMainWindow();
                         }
                     });
    // The tray item does not take ownership of the menu, which comes from the ticker. The ticker
    // must therefore outlast this link, and removeStatusItem undoes it first.
    m_statusItem2->setContextMenu(m_statusTicker->customMenu());
    // Gives the new item its tooltip with the current label, which showBadge could not set while
    // there was no item.
    showBadge(m_badge);
    m_statusItem2->show();
}

// Undoes addStatusItem in reverse: first the tray item that borrows the ticker's menu, then the
// observers that feed the ticker, and last the ticker itself. Both members end up empty, so
// addStatusItem can build everything again, and a second call here finds nothing to take down.
void AppDelegate::removeStatusItem() {
    StopTrace::note("AppDelegate::removeStatusItem");
    if (m_statusItem2) {
        m_statusItem2->setContextMenu(nullptr);
        m_statusItem2->hide();
        m_statusItem2.reset();
    }
    m_statusTickerObservers.clear();
    if (m_statusTicker) {
        // The subscription is ended while the ticker still exists, before the pointer is released.
        m_statusTicker->unSubscribeVEZ();
        m_statusTicker->hide();
        m_statusTicker.reset();
    }
}

}  // namespace kq
