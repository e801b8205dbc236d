// The network button's share of the status bar: the link's state, the signal of the server in use, the
// reconnect banner and popover, and the server menu.
#include "features/statusbar/core/NetworkSignal.h"
#include "features/statusbar/ui/BottomStateBarController.h"
#include "features/statusbar/ui/BottomStatesBarView.h"
#include "features/statusbar/ui/ReConnectServerShowView.h"
#include "features/statusbar/ui/StatusBarText.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/OBCConvertor.h"
#include "foundation/ServerHost.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/Popover.h"
#include "ui/controls/VQPopoverShow.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QWidgetAction>

namespace kq {

namespace {

// The failed state's word: what the terminal does next, and what a click does.
constexpr std::string_view kRetryingText = "网络连接失败，稍后自动重连，点击立即重连";

// One server of the menu: the padded name, then the quality word in brackets in the quality's colour. A
// click takes the entry like a plain menu item.
class ServerMenuRow : public QLabel {
public:
    // Rich text is forced so that the colour span is rendered. The action is not owned here: it
    // owns this row as its default widget.
    ServerMenuRow(const QString& html, QAction* action) : m_action(action) {
        setText(html);
        setTextFormat(Qt::RichText);
        setContentsMargins(8, 3, 16, 3);
        setMouseTracking(true);
    }

protected:
    // A widget inside a QWidgetAction receives the mouse itself, so the action is triggered and
    // the menu closed by hand. A handler of the action must not rebuild the server menu:
    // showServerMenu clears it, which would delete this row while its event is still being
    // handled.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        m_action->trigger();
        for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
            if (auto* menu = qobject_cast<QMenu*>(up)) {
                menu->close();
                break;
            }
        }
    }
    void enterEvent(QEnterEvent* event) override {
        QLabel::enterEvent(event);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Highlight);
    }
    void leaveEvent(QEvent* event) override {
        QLabel::leaveEvent(event);
        setAutoFillBackground(false);
    }

private:
    QAction* m_action;
};

}  // namespace

// Every later change of m_linkState goes through here, so state, image and tooltip stay in step.
void BottomStateBarController::setNetworkButton(std::string_view image, std::string_view tooltipKey,
                                                LinkState state) {
    m_linkState = state;
    statesBarView()->updateImageWithIdentififer(std::string(kNetworkIdentifier), std::string(image),
                                                statusText(tooltipKey));
}

// Reaching kMeasured makes linkStateChanged return early and lets retestSpeed test again.
void BottomStateBarController::changeInternetSignal(const std::shared_ptr<ServerHost>& server) {
    setNetworkButton(NetworkSignal::imageOfScore(NetworkSignal::scoreOfServer(server.get())), "网络状态",
                     LinkState::kMeasured);
}

void BottomStateBarController::retestSpeed() {
    const double now = m_now();
    // Zero means the countdown has not begun, and the first call only notes the time. Begun at
    // 1000 s, a call at 1120 still returns and one at 1120.5 goes on.
    if (m_lastTestSpeed == 0) {
        m_lastTestSpeed = now;
    }
    if (now - m_lastTestSpeed <= kSpeedRetestSeconds) {
        return;
    }
    // Moved on before the checks below, so a turn skipped for a broken link or a missing server
    // comes round after another full interval, not at the next tick.
    m_lastTestSpeed = now;
    const bool normal = m_linkState == LinkState::kNeutral || m_linkState == LinkState::kMeasured;
    const auto server = m_user.server();
    if (!normal || !server || !m_services.sites.testOne) {
        return;
    }
    // The test may end after the bar is gone, so the guard is checked before any member is
    // touched. The server is read anew, as it may have been changed meanwhile.
    m_services.sites.testOne(server, [guard = QPointer<QObject>(this), this] {
        if (guard) {
            changeInternetSignal(m_user.server());
        }
    });
}

void BottomStateBarController::socketDidDisConnect(int64_t status) {
    // Status 0 gives the disconnected text; any other, including the 1 assumed for an unreadable
    // payload, gives the failed one.
    setNetworkButton("footer_dw", status == 0 ? "网络断开" : "网络连接失败", LinkState::kDisconnected);
}

