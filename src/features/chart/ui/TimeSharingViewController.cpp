/*
 * Shows the minute chart of one or several days and keeps it current. A heard trade, a refresh or
 * a return to the screen leads to readLater(), which runs readDay() on a background queue and
 * comes back to the main thread for applyDay(); that compares the result with the day shown and
 * passes a changed one to putDay(). The read flags and the load generation are touched on the main
 * thread, while the background part works on copies. setStock() starts all of this afresh, so the
 * day count has to be set before it.
 */
#include "features/chart/ui/TimeSharingViewController.h"

#include "features/chart/core/KlineItemMultipleFS.h"
#include "features/chart/ui/ChartUserSetting.h"
#include "features/chart/ui/KQDarkPoolSign.h"
#include "foundation/AppUser.h"
#include "foundation/KlineSetting.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/quotes/QuoteKinds.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace kq {

TimeSharingViewController::TimeSharingViewController(std::shared_ptr<MarketDataPort> manager,
                                                     const AppUser& user, ViewController* parentVC)
    : FullChartViewController(parentVC),
      m_manager(requirePort(std::move(manager), "TimeSharingViewController")),
      m_user(user) {}

TimeSharingViewController::~TimeSharingViewController() = default;

std::shared_ptr<KlineItemFS> TimeSharingViewController::makeItem(const std::string& code) const {
    const auto setting = userChartSetting();
    // The day count at this moment fixes the kind of item; putDay() and the hover handler later go
    // by that kind and not by the count.
    auto item = m_dayCount > 1 ? std::make_shared<KlineItemMultipleFS>(code, KlineItem::kModeFull)
                               : std::make_shared<KlineItemFS>(code, KlineItem::kModeFull);
    item->setSymmetricFigure(setting->symmetricFigure());
    item->setJszbType(setting->fsJSZBType());
    if (m_dayCount == 1) {
        item->setDrawMouseInsideAtX(m_drawMouseInsideAtX);
    }
    if (ReportBase::isUS(code)) {
        // Read at each drawing: accepting or declining the US agreement takes effect without a new stock.
        item->setWithheld([manager = m_manager, code, signedIn = &m_user] {
            // The day is shown to a user for whom isUSBMP() is false and isUSCompliance() is true.
            // For others only an index is shown, and a security whose type is not known yet counts
            // as withheld. The lambda keeps a bare pointer to the user, who must therefore outlive
            // the item too, which item() may share beyond the chart.
            if (!signedIn->isUSBMP() && signedIn->isUSCompliance()) {
                return false;
            }
            const auto info = manager ? manager->baseInfo(code) : nullptr;
            const auto type = info ? info->szSecurityType() : std::nullopt;
            return !(type && ReportBase::isIndex(*type));
        });
    }
    return item;
}

void TimeSharingViewController::setDrawMouseInsideAtX(std::function<void(double)> handler) {
    m_drawMouseInsideAtX = std::move(handler);
    // The several-days item is a KlineItemFS as well, so the cast tells the two apart. The handler
    // is stored in any case and reaches the next one-day item through makeItem().
    if (m_item && !dynamic_cast<KlineItemMultipleFS*>(m_item.get())) {
        m_item->setDrawMouseInsideAtX(m_drawMouseInsideAtX);
    }
}

void TimeSharingViewController::setStock(const std::string& code) {
    m_stockCode = code;
    m_item = makeItem(code);
    KlineView* host = klineView();
    host->hiddenScaleView();
    host->setKlineItem(m_item);
    host->reset();
    host->setMarketOpenHandler(
        [manager = m_manager, code] { return manager && manager->isMarketOpen(code, kMarketOpenTolerance); });
    if (m_showsGreyMarketSign) {
        // A grey-market stock before its listing has no minutes of the day: the sign says why.
        host->showAnPan(false, std::nullopt, std::nullopt);
        showDarkPoolSign(*host, m_manager, code);
    }
    host->update();
    // Stopping also drops a deferred read of the former stock, and it comes before startLive()
    // below follows the new one.
    stopLive();
    m_shownDay.reset();
    // A read still out for the former stock now carries an old generation and returns without
    // touching the flags. They are cleared here for that reason; otherwise m_reading would stay
    // set and no later read would start.
    ++m_loadGeneration;
    m_reading = false;
    m_readAgain = false;
    if (!m_manager) {
        return;
    }
    readLater(true);
    if (isDisplayInScreen()) {
        startLive();
    }
    if (m_opensItsDay && m_dayCount == 1) {
        // The answer wakes the chart as a trade does.
        ChartLiveQuotes::askForMissingTicks(m_manager, code, m_daySender);
    }
}

