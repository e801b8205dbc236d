/*
 * Drives a bar chart from stock choice to live candle. setStock() puts an empty item in the view,
 * then load() reads the bars on a background queue and returns to the main queue to install them.
 * Live news arrives through refresh(), which reads minute bars again or turns the current quote
 * into today's bar by way of applyQuote(). A generation number discards results of a superseded
 * load, and m_loaded with m_refreshOnLoad holds back news that arrives before the first bars.
 */
#include "features/chart/ui/ChartViewController.h"

#include "features/chart/core/KlineItemMultiMinutes.h"
#include "features/chart/ui/ChartUserSetting.h"
#include "foundation/FileManager.h"
#include "foundation/KlineSetting.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteReportSnapshot.h"
#include "marketdata/quotes/KQHistoryBarCache.h"
#include "marketdata/quotes/QuoteKinds.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CItem.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"

#include <QPointer>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace kq {

namespace {

// Exact comparison is enough here: both bars are built from quote values in the same way, so an
// unchanged quote gives equal fields.
bool sameBar(const DayBarDiao& a, const DayBarDiao& b) {
    return a.date() == b.date() && a.open() == b.open() && a.high() == b.high() && a.low() == b.low() &&
           a.close() == b.close() && a.share() == b.share() && a.turnover() == b.turnover();
}

}  // namespace

ChartViewController::ChartViewController(std::shared_ptr<MarketDataPort> manager, ViewController* parentVC)
    : FullChartViewController(parentVC), m_manager(requirePort(std::move(manager), "ChartViewController")) {}

ChartViewController::~ChartViewController() = default;

std::shared_ptr<KlineItemKline> ChartViewController::makeItem(const std::string& code) const {
    const auto setting = userChartSetting();
    const int16_t style = setting->lztuType();
    std::shared_ptr<KlineItemKline> item;
    // A minute period wins over the history type, so m_chartingType picks the item class just when
    // m_minutes is 0.
    if (m_minutes > 0) {
        auto minutes = std::make_shared<KlineItemMultiMinutes>(code, KlineItem::kModeFull, style);
        minutes->setPeriod(m_minutes);
        item = std::move(minutes);
    } else if (m_chartingType == CHistoryFile::kTypeWeek) {
        item = std::make_shared<KlineItemWK>(code, KlineItem::kModeFull, style);
    } else if (m_chartingType == CHistoryFile::kTypeMonth) {
        item = std::make_shared<KlineItemMK>(code, KlineItem::kModeFull, style);
    } else if (m_chartingType == CHistoryFile::kTypeYear) {
        item = std::make_shared<KlineItemYK>(code, KlineItem::kModeFull, style);
    } else {
        item = std::make_shared<KlineItemRK>(code, KlineItem::kModeFull, style);
        // The day bars before the listing date are the grey-market bars, which the chart marks.
        const auto group = m_manager ? m_manager->groupFile() : nullptr;
        if (const auto record = group ? group->FindItem2(code) : nullptr) {
            item->setAnpanDate(record->listingDate());
        }
    }
    item->setType(m_chartingType);
    item->setKlineZBType(setting->klineZBType());
    item->setJszbType(setting->klineJSZBType());
    if (m_manager) {
        item->setPowerData(m_manager->powerData(code));
        item->setHkPowerData(m_manager->hkPowerData(code));
        // The item holds the port weakly, so its handler does not prolong the port's life; once
        // the port is gone the handler answers with no price.
        const std::weak_ptr<MarketDataPort> manager = m_manager;
        item->setLastPriceHandler([manager](const std::string& stock) -> std::optional<double> {
            const auto strong = manager.lock();
            const auto quote = strong ? strong->quote(stock) : nullptr;
            if (!quote || quote->value(QuoteSnapshot::kLast) <= 0) {
                return std::nullopt;
            }
            return quote->value(QuoteSnapshot::kLast);
        });
    }
    // Signals belong to one stock, so an item for another code, or one of minute bars, gets none.
    if (m_minutes == 0 && code == m_trendCode) {
        item->setTrendDic(m_trendDic);
    }
    return item;
}

// The signals are kept even when another stock is showing; makeItem() attaches them once their
// code is chosen.
void ChartViewController::setTrendDic(const std::string& code, std::shared_ptr<const KlineTrendDic> dic) {
    m_trendCode = code;
    m_trendDic = std::move(dic);
    if (m_item && m_minutes == 0 && m_item->stockCode() == code) {
        m_item->setTrendDic(m_trendDic);
        klineView()->update();
    }
}