// A link already measured is left alone, and linkConnected is asked last; without that service
// nothing is changed here.
void BottomStateBarController::linkStateChanged() {
    // A first log-in after a refused one is no re-login: nothing else takes the button out of its
    // disconnected state while quotes are live.
    if (m_linkState == LinkState::kMeasured || !m_services.linkConnected || !m_services.linkConnected()) {
        return;
    }
    changeInternetSignal(m_user.server());
    hiddenReConnnectShowView();
    closeReconnectPopover();
}

void BottomStateBarController::socketWillReConnect() {
    setNetworkButton("lianjie", "正在连接", LinkState::kConnecting);
    showReConnectShowView("连接失败，4秒后重连", "shibai");
}

void BottomStateBarController::socketDidReLogin() {
    changeInternetSignal(m_user.server());
    if (m_reConnectShowView) {
        // Set before the banner is told to go, so its last text reports the success.
        m_reConnectShowView->setContentString(LocalizedString("已经连接到服务器"));
    }
    hiddenReConnnectShowView();
    closeReconnectPopover();
}

void BottomStateBarController::socketReConnnectFailure() {
    // The connection's tries have stopped, but not the terminal's: it starts another round by itself after
    // a pause, and a click starts one now.
    setNetworkButton("footer_dw", kRetryingText, LinkState::kFailed);
    if (m_reConnectShowView) {
        m_reConnectShowView->setContentString(LocalizedString("重连失败，稍后自动重连"));
    }
    hiddenReConnnectShowView();
    // A popover on the network button takes over from the banner; m_linkState is kFailed by now,
    // so a click on the button reconnects.
    showReconnectByManual();
}

// Neutral rather than disconnected: retestSpeed still counts it as normal, and linkStateChanged
// can take it to measured once the link is up.
void BottomStateBarController::logoutAction() {
    setNetworkButton("footer_computer", "网络状态", LinkState::kNeutral);
    hiddenReConnnectShowView();
}

void BottomStateBarController::showReConnectShowView(const std::string& textKey,
                                                     const std::string& imageName) {
    if (m_reConnectShowView) {
        // The old banner goes at once, so that two never lie on the same spot.
        m_reConnectShowView->removeAtOnce();
        m_reConnectShowView = nullptr;
    }
    QWidget* bar = statesBarView();
    QWidget* content = bar->window();
    const int width = m_setting.lang() == AppSetting::kLangEnglish ? kBannerWidthEnglish : kBannerWidth;
    const QPoint barTop = bar->mapTo(content, QPoint(0, 0));
    // In a window 1000 wide with the bar's top at y 700, the banner gets x 1000 - 200 - 13 = 787
    // and y 700 - 6 - 30 = 664; the wider English one starts at x 687.
    const QRect frame(content->width() - width - kBannerRightMargin, barTop.y() - kBannerGap - kBannerHeight,
                      width, kBannerHeight);
    auto* banner = new ReConnectServerShowView(frame, content);
    banner->setContentString(LocalizedString(textKey));
    banner->setImage(ImageUtils::imageWithName(imageName));
    banner->raise();
    banner->show();
    m_reConnectShowView = banner;
}

void BottomStateBarController::hiddenReConnnectShowView() {
    if (m_reConnectShowView) {
        // m_reConnectShowView is not reset here; as a QPointer it turns null when the widget is
        // deleted.
        m_reConnectShowView->removeView();
    }
}

void BottomStateBarController::showReconnectByManual() {
    if (m_reconnectPopover && m_reconnectPopover->isShown()) {
        return;
    }
    QWidget* network = statesBarView()->viewWithTag(kTagNetwork);
    if (!network) {
        return;
    }
    m_reconnectPopover = VQPopoverShow::createPopoverWithString(statusText(kRetryingText));
    if (network->isVisible()) {
        m_reconnectPopover->showRelativeToRect(network->rect(), network, Popover::Edge::MinY);
    }
}

void BottomStateBarController::closeReconnectPopover() {
    if (m_reconnectPopover) {
        m_reconnectPopover->close();
        m_reconnectPopover.reset();
    }
}

// A position in this list is the menu entry's tag, so showServerMenu and serverChanged must both
// take the list from here.
std::vector<std::shared_ptr<ServerHost>> BottomStateBarController::sitesForUser() const {
    const bool delayed = m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
    const auto& list = delayed ? m_services.sites.delayed : m_services.sites.real;
    return list ? list() : std::vector<std::shared_ptr<ServerHost>>{};
}