void TimeSharingViewController::viewDidAppear() {
    ViewController::viewDidAppear();
    // A chart that is already following has had its read from setStock(), so it is neither read
    // nor followed a second time.
    if (m_manager && !m_stockCode.empty() && !isReadingLive()) {
        readLater();  // what came while hidden
        startLive();
    }
}

void TimeSharingViewController::viewDidDisappear() {
    stopLive();
    ViewController::viewDidDisappear();
}

void TimeSharingViewController::setFollowsMarket(bool follows) {
    m_followsMarket = follows;
    if (!follows) {
        stopLive();
    } else if (isDisplayInScreen() && m_manager && !m_stockCode.empty()) {
        startLive();
    }
}

void TimeSharingViewController::startLive() {
    if (!m_followsMarket) {
        return;
    }
    // Several days also read again when the minute history the first read asked for comes in.
    std::vector<int16_t> replies;
    if (m_dayCount > 1) {
        replies.push_back(kMinuteHistoryReplyType);
    }
    m_follower.follow(m_manager, m_stockCode, replies, [this] { readLater(); });
}

void TimeSharingViewController::stopLive() {
    m_follower.stop();
}

void TimeSharingViewController::readLater(bool first) {
    if (!m_manager || m_stockCode.empty()) {
        return;
    }
    if (m_reading) {
        // One read at a time: a slow read is not queued up behind itself, yet what came meanwhile is read
        // once it returns.
        m_readAgain = true;
        return;
    }
    m_reading = true;
    ++m_cacheReads;
    const uint64_t generation = m_loadGeneration;
    // The first read of several days may ask the server for the minute history the cache lacks; its reply
    // makes the next read.
    const void* sender = first ? this : nullptr;
    DispatchQueue::global()->async([self = QPointer<TimeSharingViewController>(this), code = m_stockCode,
                                    generation, days = m_dayCount, manager = m_manager, sender] {
        auto day = std::make_shared<Day>(readDay(code, days, manager, sender));
        MainQueue::shared().async([self, day, generation] {
            if (!self || self->m_loadGeneration != generation) {
                return;  // another stock was chosen meanwhile
            }
            // Cleared before the day is applied and the signal sent, so that a slot calling
            // refresh() starts a read at once instead of only marking one.
            self->m_reading = false;
            self->applyDay(*day);
            // A read of several days fills days and leaves minutes empty, so the signal then
            // carries 0.
            emit self->dayLoaded(static_cast<int>(day->minutes.size()));
            // A slot of dayLoaded may have deleted the chart, hence the second look at self. The
            // mark is cleared before the next read starts, so ten trades heard during one read
            // cost one more read, not ten.
            if (self && std::exchange(self->m_readAgain, false)) {
                self->readLater();
            }
        });
    });
}

// Static and given all it needs as arguments, so it can run off the main thread without touching
// the chart. A quote or minutes that the manager does not have leave their fields at the defaults.
TimeSharingViewController::Day TimeSharingViewController::readDay(
    const std::string& code, int dayCount, const std::shared_ptr<MarketDataPort>& manager,
    const void* sender) {
    Day day;
    if (!manager) {
        return day;
    }
    day.sessions = manager->sessions(code);
    if (const auto quote = manager->quote(code)) {
        day.prevClose = quote->value(QuoteSnapshot::kPrevClose);
    }
    if (dayCount <= 1) {
        if (auto minutes = manager->timeSharing(code)) {
            day.minutes = std::move(*minutes);
        }
        return day;
    }
    if (auto days = manager->timeSharingDays(code, dayCount, sender)) {
        day.days = std::move(*days);
    }
    // Each date's own sessions, looked up here rather than on the main thread when the item asks.
    for (const auto& minutes : day.days) {
        // A day is dated by its first minute. An empty day has no date and is skipped, and a date
        // that occurs twice is looked up once.
        const int32_t date = minutes.empty() ? 0 : minutes.front().date();
        if (date != 0 && !day.sessionsOfDate.contains(date)) {
            day.sessionsOfDate[date] = manager->sessionsOn(code, date, false);
        }
    }
    return day;
}