void ChartViewController::setChartKind(int64_t chartingType, int32_t minutes) {
    m_chartingType = chartingType;
    m_minutes = std::max(minutes, 0);
}

void ChartViewController::reload() {
    if (!m_stockCode.empty()) {
        // setStock() takes a reference to this very member and assigns it to itself, which leaves
        // a std::string unchanged.
        setStock(m_stockCode);
    }
}

void ChartViewController::refresh() {
    if (!isLiveKind() || m_stockCode.empty()) {
        return;
    }
    if (!m_loaded) {
        m_refreshOnLoad = true;  // the bars it would update are not there yet
        return;
    }
    if (m_minutes > 0) {
        // An update keeps the current generation, so it does not cancel other reads of the same
        // stock.
        load(true);
    } else {
        ++m_cacheReads;
        followLiveQuote();
    }
}

bool ChartViewController::isLiveKind() const {
    return m_minutes > 0 || m_chartingType == CHistoryFile::kTypeDay;
}

// Turning it on while the chart is hidden just records the wish; viewDidAppear() starts the
// following later.
void ChartViewController::setFollowsMarket(bool follows) {
    m_followsMarket = follows;
    if (!follows) {
        stopLive();
    } else if (isDisplayInScreen()) {
        startLive();
    }
}

void ChartViewController::startLive() {
    if (!m_followsMarket || !isLiveKind() || m_stockCode.empty()) {
        return;
    }
    // A minute chart also reads again when the minute history its first load asked for comes in.
    std::vector<int16_t> replies;
    if (m_minutes > 0) {
        replies.push_back(kMinuteHistoryReplyType);
    }
    m_follower.follow(m_manager, m_stockCode, replies, [this] { refresh(); });
}

void ChartViewController::stopLive() {
    m_follower.stop();
}

void ChartViewController::viewDidAppear() {
    ViewController::viewDidAppear();
    if (!m_follower.isFollowing() && isLiveKind() && !m_stockCode.empty()) {
        // This read happens even when the host has turned the chart's own following off;
        // startLive() then returns at once.
        refresh();  // what came while hidden
        startLive();
    }
}

void ChartViewController::viewDidDisappear() {
    // A chart behind another page or off screen reads nothing: the reading resumes when it shows.
    stopLive();
    ViewController::viewDidDisappear();
}

void ChartViewController::setStock(const std::string& code) {
    m_stockCode = code;
    // Without this reset, a reload with an unchanged quote would find today's bar equal to the
    // last one, and applyQuote() would not put it into the freshly loaded history.
    m_lastLiveBar.reset();
    m_item = makeItem(code);
    KlineView* host = klineView();
    m_item->setKlineWindow(host->klineWindow());
    host->setKlineItem(m_item);
    host->reset();
    host->update();
    // Following the previous stock ends before the flags are reset, and startLive() below
    // subscribes with the new code and kind.
    stopLive();
    // Both flags are cleared before following starts, so news heard from here on is noted by
    // refresh() and dealt with when the load returns.
    m_loaded = false;
    m_refreshOnLoad = false;
    // Following from before the first load on, so that the history it asks for is heard when it comes.
    if (isDisplayInScreen()) {
        startLive();
    }
    load(false);
}

void ChartViewController::load(bool update) {
    if (m_stockCode.empty()) {
        return;
    }
    // A first load takes a new number and an update borrows the current one. If one stock loads as
    // 4 and the next as 5, a late result marked 4 is dropped, while updates marked 5 count until
    // the next first load.
    const uint64_t generation = update ? m_loadGeneration : ++m_loadGeneration;
    ++m_cacheReads;
    const int16_t flag = static_cast<int16_t>(userChartSetting()->fuquanType());
    // Kept for adjusted() and the price handler, which must put live prices and signal prices on
    // the same scale as the bars.
    m_flag = flag;
    // A first load may ask the server for the minute history the cache lacks; updates only read.
    const void* sender = update ? nullptr : this;
    // The job works on copies of the code, kind, flag and port, since the members may change on
    // the main thread while it reads. The controller itself is touched again on the main queue,
    // after the QPointer check.
    DispatchQueue::global()->async([self = QPointer<ChartViewController>(this), code = m_stockCode, flag,
                                    generation, update, type = m_chartingType, minutes = m_minutes,
                                    manager = m_manager, sender] {
        auto bars = std::make_shared<std::vector<DayBarDiao>>(
            minutes > 0 ? loadMinuteBars(code, minutes, flag, manager, sender)
                        : loadDayBars(code, flag, manager, type));
        MainQueue::shared().async([self, bars, generation, update] {
            if (!self || self->m_loadGeneration != generation) {
                return;  // another stock or kind was chosen meanwhile
            }
            if (update) {
                // An update that finds no bars leaves the candles already shown in place.
                if (self->m_item && !bars->empty()) {
                    self->m_item->setKlineDataWithData(ChartSeries::make(*bars), true);
                    self->klineView()->update();
                }
                return;
            }
            self->setDayBars(*bars);
            // Set before refresh() is called below, which would otherwise just raise
            // m_refreshOnLoad again and return.
            self->m_loaded = true;
            const bool heardMeanwhile = std::exchange(self->m_refreshOnLoad, false);
            if (self->m_minutes == 0 && self->m_chartingType == CHistoryFile::kTypeDay) {
                // The day chart reads the quote after each first load, whether or not news came,
                // so heardMeanwhile matters to minute charts alone.
                self->followLiveQuote();
            } else if (heardMeanwhile) {
                self->refresh();  // minutes that came during the load
            }
            emit self->dayBarsLoaded(static_cast<int>(bars->size()));
        });
    });
}

