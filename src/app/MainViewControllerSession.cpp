// The main window's reactions to the events of the user's session.
#include "app/ClassOperations.h"
#include "app/ConfigLogic.h"
#include "app/KQWindowToolBarView.h"
#include "app/MainViewController.h"
#include "app/core/KickOffMessage.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "foundation/AlertPresenter.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/VEZServicePackage.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "ui/ThemeColors.h"

#include <QPointer>

namespace kq {

namespace {

// Each pass replaces the first "%@" still in the text, so the values go in from left to right: "%@
// for %@" with "A" and "B" becomes "A for B". With one placeholder the second value is dropped,
// and with none the format comes back unchanged. An empty value simply removes its placeholder.
std::string fillFormat(std::string format, const std::string& first, const std::string& second) {
    for (const std::string* value : {&first, &second}) {
        if (const size_t at = format.find("%@"); at != std::string::npos) {
            format.replace(at, 2, *value);
        }
    }
    return format;
}

// The store's special account without purchases offered sees no offer of real-time quotes.
bool hidesPurchaseOffers(const AppUser& user) {
    // Both conditions must hold: a special account whose purchases are open still sees the offers.
    return user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase();
}

}  // namespace

// The three observers ask for delivery on the main queue, since their handlers touch the notice
// bar, the toolbar's window and member flags. They capture a bare `this`, so the registrations
// kept in m_observers must end no later than this object.
void MainViewController::observeSessionEvents() {
    auto& center = NotificationCenter::defaultCenter();
    const auto main = DispatchQueue::main();
    m_observers.push_back(center.addObserver(std::string(kNotificationDidResetSystem), main,
                                             [this](const Notification&) { didResetSystem(); }));
    m_observers.push_back(center.addObserver(std::string(kNotificationWillResetSystem), main,
                                             [this](const Notification&) { willResetSystem(); }));
    m_observers.push_back(center.addObserver(std::string(kNotificationLogout), main,
                                             [this](const Notification& note) { logoutAction(note); }));
}

// The toolbar is first set from the user's present values, then the observers keep it in step with
// later changes. Both handlers return early without a toolbar, so a toolbar made after this call
// is not filled in until the next change.
void MainViewController::addRAC() {
    authorityChanged();
    auto& user = AppUser::defaultUser();
    // Observations deliver on the main queue; the handlers run there with the values of that moment.
    m_observers.push_back(user.addObserver(std::string(AppUser::kKeyHkAuthority),
                                           [this](const Notification&) { authorityChanged(); }));
    m_observers.push_back(user.addObserver(std::string(AppUser::kKeyTrialServicePkg),
                                           [this](const Notification&) { trialServicePkgChanged(); }));
    // Runs after authorityChanged() so that a trial package has the last word at the start: a
    // delayed user with a package first gets the delay button, which this call then turns into the
    // trial button. Accounts that see no offers keep the static tips.
    trialServicePkgChanged();
}

// The reply may come after the view controller is gone. The QPointer is null by then and the reply
// is dropped, as is an empty reply.
void MainViewController::checkBeforeUpdate() {
    QPointer<MainViewController> self(this);
    ConfigLogic::configCheckBeforeUpdate([self](std::shared_ptr<ResponseCheckBeforeUpdate> reply) {
        if (self && reply) {
            self->showAlertOrNot(*reply);
        }
    });
}

// The reply goes two ways: a user notification, shown until its start value has been stored, and
// an entry in the notice bar, which is added on every call whether or not the notification was
// seen.
void MainViewController::showAlertOrNot(const ResponseCheckBeforeUpdate& reply) {
    const std::string key(kCheckUpgradeKey);
    const auto seen = UserDefaults::standardUserDefaults().objectForKey(key);
    // Maintenance is recognised by its start value alone. Nothing stored, a value that is not a
    // string or a different start all count as unseen, so a newly announced start notifies again,
    // while a changed end or description with the same start does not.
    const bool seenBefore = seen && seen->isString() && seen->asString() == reply.m_start;
    if (!seenBefore) {
        UserNotification notification;
        notification.identifier = key;
        notification.title = reply.msg();
        notification.informativeText = reply.m_description;
        notification.additionalActions.push_back({key, LocalizedString("不在提示")});
        if (m_shell.deliverNotification) {
            m_shell.deliverNotification(notification,
                                        [start = reply.m_start, key](const std::optional<std::string>&) {
                                            // The start is stored when the action block runs, not
                                            // when the notification is delivered, so a
                                            // notification nobody answers comes again with the
                                            // next reply. The block does not look at which action
                                            // was taken.
                                            UserDefaults::standardUserDefaults().setString(start, key);
                                        });
        }
    }
    // Two passes fill three placeholders, in the order description, start, end: "%@: %@ to %@"
    // becomes "D: S to %@" after the inner call and "D: S to E" after the outer one.
    const std::string content =
        fillFormat(fillFormat(LocalizedString(kMaintenanceContentFormat), reply.m_description, reply.m_start),
                   reply.m_end, std::string());
    auto model = KQPollingModel::objectWithIdentifier(key, KQPollingModel::kTypeNotice);
    model->title = LocalizedString("通知：");
    model->stringValue = reply.msg();
    model->textColor = ThemeColors::colorWithName("g-red");
    model->contentString = content;
    // The click handler keeps its own copies of the title and the text, because `reply` is a
    // reference that need not outlive this call.
    shell::KQAppNoticeViewController::shareInstance().addNoticeWithModel(
        model, [title = reply.msg(), content](const std::string&) {
            KQAppNoticeContentViewController::showNoticeTitle(title, content);
        });
}

void MainViewController::willResetSystem() {
    m_didResetSystem = false;
    run(m_shell.removeAllUserNotifications);
    shell::KQAppNoticeViewController::shareInstance().removeAll();
}

void MainViewController::didResetSystem() {
    // The day's work is done again once the flag is back.
    m_didResetSystem = true;
    // Before the notices have been started for the first time, a reset only sets the flag; the
    // daily work is not begun from here.
    if (m_noticesStarted) {
        runDailyNotices();
    }
}

// Tells the user why the session ended and restarts the application once the alert is answered.
// The message is built in the interface language and also logged.
void MainViewController::logoutAction(const Notification& notification) {
    const std::string message =
        KickOffMessage::message(notification.userInfo, AppSetting::defaultSetting().lang());
    KQ_LOG_INFO(kKickLogFormat, message);
    AlertPresenter::Alert alert;
    alert.messageText = LocalizedString("警告");
    alert.informativeText = message;
    alert.buttons = {LocalizedString("确定")};
    alert.style = AlertPresenter::Style::Warning;
    const auto presenter = AlertPresenter::shared();
    // With no presenter there is nobody to answer the alert, so the restart follows at once.
    if (!presenter) {
        run(m_shell.restart);
        return;
    }
    // While the view is not loaded the sheet gets a null window.
    QWidget* window = isViewLoaded() ? view()->window() : nullptr;
    // The callback holds a copy of the restart function instead of `this`, so it does not depend
    // on the view controller still being there. Its argument is ignored: every answer leads to the
    // restart.
    presenter->beginSheet(window, alert, [restart = m_shell.restart](int) { run(restart); });
}

// Service name first, number of days second, in the format of the interface language. The text is
// empty without a package; both callers check for one before they ask.
std::string MainViewController::trialButtonText() const {
    const auto package = AppUser::defaultUser().trialServicePkg();
    if (!package) {
        return {};
    }
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    return fillFormat(std::string(english ? kTrialFormatEnglish : kTrialFormat), package->serviceName(),
                      package->strDays());
}

// Tips are visible only while the Hong Kong authority is delayed. That case is settled first and
// returns, so a trial package is looked at here only for users who are not delayed.
void MainViewController::authorityChanged() {
    KQWindowToolBarView* toolbar = m_topContainerView;
    if (!toolbar) {
        return;
    }
    const AppUser& user = AppUser::defaultUser();
    const bool delayed = user.hkAuthority() == AppUser::kHkAuthorityDelayed;
    toolbar->hiddenTips(!delayed);
    if (delayed) {
        if (hidesPurchaseOffers(user)) {
            toolbar->changeToStaticTips();
        } else {
            toolbar->changeToDelayButton();
            toolbar->setTrialButtonTag(KQWindowToolBarView::kButtonTagDelay);
        }
        return;
    }
    // Without a package the button stays as it was; only the tips have been hidden.
    if (const auto package = user.trialServicePkg()) {
        toolbar->changeToTrialButton(trialButtonText());
        toolbar->setTrialButtonTag(package->packID() == AppUser::kPackHKTrialCandidate
                                       ? KQWindowToolBarView::kButtonTagTrialCandidate
                                       : KQWindowToolBarView::kButtonTagDelay);
    }
}

// Acts only when there is a package: one that goes away does not bring back the earlier button.
// Unlike authorityChanged(), it does not look at the authority, so the trial button also replaces
// the delay button.
void MainViewController::trialServicePkgChanged() {
    KQWindowToolBarView* toolbar = m_topContainerView;
    const AppUser& user = AppUser::defaultUser();
    if (!toolbar || hidesPurchaseOffers(user)) {
        return;
    }
    if (const auto package = user.trialServicePkg()) {
        toolbar->changeToTrialButton(trialButtonText());
        toolbar->setTrialButtonTag(package->packID() == AppUser::kPackHKTrialCandidate
                                       ? KQWindowToolBarView::kButtonTagTrialCandidate
                                       : KQWindowToolBarView::kButtonTagDelay);
    }
}

}  // namespace kq
