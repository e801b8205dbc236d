// The main window's notices of the day (grey market, broker and operator notices), its daily statistics
// page and the binding of trade accounts.
#include "app/ClassOperations.h"
#include "app/KQGreyMarketNotice.h"
#include "app/MainViewController.h"
#include "features/login/core/KQApplyLv2Ruler.h"
#include "features/notices/core/KQNoticeRules.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQPollingView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/DateUtils.h"
#include "foundation/FileManager.h"
#include "foundation/Tools.h"
#include "http/BrokerBindLogic.h"
#include "http/Request.h"
#include "http/ResponseServersDomain.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZSession.h"
#include "platform/Bundle.h"
#include "platform/Crypto.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/MarketClock.h"
#include "ui/OwnerTimers.h"
#include "ui/ReadPane.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQPromptView.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <cctype>
#include <filesystem>

namespace kq {

namespace {

// The row of the service's own master; none without a service (a view shown on its own).
StockBaseInfroManager::Row securityOf(const std::shared_ptr<KQRDSDataManager>& manager,
                                      const std::string& code) {
    // Callers must test the row: showStock() posts nothing for a null one, while the notice texts
    // go on with an empty stock name.
    return manager ? manager->securities().searchStockByCode(code) : nullptr;
}

// The grey-market line of the bar is orange.
const QColor kGreyMarketColor(253, 156, 51);

// Fills the "%@" slots from left to right. With "%@-%@" and the values A and B, the first slot is
// found at 0, the search goes on from 1, the second is found at 2, and the result is "A-B".
// Surplus values are dropped, and surplus slots stay in the text as they are.
std::string fillNoticeValues(std::string format, std::initializer_list<std::string> values) {
    size_t from = 0;
    for (const std::string& value : values) {
        const size_t at = format.find("%@", from);
        if (at == std::string::npos) {
            break;
        }
        format.replace(at, 2, value);
        // The search resumes behind the inserted value, so a "%@" inside a value, such as a stock
        // name, is not taken for a slot.
        from = at + value.size();
    }
    return format;
}

// Screen coordinates, the same system as the top-level window's geometry() in noticeRoom(), so the
// rectangles can be compared.
QRect globalRectOf(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// The raw bytes of a push, copied out of the "info" entry. A missing or non-binary entry gives an
// empty frame, which the handlers still pass through readPush() and their length check.
std::vector<uint8_t> frameOf(const Notification& notification) {
    const auto info = notification.userInfo.find("info");
    if (info == notification.userInfo.end() || !info->is_binary()) {
        return {};
    }
    const auto& bytes = info->get_binary();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Joins two random bytes, high byte first, into 0 to 65535 and takes the remainder by the spread,
// so the result runs from 0 to one below kPushDelaySpread. Bytes 1 and 44 give 1 * 256 + 44 = 300
// before the remainder.
int randomPushDelay() {
    const auto bytes = Crypto::randomBytes(2);
    if (!bytes || bytes->size() < 2) {
        // Without random bytes the delay is 0: the push is still handled, just without being
        // spread out.
        return 0;
    }
    return static_cast<int>((static_cast<unsigned>((*bytes)[0]) << 8 | (*bytes)[1]) % KQNoticeRules::kPushDelaySpread);
}

}  // namespace

std::chrono::system_clock::time_point MainViewController::now() const {
    return m_wallClock ? m_wallClock() : MarketClock::now();
}

void MainViewController::showStock(const std::string& code) {
    // An installed hook takes over completely. The notification below is the fallback, and it
    // needs the security's row, so without market data or a known code nothing happens.
    if (m_showStock) {
        m_showStock(code);
        return;
    }
    const auto security = securityOf(m_shell.marketData, code);
    if (security) {
        NotificationCenter::defaultCenter().post(std::string(kNotificationCurrentSelectedStock), security.get(),
                                                 {{"stockCode", code}});
    }
}

void MainViewController::startNotices() {
    // A second pass would register every observer again, and each push or log-in would then be
    // handled twice.
    if (m_noticesStarted) {
        return;
    }
    m_noticesStarted = true;
    auto& center = NotificationCenter::defaultCenter();
    const auto main = DispatchQueue::main();
    // The handlers are given the main queue because they touch widgets and this controller's
    // state. The tokens are kept in m_observers for as long as the controller lives.
    m_observers.push_back(center.addObserver(std::string(kNotificationFileHasChanged), main,
                                             [this](const Notification& note) { fileHasChanged(note); }));
    m_observers.push_back(center.addObserver(std::string(kNotificationDidReLogin), main,
                                             [this](const Notification&) { serverDidReLogin(); }));
    m_observers.push_back(center.addObserver(std::string(kNotificationNewNoticeComing), main,
                                             [this](const Notification& note) { newNoticeComing(note); }));
    m_observers.push_back(center.addObserver(std::string(kNotificationBrokerNoticeComing), main,
                                             [this](const Notification& note) { brokerNoticeComing(note); }));
    m_observers.push_back(center.addObserver(std::string(kNotificationTradeLoginSuccess), main,
                                             [this](const Notification& note) { tradeLoginSuccess(note); }));
    runDailyNotices();
}

// The day's work of the main screen, at its start and after every daily reset, in this order.
void MainViewController::runDailyNotices() {
    tongJiRiHuo();
    const auto user = AppUser::defaultUser().UAPID();
    // Loads the user's stored grey-market state before showAnPanNotification(), whose delayed step
    // hands m_anpanManager to the rule that picks what to deliver. With no user id the empty
    // string is the key.
    m_anpanManager.readInfomationFromLocal(user.value_or(std::string()));
    showAnPanNotification();
    showSystemNotice();
    showServerNotice();
}

// --- Daily statistics

void MainViewController::tongJiRiHuo() {
    // The statistics object remembers the day: when it answers false for today's date, neither the
    // ruler nor the report below runs. A test clock set through setWallClock() moves this day too.
    if (!m_statistics.tongJiRiHuo(DateUtils::today(now()))) {
        return;
    }
    KQApplyLv2Ruler& ruler = KQApplyLv2Ruler::defaultRuler();
    ruler.tongJiDayLive();
    // The free application is closed by the package service's answer (used up), not by the day.
    const AppUser& user = AppUser::defaultUser();
    const auto query =
        KQDailyStatistics::queryOf(user, AppSetting::defaultSetting().lang(), Request::applicationShortVersion());
    KQDailyStatistics::report(KQDailyStatistics::address(query, ResponseServersDomain::isTestEnvironment()));
}

// --- Notices inside the application

ToastNotifier::Room MainViewController::noticeRoom() {
    // The room is filled in stages: with no view loaded it stays at its defaults, with a hidden
    // window it has just the window to follow, and with a visible one it also gets the area and
    // the rectangles to avoid.
    ToastNotifier::Room room;
    if (!isViewLoaded()) {
        return room;
    }
    QWidget* window = view()->window();
    room.follow = window;
    if (!window->isVisible()) {
        return room;
    }
    room.area = window->geometry();
    if (const QScreen* screen = window->screen()) {
        // Cuts off what hangs over the screen's edge. A window at x 1800 and 400 wide, on a screen
        // whose available area spans 0 to 1919, leaves 120 usable pixels.
        room.area &= screen->availableGeometry();
    }
    // The panes each page declares read (quote headers, order books, the order ticket and lists) or glanced
    // at; those of the pages not shown are hidden.
    room.keepClear = ReadPane::shownUnder(*view(), ReadPane::Role::Read);
    room.leastRead = ReadPane::shownUnder(*view(), ReadPane::Role::LeastRead);
    // The field and the strips are appended after the panes were assigned to keepClear; appended
    // earlier, they would be lost in that assignment.
    if (QLineEdit* field = searchField(); field && field->isVisible()) {
        room.keepClear.push_back(globalRectOf(*field));
    }
    // The strips at the bottom carry the headlines, the link's state and the clock: the notices stand above.
    for (const QWidget* strip : {marqueeView(), bottomStatesContainer()}) {
        // A strip that is missing or hidden takes up no room, so the notices may use its place.
        if (strip && strip->isVisible()) {
            room.keepClear.push_back(globalRectOf(*strip));
        }
    }
    return room;
}

// --- Grey-market notice

void MainViewController::showAnPanNotification() {
    if (!isViewLoaded()) {
        return;
    }
    // Each call starts a timer of its own. The cached data is read when the timer fires, so
    // whatever arrived during the delay is included.
    OwnerTimers::after(KQGreyMarketNotice::kDelaySeconds, view(), [this] { delayShowAnPanNotification(); });
}

void MainViewController::delayShowAnPanNotification() {
    const auto& manager = m_shell.marketData;
    if (!manager) {
        return;
    }
    const std::string market(KQGreyMarketNotice::kMarketCode);
    // With no pool in the cache the notice is dropped here; a later change of the file starts it
    // again through fileHasChanged().
    const auto pool = manager->cache()->darkPoolWithStockCode(market);
    if (!pool) {
        return;
    }
    const auto items = pool->itemArray().value_or(std::vector<std::string>());
    // The rule weighs the pool's date, the market's date and today, and returns the entries to
    // show. Each of them gets an item in the notice bar, and those marked deliver get a desktop
    // notification as well.
    const auto entries =
        KQGreyMarketNotice::run(pool->date(), items, manager->cache()->marketDateWithStockCode(market),
                                DateUtils::today(now()), m_anpanManager);
    const std::string title = LocalizedString(KQGreyMarketNotice::kTitleKey);
    for (const auto& entry : entries) {
        if (entry.deliver) {
            // An interval of 0 means due now. The date shown in the title is the pool's, not
            // today's.
            deliverNotification(entry.code, 0, pool->date());
        }
        const auto security = securityOf(manager, entry.code);
        const std::string name = security ? security->stockName : std::string();
        const std::string text = fillNoticeValues(std::string(KQGreyMarketNotice::kBarFormat),
                                      {title, name, ReportBase::getStockTypeWithCode(entry.code)});
        // The item can be clicked long after this loop has ended, so the action holds a guarded
        // pointer to the controller and its own copy of the code instead of a reference to the
        // entry.
        QPointer<MainViewController> self(this);
        const auto action = [self, code = entry.code](const std::string&) {
            if (self) {
                self->showStock(code);
            }
        };
        shell::KQAppNoticeViewController::shareInstance().addNotice(
            text, entry.code, KQPollingModel::kTypeGreyMarket, kGreyMarketColor, action);
    }
}

// The interval is in seconds from now() and may be fractional. The stock code serves as the
// notification's identifier and is also what the click handler opens.
void MainViewController::deliverNotification(const std::string& code, double interval, int32_t date) {
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    const auto security = securityOf(m_shell.marketData, code);
    UserNotification notification;
    notification.identifier = code;
    notification.title = fillNoticeValues(std::string(KQGreyMarketNotice::kTitleFormat),
                              {LocalizedString(KQGreyMarketNotice::kTitleKey),
                               KQGreyMarketNotice::notificationDateText(date, english)});
    notification.informativeText = fillNoticeValues(std::string(KQGreyMarketNotice::kMessageFormat),
                                        {security ? security->stockName : std::string(),
                                         ReportBase::getStockTypeWithCode(code)});
    notification.soundName = std::string(UserNotification::kDefaultSoundName);
    // The seconds are converted to the clock's own unit, so 1.5 becomes a due time 1500 ms ahead.
    // Adding the double directly to the time point would not give the type of deliveryDate.
    notification.deliveryDate =
        now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<double>(interval));
    QPointer<MainViewController> self(this);
    // The shell's hook is unset until the main window is made; until then the notification is
    // dropped, not queued.
    if (!m_shell.scheduleNotification) {
        return;
    }
    m_shell.scheduleNotification(notification, [self, code](const std::optional<std::string>&) {
        if (self) {
            self->showStock(code);
        }
    });
}

// Reacts to the grey-market file alone. The notification carries a bare file name, so just the
// last component of the local path is compared: a path ending in "data/a.dat" matches "a.dat".
void MainViewController::fileHasChanged(const Notification& notification) {
    const auto name = notification.userInfo.find("fileName");
    const auto path = FileManager::filePathWithName(kDataFileDarkpool);
    if (name == notification.userInfo.end() || !name->is_string() || !path) {
        return;
    }
    if (name->get<std::string>() == std::filesystem::path(*path).filename().string()) {
        showAnPanNotification();
    }
}

void MainViewController::serverDidReLogin() {
    if (!isViewLoaded()) {
        return;
    }
    QPointer<MainViewController> self(this);
    OwnerTimers::after(KQGreyMarketNotice::kReLoginDelaySeconds, view(), [self] {
        if (!self) {
            return;
        }
        // The reset flag and the hour are read when the timer fires, not at the re-login, so a
        // daily reset during the delay is taken into account.
        const bool didReset = self->m_didResetSystem;
        const std::string hourText = DateUtils::stringDate(self->now(), "HH");
        // Two digits are required: "09" becomes 0 * 10 + 9 = 9, and anything else becomes -1,
        // which is left to shouldRequestFile() to judge. The casts matter because isdigit() is
        // undefined for negative char values.
        const int hour = hourText.size() == 2 && std::isdigit(static_cast<unsigned char>(hourText[0])) &&
                                 std::isdigit(static_cast<unsigned char>(hourText[1]))
                             ? (hourText[0] - '0') * 10 + (hourText[1] - '0')
                             : -1;
        if (!KQGreyMarketNotice::shouldRequestFile(didReset, hour)) {
            return;
        }
        const auto serverPath = FileManager::getRequestFilePathWithFileName(kDataFileDarkpool);
        if (!serverPath) {
            return;
        }
        // The exchange blocks: it runs off the main thread, and a changed file comes back as its notice.
        DispatchQueue::blocking()->async([path = *serverPath, manager = self->m_shell.marketData] {
            // The task works on its own copies of the path and the manager, so it does not reach
            // into the controller from another thread.
            if (manager) {
                VEZFileWithTimeRequest request(path);
                request.setTimeOut(KQGreyMarketNotice::kFileRequestTimeOut);
                manager->requestFileWithReq(request, true);
            }
        });
    });
}

// --- Broker and operator notices

void MainViewController::showSystemNotice() {
    // run() skips a hook the shell has not set, so this may be called before the main window
    // exists.
    run(m_shell.checkSystemNotice);
}

void MainViewController::showServerNotice() {
    const AppUser& user = AppUser::defaultUser();
    // Two conditions shut the notices out: a user for whom isLedrinox() is false, and a special
    // account without open purchase. A special account with open purchase passes.
    if (!user.isLedrinox() || (user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase())) {
        return;
    }
    run(m_shell.checkServerNotices);
}

void MainViewController::newNoticeComing(const Notification& notification) {
    const auto frame = frameOf(notification);
    const auto push = KQNoticeRules::readPush(frame);
    const std::string org = AppUser::defaultUser().org().value_or(std::string());
    // The order matters: the push must be known to exist before pushReachesUser() reads it. A push
    // that is unreadable, too short or meant for another org is dropped silently.
    if (!push || frame.size() < KQNoticeRules::kNewNoticeLength || !KQNoticeRules::pushReachesUser(*push, org) ||
        !isViewLoaded()) {
        return;
    }
    const int delay = m_pushDelay ? m_pushDelay() : randomPushDelay();
    // The push is just a trigger: its content is not shown, and the shell's whole notice check
    // runs again after the delay.
    OwnerTimers::after(delay, view(), [this] { showSystemNotice(); });
}

void MainViewController::brokerNoticeComing(const Notification& notification) {
    const std::string org = AppUser::defaultUser().org().value_or(std::string());
    // Whether a broker lets its notices show is its configuration's say; without one nothing shows.
    if (!m_showsBrokerNotices || !m_showsBrokerNotices(org)) {
        return;
    }
    const auto frame = frameOf(notification);
    const auto push = KQNoticeRules::readPush(frame);
    if (!push || frame.size() < KQNoticeRules::kBrokerNoticeLength || !KQNoticeRules::pushReachesUser(*push, org) ||
        !isViewLoaded()) {
        return;
    }
    const int delay = m_pushDelay ? m_pushDelay() : randomPushDelay();
    // The id is copied into the timer's action because the decoded push is gone when it fires. By
    // then the notice must already be in the bar, since showNotice() looks it up there.
    OwnerTimers::after(delay, view(), [this, id = push->noticeId] { showNotice(id); });
}

void MainViewController::showNotice(const std::string& noticeId) {
    // The notice's full text is the one the bar holds under its id.
    const auto model =
        shell::KQAppNoticeViewController::shareInstance().pollingView()->modelOfIdentifier(noticeId);
    // A notice that is absent, or present without its full text, is logged and opens no window.
    if (!model || !model->contentString) {
        KQ_LOG_INFO("broker notice {} is not among the notices in the bar", noticeId);
        return;
    }
    KQAppNoticeContentViewController::showNoticeTitle(model->stringValue.value_or(std::string()), *model->contentString);
}

// --- Trade-account binding

KQTradeAccountBinding& MainViewController::binding() {
    // Built on first use and then kept, so the actions below are wired once, with what the shell
    // holds at that moment.
    if (!m_binding) {
        KQTradeAccountBinding::Actions actions;
        actions.send = [](const RequestBindBroker& request, std::function<void(KQTradeAccountBinding::Reply)> done) {
            // The same callback goes in both places, so the binding gets its reply through one
            // path whichever of the two the request calls.
            BrokerBindLogic::requestBindBrokerWithRequest(request, done, done);
        };
        actions.ask = [](const std::string& text, const std::string& title, const std::string& first,
                         const std::string& second) {
            // A result of 1 counts as yes; every other result counts as no.
            return Tools::showAlertWithWarnMsg(text, title, first, second) == 1;
        };
        actions.showSuccess = [](const std::string& text) { XQPromptView::showSuccess(QString::fromStdString(text)); };
        actions.showError = [](const std::string& text) { XQPromptView::showError(QString::fromStdString(text)); };
        // The proxy is captured by value here, so a shell set after the first call of binding()
        // does not change it. With a null proxy the reconnect does nothing.
        actions.reconnectMarketData = [requestProxy = m_shell.requestProxy] {
            if (requestProxy) {
                requestProxy->simulateDisConnectServer();
            }
        };
        m_binding = std::make_unique<KQTradeAccountBinding>(std::move(actions));
    }
    return *m_binding;
}

void MainViewController::tradeLoginSuccess(const Notification& notification) {
    // A log-in to the simulated trading account binds nothing.
    const auto simulate = notification.userInfo.find(kTradeLoginSimulateKey);
    // The flag is accepted as the boolean true or as the exact text "YES". A missing flag, or
    // another form such as "yes" or the number 1, counts as a real account and goes on to the
    // binding.
    const bool simulated = simulate != notification.userInfo.end() &&
                           ((simulate->is_boolean() && simulate->get<bool>()) ||
                            (simulate->is_string() && simulate->get<std::string>() == "YES"));
    if (simulated) {
        return;
    }
    relationUAPIDAndTradeAccount();
}

void MainViewController::relationUAPIDAndTradeAccount() {
    // The user is looked up at each call, so the binding works with the account that is current at
    // this log-in.
    binding().relationUAPIDAndTradeAccount(AppUser::defaultUser());
}

}  // namespace kq