std::vector<DayBarDiao> ChartViewController::loadMinuteBars(const std::string& code, int32_t minutes,
                                                            int16_t flag,
                                                            const std::shared_ptr<BarsPort>& manager,
                                                            const void* sender) {
    if (!manager) {
        return {};
    }
    auto bars = manager->minuteBars(code, minutes, flag, sender);
    // A null result from the port becomes an empty list, so callers have one case for no bars.
    return bars ? std::move(*bars) : std::vector<DayBarDiao>();
}

std::vector<DayBarDiao> ChartViewController::loadDayBars(const std::string& code, int16_t flag,
                                                         const std::shared_ptr<MarketDataPort>& manager,
                                                         int64_t chartingType) {
    const auto path = KQHistoryBarCache::dayFilePath(code);
    if (!path) {
        return {};
    }
    // The file is asked for before it is read, so the read below can find what was fetched.
    // Without a port the stored file is read as it stands.
    if (manager) {
        // The file under its server name: the path below the data root in Windows form.
        std::string name =
            std::filesystem::path(*path).lexically_relative(FileManager::rootPath()).generic_string();
        // A path such as a/b/c below the root is asked for as a\b\c.
        std::replace(name.begin(), name.end(), '/', '\\');
        manager->askFile(name);
    }
    const auto stored = KQHistoryBarCache::readDays(*path);
    if (!stored || stored->empty()) {
        return {};
    }
    std::vector<DayBarDiao> days;
    days.reserve(stored->size());
    for (const auto& bar : *stored) {
        // Null entries are skipped, so the list may be shorter than what was stored.
        if (bar) {
            days.push_back(*bar);
        }
    }
    const bool hongKong = ReportBase::isHK(code);
    // The stock's ex-rights events: without them an adjusted chart kept the prices before an event.
    CStock::PowerList powerData;
    CStock::HKPowerList hkPowerData;
    // With a flag of 0 or below both event lists stay empty; otherwise the market decides which of
    // the two is filled.
    if (manager && flag > 0) {
        if (hongKong) {
            hkPowerData = manager->hkPowerData(code);
        } else {
            powerData = manager->powerData(code);
        }
    }
    auto adjusted = CHistoryFile::makeHistoryDataWithType(chartingType, flag, std::move(days), hongKong,
                                                          powerData, hkPowerData);
    return adjusted ? std::move(*adjusted) : std::vector<DayBarDiao>();
}

double ChartViewController::adjustedPrice(const std::string& code, int16_t flag, int32_t date, double price,
                                          int32_t lastDate, const std::shared_ptr<BarsPort>& manager) {
    // A price that is not positive, a flag that asks for no adjustment or a missing port returns
    // the input untouched.
    if (flag <= 0 || !manager || price <= 0) {
        return price;
    }
    // The day with the series' last day behind it, so that the events the series has not reached yet stay
    // out as they do for its bars.
    const auto barOf = [](int32_t day, float value) {
        DayBarDiao bar;
        bar.setDate(day);
        bar.setOpen(value);
        bar.setHigh(value);
        bar.setLow(value);
        bar.setClose(value);
        return bar;
    };
    // The price becomes a flat bar, which the history engine adjusts like a real one. A price of
    // 10 on a day before lastDate gives two bars, 10 and a filler of 1, and the first bar's close
    // is the answer. For an empty series lastDate is 0 and the price stands alone.
    std::vector<DayBarDiao> bars{barOf(date, static_cast<float>(price))};
    if (lastDate > date) {
        bars.push_back(barOf(lastDate, 1));
    }
    if (ReportBase::isHK(code)) {
        CHistoryFile::CheckHistoryPowerWithMinutesData(bars, flag, manager->hkPowerData(code));
    } else {
        CHistoryFile::CheckKTHHistoryPowerWithMinutesData(bars, flag, manager->powerData(code));
    }
    return bars.front().close();
}

