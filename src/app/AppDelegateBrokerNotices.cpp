// The application delegate's broker notifications, launched brokers and public notices in the notice bar.
#include "app/AppDelegate.h"
#include "app/AppHeadlines.h"
#include "app/ClassOperations.h"
#include "app/ConfigLogic.h"
#include "features/notices/core/KQNoticeRules.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/DateUtils.h"
#include "foundation/KQAppConfig.h"
#include "foundation/KQBrokerInfo.h"
#include "foundation/Tools.h"
#include "foundation/TradeSetting.h"
#include "http/Request.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "trade/brokers/TraderTools.h"
#include "ui/ThemeColors.h"
#include "ui/WebPage.h"
#include "ui/controls/MainNewsViewController.h"

#include <QUrl>

namespace kq {

namespace {

// The public notice's page window.
constexpr QSize kPublicNoticePageSize(660, 520);

// Fills the first two "%@" marks of the format in order, one value a pass. The format "%@: %@"
// with "A" and "B" becomes "A: %@" and then "A: B". A format with a single mark takes the first
// value and drops the second, and one without marks comes back unchanged.
std::string fillNoticeFormat(std::string format, const std::string& first, const std::string& second) {
    for (const std::string* value : {&first, &second}) {
        if (const size_t at = format.find("%@"); at != std::string::npos) {
            format.replace(at, 2, *value);
        }
    }
    return format;
}

// The store's special account without purchases offered is shown no notices of the operator.
bool hidesNotices(const AppUser& user) {
    // Both conditions are needed: once purchases are open for the account, which the version check
    // can bring about through setOpenPurchase, its notices show again.
    return user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase();
}

// Links come from the server's configuration: nothing but a web page is opened from them.
bool isWebAddress(const std::string& url) {
    const QUrl address(QString::fromStdString(url));
    const QString scheme = address.scheme();
    return address.isValid() && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http"));
}

// The broker's name as the trade screens give it, so that an English interface shows the English name; the
// organisation code where the served configuration names no such broker.
std::string brokerName(const KQAppConfig& config, const std::string& org) {
    // The map is taken once, so that find and end belong to the same container.
    const auto brokers = config.brokerInfoMap();
    if (brokers.find(org) == brokers.end()) {
        return org;
    }
    const std::string name = TraderTools::brokerNameForOrg(org);
    return name.empty() ? org : name;
}

}  // namespace

// Asks for the broker notifications of the user's organisation and puts those the rules select
// into the notice bar when the reply comes. The request is sent on each call that hidesNotices
// does not stop.
void AppDelegate::jianCeNotice() {
    const AppUser& user = AppUser::defaultUser();
    if (hidesNotices(user)) {
        return;
    }
    // The public edition asks under its fixed organisation code. Other editions use the user's own
    // code, or an empty one while none is set.
    const std::string org = user.isLedrinox() ? std::string(Request::kPublicEditionOrg) : user.org().value_or("");
    std::weak_ptr<AppDelegate*> self = m_self;
    ConfigLogic::configRequestBrokerNotificationsWithOrg(
        org, [self, org](std::shared_ptr<ResponseBrokerNotifications> reply) {
            // The reply may come after the delegate is gone or may carry nothing, and both cases
            // end here. The lock also keeps the pointer to the delegate valid while m_today is
            // read below.
            const auto delegate = self.lock();
            if (!delegate || !reply) {
                return;
            }
            // The day is read when the reply arrives, not when the request is sent, so a reply
            // that comes after midnight is judged by the new day. A set m_today replaces the
            // calendar's date.
            const int32_t today = (*delegate)->m_today ? (*delegate)->m_today() : DateUtils::today();
            for (const BrokerNotification& item : KQNoticeRules::brokerNotificationsToShow(reply->data(), org, today)) {
                auto model = KQPollingModel::objectWithIdentifier(item.notiID, KQPollingModel::kTypeNotice);
                model->title = LocalizedString("通知：");
                model->stringValue = item.title;
                model->textColor = ThemeColors::colorWithName("g-red");
                model->contentString = item.content;
                shell::KQAppNoticeViewController::shareInstance().addNoticeWithModel(
                    model, [org, id = item.notiID, content = item.content](const std::string&) {
                        showBrokerNotice(org, id, content);
                    });
            }
        });
}

// Announces brokers that have come online. This works from the configuration the user already
// holds, with no request of its own, so without a configuration nothing is shown and a later call
// has to do it.
void AppDelegate::jianCeBrokerOnline() {
    const auto config = AppUser::defaultUser().appConfig();
    if (!config) {
        return;
    }
    const int32_t today = m_today ? m_today() : DateUtils::today();
    std::weak_ptr<AppDelegate*> self = m_self;
    for (const KQRecentOnline& entry : KQNoticeRules::recentOnlineToShow(config->recentOnline(), today)) {
        // The configuration's own advertising text wins. An empty one is replaced by the standard
        // sentence with the broker's name in it.
        std::string text = entry.adver();
        if (text.empty()) {
            text = fillNoticeFormat(std::string(kBrokerOnlineFormat), LocalizedString(kBrokerOnlineKey),
                                    brokerName(*config, entry.org()));
        }
        // The broker's code serves as the notice's identifier, since these entries are told apart
        // by broker.
        auto model = KQPollingModel::objectWithIdentifier(entry.org(), KQPollingModel::kTypeNotice);
        model->stringValue = text;
        // The notice can outlive the delegate, so the click holds a weak pointer and does nothing
        // once the delegate is gone. The code is copied because the entry belongs to the loop.
        const auto action = [self, org = entry.org()](const std::string&) {
            if (const auto delegate = self.lock()) {
                (*delegate)->p_showTradeLoginWindowForOrg(org);
            }
        };
        shell::KQAppNoticeViewController::shareInstance().addNoticeWithModel(model, action);
    }
}

void AppDelegate::p_showTradeLoginWindowForOrg(const std::string& org) {
    const AppUser& user = AppUser::defaultUser();
    // An account with a special id may go on only with its own organisation. An organisation that
    // is not set compares unequal to every code, so such an account gets the alert too.
    if (user.specialKTHID() && user.org() != org) {
        Tools::showAlertWithErrorMsg(LocalizedString(kLoginKTHFirstKey), LocalizedString("提示"), LocalizedString("确定"));
        return;
    }
    // The broker is added and saved before the trading tab opens, so that the tab finds it in the
    // settings. Without a preference or trade setting this step is skipped and the tab opens all
    // the same.
    if (const auto preference = AppUserPreference::defaultPreference()) {
        if (const auto setting = preference->tradeSetting()) {
            setting->addBrokerWithOrg(org);
            preference->save();
        }
    }
    // The trading tab opens on the broker where the trading screens are installed.
    showTradingMode();
}

void AppDelegate::jianCePublicNotice() {
    const auto config = AppUser::defaultUser().appConfig();
    if (!config) {
        return;
    }
    const int32_t today = m_today ? m_today() : DateUtils::today();
    std::weak_ptr<AppDelegate*> self = m_self;
    for (const KQPublicNotice& notice : KQNoticeRules::publicNoticesToShow(config->publicNotice(), today)) {
        auto model = KQPollingModel::objectWithIdentifier(notice.noticeid(), KQPollingModel::kTypeNotice);
        model->stringValue = notice.title();
        shell::KQAppNoticeViewController::shareInstance().addNoticeWithModel(
            model, [self, notice](const std::string&) {
                if (const auto delegate = self.lock()) {
                    (*delegate)->p_handlePublicNotice(notice);
                }
            });
    }
}

// Tries the notice's own text first, then a page inside the application, then the browser, and
// ends with an alert. A notice with both content and a link shows the content and leaves the link
// unused.
void AppDelegate::p_handlePublicNotice(const KQPublicNotice& notice) {
    if (!notice.content().empty()) {
        KQAppNoticeContentViewController::showNoticeTitle(notice.title(), notice.content());
        return;
    }
    if (notice.url().empty()) {
        return;
    }
    if (isWebAddress(notice.url()) && !notice.outsideAppOpen() && WebPage::showsPagesInPlace()) {
        MainNewsViewController::showWebViewWithUrl(notice.url(), notice.title(), kPublicNoticePageSize, true);
        return;
    }
    // The operator's choice, or pages do not show in place: the link opens in the browser.
    const bool opened = isWebAddress(notice.url()) && openUrl(notice.url());
    if (!opened) {
        Tools::showAlertWithErrorMsg(LocalizedString(kCannotOpenLink) + notice.url(), LocalizedString("提示"),
                                     LocalizedString("确定"));
    }
}

}  // namespace kq
