// The application delegate's version check: the served update record decides whether to offer a newer release.
#include "app/AppDelegate.h"
#include "app/AppUpdater.h"
#include "features/update/core/KQVersionCheck.h"
#include "features/update/ui/KQUpgradeView.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppConfig.h"
#include "http/Request.h"
#include "platform/MarketClock.h"
#include "platform/UserDefaults.h"

namespace kq {

namespace {

// Reads the stored "remind me later" date for both version checks. A missing value and one of
// another type both count as no date.
std::optional<KQVersionCheck::Date> remindLaterDate() {
    const auto value = UserDefaults::standardUserDefaults().objectForKey(KQVersionCheck::kRemindLaterKey);
    if (!value || !value->isDate()) {
        return std::nullopt;
    }
    return value->asDate();
}

// The shipped prompt: its page opens through the delegate, and an ordered update quits the application.
AppDelegate::UpgradePrompt upgradePromptOf(const AppDelegate& app) {
    // The prompt refers to the delegate without owning it, so the delegate has to outlive the
    // prompt and the exits given to it.
    return
        [&app](const std::string& version, const std::string& content, const std::string& url, bool forced) {
            KQUpgradeView::Exits exits;
            exits.openUrl = [&app](const std::string& page) { app.openUrl(page); };
            exits.terminate = [] { AppDelegate::terminate(); };
            KQUpgradeView::showUpdateAlertWithVersion(version, content, url, forced, std::move(exits));
        };
}

}  // namespace

bool AppDelegate::checkVersion(const std::string& version) {
    return KQVersionCheck::isNewer(version, Request::applicationShortVersion());
}

void AppDelegate::jianCheBanBenGengXin() {
    // The updater's own check comes before the edition is looked at, so broker editions get it
    // too. It needs both the reader's permission and an updater.
    if (m_reader.showCheckForUpdates() && m_updater) {
        m_updater->checkForUpdatesInBackground();
    }
    // A broker's edition checks from its login windows, once the broker's configuration is in.
    if (!AppUser::defaultUser().isLedrinox()) {
        return;
    }
    auto config = KQAppConfig::create();
    std::weak_ptr<AppDelegate*> self = m_self;
    // The closure holds the configuration as well, which keeps it alive until the server answers.
    // The delegate is held weakly, so a late answer does not prolong its life.
    config->requestConfigFromServerWithCompletion([self, config](bool ok) {
        const auto delegate = self.lock();
        if (!ok || !delegate) {
            return;  // the next appearance of the main view tries again
        }
        // The new configuration becomes the user's before the update record is judged, and it
        // stays in place when there is no record.
        AppUser::defaultUser().setAppConfig(config);
        if (const auto record = config->Update()) {
            (*delegate)->jianCheBanBenGengXinForKTH(*record);
        }
    });
}

void AppDelegate::jianCheBanBenGengXinForKTH(const CvDataModel& record) {
    const auto decision = KQVersionCheck::checkForKTH(record, Request::applicationShortVersion(), remindLaterDate(),
                                                      MarketClock::now());
    // Independent of the prompt below: purchases can be opened when no update is offered. This
    // method only switches them on, never off.
    if (decision.openPurchase) {
        AppUser::defaultUser().setOpenPurchase(true);
    }
    // A prompt set on the delegate takes precedence, and the shipped one is made just for this
    // call. Without a decision to show, neither runs.
    if (decision.show) {
        (m_upgradePrompt ? m_upgradePrompt : upgradePromptOf(*this))(decision.version, decision.content,
                                                                     decision.url, decision.forced);
    }
}

void AppDelegate::jianCheBanBenGengXinForTrade(const CvDataModel& record) {
    // The public edition is judged in jianCheBanBenGengXinForKTH from the configuration it
    // requests itself, so it leaves here. A broker's edition goes on with the record its caller
    // passes in and the trade rules, and then follows the same two steps.
    if (AppUser::defaultUser().isLedrinox()) {
        return;
    }
    const auto decision = KQVersionCheck::checkForTrade(record, Request::applicationShortVersion(),
                                                        remindLaterDate(), MarketClock::now());
    if (decision.openPurchase) {
        AppUser::defaultUser().setOpenPurchase(true);
    }
    if (decision.show) {
        (m_upgradePrompt ? m_upgradePrompt : upgradePromptOf(*this))(decision.version, decision.content,
                                                                     decision.url, decision.forced);
    }
}

}  // namespace kq