void ChartViewController::setDayBars(const std::vector<DayBarDiao>& bars) {
    // Bars may be handed in before setStock() has made an item.
    if (!m_item) {
        m_item = makeItem(m_stockCode);
        klineView()->setKlineItem(m_item);
    }
    // The signal's disc writes its price on the bars' scale.
    const int32_t lastDate = bars.empty() ? 0 : bars.back().date();
    // Code, flag and last date are captured by value, so the handler keeps to the series installed
    // here even if the members change later.
    m_item->setPriceOnChartHandler(
        [code = m_stockCode, flag = m_flag, lastDate, manager = std::weak_ptr<MarketDataPort>(m_manager)](
            int32_t date, double price) {
            return adjustedPrice(code, flag, date, price, lastDate, manager.lock());
        });
    m_item->setKlineDataWithData(ChartSeries::make(bars), false);
    klineView()->update();
}

bool ChartViewController::applyQuote(const QuoteReport& report) {
    return applyQuote(quoteSnapshotOfReport(m_stockCode, report));
}

bool ChartViewController::applyQuote(const QuoteSnapshot& quote) {
    const float open = quote.value(QuoteSnapshot::kOpen);
    const float last = quote.value(QuoteSnapshot::kLast);
    if (!m_item || m_minutes > 0 || m_chartingType != CHistoryFile::kTypeDay || quote.date <= 0 ||
        last <= 0 || open <= 0) {
        return false;
    }
    DayBarDiao today;
    today.setDate(quote.date);
    today.setOpen(open);
    // The quote's high may lag its last price: high 10, open 9.8 and last 10.2 give a high of
    // 10.2.
    today.setHigh(std::max({quote.value(QuoteSnapshot::kHigh), open, last}));
    // A low of 0 means none was given and must not drag the candle to zero; with open 9.8 and last
    // 10.2 the low becomes 9.8.
    const float low = quote.value(QuoteSnapshot::kLow) > 0 ? quote.value(QuoteSnapshot::kLow) : last;
    today.setLow(std::min({low, open, last}));
    today.setClose(last);
    today.setShare(quote.shares);
    today.setTurnover(quote.turnover);
    // Both bars compared are unadjusted, so a repeated quote is turned away before any adjustment
    // or repaint.
    if (m_lastLiveBar && sameBar(*m_lastLiveBar, today)) {
        return false;
    }
    const auto& series = m_item->kline_data();
    // An equal date passes, as today's bar may already be in the history and is then replaced.
    if (!series->isEmpty() && series->date(series->size() - 1) > today.date()) {
        return false;  // a quote of an earlier day than the history
    }
    // Remembered after the date check, so a quote refused as too old does not count as shown.
    m_lastLiveBar = today;
    m_item->setKlineDataWithData(series->updatingWith(adjusted(today)), true);
    klineView()->update();
    return true;
}

DayBarDiao ChartViewController::adjusted(const DayBarDiao& today) const {
    if (m_flag <= 0 || !m_manager) {
        return today;
    }
    // The bars before it were adjusted with the events up to today: a backward-adjusted chart carries every
    // event into today's prices as well, or the last candle and the averages would drop to the raw price.
    const bool hongKong = ReportBase::isHK(m_stockCode);
    CStock::PowerList powerData;
    CStock::HKPowerList hkPowerData;
    if (hongKong) {
        hkPowerData = m_manager->hkPowerData(m_stockCode);
    } else {
        powerData = m_manager->powerData(m_stockCode);
    }
    auto bars = CHistoryFile::makeHistoryDataWithType(CHistoryFile::kTypeDay, m_flag, {today}, hongKong,
                                                      powerData, hkPowerData);
    // If the engine returns anything but a single bar, the raw bar is shown instead.
    return bars && bars->size() == 1 ? bars->front() : today;
}

void ChartViewController::followLiveQuote() {
    if (!m_manager || m_stockCode.empty()) {
        return;
    }
    // Without a quote the last candle stays as loaded.
    if (const auto quote = m_manager->quote(m_stockCode)) {
        applyQuote(*quote);
    }
}

}  // namespace kq
