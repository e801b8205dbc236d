/*
 * Watches quotes against the signed-in user's price alerts and, when a threshold is met, records
 * the event, shows a notification and then deletes the alert or stores it again. Pushes and page
 * replies come in through one subscription and serve as signals: the figures tested are read from
 * the port's cached report. A channel per alerted code is held open separately. The alert list,
 * the map by code and the code filter describe the same alerts and must change together. Lists are
 * loaded on demand, and again after a change of user.
 */
#include "features/pricealert/core/Portfolio_offerToPrice.h"

#include "foundation/AppSetting.h"
#include "foundation/DateUtils.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace kq {

namespace {

constexpr std::string_view kTimeFormat = "MM-dd HH:mm";

// A function static is built on first use, so the order of static initialisation between files
// does not matter. The lock covers the shared pointer, not the engine's own state.
std::mutex& sharedEngineMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Portfolio_offerToPrice>& sharedEngine() {
    static std::shared_ptr<Portfolio_offerToPrice> engine;
    return engine;
}

// The last alert of the list with `code`, as an index.
std::optional<size_t> lastIndexOf(const AppUserPreference::PriceNotices& alerts, const std::string& code) {
    for (size_t i = alerts.size(); i-- > 0;) {
        if (alerts[i] && alerts[i]->stockCode == code) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

Portfolio_offerToPrice::Portfolio_offerToPrice(
    std::shared_ptr<QuotesPort> port, std::function<std::shared_ptr<AppUserPreference>()> preferences)
    : m_port(requirePort(std::move(port), "Portfolio_offerToPrice")),
      m_preferences(preferences ? std::move(preferences)
                                : [] { return AppUserPreference::defaultPreference(); }) {}

Portfolio_offerToPrice::~Portfolio_offerToPrice() = default;

std::shared_ptr<Portfolio_offerToPrice> Portfolio_offerToPrice::defaultPortfolio_offerToPrice() {
    std::lock_guard lock(sharedEngineMutex());
    const auto& engine = sharedEngine();
    if (!engine) {
        throw std::logic_error("Portfolio_offerToPrice: no price-alert engine installed");
    }
    // The return copies the shared_ptr while the lock is held, so the caller's engine stays alive
    // even if another is installed right after.
    return engine;
}

void Portfolio_offerToPrice::setDefaultPortfolio_offerToPrice(std::shared_ptr<Portfolio_offerToPrice> engine) {
    std::lock_guard lock(sharedEngineMutex());
    sharedEngine() = std::move(engine);
}

// --- Lists

void Portfolio_offerToPrice::loadIfNeeded() {
    const auto preference = m_preferences();
    static const std::optional<std::string> kNoUser;
    const std::optional<std::string>& current = preference ? preference->userID() : kNoUser;
    if (m_loadedFor && *m_loadedFor == current) {
        return;
    }
    std::optional<std::string> user = current;
    // Another user's lists must never reach this user's file, nor this user's screens.
    m_loadedFor = std::move(user);
    m_priceNoticS = preference ? preference->individualPriceNoticSetingS() : AppUserPreference::PriceNotices{};
    m_historyPriceNoticS =
        preference ? preference->historyPriceNoticSetingS() : AppUserPreference::HistoryNotices{};
    // Null entries go here, and later additions are non-null, so the loops over both lists
    // dereference without a check.
    std::erase(m_priceNoticS, nullptr);
    std::erase(m_historyPriceNoticS, nullptr);
    m_priceMap.clear();
    for (const auto& alert : m_priceNoticS) {
        // With duplicate codes the later entry wins, the same one that lastIndexOf picks: for A,
        // B, A both give the third.
        m_priceMap[alert->stockCode] = alert;
    }
    rebuildCodeFilter();
}

size_t Portfolio_offerToPrice::filterBit(std::string_view code) {
    // FNV-1a: a few instructions for a code of a dozen characters.
    uint32_t hash = 2166136261u;
    for (const char c : code) {
        // The cast keeps bytes of 0x80 and above from sign-extending, and the hash relies on
        // unsigned 32-bit overflow wrapping.
        hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return hash % kFilterBits;
}

// Rebuilt as a whole, since a bit cannot be cleared for one removed code while another code may
// share it. Once started, the subscription is renewed too, because it lists the alerted codes.
void Portfolio_offerToPrice::rebuildCodeFilter() {
    m_codeFilter.reset();
    for (const auto& [code, alert] : m_priceMap) {
        m_codeFilter.set(filterBit(code));
    }
    if (m_started) {
        listen();
    }
}

void Portfolio_offerToPrice::listen() {
    // The alerted codes' pushes, and the page replies, which name no one security.
    std::vector<std::string> codes{std::string()};
    for (const auto& [code, alert] : m_priceMap) {
        codes.push_back(code);
    }
    QuoteInterest interest{std::move(codes),
                           {VEZ_TTFRAME_DATA_FLOAT_Response::kType, VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType,
                            VEZQueryPageSnapShotResponse::kTypePlain},
                           {}};
    // Assigning replaces the former subscription, so the engine keeps a single one with a handler.
    // Its channel list is empty: holdChannel opens those.
    m_subscription =
        m_port->subscribe(std::move(interest), [weak = weak_from_this()](const QuoteUpdate& update) {
            if (const auto self = weak.lock()) {
                self->onReceiveResponse(update.message);
            }
        });
}

bool Portfolio_offerToPrice::mayBeAlerted(std::string_view code) const {
    // A clear bit proves that the code has no alert; a set bit may come from another code with the
    // same hash remainder, so the caller still asks the map.
    return m_codeFilter.test(filterBit(code));
}

const AppUserPreference::PriceNotices& Portfolio_offerToPrice::priceNoticS() {
    loadIfNeeded();
    return m_priceNoticS;
}

const AppUserPreference::HistoryNotices& Portfolio_offerToPrice::historyPriceNoticS() {
    loadIfNeeded();
    return m_historyPriceNoticS;
}

std::shared_ptr<PriceNoticSeting> Portfolio_offerToPrice::alertOfStockCode(const std::string& code) {
    loadIfNeeded();
    const auto found = m_priceMap.find(code);
    return found == m_priceMap.end() ? nullptr : found->second;
}

int32_t Portfolio_offerToPrice::today() {
    // Zero means that no date is known yet. testReport overwrites the value with the report's
    // date, and a zero there brings the local date back.
    if (m_today == 0) {
        m_today = DateUtils::today(now());
    }
    return m_today;
}

void Portfolio_offerToPrice::store() {
    // Saves only while the lists in memory belong to the user signed in now; after a switch of
    // user the change is dropped rather than put into the other user's preferences.
    if (const auto preference = m_preferences(); preference && m_loadedFor == preference->userID()) {
        preference->setIndividualPriceNoticSetingS(m_priceNoticS);
        preference->save();
    }
}

void Portfolio_offerToPrice::storeHistory() {
    if (const auto preference = m_preferences(); preference && m_loadedFor == preference->userID()) {
        preference->setHistoryPriceNoticSetingS(m_historyPriceNoticS);
        preference->save();
    }
}

void Portfolio_offerToPrice::changePriceNoticS() {
    if (const auto delegate = m_delegate1.lock()) {
        delegate->changedGetNewPriceNoticS(m_priceNoticS);
    }
}

bool Portfolio_offerToPrice::addPriceNoticSingle(const std::shared_ptr<PriceNoticSeting>& alert) {
    if (!alert) {
        return false;
    }
    loadIfNeeded();
    const auto existing = lastIndexOf(m_priceNoticS, alert->stockCode);
    // A code already in the list is replaced, which does not add to the count, so it passes even
    // when the list is full.
    if (!existing && m_priceNoticS.size() >= kMaxAlerts) {
        if (m_hooks.showPrompt) {
            m_hooks.showPrompt(LocalizedString("超出上限"));
        }
        return false;
    }
    if (existing) {
        m_priceNoticS.erase(m_priceNoticS.begin() + static_cast<std::ptrdiff_t>(*existing));
        m_priceMap.erase(alert->stockCode);
        store();
    }
    m_priceNoticS.insert(m_priceNoticS.begin(), alert);
    // The map is set before rebuildCodeFilter, which reads the codes from it; in the other order
    // the filter and the subscription would lack the new code.
    m_priceMap[alert->stockCode] = alert;
    store();
    rebuildCodeFilter();
    if (!(m_hooks.hasExistStockInPortfolio && m_hooks.hasExistStockInPortfolio(alert->stockCode)) &&
        m_hooks.addStockInPortfolio) {
        m_hooks.addStockInPortfolio(alert->stockCode);
    }
    changePriceNoticS();
    // A once-a-day alert stored again after it fired today is already watched.
    const int32_t day = today();
    // fire comes through here with one of these days just set to today. Going on could test the
    // cached quote again from inside the test in progress. The result is false although the alert
    // was stored.
    if (alert->lastOfDayNotice_upTO == day || alert->lastOfDayNotice_downTO == day ||
        alert->lastOfDayNotice_dayED == day) {
        return false;
    }
    // The channel opens before the immediate test: an alert that test deletes closes it again, where the
    // other order would leave it open for an alert that no longer exists.
    holdChannel(alert->stockCode, true);
    onUpdateCmdWithPriceNoticeSingle(*alert);
    // The immediate test may already have deleted a once-only alert.
    if (!lastIndexOf(m_priceNoticS, alert->stockCode)) {
        return false;
    }
    if (m_hooks.updataTOserver) {
        m_hooks.updataTOserver(*alert);
    }
    return true;
}

bool Portfolio_offerToPrice::removePriceNoticSingle(const std::shared_ptr<PriceNoticSeting>& alert) {
    if (!alert) {
        return false;
    }
    loadIfNeeded();
    // Matched by stock code, not by pointer, so a bare alert that carries just the code will do;
    // the notification's stop action passes one.
    const auto index = lastIndexOf(m_priceNoticS, alert->stockCode);
    if (!index) {
        return false;
    }
    m_priceNoticS.erase(m_priceNoticS.begin() + static_cast<std::ptrdiff_t>(*index));
    holdChannel(alert->stockCode, false);
    changePriceNoticS();
    m_priceMap.erase(alert->stockCode);
    rebuildCodeFilter();
    store();
    return true;
}

// --- Market data

void Portfolio_offerToPrice::starOfferPrice() {
    if (m_started) {
        return;
    }
    m_started = true;
    loadIfNeeded();
    // Needed even after loadIfNeeded: with the lists loaded earlier, that call returns at once and
    // no subscription would exist yet.
    listen();
    // Without alerts at start, alerts added later are tested on their pushes but not re-watched after a
    // loss of the link or a day change.
    if (m_priceNoticS.empty()) {
        return;
    }
    onUpdateCmd();
    play();
    addNotification();
}

void Portfolio_offerToPrice::addNotification() {
    auto& center = NotificationCenter::defaultCenter();
    const std::weak_ptr<Portfolio_offerToPrice> weak = weak_from_this();
    const auto on = [&center, weak](std::string_view name, std::function<void(Portfolio_offerToPrice&)> action) {
        return center.addObserver(std::string(name), [weak, action](const Notification&) {
            if (const auto self = weak.lock()) {
                action(*self);
            }
        });
    };
    // Losing the link drops the channels and a new login opens them again; after a system reset
    // the snapshot is asked for as well, so the alerts are tested without waiting for a push. The
    // handlers hold weak references, so a registered observer does not keep the engine alive.
    m_observers.push_back(on(kNotificationDidDisconnect, [](Portfolio_offerToPrice& self) { self.stop(); }));
    m_observers.push_back(on(kNotificationDidReLogin, [](Portfolio_offerToPrice& self) { self.play(); }));
    m_observers.push_back(on(kNotificationWillResetSystem, [](Portfolio_offerToPrice& self) { self.stop(); }));
    m_observers.push_back(on(kNotificationDidResetSystem, [](Portfolio_offerToPrice& self) {
        self.onUpdateCmd();
        self.play();
    }));
}

void Portfolio_offerToPrice::onUpdateCmd() {
    loadIfNeeded();
    if (m_priceNoticS.empty()) {
        return;
    }
    std::vector<std::string> codes;
    codes.reserve(m_priceNoticS.size());
    for (const auto& alert : m_priceNoticS) {
        codes.push_back(alert->stockCode);
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    // At most 30 alerts: well inside the 16-bit count.
    request->setPageCount(static_cast<int16_t>(codes.size()));
    // The count is read above, before the codes are moved away. A page as long as the list lets
    // one reply cover every alert, and onReceiveResponse recognises the reply by that length.
    request->setItemCodes(std::move(codes));
    m_port->send(request, std::string(), weak_from_this());
}

void Portfolio_offerToPrice::onUpdateCmdWithPriceNoticeSingle(const PriceNoticSeting& alert) {
    // Kept so that onReceiveResponse can match the reply to this request when its length differs
    // from the number of alerts.
    m_itemCode = alert.stockCode;
    std::shared_ptr<const QuoteReport> report;
    if (m_hooks.requestQuoteReport) {
        report = m_hooks.requestQuoteReport(alert.stockCode, weak_from_this());
    } else {
        report = m_port->requestQuoteReport(alert.stockCode, weak_from_this(), QuoteReportDepth::kLight);
    }
    // A report in hand is tested at once, inside this call, so the alert may fire and be deleted
    // before it returns; without one the test waits for a reply or a push.
    if (report) {
        showData(report);
    }
}

void Portfolio_offerToPrice::play() {
    loadIfNeeded();
    for (const auto& alert : m_priceNoticS) {
        holdChannel(alert->stockCode, true);
    }
}

void Portfolio_offerToPrice::stop() {
    loadIfNeeded();
    for (const auto& alert : m_priceNoticS) {
        holdChannel(alert->stockCode, false);
    }
}

void Portfolio_offerToPrice::holdChannel(const std::string& code, bool held) {
    if (!held) {
        m_channels.erase(code);
        return;
    }
    // operator[] makes an empty subscription for a new code and finds the existing one otherwise,
    // so repeated calls from play open no second channel.
    KQSubscription& channel = m_channels[code];
    if (!channel) {
        // No message types and no handler: this subscription just keeps the quote channel open,
        // while the pushes are handled through the one made in listen.
        channel = m_port->subscribe({{code}, {}, {kChannelQuote}}, nullptr);
    }
}

void Portfolio_offerToPrice::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response) {
        return;
    }
    const int32_t type = response->type();
    if (type == VEZ_TTFRAME_DATA_FLOAT_Response::kType || type == VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType) {
        // The parser makes these two kinds only as item pushes.
        const auto* item = static_cast<const VEZ_TTFRAME_DATA_ItemResponse*>(response.get());
        // Ordered by cost: after the null check the filter can turn a code away with a hash and
        // one bit, and the map settles the rest.
        if (item->itemCode() && mayBeAlerted(*item->itemCode()) && m_priceMap.contains(*item->itemCode())) {
            testCodeOfPush(*item->itemCode());
        }
        return;
    }
    if (type != VEZQueryPageSnapShotResponse::kTypePlain) {
        return;
    }
    const auto page = std::dynamic_pointer_cast<const VEZQueryPageSnapShotResponse>(response);
    if (!page) {
        return;
    }
    loadIfNeeded();
    // The length alone marks the reply for the whole list: 3 codes with 3 alerts test all three.
    // The reports come from the cache by each alert's own code, so the page's codes are not
    // compared.
    if (page->itemCodes().size() == m_priceMap.size()) {
        // Tested from a copy: a firing may delete or move alerts.
        const auto alerts = m_priceNoticS;
        for (const auto& alert : alerts) {
            if (const auto report = m_port->quoteReport(alert->stockCode)) {
                showData(report);
            }
        }
    } else if (!page->itemCodes().empty() && page->itemCodes().front() == m_itemCode) {
        if (const auto report = m_port->quoteReport(m_itemCode)) {
            showData(report);
        }
    }
}

void Portfolio_offerToPrice::testCodeOfPush(const std::string& code) {
    // The alert as the signed-in user's lists hold it now (another user's sign-in loads theirs).
    const auto alert = alertOfStockCode(code);
    if (!alert) {
        return;
    }
    // The local shared_ptr keeps the alert alive while a firing takes it out of the list and the
    // map.
    if (const auto report = m_port->quoteReport(code)) {
        testReport(*report, alert);
    }
}

// --- The threshold test

std::string Portfolio_offerToPrice::alertText(std::string_view key, float value, const std::string& code,
                                              bool percent) {
    std::string text = LocalizedString(key) + ReportBase::formatPrice(code, value);
    if (percent) {
        text += '%';
    }
    return text;
}

void Portfolio_offerToPrice::showData(const std::shared_ptr<const QuoteReport>& report) {
    if (!report) {
        return;
    }
    if (const auto alert = alertOfStockCode(report->stockCode())) {
        testReport(*report, alert);
    }
}

// The three thresholds are independent, so one report can fire more than once. Prices compare
// inclusively: with an upper threshold of 10, a price of 10 fires and 9.5 does not. A side is
// blocked once its last firing day has reached the tested day.
void Portfolio_offerToPrice::testReport(const QuoteReport& report,
                                        const std::shared_ptr<PriceNoticSeting>& alert) {
    const std::string& code = alert->stockCode;
    m_today = report.date();
    const float nominal = report.nominal();
    // Written as a negation so that NaN is turned away along with zero and negative prices.
    if (!(nominal > 0)) {
        return;
    }
    // A quote without a trading date is tested, and its firing recorded, against the local date.
    const int32_t day = today();
    if (alert->isupTOfloat && nominal >= alert->upTOfloat && alert->lastOfDayNotice_upTO < day) {
        const auto text = alertText("上涨到设置的", alert->upTOfloat, code, false);
        if (!alert->isOnlyOnce()) {
            // Recorded before fire, which saves the alert: set afterwards, the day would miss that
            // save and addPriceNoticSingle could test the same quote again. A once-only alert
            // needs no day, as fire deletes it.
            alert->lastOfDayNotice_upTO = day;
        }
        fire(alert, report, text);
    }
    if (alert->isdownTOfloat && nominal <= alert->downTOfloat && alert->lastOfDayNotice_downTO < day) {
        const auto text = alertText("下跌到到设置的", alert->downTOfloat, code, false);
        if (!alert->isOnlyOnce()) {
            alert->lastOfDayNotice_downTO = day;
        }
        fire(alert, report, text);
    }
    // Both sides are absolute: a threshold of 5 fires at -5.2 as at 5.2, and one stored as -5
    // behaves the same.
    if (alert->isdayED_TOfloat && std::fabs(report.chgPer()) >= std::fabs(alert->dayED_TOfloat) &&
        alert->lastOfDayNotice_dayED < day) {
        const auto text = alertText("日涨跌幅超过设置的", alert->dayED_TOfloat, code, true);
        if (!alert->isOnlyOnce()) {
            alert->lastOfDayNotice_dayED = day;
        }
        fire(alert, report, text);
    }
}

void Portfolio_offerToPrice::fire(const std::shared_ptr<PriceNoticSeting>& alert, const QuoteReport& report,
                                  const std::string& text) {
    saveHistoryPriceNoticWitrStateString(text, report);
    showActionWindowWithData(report, text);
    if (alert->isOnlyOnce()) {
        removePriceNoticSingle(alert);
    } else {
        // Stored again: to the front, saved with its day, back in the watchlist if it was taken out.
        addPriceNoticSingle(alert);
    }
}

// --- Notifications and history

std::chrono::system_clock::time_point Portfolio_offerToPrice::now() const {
    return m_hooks.now ? m_hooks.now() : MarketClock::now();
}

void Portfolio_offerToPrice::saveHistoryPriceNoticWitrStateString(const std::string& text,
                                                                  const QuoteReport& report) {
    if (m_hooks.showRedDot) {
        m_hooks.showRedDot();
    }
    loadIfNeeded();
    auto entry = std::make_shared<HistoryPriceNotic>();
    entry->stockName = report.stockName().value_or("");
    entry->stockCode = report.stockCode();
    entry->nominalPrice = report.nominal();
    entry->chgPer = report.chgPer();
    entry->m_prevclose = report.avgPrice();
    entry->historyTime = DateUtils::stringDate(now(), kTimeFormat);
    entry->statusNotice = text;
    m_historyPriceNoticS.insert(m_historyPriceNoticS.begin(), std::move(entry));
    // One entry comes in per call, so one removal is enough: a list that reaches kHistoryTrimAt
    // settles at one less. The entry dropped is the one at the back, the oldest.
    if (m_historyPriceNoticS.size() >= kHistoryTrimAt) {
        m_historyPriceNoticS.pop_back();
    }
    storeHistory();
    if (const auto delegate = m_delegate2.lock()) {
        delegate->changedGetNewHistoryPriceNoticS(m_historyPriceNoticS);
    }
}

void Portfolio_offerToPrice::showActionWindowWithData(const QuoteReport& report, const std::string& text) {
    if (!m_hooks.deliverNotification) {
        return;
    }
    const std::string code = report.stockCode();
    // The Chinese sentence runs on from the price without a break; the English one is a sentence of its own,
    // the same that the history shows alone.
    const char* const breakBefore =
        AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? ". " : "";
    auto notification = UserNotification::notificationWithTitle(
        LocalizedString("到价提醒") + "    " + DateUtils::stringDate(now(), kTimeFormat),
        report.stockName().value_or("") + "(" + ReportBase::getStockTypeWithCode(code) + ")" +
            LocalizedString("最新价:") + ReportBase::formatPrice(code, report.nominal()) + breakBefore +
            text);
    notification.identifier = code;
    notification.additionalActions = {{std::string(kActionView), LocalizedString("查看行情")},
                                      {std::string(kActionStop), LocalizedString("不再提醒")}};
    const std::weak_ptr<Portfolio_offerToPrice> weak = weak_from_this();
    // The alert as it is now: "不再提醒" deletes by code, whatever was edited since.
    auto captured = std::make_shared<PriceNoticSeting>();
    captured->stockCode = code;
    m_hooks.deliverNotification(notification, [weak, captured](const std::optional<std::string>& action) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        // Anything but the stop action, a missing action included, goes on to show the stock if
        // that hook is set.
        if (action && *action == kActionStop) {
            self->removePriceNoticSingle(captured);
        } else if (self->m_hooks.showStock) {
            self->m_hooks.showStock(captured->stockCode);
        }
    });
}

bool Portfolio_offerToPrice::removeHistoryPriceNoticSingle(const HistoryPriceNotic& entry) {
    loadIfNeeded();
    std::optional<size_t> found;
    for (size_t i = 0; i < m_historyPriceNoticS.size(); ++i) {
        const auto& item = m_historyPriceNoticS[i];
        if (item->stockCode == entry.stockCode && item->statusNotice == entry.statusNotice) {
            // No break, so the last match stays: with matches at 0 and 4, entry 4 goes, the older
            // one, as new entries come in at the front.
            found = i;
        }
    }
    if (!found) {
        return true;
    }
    m_historyPriceNoticS.erase(m_historyPriceNoticS.begin() + static_cast<std::ptrdiff_t>(*found));
    storeHistory();
    if (const auto delegate = m_delegate2.lock()) {
        delegate->changedGetNewHistoryPriceNoticS(m_historyPriceNoticS);
    }
    return true;
}

void Portfolio_offerToPrice::removeAllHistoryOfferToPrice() {
    loadIfNeeded();
    m_historyPriceNoticS.clear();
    // The emptied list is saved as well; otherwise the old history would come back at the next
    // load.
    storeHistory();
    if (const auto delegate = m_delegate2.lock()) {
        delegate->changedGetNewHistoryPriceNoticS(m_historyPriceNoticS);
    }
}

}  // namespace kq