void BottomStateBarController::showServerInfo() {
    QWidget* network = statesBarView()->viewWithTag(kTagNetwork);
    if (!m_services.sites.testList || !network) {
        showServerMenu();
        return;
    }
    // One test at a time: the button waits for the report.
    network->setEnabled(false);
    // Zero makes retestSpeed begin its countdown afresh at the next tick.
    m_lastTestSpeed = 0;
    auto report = [guard = QPointer<QObject>(this), this] {
        if (!guard) {
            return;
        }
        if (QWidget* button = statesBarView()->viewWithTag(kTagNetwork)) {
            button->setEnabled(true);
        }
        showServerMenu();
    };
    // testList must call the report even when tests fail: until then the button stays disabled and
    // the menu unopened.
    m_services.sites.testList(m_user.hkAuthority() == AppUser::kHkAuthorityDelayed, report);
}

QMenu* BottomStateBarController::showServerMenu(bool popUp) {
    if (!m_serverMenu) {
        m_serverMenu = std::make_unique<QMenu>();
        m_serverMenu->setTitle(QStringLiteral("myMenu"));
    }
    // Clearing deletes the old entries, which the menu owns, and their rows with them.
    m_serverMenu->clear();
    const uint64_t lang = m_setting.lang();
    const bool delayed = m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
    const size_t columns = delayed ? NetworkSignal::kDelayedNameColumns : NetworkSignal::kRealNameColumns;
    const auto current = m_user.server();
    int64_t index = 0;
    for (const auto& site : sitesForUser()) {
        // Counted before the null check, so a tag stays the position in the list: for A, null, B
        // the entries get 0 and 2.
        const int64_t tag = index++;
        if (!site) {
            continue;
        }
        const auto quality = NetworkSignal::qualityOfScore(NetworkSignal::scoreOfServer(site.get()));
        std::string name = site->rawServerName();
        if (lang == AppSetting::kLangTraditionalChinese) {
            name = OBCConvertor::getInstance().s2t(name);
        } else if (lang == AppSetting::kLangEnglish) {
            name = LocalizedString(name);
        }
        // Compared by key, so two objects for the same server still match.
        const bool checked = current && current->key() == site->key();
        const QString html =
            QStringLiteral("<span>%1%2</span><span style=\"color:rgb(%3,%4,%5)\">【%6】</span>")
                .arg(checked ? QStringLiteral("\u2713 ") : QStringLiteral("\u3000"))
                .arg(QString::fromStdString(NetworkSignal::paddedServerName(name, lang, columns))
                         .toHtmlEscaped())
                .arg(quality.red)
                .arg(quality.green)
                .arg(quality.blue)
                .arg(QString::fromStdString(LocalizedString(quality.wordKey)).toHtmlEscaped());
        auto* entry = new QWidgetAction(m_serverMenu.get());
        entry->setData(QVariant::fromValue<qlonglong>(tag));
        entry->setCheckable(true);
        entry->setChecked(checked);
        entry->setDefaultWidget(new ServerMenuRow(html, entry));
        QObject::connect(entry, &QAction::triggered, this, [this, tag] { serverChanged(tag); });
        m_serverMenu->addAction(entry);
    }
    if (popUp) {
        if (QWidget* network = statesBarView()->viewWithTag(kTagNetwork)) {
            const QPoint corner = network->mapToGlobal(QPoint(network->width(), 0));
            // The menu's bottom right corner meets the button's top right one: with that at (1500,
            // 900), a menu of 200 by 300 opens at (1300, 600).
            m_serverMenu->popup(corner -
                                QPoint(m_serverMenu->sizeHint().width(), m_serverMenu->sizeHint().height()));
        }
    }
    return m_serverMenu.get();
}

void BottomStateBarController::serverChanged(int64_t tag) {
    const auto sites = sitesForUser();
    // The list is fetched afresh and may have changed since the menu was built, so the tag is
    // checked for range and for an empty slot.
    if (tag < 0 || static_cast<uint64_t>(tag) >= sites.size() || !sites[static_cast<size_t>(tag)]) {
        return;
    }
    const auto site = sites[static_cast<size_t>(tag)];
    // Set before changeServer runs, so code there that asks the user for the server gets the new
    // one.
    m_user.setServer(site);
    if (m_services.changeServer) {
        m_services.changeServer(site);
    }
    changeInternetSignal(site);
}

}  // namespace kq