bool TimeSharingViewController::putDay(KlineItemFS& item, const Day& day) {
    if (auto* several = dynamic_cast<KlineItemMultipleFS*>(&item)) {
        several->setPrevClose(day.prevClose);
        // The handler owns a copy of the map, so it stays valid after this day is gone. A date
        // that was not read gives an empty session list.
        several->setHistorySessions([sessions = day.sessionsOfDate](int32_t date) {
            const auto found = sessions.find(date);
            return found != sessions.end() ? found->second : FSTimeObject::SessionList();
        });
        auto days = std::make_shared<KlineItemMultipleFS::Days>();
        for (const auto& minutes : day.days) {
            days->emplace_back(minutes.begin(), minutes.end());
        }
        // New dates need their sessions again.
        several->setTimeObjects({});
        several->setFsDatas(std::move(days));
        return false;
    }
    if (day.sessions != item.timeObject().tsArr()) {
        item.setOpenCloseTime(day.sessions);
    }
    item.setPrevClose(day.prevClose);
    auto points = std::make_shared<KlineItemFS::Points>();
    points->reserve(day.minutes.size());
    for (const auto& minute : day.minutes) {
        // The cast copies only the VQMinutesData part of each record into the item's own list.
        points->push_back(static_cast<const VQMinutesData&>(minute));
    }
    item.setFsData(std::move(points));
    // A new previous close alone changes the scale too.
    item.setDirty(true);
    return true;
}

namespace {

bool sameMinutes(const std::vector<DayBarDiao>& a, const std::vector<DayBarDiao>& b) {
    // With both ends given, lists of different length are unequal, so a new minute counts as a
    // change. So does a trade that only alters the volume of the last minute.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DayBarDiao& x, const DayBarDiao& y) {
        return x.date() == y.date() && x.time() == y.time() && x.price() == y.price() && x.avg() == y.avg() &&
               x.volume() == y.volume() && x.open() == y.open() && x.high() == y.high() &&
               x.low() == y.low() && x.close() == y.close() && x.share() == y.share() &&
               x.turnover() == y.turnover();
    });
}

// The previous close and the sessions count as well as the minutes, since a change in either
// alters the drawing while the minutes stay the same.
bool sameDay(const TimeSharingViewController::Day& a, const TimeSharingViewController::Day& b) {
    return a.prevClose == b.prevClose && a.sessions == b.sessions && a.sessionsOfDate == b.sessionsOfDate &&
           sameMinutes(a.minutes, b.minutes) &&
           std::equal(a.days.begin(), a.days.end(), b.days.begin(), b.days.end(), sameMinutes);
}

}  // namespace

void TimeSharingViewController::applyDay(const Day& day) {
    // Reached when a day is handed in before any setStock(). The new item holds nothing yet, so
    // the remembered day is forgotten; otherwise an equal day would be skipped below and the item
    // would stay empty.
    if (!m_item) {
        m_item = makeItem(m_stockCode);
        klineView()->setKlineItem(m_item);
        m_shownDay.reset();
    }
    if (m_shownDay && sameDay(*m_shownDay, day)) {
        return;  // a still market: the chart and its marker stand as they are
    }
    m_shownDay = day;
    const bool oneDay = putDay(*m_item, day);
    klineView()->redrawChanged();
    if (oneDay) {
        klineView()->showScaleViewAfter(kScaleViewDelay);
    }
}

}  // namespace kq
